#pragma once
// Row kinds that several Orca pages share, built on the engine's builders
// (params/paramrow.h).
#include "params/paramrow.h"

namespace orca {

// The exchange order of the ten-row pages of groups 14, 15, 23 and 25: rows
// 1 and 10 first, then rows 2 to 9.
inline constexpr int kRowOneTenFirst[] = {0, 9, 1, 2, 3, 4, 5, 6, 7, 8};

// A frequency in the drive's own unit: in 0.01 Hz mode 0.00 to 400.00, in
// 0.1 Hz mode 0.0 to 1200.0, typed, checked, written and stored alike.
// Shown and stored in the parameter's decimals for the mode; typing takes
// any mode but 0 as 0.1 Hz; the checks know the two modes only and hold the
// value in single precision.
constexpr ParamRow FreqRow(int reg, int id)
{
    constexpr Limits tenths {0.0, 1200.0, 1};
    constexpr Limits hundredths {0.0, 400.0, 2};
    constexpr Check check = Tested(ByDrive(kFreqStrict, tenths, hundredths)).SinglePrecision();
    return DecimalRow(reg, id, tenths).Typing(DF(D(0.0, 1200.0, 1), D(0.0, 400.0, 2))).WriteCheck(check).ValidateCheck(check);
}

// A whole-number row (WholeTextRow or WholeMemberRow, built with its 200 V
// limits) whose limits follow the voltage class: any class but 2 takes the
// 400 V limits while typing and at OK, the write button knows the two
// classes only. Its range static shows the class's text, linked or not.
constexpr ParamRow ClassLimited(ParamRow row, Limits class4, int staticId, unsigned text2, unsigned text4)
{
    const Limits class2 = *row.write.limits.For({}).value;
    const Keyed<Limits> byClass = ByDrive(kClass2Else, class2, class4);
    return row.Typing(KeyedFilter(row.filter, byClass))
        .WriteCheck(Tested(ByDrive(kClassStrict, class2, class4)).KeepText())
        .ValidateCheck(Tested(byClass).KeepText())
        .WithRangeText(RangeStatic(staticId, kClass2Else, text2, text4));
}

} // namespace orca
