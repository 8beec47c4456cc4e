#pragma once
// The page of parameter group 09 (communication).
#include "params/parampage.h"

namespace orca {

// 09-00 to 09-09: the station address (edited and stored, refused by its
// write button), the line's settings as lists, the fault detection time and
// the response delay.
extern const PageDef COrcaPage09a;

} // namespace orca
