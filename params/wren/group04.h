#pragma once
// The pages of parameter group 04 (analog inputs): lists and whole numbers
// only, limited by their typing alone.
#include "params/parampage.h"

namespace wren {

// 04-00 to 04-09: the AVI signal type and the scan times need every drive
// stopped; the gains, biases and polarities do not.
extern const PageDef CWrenPage04a;
// 04-10 to 04-15: written whatever the drives do, without a run-state read.
extern const PageDef CWrenPage04b;

} // namespace wren
