/*
 * Lays out parameters 10-00 to 10-22 as compile-time row tables and hands them to three page
 * definitions. A row ties a drive register to a control and carries its range, range text and stop
 * rule. Position in a table counts: the page's entry base plus the row index is the entry, and the
 * register is 0x0A00 plus that entry, so 10-19 is 0x0A13. Control ids such as 1491 return on each
 * page.
 */
#include "params/lynx/group10.h"
#include "params/lynx/lynxrows.h"

namespace lynx {

namespace {
// A whole number held within its bounds by the exchange alone and typed
// without limits of its own: a value outside them is named at the page's
// next exchange.
constexpr ParamRow FreeCount(int reg, int id, int lo, int hi, const char* text)
{
    // The empty filter replaces the typing limits only, and lo and hi stay with the row: 110 can
    // be typed into 10-09, though its range ends at 109.
    return CountEdit(reg, id, lo, hi, text).Typing(Filter {});
}

// The third number of Limits is the count of decimals, so {0.0, 10.0, 2} goes with "0.00~10.00".
// The text is a separate literal: change both together.
constexpr ParamRow kRows10a[] = {
    ComboRow(0x0A00, 1025).NeedsStop(),                                          // 10-00
    ComboRow(0x0A01, 1026).NeedsStop(),                                          // 10-01
    DecimalEdit(0x0A02, 1491, Limits {0.0, 100.0, 1}, "0.0~100.0").NeedsStop(),  // 10-02
    ComboRow(0x0A03, 1027).NeedsStop(),                                          // 10-03
    DecimalEdit(0x0A04, 1492, Limits {0.0, 10.0, 2}, "0.00~10.00").NeedsStop(),  // 10-04
    DecimalEdit(0x0A05, 1493, Limits {0.0, 10.0, 1}, "0.0~10.0").NeedsStop(),    // 10-05
    DecimalEdit(0x0A06, 1494, Limits {0.0, 100.0, 1}, "0.0~100.0").NeedsStop(),  // 10-06
    DecimalEdit(0x0A07, 1495, Limits {0.0, 10.0, 2}, "0.00~10.00").NeedsStop(),  // 10-07
    ComboRow(0x0A08, 1028).NeedsStop(),                                          // 10-08
    FreeCount(0x0A09, 1496, 0, 109, "0~109").NeedsStop(),                        // 10-09
};

// Only 10-10 and 10-14 need a stopped drive when written from here. Transmit Group is stricter, as
// it refuses the whole of group 10 while the drive runs.
constexpr ParamRow kRows10b[] = {
    DecimalEdit(0x0A0A, 1491, Limits {0.0, 2.5, 1}, "0.0~2.5").NeedsStop(),      // 10-10
    ComboRow(0x0A0B, 1025),                                                      // 10-11
    FreeCount(0x0A0C, 1492, 0, 100, "0~100"),                                    // 10-12
    DecimalEdit(0x0A0D, 1493, Limits {0.0, 25.5, 1}, "0.0~25.5"),                // 10-13
    FreeCount(0x0A0E, 1494, 0, 109, "0~109").NeedsStop(),                        // 10-14
    FreeCount(0x0A0F, 1495, 0, 30, "0~30"),                                      // 10-15
    FreeCount(0x0A10, 1496, 0, 100, "0~100"),                                    // 10-16
    DecimalEdit(0x0A11, 1497, Limits {0.0, 650.0, 2}, "0.00~650.00"),            // 10-17
    DecimalEdit(0x0A12, 1498, Limits {0.0, 25.5, 1}, "0.0~25.5"),                // 10-18
    DecimalEdit(0x0A13, 1499, Limits {0.0, 650.0, 2}, "0.00~650.00"),            // 10-19
};

// The two counts use CountEdit directly, not FreeCount, so they keep its typing limits.
constexpr ParamRow kRows10c[] = {
    DecimalEdit(0x0A14, 1491, Limits {0.0, 25.5, 1}, "0.0~25.5"), // 10-20
    CountEdit(0x0A15, 1492, 0, 999, "0~999").NeedsStop(),         // 10-21
    CountEdit(0x0A16, 1493, 0, 999, "0~999").NeedsStop(),         // 10-22
};
} // namespace

// Template id and entry base agree with this group's tabs in lynxgrouptable.cpp (298 from 0, 299
// from 10, 300 from 20); change them together.
const PageDef CLynxPage10a {298, 10, 0, -1, kRows10a};
const PageDef CLynxPage10b {299, 10, 10, -1, kRows10b};
const PageDef CLynxPage10c {300, 10, 20, -1, kRows10c};

} // namespace lynx
