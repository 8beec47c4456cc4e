/*
 * Describes the two pages of group 01 as tables of numeric edits. Most rows are settled by one
 * call with fixed limits; 01-00 and 01-01 replace the typing filter and the checks in the calls
 * chained after it.
 */
#include "params/lynx/group01.h"
#include "params/lynx/lynxrows.h"

namespace lynx {

namespace {
// This pair feeds both the write check and the validate check of 01-01, so the two judge a voltage
// by the same bounds.
constexpr Limits kVolt200 {170.0, 264.0, 1};
constexpr Limits kVolt400 {323.0, 528.0, 1};
constexpr Limits kFreq {0.10, 650.0, 2};
constexpr Limits kRatio {0.0, 100.0, 1};

// Typing in 01-01 starts at 0.0 although its checks start at 170.0 or 323.0: someone entering
// 170.0 passes through 1 and 17, which a filter with the checks' lower bound would have to refuse.
constexpr ParamRow kRows01a[] = {
    Ranged(WholeMemberRow(0x0100, 1491, Limits {0, 18, 0}), "0~18") // 01-00: judged by the typing limits
        .Typing(WholeFilter(0, 18))
        .WriteCheck(Untested())
        .ValidateCheck(Untested()),
    DecimalEdit(0x0101, 1492, kVolt200, "") // 01-01
        .Typing(KeyedFilter(D(0.0, 264.0, 1), ByDrive(kClassOnly, Limits {0.0, 264.0, 1}, Limits {0.0, 528.0, 1})))
        .WriteCheck(Tested(ByDrive(kClassOnly, kVolt200, kVolt400)))
        .ValidateCheck(Tested(ByDrive(kClassOnly, kVolt200, kVolt400)))
        .WithRangeText(RangeLiteral(1343, kClass2Else, "170.0~264.0", "323.0~528.0")),
    DecimalEdit(0x0102, 1493, Limits {0.20, 650.0, 2}, "0.20~650.00"),
    DecimalEdit(0x0103, 1494, kRatio, "0.0~100.0"),
    DecimalEdit(0x0104, 1495, kFreq, "0.10~650.00"),
    DecimalEdit(0x0105, 1496, kRatio, "0.0~100.0"),
    DecimalEdit(0x0106, 1497, kFreq, "0.10~650.00"),
    DecimalEdit(0x0107, 1498, kRatio, "0.0~100.0"),
    DecimalEdit(0x0108, 1499, kFreq, "0.10~650.00"),
    DecimalEdit(0x0109, 1500, kRatio, "0.0~100.0"),
};

constexpr ParamRow kRows01b[] = {
    DecimalEdit(0x010A, 1491, Limits {0.0, 10.0, 1}, "0.0~10.0").NeedsStop(), // 01-10
    DecimalEdit(0x010B, 1492, Limits {0.0, 10.0, 2}, "0.00~10.00"),
    DecimalEdit(0x010C, 1493, Limits {0.05, 10.0, 2}, "0.05~10.00"),
};
} // namespace

const PageDef CLynxPage01a {.templateId = 141, .group = 1, .entryBase = 0, .rows = kRows01a, .okCancelShown = true};
const PageDef CLynxPage01b {.templateId = 143, .group = 1, .entryBase = 10, .rows = kRows01b, .okCancelShown = true};

} // namespace lynx
