/*
 * Sets out the two pages of group 07 as row tables. Only 07-13 depends on the drive model: three
 * lookups by model list give its checked range, its typing range and its text, and the row joins
 * them. The other rows have fixed ranges or are lists.
 */
#include "params/lynx/group07.h"
#include "params/lynx/lynxrows.h"
#include "params/lynx/modellist.h"

namespace lynx {

namespace {
// None of the rows asks for a stopped drive, and the same holds for the second page's table.
constexpr ParamRow kRows07a[] = {
    ComboRow(0x0700, 1025),                                           // 07-00
    DecimalEdit(0x0701, 1491, Limits {0.0, 800.0, 1}, "0.0~800.0"),   // 07-01
    CountEdit(0x0702, 1492, 0, 10, "0~10"),                           // 07-02
    ComboRow(0x0703, 1026),                                           // 07-03
    ComboRow(0x0704, 1027),                                           // 07-04
    DecimalEdit(0x0705, 1493, Limits {1.0, 300.0, 1}, "1.0~300.0"),   // 07-05
    DecimalEdit(0x0706, 1494, Limits {0.10, 10.0, 2}, "0.10~10.00"),  // 07-06
    DecimalEdit(0x0707, 1495, Limits {0.0, 150.0, 1}, "0.0~150.0"),   // 07-07
    DecimalEdit(0x0708, 1496, Limits {0.0, 25.5, 1}, "0.0~25.5"),     // 07-08
    ComboRow(0x0709, 1028),                                           // 07-09
};

// 07-13, the undervoltage level: a range for the 200 V class and for the
// listed 400 V models; any other model's text is neither tested nor capped
// while typed, and the write sends it as the row's other values go.
constexpr ModelListCases<Limits> kUndervoltage = ByModelList(Limits {150.0, 210.0, 1}, Limits {300.0, 420.0, 1});
// Shares its maxima with the checked ranges but starts at 0.0, so that 1 and 15 can be typed on
// the way to 150.0. A maximum changed above must be changed here and in the text below too.
constexpr ModelListCases<Limits> kUndervoltageTyped = ByModelList(Limits {0.0, 210.0, 1}, Limits {0.0, 420.0, 1});
constexpr ModelListCases<RangeLabel> kUndervoltageText
    = ByModelList(RangeLabel {0, "150.0~210.0"}, RangeLabel {0, "300.0~420.0"});
// Kept as one constant because the row uses it twice, for writing and for validating.
constexpr Check kUndervoltageCheck
    = Tested(ByModelCode(kUndervoltage, Otherwise::Untested, Decimals(1)));

// Edit numbers do not follow the rows here: 07-12 uses control 1492 and 07-13 uses 1491. Swapping
// them to look orderly would tie each register to the other's edit.
constexpr ParamRow kRows07b[] = {
    ComboRow(0x070A, 1025),                                        // 07-10
    ComboRow(0x070B, 1026),                                        // 07-11
    DecimalEdit(0x070C, 1492, Limits {0.0, 2.0, 1}, "0.0~2.0"),    // 07-12
    DecimalRow(0x070D, 1491, Limits {150.0, 210.0, 1})             // 07-13
        .Typing(KeyedFilter(D(0.0, 210.0, 1), ByModelCode(kUndervoltageTyped, Otherwise::Untested, Decimals(1))))
        .WriteCheck(kUndervoltageCheck)
        .ValidateCheck(kUndervoltageCheck)
        .WithRangeText(RangeStatic(1338, ByModelCode(kUndervoltageText, Otherwise::Use,
                                                 RangeLabel {0, ""}))),
    DecimalEdit(0x070E, 1493, Limits {0.0, 25.0, 1}, "0.0~25.0"),  // 07-14
};
} // namespace

const PageDef CLynxPage07a {269, 7, 0, -1, kRows07a};
const PageDef CLynxPage07b {5784, 7, 10, -1, kRows07b};

} // namespace lynx
