/*
 * Spreads one mode list, one frequency and 32 times over four pages of constant rows. The times
 * share the range of TimeRow, while 05-01 goes through FreqRow because its unit follows the drive.
 * Registers jump from 0x0501 to 0x0511 between the two kinds, but the edit ids simply run on from
 * 1034 to 1035.
 */
#include "params/orca/group05.h"
#include "params/orca/orcarows.h"

namespace orca {

namespace {
// An acceleration or deceleration time in seconds.
constexpr ParamRow TimeRow(int reg, int id) { return DecimalRow(reg, id, Limits {0.1, 6000.0, 1}); }

constexpr ParamRow kRows05a[] = {
    ComboRow(0x0500, 1025),  // 05-00
    FreqRow(0x0501, 1034),   // 05-01
    TimeRow(0x0511, 1035), TimeRow(0x0512, 1036), TimeRow(0x0513, 1037), TimeRow(0x0514, 1038), // 05-17..05-20
    TimeRow(0x0515, 1039), TimeRow(0x0516, 1040), TimeRow(0x0517, 1041), TimeRow(0x0518, 1042), // 05-21..05-24
};

// Edit ids start again at 1034 on each page, so an id identifies a row only together with its
// page.
constexpr ParamRow kRows05b[] = {
    TimeRow(0x0519, 1034), TimeRow(0x051A, 1035), TimeRow(0x051B, 1036), TimeRow(0x051C, 1037), // 05-25..05-28
    TimeRow(0x051D, 1038), TimeRow(0x051E, 1039), TimeRow(0x051F, 1040), TimeRow(0x0520, 1041), // 05-29..05-32
    TimeRow(0x0521, 1042), TimeRow(0x0522, 1043),                                               // 05-33, 05-34
};

constexpr ParamRow kRows05c[] = {
    TimeRow(0x0523, 1034), TimeRow(0x0524, 1035), TimeRow(0x0525, 1036), TimeRow(0x0526, 1037), // 05-35..05-38
    TimeRow(0x0527, 1038), TimeRow(0x0528, 1039), TimeRow(0x0529, 1040), TimeRow(0x052A, 1041), // 05-39..05-42
    TimeRow(0x052B, 1042), TimeRow(0x052C, 1043),                                               // 05-43, 05-44
};

constexpr ParamRow kRows05d[] = {
    TimeRow(0x052D, 1034), TimeRow(0x052E, 1035), TimeRow(0x052F, 1036), TimeRow(0x0530, 1037), // 05-45..05-48
};
} // namespace

// The third number counts rows, not parameters: 05b has 10 there and begins with 05-25.
const PageDef COrcaPage05a {156, 5, 0, 119, kRows05a};
const PageDef COrcaPage05b {157, 5, 10, 129, kRows05b};
const PageDef COrcaPage05c {158, 5, 20, 139, kRows05c};
const PageDef COrcaPage05d {159, 5, 30, 149, kRows05d};

} // namespace orca
