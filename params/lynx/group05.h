#pragma once
// The pages of parameter group 05 (multi-speed): 05-00 a list, 05-01 to
// 05-16 frequencies of 0.00 to 650.00, 05-17 to 05-48 times of 0.1 to
// 3600.0; every row but 05-00 needs a stopped drive.
#include "params/parampage.h"

namespace lynx {

extern const PageDef CLynxPage05a; // 05-00 to 05-09
extern const PageDef CLynxPage05b; // 05-10 to 05-19
extern const PageDef CLynxPage05c; // 05-20 to 05-29
extern const PageDef CLynxPage05d; // 05-30 to 05-39
extern const PageDef CLynxPage05e; // 05-40 to 05-48

} // namespace lynx
