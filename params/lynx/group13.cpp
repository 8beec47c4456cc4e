#include "params/lynx/group13.h"
#include "lynx/valueformat.h"
#include "params/lynx/lynxpolicy.h"
#include "params/lynx/lynxrows.h"

namespace lynx {

namespace {
constexpr int kResetRow = 8; // 13-08

// The fault code each item of 13-02's list stands for; a code the drive
// does not know selects no item and keeps its text.
constexpr int kFaultCodes[] = {0,  1,  2,  3,  4,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 18, 19, 20, 21,
                               23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 38, 39, 40, 41, 42, 43};
// 13-08: no operation, the factory settings for 50 or 60 Hz, the reset by
// code 1112; any other value shows no operation.
constexpr int kResetCodes[] = {0, 1150, 1160, 1112};

constexpr ParamRow kRows13a[] = {
    Reported(HeldTextRow(0x0D00, 1491)),                              // 13-00
    Reported(HeldTextRow(0x0D01, 1492)),                              // 13-01
    Reported(ComboRow(0x0D02, 1025, Listed(kFaultCodes))),         // 13-02
    CountEdit(0x0D03, 1493, 0, 23, "0~23"),                        // 13-03
    CountEdit(0x0D04, 1494, 0, 65535, "0~65535"),                  // 13-04
    ComboRow(0x0D05, 1026),                                        // 13-05
    ComboRow(0x0D06, 1027),                                        // 13-06
    Ranged(Reported(HeldTextRow(0x0D07, 1495)).Masked(), "00000~65535"), // 13-07
    ComboRow(0x0D08, 1028, Listed(kResetCodes, 0)),                // 13-08
};
} // namespace

const PageDef CLynxPage13a::kPage {278, 13, 0, -1, kRows13a, {}, &LynxPolicy::kRefuseFirstPlan};

CLynxPage13a::CLynxPage13a(LynxPolicy& policy)
    : CParamPage(kPage, policy)
{
}

std::optional<QString> CLynxPage13a::StoreText(int row) const
{
    const std::optional<QString> text = CParamPage::StoreText(row);
    if (row != kResetRow || !text)
        return text;
    return FormatRegister(EntryFormat(Group(), row), std::uint16_t(text->toInt()));
}

} // namespace lynx
