#pragma once
// The pages of parameter group 03 (digital inputs and outputs); no page has
// hooks of its own.
#include "params/parampage.h"

namespace orca {

// 03-00 to 03-09: ten drop-down rows, written as the selected item.
extern const PageDef COrcaPage03a;

// 03-10 to 03-14, 03-19 and 03-27 to 03-30: drop-down rows and the two
// frequency detection values.
extern const PageDef COrcaPage03b;

// 03-31 to 03-38: the pulse input and output and the timers. 03-35's list
// starts at the value 1; 03-33 may be negative (only from the project).
extern const PageDef COrcaPage03c;

} // namespace orca
