/*
 * Edits the record of one arithmetic block, AS (Value1+Value2-Value3) or MD
 * (Value1*Value2/Value3), as m_bMultiplyDivide says. The three operands share one code path
 * through the kValues table and Value(i), which gives an operand's bytes in the record. The
 * controls' handlers write into the record; a change of type, T mode or error coil then calls
 * ShowBlock to fill the page from it again, while a typed constant is just stored. CheckRecord
 * changes nothing in the record and refuses it when a reference holds a value outside its
 * operand's range.
 */
#include "ladder/arithpage.h"
#include "common/maskededit.h"
#include "ladder/laddercodec.h"
#include "ladder/setvalues.h"
#include "ladder/ladderstrings.h"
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

// The row is the operand's index i, the same i that Value(i) and ValueRange(i) take and that is
// added to BlockField::Value1, so the order of the rows matters.
const CArithPage::ValueControls CArithPage::kValues[3] = {
    {IDC_TYPE1, IDC_CONST1, IDC_REF1, IDC_ON1, IDC_OFF1},
    {IDC_TYPE2, IDC_CONST2, IDC_REF2, IDC_ON2, IDC_OFF2},
    {IDC_TYPE3, IDC_CONST3, IDC_REF3, IDC_ON3, IDC_OFF3},
};

namespace {
// Byte 10 is the row chosen in the error coil list, 0 for NOP and 1 for M; byte 11 is the coil's
// number.
constexpr int kErrorByte = 10;
constexpr int kErrorNumberByte = 11;
} // namespace

CArithPage::CArithPage(int templateId, LadderViewContext* view, bool multiplyDivide)
    : CElementPage(templateId, view, multiplyDivide ? "MD" : "AS", 4, {"1234", 32})
    , m_bMultiplyDivide(multiplyDivide)
{
    const char* const heads[2][4] = {{"AS=Value1+Value2-Value3", "Value1", "+ Value2", "- Value3"},
                                     {"MD=Value1*Value2/Value3", "Value1", "* Value2", "/ Value3"}};
    const auto& head = heads[multiplyDivide ? 1 : 0];
    auto* function = new QGroupBox(QStringLiteral("Function"), this);
    auto* grid = new QGridLayout(function);
    grid->addWidget(new QLabel(QString::fromLatin1(head[0]), this), 0, 0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("Preset Type:"), this), 2, 0);
    grid->addWidget(new QLabel(QStringLiteral("Preset Value:"), this), 3, 0);
    grid->addWidget(new QLabel(QStringLiteral("Number:"), this), 4, 0);
    grid->addWidget(AddStatic(IDC_T_MODE_LABEL, multiplyDivide ? QStringLiteral("T Mode select:")
                                                               : QStringLiteral("T Mode:")),
                    5, 0);
    for (int i = 0; i < 3; ++i) {
        const ValueControls& value = kValues[i];
        grid->addWidget(new QLabel(QString::fromLatin1(head[i + 1]), this), 1, i + 1);
        grid->addWidget(AddModeList(value.type, i + 1, {"N", "T", "C", "V", "AS", "MD"}), 2, i + 1);
        auto* constant = AddControl(value.constant, new CMaskedEdit(QStringLiteral("#####"), this));
        constant->setFixedWidth(60);
        grid->addWidget(constant, 3, i + 1);
        grid->addWidget(AddEdit(value.ref), 4, i + 1);
        auto* pair = new QHBoxLayout;
        pair->addWidget(AddRadio(value.on, QStringLiteral("1~6,7(on)")));
        pair->addWidget(AddRadio(value.off, QStringLiteral("7(off)")));
        GroupRadios({value.on, value.off});
        grid->addLayout(pair, 5, i + 1);

        // The lambdas here copy i, since they run long after the loop variable is gone.
        connect(Item<CModeComboBox>(value.type), &CModeComboBox::ModeMessage, this, [this, i] { OnChangeType(i); });
        connect(constant, &CValidEdit::EditChanged, this, [this, i] { OnChangeConstant(i); });
        NumberEdit number;
        number.name = QStringLiteral("Value%1 Number").arg(i + 1);
        // A function and not a fixed pair, because the highest number depends on the type selected
        // when the range is asked for.
        number.range = [this, i] { return std::pair {1, HighestReference(Selection(kValues[i].type))}; };
        // Byte 1 is the number of a reference. In a constant the operand's bytes hold its digits,
        // so an N operand must be left alone.
        number.store = [this, i](int n) {
            if (SignedOperandTypeOf(Value(i)) != OPERAND_N)
                Value(i)[1] = BYTE(n);
        };
        AddNumberEdit(value.ref, number);
        // Byte 2 of a T reference holds the mode, 0 for the on button and 1 for the off button.
        // ShowBlock reads it back the same way and shows anything but 1 as on.
        for (const auto& [radio, mode] : {std::pair {value.on, 0}, std::pair {value.off, 1}}) {
            connect(Item<QRadioButton>(radio), &QRadioButton::clicked, this, [this, i, mode = mode] {
                Value(i)[2] = BYTE(mode);
                ShowBlock(m_nIndex);
            });
        }
    }

    const QString errorTitle = multiplyDivide ? QStringLiteral("Error Coil") : QStringLiteral("Reset");
    auto* error = new QGroupBox(errorTitle, this);
    auto* errorRow = new QHBoxLayout(error);
    errorRow->addWidget(AddList(IDC_ERROR_COIL, {"NOP", "M"}));
    errorRow->addWidget(AddEdit(IDC_ERROR_NUMBER));
    errorRow->addStretch();
    connect(Item<QComboBox>(IDC_ERROR_COIL), &QComboBox::activated, this, [this] { OnSelchangeErrorCoil(); });
    NumberEdit errorNumber;
    errorNumber.name = errorTitle;
    // M takes 1 to 15. For NOP the range runs from 1 to 0, which no number fits.
    errorNumber.range = [this] { return std::pair {1, Selection(IDC_ERROR_COIL) == 1 ? 15 : 0}; };
    errorNumber.store = [this](int n) { Rec()[kErrorNumberByte] = BYTE(n); };
    AddNumberEdit(IDC_ERROR_NUMBER, errorNumber);

    auto* current = new QHBoxLayout;
    current->addWidget(new QLabel(multiplyDivide ? QStringLiteral("Current value:") : QStringLiteral("Value:"), this));
    auto* result = AddControl(IDC_CURRENT, new QLineEdit(this));
    result->setFixedWidth(60);
    result->setEnabled(false);
    current->addWidget(result);
    current->addStretch();

    auto* top = new QHBoxLayout;
    top->addWidget(NumberGroup());
    top->addWidget(error);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(function);
    layout->addLayout(current);
    layout->addStretch();
}

