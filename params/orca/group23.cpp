/*
 * Defines eight pages of whole-number settings as tables. The first and last are written out row
 * by row, since their ranges and controls vary; the six between come from TenSettings, given just
 * the first register. WholeNumberPage then wraps each table into its PageDef.
 */
#include "params/orca/group23.h"
#include "params/orca/orcarows.h"
#include "params/orca/wholerows.h"

namespace orca {

namespace {
constexpr ParamRow kRows23a[] = {
    TypedOnlyIntRow(0x1700, 1034, 10000, 65535), // 23-00
    TypedOnlyIntRow(0x1701, 1035, 43733, 65535), // 23-01
    IntRow(0x1702, 1036, 0, 2),                  // 23-02
    IntRow(0x1703, 1037, 0, 65535),              // 23-03
    IntRow(0x1704, 1038, 0, 200),                // 23-04
    IntRow(0x1705, 1039, 0, 200),                // 23-05
    IntRow(0x1706, 1040, 0, 200),                // 23-06
    IntRow(0x1707, 1041, 0, 65535),              // 23-07
    IntRow(0x1708, 1042, 0, 65535),              // 23-08
    IntRow(0x1709, 1043, 0, 65535),              // 23-09
};
// Declared auto because a function cannot return a built-in array. Each call starts ten registers
// after the last: 0x170A is 23-10 and 0x1714 is 23-20.
constexpr auto kRows23b = TenSettings(0x170A);
constexpr auto kRows23c = TenSettings(0x1714);
constexpr auto kRows23d = TenSettings(0x171E);
constexpr auto kRows23e = TenSettings(0x1728);
constexpr auto kRows23f = TenSettings(0x1732);
constexpr auto kRows23g = TenSettings(0x173C);
// Registers are 0x1700 plus the parameter number, so 23-70 is 0x1746.
constexpr ParamRow kRows23h[] = {
    FreeIntRow(0x1746, 1034),              // 23-70
    IntRow(0x1747, 1035, 0, 65535), // 23-71
    IntRow(0x1748, 1036, 0, 65535), // 23-72
    FreeIntRow(0x1749, 1037),              // 23-73
    IntRow(0x174A, 1038, 0, 65535), // 23-74
    IntRow(0x174B, 1039, 0, 65535), // 23-75
    IntRow(0x174C, 1040, 0, 65535), // 23-76
    ComboRow(0x174D, 1025),                // 23-77
    ComboRow(0x174E, 1026),                // 23-78
};
} // namespace

const PageDef COrcaPage23a = WholeNumberPage(195, 23, 0, 597, kRows23a, kRowOneTenFirst);
const PageDef COrcaPage23b = WholeNumberPage(196, 23, 10, 607, kRows23b, kRowOneTenFirst);
const PageDef COrcaPage23c = WholeNumberPage(197, 23, 20, 617, kRows23c, kRowOneTenFirst);
const PageDef COrcaPage23d = WholeNumberPage(198, 23, 30, 627, kRows23d, kRowOneTenFirst);
const PageDef COrcaPage23e = WholeNumberPage(199, 23, 40, 637, kRows23e, kRowOneTenFirst);
const PageDef COrcaPage23f = WholeNumberPage(200, 23, 50, 647, kRows23f, kRowOneTenFirst);
const PageDef COrcaPage23g = WholeNumberPage(201, 23, 60, 657, kRows23g, kRowOneTenFirst);
// Nine rows, so this page leaves out the kRowOneTenFirst order that the ten-row pages pass.
const PageDef COrcaPage23h = WholeNumberPage(202, 23, 70, 667, kRows23h);

} // namespace orca
