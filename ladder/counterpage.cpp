/*
 * Builds the counter tab and edits the current counter's record in place. ShowCounter takes the
 * record to the controls and is also the callback of the operand and contact bindings;
 * OnChangePreset takes a typed preset back to the record. Byte 1 of the record holds the mode in
 * its high nibble, bytes 2 to 4 the preset, 5 and 6 the direction contact, 7 and 8 the reset
 * contact.
 */
#include "ladder/counterpage.h"
#include "common/maskededit.h"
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

// The picture of mode 1; modes 2 to 4 follow as 955 to 957.
constexpr int kFirstPicture = 954;

// 2, 3 and 4 are the operand's t, k and n. As n is t + 2, ThreeBytes() holds and ChooseOperandType
// also clears byte 4 for a constant, T, C or V.
const CElementPage::OperandField kPreset {CCounterPage::IDC_TYPE, CCounterPage::IDC_REF, CCounterPage::IDC_PRESET,
                                         CCounterPage::IDC_ON, CCounterPage::IDC_OFF, CCounterPage::IDC_T_MODE_LABEL,
                                         {2, 3, 4}, "Preset Number"};
const CElementPage::ContactField kDirection {CCounterPage::IDC_DIRECTION_LETTER, CCounterPage::IDC_DIRECTION_NUMBER, 5,
                                             6, "Direction Set"};
const CElementPage::ContactField kReset {CCounterPage::IDC_RESET_LETTER, CCounterPage::IDC_RESET_NUMBER, 7, 8,
                                         "Reset Input"};

} // namespace

