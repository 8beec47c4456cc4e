/*
 * Runs the fields the element pages share, between the controls and the block record at m_nIndex
 * in the working table. Showing goes from record to control with signals blocked, so no handler
 * takes it for typing. Typing goes the other way: a text that is a value of its range is stored or
 * handed to the caller, any other leaves an entry in m_typedFields and the record unchanged.
 * CheckTypedFields later refuses those entries. SetTable must come before anything reads a record,
 * and the Bind functions before their fields are shown.
 */
#include "ladder/elementpage.h"
#include "common/droppedkey.h"
#include "common/maskededit.h"
#include "common/typingrule.h"
#include "ladder/modecombobox.h"
#include "ladder/numberlisttyping.h"
#include "ladder/ladderviewcontext.h"
#include "platform/messagebox.h"
#include "platform/stringtable.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace {
// The number of one or two hex digits, leading zeros aside; none for any
// other text.
std::optional<int> HexNumber(const QString& text)
{
    // The form is checked first, so toInt needs no success flag: "0A" and "A" both give 10.
    NumberForm form;
    form.base = 16;
    form.places = 2;
    if (text.isEmpty() || !IsNumberOfForm(text, form))
        return std::nullopt;
    return text.toInt(nullptr, 16);
}
} // namespace

CElementPage::CElementPage(int templateId, LadderViewContext* view, const char* letter, int count, NumberKeys keys,
                           QWidget* parent)
    : CDialog(templateId, parent)
    , m_pView(view)
    , m_letter(QString::fromLatin1(letter))
    , m_nCount(count)
    , m_keys(keys)
{
}

// A page without a view counts as editable.
bool CElementPage::IsReadOnly() const { return m_pView && m_pView->IsRunning(); }

int CElementPage::InputCount() const { return m_pView ? m_pView->Settings().inputCount : 8; }

void CElementPage::SetTable(const BlockArea& table)
{
    // Both copies must start equal, since choosing another number restores the working table from
    // the original one.
    m_WorkTable = table;
    m_OrigTable = table;
}

void CElementPage::FocusNumber()
{
    if (QWidget* list = GetDlgItem(IDC_NUMBER))
        list->setFocus();
}

void CElementPage::OnOK()
{
    // Enter in a page confirms the dialog, once the page's own handling is done.
    CDialog* dialog = qobject_cast<CDialog*>(window());
    // A page that is its own top-level window gets itself from window(); without the second test
    // it would queue its own OnOK again and again. The queued call runs after the current event
    // handler has returned, so the dialog does not close underneath it, and Qt drops the call if
    // the dialog is destroyed first.
    if (dialog && dialog != this)
        QMetaObject::invokeMethod(dialog, [dialog] { dialog->OnOK(); }, Qt::QueuedConnection);
}

void CElementPage::OnCancel()
{
    CDialog* dialog = qobject_cast<CDialog*>(window());
    if (dialog && dialog != this)
        QMetaObject::invokeMethod(dialog, [dialog] { dialog->OnCancel(); }, Qt::QueuedConnection);
}

void CElementPage::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        OnOK();
        break;
    case Qt::Key_Escape:
        OnCancel();
        break;
    default:
        // An ignored key event goes on to the parent widget, so the pages do not swallow keys they
        // have no use for.
        event->ignore();
    }
}

// ---- Layout ----

QGroupBox* CElementPage::NumberGroup(const QString& title)
{
    auto* group = AddControl(IDC_SELECT_GROUP, new QGroupBox(title.isEmpty() ? QStringLiteral("Select Coil No.") : title, this));
    auto* row = new QHBoxLayout(group);
    row->addWidget(AddStatic(IDC_LETTER, m_letter));
    QStringList numbers;
    // Entry n - 1 shows number n in hex, so a count of 16 runs from "01" to "10". The rest of the
    // page relies on list index + 1 being the number.
    for (int n = 1; n <= m_nCount; ++n)
        numbers << QString::asprintf("%.2X", n);
    QComboBox* list = AddList(IDC_NUMBER, numbers);
    new NumberListTyping(list, m_keys.keys, [limit = m_keys.limit] { return limit; }, [this] { OnSelchangeNumber(); });
    // activated comes only from the user's choice, not from setCurrentIndex, so a page may select
    // its entry in code without dropping edits.
    connect(list, &QComboBox::activated, this, [this] { OnSelchangeNumber(); });
    row->addWidget(list);
    row->addWidget(AddStatic(IDC_RANGE, QString::asprintf("(01~%.2X)", m_nCount)));
    row->addStretch();
    return group;
}

