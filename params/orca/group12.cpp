/*
 * Describes the monitoring pages, where most values are reported by the drive and shown as they
 * stand. ShownRow builds such a row, and the write plan passed to it decides how its button
 * refuses. ReportedRow uses the plan of the first page and MonitorRow that of the other five,
 * which leaves out the run-state check.
 */
#include "params/orca/group12.h"
#include "params/orca/orcapolicy.h"

namespace orca {

namespace {
// A value the drive reports: its text as it stands, no filter or check, and
// a write button that refuses it after the stations were chosen.
constexpr ParamRow ShownRow(int reg, int id, const WritePlan& plan)
{
    // Starts from an empty row instead of a number builder, so no limits or filter come along that
    // could reject a reported text.
    ParamRow r;
    r.reg = reg;
    r.id = id;
    r.showRule = TextRule::Unchanged;
    r.storeRule = TextRule::Unchanged;
    return r.ReadOnly().WritesBy(plan);
}

constexpr ParamRow ReportedRow(int reg, int id) { return ShownRow(reg, id, OrcaPolicy::kReadOnlyPlan); }

// 12-00 is one row spread over five lists, so it uses the ids 1025 to 1029 and 12-01 continues at
// 1030.
constexpr ParamRow kRows12a[] = {
    DigitRow(0x0C00, {1025, 1026, 1027, 1028, 1029}, 5, 10).DigitsFromRight(), // 12-00
    ComboRow(0x0C01, 1030), // 12-01
    ComboRow(0x0C02, 1031).ReadOnly().WritesBy(OrcaPolicy::kReadOnlyPlan), // 12-02
    ReportedRow(0x0C05, 1034), // 12-05
    ReportedRow(0x0C0B, 1035), // 12-11
    ReportedRow(0x0C0C, 1036), // 12-12
    ReportedRow(0x0C0D, 1037), // 12-13
    ReportedRow(0x0C0E, 1038), // 12-14
    ReportedRow(0x0C0F, 1039), // 12-15
    ReportedRow(0x0C10, 1040), // 12-16
};

// The monitor pages' rows: edits 1034 on, no run-state check.
constexpr ParamRow MonitorRow(int parameter, int row) { return ShownRow(0x0C00 + parameter, 1034 + row, OrcaPolicy::kMonitorPlan); }

// The second argument must equal the row's position, since it gives the edit's id: MonitorRow(17,
// 0) is register 0x0C11 with id 1034.
constexpr ParamRow kRows12b[] = {
    MonitorRow(17, 0), MonitorRow(18, 1), MonitorRow(19, 2), MonitorRow(20, 3), MonitorRow(21, 4),
    MonitorRow(22, 5), MonitorRow(23, 6), MonitorRow(24, 7), MonitorRow(25, 8), MonitorRow(26, 9),
};
// After the gap the parameter is the row plus 28 instead of 27, so 12-35 is row 7 with id 1041.
constexpr ParamRow kRows12c[] = {
    MonitorRow(27, 0), MonitorRow(28, 1), MonitorRow(29, 2), MonitorRow(30, 3), MonitorRow(31, 4),
    MonitorRow(32, 5), MonitorRow(33, 6), MonitorRow(35, 7), MonitorRow(36, 8), MonitorRow(37, 9), // no 12-34
};
constexpr ParamRow kRows12d[] = {
    MonitorRow(38, 0), MonitorRow(39, 1), MonitorRow(40, 2), MonitorRow(41, 3), MonitorRow(42, 4),
    MonitorRow(43, 5), MonitorRow(44, 6), MonitorRow(45, 7), MonitorRow(46, 8), MonitorRow(47, 9),
};
constexpr ParamRow kRows12e[] = {
    MonitorRow(48, 0), MonitorRow(49, 1), MonitorRow(50, 2), MonitorRow(51, 3), MonitorRow(52, 4),
    MonitorRow(53, 5), MonitorRow(54, 6), MonitorRow(55, 7), MonitorRow(56, 8), MonitorRow(57, 9),
};
// One row shorter than the other monitor pages; it ends at 12-66, register 0x0C42, id 1042.
constexpr ParamRow kRows12f[] = {
    MonitorRow(58, 0), MonitorRow(59, 1), MonitorRow(60, 2), MonitorRow(61, 3), MonitorRow(62, 4),
    MonitorRow(63, 5), MonitorRow(64, 6), MonitorRow(65, 7), MonitorRow(66, 8),
};
} // namespace

const PageDef COrcaPage12a {178, 12, 0, 325, kRows12a};
// 12d stores its texts at OK like the other monitor pages.
const PageDef COrcaPage12b {179, 12, 10, 335, kRows12b};
const PageDef COrcaPage12c {180, 12, 20, 345, kRows12c};
const PageDef COrcaPage12d {181, 12, 30, 355, kRows12d};
const PageDef COrcaPage12e {182, 12, 40, 365, kRows12e};
const PageDef COrcaPage12f {183, 12, 50, 375, kRows12f};

} // namespace orca
