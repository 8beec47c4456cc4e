/*
 * Edits the three print texts in public members, which start as copies of the view's. The view is
 * const here, so whoever opens the dialog has to take the results from the members afterwards.
 */
#include "wren/printtitledlg.h"

#include "platform/dataexchange.h"
#include "wren/wrenview.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace wren {

CPrintTitleDlg::CPrintTitleDlg(const CWrenView* view, QWidget* parent)
    : CDialog(kTemplateId, parent)
    , m_pView(view)
{
    setWindowTitle(QStringLiteral("Print Title Set"));
    auto* form = new QFormLayout;
    // The id given to AddControl is the one DDX_Text uses later to find the edit, so the two
    // places must agree.
    form->addRow(QStringLiteral("Title:"), AddControl(IDC_TITLE, new QLineEdit(this)));
    form->addRow(QStringLiteral("Name:"), AddControl(IDC_NAME, new QLineEdit(this)));
    form->addRow(QStringLiteral("Department:"), AddControl(IDC_DEPARTMENT, new QLineEdit(this)));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(AddOkCancelRow());
}

BOOL CPrintTitleDlg::OnInitDialog()
{
    // The members are filled before the base call because, as in MFC, that call runs the exchange
    // that puts them into the edits. Without a view they keep what the caller set.
    if (m_pView) {
        m_strDepartment = m_pView->m_strPrintDepartment;
        m_strTitle = m_pView->m_strPrintTitle;
        m_strName = m_pView->m_strPrintName;
    }
    return CDialog::OnInitDialog();
}

void CPrintTitleDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_DEPARTMENT, m_strDepartment);
    DDX_Text(pDX, IDC_NAME, m_strName);
    DDX_Text(pDX, IDC_TITLE, m_strTitle);
}

} // namespace wren
