#pragma once
// The pages of parameter group 08 (protection).
#include "params/parampage.h"

namespace lynx {

// 08-00 to 08-09: the protection bits (five one-digit lists weighed 16, 8,
// 4, 2, 1), the stall prevention levels, the overvoltage stall level (its
// range by the model's class; written only to a stopped drive), the
// electronic thermal relay, the fan and the automatic voltage regulation.
extern const PageDef CLynxPage08a;
// 08-10 to 08-18: protection choices, the motor overload time, the
// overtorque time and the phase-loss detection.
extern const PageDef CLynxPage08b;

} // namespace lynx
