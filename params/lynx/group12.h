#pragma once
// The pages of parameter group 12 (display and monitor values).
#include "params/parampage.h"

namespace lynx {

// 12-00 to 12-09: the monitor selection (five octal digits), the feedback
// display format and unit, the line speed scale and the frequency display,
// all to a stopped drive only; then the terminal states, the analog inputs
// and the module temperature as the drive reports them (refused before the
// station is asked for).
extern const PageDef CLynxPage12a;
// 12-11 to 12-15: monitor values as the drive reports them, in the formats
// of the group's reader.
extern const PageDef CLynxPage12b;

} // namespace lynx
