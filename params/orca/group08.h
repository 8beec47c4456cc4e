#pragma once
// The pages of parameter group 08 (protection); no page has hooks of its
// own.
#include "params/parampage.h"

namespace orca {

// 08-00 to 08-13: stall prevention and the protection choices. The three
// levels are int members: 08-01 and 08-03 with the exchange's own range
// test, 08-02 with limits and range text by the voltage class.
extern const PageDef COrcaPage08a;

// 08-14 to 08-23: over- and undertorque detection, held as text.
extern const PageDef COrcaPage08b;

// 08-24 and 08-25: two drop-down rows.
extern const PageDef COrcaPage08c;

} // namespace orca
