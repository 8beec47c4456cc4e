#pragma once
#include "testing/driveseries.h"

#include <QString>

// The register value of a factory text whose decimals are its scale:
// "10.00" is 1000, "0.5" is 5, "0000" is 0. False for a text that is no
// number or a value outside 16 bits.
bool PlainTextToRegister(const QString& text, int* value);

// The factory settings of a model as load reads them, read once per loader
// and model: every test's drive starts from them.
RegisterValues LoadOnce(RegisterValues (*load)(int model), int model);
