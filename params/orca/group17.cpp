/*
 * Defines the two motor data pages purely as tables. Each row starts from a builder with default
 * limits, and the chained calls replace single parts of it: what is shown, stored and typed, and
 * what OK (ValidateCheck) and the write button (WriteCheck) accept. Limits that depend on the
 * drive go through ByDrive, which picks a pair by the drive's key.
 */
#include "params/orca/group17.h"
#include "orca/strings.h"

namespace orca {

namespace {
constexpr Limits kPower {0.0, 600.0, 2};
// 17-02's check at OK uses slightly wider ends with no tolerance, so that 0.1 or 999.9 still
// passes when its binary form falls just outside.
constexpr Limits kCurrent {0.1, 999.9, 1};
constexpr Limits kVoltage200 {0.0, 255.0, 1};
constexpr Limits kVoltage400 {0.0, 510.0, 1};
constexpr Limits kRatedFreqTenths {10.0, 1200.0, 1};
constexpr Limits kRatedFreqHundredths {10.0, 400.0, 1};
// Shared by OK and the button, so both judge 17-04 alike: 800.0 passes under the first limits and
// fails under the second.
constexpr Check kRatedFreqCheck = Tested(ByDrive(kFreqStrict, kRatedFreqTenths, kRatedFreqHundredths)).SinglePrecision();
// Picked by voltage class: 60 lies within 50 to 240 but not within 100 to 480.
constexpr Keyed<Limits> kNoLoadVoltage = ByDrive(kClassOnly, Limits {50, 240, 0}, Limits {100, 480, 0});

// A row's position is its index on the page, so keep the order. In 17-06 ComboMap {2, 2} turns
// item 3 into 8 poles.
constexpr ParamRow kRows17a[] = {
    ComboRow(0x1100, 1025), // 17-00
    DecimalRow(0x1101, 1034, kPower) // 17-01: a text beginning with '-' is kept, never sent
        .ShownAs(TextRule::KeepDash)
        .StoredAs(TextRule::KeepDash)
        .ValidateCheck(Tested(kPower).SkipDash())
        .WriteCheck(Tested(kPower).DashRefused()),
    DecimalRow(0x1102, 1035, kCurrent) // 17-02
        .ShownAs(TextRule::KeepDash)
        .StoredAs(TextRule::KeepDash)
        .ValidateCheck(Tested(Limits {0.099999, 999.91, 1}).Tolerance(0.0)),
    DecimalRow(0x1103, 1036, kVoltage200) // 17-03: shown as the project holds it in every class
        .Typing(DV(D(0.0, 255.0, 1), D(0.0, 510.0, 1)))
        .ValidateCheck(Tested(ByDrive(kClass2Else, kVoltage200, Limits {0.0, 510.009999, 1})))
        .WriteCheck(Tested(ByDrive(kClassStrict, kVoltage200, kVoltage400)).SinglePrecision())
        .WithRangeText(RangeLiteral(1077, kClass2Else, "0.0-255.0", "0.0-510.0")),
    DecimalRow(0x1104, 1037, kRatedFreqHundredths).WriteCheck(kRatedFreqCheck).ValidateCheck(kRatedFreqCheck), // 17-04
    WholeTextRow(0x1105, 1038, Limits {0, 24000, 0}), // 17-05
    ComboRow(0x1106, 1026, ComboMap {2, 2}),          // 17-06: poles = 2 x item + 2
    WholeTextRow(0x1107, 1039, Limits {0, 60000, 0}), // 17-07
    WholeTextRow(0x1108, 1040, Limits {50, 240, 0})   // 17-08: no typing limits
        .Typing(Filter {})
        .ShownAs(TextRule::KeepDash)
        .StoredAs(TextRule::KeepDash)
        .ValidateCheck(Tested(kNoLoadVoltage).KeepText())
        .WriteCheck(Tested(kNoLoadVoltage).KeepText())
        .WithRangeText(RangeStatic(1002, kClass2Else, IDS_RANGE_50_240, IDS_RANGE_100_480)),
    DecimalRow(0x1109, 1041, Limits {0.01, 600.0, 2}).ShownAs(TextRule::KeepDash), // 17-09
};

constexpr ParamRow kRows17b[] = {
    ComboRow(0x110A, 1025), // 17-10
    ComboRow(0x110B, 1026), // 17-11
};
} // namespace

const PageDef COrcaPage17a {186, 17, 0, 485, kRows17a};
const PageDef COrcaPage17b {187, 17, 10, 495, kRows17b};

} // namespace orca