void CArithPage::ShowBlock(int index)
{
    m_nIndex = index;
    SelectQuietly(IDC_NUMBER, index);
    // One label serves all three columns: it starts disabled and the first timer operand found in
    // the loop enables it.
    EnableDlgItem(IDC_T_MODE_LABEL, false);
    for (int i = 0; i < 3; ++i) {
        const ValueControls& controls = kValues[i];
        const BYTE* value = Value(i);
        const int type = SignedOperandTypeOf(value);
        // A first byte above 15 marks a reference; OnChangeConstant uses the same test.
        const bool reference = value[0] > 15;
        const bool timer = reference && type == OPERAND_T;
        // The type number doubles as the list row, so the list's order N, T, C, V, AS, MD has to
        // match the operand type numbers. CheckRecord indexes its names by the same number.
        SelectQuietly(controls.type, type);
        EnableDlgItem(controls.constant, !reference);
        EnableDlgItem(controls.ref, reference);
        EnableDlgItem(controls.on, timer);
        EnableDlgItem(controls.off, timer);
        if (timer) {
            EnableDlgItem(IDC_T_MODE_LABEL, true);
            CheckDlgButton(value[2] == 1 ? controls.off : controls.on, 1);
        }
        // Under a reference the constant's edit gets a fixed text, 1 for MD and 0 for AS, the same
        // number that OnChangeType passes along with a new type.
        ShowConstant(controls.constant,
                     reference ? QString(m_bMultiplyDivide ? "00001" : "00000") : ConstantDigitsText(SignedFormDigits(value), 5),
                     ValueRange(i));
        // Numbers are shown in hexadecimal with two digits: byte 15 reads "0F". A constant has no
        // number and leaves the edit empty.
        ShowNumberText(controls.ref, reference ? QString::asprintf("%.2X", value[1]) : QString());
    }
    const int error = Rec()[kErrorByte];
    SelectQuietly(IDC_ERROR_COIL, error);
    EnableDlgItem(IDC_ERROR_NUMBER, error != 0);
    ShowNumberText(IDC_ERROR_NUMBER, error != 0 ? QString::asprintf("%.2X", Rec()[kErrorNumberByte]) : QString());
    EnableDlgItem(IDC_ERROR_COIL, true);

    // Has to stay last: the lines above enable controls by the record alone, and the loop has
    // filled the constant edits that now take the simulator's operands. An operand of 42 shows as
    // "00042", even where the record holds a reference.
    if (IsReadOnly()) {
        DisableControls({IDC_NUMBER, IDC_ERROR_COIL, IDC_ERROR_NUMBER});
        for (const ValueControls& controls : kValues)
            DisableControls({controls.type, controls.constant, controls.ref, controls.on, controls.off});
        const SimArith& block = (m_bMultiplyDivide ? m_pView->States().m_SimMd : m_pView->States().m_SimAs)[size_t(index)];
        SetTextQuietly(IDC_CURRENT, QString::asprintf("%.5d", block.result));
        SetTextQuietly(IDC_CONST1, QString::asprintf("%.5d", block.v1));
        SetTextQuietly(IDC_CONST2, QString::asprintf("%.5d", block.v2));
        SetTextQuietly(IDC_CONST3, QString::asprintf("%.5d", block.v3));
    }
}

