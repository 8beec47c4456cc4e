/*
 * Defines the two pages of group 12, which mix settings with values the drive reports. Settings
 * carry NeedsStop, while reported rows are wrapped in Reported. Both pages use the same refusing
 * plan, and registers are 0x0C00 plus the entry.
 */
#include "params/lynx/group12.h"
#include "params/lynx/lynxpolicy.h"
#include "params/lynx/lynxrows.h"

namespace lynx {

namespace {
// A reported percentage: the range 0 to 100 stays with the row, but the empty filter sets no
// limits on typing.
constexpr ParamRow Percent(int reg, int id) { return Reported(CountEdit(reg, id, 0, 100, "0~100").Typing(Filter {})); }

// The first five rows are settings for a stopped drive, the last five are reported. The DigitRow's
// last argument is the number base: 12-00 has five digits of 0 to 7, 12-06 five of 0 or 1.
constexpr ParamRow kRows12a[] = {
    DigitRow(0x0C00, {1025, 1026, 1027, 1028, 1029}, 5, 8).NeedsStop(), // 12-00
    ComboRow(0x0C01, 1030).NeedsStop(),                                  // 12-01
    ComboRow(0x0C02, 1031).NeedsStop(),                                  // 12-02
    CountEdit(0x0C03, 1491, 0, 65535, "0~65535").NeedsStop(),            // 12-03
    ComboRow(0x0C04, 1032).NeedsStop(),                                  // 12-04
    Reported(HeldTextRow(0x0C05, 1492)),                                    // 12-05
    Reported(DigitRow(0x0C06, {1033, 1077, 1078, 1079, 1042}, 5, 2)),    // 12-06
    Percent(0x0C07, 1493),                                               // 12-07
    Percent(0x0C08, 1494),                                               // 12-08
    Percent(0x0C09, 1495),                                               // 12-09
};

// Shown in the decimals the reader gives them, stored as shown.
constexpr ParamRow Monitor(int reg, int id) { return Reported(HeldTextRow(reg, id).ShownAs(TextRule::Format)); }

// 12-14 is the one row without the Format text rule.
constexpr ParamRow kRows12b[] = {
    Monitor(0x0C0B, 1491),           // 12-11
    Monitor(0x0C0C, 1492),           // 12-12
    Monitor(0x0C0D, 1493),           // 12-13
    Reported(HeldTextRow(0x0C0E, 1494)), // 12-14
    Monitor(0x0C0F, 1495),           // 12-15
};
} // namespace

// 12b shows entries 11 to 15, whose formats its rows have; entry 10 (12-10)
// is on no page.
const PageDef CLynxPage12a {277, 12, 0, -1, kRows12a, {}, &LynxPolicy::kRefuseFirstPlan};
// Base 11 makes row 0 entry 12-11 and row 4 entry 12-15, as the second tab of the group has it.
const PageDef CLynxPage12b {.templateId = 5791, .group = 12, .entryBase = 11, .rows = kRows12b,
                            .plan = &LynxPolicy::kRefuseFirstPlan, .keyTargets = false};

} // namespace lynx
