#pragma once
// The pages of parameter group 11 (auxiliary functions).
#include "params/parampage.h"

namespace wren {

// 11-00 to 11-09: reverse run, carrier frequency and mode, S-curves (all
// needing every drive stopped) and the skip frequencies 11-08 and 11-09.
extern const PageDef CWrenPage11a;
// 11-10 and 11-11: the third skip frequency and the band, written without
// asking the drives' run state.
extern const PageDef CWrenPage11b;

} // namespace wren
