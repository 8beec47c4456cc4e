/*
 * Describes the single tab of group 08, with a helper for its three stall levels and its own
 * exchange order.
 */
#include "params/wren/group08.h"
#include "params/wren/wrenrows.h"

namespace wren {

namespace {
// Typing 150 passes through 1 and 15, both below 50, so typing is held to the upper bound and the
// lower one is tested at OK: 30 can be typed but fails there.
constexpr ParamRow StallLevel(int reg, int id, int row)
{
    return IntEditUpTo(reg, id, 200).ValidateCheck(Tested(Limits {50, 200, 0})).NeedsStop().WithRangeText(RangeShown(row, "50~200"));
}

constexpr ParamRow kRows08a[] = {
    DigitRow(0x0800, {1025, 1031, 1032, 1033, 1077}, 5, 2).NeedsStop(),
    StallLevel(0x0801, 1034, 1),
    StallLevel(0x0802, 1035, 2),
    StallLevel(0x0803, 1036, 3),
    DecimalEdit(0x0804, 1037, Limits {350.0, 390.0, 1}).WithRangeText(RangeShown(4, "350.0~390.0")),
    ComboRow(0x0805, 1026).NeedsStop(),
    ComboRow(0x0806, 1027).NeedsStop(),
    ComboRow(0x0807, 1028).NeedsStop(),
    ComboRow(0x0808, 1029).NeedsStop(),
    ComboRow(0x0809, 1030).NeedsStop(),
};
// The lists from the last, 08-04's text, then the levels from 08-03 back.
constexpr int kExchange08a[] = {0, 9, 8, 7, 6, 5, 4, 3, 2, 1};
} // namespace

const PageDef CWrenPage08a {270, 8, 0, -1, kRows08a, kExchange08a};

} // namespace wren
