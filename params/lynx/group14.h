#pragma once
// The pages of parameter group 14: the set values of the ladder program's
// function blocks, which the drive keeps in its 0xA2xx register block.
#include "params/parampage.h"

namespace lynx {

// 14-00 to 14-09: the two set values of timers T1 to T5 (0 to 9999).
extern const PageDef CLynxPage14a;
// 14-10 to 14-19: those of T6 to T8, then counters C1 to C4 (0 to 65535).
extern const PageDef CLynxPage14b;
// 14-20 to 14-29: counters C5 to C8, then the three set values of AS1 and AS2.
extern const PageDef CLynxPage14c;
// 14-30 to 14-39: AS3 and AS4, then MD1 and MD2's first value (an MD
// block's third value, its divisor, is 1 to 65535).
extern const PageDef CLynxPage14d;
// 14-40 to 14-47: the rest of MD2 to MD4.
extern const PageDef CLynxPage14e;

} // namespace lynx
