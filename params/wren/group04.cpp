/*
 * Describes the two tabs of group 04 as constant row tables. The first page decides row by row,
 * through NeedsStop, whether the drives must stand; the second sets one write plan for the page as
 * a whole.
 */
#include "params/wren/group04.h"
#include "params/wren/wrenpolicy.h"
#include "params/wren/wrenrows.h"

namespace wren {

namespace {
// Lists take control ids from 1025 and edits from 1034, counted separately, so 04-06 in row 6 has
// edit 1037, next after the 1036 of row 3.
constexpr ParamRow kRows04a[] = {
    ComboRow(0x0400, 1025).NeedsStop(),
    IntEdit(0x0401, 1034, 1, 400).NeedsStop().WithRangeText(RangeShown(1, "1~400")),
    IntEdit(0x0402, 1035, 0, 1000).WithRangeText(RangeShown(2, "0~1000")),
    IntEdit(0x0403, 1036, 0, 100).WithRangeText(RangeShown(3, "0~100")),
    ComboRow(0x0404, 1026),
    ComboRow(0x0405, 1027),
    IntEdit(0x0406, 1037, 1, 400).NeedsStop().WithRangeText(RangeShown(6, "1~400")),
    IntEdit(0x0407, 1038, 0, 1000).WithRangeText(RangeShown(7, "0~1000")),
    IntEdit(0x0408, 1039, 0, 100).WithRangeText(RangeShown(8, "0~100")),
    ComboRow(0x0409, 1028),
};

constexpr ParamRow kRows04b[] = {
    ComboRow(0x040A, 1025),
    ComboRow(0x040B, 1026),
    IntEdit(0x040C, 1034, 0, 1000).WithRangeText(RangeShown(2, "0~1000")),
    IntEdit(0x040D, 1035, 0, 100).WithRangeText(RangeShown(3, "0~100")),
    ComboRow(0x040E, 1027),
    ComboRow(0x040F, 1028),
};
} // namespace

const PageDef CWrenPage04a {176, 4, 0, -1, kRows04a};
// The plan applies to the page, so a row that needs stopped drives does not belong in this table.
const PageDef CWrenPage04b {177, 4, 10, -1, kRows04b, {}, &WrenPolicy::kAnyRunStatePlan};

} // namespace wren
