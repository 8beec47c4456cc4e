#pragma once
// The Lynx drive's parameters as the group readers and writers, the pages
// and the virtual drive see them: the register of every entry of groups 00
// to 15, the text form of its value and the register value of a text.
#include <QString>

#include <cstdint>

namespace lynx {

enum class ValueFormat {
    Integer,     // "%d"
    Tenths,      // v x 0.1, one decimal
    Hundredths,  // v x 0.01, two decimals
    Thousandths, // v x 0.001, three decimals
    Digits5,     // "%.5d"
    Digits4,     // "%.4d"
    BitText,     // v / 16, then bits 3 to 0: 0x15 is 10101
    OctalText,   // five octal digits: 511 is 00777
    Eightieths,  // v / 80
};

constexpr int kParamGroups = 16;   // 00 to 15
constexpr int kWrittenGroups = 15; // group 15 is never written

// Entries of the group the drive holds (21, 13, 11, 27, 17, 49, 48, 15, 19,
// 10, 23, 18, 16, 9, 48, 33); 0 outside 00..15.
int GroupEntryCount(int group);
// The register of entry e: GG x 256 + e as a rule; 02-14..02-16 for entries
// 8 to 10 of group 02, the ladder function blocks' set and current values
// (0xA2xx) for groups 14 and 15, 0x0F20 for 15-32. -1 outside the group.
int EntryRegister(int group, int entry);
// The entry of the group at a register; -1 when none.
int EntryOfRegister(int group, int reg);
ValueFormat EntryFormat(int group, int entry);
// "GG-NN" of an entry as the parameter list names it.
QString EntryCode(int group, int entry);

// The text of a register value, without leading blanks.
QString FormatRegister(ValueFormat format, std::uint16_t value);
// Digits after the point of the format's text.
int DecimalsOf(ValueFormat format);
// What a writer sends for a value text: a scaled format as (number + 0.001)
// x 10, 100 or 1000 truncated, every other one as the text's leading whole
// number (none is 0); the low 16 bits of it. Bit and octal texts arrive
// here as their decimal number (ValueText).
std::uint16_t TextToRegister(ValueFormat format, const QString& text);
// The value text a writer takes for the text the parameter list shows: a
// bit text's first five digits weighted 16, 8, 4, 2, 1, an octal text's
// weighted 4096, 512, 64, 8, 1, as "%d"; any other text unchanged.
QString ValueText(ValueFormat format, const QString& shown);

} // namespace lynx
