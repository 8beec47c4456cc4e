#pragma once
#include "testing/driveseries.h"

// The parameters of a Lynx drive of the model (its code, as 13-00 reports
// it) fresh from the factory: the factory value of every parameter of the
// tool's PARAM.DAT, patched for the model at 50 Hz as the tool patches a
// new project, each text's decimals its scale. 13-00 and 13-01, the model
// and the firmware version the drive reports, are left to the caller.
RegisterValues LynxFactorySettings(int modelCode);
