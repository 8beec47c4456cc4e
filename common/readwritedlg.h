#pragma once
#include "platform/dialog.h"

#include <functional>

// What a tool's READ/WRITE dialog looks like.
struct ReadWriteDialogTemplate {
    int templateId;
    const char* caption;     // UTF-8
    const char* ladderLabel; // box 1298
    const char* paramsLabel; // box 1299
};

// The choice of what a transfer moves: the ladder program, the parameters
// or both. OK stores it into the running tool's current document.
class CReadWriteDlg : public CDialog {
    Q_OBJECT
public:
    // The Orca tool's template 5776.
    explicit CReadWriteDlg(QWidget* parent = nullptr);
    explicit CReadWriteDlg(const ReadWriteDialogTemplate& dialog, QWidget* parent = nullptr);

    int m_bLadder = 1; // 1298 "PLC Ladder Program"
    int m_bParams = 0; // 1299 "Inverter parameter"
    // FALSE while the tool cannot transfer the ladder program: its box is
    // cleared and disabled and the parameter box starts ticked.
    BOOL m_bOfferLadder = TRUE;

    // Where the choice goes; set by the tool's main window. Without a
    // current document OK closes without storing.
    struct ChoiceTarget {
        std::function<bool()> hasDocument;
        std::function<void(int ladder, int params)> store;
        QString nothingChosen {}; // shown when OK finds no box ticked
    };
    static void SetChoiceTarget(ChoiceTarget target);

    void OnOK() override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};