QComboBox* CElementPage::AddList(int id, const QStringList& items)
{
    auto* list = AddControl(id, new QComboBox(this));
    list->addItems(items);
    list->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return list;
}

CModeComboBox* CElementPage::AddModeList(int id, int modeId, const QStringList& items)
{
    auto* list = AddControl(id, new CModeComboBox(this));
    list->addItems(items);
    list->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    list->m_nId = modeId;
    return list;
}

QLineEdit* CElementPage::AddEdit(int id)
{
    auto* edit = AddControl(id, new QLineEdit(this));
    edit->setFixedWidth(36);
    return edit;
}

QRadioButton* CElementPage::AddRadio(int id, const QString& text) { return AddControl(id, new QRadioButton(text, this)); }

QWidget* CElementPage::AddStatic(int id, const QString& text) { return AddControl(id, new QLabel(text, this)); }

QStringList CElementPage::ContactLetters()
{
    // ShowContact and BindContact use the list index directly as the element code, so "Low" must
    // stay first and the letters must keep the order of kElementLetters.
    QStringList letters {QStringLiteral("Low")};
    for (const char* c = kElementLetters; *c; ++c)
        letters << QString(QChar::fromLatin1(*c));
    return letters;
}

void CElementPage::DisableControls(std::initializer_list<int> ids)
{
    for (int id : ids)
        EnableDlgItem(id, false);
}

QString CElementPage::FieldRange::Text() const
{
    // The limits are whole record units, so a lower limit of 1 with 2 decimals is shown as 0.01.
    const double unit = std::pow(10.0, decimals);
    return RangeHintText(units.lo / unit, units.hi / unit, decimals);
}

BlockRanges CElementPage::Ranges() const
{
    if (!m_pView)
        return {};
    return {m_pView->Settings().fBlockLimits, m_pView->Host()->FrequencyDecimals()};
}

CElementPage::FieldRange CElementPage::RangeOf(BlockKind kind, BlockField field, int decimals) const
{
    return {BlockConstantRange(kind, field, Ranges()), decimals, field};
}

void CElementPage::ShowConstant(int id, const QString& digits, const FieldRange& range)
{
    auto* edit = Item<CMaskedEdit>(id);
    if (!edit)
        return;
    edit->SetRangeHint(range.Text());
    SetTextQuietly(id, edit->MaskText(digits));
}

std::optional<int> CElementPage::TakeTyped(int id, const FieldRange& range)
{
    const auto* edit = Item<CMaskedEdit>(id);
    if (!edit)
        return std::nullopt;
    // The mask supplies the form, but decimals and sign follow the range, so the same limits
    // decide what is typed and what is stored.
    NumberForm form = MaskForm(edit->GetMask());
    form.decimals = range.decimals;
    form.negatives = range.units.lo < 0;
    const std::optional<qlonglong> units = FormUnits(edit->GetText(), form);
    // Clamping comes before the narrowing to int: 4294967297 would otherwise wrap to 1 and could
    // pass as a small valid value, whereas now it is compared as INT_MAX.
    if (!units || !range.units.Holds(int(std::clamp<qlonglong>(*units, INT_MIN, INT_MAX)))) {
        // The entry stays until a valid text is typed or SetTextQuietly shows a value again;
        // meanwhile the caller gets nothing to store.
        m_typedFields[id] = {range.Text(), range.field, {}};
        return std::nullopt;
    }
    m_typedFields.erase(id);
    return int(*units);
}

