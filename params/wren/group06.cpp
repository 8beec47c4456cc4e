/*
 * Generates the first two tabs of group 06 with loops and writes out the third, using small
 * helpers for step times and step directions. Registers come in separate blocks, so each block has
 * its own loop or lines, while rows run on without a gap through the page.
 */
#include "params/wren/group06.h"
#include "params/wren/wrenrows.h"

#include <array>

namespace wren {

namespace {
constexpr Limits kFreq {0.0, 650.0, 2};
constexpr Limits kTime {0.0, 3600.0, 1};

// The edit id follows from the row, which fits a page whose times begin at row 0. In Rows06a, row
// 8 would give 1042 instead of the 1041 needed there, so that table spells its times out.
constexpr ParamRow Time(int reg, int row) { return DecimalEdit(reg, 1034 + row, kTime).WithRangeText(RangeShown(row, "0.0~3600.0")); }
constexpr ParamRow Direction(int reg, int id) { return ComboRow(reg, id).NeedsStop(); }

constexpr std::array<ParamRow, 10> Rows06a()
{
    std::array<ParamRow, 10> rows {};
    rows[0] = ComboRow(0x0600, 1025).NeedsStop();
    for (int k = 1; k <= 7; ++k)
        rows[size_t(k)] = DecimalEdit(0x0600 + k, 1033 + k, kFreq).WithRangeText(RangeShown(k, "0.00~650.00"));
    rows[8] = DecimalEdit(0x0610, 1041, kTime).WithRangeText(RangeShown(8, "0.0~3600.0")); // 06-16
    rows[9] = DecimalEdit(0x0611, 1042, kTime).WithRangeText(RangeShown(9, "0.0~3600.0")); // 06-17
    return rows;
}

constexpr std::array<ParamRow, 10> Rows06b()
{
    std::array<ParamRow, 10> rows {};
    for (int k = 0; k < 6; ++k)
        rows[size_t(k)] = Time(0x0612 + k, k); // 06-18 to 06-23
    // Rows 6 to 9 are lists and count their controls from 1025, independent of the edits above.
    // With the six times they fill all ten slots; a changed loop count must keep that sum.
    for (int k = 0; k < 4; ++k)
        rows[size_t(6 + k)] = Direction(0x0620 + k, 1025 + k); // 06-32 to 06-35
    return rows;
}

constexpr auto kRows06a = Rows06a();
constexpr auto kRows06b = Rows06b();
constexpr ParamRow kRows06c[] = {
    Direction(0x0624, 1025), Direction(0x0625, 1026), Direction(0x0626, 1027), Direction(0x0627, 1028),
};
} // namespace

const PageDef CWrenPage06a {266, 6, 0, -1, kRows06a};
const PageDef CWrenPage06b {267, 6, 10, -1, kRows06b};
const PageDef CWrenPage06c {268, 6, 20, -1, kRows06c};

} // namespace wren
