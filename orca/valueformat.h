#pragma once
// The text form of every drive parameter of groups 00 to 22: one table serves
// the group readers, the group writers, the parameter pages and the
// document's entry order.
#include <QString>
#include <cstdint>
#include <vector>

namespace orca {

enum class ValueFormat {
    Integer,        // "%d"
    Hexadecimal,    // "%X"
    Tenths,         // v x 0.1, one decimal
    Hundredths,     // v x 0.01, two decimals
    Thousandths,    // v x 0.001, three decimals
    Frequency,      // hundredths, or tenths when the drive's 00-31 is non-zero
    DoubleRegister, // 12-00: low byte of 0x2510 x 65536 + 0x2511
    Skipped,        // no entry
    // Rules of the group writers only; no parameter has them as its format.
    Whole,          // a decimal text with its fraction dropped, unscaled
    HexDigit,       // 01-00: its first letter A-F as one hexadecimal digit
};

constexpr int kTransferGroupCount = 23; // groups 00 to 22

// Format of parameter GG-NN; Skipped outside the table.
ValueFormat FormatOf(int group, int parameter);
// Frequency resolved to tenths or hundredths; other formats unchanged.
ValueFormat Resolve(ValueFormat format, int freqResolution);
// The format of the parameter at register GG x 256 + NN, as the parameter
// pages write it: the table above, and whole numbers in groups 23 to 25,
// which no group reader or writer transfers.
ValueFormat FormatOfRegister(int reg);
// Digits after the point of a format's text (0: whole or hexadecimal).
int DecimalsOf(ValueFormat format);
// The parameter numbers that have an entry, in entry order.
std::vector<int> EntryParameters(int group);

// Text of a register value in its format (never with leading blanks).
QString FormatRegister(ValueFormat format, std::uint16_t value, int freqResolution);
// 12-00 from its two registers.
QString FormatDoubleRegister(std::uint16_t high, std::uint16_t low);

// Register value of a text in its format, rounded to the nearest unit of the
// format's scale (Whole drops the fraction). HexDigit: an empty text is 15, a
// first letter A-F (either case) its digit, any other text read as Whole.
// False for a text that is no number of that form or whose value lies outside
// -32768..65535 (negatives go out in two's complement).
bool TextToRegister(ValueFormat format, const QString& text, int freqResolution, int* value);

} // namespace orca
