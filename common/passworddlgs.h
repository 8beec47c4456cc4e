#pragma once
// The small dialogs of a drive's parameter password: one to three edits
// that hide what is typed (a password, its repetition, an old one), checked
// in the tool's order when OK is pressed. Each tool gives its template:
// ids, labels, the frame, a length limit and the checks with their texts.
// Every opening starts with empty edits.
//
// The three dialogs below take the tool's table of one dialog (Ids): its
// kTemplateId, its control ids and Template(), whose fields come in the
// order of the dialog's members.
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

// A new password and its repetition.
template <class Ids>
class CSetPasswordDlg : public CPasswordFieldsDlg, public Ids {
public:
    explicit CSetPasswordDlg(QWidget* parent = nullptr)
        : CPasswordFieldsDlg(Ids::Template(), parent)
    {
    }

    QString m_strPassword;
    QString m_strRepeat;

protected:
    QString& FieldText(int field) override { return field == 0 ? m_strPassword : m_strRepeat; }
};

// The old password, a new one and its repetition.
template <class Ids>
class CModifyPasswordDlg : public CPasswordFieldsDlg, public Ids {
public:
    explicit CModifyPasswordDlg(QWidget* parent = nullptr)
        : CPasswordFieldsDlg(Ids::Template(), parent)
    {
    }

    QString m_strOld;
    QString m_strNew;
    QString m_strRepeat;

protected:
    QString& FieldText(int field) override { return field == 0 ? m_strOld : field == 1 ? m_strNew : m_strRepeat; }
};

// The current password.
template <class Ids>
class CEnterPasswordDlg : public CPasswordFieldsDlg, public Ids {
public:
    explicit CEnterPasswordDlg(QWidget* parent = nullptr)
        : CPasswordFieldsDlg(Ids::Template(), parent)
    {
    }

    QString m_strPassword;

protected:
    QString& FieldText(int) override { return m_strPassword; }
};
