#pragma once
// The Orca rule of a value text (orca/valueformat.h) with the settings of a
// drive or of a project, as the value check of the pages takes it
// (params/valuecheck.h): what every writer, the import and the copy image
// judge a project's values by.
#include "orca/paramtable.h"
#include "params/valuecheck.h"

namespace orca {

class CMainFrame;
class COrcaDoc;

class OrcaValueRules : public ValueRules {
public:
    // freqResolution: 00-31 (non-zero: 0.1 Hz steps); voltageClass 2 or 4;
    // controlMode: 00-00.
    OrcaValueRules(int freqResolution, int voltageClass, int controlMode);

    std::optional<int> Key(DriveKey key) const override;
    int ValueDecimals(int reg) const override;
    std::optional<int> TextToRegister(int reg, const QString& text) const override;

private:
    int m_freqResolution;
    int m_voltageClass;
    int m_controlMode;
};

// The project's own settings: its 00-31 and 00-00, the voltage class of its
// model (the frame's class where the model names none).
OrcaValueRules ProjectValueRules(const CMainFrame& frame, const ParamTable& params);

// How a refusal names a parameter: its entry's description where that
// starts with the code ("04-00 Multi-function input S1"), else the code.
QString ParameterName(const ParamTable& params, int group, int parameter);

} // namespace orca
