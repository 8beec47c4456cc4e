/*
 * Builds a dialog of two radio buttons above an OK and Cancel row and exchanges the choice with
 * m_nFormat.
 */
#include "common/exportformatdlg.h"
#include "platform/dataexchange.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CExportFormatDlg::CExportFormatDlg(QWidget* parent)
    : CDialog(5779, parent)
{
    setWindowTitle(QStringLiteral("Export/Import Format"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(AddControl(IDC_EXCEL_FORMAT, new QRadioButton(QStringLiteral("Excel Format"), this)));
    layout->addWidget(AddControl(IDC_CSV_FORMAT, new QRadioButton(QStringLiteral("CSV Format"), this)));
    // The order must match Format, as m_nFormat holds the position in the group: Excel is 0, CSV
    // is 1.
    SetRadioGroup({IDC_EXCEL_FORMAT, IDC_CSV_FORMAT});
    auto* buttons = AddOkCancelRow(false);
    layout->addLayout(buttons);
    // Ties the dialog to its layout's size hint, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void CExportFormatDlg::DoDataExchange(CDataExchange* pDX) { DDX_Radio(pDX, IDC_EXCEL_FORMAT, m_nFormat); }
