/*
 * Judges value texts by three settings fixed at construction, handing the parsing and the decimals
 * to the value format functions. ProjectValueRules fills those settings from a project, so a rules
 * object made earlier does not follow later changes to it.
 */
#include "orca/valuerules.h"
#include "orca/mainframe.h"
#include "orca/valueformat.h"

namespace orca {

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
    // These keys have no setting here, so the caller gets no value rather than a made-up one.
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
    // ParameterTextToRegister would refuse groups 23 to 25, which are outside its table. The
    // orca:: prefix is needed because this member hides the free function of the same name.
    const bool ok = group < kTransferGroupCount
                        ? ParameterTextToRegister(group, reg & 0xFF, text, m_freqResolution, &value)
                        : orca::TextToRegister(FormatOfRegister(reg), text, m_freqResolution, &value);
    return ok ? std::optional<int>(value) : std::nullopt;
}

OrcaValueRules ProjectValueRules(const CMainFrame& frame, const ParamTable& params)
{
    const CMainFrame::StationSettings own = frame.ProjectSettings(params);
    return OrcaValueRules(own.freqResolution, own.voltageClass, own.controlMode);
}

QString ParameterName(const ParamTable& params, int group, int parameter)
{
    return DescriptionOrCode(params, group, EntryOf(group, parameter), ParameterCode(group, parameter));
}

} // namespace orca
