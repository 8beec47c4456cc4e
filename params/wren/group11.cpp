/*
 * Describes the two tabs of group 11 as constant row tables, with a helper for the four S-curve
 * rows. The skip frequencies are split between the pages and share kFreq, but the second page is
 * written under a different plan.
 */
#include "params/wren/group11.h"
#include "params/wren/wrenpolicy.h"
#include "params/wren/wrenrows.h"

namespace wren {

namespace {
constexpr Limits kCurve {0.0, 4.0, 1};
constexpr Limits kFreq {0.0, 650.0, 2};

// Puts NeedsStop and the range text in one place for 11-04 to 11-07; the text must agree with
// kCurve.
constexpr ParamRow Curve(int reg, int id, int row)
{
    return DecimalEdit(reg, id, kCurve).NeedsStop().WithRangeText(RangeShown(row, "0.0~4.0"));
}

constexpr ParamRow kRows11a[] = {
    ComboRow(0x0B00, 1025).NeedsStop(),
    IntEdit(0x0B01, 1034, 1, 16, true).NeedsStop().WithRangeText(RangeShown(1, "1~16")),
    ComboRow(0x0B02, 1026).NeedsStop(),
    ComboRow(0x0B03, 1027).NeedsStop(),
    Curve(0x0B04, 1035, 4),
    Curve(0x0B05, 1036, 5),
    Curve(0x0B06, 1037, 6),
    Curve(0x0B07, 1038, 7),
    DecimalEdit(0x0B08, 1039, kFreq).WithRangeText(RangeShown(8, "0.00~650.00")),
    DecimalEdit(0x0B09, 1040, kFreq).WithRangeText(RangeShown(9, "0.00~650.00")),
};

constexpr ParamRow kRows11b[] = {
    DecimalEdit(0x0B0A, 1034, kFreq).WithRangeText(RangeShown(0, "0.00~650.00")),
    DecimalEdit(0x0B0B, 1035, Limits {0.0, 30.0, 2}).WithRangeText(RangeShown(1, "0.00~30.00")),
};
} // namespace

const PageDef CWrenPage11a {275, 11, 0, -1, kRows11a};
// This plan skips the run-state read for the page, so no row in kRows11b may carry NeedsStop.
const PageDef CWrenPage11b {276, 11, 10, -1, kRows11b, {}, &WrenPolicy::kAnyRunStatePlan};

} // namespace wren
