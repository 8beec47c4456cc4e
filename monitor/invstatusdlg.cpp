/*
 * Builds a panel of read-only fields for nine drive values, an error text and the run and
 * direction words, and keeps it current from what is pushed into it. InvStatusValues turns raw
 * register words into the nine scaled numbers; the dialog takes names, units and number format
 * from the same register entries. The constructor creates the controls, OnInitDialog fills them
 * from the source's state if there is one, and later ShowValue and SetText calls change single
 * fields. Run and direction are not passed in: they are read from the source's state again
 * whenever item 0 is shown.
 */
#include "monitor/invstatusdlg.h"

#include "platform/stringtable.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

std::array<float, 9> InvStatusValues(const InvStatusSettings& settings, const std::function<std::uint16_t(int reg)>& word)
{
    std::array<float, 9> values {};
    for (unsigned item = 0; item < values.size(); ++item) {
        const MonitorRegister& entry = settings.ItemEntry(item);
        values[item] = float(entry.Value(word(entry.reg)));
    }
    return values;
}

namespace {

// The fields of items 0-8.
constexpr int kFields[CInvStatusDlg::kItems] = {1325, 1326, 1327, 1329, 1328, 1330, 1331, 1332, 1334};

QLineEdit* ReadOnlyField(QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::NoFocus);
    return field;
}

} // namespace

CInvStatusDlg::CInvStatusDlg(const InvStatusSource& source, const InvStatusSettings& settings, QWidget* parent)
    : CDialog(kTemplateId, parent)
    , m_source(source)
    , m_settings(settings)
{
    setWindowTitle(settings.caption);
    auto* grid = new QGridLayout(this);
    int row = 0;
    for (unsigned item = 0; item < kItems; ++item) {
        const MonitorRegister& entry = settings.ItemEntry(item);
        grid->addWidget(new QLabel(entry.Name() + u':', this), row, 0);
        grid->addWidget(AddControl(kFields[item], ReadOnlyField(this)), row, 1);
        grid->addWidget(new QLabel(entry.Unit(), this), row, 2);
        ++row;
    }
    grid->addWidget(new QLabel(settings.errorLabel, this), row, 0);
    grid->addWidget(AddControl(kErrorField, ReadOnlyField(this)), row, 1, 1, 2);
    ++row;
    // OnInitDialog names the state.
    grid->addWidget(AddControl(kRunField, new QLabel(this)), row, 0);
    grid->addWidget(AddControl(kDirectionField, new QLabel(this)), row, 1);
}

// The ids do not run in item order: item 3 gives 1329 and item 4 gives 1328. An item of 9 or more
// gives 0.
int CInvStatusDlg::FieldOf(unsigned item) { return item < kItems ? kFields[item] : 0; }

BOOL CInvStatusDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    ShowRunAndDirection();
    if (const InvDriveState* state = m_source.InvState())
        for (unsigned item = 0; item < kItems; ++item)
            ShowValue(item, state->m_afInvValue[item]);
    return TRUE;
}

void CInvStatusDlg::ShowValue(unsigned item, float value)
{
    if (item >= kItems)
        return;
    QString text = m_settings.ItemEntry(item).Number(value);
    // Frequencies in 0.1 Hz (a simulated program's) keep one decimal.
    if (item <= 1 && m_source.FreqResolution() == 1)
        text = QString::asprintf("%.1f", double(value));
    SetDlgItemText(kFields[item], text);
    // The state's run and reverse flags must be up to date before item 0 is pushed, because the
    // texts are taken from them here.
    if (item == 0)
        ShowRunAndDirection();
}

void CInvStatusDlg::SetText(const QString& text) { SetDlgItemText(kErrorField, text); }

void CInvStatusDlg::ShowRunAndDirection()
{
    const InvDriveState* state = m_source.InvState();
    // Without a state both conditions are false, so the texts fall back to stop and forward.
    SetDlgItemText(kRunField, LoadString(state && state->m_bInvRunning ? m_settings.run : m_settings.stop));
    SetDlgItemText(kDirectionField, LoadString(state && state->m_bInvReverse ? m_settings.reverse : m_settings.forward));
}
