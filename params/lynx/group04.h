#pragma once
// The pages of parameter group 04 (analog inputs and output): every number
// a whole number held within its bounds by its exchange alone, so a bound
// broken anywhere on a page stops every write button and the editor's OK
// there. Every row from 04-02 on needs a stopped drive.
#include "params/parampage.h"

namespace lynx {

// 04-00 to 04-09.
extern const PageDef CLynxPage04a;
// 04-10 to 04-16.
extern const PageDef CLynxPage04b;

} // namespace lynx
