#include "params/parampage.h"
#include "common/broadcastreadback.h"
#include "common/stationlist.h"
#include "common/typingrule.h"
#include "params/pageresources.h"
#include "params/paramlabel.h"
#include "params/rowkind.h"
#include "params/smallkeyboarddlg.h"
#include "params/valuecheck.h"
#include "params/valuetext.h"
#include "platform/dataexchange.h"
#include "platform/messagebox.h"
#include "platform/serial.h"
#include "platform/stringtable.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

namespace {
DWORD SelectionOf(const QLineEdit* edit)
{
    int start = edit->cursorPosition();
    int end = start;
    if (edit->hasSelectedText()) {
        start = edit->selectionStart();
        end = start + int(edit->selectedText().size());
    }
    return DWORD(start & 0xFFFF) | (DWORD(end & 0xFFFF) << 16);
}

bool BeginsWithDash(const QString& text) { return !text.isEmpty() && text[0] == u'-'; }

// The out-of-range message naming the row and its range.
QString RefusalText(const FamilyPolicy& policy, const QString& row, const QString& range)
{
    QString which = row;
    if (!range.isEmpty())
        which += (which.isEmpty() ? QString() : QStringLiteral(": ")) + range;
    const unsigned message = policy.MessageId(FamilyPolicy::Message::OutOfRange);
    return QStringList {message ? LoadString(message) : QString(), which}.join(u'\n').trimmed();
}
} // namespace

CParamPage::CParamPage(const PageDef& def, FamilyPolicy& policy)
    : CDialog(def.templateId)
    , m_def(def)
    , m_policy(policy)
    , m_rows(def.rows.size())
{
    BuildControls();
}

CParamPage::~CParamPage() = default;

const RowKind& CParamPage::KindOf(int row) const { return RowKind::Of(Row(row).control); }

// ---- Layout generated from the rows ----

void CParamPage::BuildControls()
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 6, 8, 6);
    grid->setVerticalSpacing(4);
    grid->setColumnStretch(0, 1);
    for (int i = 0; i < RowCount(); ++i) {
        const ParamRow& row = Row(i);
        RowState& state = m_rows[size_t(i)];
        state.label = AddControl(LabelIdOf(i), new CParamLabel(this));
        grid->addWidget(state.label, i, 0);

        state.control = KindOf(i).Build(*this, i);
        state.control->installEventFilter(this);
        if (QLineEdit* edit = EditOf(i); edit && row.masked)
            edit->setEchoMode(QLineEdit::Password);
        for (QComboBox* combo : state.digits)
            combo->installEventFilter(this);

        if (row.rangeText.staticId != 0)
            state.rangeStatic = AddControl(row.rangeText.staticId,
                                           new QLabel(QString::fromUtf8(row.rangeText.templateText), this));
        if (state.rangeStatic && row.rangeText.leading) {
            auto* line = new QHBoxLayout;
            line->addWidget(state.rangeStatic);
            line->addWidget(state.control, 1);
            grid->addLayout(line, i, 1);
        } else {
            grid->addWidget(state.control, i, 1);
            if (state.rangeStatic)
                grid->addWidget(state.rangeStatic, i, 2);
        }

        const int buttonId = ButtonIdOf(i);
        state.button = AddButton(buttonId, QString());
        state.button->setFixedSize(28, 24);
        state.button->setIconSize(QSize(20, 16));
        state.button->installEventFilter(this);
        OnButton(buttonId, [this, buttonId] { OnWriteButton(buttonId); });
        grid->addWidget(state.button, i, 3);
    }
    if (m_def.okCancelShown) {
        QHBoxLayout* buttons = AddOkCancelRow();
        OnButton(IDOK, [] { });
        OnButton(IDCANCEL, [] { });
        grid->addLayout(buttons, RowCount(), 0, 1, 4);
    }
    grid->setRowStretch(RowCount() + 1, 1);
}

QComboBox* CParamPage::ComboOf(int row, int digit) const
{
    const auto& digits = m_rows[size_t(row)].digits;
    return digit >= 0 && digit < int(digits.size()) ? digits[size_t(digit)] : nullptr;
}

QLineEdit* CParamPage::EditOf(int row) const { return qobject_cast<QLineEdit*>(m_rows[size_t(row)].control); }

QPushButton* CParamPage::ButtonOf(int row) const { return m_rows[size_t(row)].button; }

CParamLabel* CParamPage::LabelOf(int row) const { return m_rows[size_t(row)].label; }

int CParamPage::ButtonIdOf(int row) const { return Row(row).buttonId ? Row(row).buttonId : m_policy.ButtonId(row); }

int CParamPage::LabelIdOf(int row) const { return Row(row).labelId ? Row(row).labelId : m_policy.LabelId(row); }

