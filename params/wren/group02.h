#pragma once
// The page of parameter group 02 (motor parameters).
#include "params/parampage.h"

namespace wren {

// 02-00 to 02-03: currents and slip with one decimal (the write button's
// bounds a little wider than OK's) and the rated speed; the slip may be
// written while the drive runs.
extern const PageDef CWrenPage02a;

} // namespace wren
