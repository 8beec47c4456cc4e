#pragma once
// The page of parameter group 16 (keypad display); it has no hooks.
#include "params/parampage.h"

namespace orca {

// 16-00 to 16-09: the monitor items (typed up to 64, accepted up to 66),
// the customer unit, the contrast and backlight, and four drop-down rows.
extern const PageDef COrcaPage16a;

} // namespace orca
