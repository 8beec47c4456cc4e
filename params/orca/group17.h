#pragma once
// The pages of parameter group 17 (motor data and automatic tuning); no
// page has hooks of its own.
#include "params/parampage.h"

namespace orca {

// 17-00 to 17-09: the motor's rated data. 17-03's and 17-08's limits and
// range texts follow the voltage class, 17-04's limits the frequency mode;
// 17-06 lists the pole counts 2, 4, 6, ...
extern const PageDef COrcaPage17a;

// 17-10 and 17-11: two drop-down rows.
extern const PageDef COrcaPage17b;

} // namespace orca