int CParamPage::RowOfControl(int id) const
{
    for (int i = 0; i < RowCount(); ++i) {
        if (Row(i).id == id)
            return i;
        for (int d = 0; d < Row(i).digitCount; ++d)
            if (Row(i).digitIds[size_t(d)] == id)
                return i;
    }
    return -1;
}

int CParamPage::RowOfButton(int id) const
{
    for (int i = 0; i < RowCount(); ++i)
        if (ButtonIdOf(i) == id)
            return i;
    return -1;
}

std::optional<int> CParamPage::KeyOf(DriveKey key) const
{
    return m_policy.KeyOf(key);
}

bool CParamPage::HasEntry(int row) const { return EntryBase() + row < m_policy.EntryCount(Group()); }

// ---- Opening ----

BOOL CParamPage::OnInitDialog()
{
    CDialog::OnInitDialog();
    LoadBitmaps();
    MarkUnavailableRows();
    FillRows();
    SetRangeTexts();
    UpdateData(FALSE);
    OnPageInit();
    for (int i = 0; i < RowCount(); ++i)
        m_rows[size_t(i)].filled = ControlState(i);
    return TRUE;
}

QString CParamPage::ControlState(int row) const
{
    if (const QLineEdit* edit = EditOf(row))
        return edit->text();
    QStringList items;
    for (const QComboBox* combo : m_rows[size_t(row)].digits)
        items.append(QString::number(combo->currentIndex()));
    return items.join(u',');
}

bool CParamPage::IsUntouched(int row) const { return ControlState(row) == m_rows[size_t(row)].filled; }

bool CParamPage::UserCanChange(int row) const { return m_rows[size_t(row)].control->isEnabledTo(this); }

void CParamPage::LoadBitmaps()
{
    const QIcon write(PageBitmap(m_policy.WriteBitmap()));
    for (RowState& state : m_rows)
        state.button->setIcon(write);
}

void CParamPage::MarkUnavailableRows()
{
    // While not linked every row is offered; a group shorter than the page
    // leaves the rows it lacks disabled. A row the page shows but never lets
    // change keeps its control disabled and its write button.
    const QIcon unavailable(PageBitmap(m_policy.UnavailableBitmap()));
    const bool linked = m_policy.IsLinked();
    const bool none = linked && m_def.availability == Availability::Unlinked;
    const bool byAttribute = linked && m_def.attributeBase >= 0 && m_def.availability != Availability::Always
                             && m_def.availability != Availability::Unlinked;
    for (int i = 0; i < RowCount(); ++i) {
        if (Row(i).disabled)
            m_rows[size_t(i)].control->setEnabled(false);
        const bool missing = !HasEntry(i);
        const bool refused = none || (byAttribute && m_policy.IsUnavailable(m_def.attributeBase + i, m_def.availability));
        if (!missing && !refused)
            continue;
        RowState& state = m_rows[size_t(i)];
        state.button->setEnabled(false);
        state.control->setEnabled(false);
        if (refused)
            state.button->setIcon(unavailable);
    }
}

void CParamPage::FillRows()
{
    for (int i = 0; i < RowCount(); ++i) {
        if (!HasEntry(i))
            continue;
        const int entry = EntryBase() + i;
        m_rows[size_t(i)].label->setText(m_policy.EntryDescription(Group(), entry));
        KindOf(i).Fill(*this, i, m_policy.EntryValue(Group(), entry));
    }
}

QString CParamPage::Formatted(int row, const QString& text, const Keyed<int>& decimals, TextRule rule) const
{
    return Formatted(row, text, decimals, rule, m_policy);
}

QString CParamPage::Formatted(int row, const QString& text, const Keyed<int>& decimals, TextRule rule,
                              const ValueRules& rules) const
{
    if (rule == TextRule::Unchanged || (rule == TextRule::KeepDash && BeginsWithDash(text)))
        return text;
    const int places = Decimals(row, decimals, rules);
    return places == 0 ? QString::number(CAtoi(text)) : FormatFixed(CAtof(text), places);
}

QString CParamPage::ShowText(int row, const QString& stored) const
{
    // The project's value whole: a text finer than the decimals the pages
    // show the row in keeps its own, never rounded to those.
    const QString shown = Formatted(row, stored, Row(row).shown, Row(row).showRule);
    if (IsNumberText(stored) && IsNumberText(shown) && FractionDigits(stored) > FractionDigits(shown))
        return WithoutSurplusZeros(stored.trimmed(), Decimals(row, Row(row).shown));
    return shown;
}

std::optional<QString> CParamPage::RangeTextFor(int row) const
{
    if (Row(row).keptDigits > 0)
        return TextOf(row); // the digits before the list's, as they stand
    return RangeStaticText(Row(row), m_policy);
}

