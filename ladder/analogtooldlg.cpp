/*
 * Lets the user set the simulator's seven analog quantities. Each change of a text reaches
 * OnChangeValue, which judges the whole text and passes a value to Take; Take records it in
 * m_fValues, the simulator's state and the INV Status panel. m_fHeld keeps the value from before
 * the edit under way: an unfinished text falls back to it, and leaving the edit renews it. While
 * an F coil drives V1, ShowFrequency supplies its text and a typed change is undone.
 */
#include "ladder/analogtooldlg.h"
#include "common/droppedkey.h"
#include "common/multimaskedit.h"
#include "common/typingrule.h"
#include "ladder/ladderviewcontext.h"
#include "platform/flagscope.h"

#include <QGridLayout>
#include <QLabel>

#include <cmath>
#include <optional>

namespace {
// One row per input, V1 first. Both formats are printed with a single double, so each needs
// exactly one floating-point conversion.
struct Input {
    const char* mask;
    const char* label;
    double min;
    double max;
    const char* shown;   // the start text
    const char* refused; // the text a refusal puts back
    unsigned invItem;    // the INV Status panel's item
};
// V1 and V2 take the tool's frequency range instead.
constexpr Input kInputTable[] = {
    {"###.##", nullptr, 0, 0, "%.2f", "%5.2f", 0},
    {"###.##", nullptr, 0, 0, "%.2f", "%5.2f", 1},
    {"##.##", "V (0.00~10.00)", 0, 10.0, "%.2f", "%4.2f", 6},
    {"##.##", "V (0.00~10.00)", 0, 10.0, "%.2f", "%4.2f", 7},
    {"##.##", "V (0.00~10.00)", 0, 10.0, "%.2f", "%4.2f", 8},
    {"###.#", "A (0.1~999.9)", 0.1, 999.9, "%.1f", "%4.1f", 4},
    {"###.#", "% (0.1~200.0)", 0.1, 200.0, "%.1f", "%4.1f", 5},
};
constexpr double kTenthsMin = 0.1;
constexpr double kTenthsMax = 1200.0;

} // namespace

CAnalogToolDlg::CAnalogToolDlg(LadderViewContext* view, QWidget* parent)
    : CDialog(view->Settings().analogToolDialog, parent)
    , m_pView(view)
{
    setWindowTitle(QStringLiteral("Analog Tool"));
    auto* grid = new QGridLayout(this);
    const QString frequency = QString::fromLatin1(view->Settings().analogFrequency.label);
    for (int i = 0; i < kInputs; ++i) {
        grid->addWidget(new QLabel(QStringLiteral("V%1").arg(i + 1), this), i, 0);
        auto* edit = AddControl(EditId(i), new CMultiMaskEdit(this));
        edit->setMinimumWidth(90);
        m_edits[size_t(i)] = edit;
        grid->addWidget(edit, i, 1);
        const QString label = kInputTable[i].label ? QString::fromLatin1(kInputTable[i].label) : frequency;
        auto* text = new QLabel(label, this);
        // Only these two labels get an id, because OnInitDialog may have to replace their text
        // with the 0.1 Hz range.
        if (i < 2)
            AddControl(i == 0 ? IDC_V1_LABEL : IDC_V2_LABEL, text);
        grid->addWidget(text, i, 2);
        connect(edit, &CValidEdit::EditChanged, this, [this, i] { OnChangeValue(i); });
        connect(edit, &QLineEdit::editingFinished, this, [this, i] { OnEditingFinished(i); });
    }
}

// Mask, range, formats and the V1 and V2 labels all ask here, so they change over to tenths
// together.
bool CAnalogToolDlg::InTenths(int index) const
{
    return index < 2 && m_pView->Settings().analogFrequency.followsResolution && m_pView->Host()->FreqResolution() == 1;
}

BOOL CAnalogToolDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (int i = 0; i < kInputs; ++i) {
        // In 0.1 Hz the frequencies take four whole digits, up to 1200.0 Hz.
        m_edits[size_t(i)]->SetMask(Mask(i));
        m_edits[size_t(i)]->SetRangeHint(RangeText(i));
        if (InTenths(i))
            SetDlgItemText(i == 0 ? IDC_V1_LABEL : IDC_V2_LABEL, QStringLiteral("Hz (0.1-1200.0)"));
    }
    // The simulator's values; the change handlers take them over.
    const FlagScope showing(m_bShowing);
    // Copied before any text is set: every SetText below may run OnChangeValue, which falls back
    // to m_fHeld. If the simulator holds 0 for V6, the text "0.0" is below the minimum of 0.1, and
    // the fallback keeps the 0 in place.
    m_fHeld = m_pView->States().m_fAnalogValues;
    for (int i = 0; i < kInputs; ++i) {
        const char* format = InTenths(i) ? "%.1f" : kInputTable[i].shown;
        const QString text = QString::asprintf(format, double(m_fHeld[size_t(i)]));
        if (i == 0)
            m_strDrivenText = text;
        m_edits[size_t(i)]->SetText(text);
    }
    // The values taken have passed through their texts, so a V3 of 3.456 is held as 3.46 from here
    // on.
    m_fHeld = m_fValues;
    return TRUE;
}

