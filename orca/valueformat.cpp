/*
 * Converts drive register values to text and back, by a table that holds one format character per
 * parameter. FormatOf reads that table, and both the entry numbering and the conversions rest on
 * it. The table leaves the unit of a frequency open: Resolve makes it tenths or hundredths by the
 * drive's 00-31, and has to run before a scale or a number of decimals is taken. A conversion that
 * fails returns false and leaves the caller's value as it was.
 */
#include "orca/valueformat.h"
#include "orca/strings.h"
#include "params/valuetext.h"
#include "platform/stringtable.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace orca {

namespace {

// One character per parameter NN of group GG: i integer, h hexadecimal,
// t tenths, u hundredths, m thousandths, f frequency, d double register,
// - skipped; I, T, U signed (a negative value is its two's complement).
// 03-36 is tenths and 20-01/20-03 hundredths in both directions; the jump
// frequencies 11-08 to 11-10 and 11-18 are frequencies of the drive's unit.
const char* const kFormats[kTransferGroupCount] = {
    "iii--iiifi--ttttttfttttttttiii-ii",                                    // 00
    "h-ttttttttt-tttitttttttttt",                                           // 01
    "ut-ituti-tiiit-mmutiutituti-----m",                                    // 02
    "iiiiiiiiiiiiitt----i-------iiiiitTuittt",                              // 03
    "iutT-iutT--itT--itT",                                                  // 04
    "if---------------tttttttttttttttttttttttttttttttt",                    // 05
    "ifffffffffffffffttttttttttttttttiiiiiiiiiiiiiiii",                     // 06
    "iii---tiui---iuiu-tiitttiuii",                                         // 07
    "iiii-ii-iii--iiitiiitiiiii",                                           // 08
    "i-iii-ti-i",                                                           // 09
    "iitiuuuu-Tuiitt--utut--ttitUui",                                       // 10
    "iiiiuuuufffti-----fiiiiiu----iiiitttmuiiiittttttiiiituiii-i",          // 11
    "dii--t-----ttutuuutttttuitttttttii-iuuuutiiiiiiiiiiiiiuutttiiiiiiii",  // 12
    "it-iiiiiiii",                                                          // 13
    "iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii",                     // 14
    "iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii",                                    // 15
    "iiiiiiiiii",                                                           // 16
    "iutttiiiiuii",                                                         // 17
    "uUitiiu",                                                              // 18
    "uttitttt",                                                             // 19
    "uuuuittimuuuuiittuIiitiititiiiii",                                     // 20
    "iiiIiiiiitIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIII",                           // 21
    "uttiiit------i--iii",                                                  // 22
};

// 12-00 joins the low byte of one register to a second one.
constexpr long long kDoubleRegisterMax = 0xFFFFFF;

bool IsSigned(ValueFormat format)
{
    return format == ValueFormat::SignedInteger || format == ValueFormat::SignedTenths
           || format == ValueFormat::SignedHundredths;
}

// The format a signed one reads its magnitude in.
ValueFormat Unsigned(ValueFormat format)
{
    switch (format) {
    case ValueFormat::SignedInteger: return ValueFormat::Integer;
    case ValueFormat::SignedTenths: return ValueFormat::Tenths;
    case ValueFormat::SignedHundredths: return ValueFormat::Hundredths;
    default: return format;
    }
}

// Register units per 1.0 of the text's number: "5.0" in tenths is 50. An unresolved Frequency
// would fall to 1, so TextToRegister resolves the format first.
int Scale(ValueFormat format)
{
    switch (Unsigned(format)) {
    case ValueFormat::Tenths: return 10;
    case ValueFormat::Hundredths: return 100;
    case ValueFormat::Thousandths: return 1000;
    default: return 1;
    }
}

// The printf formats pad short numbers to five characters, so 5.0 arrives with two blanks before
// it.
QString TrimLeft(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    return text.mid(i);
}

} // namespace

ValueFormat FormatOf(int group, int parameter)
{
    if (group < 0 || group >= kTransferGroupCount || parameter < 0)
        return ValueFormat::Skipped;
    const char* row = kFormats[group];
    // Rows differ in length, so the parameter is checked against its own row before indexing.
    // Group 00 ends at 00-32; asking for 00-33 gives Skipped instead of reading past the string.
    if (parameter >= int(std::strlen(row)))
        return ValueFormat::Skipped;
    switch (row[parameter]) {
    case 'i': return ValueFormat::Integer;
    case 'h': return ValueFormat::Hexadecimal;
    case 't': return ValueFormat::Tenths;
    case 'u': return ValueFormat::Hundredths;
    case 'm': return ValueFormat::Thousandths;
    case 'f': return ValueFormat::Frequency;
    case 'd': return ValueFormat::DoubleRegister;
    case 'I': return ValueFormat::SignedInteger;
    case 'T': return ValueFormat::SignedTenths;
    case 'U': return ValueFormat::SignedHundredths;
    default: return ValueFormat::Skipped;
    }
}

