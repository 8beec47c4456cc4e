/*
 * Tabulates the protection pages of group 08, mainly lists and whole-number edits. The exception
 * is 08-04, which picks its range by drive model and is the one row in these tables that needs a
 * stopped drive.
 */
#include "params/lynx/group08.h"
#include "params/lynx/lynxrows.h"
#include "params/lynx/modellist.h"

namespace lynx {

namespace {
constexpr Limits kStallLevel {50, 200, 0};

// 08-04, the overvoltage stall level: its range text and typing follow the
// class by the code's magnitude, its checks the listed models (any other
// model's value goes untested).
constexpr ModelListCases<Limits> kStallVoltage = ByModelList(Limits {350.0, 390.0, 1}, Limits {700.0, 780.0, 1});
// Used for both writing and validating 08-04, so the two cannot drift apart.
constexpr Check kStallVoltageCheck
    = Tested(ByModelCode(kStallVoltage, Otherwise::Untested, Decimals(1)));

// The five lists of 08-00 run from the highest weight to the lowest: 0, 1, 0, 1, 0 is written as 8
// + 2 = 10. In 08-04 a model outside the list still gets a typing cap and a range text by its
// class, so a value outside the shown range can pass its checks. List numbers jump from 1033 to
// 1077 at 08-09.
constexpr ParamRow kRows08a[] = {
    DigitRow(0x0800, {1025, 1026, 1027, 1028, 1029}, 5, 2), // 08-00
    WholeEdit(0x0801, 1491, kStallLevel, "50~200"),          // 08-01
    WholeEdit(0x0802, 1492, kStallLevel, "50~200"),          // 08-02
    WholeEdit(0x0803, 1493, kStallLevel, "50~200"),          // 08-03
    DecimalRow(0x0804, 1494, Limits {350.0, 390.0, 1})        // 08-04
        .Typing(DV(D(0.0, 390.0, 1), D(0.0, 780.0, 1)))
        .WriteCheck(kStallVoltageCheck)
        .ValidateCheck(kStallVoltageCheck)
        .WithRangeText(RangeLiteral(1344, kClass2Else, "350.0~390.0", "700.0~780.0"))
        .NeedsStop(),
    ComboRow(0x0805, 1030), // 08-05
    ComboRow(0x0806, 1031), // 08-06
    ComboRow(0x0807, 1032), // 08-07
    ComboRow(0x0808, 1033), // 08-08
    ComboRow(0x0809, 1077), // 08-09
};

// Both edits are numbered on their own from 1491, whatever lists stand between them.
constexpr ParamRow kRows08b[] = {
    ComboRow(0x080A, 1025),                                       // 08-10
    ComboRow(0x080B, 1026),                                       // 08-11
    ComboRow(0x080C, 1027),                                       // 08-12
    ComboRow(0x080D, 1028),                                       // 08-13
    ComboRow(0x080E, 1029),                                       // 08-14
    WholeEdit(0x080F, 1491, Limits {30, 300, 0}, "30~300"),       // 08-15
    DecimalEdit(0x0810, 1492, Limits {0.0, 25.0, 1}, "0.0~25.0"), // 08-16
    ComboRow(0x0811, 1030),                                       // 08-17
    ComboRow(0x0812, 1031),                                       // 08-18
};
} // namespace

const PageDef CLynxPage08a {270, 8, 0, -1, kRows08a};
const PageDef CLynxPage08b {5785, 8, 10, -1, kRows08b};

} // namespace lynx
