#include "orca/valuerules.h"
#include "orca/mainframe.h"
#include "orca/valueformat.h"

namespace orca {

namespace {
constexpr int kClassDigit = 5; // of a model name: Orca-4005-H3 is of the 400 V class
constexpr int kControlModeParameter = 0;
constexpr int kFreqResolutionParameter = 31;
} // namespace

OrcaValueRules::OrcaValueRules(int freqResolution, int voltageClass, int controlMode)
    : m_freqResolution(freqResolution)
    , m_voltageClass(voltageClass)
    , m_controlMode(controlMode)
{
}

std::optional<int> OrcaValueRules::Key(DriveKey key) const
{
    switch (key) {
    case DriveKey::FreqResolution: return m_freqResolution;
    case DriveKey::VoltageClass: return m_voltageClass;
    case DriveKey::ControlMode: return m_controlMode;
    case DriveKey::ModelCode:
    case DriveKey::ModelRow:
    case DriveKey::None: break;
    }
    return std::nullopt;
}

int OrcaValueRules::ValueDecimals(int reg) const
{
    return DecimalsOf(Resolve(FormatOfRegister(reg), m_freqResolution));
}

std::optional<int> OrcaValueRules::TextToRegister(int reg, const QString& text) const
{
    // Groups 23 to 25 hold whole numbers that no group writer sends.
    const int group = reg >> 8;
    int value = 0;
    const bool ok = group < kTransferGroupCount
                        ? ParameterTextToRegister(group, reg & 0xFF, text, m_freqResolution, &value)
                        : orca::TextToRegister(FormatOfRegister(reg), text, m_freqResolution, &value);
    return ok ? std::optional<int>(value) : std::nullopt;
}

OrcaValueRules ProjectValueRules(const CMainFrame& frame, const ParamTable& params)
{
    int freqResolution = 0;
    int controlMode = -1;
    TableValue(params, 0, kFreqResolutionParameter, 0, &freqResolution);
    TableValue(params, 0, kControlModeParameter, 0, &controlMode);
    const int digit = frame.m_strModel.size() > kClassDigit ? frame.m_strModel[kClassDigit].digitValue() : -1;
    return OrcaValueRules(freqResolution, digit == 2 || digit == 4 ? digit : frame.m_nVoltageClass, controlMode);
}

QString ParameterName(const ParamTable& params, int group, int parameter)
{
    return DescriptionOrCode(params, group, EntryOf(group, parameter), ParameterCode(group, parameter));
}

} // namespace orca
