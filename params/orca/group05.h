#pragma once
// The pages of parameter group 05 (multi-speed): 05-00, the multi-speed
// frequency 0 in the drive's frequency unit, and the 32 acceleration and
// deceleration times of the speeds 0 to 15; no page has hooks of its own.
#include "params/parampage.h"

namespace orca {

// 05-00, 05-01 and 05-17 to 05-24.
extern const PageDef COrcaPage05a;
// 05-25 to 05-34.
extern const PageDef COrcaPage05b;
// 05-35 to 05-44.
extern const PageDef COrcaPage05c;
// 05-45 to 05-48.
extern const PageDef COrcaPage05d;

} // namespace orca