CCounterPage::CCounterPage(LadderViewContext* view)
    : CElementPage(5772, view, "C", 8, {"12345678", 32})
    , m_pPicture(AddControl(IDC_PICTURE, new CFunctionPicture(this)))
{
    auto* function = new QGroupBox(QStringLiteral("Function"), this);
    auto* functionLayout = new QGridLayout(function);
    functionLayout->addWidget(new QLabel(QStringLiteral("Mode:"), this), 0, 0);
    functionLayout->addWidget(AddList(IDC_MODE, {"1", "2", "3", "4"}), 0, 1);
    functionLayout->addWidget(AddStatic(IDC_MODE_TEXT, QString()), 0, 2);
    Item<QLabel>(IDC_MODE_TEXT)->setWordWrap(true);
    functionLayout->addWidget(m_pPicture, 1, 0, 1, 3, Qt::AlignLeft);
    functionLayout->setColumnStretch(2, 1);

    auto* preset = new QGroupBox(QStringLiteral("Preset"), this);
    auto* grid = new QGridLayout(preset);
    grid->addWidget(new QLabel(QStringLiteral("Preset Type:"), this), 0, 0);
    grid->addWidget(AddModeList(IDC_TYPE, 1, {"N", "T", "C", "V", "AS", "MD"}), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Preset Value:"), this), 1, 0);
    // Five places match the five stored digits but would admit 99999, so the range given to
    // TakeTyped sets the real limit.
    auto* constant = AddControl(IDC_PRESET, new CMaskedEdit(QStringLiteral("#####"), this));
    constant->setFixedWidth(60);
    grid->addWidget(constant, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Number:"), this), 2, 0);
    grid->addWidget(AddEdit(IDC_REF), 2, 1);
    grid->addWidget(AddStatic(IDC_T_MODE_LABEL, QStringLiteral("T Mode select:")), 3, 0);
    auto* pair = new QHBoxLayout;
    pair->addWidget(AddRadio(IDC_ON, QStringLiteral("1~6,7(on)")));
    pair->addWidget(AddRadio(IDC_OFF, QStringLiteral("Mode7(off)")));
    grid->addLayout(pair, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("Current Value:"), this), 4, 0);
    auto* current = AddControl(IDC_CURRENT, new QLineEdit(this));
    current->setFixedWidth(60);
    current->setEnabled(false);
    grid->addWidget(current, 4, 1);
    grid->setColumnStretch(2, 1);

    const auto contact = [this](int groupId, const char* title, int list, int number) {
        auto* group = AddControl(groupId, new QGroupBox(QString::fromLatin1(title), this));
        auto* row = new QHBoxLayout(group);
        row->addWidget(new QLabel(QStringLiteral("Contact"), this));
        row->addWidget(AddList(list));
        row->addWidget(AddEdit(number));
        return group;
    };
    auto* inputs = new QVBoxLayout;
    inputs->addWidget(contact(IDC_DIRECTION_GROUP, kDirection.numberName, IDC_DIRECTION_LETTER, IDC_DIRECTION_NUMBER));
    inputs->addWidget(contact(IDC_RESET_GROUP, kReset.numberName, IDC_RESET_LETTER, IDC_RESET_NUMBER));
    inputs->addStretch();

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(preset, 1);
    bottom->addLayout(inputs);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(NumberGroup());
    layout->addWidget(function);
    layout->addLayout(bottom);

    // m_nIndex is read when the callback runs, not when it is bound, so it redraws the counter
    // shown at that moment.
    const auto show = [this] { ShowCounter(m_nIndex); };
    BindOperand(kPreset, show);
    BindContact(kDirection, show);
    BindContact(kReset, show);
    BindModeList(IDC_MODE);
    connect(constant, &CValidEdit::EditChanged, this, [this] { OnChangePreset(); });
}

QString CCounterPage::ShowOperand()
{
    // The base name is needed because this class's own ShowOperand hides the base overload.
    CElementPage::ShowOperand(kPreset);
    const BYTE* record = Rec();
    // A reference's bytes are no digits, so zeros are shown instead. The constant 01 23 45 gives
    // "12345"; one with a digit above 9 gives five blanks.
    return record[2] < 0xA0 ? ConstantDigitsText(BcdConstant5(record + 2), 5) : QStringLiteral("00000");
}

void CCounterPage::ShowCounter(int index)
{
    // Rec() takes no index, so the new one must be in place before the record is read below.
    m_nIndex = index;
    SelectQuietly(IDC_NUMBER, index);
    // 0x30 is mode 3, which selects list row 2 and picture 956.
    const int mode = Rec()[1] >> 4;
    SelectQuietly(IDC_MODE, mode - 1);
    // The mode texts have consecutive string ids, so a mode outside 1 to 4 would load an unrelated
    // string; it gets a blank text.
    SetDlgItemText(IDC_MODE_TEXT, mode >= 1 && mode <= 4
                                      ? LoadString(m_pView->Settings().counterModeTexts + mode - 1)
                                      : QString());
    const QString constant = ShowOperand();
    ShowContact(kReset);
    ShowContact(kDirection);
    ShowConstant(IDC_PRESET, constant, RangeOf(BlockKind::Counter, BlockField::Preset, 0));
    if (IsReadOnly()) {
        DisableControls({IDC_NUMBER, IDC_MODE, IDC_PRESET, IDC_TYPE, IDC_REF, IDC_DIRECTION_LETTER,
                         IDC_DIRECTION_NUMBER, IDC_RESET_LETTER, IDC_RESET_NUMBER, IDC_ON, IDC_OFF});
        // The current value is filled in read-only mode alone, from the simulated counter of the
        // same index.
        SetTextQuietly(IDC_CURRENT, QString::asprintf("%.5d", m_pView->States().m_SimCounters[size_t(index)].count));
    }
    // Clamping keeps the picture within the four: mode 0 shows 954, mode 9 shows 957.
    m_pPicture->SetBitmap(kFirstPicture + std::clamp(mode, 1, 4) - 1);
}

void CCounterPage::OnChangePreset()
{
    BYTE* record = Rec();
    // While bytes 2 to 4 hold a reference, writing digits there would turn it into a constant.
    if (IsReadOnly() || record[2] >= 0xA0)
        return;
    // Without a value from TakeTyped the record keeps its old preset; 300 is stored as 00 03 00.
    if (const std::optional<int> value = TakeTyped(IDC_PRESET, RangeOf(BlockKind::Counter, BlockField::Preset, 0)))
        PutBcd5(record + 2, *value);
}
