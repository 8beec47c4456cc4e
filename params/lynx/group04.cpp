/*
 * Tabulates the analog pages of group 04 as lists and whole-number edits. Limits are passed as two
 * plain integers, lowest then highest, with the shown range repeated as text.
 */
#include "params/lynx/group04.h"
#include "params/lynx/lynxrows.h"

namespace lynx {

namespace {
// Lists and edits are numbered separately, from 1025 and from 1491, so a control number follows
// the row's kind and not its place in the table.
constexpr ParamRow kRows04a[] = {
    ComboRow(0x0400, 1025),                                 // 04-00
    CountEdit(0x0401, 1491, 1, 200, "1~200"),               // 04-01
    CountEdit(0x0402, 1492, 0, 1000, "0~1000").NeedsStop(), // 04-02
    CountEdit(0x0403, 1493, 0, 100, "0~100").NeedsStop(),
    ComboRow(0x0404, 1026).NeedsStop(),
    ComboRow(0x0405, 1027).NeedsStop(),
    CountEdit(0x0406, 1494, 1, 200, "1~200").NeedsStop(), // 04-06
    CountEdit(0x0407, 1495, 0, 1000, "0~1000").NeedsStop(),
    CountEdit(0x0408, 1496, 0, 100, "0~100").NeedsStop(),
    ComboRow(0x0409, 1028).NeedsStop(), // 04-09
};

// NeedsStop is set row by row, so a row added here without it is not held to a stopped drive.
constexpr ParamRow kRows04b[] = {
    ComboRow(0x040A, 1025).NeedsStop(), // 04-10
    ComboRow(0x040B, 1026).NeedsStop(),
    CountEdit(0x040C, 1491, 0, 1000, "0~1000").NeedsStop(),
    CountEdit(0x040D, 1492, 0, 1000, "0~1000").NeedsStop(),
    ComboRow(0x040E, 1027).NeedsStop(),
    ComboRow(0x040F, 1028).NeedsStop(),
    ComboRow(0x0410, 1029).NeedsStop(), // 04-16
};
} // namespace

const PageDef CLynxPage04a {176, 4, 0, -1, kRows04a};
const PageDef CLynxPage04b {177, 4, 10, -1, kRows04b};

} // namespace lynx
