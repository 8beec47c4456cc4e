#pragma once
// The pages of parameter group 10 (PID control).
#include "params/parampage.h"

namespace wren {

// 10-00 to 10-09: the target and feedback sources, which no drive may hold
// equal (each is checked against the other as every chosen drive holds
// it, before any is written), the PID settings; only 10-03 needs every
// drive stopped.
extern const PageDef CWrenPage10a;

// 10-10 to 10-19: feedback loss, limits, sleep and wake-up; all but 10-10
// and 10-14 need every drive stopped.
extern const PageDef CWrenPage10b;
// 10-20 to 10-22: the wake-up delay (drives stopped) and the feedback
// display range.
extern const PageDef CWrenPage10c;

} // namespace wren
