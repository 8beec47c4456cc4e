/*
 * Describes parameters 11-00 to 11-17 as two constant row tables, one for each page definition at
 * the end. Entry base plus row index gives the entry, and 0x0B00 plus the entry gives the
 * register: row 4 of the second page is 11-14 at 0x0B0E. Inserting or moving a row would therefore
 * shift the entries after it.
 */
#include "params/lynx/group11.h"
#include "params/lynx/lynxrows.h"

namespace lynx {

namespace {
// Shared by the four rows 11-04 to 11-07; one decimal, as in their range text.
constexpr Limits kSCurve {0.0, 4.0, 1};
// Shared across both pages, by 11-08, 11-09 and 11-10, so a change here reaches all three.
constexpr Limits kSkip {0.0, 650.0, 2};

// 11-01 replaces both its write check and its validate check with Untested, which leaves the
// typing filter of 1 to 16 as its judge.
constexpr ParamRow kRows11a[] = {
    ComboRow(0x0B00, 1025),                                      // 11-00
    WholeEdit(0x0B01, 1491, Limits {1, 16, 0}, "1~16")            // 11-01: judged by the typing limits
        .Typing(WholeFilter(1, 16))
        .WriteCheck(Untested())
        .ValidateCheck(Untested()),
    ComboRow(0x0B02, 1026),                                      // 11-02
    ComboRow(0x0B03, 1027),                                      // 11-03
    DecimalEdit(0x0B04, 1492, kSCurve, "0.0~4.0"),               // 11-04
    DecimalEdit(0x0B05, 1493, kSCurve, "0.0~4.0"),               // 11-05
    DecimalEdit(0x0B06, 1494, kSCurve, "0.0~4.0"),               // 11-06
    DecimalEdit(0x0B07, 1495, kSCurve, "0.0~4.0"),               // 11-07
    DecimalEdit(0x0B08, 1496, kSkip, "0.00~650.00").NeedsStop(), // 11-08
    DecimalEdit(0x0B09, 1497, kSkip, "0.00~650.00").NeedsStop(), // 11-09
};

constexpr ParamRow kRows11b[] = {
    DecimalEdit(0x0B0A, 1491, kSkip, "0.00~650.00").NeedsStop(),                     // 11-10
    DecimalEdit(0x0B0B, 1492, Limits {0.0, 30.0, 2}, "0.00~30.00").NeedsStop(),      // 11-11
    CountEdit(0x0B0C, 1493, 0, 100, "0~100"),                                        // 11-12
    ComboRow(0x0B0D, 1025),                                                          // 11-13
    DecimalEdit(0x0B0E, 1494, Limits {300.0, 800.0, 1}, "").WithRangeText(RangeOfRow(1349, "300.0~800.0")), // 11-14
    DecimalEdit(0x0B0F, 1495, Limits {0.0, 15.0, 2}, "0.00~15.00"),                  // 11-15
    CountEdit(0x0B10, 1496, 0, 200, "0~200"),                                        // 11-16
    CountEdit(0x0B11, 1497, 0, 200, "0~200"),                                        // 11-17
};
} // namespace

const PageDef CLynxPage11a {275, 11, 0, -1, kRows11a};
const PageDef CLynxPage11b {276, 11, 10, -1, kRows11b};

} // namespace lynx
