#pragma once
// The pages of parameter group 04 (analog inputs and outputs); no page has
// hooks of its own.
#include "params/parampage.h"

namespace orca {

// 04-00 to 04-12: the signal type, the two analog inputs' filter time, gain
// and bias (the biases signed) and the first analog output's function and
// gain.
extern const PageDef COrcaPage04a;

// 04-13 to 04-18: the bias of the first analog output and the second
// output's function, gain and bias.
extern const PageDef COrcaPage04b;

} // namespace orca
