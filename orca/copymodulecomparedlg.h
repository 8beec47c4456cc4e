#pragma once
// The modeless list that shows, after a read from the copy module, every
// parameter with its value in the project and the value read.
#include "platform/dialog.h"

class CListCtrl;

namespace orca {

class COrcaDoc;

class CCopyModuleCompareDlg : public CDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 305;
    static constexpr int kListId = 1089;

    explicit CCopyModuleCompareDlg(const COrcaDoc* doc, QWidget* parent = nullptr);

    // Rebuilds the columns and rows from the document and its read image;
    // the read command runs it again on a window that exists.
    BOOL OnInitDialog() override;
    void FillList();
    // Column 3 of every row of groups 00 to 22, from the read image.
    void FormatValues();

    CListCtrl* m_wndList = nullptr;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    const COrcaDoc* m_pDoc;
};

} // namespace orca
