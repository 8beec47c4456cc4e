#pragma once
// The Lynx rule of a value text (lynx/valueformat.h) with the model of a
// drive, as the value check of the pages takes it (params/valuecheck.h):
// what the pages and every writer judge a project's values by.
#include "common/paramtable.h"
#include "params/valuecheck.h"

namespace lynx {

// The group and entry of a register; group -1 for none.
struct EntryOfReg {
    int group = -1;
    int entry = -1;
};
EntryOfReg FindEntry(int reg);

class LynxValueRules : public ValueRules {
public:
    explicit LynxValueRules(int modelCode);

    // The model code, its row in the model table and its voltage class.
    std::optional<int> Key(DriveKey key) const override;
    int ValueDecimals(int reg) const override;
    // The group writers' conversion, for a text that is a number of the
    // parameter (bit and octal texts their five digits) which its register
    // holds exactly: "12abc", -1 (no parameter is signed), 700.00 in
    // hundredths or 1.234 in hundredths are refused rather than cut.
    std::optional<int> TextToRegister(int reg, const QString& text) const override;

private:
    int m_modelCode;
};

// How a refusal names a parameter: its description where that starts with
// its code ("03-10 多功能输入..."), else the code.
QString ParameterName(const ParamTable& params, int group, int entry);

} // namespace lynx
