#pragma once
// The pages of parameter group 06 (automatic program operation): the mode,
// the 15 step frequencies in the drive's frequency unit, the 16 step times
// and the 16 step directions; no page has hooks of its own.
#include "params/parampage.h"

namespace orca {

// 06-00 to 06-09: the mode and the first nine step frequencies.
extern const PageDef COrcaPage06a;
// 06-10 to 06-19: the last six step frequencies and the first step times.
extern const PageDef COrcaPage06b;
// 06-20 to 06-29: step times.
extern const PageDef COrcaPage06c;
// 06-30 to 06-39: the last two step times and the first eight directions.
extern const PageDef COrcaPage06d;
// 06-40 to 06-47: the last eight directions.
extern const PageDef COrcaPage06e;

} // namespace orca
