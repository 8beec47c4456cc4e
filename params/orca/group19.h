#pragma once
// The page of parameter group 19 (wobble frequency); it has no hooks.
#include "params/parampage.h"

namespace orca {

// 19-00 to 19-07: seven decimal rows and the jump time 19-03.
extern const PageDef COrcaPage19a;

} // namespace orca
