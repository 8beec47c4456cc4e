#pragma once
// The small dialogs of a drive's parameter password: one to three edits
// that hide what is typed (a password, its repetition, an old one), checked
// in the tool's order when OK is pressed. Each tool gives its template:
// ids, labels, the frame, a length limit and the checks with their texts.
// Every opening starts with empty edits.
#include "platform/dialog.h"

#include <cstdint>
#include <vector>

// The password a text stands for: its leading decimal number (empty: 0).
int PasswordTextValue(const QString& text);

enum class PasswordCheck : std::uint8_t {
    NotEmpty,   // the field holds text
    Digits,     // nothing but '0'-'9' (an empty text passes)
    InRange,    // its value is at most 65535 (a sign passes)
    SameAsNext, // the field and the one after it hold the same text
};

struct PasswordStep {
    PasswordCheck check;
    int field;        // index into the template's fields
    unsigned message; // string id shown when the check fails
};

struct PasswordDialogTemplate {
    struct Field {
        int id;
        const char* label; // UTF-8
    };
    int templateId;
    const char* caption;        // UTF-8
    const char* frame;          // the fields' group box title; null: no box
    std::vector<Field> fields;  // in the order the dialog shows them
    int maxChars;               // 0: no limit
    std::vector<PasswordStep> checks;
};

class CPasswordFieldsDlg : public CDialog {
    Q_OBJECT
public:
    // The first failing check shows its message and keeps the dialog open.
    void OnOK() override;

protected:
    CPasswordFieldsDlg(const PasswordDialogTemplate& dialog, QWidget* parent);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // The member a field's edit exchanges with.
    virtual QString& FieldText(int field) = 0;

private:
    const PasswordDialogTemplate& m_dialog;
};
