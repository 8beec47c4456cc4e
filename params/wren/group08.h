#pragma once
// The page of parameter group 08 (protection).
#include "params/parampage.h"

namespace wren {

// 08-00 to 08-09: the five trip-prevention switches of 08-00 as five digit
// lists (weights 16 to 1; the first list offers 0 alone, so a value of 16
// or more shows no first digit, keeps its text and is not written), the
// stall levels 08-01 to 08-03 (typed up to 200, 50 to 200 at OK, the write
// button sends them as typed), the overvoltage level 08-04, the only row
// written while a drive runs, and the overload, fan, AVR and phase-loss
// settings.
extern const PageDef CWrenPage08a;

} // namespace wren
