#pragma once
// The Print Content dialog: what the ladder printout holds (title block,
// symbols, comment rows, function-block pages) and which rows it prints;
// Preview ends it as OK does, for the print preview.
#include "platform/dialog.h"

class CMultiMaskEdit;

class CPrintContentDlg : public CDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 241;
    enum : int {
        IDC_TITLE = 1185,
        IDC_SYMBOL = 1186,
        IDC_COMMENTS = 1187,
        IDC_BLOCKS = 1188,
        IDC_SYMBOL_LIST = 1193,
        IDC_FROM = 1190,
        IDC_TO = 1191,
        IDC_PREVIEW = 1192,
    };
    enum Result { None = 0, Ok = 1, Cancelled = 2, Preview = 3 };

    explicit CPrintContentDlg(QWidget* parent = nullptr);

    void OnOK() override;
    void OnPreview();
    void OnCancel() override;

    int m_bTitle = 1;
    int m_bSymbol = 1;
    int m_bComments = 1;
    int m_bBlocks = 1;
    int m_bSymbolList = 1;
    int m_nFrom = 0;
    int m_nTo = 0;
    int m_nResult = None;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    // The choices into the members; a From of 0 with a To above it is 1.
    // False when a line number is refused: the dialog stays open.
    bool ReadChoices();

    CMultiMaskEdit* m_pFrom;
    CMultiMaskEdit* m_pTo;
};