void CParamPage::SetRangeTexts()
{
    // Also when the pages' drive settings moved: a row without a text of
    // its own for them shows its template's again.
    for (int i = 0; i < RowCount(); ++i)
        if (QLabel* range = m_rows[size_t(i)].rangeStatic)
            range->setText(RangeTextFor(i).value_or(QString::fromUtf8(Row(i).rangeText.templateText)));
}

void CParamPage::DoDataExchange(CDataExchange* pDX)
{
    const auto exchange = [&](int i) {
        // A value the user cannot change is shown, never read back or checked:
        // a drive's value beyond the row's range locks nothing.
        if (!pDX->m_bSaveAndValidate || UserCanChange(i))
            KindOf(i).Exchange(*this, pDX, i);
        // What the page shows is the text a refused key brings back.
        if (const QLineEdit* edit = EditOf(i); edit && !pDX->m_bSaveAndValidate)
            m_rows[size_t(i)].accepted = edit->text();
    };
    if (m_def.exchangeOrder.empty()) {
        for (int i = 0; i < RowCount(); ++i)
            exchange(i);
        return;
    }
    for (const int i : m_def.exchangeOrder)
        exchange(i);
}

// ---- Highlight and keyboard target ----

void CParamPage::paintEvent(QPaintEvent* event)
{
    CDialog::paintEvent(event);
    for (int i = 0; i < RowCount(); ++i)
        m_rows[size_t(i)].label->PaintLabel(EntryBase() + i == m_nSelEntry ? 1 : 0);
}

void CParamPage::mousePressEvent(QMouseEvent* event)
{
    if (m_def.keyTargets)
        RecordKeyTarget(nullptr);
    CDialog::mousePressEvent(event);
}

bool CParamPage::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_def.keyTargets)
        return CDialog::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        // A disabled edit takes no typing and so never becomes the target.
        auto* edit = qobject_cast<QLineEdit*>(watched);
        RecordKeyTarget(edit && edit->isEnabled() ? edit : nullptr);
    } else if (event->type() == QEvent::MouseButtonRelease) {
        SmallKeyboardSlot& slot = m_policy.Keyboard();
        if (auto* edit = qobject_cast<QLineEdit*>(watched); edit && slot.m_pKeyTarget == edit) {
            slot.m_dwKeySel = SelectionOf(edit);
            if (slot.m_pKeyboard && slot.m_pKeyboard->m_pTarget == edit)
                slot.m_pKeyboard->m_dwSel = slot.m_dwKeySel;
        }
    }
    return CDialog::eventFilter(watched, event);
}

void CParamPage::RecordKeyTarget(QWidget* pressed)
{
    // A press anywhere leaves the open keyboard without a target; a press in
    // a value edit makes that edit the target, now and for a keyboard opened
    // later.
    SmallKeyboardSlot& slot = m_policy.Keyboard();
    if (slot.m_pKeyboard)
        slot.m_pKeyboard->m_pTarget = nullptr;
    if (!pressed)
        return;
    slot.m_pKeyTarget = pressed;
    if (slot.m_pKeyboard)
        slot.m_pKeyboard->m_pTarget = pressed;
}

// ---- Typing filters ----

void CParamPage::OnChangeEdit(int row)
{
    // Every edit holds a number: a row typed without limits of its own
    // follows the one typing rule as well.
    if (Row(row).filter.kind == FilterKind::Custom)
        OnChangeCustom(row);
    else
        TakeTyped(row);
}

void CParamPage::OnChangeCustom(int) { }

QString CParamPage::RangeOf(int row) const
{
    // The range the page shows for the row, else the limits of its range.
    if (const QLabel* range = m_rows[size_t(row)].rangeStatic; range && !range->text().trimmed().isEmpty())
        return range->text().trimmed();
    return RangeLimitsText(Row(row), m_policy).value_or(QString());
}

bool CParamPage::TakeTyped(int row, int base)
{
    RowState& state = m_rows[size_t(row)];
    QLineEdit* edit = EditOf(row);
    if (base == 16 && edit->text() != edit->text().toUpper()) {
        const int caret = edit->cursorPosition();
        const QSignalBlocker blocker(edit);
        edit->setText(edit->text().toUpper());
        edit->setCursorPosition(caret);
    }
    if (!KeepTypedChars(edit, state.accepted, base == 16 ? IsHexDigitChar : IsNumberChar, RangeOf(row)))
        return false;
    // The member follows the text; a number edit's text that is no whole
    // number ("", "-", "12.5") leaves its member to the exchange of OK or
    // the button, which refuses the text.
    const QString& text = state.accepted;
    bool number = false;
    switch (Row(row).control) {
    case ControlKind::IntEdit:
        if (const int value = text.toInt(&number); number)
            state.number = value;
        break;
    case ControlKind::UIntEdit:
        if (const UINT value = text.toUInt(&number); number)
            state.unumber = value;
        break;
    default: state.text = text; break;
    }
    return true;
}

