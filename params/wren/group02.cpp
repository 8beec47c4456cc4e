#include "params/wren/group02.h"
#include "params/wren/wrenrows.h"

namespace wren {

namespace {
// The write button tests with a tolerance of 0.00001.
constexpr ParamRow WideWrite(ParamRow row)
{
    return row.WriteCheck(row.write.Tolerance(0.00001));
}

constexpr ParamRow kRows02a[] = {
    WideWrite(DecimalEdit(0x0200, 1034, Limits {0.0, 6553.5, 1})).NeedsStop().WithRangeText(RangeShown(0, "0.0~6553.5")),
    // Typing refuses a value below 0.1 too.
    WideWrite(DecimalEdit(0x0201, 1035, Limits {0.1, 6553.5, 1}).Typing(D(0.1, 6553.5, 1)))
        .NeedsStop()
        .WithRangeText(RangeShown(1, "0.1~6553.5")),
    WideWrite(DecimalEdit(0x0202, 1036, Limits {0.0, 100.0, 1})).WithRangeText(RangeShown(2, "0.0~100.0")),
    IntEdit(0x0203, 1037, 0, 39000, true).NeedsStop().WithRangeText(RangeShown(3, "0~39000")),
};
} // namespace

const PageDef CWrenPage02a {173, 2, 0, -1, kRows02a};

} // namespace wren
