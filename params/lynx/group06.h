#pragma once
// The pages of parameter group 06 (the automatic program run).
#include "params/parampage.h"

namespace lynx {

// 06-00 to 06-09: the run mode, then the first nine step frequencies
// (0.00 to 650.00 Hz), written only to a stopped drive.
extern const PageDef CLynxPage06a;
// 06-10 to 06-19: six step frequencies and four step times (0.0 to 3600.0 s).
extern const PageDef CLynxPage06b;
// 06-20 to 06-29: step times.
extern const PageDef CLynxPage06c;
// 06-30 to 06-39: the last two step times and eight step directions.
extern const PageDef CLynxPage06d;
// 06-40 to 06-47: step directions.
extern const PageDef CLynxPage06e;

} // namespace lynx