bool CElementPage::CheckTypedFields()
{
    // The map is ordered by control id, so with several bad fields the one with the lowest id is
    // refused first, wherever it stands on the page.
    for (const auto& [id, refusal] : m_typedFields) {
        auto* edit = Item<QLineEdit>(id);
        // A disabled field may still have an entry from before the operand's type changed; it must
        // not block OK, because the user could not correct it.
        if (!edit || !edit->isEnabled())
            continue;
        edit->setFocus();
        edit->selectAll();
        if (!m_pView) {
            NoteDroppedKey(edit, refusal.range);
            return false;
        }
        // "C1 Preset: 0~65535", as Write names a block's field; a number
        // edit by the page's label, "C1 Direction Set: 01~08".
        const LadderEditTexts& texts = m_pView->Settings().editTexts;
        // The name is found by adding the field's value to the first string id, so those strings
        // must be consecutive and in the order of BlockField.
        const QString name = refusal.field ? LoadString(texts.firstFieldName + unsigned(*refusal.field)) : refusal.name;
        // Name and range go in through one arg call, so a percent sign with a digit inside the
        // name is not taken for a placeholder.
        const QString field = QStringLiteral("%1%2 %3: %4").arg(m_letter).arg(m_nIndex + 1).arg(name, refusal.range);
        ShowRefusal(LoadString(texts.beyondRange) + u'\n' + field);
        return false;
    }
    return true;
}

