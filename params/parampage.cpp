#include "params/parampage.h"
#include "params/pageresources.h"
#include "params/paramlabel.h"
#include "params/smallkeyboarddlg.h"
#include "params/valuetext.h"
#include "platform/dataexchange.h"
#include "platform/messagebox.h"
#include "platform/stringtable.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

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
} // namespace

CParamPage::CParamPage(int templateId, const PageDef& def, FamilyPolicy& policy)
    : CDialog(templateId)
    , m_def(def)
    , m_policy(policy)
    , m_rows(def.rows.size())
{
    BuildControls();
}

CParamPage::~CParamPage() = default;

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
        state.label = AddControl(m_policy.LabelId(i), new CParamLabel(this));
        state.label->setMinimumWidth(260);
        grid->addWidget(state.label, i, 0);

        if (row.control == ControlKind::Edit) {
            auto* edit = AddControl(row.id, new QLineEdit(this));
            edit->setFixedWidth(110);
            connect(edit, &QLineEdit::textChanged, this, [this, i] { OnChangeEdit(i); });
            state.control = edit;
        } else {
            const int count = row.control == ControlKind::Combo ? 1 : row.digitCount;
            auto* box = new QWidget(this);
            auto* line = new QHBoxLayout(box);
            line->setContentsMargins(0, 0, 0, 0);
            for (int d = 0; d < count; ++d) {
                const int id = row.control == ControlKind::Combo ? row.id : row.digitIds[size_t(d)];
                auto* combo = AddControl(id, new QComboBox(box));
                combo->addItems(PageItems(TemplateId(), id));
                combo->setMinimumWidth(row.control == ControlKind::Combo ? 220 : 40);
                combo->installEventFilter(this);
                line->addWidget(combo);
                state.digits.push_back(combo);
            }
            state.control = row.control == ControlKind::Combo ? static_cast<QWidget*>(state.digits.front()) : box;
        }
        state.control->installEventFilter(this);
        grid->addWidget(state.control, i, 1);

        if (row.rangeText.staticId != 0) {
            state.rangeStatic = AddControl(row.rangeText.staticId,
                                           new QLabel(QString::fromUtf8(row.rangeText.templateText), this));
            grid->addWidget(state.rangeStatic, i, 2);
        }

        state.button = AddButton(m_policy.ButtonId(i), QString());
        state.button->setFixedSize(28, 24);
        state.button->setIconSize(QSize(20, 16));
        state.button->installEventFilter(this);
        OnButton(m_policy.ButtonId(i), [this, id = m_policy.ButtonId(i)] { OnWriteButton(id); });
        grid->addWidget(state.button, i, 3);
    }
    grid->setRowStretch(RowCount(), 1);
}

QComboBox* CParamPage::ComboOf(int row, int digit) const
{
    const auto& digits = m_rows[size_t(row)].digits;
    return digit >= 0 && digit < int(digits.size()) ? digits[size_t(digit)] : nullptr;
}

QLineEdit* CParamPage::EditOf(int row) const { return qobject_cast<QLineEdit*>(m_rows[size_t(row)].control); }

QPushButton* CParamPage::ButtonOf(int row) const { return m_rows[size_t(row)].button; }

CParamLabel* CParamPage::LabelOf(int row) const { return m_rows[size_t(row)].label; }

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

int CParamPage::DriveValueOf(const Pick& pick) const
{
    return pick.on == DriveValue::None ? 0 : m_policy.Value(pick.on);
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
    return TRUE;
}

void CParamPage::LoadBitmaps()
{
    const QIcon write(PageBitmap(m_policy.WriteBitmap()));
    for (RowState& state : m_rows)
        state.button->setIcon(write);
}

void CParamPage::MarkUnavailableRows()
{
    // While not linked every row is offered; a group shorter than the page
    // leaves the rows it lacks disabled.
    const QIcon unavailable(PageBitmap(m_policy.UnavailableBitmap()));
    for (int i = 0; i < RowCount(); ++i) {
        const bool missing = !HasEntry(i);
        const bool refused = m_policy.IsLinked() && m_def.attributeBase >= 0
            && m_policy.IsUnavailable(m_def.attributeBase + i);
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
        const ParamRow& row = Row(i);
        const int entry = EntryBase() + i;
        RowState& state = m_rows[size_t(i)];
        state.label->setText(m_policy.EntryDescription(Group(), entry));
        const QString stored = m_policy.EntryValue(Group(), entry);
        switch (row.control) {
        case ControlKind::Combo:
            state.digits.front()->setCurrentIndex(row.map.Item(CAtoi(stored)));
            break;
        case ControlKind::DigitCombos:
            for (size_t d = 0; d < state.digits.size(); ++d)
                state.digits[d]->setCurrentIndex(int(d) < stored.size() ? CAtoi(stored.mid(qsizetype(d), 1)) : 0);
            break;
        case ControlKind::Edit:
            if (row.member == Member::Int)
                state.number = CAtoi(stored);
            else if (row.member == Member::UInt)
                state.unumber = UINT(CAtoi(stored));
            else
                state.text = ShowText(i, stored);
            break;
        }
    }
}

