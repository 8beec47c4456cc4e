#pragma once
// The pages of parameter group 01 (V/F curve): every row a number in an
// edit; the maximum output voltage's range follows the voltage class.
#include "params/parampage.h"

namespace lynx {

// 01-00 to 01-09, with the template's OK and Cancel. 01-01 is checked in
// the 200 V class against 170.0 to 264.0, in the 400 V class against 323.0
// to 528.0; a model of neither class leaves it unchecked.
extern const PageDef CLynxPage01a;
// 01-10 to 01-12, typed without a filter, with the template's OK and
// Cancel; 01-10 needs a stopped drive.
extern const PageDef CLynxPage01b;

} // namespace lynx
