/*
 * Builds a dialog with one combo box of linked stations and turns the chosen entry into
 * m_nStation. The constructor only lays out the controls from a StationDialogTemplate;
 * OnInitDialog fills them, so m_nOffered and m_strNote have to be set before the dialog is shown.
 * The two derived classes differ in their default template and in the m_nStation they start with,
 * which stays in place unless OnOK runs.
 */
#include "common/stationlistdlg.h"
#include "platform/atoi.h"
#include "platform/stringtable.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr unsigned kNoneText = 61801; // "NONE"
constexpr StationDialogTemplate kReadStation {208, "Read", "Station Num:", 1025, 0};
constexpr StationDialogTemplate kSelectStation {284, "Station Select", "Number:", 1316, kNoneText};
} // namespace

CStationListDlg::CStationListDlg(const StationDialogTemplate& dialog, std::vector<int> linked, int initialStation,
                                 QWidget* parent)
    : CDialog(dialog.templateId, parent)
    , m_nStation(initialStation)
    , m_linked(std::move(linked))
    , m_emptyTextId(dialog.emptyTextId)
{
    setWindowTitle(QString::fromUtf8(dialog.caption));
    auto* layout = new QVBoxLayout(this);
    m_note = new QLabel(this);
    m_note->setWordWrap(true);
    // Hidden until OnInitDialog knows whether there is a note.
    m_note->hide();
    layout->addWidget(m_note);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QString::fromUtf8(dialog.label), this));
    m_cbStation = AddControl(dialog.comboId, new QComboBox(this));
    m_cbStation->setMinimumContentsLength(6);
    row->addWidget(m_cbStation, 1);
    layout->addLayout(row);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(AddButton(IDOK, StandardButtonText("OK"), true));
    buttons->addWidget(AddButton(IDCANCEL, StandardButtonText("Cancel")));
    layout->addLayout(buttons);
    // The dialog keeps to its layout's size hint, so it grows by itself when the note becomes
    // visible.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

BOOL CStationListDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Emptied first so that a second showing does not list the stations twice.
    m_cbStation->clear();
    for (const int station : m_linked)
        m_cbStation->addItem(QString::number(station));
    if (m_linked.empty() && m_emptyTextId)
        m_cbStation->addItem(LoadString(m_emptyTextId));
    // The combo's rows follow m_linked, so a position there is also a row: with 3, 5, 9 linked and
    // 5 offered, row 1 is selected. An offered station that is not linked falls back to row 0, and
    // a combo without entries gets -1.
    const auto offered = std::ranges::find(m_linked, m_nOffered);
    m_cbStation->setCurrentIndex(offered != m_linked.end() ? int(offered - m_linked.begin())
                                 : m_cbStation->count() > 0 ? 0
                                                            : -1);
    m_note->setText(m_strNote);
    m_note->setVisible(!m_strNote.isEmpty());
    return TRUE;
}

void CStationListDlg::OnOK()
{
    // Taken from the entry's text, not its row, since the rows hold station numbers in link order.
    m_nStation = Atoi(m_cbStation->currentText());
    EndDialog(IDOK);
}

CReadStationDlg::CReadStationDlg(std::vector<int> linked, QWidget* parent)
    : CReadStationDlg(kReadStation, std::move(linked), parent)
{
}

CReadStationDlg::CReadStationDlg(const StationDialogTemplate& dialog, std::vector<int> linked, QWidget* parent)
    : CStationListDlg(dialog, std::move(linked), 0, parent)
{
}

CStationSelectDlg::CStationSelectDlg(std::vector<int> linked, QWidget* parent)
    : CStationSelectDlg(kSelectStation, std::move(linked), parent)
{
}

CStationSelectDlg::CStationSelectDlg(const StationDialogTemplate& dialog, std::vector<int> linked, QWidget* parent)
    : CStationListDlg(dialog, std::move(linked), -1, parent)
{
}
