/*
 * Builds the dialog that collects module group, name and port, and fills its lists when it opens.
 * The group number follows the selection as it changes, while the name and port are taken over at
 * OK.
 */
#include "monitor/copymoduledlg.h"
#include "platform/dataexchange.h"
#include "platform/portcombo.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kModuleGroups = 128;
} // namespace

void FillModuleGroupList(QComboBox* combo)
{
    // The constructor has already connected the group list to OnSelChangeGroup, and filling an
    // empty combo changes its index. Blocking keeps that handler from running; m_nGroup starts at
    // 1, which matches the first entry.
    const QSignalBlocker blocker(combo);
    combo->clear();
    for (int group = 1; group <= kModuleGroups; ++group)
        combo->addItem(QString::number(group));
    combo->setCurrentIndex(0);
}

CCopyModuleDlg::CCopyModuleDlg(QWidget* parent)
    : CDialog(303, parent)
{
    setWindowTitle(QStringLiteral("Copy Module"));
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Group NO.:"), this), 0, 0);
    auto* group = AddControl(IDC_GROUP, new QComboBox(this));
    group->setMaxVisibleItems(16);
    fields->addWidget(group, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Group Name:"), this), 1, 0);
    fields->addWidget(AddControl(IDC_NAME, new QLineEdit(this)), 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("(The max number of group name is15)"), this), 2, 1);
    fields->addWidget(new QLabel(QStringLiteral("Port:"), this), 3, 0);
    fields->addWidget(AddControl(IDC_PORT, NewPortCombo(this)), 3, 1);
    layout->addLayout(fields);

    auto* buttons = AddOkCancelRow();
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(group, &QComboBox::currentIndexChanged, this, [this] { OnSelChangeGroup(); });
}

BOOL CCopyModuleDlg::OnInitDialog()
{
    // This has to come first: m_cbPort and m_cbGroup are null until DoDataExchange binds them.
    CDialog::OnInitDialog();
    FillPortList(m_cbPort);
    FillModuleGroupList(m_cbGroup);
    return TRUE;
}

void CCopyModuleDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_PORT, m_cbPort);
    DDX_Control(pDX, IDC_GROUP, m_cbGroup);
    DDX_Text(pDX, IDC_NAME, m_strName);
    // This limit counts characters, whereas CCopyModuleLink::WriteName counts encoded bytes, so a
    // name accepted here can still be refused there.
    DDV_MaxChars(pDX, m_strName, kMaxNameChars);
}

int CCopyModuleDlg::FillPortList(QComboBox* combo)
{
    return FillPortCombo(combo) ? 0 : -1;
}

void CCopyModuleDlg::OnSelChangeGroup()
{
    m_nGroup = m_cbGroup->currentIndex() + 1;
    m_strName.clear(); // the exchange at OK reads the edit again
}

void CCopyModuleDlg::OnOK()
{
    // DoDataExchange carries no text for the port, so it is copied here by hand.
    m_strPort = m_cbPort->currentText().trimmed();
    CDialog::OnOK();
}
