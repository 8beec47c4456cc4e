#pragma once
// Row kinds of the Wren pages, on the engine's builders (params/paramrow.h).
// A row's scale and decimals are its parameter's (wren/valueformat.h); its
// range static shows the template's text.
#include "params/paramrow.h"

#include <limits>

namespace wren {

// The range statics beside the value controls: 1100 + row.
constexpr int kFirstRangeStatic = 1100;

constexpr RangeText RangeShown(int row, const char* text)
{
    RangeText t;
    t.staticId = kFirstRangeStatic + row;
    t.templateText = text;
    return t;
}

// A decimal edit: typed up to its maximum in its decimals (no minimum, no
// sign), tested lo..hi by the write button and at OK.
constexpr ParamRow DecimalEdit(int reg, int id, Limits range)
{
    return DecimalRow(reg, id, range).Typing(D(0.0, range.hi, range.decimals));
}

// As DecimalEdit, the write button testing looser bounds than OK.
constexpr ParamRow DecimalEdit(int reg, int id, Limits range, Limits writeRange)
{
    return DecimalEdit(reg, id, range).WriteCheck(Tested(writeRange));
}

// An int edit typed within lo..hi (an emptied edit is left alone) and
// tested nowhere else; with exchangeBounded its exchange refuses a number
// outside them too.
constexpr ParamRow IntEdit(int reg, int id, int lo, int hi, bool exchangeBounded = false)
{
    ParamRow r = WholeMemberRow(reg, id, Limits {double(lo), double(hi), 0}).WriteCheck(Untested()).ValidateCheck(Untested());
    return exchangeBounded ? r.ExchangeBounds(lo, hi) : r;
}

// An int edit typed only up to hi (any lower number stands while typing).
constexpr ParamRow IntEditUpTo(int reg, int id, int hi)
{
    return IntEdit(reg, id, std::numeric_limits<int>::min(), hi);
}

// A value the drive sets: shown and stored as the project holds it, in a
// disabled edit; its write button refuses it.
constexpr ParamRow ShownText(int reg, int id) { return HeldTextRow(reg, id).Disabled().ReadOnly(); }

} // namespace wren
