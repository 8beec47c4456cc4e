/*
 * Describes the start and stop pages as constant rows. A row's limits serve both OK and its write
 * button unless WriteCheck gives the button a test of its own, so the two can accept different
 * values. 07-13 also changes its limits with the voltage class.
 */
#include "params/orca/group07.h"
#include "params/orca/orcarows.h"
#include "orca/strings.h"

namespace orca {

namespace {
// 07-06 has the same range but one decimal, so it can't share this constant.
constexpr Limits kTenSeconds {0.0, 10.0, 2};
constexpr Limits kPercent {0, 100, 0};

// The limits and range texts of 07-13 are separate arguments and must be changed together. The
// filter of 07-15 lets 50 be typed; the checks refuse it.
constexpr ParamRow kRows07a[] = {
    ComboRow(0x0700, 1025), // 07-00
    WholeTextRow(0x0701, 1034, Limits {0, 7200, 0}).WriteCheck(Untested()), // 07-01
    WholeTextRow(0x0702, 1035, Limits {0, 10, 0}).WriteCheck(Untested()),   // 07-02
    DecimalRow(0x0706, 1036, Limits {0.0, 10.0, 1}), // 07-06
    WholeTextRow(0x0707, 1037, kPercent),            // 07-07
    DecimalRow(0x0708, 1038, kTenSeconds),           // 07-08
    ComboRow(0x0709, 1026),                          // 07-09
    ClassLimited(WholeTextRow(0x070D, 1039, Limits {150, 210, 0}), Limits {300, 420, 0}, 1080, IDS_RANGE_150_210,
                 IDS_RANGE_300_420), // 07-13
    DecimalRow(0x070E, 1040, kTenSeconds), // 07-14
    WholeTextRow(0x070F, 1041, Limits {100, 200, 0}) // 07-15: typed through a decimal filter
        .Typing(D(0.0, 200.0, 0))
        .WriteCheck(Tested(Limits {101, 199, 0}).KeepText()),
};

// For 07-23 a value of 7.5 passes the button's check but not OK's.
constexpr ParamRow kRows07b[] = {
    DecimalRow(0x0710, 1034, kTenSeconds), // 07-16
    DecimalRow(0x0712, 1035, Limits {0.1, 5.0, 1}).ShownAs(TextRule::KeepDash).StoredAs(TextRule::KeepDash), // 07-18
    WholeTextRow(0x0713, 1036, kPercent), // 07-19
    WholeTextRow(0x0714, 1037, kPercent), // 07-20
    DecimalRow(0x0715, 1038, Limits {0.1, 10.0, 1}), // 07-21
    DecimalRow(0x0716, 1039, Limits {0.0, 20.0, 1}), // 07-22
    DecimalRow(0x0717, 1040, Limits {0.1, 5.0, 1}).WriteCheck(Tested(Limits {0.1, 10.0, 1})), // 07-23
    ComboRow(0x0718, 1025), // 07-24
    DecimalRow(0x0719, 1041, Limits {0.0, 1.0, 2}), // 07-25
    ComboRow(0x071A, 1026), // 07-26
};

constexpr ParamRow kRows07c[] = {
    ComboRow(0x071B, 1025), // 07-27
};
} // namespace

// The first numbers are not consecutive within the group: 07c has 5778 after 166.
const PageDef COrcaPage07a {165, 7, 0, 201, kRows07a};
const PageDef COrcaPage07b {166, 7, 10, 211, kRows07b};
const PageDef COrcaPage07c {5778, 7, 20, 221, kRows07c};

} // namespace orca
