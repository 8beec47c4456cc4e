#pragma once
// The pages of parameter group 06 (auto run): 06-00 to 06-07, 06-16 to
// 06-23 and 06-32 to 06-39 (the group holds no others).
#include "params/parampage.h"

namespace wren {

// 06-00 to 06-07, 06-16 and 06-17: the mode, which needs every drive
// stopped, the step frequencies and the first step times.
extern const PageDef CWrenPage06a;
// 06-18 to 06-23 and 06-32 to 06-35: step times, and step directions that
// need every drive stopped.
extern const PageDef CWrenPage06b;
// 06-36 to 06-39: step directions.
extern const PageDef CWrenPage06c;

} // namespace wren
