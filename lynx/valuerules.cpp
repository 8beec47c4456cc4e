/*
 * Answers the value check for one drive model: the keys that describe the drive, the decimals of a
 * register, and whether a text is a value the register can take. A register is first traced back
 * to its group and entry, which give the format. Texts that pass the checks go to the same
 * conversion the group writers use.
 */
#include "lynx/valuerules.h"
#include "lynx/modeltable.h"
#include "lynx/valueformat.h"

#include <algorithm>
#include <cmath>

namespace lynx {

namespace {
constexpr int kClass400From = 400; // model codes above it are of the 400 V class

// Five digits, the highest allowed at each place: a bit text's first digit
// is any, its others 0 or 1; an octal text's all 0 to 7.
bool IsComposedText(ValueFormat format, const QString& text)
{
    if (text.size() != 5)
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar highest = format == ValueFormat::OctalText ? u'7' : i == 0 ? u'9' : u'1';
        if (text[i] < u'0' || text[i] > highest)
            return false;
    }
    return true;
}
} // namespace

EntryOfReg FindEntry(int reg)
{
    for (int group = 0; group < kParamGroups; ++group)
        if (const int entry = EntryOfRegister(group, reg); entry >= 0)
            return {group, entry};
    // The default of -1, -1 makes EntryFormat answer Integer, so an unknown register is judged as
    // a plain whole number.
    return {};
}

LynxValueRules::LynxValueRules(int modelCode)
    : m_modelCode(modelCode)
{
}

std::optional<int> LynxValueRules::Key(DriveKey key) const
{
    switch (key) {
    case DriveKey::ModelCode: return m_modelCode;
    case DriveKey::ModelRow:
        for (int row = 0; row < int(std::size(ModelTable)); ++row)
            if (ModelTable[row].code == m_modelCode)
                return row;
        return std::nullopt;
    case DriveKey::VoltageClass:
        // IsClass200 is asked first and wins over the numeric limit; a code it does not claim that
        // is 400 or less has no class.
        if (IsClass200(m_modelCode))
            return 2;
        return m_modelCode > kClass400From ? std::optional<int>(4) : std::nullopt;
    case DriveKey::FreqResolution:
    case DriveKey::ControlMode:
    case DriveKey::None: break;
    }
    return std::nullopt;
}

int LynxValueRules::ValueDecimals(int reg) const
{
    const EntryOfReg at = FindEntry(reg);
    return DecimalsOf(EntryFormat(at.group, at.entry));
}

std::optional<int> LynxValueRules::TextToRegister(int reg, const QString& text) const
{
    const EntryOfReg at = FindEntry(reg);
    const ValueFormat format = EntryFormat(at.group, at.entry);
    // This looks at the untrimmed text, so a blank beside the five digits is refused, while other
    // formats are trimmed below.
    if ((format == ValueFormat::BitText || format == ValueFormat::OctalText) && !IsComposedText(format, text))
        return std::nullopt;
    const QString number = ValueText(format, text).trimmed();
    bool ok = false;
    double value = 0;
    if (DecimalsOf(format) == 0)
        value = number.toInt(&ok);
    else
        value = number.toDouble(&ok) * std::pow(10.0, DecimalsOf(format));
    // Zeros beyond the decimals change nothing; other digits would be cut.
    constexpr double kUnitTolerance = 1e-6;
    // 0.29 in hundredths comes to 28.999999999999996, which the tolerance takes as 29; 0.295 comes
    // to 29.5 and is refused.
    if (!ok || value < 0 || value > 65535.5 || std::fabs(value - std::round(value)) > kUnitTolerance)
        return std::nullopt;
    // The lynx:: is needed, as the plain name would find this member function.
    return lynx::TextToRegister(format, number);
}

QString ParameterName(const ParamTable& params, int group, int entry)
{
    return DescriptionOrCode(params, group, entry, EntryCode(group, entry));
}

} // namespace lynx
