/*
 * Sets out the three pages of group 03 as row tables, mostly lists and plain edits. Two rows hold
 * a five-digit value but are written by different rules: 03-09 weighs its digits as bits, while
 * 03-10 reads them as a decimal number.
 */
#include "params/lynx/group03.h"
#include "params/lynx/lynxrows.h"

namespace lynx {

namespace {
constexpr int kFixedDigitsStatic = 1335;
// Counts the leading digits that 03-10 keeps; its list supplies only the one after them.
constexpr int kFixedDigits = 4; // 03-10's digits the page only shows

// In 03-09 the lists run from S5 down to S1, so their order matters: with only S5 and S1 set, the
// digits 10001 are written as 16 + 1 = 17.
constexpr ParamRow kRows03a[] = {
    ComboRow(0x0300, 1025), // 03-00
    ComboRow(0x0301, 1026),
    ComboRow(0x0302, 1027),
    ComboRow(0x0303, 1028),
    ComboRow(0x0304, 1029),
    ComboRow(0x0305, 1030),
    DecimalEdit(0x0306, 1491, Limits {0.0, 5.0, 2}, "0.00~5.00"), // 03-06
    ComboRow(0x0307, 1031),                                      // 03-07
    CountEdit(0x0308, 1492, 1, 200, "1~200"),                    // 03-08
    Ranged(DigitRow(0x0309, {1032, 1033, 1077, 1078, 1079}, 5, 2), "S5~S1  0:常开接点  1:常闭接点"), // 03-09
};

// For 03-10, kept digits 0010 and a list digit of 1 make 00101, written as 101, where the weighing
// of 03-09 would give 5.
constexpr ParamRow kRows03b[] = {
    ComboRow(0x030A, 1025) // 03-10
        .KeepsDigits(kFixedDigits)
        .WithRangeText(RangeStatic(kFixedDigitsStatic, Always(RangeLabel {}), "0000").Leading()),
    ComboRow(0x030B, 1026), // 03-11
    ComboRow(0x030C, 1027),
    DecimalEdit(0x030D, 1491, Limits {0.0, 650.0, 2}, "0.00~650.00").NeedsStop(), // 03-13
    DecimalEdit(0x030E, 1492, Limits {0.0, 30.0, 2}, "0.00~30.00").NeedsStop(),
    DecimalEdit(0x030F, 1493, Limits {0.1, 15.0, 1}, "0.1~15.0"),
    DecimalEdit(0x0310, 1494, Limits {0.1, 10.0, 1}, "0.1~10.0"),
    DecimalEdit(0x0311, 1495, Limits {0.0, 20.0, 2}, "0.00~20.00"),
    DecimalEdit(0x0312, 1496, Limits {0.0, 20.0, 2}, "0.00~20.00"),
    ComboRow(0x0313, 1028), // 03-19
};

constexpr ParamRow kRows03c[] = {
    CountEdit(0x0314, 1491, 0, 63, "0~63"), // 03-20
    CountEdit(0x0315, 1492, 0, 63, "0~63"),
    CountEdit(0x0316, 1493, 0, 9999, "0~9999"),
    CountEdit(0x0317, 1494, 0, 9999, "0~9999"),
    ComboRow(0x0318, 1025),                                         // 03-24
    WholeEdit(0x0319, 1495, Limits {5, 100, 0}, "5~100"),            // 03-25
    DecimalEdit(0x031A, 1496, Limits {0.0, 50.0, 1}, "0.0~50.0"), // 03-26
};
} // namespace

const PageDef CLynxPage03a {174, 3, 0, -1, kRows03a};
const PageDef CLynxPage03b {175, 3, 10, -1, kRows03b};
const PageDef CLynxPage03c {5777, 3, 20, -1, kRows03c};

} // namespace lynx
