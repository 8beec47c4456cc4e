/*
 * Describes the two tabs of group 03 as constant row tables, with two maps for lists whose values
 * skip a number. Because the group has gaps, a row's position on the page and its parameter number
 * drift apart, and both must be kept right when a row is added.
 */
#include "params/wren/group03.h"
#include "params/wren/wrenrows.h"

namespace wren {

namespace {
// From item 5 on, the value is the item number plus one: item 4 stands for 4, item 5 for 6.
constexpr ComboMap kNoFive {1, 0, 4};    // items 0-4, then 6 on
// Here the shift begins later: item 11 stands for 11, item 12 for 13.
constexpr ComboMap kNoTwelve {1, 0, 11}; // items 0-11, then 13 on

// RangeShown counts rows, not parameter numbers: without an 03-05, 03-06 is row 5. The five lists
// of 03-09 share one row and form one binary number, so the digits 1 0 0 0 1 give 16 + 1 = 17.
constexpr ParamRow kRows03a[] = {
    ComboRow(0x0300, 1025, kNoFive).NeedsStop(),
    ComboRow(0x0301, 1026, kNoFive).NeedsStop(),
    ComboRow(0x0302, 1027, kNoFive).NeedsStop(),
    ComboRow(0x0303, 1028, kNoFive).NeedsStop(),
    ComboRow(0x0304, 1029, kNoFive).NeedsStop(),
    DecimalEdit(0x0306, 1034, Limits {0.0, 650.0, 2}).NeedsStop().WithRangeText(RangeShown(5, "0.00~650.00")),
    ComboRow(0x0307, 1030).NeedsStop(),
    IntEdit(0x0308, 1035, 1, 100).NeedsStop().WithRangeText(RangeShown(7, "1~100")),
    // S5 first: the register's bit 4; S1 last, its bit 0.
    DigitRow(0x0309, {1031, 1032, 1033, 1077, 1078}, 5, 2).NeedsStop().WithRangeText(RangeShown(8, "S5 S4 S3 S2 S1   0:NO 1:NC")),
    ComboRow(0x030B, 1079, kNoTwelve).NeedsStop(),
};

constexpr ParamRow kRows03b[] = {
    DecimalEdit(0x030D, 1034, Limits {0.0, 650.0, 2}).WithRangeText(RangeShown(0, "0.00~650.00")),
    DecimalEdit(0x030E, 1035, Limits {0.0, 30.0, 2}).WithRangeText(RangeShown(1, "0.00~30.00")),
    DecimalEdit(0x030F, 1036, Limits {0.1, 15.0, 1}).NeedsStop().WithRangeText(RangeShown(2, "0.1~15.0")),
    DecimalEdit(0x0310, 1037, Limits {0.1, 10.0, 1}).NeedsStop().WithRangeText(RangeShown(3, "0.1~10.0")),
    DecimalEdit(0x0311, 1038, Limits {0.0, 20.0, 2}).NeedsStop().WithRangeText(RangeShown(4, "0.00~20.00")),
    DecimalEdit(0x0312, 1039, Limits {0.0, 20.0, 2}).NeedsStop().WithRangeText(RangeShown(5, "0.00~20.00")),
    ComboRow(0x0313, 1025).NeedsStop(),
};
} // namespace

const PageDef CWrenPage03a {174, 3, 0, -1, kRows03a};
// Entry 10 is 03-13, because three numbers before it are not in the group.
const PageDef CWrenPage03b {175, 3, 10, -1, kRows03b};

} // namespace wren
