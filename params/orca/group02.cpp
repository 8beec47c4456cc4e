/*
 * Describes the three pages of group 02 as constant tables, one row for each register, from which
 * the shared page code shows, filters, checks and sends the values. Small builders hold what
 * several rows have in common, and a row's chained calls then replace single parts of it. The
 * middle page is a class because one of its range texts depends on the stored value; the other two
 * are plain data.
 */
#include "params/orca/group02.h"
#include "params/orca/orcapolicy.h"
#include "orca/strings.h"

namespace orca {

namespace {
// A zero-based index into kRows02b, so it must move if a row is added or removed above 02-19.
constexpr int kNoLoadVoltageRow = 6; // 02-19 on 02b

constexpr ComboMap kEvenValues {2, 2, -1}; // item k: 2k + 2

// A decimal row that shows a project text beginning with '-' unchanged.
constexpr ParamRow DashKeptRow(int reg, int id, Limits range)
{
    return DecimalRow(reg, id, range).ShownAs(TextRule::KeepDash);
}

// A whole number shown as the project holds it; the write button passes the
// text as typed and WriteParam sends atoi of it.
constexpr ParamRow WholeKeptRow(int reg, int id, Limits range)
{
    return WholeTextRow(reg, id, range).ShownAs(TextRule::Unchanged);
}

// A voltage row: the write button takes only the classes 2 and 4, in single
// precision; the check takes any class but 2 as class 4.
constexpr ParamRow MotorVoltRow(int reg, int id)
{
    // The row starts from the class 2 limits, and both checks then choose by the drive's class:
    // 300.0 fails on class 2 and passes on class 4. Typing filter and range text are left to each
    // caller.
    constexpr Limits class2 {50.0, 240.0, 1};
    constexpr Limits class4 {100.0, 480.0, 1};
    return DecimalRow(reg, id, class2)
        .WriteCheck(Tested(ByDrive(kClassStrict, class2, class4)).SinglePrecision())
        .ValidateCheck(Tested(ByDrive(kClass2Else, class2, class4)));
}

// The third number is the count of decimals. At that scale the upper limits 600.00 and 60.000 are
// both 60000, which still fits a 16-bit register.
constexpr Limits kCurrent {0.01, 600.0, 2};
constexpr Limits kRatedCurrent {0.1, 999.9, 1};
constexpr Limits kResistance {0.001, 60.0, 3};
constexpr Limits kFreqTenths {10.0, 1200.0, 1};
// Keeps one decimal although it serves the 0.01 Hz mode: only the upper limit follows the mode, so
// 800.0 passes in 0.1 Hz mode and fails here.
constexpr Limits kFreqHundredths {10.0, 400.0, 1};

constexpr ParamRow kRows02a[] = {
    DashKeptRow(0x0200, 1034, kCurrent), // 02-00
    DashKeptRow(0x0201, 1035, kRatedCurrent) // 02-01
        .ValidateCheck(Tested(ByDrive(kClass2Only, kRatedCurrent, kRatedCurrent))),
    WholeKeptRow(0x0203, 1036, Limits {0, 60000, 0}) // 02-03: typed through a decimal filter
        .Typing(D(0, 60000, 0))
        .WriteCheck(Tested(Limits {0, 60000, 0}).KeepText().DashRefused()),
    MotorVoltRow(0x0204, 1037) // 02-04
        .Typing(DV(D(50.0, 240.0, 1), D(100.0, 480.0, 1)))
        .WithRangeText(RangeStatic(1078, kClass2Else, IDS_RANGE_50_240, IDS_RANGE_100_480)),
    DashKeptRow(0x0205, 1038, kCurrent), // 02-05
    DecimalRow(0x0206, 1039, kFreqTenths) // 02-06: tenths in both modes
        .Typing(DF(D(10.0, 1200.0, 1), D(10.0, 400.0, 1)))
        .WriteCheck(Tested(ByDrive(kFreqStrict, kFreqTenths, kFreqHundredths)).SinglePrecision())
        .ValidateCheck(Tested(ByDrive(kFreqNonZero, kFreqTenths, kFreqHundredths))),
    ComboRow(0x0207, 1025, kEvenValues), // 02-07
    DashKeptRow(0x0209, 1040, Limits {10.0, 100.0, 1}), // 02-09
    WholeKeptRow(0x020A, 1041, Limits {0, 100, 0}).Typing(I(1, 100)), // 02-10
    WholeKeptRow(0x020B, 1042, Limits {0, 100, 0}), // 02-11
};

// 02-19 is the one row here whose limits follow the voltage class, and it takes whole numbers: the
// write button refuses 300 on class 2 and accepts it on class 4.
constexpr ParamRow kRows02b[] = {
    WholeKeptRow(0x020C, 1034, Limits {80, 300, 0}), // 02-12
    DashKeptRow(0x020D, 1035, Limits {0.0, 15.0, 1}) // 02-13
        .WriteCheck(Tested(Limits {0.0, 15.0, 1}).DashRefused()),
    DashKeptRow(0x020F, 1036, kResistance).WriteCheck(Tested(kResistance).DashRefused()), // 02-15
    DashKeptRow(0x0210, 1037, kResistance), // 02-16
    DashKeptRow(0x0211, 1038, Limits {0.01, 200.0, 2}) // 02-17
        .ValidateCheck(Tested(Limits {10.0, 400.0, 2})),
    DashKeptRow(0x0212, 1039, Limits {0.1, 6553.5, 1}), // 02-18
    WholeTextRow(0x0213, 1040, Limits {50, 240, 0}) // 02-19
        .ShownAs(TextRule::KeepDash)
        .Typing(DV(I(50, 240), I(100, 480)))
        .WriteCheck(Tested(ByDrive(kClass2Else, Limits {50, 240, 0}, Limits {100, 480, 0})).KeepText())
        .ValidateCheck(Tested(ByDrive(kClassOnly, Limits {50, 240, 0}, Limits {100, 480, 0})).KeepText())
        .WithRangeText(RangeStatic(1003, kClass2Else, IDS_RANGE_50_240, IDS_RANGE_100_480)),
    DashKeptRow(0x0214, 1041, Limits {100.0, 480.0, 2}).Typing(D(0.01, 600.0, 2)), // 02-20
    DashKeptRow(0x0215, 1042, kRatedCurrent), // 02-21
    WholeTextRow(0x0216, 1043, Limits {0, 60000, 0}) // 02-22
        .ShownAs(TextRule::KeepDash)
        .WriteCheck(Tested(Limits {0, 60000, 0}).KeepText().DashRefused()),
};

// The single filter of 02-23 spans both classes, so 300.0 can be typed on a class 2 drive; the
// row's checks are what refuse it.
constexpr ParamRow kRows02c[] = {
    MotorVoltRow(0x0217, 1034) // 02-23: one filter for both classes
        .Typing(D(50.0, 480.0, 1))
        .WithRangeText(RangeLiteral(1075, kClass2Else, "50.0-240.0", "100.0-480.0")),
    DashKeptRow(0x0218, 1035, kCurrent), // 02-24
    DecimalRow(0x0219, 1036, Limits {10.0, 400.0, 1}), // 02-25
    ComboRow(0x021A, 1025, kEvenValues), // 02-26
    DashKeptRow(0x0220, 1037, kResistance), // 02-32
};
} // namespace

// The last two numbers follow the row counts: ten rows here put the next page at 10 and 62, and 52
// continues from group 01's last page, 48 plus its four rows. A row added to a table shifts the
// pages after it.
const PageDef COrcaPage02a {149, 2, 0, 52, kRows02a};
const PageDef COrcaPage02b::kPage {150, 2, 10, 62, kRows02b};
const PageDef COrcaPage02c {151, 2, 20, 72, kRows02c};

COrcaPage02b::COrcaPage02b(OrcaPolicy& policy)
    : CParamPage(kPage, policy)
{
}

// Looks at the stored entry, not at the text in the edit. An empty result means no range text is
// set, while other rows and values get the base class's choice.
std::optional<QString> COrcaPage02b::RangeTextFor(int row) const
{
    // A '-' text shown as it stands leaves the template's text.
    if (row == kNoLoadVoltageRow && Policy().EntryValue(Group(), EntryBase() + row).startsWith(u'-'))
        return std::nullopt;
    return CParamPage::RangeTextFor(row);
}

} // namespace orca