QString CParamPage::ShowText(int row, const QString& stored) const
{
    const ParamRow& r = Row(row);
    if (r.showRule == TextRule::Unchanged || (r.showRule == TextRule::KeepDash && BeginsWithDash(stored)))
        return stored;
    const Limits* format = r.show.Of(DriveValueOf(r.show.pick));
    const int decimals = format ? format->decimals : 0;
    return decimals == 0 ? QString::number(CAtoi(stored)) : FormatFixed(CAtof(stored), decimals);
}

std::optional<QString> CParamPage::RangeTextFor(int row) const
{
    const RangeText& range = Row(row).rangeText;
    const int arm = range.pick.Choose(DriveValueOf(range.pick));
    if (arm != 0 && arm != 1)
        return std::nullopt;
    if (const unsigned id = arm == 0 ? range.stringA : range.stringB)
        return LoadString(id);
    if (const char* text = arm == 0 ? range.textA : range.textB)
        return QString::fromUtf8(text);
    return std::nullopt;
}

void CParamPage::SetRangeTexts()
{
    for (int i = 0; i < RowCount(); ++i)
        if (QLabel* range = m_rows[size_t(i)].rangeStatic)
            if (const std::optional<QString> text = RangeTextFor(i))
                range->setText(*text);
}

void CParamPage::DoDataExchange(CDataExchange* pDX)
{
    for (int i = 0; i < RowCount(); ++i) {
        const ParamRow& row = Row(i);
        if (row.control != ControlKind::Edit)
            continue;
        RowState& state = m_rows[size_t(i)];
        switch (row.member) {
        case Member::Text:
            DDX_Text(pDX, row.id, state.text);
            break;
        case Member::Int:
            DDX_Text(pDX, row.id, state.number);
            if (row.minUInt >= 0)
                DDV_MinMaxInt(pDX, state.number, row.minUInt, row.maxUInt);
            break;
        case Member::UInt:
            DDX_Text(pDX, row.id, state.unumber);
            if (row.minUInt >= 0)
                DDV_MinMaxUInt(pDX, state.unumber, UINT(row.minUInt), UINT(row.maxUInt));
            break;
        }
    }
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
    RecordKeyTarget(nullptr);
    CDialog::mousePressEvent(event);
}

bool CParamPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        RecordKeyTarget(qobject_cast<QLineEdit*>(watched));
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

const Limits* CParamPage::FilterLimits(const Filter& filter) const
{
    return filter.arms.Of(DriveValueOf(filter.arms.pick));
}

void CParamPage::OnChangeEdit(int row)
{
    const Filter& filter = Row(row).filter;
    switch (filter.kind) {
    case FilterKind::None: break;
    case FilterKind::Decimal: FilterDecimal(row, filter); break;
    case FilterKind::Digits: FilterDigits(row, filter); break;
    case FilterKind::Whole: FilterWhole(row, filter); break;
    case FilterKind::Range: FilterRange(row, filter); break;
    case FilterKind::Custom: OnChangeCustom(row); break;
    }
}

void CParamPage::OnChangeCustom(int) { }

void CParamPage::FilterDecimal(int row, const Filter& filter)
{
    const QString kept = TextOf(row);
    if (!UpdateData(TRUE))
        return;
    const Limits* limits = FilterLimits(filter);
    const QString text = TextOf(row);
    const auto refused = [&] {
        if (text.startsWith(u'.') || text.count(u'.') > 1)
            return true;
        for (const QChar c : text)
            if (!(c.isDigit() && c.unicode() < 128) && c != u'.' && !(filter.allowSign && c == u'-'))
                return true;
        if (filter.leadingZero && text.size() > 2 && text[0] == u'0' && text[1] != u'.')
            return true;
        const double v = CAtof(text);
        return limits && (v > limits->hi || v < limits->lo);
    };
    if (!text.isEmpty() && refused()) {
        TextOf(row) = kept;
        UpdateData(FALSE);
    }
    // One surplus decimal goes per change: typing never leaves more.
    QString& now = TextOf(row);
    const qsizetype dot = now.indexOf(u'.');
    if (limits && dot >= 0 && now.size() - dot - 1 > limits->decimals) {
        now.chop(1);
        UpdateData(FALSE);
    }
}

