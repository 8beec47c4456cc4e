#include "params/lynx/group13.h"
#include "params/lynx/lynxpolicy.h"
#include "params/lynx/lynxrows.h"
#include "params/valuetext.h"

#include <QComboBox>
#include <QLineEdit>

namespace lynx {

namespace {
constexpr int kFaultRow = 2;    // 13-02
constexpr int kPasswordRow = 7; // 13-07
constexpr int kResetRow = 8;    // 13-08

// The drive's fault codes in the order of 13-02's items.
constexpr int kFaultCodes[] = {0,  1,  2,  3,  4,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 18, 19, 20, 21,
                               23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 38, 39, 40, 41, 42, 43};
static_assert(std::size(kFaultCodes) == 39);
// The reset codes in the order of 13-08's items, as the drive's reader
// shows them.
constexpr const char* kResetCodes[] = {"0000", "1150", "1160", "1112"};

constexpr ParamRow kRows13a[] = {
    Reported(HeldText(0x0D00, 1491)),       // 13-00
    Reported(HeldText(0x0D01, 1492)),       // 13-01
    Reported(ComboRow(0x0D02, 1025)),       // 13-02
    CountEdit(0x0D03, 1493, 0, 23, "0~23"),       // 13-03
    CountEdit(0x0D04, 1494, 0, 65535, "0~65535"), // 13-04
    ComboRow(0x0D05, 1026),                 // 13-05
    ComboRow(0x0D06, 1027),                 // 13-06
    Ranged(Reported(HeldText(0x0D07, 1495)), "00000~65535"), // 13-07
    ComboRow(0x0D08, 1028),                 // 13-08
};
} // namespace

const PageDef CLynxPage13a::kPage {278, 13, 0, -1, kRows13a, {}, &LynxPolicy::kRefuseFirstPlan};

CLynxPage13a::CLynxPage13a(LynxPolicy& policy)
    : CParamPage(kPage, policy)
{
}

int CLynxPage13a::FaultCode(int item)
{
    return item >= 0 && item < int(std::size(kFaultCodes)) ? kFaultCodes[item] : -1;
}

int CLynxPage13a::FaultItem(int code)
{
    for (int item = 0; item < int(std::size(kFaultCodes)); ++item)
        if (kFaultCodes[item] == code)
            return item;
    return -1;
}

QString CLynxPage13a::ResetText(int item)
{
    return QString::fromLatin1(kResetCodes[item > 0 && item < int(std::size(kResetCodes)) ? item : 0]);
}

int CLynxPage13a::ResetItem(const QString& stored)
{
    for (int item = 1; item < int(std::size(kResetCodes)); ++item)
        if (stored == QLatin1String(kResetCodes[item]))
            return item;
    return 0;
}

void CLynxPage13a::OnPageInit()
{
    // The lists show codes: each row's item by its code, not by its place.
    if (HasEntry(kFaultRow))
        ComboOf(kFaultRow)->setCurrentIndex(FaultItem(CAtoi(Policy().EntryValue(Group(), kFaultRow))));
    if (HasEntry(kResetRow))
        ComboOf(kResetRow)->setCurrentIndex(ResetItem(Policy().EntryValue(Group(), kResetRow)));
    EditOf(kPasswordRow)->setEchoMode(QLineEdit::Password);
}

bool CLynxPage13a::RowValueText(int row, QString* text)
{
    if (row != kResetRow)
        return CParamPage::RowValueText(row, text);
    *text = ResetText(ComboOf(row)->currentIndex());
    return true;
}

std::optional<QString> CLynxPage13a::StoreText(int row) const
{
    switch (row) {
    case kFaultRow: {
        // A code the list does not hold keeps its text.
        const int code = FaultCode(ComboOf(row)->currentIndex());
        return code < 0 ? std::nullopt : std::optional<QString>(QString::number(code));
    }
    case kResetRow: return ResetText(ComboOf(row)->currentIndex());
    default: return CParamPage::StoreText(row);
    }
}

} // namespace lynx
