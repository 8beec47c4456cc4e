/*
 * Builds the timer's controls once in the constructor and fills them from the bytes of the timer's
 * record each time ShowTimer runs. A time base choice writes its nibble into the record and calls
 * ShowTimer again, so that masks, units and ranges follow the new base. Typing a preset writes the
 * record without a redraw. In read-only use the controls are disabled and the simulator's current
 * values are shown instead.
 */
#include "ladder/timerpage.h"
#include "common/decimalmaskedit.h"
#include "ladder/functionpicture.h"
#include "ladder/modecombobox.h"
#include "ladder/ladderviewcontext.h"
#include "platform/dataexchange.h"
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

// The bitmap of mode 1. The other modes follow in order, so mode 7 uses 953.
constexpr int kFirstPicture = 947;

const CElementPage::OperandField kPreset1 {CTimerPage::IDC_TYPE1, CTimerPage::IDC_REF1, CTimerPage::IDC_PRESET1,
                                          CTimerPage::IDC_ON1, CTimerPage::IDC_OFF1, CTimerPage::IDC_T_MODE_LABEL,
                                          {2, 3, 6}, "Preset Number"};
const CElementPage::OperandField kPreset2 {CTimerPage::IDC_TYPE2, CTimerPage::IDC_REF2, CTimerPage::IDC_PRESET2,
                                          CTimerPage::IDC_ON2, CTimerPage::IDC_OFF2, 0, {8, 9, 10},
                                          "Preset 2 Number"};
const CElementPage::ContactField kResetInput {CTimerPage::IDC_RESET_LETTER, CTimerPage::IDC_RESET_NUMBER, 4, 5,
                                              "Reset Input"};

// The controls of the second preset, shown in mode 7 only.
constexpr int kStage2Controls[] = {
    CTimerPage::IDC_CURRENT2, CTimerPage::IDC_PRESET2, CTimerPage::IDC_TYPE2,   CTimerPage::IDC_UNIT_CURRENT2,
    CTimerPage::IDC_UNIT_PRESET2, CTimerPage::IDC_REF2, CTimerPage::IDC_ON_HEAD, CTimerPage::IDC_OFF_HEAD,
    CTimerPage::IDC_TIME_BASE2, CTimerPage::IDC_ON2, CTimerPage::IDC_OFF2,
};

// In any other mode, including 0 or a value above 7, ShowTimer disables the reset letter and
// number and clears the letter.
bool UsesResetInput(int mode) { return mode == 2 || mode == 3 || mode == 4 || mode == 6; }

// Must agree with PresetDecimals. Both masks have four digit places, which fill the two BCD bytes
// of a preset whatever the time base.
QString PresetMask(int timeBase) { return timeBase == 1 ? QStringLiteral("###.#") : QStringLiteral("####"); }
// At time base 0.1 s a preset counts tenths of a second.
int PresetDecimals(int timeBase) { return timeBase == 1 ? 1 : 0; }

} // namespace

