#pragma once
// The pages of parameter group 03 (digital inputs and the relay), which has
// no 03-05, 03-10 and 03-12.
#include "params/parampage.h"

namespace wren {

// 03-00 to 03-11: the five terminal functions (their lists skip the value
// 5), the UP/DOWN step and memory, the scan times, the contact types S5 to
// S1 as five digit lists, the relay function (its list skips 12); every row
// needs every drive stopped.
extern const PageDef CWrenPage03a;
// 03-13 to 03-19: detection levels and widths (03-13 and 03-14 written
// while the drive runs), brake frequencies and the relay contact.
extern const PageDef CWrenPage03b;

} // namespace wren
