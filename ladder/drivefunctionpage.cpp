/*
 * Edits one drive block's record in place: two frequencies, two times and two contacts. The
 * constructor builds the controls and connects their handlers, and ShowBlock fills them from the
 * bytes Rec() points at. A choice in a type list rewrites the bytes first and then calls
 * ShowBlock, so the record, not the widgets, decides which frequency fields are enabled. Typed
 * constants go the other way, through OnChangeFrequency or OnChangeTime to TakeConstant. Ranges
 * and masks follow the host's frequency resolution.
 */
#include "ladder/drivefunctionpage.h"
#include "ladder/blockconstants.h"
#include "common/decimalmaskedit.h"
#include "ladder/ladderviewcontext.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

// A frequency takes three record bytes from firstByte: 1 to 3 for the set frequency, 4 to 6 for
// the segment one. The handlers keep references to these entries, which works because the array is
// static.
const CDriveFunctionPage::Frequency CDriveFunctionPage::kFrequencies[2] = {
    {IDC_SET_TYPE, IDC_SET_FREQ, IDC_SET_REF, 1, BlockField::Set, "Set Freq."},
    {IDC_SEG_TYPE, IDC_SEG_FREQ, IDC_SEG_REF, 4, BlockField::Seg, "Seg Freq."},
};

namespace {

using Page = CDriveFunctionPage;
const CElementPage::ContactField kFwdRev {Page::IDC_FWD_LETTER, Page::IDC_FWD_NUMBER, 13, 14, "FWD/REV"};
const CElementPage::ContactField kTerminal {Page::IDC_TERMINAL_LETTER, Page::IDC_TERMINAL_NUMBER, 15, 16, "Terminal"};
// Three BCD bytes from here on, so this time ends at byte 9, just before kDecByte.
constexpr int kAccByte = 7;
constexpr int kDecByte = 10;
// The analog inputs a frequency may follow.
constexpr int kFirstInput = 3;
constexpr int kLastInput = 5;

} // namespace

