/*
 * Edits one analog comparator record through the controls of the G tab. The constructor lays out
 * the controls and binds the three operands to ShowComparator, which fills the page from the
 * record. Typed limits go the other way: OnChangeLimit judges the text and writes the digits into
 * the same record at once. While the page is read-only its inputs are disabled, and the current
 * value and both limits come from the simulator's state instead of the record.
 */
#include "ladder/analogcomparepage.h"
#include "common/decimalmaskedit.h"
#include "ladder/functionpicture.h"
#include "ladder/modecombobox.h"
#include "ladder/ladderviewcontext.h"
#include "platform/stringtable.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int kPicture = 967;

using Page = CAnalogComparePage;
// The 0 stands where the two limits name their constant edit, which the compared value does not
// have. The numbers in braces are the operand's bytes in the record: the 5 and 8 that begin the
// limits' triples are the same first bytes that ShowComparator reads and the EditChanged
// connections pass on.
const CElementPage::OperandField kValue {Page::IDC_VALUE_TYPE, Page::IDC_VALUE_REF, 0,          Page::IDC_VALUE_ON,
                                        Page::IDC_VALUE_OFF,  Page::IDC_VALUE_LABEL, {2, 3, 4}, "Value Number", false};
const CElementPage::OperandField kUpper {Page::IDC_UPPER_TYPE, Page::IDC_UPPER_REF, Page::IDC_UPPER, Page::IDC_UPPER_ON,
                                        Page::IDC_UPPER_OFF,  Page::IDC_UPPER_LABEL, {5, 6, 7}, "Upper limit Number"};
const CElementPage::OperandField kLower {Page::IDC_LOWER_TYPE, Page::IDC_LOWER_REF, Page::IDC_LOWER, Page::IDC_LOWER_ON,
                                        Page::IDC_LOWER_OFF,  Page::IDC_LOWER_LABEL, {8, 9, 10}, "Lower limit Number"};

// At least three digits before the point and two after it: 1234 gives "012.34".
QString Hundredths(int value) { return QString::asprintf("%.3d.%.2d", value / 100, value % 100); }

} // namespace

