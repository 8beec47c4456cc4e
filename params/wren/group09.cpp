/*
 * Describes the single tab of group 09, where the link's own settings are only displayed and the
 * remaining four rows can be written.
 */
#include "params/wren/group09.h"
#include "params/wren/wrenrows.h"

namespace wren {

namespace {
// Disabled and ReadOnly go together here: the first concerns the control, the second keeps the row
// from being written.
constexpr ParamRow LinkSetting(int reg, int id) { return ComboRow(reg, id).Disabled().ReadOnly(); }

// Used for both the write button and OK, because typing stops only values above 65: a 3 can be
// typed, then fails either check.
constexpr Limits kDelay {5, 65, 0};

constexpr ParamRow kRows09a[] = {
    IntEdit(0x0900, 1034, 1, 32).Typing(Filter {}).Disabled().ReadOnly().WithRangeText(RangeShown(0, "1~32")),
    LinkSetting(0x0901, 1025),
    LinkSetting(0x0902, 1026),
    LinkSetting(0x0903, 1027),
    LinkSetting(0x0904, 1028),
    LinkSetting(0x0905, 1029),
    DecimalEdit(0x0906, 1035, Limits {0.0, 25.5, 1}).NeedsStop().WithRangeText(RangeShown(6, "0.0~25.5")),
    ComboRow(0x0907, 1030).NeedsStop(),
    IntEdit(0x0908, 1036, 1, 20, true).NeedsStop().WithRangeText(RangeShown(8, "1~20")),
    IntEditUpTo(0x0909, 1037, 65).WriteCheck(Tested(kDelay)).ValidateCheck(Tested(kDelay)).NeedsStop()
        .WithRangeText(RangeShown(9, "5~65")),
};
// The lists from the last, then the edits in their order.
constexpr int kExchange09a[] = {7, 5, 4, 3, 2, 1, 0, 6, 8, 9};
} // namespace

// The exchange order holds row positions, so it has to follow any change in the order of kRows09a.
const PageDef CWrenPage09a {271, 9, 0, -1, kRows09a, kExchange09a};

} // namespace wren