CDriveFunctionPage::CDriveFunctionPage(LadderViewContext* view)
    : CElementPage(281, view, "F", 8, {"12345678", 32})
{
    auto* function = new QGroupBox(QStringLiteral("Function"), this);
    auto* grid = new QGridLayout(function);
    const auto decimal = [this](int id, const char* mask) {
        auto* edit = AddControl(id, new CDecimalMaskEdit(QString::fromLatin1(mask), this));
        edit->setFixedWidth(70);
        return edit;
    };
    const auto row = [this, grid](int line, const QString& label, QWidget* type, QWidget* value, const char* unit,
                                  QWidget* ref) {
        grid->addWidget(new QLabel(label, this), line, 0);
        if (type)
            grid->addWidget(type, line, 1);
        grid->addWidget(value, line, 2);
        grid->addWidget(new QLabel(QString::fromLatin1(unit), this), line, 3);
        if (ref)
            grid->addWidget(ref, line, 4);
    };
    // Only a starting mask: ShowBlock replaces it with the one for the drive's resolution. The
    // time masks below stay as they are.
    const char* const frequencyMask = "###.##";
    for (int line = 0; line < 2; ++line) {
        const Frequency& frequency = kFrequencies[line];
        row(line, QString::fromLatin1(frequency.label) + u':', AddList(frequency.typeList, {"N", "V"}),
            decimal(frequency.edit, frequencyMask), "Hz", AddEdit(frequency.ref));
    }
    row(2, QStringLiteral("Acc Time:"), nullptr, decimal(IDC_ACC_TIME, "####.#"), "Second", nullptr);
    row(3, QStringLiteral("Dec Time:"), nullptr, decimal(IDC_DEC_TIME, "####.#"), "Second", nullptr);
    grid->setColumnStretch(5, 1);

    const auto contact = [this](const char* title, int list, int number) {
        auto* group = new QGroupBox(QString::fromLatin1(title), this);
        auto* line = new QHBoxLayout(group);
        line->addWidget(new QLabel(QStringLiteral("Contact"), this));
        line->addWidget(AddList(list));
        line->addWidget(AddEdit(number));
        line->addStretch();
        return group;
    };
    auto* mode = new QHBoxLayout;
    mode->addWidget(new QLabel(QStringLiteral("Mode"), this));
    mode->addWidget(AddList(IDC_UNUSED_MODE));
    EnableDlgItem(IDC_UNUSED_MODE, false);
    mode->addStretch();

    auto* contacts = new QHBoxLayout;
    contacts->addWidget(contact(kFwdRev.numberName, IDC_FWD_LETTER, IDC_FWD_NUMBER));
    contacts->addWidget(contact(kTerminal.numberName, IDC_TERMINAL_LETTER, IDC_TERMINAL_NUMBER));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(NumberGroup());
    layout->addLayout(mode);
    layout->addWidget(function);
    layout->addLayout(contacts);
    layout->addStretch();

    const auto show = [this] { ShowBlock(m_nIndex); };
    BindContact(kFwdRev, show);
    BindContact(kTerminal, show);
    for (const Frequency& frequency : kFrequencies) {
        connect(Item<QComboBox>(frequency.typeList), &QComboBox::activated, this, [this, &frequency](int entry) {
            if (IsReadOnly())
                return;
            BYTE* value = Rec() + frequency.firstByte;
            // Choosing V starts at the first input, stored as 0xD3; choosing N starts at the
            // constant 0. The other two bytes are cleared so that no digits of the former value
            // remain.
            value[0] = entry == 1 ? BYTE(0xD0 + kFirstInput) : 0;
            value[1] = value[2] = 0;
            ShowBlock(m_nIndex);
            GetDlgItem(frequency.typeList)->setFocus();
        });
        connect(Item<CValidEdit>(frequency.edit), &CValidEdit::EditChanged, this,
                [this, &frequency] { OnChangeFrequency(frequency); });
        NumberEdit input;
        input.name = QString::fromLatin1(frequency.label);
        // For a constant the range runs from 1 to 0 and so holds no number.
        input.range = [this, &frequency] {
            return Selection(frequency.typeList) == 1 ? std::pair {kFirstInput, kLastInput} : std::pair {1, 0};
        };
        input.store = [this, &frequency](int n) {
            // Without this test a number stored while the type is N would turn the constant into
            // an input reference. For V4 the first byte becomes 0xD4.
            if (Selection(frequency.typeList) != 1)
                return;
            BYTE* value = Rec() + frequency.firstByte;
            value[0] = BYTE(0xD0 + n);
            value[1] = value[2] = 0;
        };
        AddNumberEdit(frequency.ref, input);
    }
    connect(Item<CValidEdit>(IDC_ACC_TIME), &CValidEdit::EditChanged, this,
            [this] { OnChangeTime(IDC_ACC_TIME, kAccByte, BlockField::Acc); });
    connect(Item<CValidEdit>(IDC_DEC_TIME), &CValidEdit::EditChanged, this,
            [this] { OnChangeTime(IDC_DEC_TIME, kDecByte, BlockField::Dec); });
}

// Without a view the answer is no, which leaves frequencies at two decimals.
bool CDriveFunctionPage::InTenths() const { return m_pView && m_pView->Host()->FreqResolution() == 1; }

// The first byte tells the cases apart. Packed decimal digits reach at most 0x99, so a byte of
// 0xA0 or more cannot begin a constant and marks a reference; 0xD4, for example, shows type V and
// number 04. Either the reference edit or the constant edit is enabled, never both.
void CDriveFunctionPage::ShowFrequency(const Frequency& frequency)
{
    const BYTE* value = Rec() + frequency.firstByte;
    if (value[0] >= 0xA0) {
        EnableDlgItem(frequency.edit, false);
        EnableDlgItem(frequency.ref, true);
        int number = 0;
        if (value[0] == 0xA0) {
            // AS or MD, as a block read from a drive may carry: no type shown.
            SelectQuietly(frequency.typeList, value[1] + 1);
            number = value[2];
        } else if ((value[0] & 0xF0) == 0xD0) {
            SelectQuietly(frequency.typeList, 1);
            number = value[0] & 0x0F;
        } else {
            SelectQuietly(frequency.typeList, -1);
        }
        ShowNumberText(frequency.ref, QString::asprintf("%.2X", number));
        // The disabled constant edit shows zeros, not the reference bytes read as digits.
        ShowConstant(frequency.edit, QStringLiteral("00000"), RangeOf(frequency.field));
    } else {
        EnableDlgItem(frequency.edit, true);
        SelectQuietly(frequency.typeList, 0);
        // The mask alone places the decimal point: the digits 05000 read 050.00 under ###.## and
        // 0500.0 under ####.#.
        ShowConstant(frequency.edit, ConstantDigitsText(BcdConstant5(value), 5), RangeOf(frequency.field));
        EnableDlgItem(frequency.ref, false);
    }
}

