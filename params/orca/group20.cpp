/*
 * Defines the four speed control pages as tables, with three small builders for rows that repeat a
 * special treatment. Gain and IntegralTime mark their rows read-only, so these can be edited and
 * stored but not sent; SwitchFrequency lets more be typed than the checks accept. The third page
 * also passes its own exchange order, which refers to rows by index.
 */
#include "params/orca/group20.h"

namespace orca {

namespace {
constexpr Limits kGain {0.0, 250.0, 2};
constexpr Limits kIntegralTime {0.01, 10.0, 2};
constexpr Limits kSwitchFrequency {0.1, 10.0, 1};
constexpr Limits kEstimation {0.01, 10.0, 2};
// With two decimals 2.55 is 255 steps, the largest number a byte holds.
constexpr Limits kByte {0.0, 2.55, 2};
constexpr Limits kOverspeed {0.0, 400.0, 1};
constexpr Limits kTenth {0.0, 10.0, 1};
constexpr Limits kThousand {1, 1000, 0};

// 20-00 and 20-02: a text beginning with '-' is kept and passes OK.
constexpr ParamRow Gain(int reg, int id)
{
    // SkipDash lets a placeholder such as "--" through at OK, and KeepDash on both sides carries
    // it from the project and back unchanged. A number is still held to 0.00 to 250.00.
    return DecimalRow(reg, id, kGain)
        .ShownAs(TextRule::KeepDash)
        .StoredAs(TextRule::KeepDash)
        .ValidateCheck(Tested(kGain).SkipDash())
        .ReadOnly();
}

// 20-01 and 20-03: in hundredths, as the drive holds them.
constexpr ParamRow IntegralTime(int reg, int id, TextRule store)
{
    // The store rule is a parameter because the two rows differ: 20-01 stores a text beginning
    // with '-' as it stands, while 20-03 puts its text through the format rule.
    return DecimalRow(reg, id, kIntegralTime).ShownAs(TextRule::KeepDash).StoredAs(store).ReadOnly();
}

// 20-05 and 20-06: 0 may be typed, the checks start at 0.1.
constexpr ParamRow SwitchFrequency(int reg, int id)
{
    // Typing 0 is therefore possible, but the row's limits from kSwitchFrequency still refuse it.
    return DecimalRow(reg, id, kSwitchFrequency).Typing(D(0.0, 10.0, 1));
}

constexpr ParamRow kRows20a[] = {
    Gain(0x1400, 1034),                                      // 20-00
    IntegralTime(0x1401, 1035, TextRule::KeepDash),           // 20-01
    Gain(0x1402, 1036),                                      // 20-02
    IntegralTime(0x1403, 1037, TextRule::Format),             // 20-03
    WholeMemberRow(0x1404, 1038, Limits {0, 300, 0}),         // 20-04
    SwitchFrequency(0x1405, 1039),                           // 20-05
    SwitchFrequency(0x1406, 1040),                           // 20-06
    ComboRow(0x1407, 1025),                                  // 20-07
    DecimalRow(0x1408, 1041, Limits {0.0, 0.5, 3}),           // 20-08
    DecimalRow(0x1409, 1042, kByte),                          // 20-09
};

// 20-18 is the one row here whose range goes below zero.
constexpr ParamRow kRows20b[] = {
    DecimalRow(0x140A, 1034, kEstimation),             // 20-10
    DecimalRow(0x140B, 1035, kByte),                   // 20-11
    DecimalRow(0x140C, 1036, kEstimation),             // 20-12
    WholeMemberRow(0x140D, 1037, kThousand),           // 20-13
    WholeMemberRow(0x140E, 1038, kThousand),           // 20-14
    DecimalRow(0x140F, 1039, kOverspeed),              // 20-15
    DecimalRow(0x1410, 1040, kOverspeed),              // 20-16
    DecimalRow(0x1411, 1041, Limits {0.0, 2.5, 2}),    // 20-17
    WholeMemberRow(0x1412, 1042, Limits {-10, 10, 0}), // 20-18
    ComboRow(0x1413, 1025),                            // 20-19
};

// The whole numbers are exchanged first, then the decimals.
constexpr int kWholeNumbersFirst[] = {0, 3, 7, 9, 1, 4, 6, 2, 5, 8};

// kWholeNumbersFirst names these rows by index: 0, 3, 7 and 9 are the whole numbers, 1, 4 and 6
// the decimals, 2, 5 and 8 the drop-downs. Moving, adding or removing a row means updating that
// list, which must hold each index once.
constexpr ParamRow kRows20c[] = {
    WholeMemberRow(0x1414, 1034, Limits {0, 120, 0}),   // 20-20
    DecimalRow(0x1415, 1035, Limits {0.0, 2.0, 1}),     // 20-21
    ComboRow(0x1416, 1025),                             // 20-22
    WholeMemberRow(0x1417, 1036, Limits {0, 50, 0}),    // 20-23
    DecimalRow(0x1418, 1037, kTenth),                   // 20-24
    ComboRow(0x1419, 1026),                             // 20-25
    DecimalRow(0x141A, 1038, kTenth),                   // 20-26
    WholeMemberRow(0x141B, 1039, Limits {0, 60000, 0}), // 20-27
    ComboRow(0x141C, 1027),                             // 20-28
    WholeMemberRow(0x141D, 1040, Limits {1, 132, 0}),   // 20-29
};

constexpr ParamRow kRows20d[] = {
    WholeMemberRow(0x141E, 1034, kThousand), // 20-30
    WholeMemberRow(0x141F, 1035, kThousand), // 20-31
};
} // namespace

// The fourth number grows by the rows of the page before: 512 + 10 = 522, and 542 + 2 = 544 opens
// group 21.
const PageDef COrcaPage20a {190, 20, 0, 512, kRows20a};
const PageDef COrcaPage20b {191, 20, 10, 522, kRows20b};
const PageDef COrcaPage20c {192, 20, 20, 532, kRows20c, kWholeNumbersFirst};
const PageDef COrcaPage20d {193, 20, 30, 542, kRows20d};

} // namespace orca
