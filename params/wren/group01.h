#pragma once
// The pages of parameter group 01 (V/F command).
#include "params/parampage.h"

namespace wren {

// 01-00 to 01-09: the V/F pattern and the curve's voltages and
// frequencies; every row needs every drive stopped.
extern const PageDef CWrenPage01a;
// 01-10 and 01-11: torque boost (written while the drive runs) and the
// start frequency.
extern const PageDef CWrenPage01b;

} // namespace wren
