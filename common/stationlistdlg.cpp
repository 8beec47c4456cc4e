#include "common/stationlistdlg.h"
#include "platform/atoi.h"
#include "platform/stringtable.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr unsigned kNoneText = 61801; // "NONE"
} // namespace

CStationListDlg::CStationListDlg(int templateId, const QString& caption, const QString& label, int comboId,
                                 std::vector<int> linked, int initialStation, unsigned emptyTextId,
                                 QWidget* parent)
    : CDialog(templateId, parent)
    , m_nStation(initialStation)
    , m_linked(std::move(linked))
    , m_emptyTextId(emptyTextId)
{
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(label, this));
    m_cbStation = AddControl(comboId, new QComboBox(this));
    m_cbStation->setMinimumContentsLength(6);
    row->addWidget(m_cbStation, 1);
    layout->addLayout(row);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(AddButton(IDOK, QStringLiteral("OK"), true));
    buttons->addWidget(AddButton(IDCANCEL, QStringLiteral("Cancel")));
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

BOOL CStationListDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_cbStation->clear();
    for (const int station : m_linked)
        m_cbStation->addItem(QString::number(station));
    if (m_linked.empty() && m_emptyTextId)
        m_cbStation->addItem(LoadString(m_emptyTextId));
    m_cbStation->setCurrentIndex(m_cbStation->count() > 0 ? 0 : -1);
    return TRUE;
}

void CStationListDlg::OnOK()
{
    m_nStation = Atoi(m_cbStation->currentText());
    EndDialog(IDOK);
}

CReadStationDlg::CReadStationDlg(std::vector<int> linked, QWidget* parent)
    : CStationListDlg(208, QStringLiteral("Read"), QStringLiteral("Station Num:"), 1025, std::move(linked), 0, 0,
                      parent)
{
}

CStationSelectDlg::CStationSelectDlg(std::vector<int> linked, QWidget* parent)
    : CStationListDlg(284, QStringLiteral("Station Select"), QStringLiteral("Number:"), 1316, std::move(linked),
                      -1, kNoneText, parent)
{
}
