#pragma once
// Row kinds of the Orca pages of groups 23 to 25, which hold whole numbers
// only: int edits with a typing filter, a check at OK and at the write
// button (the same range), and lists. These pages offer a row by the control
// mode's column alone (13-06 never restricts them) and write it whatever the
// drive's run state.
#include "params/parampage.h"

#include <array>

namespace orca {

// The write of groups 23 to 25: no run-state read, the value judged before
// the station dialog, every chosen station written.
inline constexpr WritePlan kAnyRunStatePlan
    = Plan({WriteStep::Exchange, WriteStep::Value, WriteStep::Stations, WriteStep::Lock, WriteStep::Send});

// Typed as a whole number, checked within lo..hi at OK and by the write
// button.
constexpr ParamRow IntRow(int reg, int id, int lo, int hi)
{
    return WholeMemberRow(reg, id, Limits {double(lo), double(hi), 0});
}

// Typed within lo..hi, but neither OK nor the write button checks it: a
// project value outside the range is kept and written.
constexpr ParamRow TypedOnlyIntRow(int reg, int id, int lo, int hi)
{
    return IntRow(reg, id, lo, hi).ValidateCheck(Untested()).WriteCheck(Untested());
}

// Any whole number the exchange takes; written in two's complement when
// negative.
constexpr ParamRow FreeIntRow(int reg, int id)
{
    return TypedOnlyIntRow(reg, id, 0, 0).Typing(Filter {});
}

// Ten settings from the register on, edits 1034 to 1043, typed as
// IntRow: rows signedFrom to signedTo - 1 take -32768 to 32767, the
// others 0 to 65535.
constexpr std::array<ParamRow, 10> TenSettings(int firstRegister, int signedFrom = 0, int signedTo = 0)
{
    std::array<ParamRow, 10> rows {};
    for (int r = 0; r < 10; ++r) {
        const bool isSigned = r >= signedFrom && r < signedTo;
        rows[size_t(r)] = IntRow(firstRegister + r, 1034 + r, isSigned ? -32768 : 0, isSigned ? 32767 : 65535);
    }
    return rows;
}

// A page of groups 23 to 25.
constexpr PageDef WholeNumberPage(int templateId, int group, int entryBase, int attributeBase,
                                  std::span<const ParamRow> rows, std::span<const int> exchangeOrder = {})
{
    return PageDef {templateId, group, entryBase, attributeBase, rows, exchangeOrder, &kAnyRunStatePlan,
                    Availability::ModeOnly};
}

} // namespace orca