double CAnalogToolDlg::Min(int index) const
{
    if (InTenths(index))
        return kTenthsMin;
    return index < 2 ? m_pView->Settings().analogFrequency.min : kInputTable[index].min;
}

double CAnalogToolDlg::Max(int index) const
{
    if (InTenths(index))
        return kTenthsMax;
    return index < 2 ? m_pView->Settings().analogFrequency.max : kInputTable[index].max;
}

// Compares whole units of the last decimal, so that binary fractions cannot tip a limit. For V6
// the unit factor is 10: "0.1" is 1 unit and the minimum rounds to 1 as well, so the text is
// accepted.
std::optional<double> CAnalogToolDlg::ValueOf(int index, const QString& text) const
{
    const NumberForm form = MaskForm(Mask(index));
    const double unit = std::pow(10.0, form.decimals);
    const std::optional<qlonglong> units = FormUnits(text, form);
    if (!units || *units < std::llround(Min(index) * unit) || *units > std::llround(Max(index) * unit))
        return std::nullopt;
    return double(*units) / unit;
}

QString CAnalogToolDlg::Mask(int index) const
{
    return InTenths(index) ? QStringLiteral("####.#") : QString::fromLatin1(kInputTable[index].mask);
}

bool CAnalogToolDlg::DrivenByFCoil(int index) const { return index == 0 && m_pView->States().m_nLastFCoil != -1; }

QString CAnalogToolDlg::RangeText(int index) const
{
    return RangeHintText(Min(index), Max(index), MaskForm(Mask(index)).decimals);
}

QString CAnalogToolDlg::Text(int index, float value, bool refused) const
{
    if (InTenths(index))
        return QString::asprintf(refused ? "%5.1f" : "%.1f", double(value));
    return QString::asprintf(refused ? kInputTable[index].refused : kInputTable[index].shown, double(value));
}

void CAnalogToolDlg::OnChangeValue(int index)
{
    // The tool's own write into a driven V1 is no edit: it is neither taken as a value nor refused
    // with a beep.
    if (m_bShowing && DrivenByFCoil(index))
        return;
    CMultiMaskEdit* edit = m_edits[size_t(index)];
    // An F coil drives V1 itself while the program runs.
    if (DrivenByFCoil(index)) {
        // Putting the text back would otherwise raise EditChanged and lead into this branch again.
        const QSignalBlocker block(edit);
        edit->SetText(m_strDrivenText);
        NoteDroppedKey(edit, QStringLiteral("V1 follows the F coil while the program runs"));
        return;
    }
    // A text that is no value of the input stands; the simulator holds the
    // value from before the edit, not one the keys formed on the way to it.
    const std::optional<double> typed = ValueOf(index, edit->GetText());
    // With V3 held at 5.00, typing "12" first takes 1 for the "1"; "12" is above 10.0, so the
    // simulator goes back to 5 and does not stay at 1.
    Take(index, typed ? float(*typed) : m_fHeld[size_t(index)]);
}

void CAnalogToolDlg::Take(int index, float value)
{
    m_fValues[size_t(index)] = value;
    StoreAnalogValue(index, value);
    // The panel numbers its items in its own order: V3 is item 6, V6 is item 4.
    const unsigned item = kInputTable[index].invItem;
    m_pView->States().m_fInvStatus[item] = value;
    if (m_pView->IsSimulating()) {
        if (CInvStatusDlg* panel = m_pView->InvStatusDlg())
            panel->ShowValue(item, value);
    }
}

void CAnalogToolDlg::OnEditingFinished(int index)
{
    if (DrivenByFCoil(index))
        return;
    if (!ValueOf(index, m_edits[size_t(index)]->GetText()))
        PutBack(index, RangeText(index));
    // After a refused text m_fValues already equals the held value, because OnChangeValue fell
    // back to it; after an accepted one it is the new value. Either way it becomes the fallback of
    // the next edit.
    m_fHeld[size_t(index)] = m_fValues[size_t(index)];
}

void CAnalogToolDlg::PutBack(int index, const QString& why)
{
    CMultiMaskEdit* edit = m_edits[size_t(index)];
    {
        // The value put back is already stored; a change signal would send its rounded text
        // through Take once more.
        const QSignalBlocker block(edit);
        // The refusal's format pads with blanks, which the box holds no more.
        edit->SetText(Text(index, m_fValues[size_t(index)], true).trimmed());
    }
    NoteDroppedKey(edit, why);
}

void CAnalogToolDlg::StoreAnalogValue(int index, float value)
{
    m_pView->States().m_fAnalogValues[size_t(index)] = value;
    m_pView->InvalidateLadder();
}

void CAnalogToolDlg::ShowFrequency(float hertz)
{
    // Kept apart from the edit because OnChangeValue needs it to restore V1 after a typed key.
    m_strDrivenText = QString::asprintf("%.2f", double(hertz));
    const FlagScope showing(m_bShowing);
    m_edits[0]->SetText(m_strDrivenText);
}
