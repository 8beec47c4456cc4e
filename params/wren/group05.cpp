/*
 * Generates the three tabs of group 05 at compile time, since their rows differ by little more
 * than a running number. Rows05a fills the mixed first page and Times the two pages that hold
 * nothing but times; the resulting arrays feed the page definitions.
 */
#include "params/wren/group05.h"
#include "params/wren/wrenpolicy.h"
#include "params/wren/wrenrows.h"

#include <array>

namespace wren {

namespace {
constexpr Limits kSpeed {0.0, 650.0, 2};
constexpr Limits kTime {0.1, 3600.0, 1};

// count times from register first on, edits 1034 on, rows from the first.
template <size_t N>
constexpr std::array<ParamRow, N> Times(int first, int firstRow = 0)
{
    // One counter moves register, edit and range row together: Times<10>(0x0512) ends at k = 9
    // with register 0x051B (05-27) and edit 1043.
    std::array<ParamRow, N> rows {};
    for (size_t k = 0; k < N; ++k)
        rows[k] = DecimalEdit(first + int(k), 1034 + int(k), kTime).WithRangeText(RangeShown(firstRow + int(k), "0.1~3600.0"));
    return rows;
}

constexpr std::array<ParamRow, 10> Rows05a()
{
    std::array<ParamRow, 10> rows {};
    rows[0] = ComboRow(0x0500, 1025).NeedsStop();
    // Row 0 is a list and uses no edit, hence 1033 + k: 05-01 gets edit 1034 and 05-08 edit 1041.
    for (int k = 1; k <= 8; ++k)
        rows[size_t(k)] = DecimalEdit(0x0500 + k, 1033 + k, kSpeed).WithRangeText(RangeShown(k, "0.00~650.00"));
    // The register jumps to 0x0511 while edit and row simply go on, so this row stands outside the
    // loop.
    rows[9] = DecimalEdit(0x0511, 1042, kTime).WithRangeText(RangeShown(9, "0.1~3600.0")); // 05-17
    return rows;
}

constexpr auto kRows05a = Rows05a();
constexpr auto kRows05b = Times<10>(0x0512); // 05-18 to 05-27
constexpr auto kRows05c = Times<5>(0x051C);  // 05-28 to 05-32
} // namespace

const PageDef CWrenPage05a {262, 5, 0, -1, kRows05a};
const PageDef CWrenPage05b {264, 5, 10, -1, kRows05b, {}, &WrenPolicy::kAnyRunStatePlan};
const PageDef CWrenPage05c {265, 5, 20, -1, kRows05c, {}, &WrenPolicy::kAnyRunStatePlan};

} // namespace wren
