#pragma once
// The pages of parameter group 15: the current values of the ladder
// program's function blocks as the drive reports them; shown and kept in
// the project, never written (every write button refuses).
#include "params/parampage.h"

namespace lynx {

// 15-00 to 15-09: the two current values of timers T1 to T5.
extern const PageDef CLynxPage15a;
// 15-10 to 15-19: those of T6 to T8, then counters C1 to C4.
extern const PageDef CLynxPage15b;
// 15-20 to 15-29: counters C5 to C8, the results of AS1 to AS4 and MD1, MD2.
extern const PageDef CLynxPage15c;
// 15-30 to 15-32: the results of MD3 and MD4, and the logic's run state.
extern const PageDef CLynxPage15d;

} // namespace lynx