// ---- Checks ----

std::optional<QString> CParamPage::TestText(const QString& text, const Check& check) const
{
    return ::TestText(text, check, m_policy);
}

void CParamPage::RefuseValue(int row)
{
    // The refused row need not be the button's: the message names it and
    // its range, or the steps that keep the text typed from it.
    RefuseValueAt(row, -1, m_policy, Row(row).control == ControlKind::TextEdit ? TextOf(row) : QString());
}

void CParamPage::RefuseValueAt(int row, int station, const ValueRules& rules, const QString& text)
{
    QWidget* control = m_rows[size_t(row)].control;
    control->setFocus();
    if (auto* edit = EditOf(row))
        edit->selectAll(); // the caret ends the selection and is scrolled into view
    const QString name = HasEntry(row) ? m_policy.EntryDescription(Group(), EntryBase() + row).trimmed() : QString();
    // A text finer than the steps the rules count the row in, within their
    // range once cut to them, is refused for those steps (the pages'
    // station's before a station is chosen, the project's once unlinked),
    // never for a range that holds it. Before a station is chosen, other
    // settings a drive may have that count the text as finely and still
    // refuse it refuse it for their range, which is named.
    std::vector<std::unique_ptr<ValueRules>> others;
    if (station < 0)
        others = m_policy.OtherDriveRules(Row(row));
    const ValueRules* ranged = station < 0 ? nullptr : &rules;
    if (const int steps = Decimals(row, Row(row).stored, rules); IsFinerThanSteps(row, text, rules)) {
        const auto countsFinely = [&](const std::unique_ptr<ValueRules>& other) {
            const std::optional<QString> passed = TestRowText(Row(row), text, *other);
            return Decimals(row, Row(row).stored, *other) >= FractionDigits(text)
                   && !(passed && RegisterValue(row, *passed, *other));
        };
        if (const auto fine = std::find_if(others.begin(), others.end(), countsFinely); fine != others.end()) {
            ranged = fine->get();
        } else {
            const std::vector<int> linked = m_policy.IsLinked() ? m_policy.LinkedStations() : std::vector<int> {};
            const int about = station >= 0 ? station : linked.empty() ? 0 : linked.front();
            if (const QString finer = m_policy.FinerThanStepText(Row(row), about, name, text, steps); !finer.isEmpty()) {
                AfxMessageBox(finer, MB_OK);
                return;
            }
        }
    }
    // The drive's own range, which may not be the one the page shows.
    const QString range = ranged ? RangeLimitsText(Row(row), *ranged).value_or(RangeOf(row)) : RangeOf(row);
    const QString refusal = RefusalText(m_policy, name, range);
    AfxMessageBox(station < 0 ? refusal : m_policy.AboutStation(station, refusal), MB_OK);
}

BOOL CParamPage::ValidatePage()
{
    for (int i = 0; i < RowCount(); ++i) {
        // A row the user left as the page filled it keeps the project's text,
        // even one beyond the range: the writers refuse that one by name.
        if (!HasEntry(i) || !UserCanChange(i) || IsUntouched(i) || KindOf(i).Validate(*this, i))
            continue;
        RefuseValue(i);
        return FALSE;
    }
    return TRUE;
}

BOOL CParamPage::CheckHeld()
{
    for (int i = 0; i < RowCount(); ++i) {
        if (!HasEntry(i) || !UserCanChange(i) || IsUntouched(i))
            continue;
        if (const std::optional<QString> text = StoreText(i); text && !IsHeld(i, *text))
            return FALSE;
    }
    return TRUE;
}

bool CParamPage::IsHeld(int row, const QString& text)
{
    const QString refusal = HasEntry(row) ? m_policy.HeldRefusal(Group(), EntryBase() + row, text) : QString();
    if (refusal.isEmpty())
        return true;
    m_rows[size_t(row)].control->setFocus();
    if (auto* edit = EditOf(row))
        edit->selectAll();
    AfxMessageBox(refusal, MB_OK);
    return false;
}

std::optional<int> CParamPage::ComboValue(int row) const
{
    const int item = ComboOf(row)->currentIndex();
    if (item < 0)
        return std::nullopt;
    return Row(row).map.Value(item);
}

std::optional<QString> CParamPage::DigitText(int row) const
{
    QString digits;
    for (const QComboBox* combo : m_rows[size_t(row)].digits) {
        if (combo->currentIndex() < 0)
            return std::nullopt;
        digits += QString::number(combo->currentIndex());
    }
    return digits;
}

// ---- Writing one row ----