CTimerPage::CTimerPage(LadderViewContext* view)
    : CElementPage(5771, view, "T", 8, {"12345678", 32})
    , m_pPicture(AddControl(IDC_PICTURE, new CFunctionPicture(this)))
{
    // The order matters: an entry's position plus one is the time base stored in the record, and
    // Unit expects a three-character number in the first item and a one-character number in the
    // others.
    const QStringList timeBases {QStringLiteral("0.1SEC"), QStringLiteral("1SEC"), QStringLiteral("1MIN")};
    const QStringList types = {"N", "T", "C", "V", "AS", "MD"};

    auto* output = new QGroupBox(QStringLiteral("Output Type"), this);
    auto* radios = new QHBoxLayout(output);
    const std::pair<int, const char*> outputTypes[] = {
        {IDC_NORMAL, "-["}, {IDC_RESET_TYPE, "Reset"}, {IDC_SET_TYPE, "Set"}, {IDC_PULSE, "P"}};
    for (const auto& [id, text] : outputTypes)
        radios->addWidget(AddRadio(id, QString::fromLatin1(text)));
    EnableDlgItem(IDC_RESET_TYPE, false);
    EnableDlgItem(IDC_SET_TYPE, false);
    GroupRadios({IDC_NORMAL, IDC_RESET_TYPE, IDC_SET_TYPE, IDC_PULSE});
    // Only this button needs a handler, because Reset and Set are disabled above and ShowTimer
    // disables P.
    connect(Item<QRadioButton>(IDC_NORMAL), &QRadioButton::clicked, this, [this] { m_nOutputType = 0; });

    auto* function = new QGroupBox(QStringLiteral("Function"), this);
    auto* functionLayout = new QGridLayout(function);
    functionLayout->addWidget(new QLabel(QStringLiteral("Mode:"), this), 0, 0);
    functionLayout->addWidget(AddList(IDC_MODE, {"1", "2", "3", "4", "5", "6", "7"}), 0, 1);
    functionLayout->addWidget(AddStatic(IDC_MODE_TEXT, QString()), 0, 2);
    functionLayout->addWidget(m_pPicture, 1, 0, 1, 3, Qt::AlignLeft);
    functionLayout->setColumnStretch(2, 1);

    auto* presets = new QGroupBox(QStringLiteral("Preset"), this);
    auto* grid = new QGridLayout(presets);
    // The unit label starts empty; ShowTimer fills it from the chosen time base.
    const auto valueWithUnit = [this](QWidget* value, int unitId) {
        auto* row = new QHBoxLayout;
        row->addWidget(value);
        row->addWidget(AddStatic(unitId, QString()));
        row->addStretch();
        return row;
    };
    const auto pair = [this](int on, int off) {
        auto* row = new QHBoxLayout;
        row->addWidget(AddRadio(on, QStringLiteral("1~6,7(on)")));
        row->addWidget(AddRadio(off, QStringLiteral("Mode 7(off)")));
        row->addStretch();
        return row;
    };
    // The mask given here is only a start. ShowTimer replaces it with the one for the record's
    // time base, for the second preset only in mode 7.
    const auto preset = [this](int id) {
        auto* edit = AddControl(id, new CDecimalMaskEdit(QStringLiteral("###.#"), this));
        edit->setFixedWidth(60);
        return edit;
    };
    // Output only: ShowCurrentValues writes these boxes, and no handler reads them.
    const auto current = [this](int id) {
        auto* edit = AddControl(id, new QLineEdit(this));
        edit->setFixedWidth(60);
        edit->setEnabled(false);
        return edit;
    };
    grid->addWidget(AddStatic(IDC_ON_HEAD, QStringLiteral("On")), 0, 1);
    grid->addWidget(AddStatic(IDC_OFF_HEAD, QStringLiteral("Off")), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Time Base:"), this), 1, 0);
    grid->addWidget(AddList(IDC_TIME_BASE1, timeBases), 1, 1);
    grid->addWidget(AddList(IDC_TIME_BASE2, timeBases), 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Preset Type:"), this), 2, 0);
    grid->addWidget(AddModeList(IDC_TYPE1, 1, types), 2, 1);
    grid->addWidget(AddModeList(IDC_TYPE2, 2, types), 2, 2);
    grid->addWidget(new QLabel(QStringLiteral("Preset Value:"), this), 3, 0);
    grid->addLayout(valueWithUnit(preset(IDC_PRESET1), IDC_UNIT_PRESET1), 3, 1);
    grid->addLayout(valueWithUnit(preset(IDC_PRESET2), IDC_UNIT_PRESET2), 3, 2);
    grid->addWidget(new QLabel(QStringLiteral("Number:"), this), 4, 0);
    grid->addWidget(AddEdit(IDC_REF1), 4, 1);
    grid->addWidget(AddEdit(IDC_REF2), 4, 2);
    grid->addWidget(AddStatic(IDC_T_MODE_LABEL, QStringLiteral("T Mode select:")), 5, 0);
    grid->addLayout(pair(IDC_ON1, IDC_OFF1), 5, 1);
    grid->addLayout(pair(IDC_ON2, IDC_OFF2), 5, 2);
    grid->addWidget(new QLabel(QStringLiteral("Current Value:"), this), 6, 0);
    grid->addLayout(valueWithUnit(current(IDC_CURRENT1), IDC_UNIT_CURRENT1), 6, 1);
    grid->addLayout(valueWithUnit(current(IDC_CURRENT2), IDC_UNIT_CURRENT2), 6, 2);
    // Each preset has its own on/off choice, so the two pairs form separate groups.
    GroupRadios({IDC_ON1, IDC_OFF1});
    GroupRadios({IDC_ON2, IDC_OFF2});

    auto* reset = new QGroupBox(QString::fromLatin1(kResetInput.numberName), this);
    auto* resetRow = new QHBoxLayout(reset);
    resetRow->addWidget(AddList(IDC_RESET_LETTER));
    resetRow->addWidget(AddEdit(IDC_RESET_NUMBER));
    auto* direction = new QGroupBox(QStringLiteral("Direction Set"), this);
    auto* directionRow = new QHBoxLayout(direction);
    directionRow->addWidget(AddList(IDC_DIRECTION_LETTER));
    directionRow->addWidget(AddEdit(IDC_DIRECTION_NUMBER));
    direction->setEnabled(false); // timers have no direction input

    auto* top = new QHBoxLayout;
    top->addWidget(NumberGroup());
    top->addWidget(output);
    auto* inputs = new QVBoxLayout;
    inputs->addWidget(reset);
    inputs->addWidget(direction);
    inputs->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(presets, 1);
    bottom->addLayout(inputs);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(function);
    layout->addLayout(bottom);

    // Looks up m_nIndex when it is called, so a redraw after an edit shows the timer selected at
    // that moment.
    const auto show = [this] { ShowTimer(m_nIndex); };
    BindOperand(kPreset1, show);
    BindOperand(kPreset2, show);
    BindContact(kResetInput, show);
    BindModeList(IDC_MODE);
    // The time bases: low nibbles of bytes 1 and 7.
    const std::pair<int, int> timeBaseBytes[] = {{IDC_TIME_BASE1, 1}, {IDC_TIME_BASE2, 7}};
    for (const auto& [list, byte] : timeBaseBytes) {
        // The list id and byte number are copied into the handler, which runs long after this loop
        // has ended.
        connect(Item<QComboBox>(list), &QComboBox::activated, this, [this, list = list, byte = byte](int entry) {
            BYTE* record = Rec();
            // Keeps the high nibble, which holds the mode in byte 1. With byte 1 at 0x31 (mode 3,
            // 0.1SEC), choosing 1MIN is entry 2 and gives 0x33.
            record[byte] = BYTE((record[byte] & 0xF0) | (entry + 1));
            // The preset's digits stay as they are and only their meaning changes: 0057 is 5.7
            // seconds at 0.1SEC and 57 seconds at 1SEC.
            ShowTimer(m_nIndex);
            GetDlgItem(list)->setFocus();
        });
    }
    // The number passed is the record byte where the preset starts, 2 here and 8 for the second
    // preset; OnChangePreset also picks the time base byte by it.
    connect(Item<CValidEdit>(IDC_PRESET1), &CValidEdit::EditChanged, this,
            [this] { OnChangePreset(IDC_PRESET1, 2, BlockField::Preset); });
    connect(Item<CValidEdit>(IDC_PRESET2), &CValidEdit::EditChanged, this,
            [this] { OnChangePreset(IDC_PRESET2, 8, BlockField::Preset2); });
}

// The member holds a position within the radio group. ShowTimer's UpdateData(FALSE) carries it to
// the buttons.
void CTimerPage::DoDataExchange(CDataExchange* pDX) { DDX_Radio(pDX, IDC_NORMAL, m_nOutputType); }

// Reads the list and not the record, so ShowTimer has to select the time base before it asks for
// the unit. With nothing selected the first item is used, which gives "SEC".
QString CTimerPage::Unit(int timeBaseList) const
{
    // The item without its number: "0.1SEC" and "1SEC" give "SEC".
    const int entry = std::max(Selection(timeBaseList), 0);
    const QString text = Item<QComboBox>(timeBaseList)->itemText(entry);
    return text.mid(entry == 0 ? 3 : 1);
}

void CTimerPage::ShowTimer(int index)
{
    // Set first, because ShowCurrentValues and the redraws after an edit take the timer from
    // m_nIndex.
    m_nIndex = index;
    const BYTE* record = Rec();
    SetTextQuietly(IDC_RESET_NUMBER, QString());
    EnableDlgItem(IDC_PULSE, false);
    EnableDlgItem(IDC_NORMAL, true);
    SelectQuietly(IDC_NUMBER, index);
    SelectQuietly(IDC_RESET_LETTER, -1);

    // Byte 1 packs two values: 0x71 is mode 7 with time base 1, which is 0.1SEC.
    const int timeBase = record[1] & 0x0F;
    const int mode = record[1] >> 4;
    // List entries count from 0 and modes from 1, so a mode of 0 becomes -1 and selects nothing.
    SelectQuietly(IDC_MODE, mode - 1);
    const bool stage2 = mode == 7;
    for (int id : kStage2Controls)
        ShowDlgItem(id, stage2);

    ShowOperand(kPreset1);
    // A first byte below 0xA0 marks a constant, since two BCD digits reach 0x99 at most; bytes
    // 0x12 0x34 are the preset 1234. From 0xA0 up the bytes are a reference, and the constant box
    // gets zeros.
    const QString preset1 = record[2] < 0xA0 ? ConstantDigitsText(BcdConstant4(record + 2), 4) : QStringLiteral("0000");
    SetMaskQuietly(IDC_PRESET1, PresetMask(timeBase));
    // The seven mode texts have consecutive string ids, so mode 1 takes the first and mode 7 the
    // one six further on. Any other mode shows no text.
    SetDlgItemText(IDC_MODE_TEXT, mode >= 1 && mode <= 7 ? LoadString(m_pView->Settings().timerModeTexts + mode - 1)
                                                         : QString());
    if (UsesResetInput(mode)) {
        ShowContact(kResetInput);
    } else {
        DisableControls({IDC_RESET_LETTER, IDC_RESET_NUMBER});
        SelectQuietly(IDC_RESET_LETTER, -1);
    }
    SelectQuietly(IDC_TIME_BASE1, timeBase - 1);

    QString preset2;
    // Bytes 7 and 8 are shown as a time base and preset only in mode 7; in the other modes these
    // controls are hidden and keep their old contents.
    if (stage2) {
        SetTextQuietly(IDC_RESET_NUMBER, QString());
        const int timeBase2 = record[7] & 0x0F;
        SelectQuietly(IDC_TIME_BASE2, timeBase2 - 1);
        EnableDlgItem(IDC_CURRENT2, false);
        ShowOperand(kPreset2);
        preset2 = record[8] < 0xA0 ? ConstantDigitsText(BcdConstant4(record + 8), 4) : QStringLiteral("0000");
        SetMaskQuietly(IDC_PRESET2, PresetMask(timeBase2));
        SetDlgItemText(IDC_UNIT_CURRENT2, Unit(IDC_TIME_BASE2));
        SetDlgItemText(IDC_UNIT_PRESET2, Unit(IDC_TIME_BASE2));
    }
    SetDlgItemText(IDC_UNIT_CURRENT1, Unit(IDC_TIME_BASE1));
    SetDlgItemText(IDC_UNIT_PRESET1, Unit(IDC_TIME_BASE1));
    UpdateData(FALSE);
    // The value goes in after its mask has been set, and its range uses the same number of
    // decimals as that mask.
    ShowConstant(IDC_PRESET1, preset1, RangeOf(BlockKind::Timer, BlockField::Preset, PresetDecimals(timeBase)));
    if (stage2) {
        ShowConstant(IDC_PRESET2, preset2,
                     RangeOf(BlockKind::Timer, BlockField::Preset2, PresetDecimals(record[7] & 0x0F)));
    }
    // The mode nibble can hold 0 to 15. The clamp keeps the bitmap id within the seven pictures: 0
    // shows that of mode 1, and 8 or more that of mode 7.
    m_pPicture->SetBitmap(kFirstPicture + std::clamp(mode, 1, 7) - 1);

    // Has to come last, because steps above enable controls again, IDC_NORMAL among them.
    if (IsReadOnly()) {
        DisableControls({IDC_NUMBER, IDC_MODE, IDC_NORMAL, IDC_PULSE, IDC_TIME_BASE1, IDC_TIME_BASE2, IDC_RESET_LETTER,
                         IDC_RESET_NUMBER, IDC_PRESET1, IDC_PRESET2, IDC_TYPE1, IDC_TYPE2, IDC_REF1, IDC_REF2, IDC_ON1,
                         IDC_OFF1, IDC_ON2, IDC_OFF2});
        ShowCurrentValues();
    }
}

void CTimerPage::ShowCurrentValues()
{
    // m_nIndex is used directly as a position, so it must lie within m_SimTimers.
    const SimTimer& timer = m_pView->States().m_SimTimers[size_t(m_nIndex)];
    const BYTE* record = Rec();
    // At time base 0.1 s a point stands before the last digit: 57 shows 005.7.
    const auto text = [](int value, int timeBase) {
        // Pads to at least four digits. A longer text such as 12345 gets no point, as one inserted
        // at position 3 would give 123.45.
        QString shown = QString::asprintf("%.4d", value);
        if (timeBase == 1 && shown.size() < 5)
            shown.insert(3, u'.');
        return shown;
    };
    SetTextQuietly(IDC_CURRENT1, text(timer.value, record[1] & 0x0F));
    SetTextQuietly(IDC_CURRENT2, text(timer.value2, record[7] & 0x0F));
}

// Stores a typed constant as two BCD bytes starting at firstByte. It does not call ShowTimer, so
// the box is not refilled while the user is typing.
void CTimerPage::OnChangePreset(int editId, int firstByte, BlockField field)
{
    BYTE* record = Rec();
    // From 0xA0 up the bytes hold a reference, which a constant written here would destroy.
    if (IsReadOnly() || record[firstByte] >= 0xA0)
        return;
    // The time base's byte: 1 for the first preset, 7 for the second.
    const int timeBase = record[firstByte == 2 ? 1 : 7] & 0x0F;
    // Without a value from TakeTyped the record keeps its last preset.
    const std::optional<int> value = TakeTyped(editId, RangeOf(BlockKind::Timer, field, PresetDecimals(timeBase)));
    if (!value)
        return;
    // The upper two digits go first: 1234 is stored as 0x12 0x34, and 005.7 at 0.1SEC, counted as
    // 57 tenths, as 0x00 0x57. The value must not exceed 9999, or the upper part would no longer
    // fit two digits.
    record[firstByte] = ToBcd(*value / 100);
    record[firstByte + 1] = ToBcd(*value % 100);
}
