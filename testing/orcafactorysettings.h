#pragma once
#include "testing/driveseries.h"

// The parameters of an Orca drive of the model fresh from the factory: the
// factory value of every parameter in the data file of the model's voltage
// class (PARAM_400.DAT for a 400 V model, else PARAM_200.DAT), as the Orca
// tool reads and writes that value (13-01, the software version, among
// them). 13-00, the model the drive reports, is left to the caller.
RegisterValues OrcaFactorySettings(int modelIndex);
