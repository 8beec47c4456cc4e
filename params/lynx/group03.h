#pragma once
// The pages of parameter group 03 (digital inputs and outputs): terminal
// functions and output signals as lists, the contact types as digits, the
// rest as decimal and whole-number edits.
#include "params/parampage.h"

namespace lynx {

// 03-00 to 03-09. 03-09 is one 0/1 list per input terminal, S5 to S1,
// stored as the five digits and written weighed 16, 8, 4, 2, 1.
extern const PageDef CLynxPage03a;

// 03-10 to 03-19. 03-10's first four digits stand as a text before the one
// list that chooses the last; stored as the five digits and written as the
// decimal number they make. 03-13 and 03-14 need a stopped drive.
extern const PageDef CLynxPage03b;

// 03-20 to 03-26.
extern const PageDef CLynxPage03c;

} // namespace lynx
