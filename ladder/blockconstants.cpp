/*
 * Looks up the range a block field may take and turns stored BCD digits into numbers and text. F
 * ranges come from the caller's BlockRanges, the others from a fixed table. The decoders give
 * nullopt for a digit above 9 but check no range, so a decoded value still has to be tested
 * against its field.
 */
#include "ladder/blockconstants.h"

namespace {

constexpr int kWordMax = 65535;

// The fields whose range is the same on every tool; the F block's come
// from the tool's limits.
struct FixedRange {
    BlockKind kind;
    BlockField field;
    ConstantRange range;
};
constexpr FixedRange kFixedRanges[] = {
    {BlockKind::Timer, BlockField::Preset, {0, 9999}},
    {BlockKind::Timer, BlockField::Preset2, {0, 9999}},
    {BlockKind::Counter, BlockField::Preset, {0, kWordMax}},
    {BlockKind::Analog, BlockField::UpperLimit, {0, 65000}},
    {BlockKind::Analog, BlockField::LowerLimit, {0, 64999}},
    {BlockKind::As, BlockField::Value1, {0, kWordMax}},
    {BlockKind::As, BlockField::Value2, {0, kWordMax}},
    {BlockKind::As, BlockField::Value3, {0, kWordMax}},
    {BlockKind::Md, BlockField::Value1, {0, kWordMax}},
    {BlockKind::Md, BlockField::Value2, {0, kWordMax}},
    {BlockKind::Md, BlockField::Value3, {1, kWordMax}}, // a divisor is never 0
};

bool IsDecimalDigit(int nibble) { return nibble >= 0 && nibble <= 9; }

bool IsBcdByte(BYTE b) { return IsDecimalDigit(b >> 4) && IsDecimalDigit(b & 0x0F); }

} // namespace

ConstantRange BlockConstantRange(BlockKind kind, BlockField field, const BlockRanges& ranges)
{
    if (kind == BlockKind::F) {
        const FBlockLimits& f = ranges.f;
        if (field == BlockField::Acc || field == BlockField::Dec)
            return {1, f.timeMax};
        // With the default limits this ends at 12000 (1200.0 Hz) in 0.1 Hz steps and at 40000
        // (400.00 Hz) in 0.01 Hz steps.
        return {f.freqMin, ranges.frequencyDecimals == 1 ? f.freqMaxTenths : f.freqMax};
    }
    for (const FixedRange& row : kFixedRanges) {
        if (row.kind == kind && row.field == field)
            return row.range;
    }
    // A pair without a row, such as Timer with Value1, gets the full 16-bit range, not an error.
    return {0, kWordMax};
}

bool IsSendableConstant(BlockKind kind, BlockField field, int value, const BlockRanges& ranges)
{
    // The default freqMin is 1, so a frequency of 0 needs this exception; an Acc or Dec of 0 is
    // still refused.
    const bool frequency = kind == BlockKind::F && (field == BlockField::Set || field == BlockField::Seg);
    return BlockConstantRange(kind, field, ranges).Holds(value) || (frequency && value == 0);
}

std::optional<int> BcdConstant4(const BYTE* bytes)
{
    if (!IsBcdByte(bytes[0]) || !IsBcdByte(bytes[1]))
        return std::nullopt;
    return (bytes[0] >> 4) * 1000 + (bytes[0] & 0x0F) * 100 + (bytes[1] >> 4) * 10 + (bytes[1] & 0x0F);
}

std::optional<int> BcdConstant5(const BYTE* bytes)
{
    // The first byte is one digit, so 0x10 is refused.
    if (!IsDecimalDigit(bytes[0]))
        return std::nullopt;
    const std::optional<int> rest = BcdConstant4(bytes + 1);
    return rest ? std::optional<int>(bytes[0] * 10000 + *rest) : std::nullopt;
}

std::optional<int> SignedFormDigits(const BYTE* bytes)
{
    // The mask drops the operand's kind, so a reference decodes too: 20 01 00 gives 100. Check the
    // type first.
    const BYTE digits[3] = {BYTE(bytes[0] & 0x0F), bytes[1], bytes[2]};
    return BcdConstant5(digits);
}

QString ConstantDigitsText(std::optional<int> value, int digits)
{
    return value ? QString::asprintf("%.*d", digits, *value) : QString(digits, u' ');
}

QString RawDigitsText(const BYTE* bytes, int digits)
{
    QString text;
    // Five digits read three bytes, four read two.
    if (digits % 2)
        text = QString::asprintf("%X", *bytes++);
    for (int i = digits / 2; i > 0; --i)
        text += QString::asprintf("%.2X", *bytes++);
    return text;
}

QString FrequencyText(int hundredths, int decimals)
{
    // One decimal cuts the last digit without rounding: 5009 shows as "0050.0".
    return decimals == 1 ? QString::asprintf("%.4d.%.1d", hundredths / 100, hundredths % 100 / 10)
                         : QString::asprintf("%.3d.%.2d", hundredths / 100, hundredths % 100);
}