void CElementPage::ShowRefusal(const QString& text) const
{
    if (!m_pView) {
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    MessageBoxWithCaption(text, LoadString(m_pView->Settings().editTexts.errorCaption), MB_OK | MB_ICONEXCLAMATION);
}

void CElementPage::SetTextQuietly(int id, const QString& text)
{
    QWidget* control = GetDlgItem(id);
    if (!control)
        return;
    m_typedFields.erase(id); // the record's value shows again
    // Blocking textChanged keeps the handlers from judging or storing a text that came from the
    // record.
    const QSignalBlocker blocker(control);
    if (auto* valid = qobject_cast<CValidEdit*>(control))
        valid->SetText(text); // as the edit's rules keep a text set by code
    else
        SetControlText(control, text);
}

void CElementPage::SetMaskQuietly(int id, const QString& mask)
{
    if (auto* edit = Item<CMaskedEdit>(id)) {
        const QSignalBlocker blocker(edit);
        edit->SetMask(mask);
    }
}

void CElementPage::GroupRadios(std::initializer_list<int> ids)
{
    // Radio buttons under one parent exclude each other by default, so without a group for each
    // pair, choosing in one pair would clear the other.
    auto* group = new QButtonGroup(this);
    for (int id : ids)
        group->addButton(Item<QAbstractButton>(id));
}

void CElementPage::SelectQuietly(int id, int index)
{
    if (auto* list = Item<QComboBox>(id)) {
        const QSignalBlocker blocker(list);
        // An index past the end selects nothing: in a list of three, 2 picks the last entry and 3
        // clears the selection.
        list->setCurrentIndex(index < list->count() ? index : -1);
    }
}

int CElementPage::Selection(int id) const
{
    const auto* list = Item<QComboBox>(id);
    return list ? list->currentIndex() : -1;
}

// ---- The number list ----

void CElementPage::OnSelchangeNumber()
{
    const int chosen = Selection(IDC_NUMBER);
    if (chosen < 0)
        return;
    // The whole table is restored, not just one record, so unconfirmed edits to any number are
    // dropped. This must precede ShowNumber, which shows the record from the working table.
    m_WorkTable = m_OrigTable;
    ShowNumber(chosen);
}

// ---- Two-digit number edits ----

void CElementPage::AddNumberEdit(int id, NumberEdit field)
{
    auto* edit = Item<QLineEdit>(id);
    if (!edit)
        return;
    Q_ASSERT(!field.name.isEmpty()); // OK's refusal names the field
    // Register each id once: a second call replaces the field but adds another connection, and the
    // handler would then run twice for each change.
    m_numberEdits[id] = std::move(field);
    connect(edit, &QLineEdit::textChanged, this, [this, id] { OnChangeNumberEdit(id); });
}

void CElementPage::ShowNumberText(int id, const QString& text)
{
    SetTextQuietly(id, text);
    // With the signal blocked, OnChangeNumberEdit does not see this text, so previous is updated
    // here; otherwise the next key would be judged against the text of an earlier record.
    if (const auto it = m_numberEdits.find(id); it != m_numberEdits.end())
        it->second.previous = text;
}

std::pair<int, int> CElementPage::NumberEdit::Limits() const
{
    // A missing range function is treated as {1, 0}, so it takes the same path as a range whose
    // upper limit is 0 and becomes 1 to 0xFF.
    const auto [lo, hi] = range ? range() : std::pair {1, 0};
    return hi == 0 ? std::pair {1, 0xFF} : std::pair {lo, hi};
}

void CElementPage::OnChangeNumberEdit(int id)
{
    NumberEdit& field = m_numberEdits[id];
    auto* edit = Item<QLineEdit>(id);
    const auto [lo, hi] = field.Limits();
    const QString rangeText = QString::asprintf("%.2X~%.2X", lo, hi);
    // The edits take lower case as upper case.
    if (const QString upper = edit->text().toUpper(); upper != edit->text()) {
        // setText moves the caret to the end, which would misplace the next key when the user
        // types in front of an existing digit.
        const int caret = edit->cursorPosition();
        const QSignalBlocker blocker(edit);
        edit->setText(upper);
        edit->setCursorPosition(caret);
    }
    // Only a character no hex number has is refused: every other key stands
    // where it was typed, and the text waits for OK.
    if (!KeepTypedChars(edit, field.previous, IsHexDigitChar, rangeText))
        return;
    // Nothing is stored until the text is a number of the range; OK refuses
    // it naming the field and its range until then.
    const std::optional<int> number = HexNumber(field.previous);
    // Runs at each change, so on the way to "10" with limits 01~10 the record first gets 1, then
    // 16. "11" is 17 and "0" is 0, both outside: the record keeps its last number and the text is
    // noted for OK.
    if (number && *number >= lo && *number <= hi) {
        m_typedFields.erase(id);
        if (field.store)
            field.store(*number);
    } else {
        m_typedFields[id] = {rangeText, std::nullopt, field.name};
    }
}

// ---- Operand and contact fields ----

void CElementPage::ShowOperand(const OperandField& field, bool enabled)
{
    const BYTE* record = Rec();
    const int type = OperandTypeOf(record, field.at);
    SelectQuietly(field.typeList, type < 0 ? -1 : ListEntryOf(field, type));
    EnableDlgItem(field.typeList, enabled);
    // A type byte of 0xA0 or more marks a reference, a lower one a constant. Only one of the two
    // edits is enabled, and the number edit is emptied for a constant.
    const bool reference = record[field.at.t] >= 0xA0;
    if (field.constEdit)
        EnableDlgItem(field.constEdit, enabled && !reference);
    EnableDlgItem(field.numberEdit, enabled && reference);
    ShowNumberText(field.numberEdit,
                   reference ? QString::asprintf("%.2X", ReferenceNumberOf(record, field.at)) : QString());
    const bool timer = type == OPERAND_T;
    EnableDlgItem(field.onRadio, enabled && timer);
    EnableDlgItem(field.offRadio, enabled && timer);
    if (field.label)
        EnableDlgItem(field.label, timer);
    // The selector byte is shown only for type T: 1 means off, and other values show as on.
    if (timer)
        CheckDlgButton(record[field.at.k] == 1 ? field.offRadio : field.onRadio, 1);
}

void CElementPage::BindOperand(const OperandField& field, std::function<void()> show)
{
    auto* list = Item<CModeComboBox>(field.typeList);
    // field and show are captured by value because the handlers outlive this call. Inside them
    // show() is the passed function, which redraws the operand, and not QWidget::show.
    connect(list, &CModeComboBox::ModeMessage, this, [this, field, show, list] {
        const int type = TypeOfListEntry(field, list->currentIndex());
        if (IsReadOnly() || type < 0)
            return;
        // Chosen again, the type starts again from number 1.
        ChooseOperandType(Rec(), field.at, type);
        show();
        list->setFocus();
    });
    NumberEdit number;
    number.name = QString::fromLatin1(field.numberName);
    // The range is asked for again at each text change, so the highest number follows the type
    // selected at that moment.
    number.range = [this, field] {
        return std::pair {1, HighestReference(TypeOfListEntry(field, Selection(field.typeList)))};
    };
    number.store = [this, field](int n) {
        SetReferenceNumber(Rec(), field.at, TypeOfListEntry(field, Selection(field.typeList)), n);
    };
    AddNumberEdit(field.numberEdit, number);
    // The values 0 for on and 1 for off must match how ShowOperand reads the selector byte.
    for (const auto& [radio, selector] : {std::pair {field.onRadio, 0}, std::pair {field.offRadio, 1}}) {
        connect(Item<QRadioButton>(radio), &QRadioButton::clicked, this, [this, field, show, selector = selector] {
            Rec()[field.at.k] = BYTE(selector);
            show();
        });
    }
}

void CElementPage::BindModeList(int listId)
{
    auto* list = Item<QComboBox>(listId);
    connect(list, &QComboBox::activated, this, [this, list](int entry) {
        if (IsReadOnly())
            return;
        BYTE* record = Rec();
        // Only the high nibble changes: entry 2 turns 0x15 into 0x35. The nibble holds at most 15,
        // so the list must not have more than 15 entries.
        record[1] = BYTE((entry + 1) << 4 | (record[1] & 0x0F));
        ShowNumber(m_nIndex);
        list->setFocus();
    });
}

void CElementPage::ShowContact(const ContactField& field, bool enabled)
{
    const BYTE* record = Rec();
    // A contact without an element shows "Low" with its number edit empty and disabled, so the
    // number byte is not displayed as if it meant something.
    const int code = ElementCodeFromLetter(char(record[field.letterByte]));
    SelectQuietly(field.letterList, code);
    EnableDlgItem(field.letterList, enabled);
    EnableDlgItem(field.numberEdit, enabled && code != ELEM_NONE);
    ShowNumberText(field.numberEdit, code != ELEM_NONE ? QString::asprintf("%.2X", record[field.numberByte]) : QString());
}

void CElementPage::BindContact(const ContactField& field, std::function<void()> show)
{
    auto* list = Item<QComboBox>(field.letterList);
    // The list is filled here, so binding must come before ShowContact; in an empty list
    // SelectQuietly would select nothing.
    list->addItems(ContactLetters());
    connect(list, &QComboBox::activated, this, [this, field, show, list] {
        if (IsReadOnly())
            return;
        const int code = list->currentIndex();
        BYTE* record = Rec();
        // Letter and number are written as a pair, so a record never mixes a new letter with the
        // old number. activated also fires when the same entry is chosen again, which sets the
        // number back to 1.
        record[field.letterByte] = code == ELEM_NONE ? kNoContactLetter : BYTE(ElementLetterFromCode(code));
        record[field.numberByte] = code == ELEM_NONE ? kNoContactNumber : 1;
        show();
        list->setFocus();
    });
    NumberEdit number;
    number.name = QString::fromLatin1(field.numberName);
    number.range = [this, field] { return std::pair {1, HighestContactNumber(Selection(field.letterList), InputCount())}; };
    number.store = [this, field](int n) {
        // Without an element the number byte must keep kNoContactNumber, so a number is stored
        // only when a letter is set.
        if (Rec()[field.letterByte] != kNoContactLetter)
            Rec()[field.numberByte] = BYTE(n);
    };
    AddNumberEdit(field.numberEdit, number);
}