const WritePlan& CParamPage::PlanOf(int row) const
{
    if (Row(row).plan)
        return *Row(row).plan;
    return m_def.plan ? *m_def.plan : m_policy.Plan();
}

void CParamPage::OnWriteButton(int id)
{
    const int row = RowOfButton(id);
    if (row < 0)
        return;
    if (!m_policy.IsLinked()) {
        m_policy.Show(FamilyPolicy::Message::NotLinked);
        return;
    }
    const WritePlan& plan = PlanOf(row);
    WriteRun run;
    run.row = row;
    // What the judgement goes by, to be read again after the last dialog.
    const JudgingScope noting(m_policy.Port(), &run.found);
    for (const WriteStep step : plan.Steps())
        if (!RunStep(step, plan, run))
            return;
}

bool CParamPage::RunStep(WriteStep step, const WritePlan& plan, WriteRun& run)
{
    const int row = run.row;
    switch (step) {
    case WriteStep::Exchange:
        return UpdateData(TRUE);
    case WriteStep::Value:
        if (!UserCanChange(row) && (Row(row).readOnly || ReadOnlyNow(row))) {
            run.text = TransmitText(row); // unchecked: the ReadOnly step refuses it
            return true;
        }
        // An edit left as the page filled it shows the project's text as its
        // control reads it: one that is no number ("", "--", "x") shows as 0
        // and is no 0 to send.
        if (IsUntouched(row) && ReadsAsNumber(row, TransmitText(row)) && !IsNumberText(TransmitText(row))) {
            RefuseValue(row);
            return false;
        }
        return RowValueText(row, &run.text) && IsHeld(row, run.text);
    case WriteStep::Stations:
        if (!m_policy.ChooseStations(this, &run.stations) || run.stations.empty())
            return false;
        if (plan.stations == StationUse::FirstOnly)
            run.stations.erase(run.stations.begin() + 1, run.stations.end()); // never empty here
        return true;
    case WriteStep::Lock:
        return m_policy.CheckLocks(run.stations, [&] { return JudgeBeforeLock(plan, run); });
    case WriteStep::Running:
        return CheckRunState(plan, row, run.stations, &run.statesRead);
    case WriteStep::Checks:
        for (const int station : run.stations) {
            const int one[] = {station};
            if (!m_policy.CheckLocks(one) || !CheckRunState(plan, row, one, &run.statesRead))
                return false;
        }
        return true;
    case WriteStep::ReadOnly:
        if (!Row(row).readOnly && !ReadOnlyNow(row))
            return true;
        ShowReadOnly(row);
        return false;
    case WriteStep::CrossCheck:
        for (const int station : m_policy.ReadTargets(run.stations))
            if (!DiffersFromPartner(row, run.text, station) || !CrossCheck(row, run.text, station))
                return false;
        return JudgeStations(run);
    case WriteStep::Send: {
        const bool sent = JudgeForSend(plan, run) && SendToStations(run);
        SetRangeTexts(); // the write may have moved the pages' unit, done or not
        emit DriveWritten();
        return sent;
    }
    }
    return false;
}

bool CParamPage::JudgeBeforeLock(const WritePlan& plan, WriteRun& run)
{
    // A lock the user lifts with a password: the drive may have changed
    // while its dialogs showed, so the checks before it run again.
    for (const WriteStep step : plan.Steps()) {
        if (step == WriteStep::Lock)
            return true;
        const bool check = step == WriteStep::ReadOnly || step == WriteStep::Running || step == WriteStep::CrossCheck;
        if (check && !RunStep(step, plan, run))
            return false;
    }
    return true;
}

void CParamPage::ShowReadOnly(int row) const
{
    if (Row(row).readOnlyMessage)
        AfxMessageBox(Row(row).readOnlyMessage, MB_OK);
    else
        m_policy.Show(FamilyPolicy::Message::ReadOnly);
}

bool CParamPage::JudgeForSend(const WritePlan& plan, WriteRun& run)
{
    // A plan without a check step judges the stations here, still before
    // the first frame.
    if (!(run.judged || JudgeStations(run)))
        return false;
    // A broadcast also reaches drives nobody judged: the user is told whose
    // answers it went by, right after the reads; the frames follow a read
    // made after that question.
    if (!m_policy.AsksForBroadcast(run.stations))
        return true;
    return m_policy.JudgeAfterLastDialog(
        run.found, [&](int) { return m_policy.ConfirmBroadcast(run.stations); }, [&] { return JudgeAgain(plan, run); });
}

