#pragma once
// Row kinds that the Lynx pages share, built on the engine's builders
// (params/paramrow.h). A Lynx edit shows its range beside it, which its
// checks judge; a whole number lives in an unsigned member whose exchange
// may hold its own bounds.
#include "params/paramrow.h"

namespace lynx {

// The id of a template's fixed texts, which no code names.
constexpr int kFixedStatic = -1;

// The row with the template's fixed text beside its value control.
constexpr ParamRow Ranged(ParamRow row, const char* text)
{
    return row.WithRangeText(RangeStatic(kFixedStatic, Always(RangeLabel {}), text));
}

// A decimal edit checked against the range by the write button and the
// page; shown, stored and sent in the parameter's decimals.
constexpr ParamRow DecimalEdit(int reg, int id, Limits range, const char* text)
{
    return Ranged(DecimalRow(reg, id, range).Typing(D(0.0, range.hi, range.decimals)), text);
}

// A whole number checked against its range by the write button and the
// page.
constexpr ParamRow WholeEdit(int reg, int id, Limits range, const char* text)
{
    return Ranged(WholeMemberRow(reg, id, range, ControlKind::UIntEdit), text)
        .Typing(WholeFilter(0, int(range.hi)));
}

// A whole number within lo..hi, which its exchange tests.
constexpr ParamRow CountEdit(int reg, int id, int lo, int hi, const char* text)
{
    return WholeEdit(reg, id, Limits {double(lo), double(hi), 0}, text)
        .ExchangeBounds(lo, hi)
        .Typing(WholeFilter(lo, hi))
        .WriteCheck(Untested())
        .ValidateCheck(Untested());
}

// A value the page shows and stores back but never lets change: its
// control is disabled and its write button refuses it.
constexpr ParamRow Reported(ParamRow row) { return row.ReadOnly().Disabled(); }

} // namespace lynx
