#pragma once
// The page of parameter group 24 (application selection).
#include "params/parampage.h"

namespace orca {

// 24-00 and 24-01 as lists, written row by row; the page checks nothing.
extern const PageDef COrcaPage24a;

} // namespace orca