bool CParamPage::JudgeAgain(const WritePlan& plan, WriteRun& run)
{
    // The steps after the station dialog, as the write ran them.
    const std::span<const WriteStep> steps = plan.Steps();
    auto step = std::find(steps.begin(), steps.end(), WriteStep::Stations);
    step = step == steps.end() ? steps.begin() : step + 1;
    run.judged = false;
    run.statesRead = false;
    for (; step != steps.end() && *step != WriteStep::Send; ++step)
        if (!RunStep(*step, plan, run))
            return false;
    return run.judged || JudgeStations(run);
}

bool CParamPage::JudgeStations(WriteRun& run)
{
    run.sends.clear();
    for (const int station : run.stations) {
        StationSend send {station};
        if (!(station == 0 ? JudgeBroadcast(run, &send) : JudgeStation(run.row, run.text, &send)))
            return false;
        run.sends.push_back(send);
    }
    const auto leftOut = [](const StationSend& send) { return send.leftOut; };
    if (!run.sends.empty() && std::all_of(run.sends.begin(), run.sends.end(), leftOut)) {
        ShowLeftOutEverywhere(run); // no drive of the list takes the row now
        return false;
    }
    run.judged = true;
    return true;
}

bool CParamPage::JudgeStation(int row, const QString& text, StationSend* send)
{
    return IsLeftOutAt(row, send->station, &send->leftOut)
           && (send->leftOut || StationValue(row, text, send->station, &send->value));
}

void CParamPage::ShowLeftOutEverywhere(const WriteRun& run) const
{
    const std::vector<int> linked = m_policy.LinkedStations();
    const unsigned id = m_policy.MessageId(FamilyPolicy::Message::HeldBackEverywhere);
    if (std::find(run.stations.begin(), run.stations.end(), 0) == run.stations.end() || !id) {
        ShowReadOnly(run.row);
        return;
    }
    // Which drives' setting kept the broadcast's row from them all.
    const QString line = HeldBackEverywhereLine(id, m_policy.StationName(0), {RowCode(run.row)},
                                                RegisterParameterCode(Row(run.row).whileZero), linked);
    const unsigned readOnly = m_policy.MessageId(FamilyPolicy::Message::ReadOnly);
    AfxMessageBox(readOnly ? LoadString(readOnly) + u'\n' + line : line, MB_OK);
}

bool CParamPage::JudgeBroadcast(const WriteRun& run, StationSend* send)
{
    const int row = run.row;
    const std::vector<int> linked = m_policy.LinkedStations();
    if (const QString refusal = m_policy.BroadcastRefusal(Row(row)); !refusal.isEmpty()) {
        AfxMessageBox(refusal, MB_OK);
        return false;
    }
    // Every drive it reaches answers before the first frame, whether or not
    // the row's checks had reason to ask it anything.
    if (!run.statesRead && !m_policy.RequireRunStates(linked))
        return false;
    std::vector<StationSend> each;
    for (const int station : linked) {
        StationSend own {station};
        if (!JudgeStation(row, run.text, &own))
            return false;
        each.push_back(own);
    }
    if (each.empty())
        return false;
    const StationSend& first = each.front();
    QStringList lines;
    for (const StationSend& own : each) {
        // The drive's setting that makes it take the frame otherwise.
        if (own.leftOut != first.leftOut)
            lines << HeldBackLine(m_policy.StationName(own.station), {RegisterParameterCode(Row(row).whileZero)});
        else if (!own.leftOut && own.value != first.value)
            lines << (m_policy.ValueSettingCode(Row(row)).isEmpty()
                          ? m_policy.StationName(own.station)
                          : HeldBackLine(m_policy.StationName(own.station), {m_policy.ValueSettingCode(Row(row))}));
    }
    if (!lines.isEmpty()) {
        if (const unsigned id = m_policy.MessageId(FamilyPolicy::Message::BroadcastDiffers))
            AfxMessageBox(FormatString(id, first.station, lines.join(u'\n').toUtf8().constData()), MB_OK);
        return false;
    }
    send->leftOut = first.leftOut;
    send->value = first.value;
    return true;
}

bool CParamPage::IsLeftOutAt(int row, int station, bool* leftOut)
{
    const int setting = Row(row).whileZero;
    *leftOut = false;
    if (setting < 0)
        return true;
    // The drive's own setting, read now.
    int held = 0;
    if (!m_policy.ReadRegister(station, setting, &held))
        return false;
    *leftOut = held != 0;
    return true;
}

bool CParamPage::StationValue(int row, const QString& text, int station, int* value)
{
    std::unique_ptr<ValueRules> own;
    if (!m_policy.StationRules(station, Row(row), &own))
        return false;
    // Each drive judges the text by its own range, unit and steps (the
    // link's where its settings are those): exactly, or not at all. The
    // pages' check let through what any drive could take.
    const ValueRules& rules = own ? *own : static_cast<const ValueRules&>(m_policy);
    std::optional<int> judged;
    if (const std::optional<QString> passed = TestRowText(Row(row), text, rules))
        judged = RegisterValue(row, *passed, rules);
    if (judged) {
        *value = *judged;
        return true;
    }
    RefuseValueAt(row, station, rules, text);
    return false;
}

