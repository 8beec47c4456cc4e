#pragma once
// The pages of parameter group 07 (start and stop), written whether the
// drive runs or not.
#include "params/parampage.h"

namespace lynx {

// 07-00 to 07-09: restart after a power dip, fault resets, start at power-up,
// speed search, DC braking and the stop mode.
extern const PageDef CLynxPage07a;
// 07-10 to 07-14: the restart modes, the DC braking at start, the
// undervoltage level (its range by the model's class) and the braking
// start frequency.
extern const PageDef CLynxPage07b;

} // namespace lynx
