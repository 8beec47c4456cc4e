#pragma once
// The pages of parameter group 10 (PID control).
#include "params/parampage.h"

namespace lynx {

// 10-00 to 10-09: target and feedback sources, target, mode, gains and
// times, direction and output limit; every row only to a stopped drive.
extern const PageDef CLynxPage10a;
// 10-10 to 10-19: filter time (stopped drive), feedback loss, integral
// limit (stopped drive), deviation, sleep and wake-up.
extern const PageDef CLynxPage10b;
// 10-20 to 10-22: wake-up delay and the feedback display limits (stopped
// drive).
extern const PageDef CLynxPage10c;

} // namespace lynx
