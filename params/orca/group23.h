#pragma once
// The pages of parameter group 23 (pump and fan control): 79 whole numbers
// on eight pages, written row by row (no group read or write carries them).
#include "params/parampage.h"

namespace orca {

// 23-00 to 23-09: 23-00 and 23-01 are typed within their ranges but checked
// neither at OK nor by their buttons; a text the exchange cannot take is
// undone as it is typed.
extern const PageDef COrcaPage23a;

// 23-10 to 23-69: ten settings each, 0 to 65535. Typing looks at the number
// alone: a text the exchange cannot take stays until OK or a write refuses it.
extern const PageDef COrcaPage23b;
extern const PageDef COrcaPage23c;
extern const PageDef COrcaPage23d;
extern const PageDef COrcaPage23e;
extern const PageDef COrcaPage23f;
extern const PageDef COrcaPage23g;

// 23-70 to 23-78: 23-70 and 23-73 take any whole number, the other settings
// 0 to 65535, 23-77 and 23-78 are lists.
extern const PageDef COrcaPage23h;

} // namespace orca