ValueFormat Resolve(ValueFormat format, int freqResolution)
{
    if (format != ValueFormat::Frequency)
        return format;
    return InTenths(freqResolution) ? ValueFormat::Tenths : ValueFormat::Hundredths;
}

ValueFormat FormatOfRegister(int reg)
{
    // The high byte is the group, the low byte the parameter: 0x0B08 is 11-08, a frequency. Groups
    // 23 to 25 count as whole numbers whatever the parameter number; from group 26 on FormatOf
    // answers Skipped.
    const int group = reg >> 8;
    if (group >= kTransferGroupCount && group <= 25)
        return ValueFormat::Integer;
    return FormatOf(group, reg & 0xFF);
}

int DecimalsOf(ValueFormat format)
{
    switch (Unsigned(format)) {
    case ValueFormat::Tenths: return 1;
    case ValueFormat::Hundredths: return 2;
    case ValueFormat::Thousandths: return 3;
    default: return 0;
    }
}

std::vector<int> EntryParameters(int group)
{
    std::vector<int> parameters;
    if (group < 0 || group >= kTransferGroupCount)
        return parameters;
    // The position in the result is the entry number. Group 01 starts with "h-tt", so its
    // parameters 0, 2 and 3 become entries 0, 1 and 2; changing a '-' in a row shifts the entries
    // after it.
    for (int n = 0; kFormats[group][n]; ++n)
        if (FormatOf(group, n) != ValueFormat::Skipped)
            parameters.push_back(n);
    return parameters;
}

int EntryOf(int group, int parameter)
{
    // A group outside the table ends as -1 too, because its list comes back empty. 01-12 gives 10,
    // since 01-01 and 01-11 have no entry.
    const std::vector<int> parameters = EntryParameters(group);
    const auto it = std::find(parameters.begin(), parameters.end(), parameter);
    return it == parameters.end() ? -1 : int(it - parameters.begin());
}

QString FormatRegister(ValueFormat format, std::uint16_t value, int freqResolution)
{
    // Multiplied by the double constants, as the drive's own tools print them.
    const int v = IsSigned(format) ? int(std::int16_t(value)) : int(value);
    // The sign was settled from the format above, so signed and unsigned share a case: 65535
    // prints as "-0.1" in SignedTenths and "6553.5" in Tenths. A frequency register of 500 prints
    // as "5.00" with 00-31 at 0 and as "50.0" otherwise.
    switch (Unsigned(Resolve(format, freqResolution))) {
    case ValueFormat::Hexadecimal: return QString::asprintf("%X", unsigned(value));
    case ValueFormat::Tenths: return TrimLeft(QString::asprintf("%5.1f", v * 0.1));
    case ValueFormat::Hundredths: return TrimLeft(QString::asprintf("%5.2f", v * 0.01));
    case ValueFormat::Thousandths: return TrimLeft(QString::asprintf("%5.3f", v * 0.001));
    default: return QString::number(v);
    }
}

QString FormatDoubleRegister(std::uint16_t high, std::uint16_t low)
{
    // The upper byte of the high register is dropped: 0x0102 and 3 give 2 x 65536 + 3 = 131075.
    return QString::number((high & 0xFF) * 65536 + low);
}

bool TextToRegister(ValueFormat format, const QString& text, int freqResolution, int* value)
{
    format = Resolve(format, freqResolution);
    const QString trimmed = text.trimmed();
    bool ok = false;
    long long result = 0;
    if (format == ValueFormat::Hexadecimal) {
        result = trimmed.toLongLong(&ok, 16);
    } else if (format == ValueFormat::Integer || format == ValueFormat::SignedInteger
               || format == ValueFormat::DoubleRegister) {
        result = trimmed.toLongLong(&ok, 10);
    } else {
        const double number = trimmed.toDouble(&ok);
        // "0.29" x 100 is 28.999... in binary: round to the scale's unit. A
        // finer value ("0.123" in hundredths) is no value of the parameter;
        // zeros beyond its decimals ("0.500") change nothing.
        constexpr double kUnitTolerance = 1e-6;
        // In hundredths "0.29" lands within the tolerance of 29 and is taken, while "0.123"
        // becomes 12.3, too far from a whole unit, and is refused.
        const double scaled = number * Scale(format);
        if (ok && std::isfinite(number) && std::fabs(number) < 1e9
            && std::fabs(scaled - std::round(scaled)) < kUnitTolerance)
            result = std::llround(scaled);
        else
            ok = false;
    }
    // One range serves signed and unsigned formats. A negative result is handed on as it is:
    // "-5.0" in tenths stores -50 in the int, not its 16-bit form.
    if (!ok || result < -32768 || result > 65535)
        return false;
    *value = int(result);
    return true;
}