bool CParamPage::IsFinerThanSteps(int row, const QString& text, const ValueRules& rules) const
{
    const int steps = Decimals(row, Row(row).stored, rules);
    if (Row(row).control != ControlKind::TextEdit || !IsNumberText(text) || FractionDigits(text) <= steps)
        return false;
    // Cut to the steps, the text is a value of the rules' range.
    const std::optional<QString> passed = TestRowText(Row(row), CutToDecimals(text, steps), rules);
    return passed && RegisterValue(row, *passed, rules);
}

bool CParamPage::SendToStations(const WriteRun& run)
{
    // One message at the end: success only when every station got the
    // row; a failure names the stations written whole before it, and every
    // message what a drive's own setting kept from a station, which counts
    // as done.
    const int row = run.row;
    QStringList heldBack;
    std::vector<int> written;
    std::optional<BroadcastRecord> record; // a broadcast is read back from every linked drive
    if (std::find(run.stations.begin(), run.stations.end(), 0) != run.stations.end())
        record.emplace(m_policy.Port());
    std::optional<std::vector<BroadcastMiss>> misses; // what the read-back found
    const auto show = [&](QString message, int unanswered) {
        if (const QString note = WrittenNote(row, run.text, written, unanswered, misses ? &*misses : nullptr);
            !note.isEmpty())
            message += (message.isEmpty() ? QString() : QStringLiteral("\n")) + note;
        if (!message.isEmpty())
            AfxMessageBox(message, MB_OK);
    };
    for (const StationSend& send : run.sends) {
        QString failure;
        FamilyPolicy::WriteReply reply;
        if (send.leftOut) {
            heldBack.append(HeldBackByLine(run.row, send.station));
        } else if (!SendValue(row, send.value, run.text, send.station, &failure, &reply)) {
            // A frame whose answer was lost may have been taken.
            show(m_policy.StoppedWrite(failure, written, run.stations.size(), heldBack),
                 reply.result != ERR_NONE ? send.station : -1);
            return false;
        }
        written.push_back(send.station);
    }
    if (record)
        misses = m_policy.ReadBack(*record);
    if (const QString notHeld = misses ? m_policy.BroadcastNotHeld(*misses, heldBack) : QString(); !notHeld.isEmpty()) {
        show(notHeld, -1);
        return false;
    }
    show(m_policy.FinishedWrite(heldBack), -1);
    return true;
}

QString CParamPage::HeldBackByLine(int row, int station) const
{
    const QString name = m_policy.StationName(station);
    if (const unsigned id = m_policy.HeldBackById())
        return FormatString(id, name.toUtf8().constData(), RowCode(row).toUtf8().constData(),
                            RegisterParameterCode(Row(row).whileZero).toUtf8().constData());
    return HeldBackLine(name, {RowCode(row)});
}

QString CParamPage::RowCode(int row) const { return QString::asprintf("%02d-%02d", Group(), Row(row).reg & 0xFF); }

bool CParamPage::ReadsAsNumber(int row, const QString& stored) const
{
    switch (Row(row).control) {
    case ControlKind::IntEdit:
    case ControlKind::UIntEdit: return true;
    case ControlKind::TextEdit:
        return Row(row).showRule == TextRule::Format || (Row(row).showRule == TextRule::KeepDash && !BeginsWithDash(stored));
    case ControlKind::Combo:
    case ControlKind::DigitCombos: break;
    }
    return false;
}

bool CParamPage::NeedsStop(int row) const
{
    return Row(row).stopRequired || (m_def.attributeBase >= 0 && m_policy.IsStopRequired(m_def.attributeBase + row));
}

bool CParamPage::CheckRunState(const WritePlan& plan, int row, std::span<const int> stations, bool* read)
{
    if (plan.running == RunCheck::None)
        return true;
    if (NeedsStop(row)) {
        *read = true;
        return m_policy.RequireStopped(stations);
    }
    // The row may be written while a drive runs, never to one that does
    // not answer.
    if (plan.running != RunCheck::EveryRow)
        return true;
    *read = true;
    return m_policy.RequireRunStates(stations);
}

