/*
 * Defines the PM motor pages as tables whose rows often carry two different checks, a lenient one
 * for OK and a strict one for the write button. That lets a project be stored with motor data
 * still unset, while such a value is refused when sent.
 */
#include "params/orca/group22.h"
#include "params/orca/orcapolicy.h"
#include "orca/strings.h"

namespace orca {

namespace {
constexpr Limits kPower {0.0, 600.0, 2};
constexpr Limits kVoltage200 {50.0, 240.0, 1};
constexpr Limits kVoltage400 {100.0, 480.0, 1};
// Used for both OK and the button: 300.0 fails within 50.0 to 240.0 and passes within 100.0 to
// 480.0.
constexpr Check kVoltageCheck = Tested(ByDrive(kClassStrict, kVoltage200, kVoltage400));
constexpr Limits kSpeed {1, 60000, 0};
// A speed of 0 is left unset: OK takes it, the button does not.
constexpr Check kSpeedCheck = Tested(Limits {0, 60000, 0}).KeepText();

// From index 7 on, position and parameter number part: rows 7, 8 and 9 are 22-13, 22-16 and 22-17.
// ZeroPasses on 22-03 admits 0 alone, so 1 is still refused.
constexpr ParamRow kRows22a[] = {
    DecimalRow(0x1600, 1034, kPower) // 22-00
        .ShownAs(TextRule::KeepDash)
        .StoredAs(TextRule::KeepDash)
        .ValidateCheck(Tested(kPower).SkipDash()),
    DecimalRow(0x1601, 1035, kVoltage200) // 22-01
        .Typing(DV(D(50.0, 240.0, 1), D(100.0, 480.0, 1)))
        .WriteCheck(kVoltageCheck)
        .ValidateCheck(kVoltageCheck)
        .WithRangeText(RangeStatic(1076, kClass2Else, IDS_RANGE_50_240, IDS_RANGE_100_480)),
    DecimalRow(0x1602, 1036, Limits {0.1, 999.9, 1}) // 22-02: "--" passes OK
        .ShownAs(TextRule::KeepDash)
        .StoredAs(TextRule::KeepDash)
        .ValidateCheck(Tested(Limits {0.1, 999.9, 1}).Passes("--")),
    WholeMemberRow(0x1603, 1037, Limits {2, 96, 0}).ValidateCheck(Tested(Limits {2, 96, 0}).KeepText().ZeroPasses()), // 22-03
    WholeMemberRow(0x1604, 1038, kSpeed).ValidateCheck(kSpeedCheck), // 22-04
    WholeMemberRow(0x1605, 1039, kSpeed).ValidateCheck(kSpeedCheck), // 22-05
    DecimalRow(0x1606, 1040, Limits {1.0, 400.0, 1}).ValidateCheck(Tested(Limits {0.0, 400.0, 1})), // 22-06
    ComboRow(0x160D, 1025), // 22-13
    WholeMemberRow(0x1610, 1041, Limits {-32768, 65535, 0}).Typing(Filter {}).WriteCheck(Untested()).ValidateCheck(Untested()), // 22-16
    ComboRow(0x1611, 1026), // 22-17
};

constexpr ParamRow kRows22b[] = {
    ComboRow(0x1612, 1025).ReadOnly(), // 22-18
};
} // namespace

const PageDef COrcaPage22a {231, 22, 0, 586, kRows22a};
// The read-only plan backs up the row's own mark.
const PageDef COrcaPage22b {232, 22, 10, 596, kRows22b, {}, &OrcaPolicy::kReadOnlyPlan, Availability::Unlinked};

} // namespace orca