// Stops at the first operand that fails, puts the focus on its type list and shows one message, so
// further bad operands come up one at a time on later calls.
bool CArithPage::CheckRecord()
{
    static const char* const kTypeNames[] = {"N", "T", "C", "V", "AS", "MD"};
    const BlockKind kind = m_bMultiplyDivide ? BlockKind::Md : BlockKind::As;
    for (int i = 0; i < 3; ++i) {
        const int type = SignedOperandTypeOf(Value(i));
        const BlockField field = BlockField(int(BlockField::Value1) + i);
        const std::optional<int> held = RecordSetValue(kind, field, std::span<const BYTE>(Rec(), sizeof(MdBlock)));
        // Passed over are constants, references without a held value and values within the range.
        // The bounds on type also keep the index into kTypeNames valid further down.
        if (type == OPERAND_N || type < 0 || type > OPERAND_MD || !held || ValueRange(i).units.Holds(*held))
            continue;
        GetDlgItem(kValues[i].type)->setFocus();
        // The UTF-8 texts get names because FormatString receives bare pointers into them. The
        // range's text can stay unnamed, as a temporary lives until the whole call expression
        // ends. For the first AS block this one is "AS1"; a V reference with byte 0x12 is named
        // "V12".
        const QByteArray block = QStringLiteral("%1%2").arg(m_bMultiplyDivide ? "MD" : "AS").arg(m_nIndex + 1).toUtf8();
        const QByteArray name = LoadString(IDS_LADDER_FIELD_NAMES + unsigned(field)).toUtf8();
        const QByteArray reference = QString::asprintf("%s%.2X", kTypeNames[type], Value(i)[1]).toUtf8();
        const QByteArray entry = SetValueCode(SetValueEntry(kind, m_nIndex + 1, field)).toUtf8();
        const unsigned beyond = m_pView ? m_pView->Settings().editTexts.beyondRange : unsigned(IDS_LADDER_BEYOND_RANGE);
        ShowRefusal(LoadString(beyond) + u'\n'
                    + FormatString(IDS_LADDER_REFERENCE_HELD_AS, block.constData(), name.constData(), reference.constData(),
                                   *held, entry.constData(), ValueRange(i).Text().toUtf8().constData()));
        return false;
    }
    return true;
}

void CArithPage::OnChangeType(int i)
{
    const int chosen = Selection(kValues[i].type);
    // Chosen again, the type changes nothing.
    if (IsReadOnly() || chosen < 0 || chosen == SignedOperandTypeOf(Value(i)))
        return;
    ChooseSignedOperandType(Value(i), chosen, m_bMultiplyDivide ? 1 : 0);
    // The new type decides which of constant, number and T mode are enabled, so the whole block is
    // shown again.
    ShowBlock(m_nIndex);
}

void CArithPage::OnChangeConstant(int i)
{
    BYTE* value = Value(i);
    // Digits written over a reference would destroy its type and number. The read-only test keeps
    // the simulator's operands, which ShowBlock writes into these edits, out of the record.
    if (IsReadOnly() || value[0] > 15)
        return;
    // There is no ShowBlock after the store, so the text is not rewritten under the user's typing.
    if (const std::optional<int> typed = TakeTyped(kValues[i].constant, ValueRange(i)))
        PutBcd5(value, *typed);
}

// Relies on Value1, Value2 and Value3 following one another in BlockField, as CheckRecord does.
CElementPage::FieldRange CArithPage::ValueRange(int i) const
{
    return RangeOf(m_bMultiplyDivide ? BlockKind::Md : BlockKind::As, BlockField(int(BlockField::Value1) + i), 0);
}

void CArithPage::OnSelchangeErrorCoil()
{
    const int chosen = Selection(IDC_ERROR_COIL);
    BYTE* record = Rec();
    // Choosing the same coil again must stop here, or the line that sets the number would put an M
    // coil's number back to 1.
    if (IsReadOnly() || chosen < 0 || chosen == record[kErrorByte])
        return;
    record[kErrorByte] = BYTE(chosen);
    // M starts at 1, the lowest number its edit allows; NOP clears the number to 0.
    record[kErrorNumberByte] = chosen != 0 ? 1 : 0;
    ShowBlock(m_nIndex);
}

// The flag false picks the AS side throughout CArithPage: headings, record kind, fixed constant
// and simulator block. CMulDivPage differs in its template and in passing true.
CAddSubPage::CAddSubPage(LadderViewContext* view)
    : CArithPage(247, view, false)
{
}

CMulDivPage::CMulDivPage(LadderViewContext* view)
    : CArithPage(5774, view, true)
{
}