bool CParamPage::RowValueText(int row, QString* text)
{
    // The pages' own check refuses only what no drive could take: the
    // link's rules first (their form of the text is the one kept), then
    // those of any other settings a chosen drive may have. Each station
    // judges the text by its own settings before anything is sent.
    std::vector<std::unique_ptr<ValueRules>> others = m_policy.OtherDriveRules(Row(row));
    std::vector<const ValueRules*> rules {&m_policy};
    for (const std::unique_ptr<ValueRules>& other : others)
        rules.push_back(other.get());
    // A row the user left as the page filled it shows the project's value
    // whole (ShowText): that value is judged and sent.
    const QString typed = TextOf(row);
    for (const ValueRules* each : rules) {
        // No value of the parameter either (a whole number with a fraction, ...).
        if (const std::optional<QString> value = KindOf(row).Value(*this, row, *each);
            value && RegisterValue(row, *value, *each)) {
            *text = *value;
            return true;
        }
        TextOf(row) = typed; // as the user typed it, for the next rules and the refusal
    }
    RefuseValueAt(row, -1, m_policy, Row(row).control == ControlKind::TextEdit ? typed : QString());
    return false;
}

bool CParamPage::ReadOnlyNow(int) const { return false; }

bool CParamPage::DiffersFromPartner(int row, const QString& text, int station)
{
    const Partner& partner = Row(row).partner;
    if (partner.reg < 0)
        return true;
    // Against the partner as the drive holds it, not as the page shows it; a
    // drive that cannot say is not written.
    int held = 0;
    if (!m_policy.ReadRegister(station, partner.reg, &held))
        return false;
    if (RegisterValue(row, text) != held)
        return true;
    const auto& a = partner.args;
    AfxMessageBox(QString::asprintf(LoadString(partner.message).toUtf8().constData(), a[0], a[1], a[2], a[3]), MB_OK);
    return false;
}

bool CParamPage::CrossCheck(int, const QString&, int) { return true; }

bool CParamPage::JudgeReply(int, const FamilyPolicy::WriteReply& reply, int station, QString* failure)
{
    return m_policy.JudgeWrite(reply, station, failure);
}

void CParamPage::AfterWrite(int, const QString&, int) { }

QString CParamPage::WrittenNote(int, const QString&, std::span<const int>, int, const std::vector<BroadcastMiss>*)
{
    return QString();
}

std::optional<int> CParamPage::RegisterValue(int row, const QString& text, const ValueRules& rules) const
{
    // A decimal value is sent as OK stores it: in the row's store decimals.
    // A whole number goes as it stands, so that the family's rule refuses
    // a text that is no whole number ("2.7", "12abc") rather than cutting it.
    // More decimals than it stores is no value of the row, never a rounded one.
    const ParamRow& r = Row(row);
    const int stored = Decimals(row, r.stored, rules);
    const bool decimal = r.control == ControlKind::TextEdit && stored > 0;
    if (decimal && FractionDigits(text) > stored)
        return std::nullopt;
    return KindOf(row).Register(*this, row, decimal ? Formatted(row, text, r.stored, r.storeRule, rules) : text, rules);
}

int CParamPage::Decimals(int row, const Keyed<int>& decimals, const ValueRules& rules) const
{
    const int* chosen = rules.Choose(decimals).value;
    return chosen && *chosen != kParamDecimals ? *chosen : rules.ValueDecimals(Row(row).reg);
}

BOOL CParamPage::WriteParam(int id, const QString& value, int station, QString* failure)
{
    QString unused;
    if (!failure)
        failure = &unused;
    failure->clear();
    const int row = RowOfButton(id);
    if (row < 0)
        return FALSE;
    const std::optional<int> registerValue = RegisterValue(row, value);
    return registerValue && SendValue(row, *registerValue, value, station, failure);
}

bool CParamPage::SendValue(int row, int value, const QString& text, int station, QString* failure,
                           FamilyPolicy::WriteReply* answer)
{
    const FamilyPolicy::WriteReply reply = m_policy.SendWrite(station, Row(row).reg, value & 0xFFFF);
    if (answer)
        *answer = reply;
    if (!JudgeReply(row, reply, station, failure))
        return false;
    AfterWrite(row, text, station);
    return true;
}

// ---- Store-back and transmit ----

std::optional<QString> CParamPage::StoreText(int row) const
{
    const std::optional<QString> text = KindOf(row).Store(*this, row);
    // As a Read gives the value, so that the same value read back leaves the
    // project unchanged.
    if (const int width = Row(row).storeWidth; text && width > 0)
        return QStringLiteral("%1").arg(CAtoi(*text), width, 10, QChar(u'0'));
    return text;
}

void CParamPage::OnOK()
{
    for (int i = 0; i < RowCount(); ++i) {
        if (!HasEntry(i) || IsUntouched(i))
            continue;
        if (const std::optional<QString> text = StoreText(i))
            m_policy.SetEntryValue(Group(), EntryBase() + i, *text);
    }
}

QString CParamPage::TransmitText(int row) const
{
    if (IsUntouched(row))
        return m_policy.EntryValue(Group(), EntryBase() + row);
    return KindOf(row).Transmit(*this, row);
}
