#include "params/lynx/group05.h"
#include "params/lynx/lynxrows.h"

#include <array>

namespace lynx {

namespace {
constexpr int kLastFrequency = 0x0510; // 05-16; the times follow

// Row r of a page from the register of its first row: 05-01 to 05-16 are
// frequencies of 0.00 to 650.00, the rest times of 0.1 to 3600.0; each
// written only to a stopped drive.
constexpr ParamRow SpeedRow(int reg, int id)
{
    return (reg <= kLastFrequency ? DecimalEdit(reg, id, Limits {0.0, 650.0, 2}, "0.00~650.00")
                                  : DecimalEdit(reg, id, Limits {0.1, 3600.0, 1}, "0.1~3600.0"))
        .NeedsStop();
}

// A page's edit rows, edits 1491 on, from the register of its first row.
template <size_t N>
constexpr std::array<ParamRow, N> SpeedRows(int firstReg)
{
    std::array<ParamRow, N> rows {};
    for (size_t i = 0; i < N; ++i)
        rows[i] = SpeedRow(firstReg + int(i), 1491 + int(i));
    return rows;
}

// 05-00, a list written whether the drive runs or not, then 05-01 to 05-09.
constexpr std::array<ParamRow, 10> Rows05a()
{
    std::array<ParamRow, 10> rows {};
    rows[0] = ComboRow(0x0500, 1025);
    const auto speeds = SpeedRows<9>(0x0501);
    for (size_t i = 0; i < speeds.size(); ++i)
        rows[i + 1] = speeds[i];
    return rows;
}

constexpr auto kRows05a = Rows05a();
constexpr auto kRows05b = SpeedRows<10>(0x050A); // 05-10 to 05-19
constexpr auto kRows05c = SpeedRows<10>(0x0514); // 05-20 to 05-29
constexpr auto kRows05d = SpeedRows<10>(0x051E); // 05-30 to 05-39
constexpr auto kRows05e = SpeedRows<9>(0x0528);  // 05-40 to 05-48
} // namespace

const PageDef CLynxPage05a {262, 5, 0, -1, kRows05a};
const PageDef CLynxPage05b {264, 5, 10, -1, kRows05b};
const PageDef CLynxPage05c {5780, 5, 20, -1, kRows05c};
const PageDef CLynxPage05d {5781, 5, 30, -1, kRows05d};
const PageDef CLynxPage05e {5782, 5, 40, -1, kRows05e};

} // namespace lynx
