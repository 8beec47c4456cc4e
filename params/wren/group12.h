#pragma once
// The page of parameter group 12 (monitor).
#include "params/parampage.h"

namespace wren {

// 12-00 to 12-05: the display items 12-00 as five octal digit lists (sent
// as the number they form), the display formats and line speed, all
// written whether a drive runs or not (its run state is still read), and
// the terminal status 12-05, shown only.
extern const PageDef CWrenPage12a;

} // namespace wren
