#pragma once
// The pages of parameter group 07 (start and stop); no page has hooks of its
// own.
#include "params/parampage.h"

namespace orca {

// 07-00 to 07-15: restart, DC braking at start, the stop method, the low
// voltage level (its limits and range text follow the voltage class) and
// pre-excitation. Whole numbers are held as text; the fault reset time and
// the restart count are written without a range test, which OK makes;
// 07-15's button takes 101 to 199 only, OK 100 to 200.
extern const PageDef COrcaPage07a;

// 07-16 to 07-26: DC braking at stop, base block, speed search and
// ride-through. 07-18 shows a project text beginning with '-' as it stands;
// 07-23's button takes up to 10.0, OK up to 5.0.
extern const PageDef COrcaPage07b;

// 07-27: one drop-down row.
extern const PageDef COrcaPage07c;

} // namespace orca
