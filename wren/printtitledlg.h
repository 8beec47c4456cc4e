#pragma once
// The Print Title dialog of the parameter printout: the title, the name and
// the department printed on its first page.
#include "platform/dialog.h"

namespace wren {

class CWrenView;

class CPrintTitleDlg : public CDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 161;
    enum ControlId { IDC_TITLE = 1142, IDC_NAME = 1143, IDC_DEPARTMENT = 1144 };

    // view: the view whose texts the dialog starts from.
    explicit CPrintTitleDlg(const CWrenView* view, QWidget* parent = nullptr);

    QString m_strDepartment;
    QString m_strName;
    QString m_strTitle;

protected:
    // Starts from the view's texts.
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    const CWrenView* m_pView;
};

} // namespace wren
