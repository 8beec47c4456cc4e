/*
 * Finds a parameter's display format from its register number and judges or converts value texts
 * by it. FormatOfRegister does the lookup that both overrides build on, and ParameterName makes
 * the label a message shows.
 */
#include "wren/valuerules.h"

namespace wren {

std::optional<ValueFormat> FormatOfRegister(int reg)
{
    // The high byte is the group and the low byte the number: 0x0405 gives group 4, number 5.
    const int group = reg >> 8;
    const int entry = EntryOf(group, reg & 0xFF);
    if (entry < 0)
        return std::nullopt;
    return GroupParameters(group)[size_t(entry)].format;
}

int WrenValueRules::ValueDecimals(int reg) const
{
    // A register without a format counts as D and so has no decimals.
    switch (FormatOfRegister(reg).value_or(ValueFormat::D)) {
    case ValueFormat::F1: return 1;
    case ValueFormat::F2: return 2;
    case ValueFormat::F3: return 3;
    default: return 0;
    }
}

std::optional<int> WrenValueRules::TextToRegister(int reg, const QString& text) const
{
    const std::optional<ValueFormat> format = FormatOfRegister(reg);
    if (!format || *format == ValueFormat::F3 || *format == ValueFormat::Cap || !IsValueText(*format, text))
        return std::nullopt;
    return ValueToRegister(*format, DigitsAsNumber(*format, text));
}

QString ParameterName(const ParamTable& params, int group, int entry)
{
    const auto parameters = GroupParameters(group);
    // An entry outside the table is printed as its own index.
    const QString code = QString::asprintf("%02d-%02d", group,
                                           entry >= 0 && size_t(entry) < parameters.size()
                                               ? parameters[size_t(entry)].number
                                               : entry);
    return DescriptionOrCode(params, group, entry, code);
}

} // namespace wren