void CParamPage::KeepTextUnless(int row, const std::function<bool(const QString& text)>& accepted)
{
    const QString kept = TextOf(row);
    const QString text = EditOf(row)->text();
    if (text.isEmpty())
        return;
    UpdateData(TRUE);
    if (accepted(text))
        return;
    TextOf(row) = kept;
    UpdateData(FALSE);
}

void CParamPage::FilterDigits(int row, const Filter& filter)
{
    KeepTextUnless(row, [&](const QString& text) {
        const Limits* limits = FilterLimits(filter);
        bool digits = true;
        for (const QChar c : text)
            digits = digits && c >= u'0' && c <= u'9';
        const double v = filter.readAtof ? CAtof(text) : double(CAtoi(text));
        return digits && (!limits || (v >= limits->lo && v <= limits->hi));
    });
}

void CParamPage::FilterWhole(int row, const Filter& filter)
{
    RowState& state = m_rows[size_t(row)];
    const int keptNumber = state.number;
    const UINT keptUNumber = state.unumber;
    if (filter.skipEmpty && EditOf(row)->text().isEmpty())
        return;
    const Limits* limits = FilterLimits(filter);
    const bool exchanged = UpdateData(TRUE);
    const double now = Row(row).member == Member::UInt ? double(state.unumber) : double(state.number);
    if (exchanged && (!limits || (now >= limits->lo && now <= limits->hi)))
        return;
    state.number = keptNumber;
    state.unumber = keptUNumber;
    UpdateData(FALSE);
}

void CParamPage::FilterRange(int row, const Filter& filter)
{
    KeepTextUnless(row, [&](const QString& text) {
        const Limits* limits = FilterLimits(filter);
        const double v = CAtof(text);
        return !limits || (v <= limits->hi && v >= limits->lo);
    });
}

// ---- Checks ----

std::optional<QString> CParamPage::TestText(const QString& text, const Check& check) const
{
    if (!check.tested)
        return text;
    if (check.skipDash && BeginsWithDash(text))
        return text;
    if (check.dashRefused && BeginsWithDash(text))
        return std::nullopt;
    if (check.arms.pick.Choose(DriveValueOf(check.arms.pick)) == Pick::kUntested)
        return text;
    const Limits* limits = check.arms.Of(DriveValueOf(check.arms.pick));
    if (!limits)
        return std::nullopt; // a drive value the row has no range for
    if (limits->decimals == 0) {
        const int v = CAtoi(text);
        if (v < limits->lo || v > limits->hi)
            return std::nullopt;
        return check.keepText ? text : QString::number(v);
    }
    double v = CAtof(text);
    if (check.singlePrecision)
        v = double(float(v));
    if (!InRange(v, limits->lo, limits->hi, check.tolerance))
        return std::nullopt;
    return check.keepText ? text : FormatFixed(v, limits->decimals);
}

void CParamPage::RefuseValue(int row)
{
    QWidget* control = m_rows[size_t(row)].control;
    control->setFocus();
    if (auto* edit = EditOf(row))
        edit->selectAll(); // the caret ends the selection and is scrolled into view
    AfxMessageBox(m_policy.MessageId(FamilyPolicy::Message::OutOfRange), MB_OK);
}

