/*
 * Describes the single tab of group 07 and the order in which its rows are exchanged, which
 * differs from the order in which they are listed.
 */
#include "params/wren/group07.h"
#include "params/wren/wrenrows.h"

namespace wren {

namespace {
constexpr ParamRow kRows07a[] = {
    ComboRow(0x0700, 1025).NeedsStop(),
    DecimalEdit(0x0701, 1034, Limits {0.0, 800.0, 1}).NeedsStop().WithRangeText(RangeShown(1, "0.0~800.0")),
    IntEdit(0x0702, 1035, 0, 10, true).NeedsStop().WithRangeText(RangeShown(2, "0~10")),
    ComboRow(0x0703, 1026).NeedsStop(),
    ComboRow(0x0704, 1027).NeedsStop(),
    DecimalEdit(0x0705, 1036, Limits {1.0, 300.0, 1}).NeedsStop().WithRangeText(RangeShown(5, "1.0~300.0")),
    DecimalEdit(0x0706, 1037, Limits {0.10, 10.0, 2}).NeedsStop().WithRangeText(RangeShown(6, "0.10~10.00")),
    IntEdit(0x0707, 1038, 0, 20, true).NeedsStop().WithRangeText(RangeShown(7, "0~20")),
    DecimalEdit(0x0708, 1039, Limits {0.0, 25.5, 1}).NeedsStop().WithRangeText(RangeShown(8, "0.0~25.5")),
    ComboRow(0x0709, 1028).NeedsStop(),
};
// The lists, the texts, then 07-07's bounds before 07-02's.
constexpr int kExchange07a[] = {9, 4, 3, 0, 1, 5, 6, 8, 7, 2};
} // namespace

// kExchange07a holds row positions, not register or control numbers: its leading 9 is 07-09. It
// names each of the ten rows once, so moving a row in kRows07a means renumbering it here too.
const PageDef CWrenPage07a {269, 7, 0, -1, kRows07a, kExchange07a};

} // namespace wren
