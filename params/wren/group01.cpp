/*
 * Builds the rows of the two tabs of group 01 at compile time and publishes each table through its
 * own PageDef. A register's high byte is the group and its low byte the parameter number in hex,
 * so 0x010A is 01-10. RangeShown takes the row's position within its page, which is why the count
 * starts again at 0 in the second table.
 */
#include "params/wren/group01.h"
#include "params/wren/wrenrows.h"

namespace wren {

namespace {
// The third member is the number of decimals, in step with range texts such as 0.0~100.0 here and
// 0.10~650.00 for kFreq.
constexpr Limits kRatio {0.0, 100.0, 1};
constexpr Limits kFreq {0.10, 650.0, 2};

constexpr ParamRow kRows01a[] = {
    IntEdit(0x0100, 1034, 1, 7, true).NeedsStop().WithRangeText(RangeShown(0, "1~7")),
    DecimalEdit(0x0101, 1035, Limits {198.0, 256.0, 1}).NeedsStop().WithRangeText(RangeShown(1, "198.0~256.0")),
    DecimalEdit(0x0102, 1036, Limits {0.20, 650.0, 2}).NeedsStop().WithRangeText(RangeShown(2, "0.20~650.00")),
    DecimalEdit(0x0103, 1037, kRatio).NeedsStop().WithRangeText(RangeShown(3, "0.0~100.0")),
    DecimalEdit(0x0104, 1038, kFreq).NeedsStop().WithRangeText(RangeShown(4, "0.10~650.00")),
    DecimalEdit(0x0105, 1039, kRatio).NeedsStop().WithRangeText(RangeShown(5, "0.0~100.0")),
    DecimalEdit(0x0106, 1040, kFreq).NeedsStop().WithRangeText(RangeShown(6, "0.10~650.00")),
    DecimalEdit(0x0107, 1041, kRatio).NeedsStop().WithRangeText(RangeShown(7, "0.0~100.0")),
    DecimalEdit(0x0108, 1042, kFreq).NeedsStop().WithRangeText(RangeShown(8, "0.10~650.00")),
    DecimalEdit(0x0109, 1043, kRatio).NeedsStop().WithRangeText(RangeShown(9, "0.0~100.0")),
};

constexpr ParamRow kRows01b[] = {
    DecimalEdit(0x010A, 1034, Limits {0.0, 10.0, 1}).WithRangeText(RangeShown(0, "0.0~10.0")),
    DecimalEdit(0x010B, 1035, Limits {0.0, 10.0, 2}).NeedsStop().WithRangeText(RangeShown(1, "0.00~10.00")),
};
} // namespace

const PageDef CWrenPage01a {141, 1, 0, -1, kRows01a};
// The third member is the group-wide entry of the page's first row: the first page holds entries 0
// to 9, so this one starts at 10.
const PageDef CWrenPage01b {143, 1, 10, -1, kRows01b};

} // namespace wren
