#pragma once
#include "testing/driveseries.h"

// The parameters of a Wren drive of the model code fresh from the factory:
// every parameter of wren/data/PARAM.DAT at its 50 Hz factory value for the
// model's rating, as the Wren tool reads and writes it. 13-00 and 13-01,
// the drive's identification, are left to the caller.
RegisterValues WrenFactorySettings(int modelCode);
