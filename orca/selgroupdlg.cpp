/*
 * Asks for a group number and a port. The constructor creates the controls, DoDataExchange binds
 * the two combo pointers to them, and OnInitDialog fills the lists. The group is stored at each
 * change of selection but the port only on OK, so a cancelled dialog may still have changed
 * m_nGroup.
 */
#include "orca/selgroupdlg.h"
#include "monitor/copymoduledlg.h"
#include "platform/dataexchange.h"
#include "platform/portcombo.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orca {

CSelGroupDlg::CSelGroupDlg(QWidget* parent)
    : CDialog(306, parent)
{
    setWindowTitle(QStringLiteral("Sel Group No. to be read"));
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Group NO.:"), this), 0, 0);
    auto* group = AddControl(IDC_GROUP, new QComboBox(this));
    group->setMaxVisibleItems(16);
    fields->addWidget(group, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Port:"), this), 1, 0);
    fields->addWidget(AddControl(IDC_PORT, NewPortCombo(this)), 1, 1);
    layout->addLayout(fields);

    auto* buttons = AddOkCancelRow();
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(group, &QComboBox::currentIndexChanged, this, [this] { OnSelChangeGroup(); });
}

BOOL CSelGroupDlg::OnInitDialog()
{
    // The base call comes first because its data exchange sets the combo pointers used below.
    CDialog::OnInitDialog();
    FillModuleGroupList(m_cbGroup);
    FillPortCombo(m_cbPort, m_strPort);
    return TRUE;
}

void CSelGroupDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_GROUP, m_cbGroup);
    DDX_Control(pDX, IDC_PORT, m_cbPort);
}

// The index is zero-based: the first row gives 1, and no selection (-1) gives 0.
void CSelGroupDlg::OnSelChangeGroup() { m_nGroup = m_cbGroup->currentIndex() + 1; }

void CSelGroupDlg::OnOK()
{
    m_strPort = m_cbPort->currentText().trimmed();
    CDialog::OnOK();
}

} // namespace orca
