/*
 * Describes the eight pages of group 25 as constant tables of rows, which WholeNumberPage turns
 * into page definitions. A row's register is 0x1900 plus its parameter number, so 25-37 is 0x1925.
 * Where a page passes a second table, that one lists row positions in the order of the exchange,
 * which can differ from the order of the rows.
 */
#include "params/orca/group25.h"
#include "params/orca/orcarows.h"
#include "params/orca/wholerows.h"

namespace orca {

namespace {
// 25-00: typed as any number, shown and stored as it stands; its button
// writes it as a whole number.
constexpr ParamRow TextRow(int reg, int id)
{
    ParamRow r;
    r.reg = reg;
    r.id = id;
    return r.ShownAs(TextRule::Unchanged).StoredAs(TextRule::Unchanged);
}

// kExchangeOrder25a indexes this array by position: its 10 means the last row, 25-10. A row added
// or moved here needs that table changed too.
constexpr ParamRow kRows25a[] = {
    TextRow(0x1900, 1044),                               // 25-00
    IntRow(0x1901, 1034, 9800, 10200),                   // 25-01
    ComboRow(0x1902, 1026),                              // 25-02
    IntRow(0x1903, 1036, 0, 65535),                      // 25-03
    IntRow(0x1904, 1037, -20, 20),                       // 25-04
    IntRow(0x1905, 1038, -20, 20),                       // 25-05
    IntRow(0x1906, 1039, -20, 20),                       // 25-06
    IntRow(0x1907, 1040, -32768, 32767),                 // 25-07
    IntRow(0x1908, 1041, -32768, 32767),                 // 25-08
    IntRow(0x1909, 1042, -32768, 32767),                 // 25-09
    IntRow(0x190A, 1043, -32768, 32767).Ids(1031, 1027), // 25-10
};
// The int edits 1034, 1043, 1036 to 1042, then the text of 1044.
constexpr int kExchangeOrder25a[] = {1, 10, 3, 4, 5, 6, 7, 8, 9, 2, 0};

// The two numbers bound the signed rows, end not included: 0 and 7 mark rows 0 to 6. In kRows25d,
// 6 and 10 mark rows 6 to 9, counted from 25-31.
constexpr auto kRows25b = TenSettings(0x190B, 0, 7);  // 25-11 to 25-17 signed
constexpr auto kRows25c = TenSettings(0x1915);
constexpr auto kRows25d = TenSettings(0x191F, 6, 10); // 25-37 to 25-40 signed
constexpr auto kRows25e = TenSettings(0x1929, 0, 10); // signed
constexpr auto kRows25f = TenSettings(0x1933, 0, 5);  // 25-51 to 25-55 signed
constexpr auto kRows25g = TenSettings(0x193D);

constexpr ParamRow kRows25h[] = {
    FreeIntRow(0x1947, 1034),              // 25-71
    IntRow(0x1948, 1035, 0, 65535), // 25-72
    IntRow(0x1949, 1036, 0, 65535), // 25-73
    FreeIntRow(0x194A, 1037),              // 25-74
    IntRow(0x194B, 1038, 0, 65535), // 25-75
    ComboRow(0x194C, 1025),                // 25-76
    ComboRow(0x194D, 1026),                // 25-77
    ComboRow(0x194E, 1027),                // 25-78
    ComboRow(0x194F, 1028),                // 25-79
};
} // namespace

// The first argument must agree with the tab's template in the group table: 224 to 230, then 223.
// The fourth grows with the page's first parameter: 678 + 11 = 689 for 25-11.
const PageDef COrcaPage25a = WholeNumberPage(224, 25, 0, 678, kRows25a, kExchangeOrder25a);
const PageDef COrcaPage25b = WholeNumberPage(225, 25, 11, 689, kRows25b, kRowOneTenFirst);
const PageDef COrcaPage25c = WholeNumberPage(226, 25, 21, 699, kRows25c, kRowOneTenFirst);
const PageDef COrcaPage25d = WholeNumberPage(227, 25, 31, 709, kRows25d, kRowOneTenFirst);
const PageDef COrcaPage25e = WholeNumberPage(228, 25, 41, 719, kRows25e, kRowOneTenFirst);
const PageDef COrcaPage25f = WholeNumberPage(229, 25, 51, 729, kRows25f, kRowOneTenFirst);
const PageDef COrcaPage25g = WholeNumberPage(230, 25, 61, 739, kRows25g, kRowOneTenFirst);
const PageDef COrcaPage25h = WholeNumberPage(223, 25, 71, 749, kRows25h);

} // namespace orca
