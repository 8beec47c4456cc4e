#pragma once
// The Wren rule of a value text (wren/valueformat.h) as the value check of
// the pages takes it (params/valuecheck.h): what the pages, the writers and
// the import judge a project's values by. No limit of a Wren page depends
// on the drive.
#include "common/paramtable.h"
#include "params/valuecheck.h"
#include "wren/valueformat.h"

namespace wren {

// The format of the parameter at register GG x 256 + NN; none outside the
// groups' tables.
std::optional<ValueFormat> FormatOfRegister(int reg);

class WrenValueRules : public ValueRules {
public:
    std::optional<int> Key(DriveKey) const override { return std::nullopt; }
    int ValueDecimals(int reg) const override;
    // A value text of the parameter's format (IsValueText) as the writers
    // send it; none for a text that is none, or for a parameter no writer
    // sends (three decimals, the capacity).
    std::optional<int> TextToRegister(int reg, const QString& text) const override;
};

// How a refusal names a parameter: its description where that starts with
// the code ("04-00 Multi-Function Input S1"), else the code.
QString ParameterName(const ParamTable& params, int group, int entry);

} // namespace wren
