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
    static constexpr ReadWriteDialogTemplate kOrcaTemplate {5776, "READ/WRITE", "PLC Ladder Program",
                                                            "Inverter parameter"};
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

// Runs the dialog for the document (with its m_bXferLadder and m_bXferParams),
// refusing OK with nothing chosen with that text. IDOK when a part was chosen.
template <typename Document>
int RunTransferChoice(Document* doc, const QString& nothingChosen,
                      const ReadWriteDialogTemplate& dialog = CReadWriteDlg::kOrcaTemplate)
{
    CReadWriteDlg::SetChoiceTarget({[doc] { return doc != nullptr; },
                                    [doc](int ladder, int params) {
                                        doc->m_bXferLadder = ladder;
                                        doc->m_bXferParams = params;
                                    },
                                    nothingChosen});
    CReadWriteDlg dlg(dialog);
    const int result = dlg.DoModal();
    CReadWriteDlg::SetChoiceTarget({});
    return result == IDOK && doc && (doc->m_bXferLadder || doc->m_bXferParams) ? IDOK : IDCANCEL;
}
