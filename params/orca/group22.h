#pragma once
// The pages of parameter group 22 (PM motor), whose entries skip numbers:
// entries 0 to 6 are 22-00 to 22-06, then 22-13, 22-16, 22-17 and 22-18.
// No page has hooks of its own.
#include "params/parampage.h"

namespace orca {

// 22-00 to 22-06, 22-13, 22-16, 22-17. 22-01's limits and range text follow
// the voltage class; OK lets 22-03 to 22-06 be 0 (unset), their buttons do
// not; 22-16 is any whole number. A text of 22-00 or 22-02 beginning with
// '-' is kept.
extern const PageDef COrcaPage22a;
// 22-18: the tuning result, which the drive sets: not offered while linked
// and never written.
extern const PageDef COrcaPage22b;

} // namespace orca
