#pragma once
// The text form of every drive parameter of groups 00 to 22: one table serves
// the group readers, the group writers, the parameter pages and the
// document's entry order.
#include "orca/paramtable.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace orca {

enum class ValueFormat {
    Integer,        // "%d"
    Hexadecimal,    // "%X"
    Tenths,         // v x 0.1, one decimal
    Hundredths,     // v x 0.01, two decimals
    Thousandths,    // v x 0.001, three decimals
    Frequency,      // hundredths, or tenths when the drive's 00-31 is non-zero
    SignedInteger,  // the register in two's complement: 65535 is "-1"
    SignedTenths,
    SignedHundredths,
    DoubleRegister, // 12-00: low byte of 0x2510 x 65536 + 0x2511
    Skipped,        // no entry
};

constexpr int kTransferGroupCount = 23; // groups 00 to 22

// Format of parameter GG-NN; Skipped outside the table.
ValueFormat FormatOf(int group, int parameter);
// Whether a drive of this 00-31 counts frequencies in 0.1 Hz (else 0.01 Hz).
constexpr bool InTenths(int freqResolution) { return freqResolution != 0; }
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
// The entry of parameter GG-NN in its group; -1 when it has none.
int EntryOf(int group, int parameter);

// Text of a register value in its format (never with leading blanks).
QString FormatRegister(ValueFormat format, std::uint16_t value, int freqResolution);
// 12-00 from its two registers.
QString FormatDoubleRegister(std::uint16_t high, std::uint16_t low);

// Register value of a text in its format, in units of the format's scale.
// False for a text that is no number of that form (an integer or
// hexadecimal text has nothing after its digits: "2.7" is no integer), that
// is finer than the scale ("0.123" in hundredths), or whose value lies
// outside -32768..65535 (negatives go out in two's complement). Surrounding
// blanks are ignored.
bool TextToRegister(ValueFormat format, const QString& text, int freqResolution, int* value);

// What a value text means for parameter GG-NN: the one rule of the group
// writers, the import, the copy image and the parameter pages. The text is
// read in the parameter's format (frequencies by freqResolution); 12-00, the
// double register, takes 0..0xFFFFFF. False for a parameter without a format.
bool ParameterTextToRegister(int group, int parameter, const QString& text, int freqResolution, int* value);
// The refusal of such a text, naming the parameter by its code or its
// description ("00-05 Main frequency command source"):
// Parameter 00-05: "2.7" is not a valid value.
QString BadValueText(const QString& name, const QString& text);
// "0.1 Hz" or "0.01 Hz": the steps a drive of this 00-31 counts frequencies in.
QString FrequencyStepText(int freqResolution);
// The refusal of a frequency text finer than the steps the station counts
// in (its 00-31), naming the station, the steps, the parameter and the text.
QString FinerThanStepText(int station, int freqResolution, const QString& name, const QString& text);
// Whether a frequency parameter's text is refused by a drive of this 00-31
// only for its steps: finer than those, a value at 0.01 Hz, and its value
// cut to the steps is one of the drive's (isValue judges a text by a 00-31).
bool IsFinerThanFrequencySteps(int group, int parameter, const QString& text, int freqResolution,
                               const std::function<bool(const QString& text, int freqResolution)>& isValue);
// A factory setting as the list shows it: the text of entry k of group GG,
// a frequency in the decimals of the project's unit (00-31) where that
// changes no digit of its value ("6.00" is "6.0" at 0.1 Hz); any other text
// as it stands.
QString FactoryFrequencyText(int group, int entry, const QString& text, int freqResolution);
// The factory setting of entry k of group GG as the list and the workbook
// show it: FactoryFrequencyText in the project's own unit.
QString ShownFactoryText(const ParamTable& project, int group, int entry);
// "GG-NN".
QString ParameterCode(int group, int parameter);
// The register value of parameter GG-NN held in a table of groups 00 on (a
// project's or the drive's values); false when the table has no such entry
// or its text means no value.
bool TableValue(const ParamTable& table, int group, int parameter, int freqResolution, int* value);

} // namespace orca