CAnalogComparePage::CAnalogComparePage(LadderViewContext* view)
    : CElementPage(5767, view, "G", 8, {"12345678", 32})
    , m_pPicture(AddControl(IDC_PICTURE, new CFunctionPicture(this)))
{
    const QStringList types = {"N", "T", "C", "V", "AS", "MD"};
    auto* function = new QGroupBox(QStringLiteral("Function"), this);
    auto* functionLayout = new QGridLayout(function);
    functionLayout->addWidget(new QLabel(QStringLiteral("Mode:"), this), 0, 0);
    functionLayout->addWidget(AddList(IDC_MODE, {"1", "2", "3"}), 0, 1);
    functionLayout->addWidget(AddStatic(IDC_MODE_RANGE, QStringLiteral("(1-3)")), 0, 2);
    functionLayout->addWidget(AddStatic(IDC_MODE_TEXT, QString()), 0, 3);
    functionLayout->addWidget(m_pPicture, 1, 0, 1, 4, Qt::AlignLeft);
    functionLayout->setColumnStretch(3, 1);

    auto* values = new QGroupBox(QStringLiteral("Compare"), this);
    auto* grid = new QGridLayout(values);
    const auto pair = [this](int on, int off) {
        auto* row = new QHBoxLayout;
        row->addWidget(AddRadio(on, QStringLiteral("1~6,7(on)")));
        row->addWidget(AddRadio(off, QStringLiteral("Mode 7(off)")));
        // The three pairs end up in one group box, where Qt would treat the radio buttons as a
        // single exclusive set. Grouping them by two keeps one operand's choice from clearing
        // another's.
        GroupRadios({on, off});
        return row;
    };
    const auto limit = [this](int id) {
        auto* edit = AddControl(id, new CDecimalMaskEdit(QStringLiteral("###.##"), this));
        edit->setFixedWidth(70);
        return edit;
    };
    grid->addWidget(new QLabel(QStringLiteral("Value"), this), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Upper limit"), this), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Lower limit"), this), 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Type:"), this), 1, 0);
    // The compared value cannot be a constant, so mid(1) leaves N out. Its rows therefore sit one
    // lower than those of the limits: T is row 0 here and row 1 there.
    grid->addWidget(AddModeList(IDC_VALUE_TYPE, 1, types.mid(1)), 1, 1);
    grid->addWidget(AddModeList(IDC_UPPER_TYPE, 2, types), 1, 2);
    grid->addWidget(AddModeList(IDC_LOWER_TYPE, 3, types), 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Constant:"), this), 2, 0);
    grid->addWidget(limit(IDC_UPPER), 2, 2);
    grid->addWidget(limit(IDC_LOWER), 2, 3);
    grid->addWidget(new QLabel(QStringLiteral("Number:"), this), 3, 0);
    grid->addWidget(AddEdit(IDC_VALUE_REF), 3, 1);
    grid->addWidget(AddEdit(IDC_UPPER_REF), 3, 2);
    grid->addWidget(AddEdit(IDC_LOWER_REF), 3, 3);
    grid->addWidget(AddStatic(IDC_VALUE_LABEL, QStringLiteral("T Mode select:")), 4, 1);
    grid->addWidget(AddStatic(IDC_UPPER_LABEL, QStringLiteral("T Mode select:")), 4, 2);
    grid->addWidget(AddStatic(IDC_LOWER_LABEL, QStringLiteral("T Mode select:")), 4, 3);
    grid->addLayout(pair(IDC_VALUE_ON, IDC_VALUE_OFF), 5, 1);
    grid->addLayout(pair(IDC_UPPER_ON, IDC_UPPER_OFF), 5, 2);
    grid->addLayout(pair(IDC_LOWER_ON, IDC_LOWER_OFF), 5, 3);
    grid->addWidget(new QLabel(QStringLiteral("Current Value:"), this), 6, 0);
    auto* current = AddControl(IDC_CURRENT, new QLineEdit(this));
    current->setFixedWidth(70);
    current->setEnabled(false);
    grid->addWidget(current, 6, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(NumberGroup());
    layout->addWidget(function);
    layout->addWidget(values);

    // Reads m_nIndex when it runs, so a change redraws the comparator shown at that moment and not
    // the one at construction.
    const auto show = [this] { ShowComparator(m_nIndex); };
    for (const OperandField* field : {&kValue, &kUpper, &kLower})
        BindOperand(*field, show);
    BindModeList(IDC_MODE);
    connect(Item<CValidEdit>(IDC_UPPER), &CValidEdit::EditChanged, this,
            [this] { OnChangeLimit(IDC_UPPER, 5, BlockField::UpperLimit); });
    connect(Item<CValidEdit>(IDC_LOWER), &CValidEdit::EditChanged, this,
            [this] { OnChangeLimit(IDC_LOWER, 8, BlockField::LowerLimit); });
}

void CAnalogComparePage::ShowComparator(int index)
{
    // Set before Rec() is called, which takes no index of its own.
    m_nIndex = index;
    const BYTE* record = Rec();
    EnableDlgItem(IDC_CURRENT, false);
    // The mode is the high half of byte 1: 0x20 is mode 2 and list row 1. Outside 1 to 3 the mode
    // text stays empty, which also keeps the string id within the three mode texts.
    const int mode = record[1] >> 4;
    SelectQuietly(IDC_MODE, mode - 1);
    SelectQuietly(IDC_NUMBER, index);
    SetDlgItemText(IDC_MODE_TEXT, mode >= 1 && mode <= 3
                                      ? LoadString(m_pView->Settings().compareModeTexts + mode - 1)
                                      : QString());
    // Mode 1 compares with the lower limit only, mode 2 with the upper.
    ShowOperand(kValue);
    ShowOperand(kUpper, mode != 1);
    ShowOperand(kLower, mode != 2);
    // A first byte below 0xA0 marks a constant, anything from there on a reference. Under a
    // reference the edit gets a fixed text instead of the record's bytes; the five digits are
    // hundredths, so the upper limit's 00001 means 0.01.
    const QString upper = record[5] < 0xA0 ? ConstantDigitsText(BcdConstant5(record + 5), 5) : QStringLiteral("00001");
    const QString lower = record[8] < 0xA0 ? ConstantDigitsText(BcdConstant5(record + 8), 5) : QStringLiteral("00000");
    ShowConstant(IDC_UPPER, upper, RangeOf(BlockKind::Analog, BlockField::UpperLimit, 2));
    ShowConstant(IDC_LOWER, lower, RangeOf(BlockKind::Analog, BlockField::LowerLimit, 2));
    if (IsReadOnly()) {
        DisableControls({IDC_NUMBER, IDC_MODE, IDC_VALUE_TYPE, IDC_VALUE_REF, IDC_UPPER, IDC_UPPER_TYPE, IDC_UPPER_REF,
                         IDC_LOWER, IDC_LOWER_TYPE, IDC_LOWER_REF, IDC_VALUE_ON, IDC_VALUE_OFF, IDC_UPPER_ON,
                         IDC_UPPER_OFF, IDC_LOWER_ON, IDC_LOWER_OFF});
        // Has to follow ShowConstant, since it replaces the limits written there. A limit held as
        // a reference thus shows the simulator's number for it, not the fixed text.
        const SimCompare& compare = m_pView->States().m_SimCompares[size_t(index)];
        SetTextQuietly(IDC_CURRENT, Hundredths(compare.value));
        SetTextQuietly(IDC_UPPER, Hundredths(compare.upper));
        SetTextQuietly(IDC_LOWER, Hundredths(compare.lower));
    }
    m_pPicture->SetBitmap(kPicture);
}

void CAnalogComparePage::OnChangeLimit(int editId, int firstByte, BlockField field)
{
    BYTE* record = Rec();
    // Digits written over a reference would destroy its type and number. The read-only test keeps
    // the simulator's limits, which ShowComparator puts into these same edits, out of the record.
    if (IsReadOnly() || record[firstByte] >= 0xA0)
        return;
    // A text that yields no value leaves the three bytes as they were, so the record keeps the
    // last accepted limit.
    if (const std::optional<int> value = TakeTyped(editId, RangeOf(BlockKind::Analog, field, 2)))
        PutBcd5(record + firstByte, *value);
}
