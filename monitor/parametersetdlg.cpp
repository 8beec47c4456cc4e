/*
 * Lets the user edit four plot channels and the polled station, starting from the public members
 * and writing accepted choices back to them. The constructor builds the controls and fills the
 * item lists; OnInitDialog then loads the stations and the members' values, so a caller sets those
 * members before the dialog opens. During editing, OnChangeEdit checks each change against the
 * last text remembered for that box. OnOK judges the finished numbers and closes the dialog only
 * when every channel passes.
 */
#include "monitor/parametersetdlg.h"

#include "common/droppedkey.h"
#include "common/typingrule.h"
#include "monitor/graphdatafile.h"
#include "platform/atoi.h"
#include "platform/messagebox.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
const char* const kChannelNames[kGraphChannels] = {"Yellow", "Green", "Red", "Blue"};

// Shared by the typing check and by OnOK, so both refusals name the same range.
QString RangeText() { return RangeHintText(0, kMaxGraphValue, kGraphValueDecimals); }

// A Max or Min the plot keeps: a value its export writes and its import
// reads back, never an empty box.
bool IsRangeValue(const QString& text) { return !text.isEmpty() && text.size() <= kMaxNumberChars && ParseGraphValueText(text); }
} // namespace

// Only a reference to tool is kept, and OnOK reads its message text later, so tool must outlive
// the dialog.
CParameterSetDlg::CParameterSetDlg(const GraphToolSettings& tool, std::vector<QString> items,
                                   std::vector<int> stations, QWidget* parent)
    : CDialog(kTemplateId, parent)
    , m_tool(tool)
    , m_stations(std::move(stations))
{
    setWindowTitle(QStringLiteral("Parameter Set"));
    auto* layout = new QVBoxLayout(this);
    auto* channels = new QGridLayout;
    for (int c = 0; c < kGraphChannels; ++c) {
        auto* group = new QGroupBox(QString::fromLatin1(kChannelNames[c]), this);
        auto* form = new QFormLayout(group);
        m_cbItem[size_t(c)] = AddControl(kItemIds[size_t(c)], new QComboBox(group));
        for (const QString& item : items)
            m_cbItem[size_t(c)]->addItem(item);
        form->addRow(m_cbItem[size_t(c)]);
        m_edMax[size_t(c)] = AddControl(kMaxIds[size_t(c)], new QLineEdit(group));
        m_edMin[size_t(c)] = AddControl(kMinIds[size_t(c)], new QLineEdit(group));
        form->addRow(QStringLiteral("Max:"), m_edMax[size_t(c)]);
        form->addRow(QStringLiteral("Min:"), m_edMin[size_t(c)]);
        for (QLineEdit* edit : {m_edMax[size_t(c)], m_edMin[size_t(c)]})
            connect(edit, &QLineEdit::textChanged, this, [this, edit] { OnChangeEdit(edit); });
        // Two groups to a row: channel 2 lands in row 1, column 0.
        channels->addWidget(group, c / 2, c % 2);
    }
    layout->addLayout(channels);

    auto* stationRow = new QHBoxLayout;
    stationRow->addWidget(new QLabel(QStringLiteral("Station NO:"), this));
    m_cbStation = AddControl(IDC_STATION, new QComboBox(this));
    stationRow->addWidget(m_cbStation);
    stationRow->addStretch();
    stationRow->addWidget(AddButton(IDOK, QStringLiteral("OK"), true));
    stationRow->addWidget(AddButton(IDCANCEL, tool.setupCancelText));
    layout->addLayout(stationRow);
}

BOOL CParameterSetDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    {
        const QSignalBlocker blocker(m_cbStation);
        m_cbStation->clear();
        for (const int station : m_stations)
            m_cbStation->addItem(QString::asprintf("%d", station));
        // A choice the link no longer has falls back to its first station.
        const auto chosen = std::find(m_stations.begin(), m_stations.end(), m_nStation);
        // With stations 1, 3, 7 and m_nStation 3 the iterator difference gives index 1; with
        // m_nStation 5 nothing is found and index 0 is taken.
        m_cbStation->setCurrentIndex(chosen == m_stations.end() ? 0 : int(chosen - m_stations.begin()));
    }
    for (size_t c = 0; c < kGraphChannels; ++c) {
        m_cbItem[c]->setCurrentIndex(m_nItemSel[c]);
        // The remembered texts come before setText because setText emits textChanged at once, and
        // OnChangeEdit would otherwise judge the loaded value against a stale or empty previous
        // text.
        m_previousText[m_edMax[c]] = m_strMax[c];
        m_previousText[m_edMin[c]] = m_strMin[c];
        m_edMax[c]->setText(m_strMax[c]);
        m_edMin[c]->setText(m_strMin[c]);
    }
    return TRUE;
}

void CParameterSetDlg::OnChangeEdit(QLineEdit* edit) { KeepNumberText(edit, m_previousText[edit], RangeText()); }

void CParameterSetDlg::OnOK()
{
    m_nStation = Atoi(m_cbStation->currentText());
    for (size_t c = 0; c < kGraphChannels; ++c) {
        m_nItemSel[c] = m_cbItem[c]->currentIndex();
        m_strItem[c] = m_cbItem[c]->currentText();
    }
    // Every box must hold a readable number before the next loop compares pairs with Atof. The
    // first bad box gets the focus and the dialog stays open.
    for (size_t c = 0; c < kGraphChannels; ++c) {
        for (QLineEdit* edit : {m_edMax[c], m_edMin[c]}) {
            if (!IsRangeValue(edit->text())) {
                edit->setFocus();
                edit->selectAll();
                NoteDroppedKey(edit, RangeText());
                return;
            }
        }
    }
    for (size_t c = 0; c < kGraphChannels; ++c) {
        // Equal limits are refused too, so the range always has a height: 50 over 50 fails, 50
        // over 49 passes.
        if (Atof(m_edMax[c]->text()) <= Atof(m_edMin[c]->text())) {
            m_edMax[c]->setFocus();
            m_edMax[c]->selectAll();
            AfxMessageBox(m_tool.texts.maxNotAboveMin, MB_OK);
            return;
        }
    }
    // Limits are stored only after both checks have passed for all channels, so a refusal leaves
    // the earlier Max and Min texts untouched.
    for (size_t c = 0; c < kGraphChannels; ++c) {
        m_strMax[c] = m_edMax[c]->text();
        m_strMin[c] = m_edMin[c]->text();
    }
    EndDialog(IDOK);
}
