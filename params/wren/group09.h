#pragma once
// The page of parameter group 09 (communication).
#include "params/parampage.h"

namespace wren {

// 09-00 to 09-09: the link's own settings 09-00 to 09-05 shown disabled
// and never written; the time-out, its action, the error tolerance and the
// response delay 09-09 (typed up to 65, 5 to 65 at its button and at OK),
// each written only while every drive stands.
extern const PageDef CWrenPage09a;

} // namespace wren
