#pragma once
// The pages of parameter group 00 (basic parameters): the command and
// frequency sources as lists, the frequencies, limits and times as decimal
// edits.
#include "params/parampage.h"

namespace lynx {

// 00-00 to 00-09. 00-01 and 00-08 are read-only (00-08's edit is
// disabled); 00-05 and 00-06 may not hold the same source: before either
// is written the other is read from the drive.
extern const PageDef CLynxPage00a;

// 00-10 to 00-19: 00-10's items count from 1, its values from 0; the
// acceleration, deceleration and jog rows need a stopped drive.
extern const PageDef CLynxPage00b;
// 00-20, with the template's OK and Cancel.
extern const PageDef CLynxPage00c;

} // namespace lynx
