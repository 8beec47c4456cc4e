#pragma once
// The pages of parameter group 25 (extended functions): 80 whole numbers on
// eight pages, written row by row (no group read or write carries them).
#include "params/parampage.h"

namespace orca {

// 25-00 to 25-10 on eleven rows: 25-00 kept as the project's text (edit
// 1044), 25-01 9800 to 10200, 25-02 a list, signed settings; 25-10 has its
// own button (1031) and label (1027). A text the exchange cannot take is
// undone as it is typed.
extern const PageDef COrcaPage25a;

// 25-11 to 25-70: ten settings each, signed (-32768 to 32767) or not (0 to
// 65535). Typing looks at the number alone: a text the exchange cannot take
// stays until OK or a write refuses it.
extern const PageDef COrcaPage25b;
extern const PageDef COrcaPage25c;
extern const PageDef COrcaPage25d;
extern const PageDef COrcaPage25e;
extern const PageDef COrcaPage25f;
extern const PageDef COrcaPage25g;

// 25-71 to 25-79: 25-71 and 25-74 take any whole number, 25-72, 25-73 and
// 25-75 0 to 65535, 25-76 to 25-79 are lists.
extern const PageDef COrcaPage25h;

// The group editor shows no other page of group 25.

} // namespace orca