bool ParameterTextToRegister(int group, int parameter, const QString& text, int freqResolution, int* value)
{
    const ValueFormat format = FormatOf(group, parameter);
    // Has to come before TextToRegister, which has no case for Skipped and would read the text as
    // a number of scale 1.
    if (format == ValueFormat::Skipped)
        return false;
    if (format != ValueFormat::DoubleRegister)
        return TextToRegister(format, text, freqResolution, value);
    // 12-00 spans two registers, so it is parsed here: TextToRegister stops at 65535 and would
    // refuse 70000.
    bool ok = false;
    const long long number = text.trimmed().toLongLong(&ok);
    if (!ok || number < 0 || number > kDoubleRegisterMax)
        return false;
    *value = int(number);
    return true;
}

bool TableValue(const ParamTable& table, int group, int parameter, int freqResolution, int* value)
{
    // EntryOf answers -1 for a negative group too, so only the upper bounds are left to test. The
    // table is indexed by entry, not by parameter number.
    const int entry = EntryOf(group, parameter);
    if (entry < 0 || group >= int(table.size()) || entry >= int(table[size_t(group)].entries.size()))
        return false;
    return ParameterTextToRegister(group, parameter, table[size_t(group)].entries[size_t(entry)].value, freqResolution,
                                   value);
}

QString ParameterCode(int group, int parameter) { return QString::asprintf("%02d-%02d", group, parameter); }

QString FactoryFrequencyText(int group, int entry, const QString& text, int freqResolution)
{
    const std::vector<int> parameters = EntryParameters(group);
    const int decimals = DecimalsOf(Resolve(ValueFormat::Frequency, freqResolution));
    // Digits finer than the unit keep the text unchanged: at 0.1 Hz a factory "0.05" stays "0.05",
    // as one decimal would change its value.
    if (entry < 0 || entry >= int(parameters.size()) || FormatOf(group, parameters[size_t(entry)]) != ValueFormat::Frequency
        || !IsNumberText(text) || FractionDigits(text) > decimals)
        return text;
    return FormatFixed(CAtof(text), decimals);
}

QString ShownFactoryText(const ParamTable& project, int group, int entry)
{
    constexpr int kFreqResolutionParameter = 31; // 00-31
    int unit = 0;
    // When the project has no usable 00-31, unit stays 0 and the text is shown in hundredths. The
    // resolution of 0 passed here has no effect, since 00-31 is itself a whole number.
    TableValue(project, 0, kFreqResolutionParameter, 0, &unit);
    const ParamEntry& shown = project[size_t(group)].entries[size_t(entry)];
    return FactoryFrequencyText(group, entry, shown.factory, unit);
}

QString FrequencyStepText(int freqResolution)
{
    return LoadString(InTenths(freqResolution) ? IDS_UNIT_TENTH_HZ : IDS_UNIT_HUNDREDTH_HZ);
}

QString FinerThanStepText(int station, int freqResolution, const QString& name, const QString& text)
{
    return FormatString(IDS_FINER_THAN_STEP, station, FrequencyStepText(freqResolution).toUtf8().constData(),
                        name.toUtf8().constData(), text.toUtf8().constData());
}

bool IsFinerThanFrequencySteps(int group, int parameter, const QString& text, int freqResolution,
                               const std::function<bool(const QString& text, int freqResolution)>& isValue)
{
    constexpr int kHundredths = 0; // the finest steps a drive counts in
    // At 0.1 Hz steps is 1: "5.05" has two fraction digits, so it is tried at 0.01 Hz and then as
    // "5.0" in the drive's own unit. With 00-31 at 0 steps is 2 and the same text gives false
    // without isValue being called.
    const int steps = DecimalsOf(Resolve(FormatOf(group, parameter), freqResolution));
    return FormatOf(group, parameter) == ValueFormat::Frequency && FractionDigits(text) > steps
           && isValue(text, kHundredths) && isValue(CutToDecimals(text, steps), freqResolution);
}

QString BadValueText(const QString& name, const QString& text)
{
    return FormatString(IDS_WRITE_BAD_VALUE, name.toUtf8().constData(), text.toUtf8().constData());
}

} // namespace orca