void CDriveFunctionPage::ShowBlock(int index)
{
    m_nIndex = index;
    SelectQuietly(IDC_NUMBER, index);
    // In 0.1 Hz the constants have one decimal.
    const QString mask = InTenths() ? QStringLiteral("####.#") : QStringLiteral("###.##");
    for (const Frequency& frequency : kFrequencies) {
        // The mask goes in before the text, because it decides where the point falls among the
        // digits.
        SetMaskQuietly(frequency.edit, mask);
        ShowFrequency(frequency);
    }
    ShowContact(kFwdRev);
    ShowContact(kTerminal);
    ShowConstant(IDC_ACC_TIME, ConstantDigitsText(BcdConstant5(Rec() + kAccByte), 5), RangeOf(BlockField::Acc));
    ShowConstant(IDC_DEC_TIME, ConstantDigitsText(BcdConstant5(Rec() + kDecByte), 5), RangeOf(BlockField::Dec));
    // This has to come last: ShowFrequency has just enabled some of these controls, and the
    // simulated frequencies must replace the constants or zeros it put into the two edits.
    if (IsReadOnly()) {
        DisableControls({IDC_NUMBER, IDC_SET_TYPE, IDC_SET_REF, IDC_SET_FREQ, IDC_SEG_TYPE, IDC_SEG_REF, IDC_SEG_FREQ,
                         IDC_ACC_TIME, IDC_DEC_TIME, IDC_FWD_LETTER, IDC_FWD_NUMBER, IDC_TERMINAL_LETTER,
                         IDC_TERMINAL_NUMBER});
        const SimFBlock& block = m_pView->States().m_SimF[size_t(index)];
        const int decimals = InTenths() ? 1 : 2;
        SetTextQuietly(IDC_SET_FREQ, FrequencyText(block.set, decimals));
        SetTextQuietly(IDC_SEG_FREQ, FrequencyText(block.seg, decimals));
    }
}

CElementPage::FieldRange CDriveFunctionPage::RangeOf(BlockField field) const
{
    const bool time = field == BlockField::Acc || field == BlockField::Dec;
    // The condition is the whole or-expression: times get one decimal in either resolution,
    // frequencies one in 0.1 Hz and two in 0.01 Hz.
    return CElementPage::RangeOf(BlockKind::F, field, time || InTenths() ? 1 : 2);
}

// Text that yields no value leaves the three bytes alone, so the record keeps the last accepted
// number while typing goes on.
void CDriveFunctionPage::TakeConstant(int editId, int firstByte, BlockField field)
{
    if (const std::optional<int> value = TakeTyped(editId, RangeOf(field)))
        PutBcd5(Rec() + firstByte, *value);
}

void CDriveFunctionPage::OnChangeFrequency(const Frequency& frequency)
{
    // A reference keeps its bytes: the zeros shown in the constant edit are no value, and storing
    // them would replace 0xD3, say, with the constant 0.
    if (IsReadOnly() || Rec()[frequency.firstByte] >= 0xA0)
        return;
    TakeConstant(frequency.edit, frequency.firstByte, frequency.field);
}

void CDriveFunctionPage::OnChangeTime(int editId, int firstByte, BlockField field)
{
    // Times have no reference form here, so the first byte needs no test as it does for a
    // frequency.
    if (IsReadOnly())
        return;
    TakeConstant(editId, firstByte, field);
}
