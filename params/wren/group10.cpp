/*
 * Describes the three tabs of group 10 as constant row tables that share a few limits. The first
 * page also ties its two source lists together, so that neither can be written to match the other.
 * Register numbers are hex while the parameter numbers are decimal: 0x0A14 is 10-20, the first row
 * of the third page.
 */
#include "params/wren/group10.h"
#include "params/wren/wrenrows.h"
#include "wren/strings.h"

namespace wren {

namespace {
constexpr Limits kPercent {0.0, 100.0, 1};
// Shared by 10-04 and 10-07; 10-05 has the same bounds but one decimal, so it states its own
// limits.
constexpr Limits kTenTwo {0.0, 10.0, 2};
constexpr Limits kSeconds {0.0, 25.5, 1};
constexpr Limits kFreq {0.0, 650.0, 2};

// The first two rows name each other's register and the same message, so the rule holds whichever
// of the two is changed. Dropping one DiffersFrom would leave that side unchecked.
constexpr ParamRow kRows10a[] = {
    ComboRow(0x0A00, 1025).DiffersFrom(0x0A01, IDS_SAME_10_00_10_01),
    ComboRow(0x0A01, 1026).DiffersFrom(0x0A00, IDS_SAME_10_00_10_01),
    DecimalEdit(0x0A02, 1034, kPercent).WithRangeText(RangeShown(2, "0.0~100.0")),
    ComboRow(0x0A03, 1027).NeedsStop(),
    DecimalEdit(0x0A04, 1035, kTenTwo).WithRangeText(RangeShown(4, "0.00~10.00")),
    DecimalEdit(0x0A05, 1036, Limits {0.0, 10.0, 1}).WithRangeText(RangeShown(5, "0.0~10.0")),
    DecimalEdit(0x0A06, 1037, kPercent).WithRangeText(RangeShown(6, "0.0~100.0")),
    DecimalEdit(0x0A07, 1038, kTenTwo).WithRangeText(RangeShown(7, "0.00~10.00")),
    ComboRow(0x0A08, 1028),
    IntEdit(0x0A09, 1039, 0, 109, true).WithRangeText(RangeShown(9, "0~109")),
};

// Edit ids do not follow the rows throughout: 10-15 in row 5 uses 1042, and rows 6 to 9 go on with
// 1038 to 1041. Keep each id with its register when rows are moved.
constexpr ParamRow kRows10b[] = {
    DecimalEdit(0x0A0A, 1034, Limits {0.0, 2.5, 1}).WithRangeText(RangeShown(0, "0.0~2.5")),
    ComboRow(0x0A0B, 1025).NeedsStop(),
    IntEdit(0x0A0C, 1035, 0, 100, true).NeedsStop().WithRangeText(RangeShown(2, "0~100")),
    DecimalEdit(0x0A0D, 1036, kSeconds).NeedsStop().WithRangeText(RangeShown(3, "0.0~25.5")),
    IntEdit(0x0A0E, 1037, 0, 109, true).WithRangeText(RangeShown(4, "0~109")),
    IntEdit(0x0A0F, 1042, 0, 30, true).NeedsStop().WithRangeText(RangeShown(5, "0~30")),
    IntEdit(0x0A10, 1038, 0, 100, true).NeedsStop().WithRangeText(RangeShown(6, "0~100")),
    DecimalEdit(0x0A11, 1039, kFreq).NeedsStop().WithRangeText(RangeShown(7, "0.00~650.00")),
    DecimalEdit(0x0A12, 1040, kSeconds).NeedsStop().WithRangeText(RangeShown(8, "0.0~25.5")),
    DecimalEdit(0x0A13, 1041, kFreq).NeedsStop().WithRangeText(RangeShown(9, "0.00~650.00")),
};

constexpr ParamRow kRows10c[] = {
    DecimalEdit(0x0A14, 1034, kSeconds).NeedsStop().WithRangeText(RangeShown(0, "0.0~25.5")),
    IntEdit(0x0A15, 1035, 0, 999, true).WithRangeText(RangeShown(1, "0~999")),
    IntEdit(0x0A16, 1036, 0, 999, true).WithRangeText(RangeShown(2, "0~999")),
};
} // namespace

const PageDef CWrenPage10a {272, 10, 0, -1, kRows10a};
const PageDef CWrenPage10b {273, 10, 10, -1, kRows10b};
const PageDef CWrenPage10c {274, 10, 20, -1, kRows10c};

} // namespace wren
