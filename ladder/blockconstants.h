#pragma once
// The constants of the function-block records: the values each field takes,
// one range per field read alike by its element page, by Write's check and
// refusal and by the codec, and the BCD digits a record keeps them in.
#include "platform/wintypes.h"

#include <QString>

#include <optional>

// The function-block tables as the drive keeps them.
enum class BlockKind { Timer, Counter, Analog, F, As, Md };

// The values of the block records that may be constants: F Set and Seg
// frequencies, Acc and Dec times; a timer's two presets and a counter's
// one; a comparator's limits; AS and MD Value1-3.
enum class BlockField { Set, Seg, Acc, Dec, Preset, Preset2, UpperLimit, LowerLimit, Value1, Value2, Value3 };
constexpr int kBlockFieldCount = 11;
static_assert(int(BlockField::Value3) + 1 == kBlockFieldCount);

// What a record's constant counts: plain numbers, hundredths, the drive's
// frequency unit (0.01 Hz or 0.1 Hz), tenths of a second, seconds, minutes.
enum class ConstantUnit { Count, Hundredth, Frequency, TenthSecond, Second, Minute };

// What the drive-function block's constants take on a tool: frequencies in
// 0.01 Hz (freqMaxTenths where the drive works in 0.1 Hz), times in 0.1 s.
struct FBlockLimits {
    int freqMin = 1;
    int freqMax = 40000;
    int freqMaxTenths = 12000;
    int timeMax = 60000;
};

// A tool's block constants as its drive works.
struct BlockRanges {
    FBlockLimits f;
    int frequencyDecimals = 2; // 1: the drive works in 0.1 Hz
};

// Values lo..hi, both included, in the record's units.
struct ConstantRange {
    int lo;
    int hi;
    bool Holds(int value) const { return value >= lo && value <= hi; }
};

// The range of a field of a kind's records: what its page takes and shows,
// and all Write sends.
ConstantRange BlockConstantRange(BlockKind kind, BlockField field, const BlockRanges& ranges);
// Whether Write sends the constant: a value of the field's range, or the 0
// a new record and the page's "N" give an F frequency before one is typed.
bool IsSendableConstant(BlockKind kind, BlockField field, int value, const BlockRanges& ranges);

// A constant's BCD digits: four packed in two bytes, or five whose
// ten-thousands digit is the whole first byte. None when a digit is no
// decimal digit: such a constant is shown as no number and never sent.
std::optional<int> BcdConstant4(const BYTE* bytes);
std::optional<int> BcdConstant5(const BYTE* bytes);
// The AS and MD form: the ten-thousands digit in the low nibble of the
// first byte (its high nibble is the operand's kind).
std::optional<int> SignedFormDigits(const BYTE* bytes);
// The constant's digits as the pages and the block column show them
// ("%.*d"); blanks of that width for none.
QString ConstantDigitsText(std::optional<int> value, int digits);
// The stored digits as they are (hex nibbles: "09F9F"), for a refusal.
QString RawDigitsText(const BYTE* bytes, int digits);

// An F block's frequency operand, a number in the drive's unit (decimals 1:
// 0.1 Hz, 2: 0.01 Hz), in hundredths of a hertz.
constexpr int FrequencyHundredths(int value, int decimals) { return decimals == 1 ? value * 10 : value; }
// Hundredths of a hertz as the F page shows a frequency in the drive's
// unit: "050.00", or "0050.0" at 0.1 Hz.
QString FrequencyText(int hundredths, int decimals);
