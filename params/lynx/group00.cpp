/*
 * Lays out the three pages of group 00 as constant tables: each row ties a drive register to a
 * dialog control, its limits, its range text and its rules for typing and writing. The page
 * definitions at the end join each table to a template, the group number and the number of its
 * first entry. Nothing here runs steps of its own; a page is changed through its table.
 */
#include "params/lynx/group00.h"
#include "lynx/strings.h"
#include "params/lynx/lynxrows.h"

namespace lynx {

namespace {
constexpr ParamRow kRows00a[] = {
    ComboRow(0x0000, 1025),            // 00-00
    ComboRow(0x0001, 1026).ReadOnly(), // 00-01
    ComboRow(0x0002, 1027),            // 00-02
    ComboRow(0x0003, 1028),            // 00-03
    ComboRow(0x0004, 1029),            // 00-04
    // The drive refuses one source for both.
    ComboRow(0x0005, 1030).DiffersFrom(0x0006, IDS_SAME_FREQ_SOURCES), // 00-05
    ComboRow(0x0006, 1031).DiffersFrom(0x0005, IDS_SAME_FREQ_SOURCES), // 00-06
    ComboRow(0x0007, 1032),            // 00-07
    DecimalRow(0x0008, 1491, Limits {}) // 00-08: shown and stored, never written or checked
        .Typing(Filter {})
        .WriteCheck(Untested())
        .ValidateCheck(Untested())
        .ReadOnly()
        .Disabled()
        .WithRangeText(RangeStatic(1075, Always(RangeLabel {}), "0.00~650.00")),
    ComboRow(0x0009, 1033), // 00-09
};

// Limits give the lowest value, the highest value and the decimals.
constexpr Limits kTime {0.1, 3600.0, 1};
constexpr Limits kJogTime {0.1, 25.5, 1};

// Control numbers start again at 1025 and 1491 because each page has its own template. The range
// text is a literal apart from the limits, so the two must be changed together.
constexpr ParamRow kRows00b[] = {
    ComboRow(0x000A, 1025), // 00-10
    DecimalEdit(0x000B, 1491, Limits {0.0, 650.0, 2}, "0.00~650.00"),
    DecimalEdit(0x000C, 1492, Limits {0.01, 650.0, 2}, "0.01~650.00"),
    DecimalEdit(0x000D, 1493, Limits {0.0, 649.99, 2}, "0.00~649.99"),
    DecimalEdit(0x000E, 1494, kTime, "0.1~3600.0").NeedsStop(), // 00-14
    DecimalEdit(0x000F, 1495, kTime, "0.1~3600.0").NeedsStop(),
    DecimalEdit(0x0010, 1496, kTime, "0.1~3600.0").NeedsStop(),
    DecimalEdit(0x0011, 1497, kTime, "0.1~3600.0").NeedsStop(),
    DecimalEdit(0x0012, 1498, Limits {1.0, 25.0, 2}, "1.00~25.00").NeedsStop(), // 00-18
    DecimalEdit(0x0013, 1499, kJogTime, "0.1~25.5").NeedsStop(),
};

// The low byte of the register is the entry number in hexadecimal: 0x14 is entry 20.
constexpr ParamRow kRows00c[] = {
    DecimalEdit(0x0014, 1491, kJogTime, "0.1~25.5").NeedsStop(), // 00-20
};
} // namespace

const PageDef CLynxPage00a {134, 0, 0, -1, kRows00a};
const PageDef CLynxPage00b {5775, 0, 10, -1, kRows00b};
const PageDef CLynxPage00c {.templateId = 5776, .group = 0, .entryBase = 20, .rows = kRows00c, .okCancelShown = true};

} // namespace lynx
