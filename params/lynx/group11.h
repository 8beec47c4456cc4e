#pragma once
// The pages of parameter group 11 (advanced settings).
#include "params/parampage.h"

namespace lynx {

// 11-00 to 11-09: reverse prohibition, carrier frequency and modes, S-curve
// times, the first two skip frequencies (stopped drive).
extern const PageDef CLynxPage11a;
// 11-10 to 11-17: the third skip frequency and the skip width (stopped
// drive), the voltage gain, regeneration avoidance (its level's range text
// by the model's class).
extern const PageDef CLynxPage11b;

} // namespace lynx