BOOL CParamPage::ValidatePage()
{
    for (int i = 0; i < RowCount(); ++i) {
        const ParamRow& row = Row(i);
        if (row.control != ControlKind::Edit || !row.validate.tested || !HasEntry(i))
            continue;
        if (row.member == Member::Text) {
            const std::optional<QString> passed = TestText(TextOf(i), row.validate);
            if (!passed) {
                RefuseValue(i);
                return FALSE;
            }
            TextOf(i) = *passed;
        } else {
            const QString number = row.member == Member::Int ? QString::number(NumberOf(i)) : QString::number(UNumberOf(i));
            if (!TestText(number, row.validate)) {
                RefuseValue(i);
                return FALSE;
            }
        }
    }
    return TRUE;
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

void CParamPage::OnWriteButton(int id)
{
    const int row = id - m_policy.ButtonId(0);
    if (row < 0 || row >= RowCount())
        return;
    if (!m_policy.IsLinked()) {
        AfxMessageBox(m_policy.MessageId(FamilyPolicy::Message::NotLinked), MB_OK);
        return;
    }
    if (!UpdateData(TRUE))
        return;
    QString value;
    const bool early = ValueBeforeStations();
    if (early && !RowValueText(row, &value))
        return;
    std::vector<int> stations;
    if (!m_policy.ChooseStations(this, &stations) || stations.empty())
        return;
    const bool stopRequired
        = Row(row).stopRequired || (m_def.attributeBase >= 0 && m_policy.IsStopRequired(m_def.attributeBase + row));
    if (!m_policy.CheckStations(stations, stopRequired))
        return;
    if (!early && !RowValueText(row, &value))
        return;
    if (RefuseWrite(row))
        return;
    for (const int station : stations)
        if (!WriteParam(id, value, station))
            return;
    AfxMessageBox(m_policy.MessageId(FamilyPolicy::Message::WriteDone), MB_OK);
}

bool CParamPage::RowValueText(int row, QString* text)
{
    const std::optional<QString> value = RowValue(row);
    if (!value) {
        RefuseValue(row);
        return false;
    }
    *text = *value;
    return true;
}

std::optional<QString> CParamPage::RowValue(int row)
{
    const ParamRow& r = Row(row);
    switch (r.control) {
    case ControlKind::Combo: {
        // A list without a selection has no value to send.
        const std::optional<int> value = ComboValue(row);
        if (!value)
            return std::nullopt;
        return QString::number(*value);
    }
    case ControlKind::DigitCombos:
        return DigitText(row);
    case ControlKind::Edit:
        break;
    }
    if (r.member != Member::Text) {
        const QString number = r.member == Member::Int ? QString::number(NumberOf(row)) : QString::number(UNumberOf(row));
        if (!TestText(number, r.write))
            return std::nullopt;
        return number;
    }
    const std::optional<QString> passed = TestText(TextOf(row), r.write);
    if (passed && r.write.tested)
        TextOf(row) = *passed; // the member takes the formatted text; the edit shows it at the next refresh
    return passed;
}

bool CParamPage::RefuseWrite(int row)
{
    if (!Row(row).readOnly)
        return false;
    AfxMessageBox(m_policy.MessageId(FamilyPolicy::Message::ReadOnly), MB_OK);
    return true;
}

void CParamPage::AfterWrite(int, const QString&, int) { }

int CParamPage::RegisterValue(int row, const QString& text) const
{
    const ParamRow& r = Row(row);
    if (r.control == ControlKind::DigitCombos) {
        int value = 0;
        for (const QChar digit : text)
            value = value * r.digitBase + CAtoi(QString(digit));
        return value;
    }
    if (r.control != ControlKind::Edit || !r.convert.scaled)
        return CAtoi(text);
    const int arm = r.convert.pick.Choose(DriveValueOf(r.convert.pick));
    const int scale = arm == 1 ? r.convert.scaleB : r.convert.scaleA;
    return ScaledRegister(CAtof(text), scale);
}

BOOL CParamPage::WriteParam(int id, const QString& value, int station)
{
    const int row = id - m_policy.ButtonId(0);
    if (row < 0 || row >= RowCount())
        return FALSE;
    if (!m_policy.SendWrite(station, Row(row).reg, RegisterValue(row, value) & 0xFFFF))
        return FALSE;
    AfterWrite(row, value, station);
    return TRUE;
}

// ---- Store-back and transmit ----

std::optional<QString> CParamPage::StoreText(int row) const
{
    const ParamRow& r = Row(row);
    switch (r.control) {
    case ControlKind::Combo: {
        // A list without a selection keeps the entry's text.
        const std::optional<int> value = ComboValue(row);
        return value ? std::optional<QString>(QString::number(*value)) : std::nullopt;
    }
    case ControlKind::DigitCombos:
        return DigitText(row);
    case ControlKind::Edit:
        break;
    }
    if (r.member == Member::Int)
        return QString::number(m_rows[size_t(row)].number);
    if (r.member == Member::UInt)
        return QString::number(m_rows[size_t(row)].unumber);
    const QString& text = TextOf(row);
    if (r.storeRule == TextRule::Unchanged || (r.storeRule == TextRule::KeepDash && BeginsWithDash(text)))
        return text;
    const Limits* format = r.store.Of(DriveValueOf(r.store.pick));
    const int decimals = format ? format->decimals : 0;
    return decimals == 0 ? QString::number(CAtoi(text)) : FormatFixed(CAtof(text), decimals);
}

void CParamPage::OnOK()
{
    for (int i = 0; i < RowCount(); ++i) {
        if (!HasEntry(i))
            continue;
        if (const std::optional<QString> text = StoreText(i))
            m_policy.SetEntryValue(Group(), EntryBase() + i, *text);
    }
}

QString CParamPage::TransmitText(int row) const
{
    const ParamRow& r = Row(row);
    switch (r.control) {
    case ControlKind::Combo:
    case ControlKind::DigitCombos: {
        // Without a selection the entry's stored text goes, as OK keeps it.
        const std::optional<QString> text = StoreText(row);
        return text ? *text : (HasEntry(row) ? m_policy.EntryValue(Group(), EntryBase() + row) : QString());
    }
    case ControlKind::Edit:
        break;
    }
    if (r.member == Member::Int)
        return QString::number(m_rows[size_t(row)].number);
    if (r.member == Member::UInt)
        return QString::number(m_rows[size_t(row)].unumber);
    return TextOf(row);
}
