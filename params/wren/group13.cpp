#include "params/wren/group13.h"
#include "params/wren/wrenrows.h"
#include "wren/strings.h"

namespace wren {

namespace {
// The fault code each item of 13-02's list stands for.
constexpr int kFaultCodes[] = {0,  1,  2,  3,  4,  6,  8,  9,  12, 13, 14, 15, 16, 18,
                               19, 20, 21, 23, 24, 26, 27, 28, 29, 30, 32, 33, 34};
// 13-08: none, reset to the 50 Hz or the 60 Hz settings; any other value
// shows none.
constexpr int kResetCodes[] = {0, 1150, 1160};

constexpr ParamRow kRows13a[] = {
    ShownText(0x0D00, 1034),
    ShownText(0x0D01, 1035),
    ComboRow(0x0D02, 1028, Listed(kFaultCodes)).ReadOnly(),
    IntEdit(0x0D03, 1037, 0, 23, true).NeedsStop().WithRangeText(RangeShown(3, "0~23")),
    IntEdit(0x0D04, 1038, 0, 65535, true).NeedsStop().WithRangeText(RangeShown(4, "0~65535")),
    ComboRow(0x0D05, 1025).NeedsStop(),
    ComboRow(0x0D06, 1026).NeedsStop(),
    ShownText(0x0D07, 1039).Masked().ReadOnly(IDS_PASSWORD_COMMANDS).WithRangeText(RangeShown(7, "00000~65535")),
    ComboRow(0x0D08, 1027, Listed(kResetCodes, 0)).NeedsStop().StoredInDigits(5),
};
} // namespace

const PageDef CWrenPage13a {278, 13, 0, -1, kRows13a};

} // namespace wren
