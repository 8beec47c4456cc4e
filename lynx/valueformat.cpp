/*
 * Maps the drive's parameters, given by group and entry, to register addresses, and converts
 * register values to shown text and back. The strings of kFormats steer both: a string's length is
 * the entry count of its group, and the character at an entry's position picks its format.
 * EntryRegister bounds the entry before an address is worked out, and EntryOfRegister searches by
 * calling it. On the way back to a register, bit and octal texts have to pass through ValueText
 * before TextToRegister.
 */
#include "lynx/valueformat.h"
#include "platform/atoi.h"

#include <cmath>
#include <cstring>

namespace lynx {

namespace {

// One character per entry: i "%d", t tenths, u hundredths, m thousandths,
// 5 "%.5d", 4 "%.4d", b bit text, o octal text, e eightieths.
const char* const kFormats[kParamGroups] = {
    "iiiiiiiiuiiuuuttttutt",                             // 00
    "itututututtuu",                                     // 01
    "tttitttiiii",                                       // 02
    "iiiiiiuiib5iiuuttuuiiiiiiit",                       // 03
    "iiiiiiiiiiiiiiiii",                                 // 04
    "iuuuuuuuuuuuuuuuutttttttttttttttttttttttttttttttt", // 05
    "iuuuuuuuuuuuuuuuttttttttttttttttiiiiiiiiiiiiiiii",  // 06
    "itiiituttiiittt",                                   // 07
    "biiitiiiiiiiiiiitii",                               // 08
    "iiiiiitiii",                                        // 09
    "iitiuttuiitiitiiiututii",                           // 10
    "iiiittttuuuuiituii",                                // 11
    "oiiii5biieittuiu",                                  // 12
    "imiiiii54",                                         // 13
    "iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii",  // 14
    "iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii",                 // 15
};

constexpr int kGroup02Gap = 8;   // entries 8-10 are 02-14 to 02-16
constexpr int kGroup02Skip = 6;  // registers 0x0208-0x020D hold no entry
constexpr int kPlcState = 0x0F20; // 15-32

// Group 14 holds the set values of the ladder's function blocks, group 15
// their current values: two of each timer T1-T8 (5 registers a timer from
// 0xA200), one of each counter C1-C8 (4 from 0xA228), three (set) or one
// (result) of AS1-AS4 (5 from 0xA290) and MD1-MD4 (5 from 0xA2A4).
int BlockRegister(bool current, int entry)
{
    // Two entries share a timer, so entry / 2 picks the timer and entry % 2 the word: entry 5 is
    // the second word of T3, at 0xA20C when set and 0xA20E when current.
    if (entry < 16)
        return 0xA200 + 5 * (entry / 2) + (current ? 3 : 1) + entry % 2;
    if (entry < 24)
        return 0xA228 + 4 * (entry - 16) + (current ? 3 : 2);
    // The current side has one result a block, so entries 24 to 31 cover all eight blocks and 32,
    // the last of group 15, is left for kPlcState.
    if (current) {
        if (entry < 28)
            return 0xA294 + 5 * (entry - 24);
        if (entry < 32)
            return 0xA2A8 + 5 * (entry - 28);
        return kPlcState;
    }
    // Entry 28 lies 4 past the start: block 1, word 1, so 0xA291 + 5 + 1 = 0xA297.
    if (entry < 36)
        return 0xA291 + 5 * ((entry - 24) / 3) + (entry - 24) % 3;
    // EntryRegister has already limited the entry to 47, which gives 0xA2A5 + 15 + 2 = 0xA2B6.
    return 0xA2A5 + 5 * ((entry - 36) / 3) + (entry - 36) % 3;
}

QString TrimLeft(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    return text.mid(i);
}

int Scale(ValueFormat format)
{
    switch (format) {
    case ValueFormat::Tenths: return 10;
    case ValueFormat::Hundredths: return 100;
    case ValueFormat::Thousandths: return 1000;
    default: return 1;
    }
}

// The digits of a composed text, each on its own, weighted by base.
int ComposedValue(const QString& text, int base)
{
    // Missing digits count as 0 on the right, so "101" in base 2 is read as 10100, which is 20;
    // characters past the fifth are ignored.
    int value = 0;
    for (int i = 0; i < 5; ++i)
        value = value * base + (i < text.size() ? Atoi(text.mid(i, 1)) : 0);
    return value;
}

} // namespace

int GroupEntryCount(int group)
{
    // The group is tested before it indexes the table; the range checks below rely on getting 0
    // for a group of -1.
    return group >= 0 && group < kParamGroups ? int(std::strlen(kFormats[group])) : 0;
}

int EntryRegister(int group, int entry)
{
    if (entry < 0 || entry >= GroupEntryCount(group))
        return -1;
    if (group == 14 || group == 15)
        return BlockRegister(group == 15, entry);
    // Entry 8 becomes 0x0200 + 8 + 6 = 0x020E, whose low byte is the 14 that EntryCode prints.
    if (group == 2 && entry >= kGroup02Gap)
        return 0x0200 + entry + kGroup02Skip;
    return group * 256 + entry;
}

int EntryOfRegister(int group, int reg)
{
    // Searching through EntryRegister keeps both directions in step when the address rules change;
    // a register in the gap, such as 0x0208, matches nothing.
    for (int entry = 0; entry < GroupEntryCount(group); ++entry)
        if (EntryRegister(group, entry) == reg)
            return entry;
    return -1;
}

ValueFormat EntryFormat(int group, int entry)
{
    // An entry outside the group gets Integer, not an error, so a caller that must tell them apart
    // has to check the entry itself.
    if (entry < 0 || entry >= GroupEntryCount(group))
        return ValueFormat::Integer;
    switch (kFormats[group][entry]) {
    case 't': return ValueFormat::Tenths;
    case 'u': return ValueFormat::Hundredths;
    case 'm': return ValueFormat::Thousandths;
    case '5': return ValueFormat::Digits5;
    case '4': return ValueFormat::Digits4;
    case 'b': return ValueFormat::BitText;
    case 'o': return ValueFormat::OctalText;
    case 'e': return ValueFormat::Eightieths;
    default: return ValueFormat::Integer;
    }
}

QString EntryCode(int group, int entry)
{
    const int reg = EntryRegister(group, entry);
    // The 0xA2xx addresses of groups 14 and 15 do not carry the entry number, and an invalid entry
    // has no register to take one from.
    const int number = group >= 14 || reg < 0 ? entry : reg & 0xFF;
    return QString::asprintf("%02d-%02d", group, number);
}

QString FormatRegister(ValueFormat format, std::uint16_t value)
{
    const int v = value;
    switch (format) {
    case ValueFormat::Tenths: return TrimLeft(QString::asprintf("%5.1f", v * 0.1));
    case ValueFormat::Hundredths: return TrimLeft(QString::asprintf("%5.2f", v * 0.01));
    case ValueFormat::Thousandths: return TrimLeft(QString::asprintf("%5.3f", v * 0.001));
    case ValueFormat::Digits5: return QString::asprintf("%.5d", v);
    case ValueFormat::Digits4: return QString::asprintf("%.4d", v);
    case ValueFormat::BitText:
        // v / 16 is not masked to one bit, so the first digit can exceed 1: 0x25 gives 20101.
        return QString::asprintf("%d%d%d%d%d", v / 16, (v >> 3) & 1, (v >> 2) & 1, (v >> 1) & 1, v & 1);
    case ValueFormat::OctalText:
        return QString::asprintf("%d%d%d%d%d", v / 4096, v % 4096 / 512, v % 512 / 64, v % 64 / 8, v % 8);
    case ValueFormat::Eightieths: return QString::number(v / 80);
    case ValueFormat::Integer: break;
    }
    return QString::number(v);
}

int DecimalsOf(ValueFormat format)
{
    switch (format) {
    case ValueFormat::Tenths: return 1;
    case ValueFormat::Hundredths: return 2;
    case ValueFormat::Thousandths: return 3;
    default: return 0;
    }
}

std::uint16_t TextToRegister(ValueFormat format, const QString& text)
{
    const int scale = Scale(format);
    if (scale == 1)
        return std::uint16_t(Atoi(text));
    // 0.29 x 100 is 28.999... in binary: the 0.001 lifts it to 29.
    const double scaled = std::trunc((Atof(text) + 0.001) * scale);
    // Converting a double that the integer type cannot hold is undefined in C++, so infinity, NaN
    // and huge numbers turn into 0 before the cast.
    if (!std::isfinite(scaled) || std::fabs(scaled) > 2147483647.0)
        return 0;
    // 700.00 in hundredths is 70000 here and wraps to 4464; a caller that wants it refused must do
    // so beforehand, as LynxValueRules does.
    return std::uint16_t(static_cast<long long>(scaled));
}

QString ValueText(ValueFormat format, const QString& shown)
{
    switch (format) {
    // "10101" becomes "21"; without this step TextToRegister would read the digits as ten thousand
    // one hundred and one.
    case ValueFormat::BitText: return QString::number(ComposedValue(shown, 2));
    case ValueFormat::OctalText: return QString::number(ComposedValue(shown, 8));
    default: return shown;
    }
}

} // namespace lynx
