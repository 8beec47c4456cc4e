#pragma once
// The factory values of PARAM.DAT that depend on the drive: its frequency
// base (50 or 60 Hz), its voltage class and its rating.
#include "common/paramtable.h"

namespace lynx {

// Overwrites the factory value and the current value of the patched
// entries, in this order: frequency base (0 = 50 Hz, 1 = 60 Hz, any other
// base patches nothing), 01-01, the model's rating (only the models of the
// rating table), 08-04, 11-14, 12-03. Entries are addressed by group and
// entry index; one the table lacks is left out.
void PatchFactoryValues(ParamTable& params, int modelCode, int freqBase);

} // namespace lynx
