#pragma once
// The pages of parameter group 05 (preset speeds): 05-00 to 05-08 and
// 05-17 to 05-32 (the group holds no 05-09 to 05-16).
#include "params/parampage.h"

namespace wren {

// 05-00 to 05-08 and 05-17: the timing choice, which alone needs every
// drive stopped, and the eight speeds.
extern const PageDef CWrenPage05a;
// 05-18 to 05-27 and 05-28 to 05-32: times, written whatever the drives do,
// without a run-state read.
extern const PageDef CWrenPage05b;
extern const PageDef CWrenPage05c;

} // namespace wren
