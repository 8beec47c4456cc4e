#pragma once
// The pages of parameter group 15: the current values of the ladder's
// function blocks and its run state, which the drive reports. They are
// shown, range-checked by their exchange at OK and stored, but never sent:
// every write button answers with a message, whatever the attributes say.
#include "params/parampage.h"

namespace orca {

// 15-00 to 15-09: timer current values, 0 to 9999.
extern const PageDef COrcaPage15a;
// 15-10 to 15-19: timer current values, then counter current values.
extern const PageDef COrcaPage15b;
// 15-20 to 15-29: counter current values and the AS and MD results.
extern const PageDef COrcaPage15c;
// 15-30 to 15-32: the last MD results and the logic's run state.
extern const PageDef COrcaPage15d;

} // namespace orca
