/*
 * Translates a ladder program between the editor's records and the codes and registers of a drive
 * transfer, in both directions. Four lines at a time become contact and coil codes plus link bits,
 * and DecodeLadderBlock reverses that. EncodeBlock and DecodeBlock hand each function block kind
 * to its own routine, and these share the helpers for constants, references and inputs. Work stops
 * at the first thing refused, which is named through an optional output. The set values at the end
 * are addressed by one running entry number, resolved through tables to a record and a register.
 */
#include "ladder/laddercodec.h"
#include "common/modbus.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kCoilByte = 12; // the coil slot: output kind, letter, two digits
constexpr BYTE kNoInput[2] = {'L', 'o'};
constexpr BYTE kCellEmpty = ' ';
constexpr BYTE kCellElement = '-';
// Values of a contact slot's fourth byte: 3 joins the line below, 5 joins both neighbours, 13
// joins the line above.
constexpr BYTE kLinkDown = 3;
constexpr BYTE kLinkThrough = 5;
constexpr BYTE kLinkUp = 13;
// Marks an arriving link in m_Links; the same number as kLinkDown, but in another array.
constexpr BYTE kLinkMarker = 3;

// Contact letters and the high nibble of their codes; closed contacts add 0x80.
struct ContactKind {
    char letter;
    BYTE code;
};
constexpr ContactKind kContactKinds[] = {
    {'I', 0x10}, {'T', 0x20}, {'C', 0x30}, {'M', 0x40}, {'F', 0x50}, {'G', 0x60}, {'Q', 0x70},
};

// Coil codes (0x08, 0x09 whole, others by high nibble) with letter and output kind.
struct CoilKind {
    BYTE code;
    char letter;
    BYTE kind;
};
constexpr CoilKind kCoilKinds[] = {
    {0x08, 'Q', kCoilNormal}, {0x09, 'Q', kCoilNormal}, {0x10, 'M', kCoilNormal}, {0x20, 'T', kCoilNormal},
    {0x30, 'F', kCoilNormal}, {0x40, 'Q', kCoilSet},    {0x50, 'M', kCoilSet},    {0x60, 'C', kCoilNormal},
    {0x70, 'S', kCoilNormal}, {0x80, 'Q', kCoilReset},  {0x90, 'M', kCoilReset},  {0xA0, 'G', kCoilNormal},
    {0xB0, 'D', kCoilNormal}, {0xC0, 'Q', kCoilPulse},  {0xD0, 'M', kCoilPulse},
};

char Upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
// Letters the editor shows as elements.
bool IsElementLetter(BYTE c) { return (c >= 'B' && c <= 'Z') || (c >= 'b' && c <= 'z'); }

// Takes either case. D, d and '-' have no entry, since their codes carry no number; callers handle
// them first.
const ContactKind* ContactKindOf(char letter)
{
    const char upper = Upper(letter);
    for (const ContactKind& k : kContactKinds)
        if (k.letter == upper)
            return &k;
    return nullptr;
}

// A letter without a table has capacity 0, so no number passes for it.
bool InTable(char letter, int n, int inputCount) { return n >= 1 && n <= ElementCapacity(letter, inputCount); }

QString Hex2(int n) { return QString::asprintf("%.2X", n & 0xFF); }
QString CodeText(BYTE code) { return QString::asprintf("0x%.2X", code); }
QString ElementName(char letter, int n) { return QChar(letter) + Hex2(n); }

// The result is always false, so that a caller can name the culprit and fail in one return.
bool Refuse(QString* bad, const QString& what)
{
    if (bad)
        *bad = what;
    return false;
}

// Two hexadecimal digits, high one first: 12 is written as the digits for 0 and 12.
void PutNumber(BYTE* at, int n)
{
    at[0] = BYTE(HexDigitChar((n >> 4) & 0x0F));
    at[1] = BYTE(HexDigitChar(n & 0x0F));
}

// --- contacts and coils ---------------------------------------------------

bool EncodeContact(const LadderLine& line, int slot, int inputCount, BYTE* code, QString* bad)
{
    // A slot is four bytes: the letter, two number digits and the link cell.
    const int at = 4 * slot;
    const char letter = char(line[size_t(at)]);
    switch (letter) {
    case '-': *code = 0x01; return true;
    case 'D': *code = 0x08; return true;
    case 'd': *code = 0x09; return true;
    default: break;
    }
    const ContactKind* kind = ContactKindOf(letter);
    if (!kind) {
        *code = 0;
        // A blank or another byte that is no element letter is an empty cell with code 0. An
        // element letter without a contact code, such as S, is refused.
        return !IsElementLetter(BYTE(letter)) || Refuse(bad, ElementText(line, slot));
    }
    // The number goes zero-based into the low nibble: input 3 is 0x10 + 3 - 1 = 0x12, and 0x92 as
    // a closed contact. The table check keeps it from running into the letter's nibble as long as
    // inputCount is at most 16.
    const int n = SlotNumber(line[size_t(at + 1)], line[size_t(at + 2)]);
    if (!InTable(letter, n, inputCount))
        return Refuse(bad, ElementText(line, slot));
    *code = BYTE((IsLower(letter) ? kind->code | 0x80 : kind->code) + n - 1);
    return true;
}

bool EncodeCoil(const LadderLine& line, int inputCount, BYTE* code, QString* bad)
{
    const char letter = char(line[kCoilByte + 1]);
    const BYTE kind = line[kCoilByte];
    const int n = SlotNumber(line[kCoilByte + 2], line[kCoilByte + 3]);
    BYTE base = 0;
    switch (letter) {
    case 'Q':
    case 'M': {
        // The output kinds of Q and M lie 0x40 apart, and a kind that is not normal, set or reset
        // counts as pulse. Q2 set is 0x08 + 0x40 + 1 = 0x49; M5 reset is 0x10 + 0x80 + 4 = 0x94.
        const int variant = kind == kCoilNormal ? 0 : kind == kCoilSet ? 1 : kind == kCoilReset ? 2 : 3;
        base = BYTE((letter == 'Q' ? 0x08 : 0x10) + 0x40 * variant);
        break;
    }
    case 'T': base = 0x20; break;
    case 'F': base = 0x30; break;
    case 'C': base = 0x60; break;
    case 'S': base = 0x70; break;
    case 'G': base = 0xA0; break;
    case 'D': base = 0xB0; break;
    default:
        *code = 0;
        return !IsElementLetter(BYTE(letter)) || Refuse(bad, ElementText(line, 3));
    }
    if (!InTable(letter, n, inputCount))
        return Refuse(bad, ElementText(line, 3));
    *code = BYTE(base + n - 1);
    return true;
}

bool DecodeContact(BYTE b, BYTE* cell, int inputCount, QString* bad)
{
    // Codes up to 9 are looked up whole, because 0x01, 0x08 and 0x09 differ only in the low
    // nibble; above that the high nibble alone names the letter.
    const char letter = ContactCodeToLetter(b <= 9 ? b : BYTE(b & 0xF0));
    BYTE text[3] = {' ', ' ', ' '};
    if (letter == '-') {
        text[0] = text[1] = text[2] = '-';
    } else if (letter == 'D' || letter == 'd') {
        text[0] = BYTE(letter);
        text[1] = text[2] = '0';
    } else if (b != 0) {
        // Codes 0x02-0x07, 0x0A-0x0F and 0x80-0x8F are none a download makes.
        const int n = (b & 0x0F) + 1;
        if (!ContactKindOf(letter))
            return Refuse(bad, CodeText(b));
        if (!InTable(letter, n, inputCount))
            return Refuse(bad, ElementName(letter, n));
        text[0] = BYTE(letter);
        PutNumber(text + 1, n);
    }
    std::copy(text, text + 3, cell);
    // The fourth byte may already hold a link that the block above left there, and that must
    // survive. Only a zero is filled, so the program's cells have to start out as zero.
    if (cell[3] == 0)
        cell[3] = b != 0 ? kCellElement : kCellEmpty;
    return true;
}

bool DecodeCoil(BYTE b, BYTE* cell, int inputCount, QString* bad)
{
    if (b == 0) {
        std::fill(cell, cell + 4, BYTE(' '));
        return true;
    }
    char kind = 0;
    // 0x08 and 0x09 are looked up whole because a high nibble of 0 has no table entry. The other
    // low codes, 0x01 to 0x07 for instance, find no letter and are refused.
    const char letter = CoilCodeToLetter(b == 0x08 || b == 0x09 ? b : BYTE(b & 0xF0), &kind);
    if (!letter)
        return Refuse(bad, CodeText(b));
    // Q numbers start at 8 in the low nibble, the others at 0: 0x49 gives 9 - 7 = 2, while 0x94
    // gives 4 + 1 = 5.
    const int n = letter == 'Q' ? (b & 0x0F) - 7 : (b & 0x0F) + 1;
    if (!InTable(letter, n, inputCount)) {
        const QString prefix = letter == 'S' ? QStringLiteral("A") : letter == 'D' ? QStringLiteral("M") : QString();
        return Refuse(bad, prefix + ElementName(letter, n));
    }
    // S and D coils show A and M in the place of the output kind, which makes them read AS and MD;
    // EncodeCoil does not look at that byte for them.
    cell[0] = letter == 'S' ? BYTE('A') : letter == 'D' ? BYTE('M') : BYTE(kind);
    cell[1] = BYTE(letter);
    PutNumber(cell + 2, n);
    return true;
}

// --- block operands -------------------------------------------------------

// Unsigned operands: a first byte below 0xA0 starts a BCD constant.
bool IsConstant(BYTE b0) { return b0 < 0xA0; }

// The element a refusal names, when the caller wants it.
QString* ElementOf(BlockRefusal* why) { return why ? &why->element : nullptr; }

// A constant of a record: its place, what it counts, and the ranges of the
// tool it goes to.
struct Constant {
    BlockKind kind;
    BlockField field;
    ConstantUnit unit;
    // Held by reference, so the ranges must outlive the Constant; it is built and used within one
    // call.
    const BlockRanges& ranges;
};

// The constant into the register at d when its field takes it: its digits
// decimal digits (the stored ones, digits of them, are named otherwise), its
// value in the field's range. Nothing is ever cut to 16 bits.
bool PutRegister(std::optional<int> value, const BYTE* stored, int digits, const Constant& what, BYTE* d,
                 BlockRefusal* why)
{
    // No value means that the stored digits are not a number; the refusal then carries them as raw
    // text instead of a value.
    if (!value) {
        if (why)
            why->constant = ConstantRefusal {what.field, what.unit, 0, 0, RawDigitsText(stored, digits)};
        return false;
    }
    if (!IsSendableConstant(what.kind, what.field, *value, what.ranges)) {
        // The refusal names the limit that was crossed: the lower one for a value below the range,
        // otherwise the upper one.
        const ConstantRange range = BlockConstantRange(what.kind, what.field, what.ranges);
        if (why)
            why->constant = ConstantRefusal {what.field, what.unit, *value, *value < range.lo ? range.lo : range.hi, {}};
        return false;
    }
    // High byte first: 300 becomes 0x01 0x2C. A negative value goes out in two's complement, -5 as
    // 0xFF 0xFB.
    d[0] = BYTE(*value >> 8);
    d[1] = BYTE(*value & 0xFF);
    return true;
}

bool PutBcdRegister(const BYTE* b, int digits, const Constant& what, BYTE* d, BlockRefusal* why)
{
    return PutRegister(digits == 4 ? BcdConstant4(b) : BcdConstant5(b), b, digits, what, d, why);
}

// A constant register back into record bytes: "%.4d" and "%.6d" as BCD
// pairs, "%.5d" as a digit byte and two BCD pairs. A number with more digits
// than the record keeps is refused, never cut.
bool PutConstant(int value, int digits, BYTE* out)
{
    // The value must not be negative, as a sign would be taken for a digit. With 5 digits 12345
    // becomes 0x01 0x23 0x45; with 4 digits 1234 becomes 0x12 0x34.
    const QByteArray text = QByteArray::number(value).rightJustified(digits, '0');
    // rightJustified pads but does not shorten, so a number that is too long still shows its full
    // length here. Nothing has been written to out at this point.
    if (text.size() > digits)
        return false;
    int i = 0;
    if (digits % 2)
        *out++ = BYTE(text[i++] - '0');
    for (; i + 1 < digits; i += 2)
        *out++ = BYTE(((text[i] - '0') << 4) | (text[i + 1] - '0'));
    return true;
}

// The reference code of record bytes x, y, z (T, C, G and F records).
bool EncodeReference(BYTE x, BYTE y, BYTE z, BYTE* code, QString* bad)
{
    // The high nibble of x gives the kind and the low one its number, except for 0xA, where y
    // tells AS from MD and z is the number. For a timer a nonzero y selects the second bank of
    // codes: timer 3 is 0x02, or 0x12 with y set.
    const int n = x & 0x0F;
    switch (x >> 4) {
    case 0xB:
        if (n < 1 || n > 8)
            return Refuse(bad, ElementName('T', n));
        *code = BYTE((y ? 0x10 : 0) + n - 1);
        return true;
    case 0xC:
        if (n < 1 || n > 8)
            return Refuse(bad, ElementName('C', n));
        *code = BYTE(0x20 + n - 1);
        return true;
    // V numbers are not shifted down as the others are: V1 is 0x31, whereas C1 is 0x20.
    case 0xD:
        if (n < 1 || n > 7)
            return Refuse(bad, ElementName('V', n));
        *code = BYTE(0x30 + n);
        return true;
    case 0xA:
        if ((y == 1 || y == 2) && z >= 1 && z <= 4) {
            *code = BYTE((y == 1 ? 0x40 : 0x50) + z - 1);
            return true;
        }
        return Refuse(bad, (y == 1 ? QStringLiteral("AS") : y == 2 ? QStringLiteral("MD") : CodeText(y)) + Hex2(z));
    default: return Refuse(bad, CodeText(x));
    }
}

// The reverse of EncodeReference: 0x12 gives x 0xB3, y 1, z 0, and 0x31 gives x 0xD1. The outputs
// are written only once the number has passed its check, so a refusal leaves them as they were.
bool DecodeReference(BYTE code, BYTE* x, BYTE* y, BYTE* z, QString* bad)
{
    const int n = code & 0x0F;
    switch (code >> 4) {
    case 0x0:
    case 0x1:
        if (n + 1 > 8)
            return Refuse(bad, ElementName('T', n + 1));
        *x = BYTE(0xB0 + n + 1), *y = BYTE(code >> 4), *z = 0;
        return true;
    case 0x2:
        if (n + 1 > 8)
            return Refuse(bad, ElementName('C', n + 1));
        *x = BYTE(0xC0 + n + 1), *y = 0, *z = 0;
        return true;
    case 0x3:
        if (n < 1 || n > 7)
            return Refuse(bad, ElementName('V', n));
        *x = BYTE(0xD0 + n), *y = 0, *z = 0;
        return true;
    case 0x4:
    case 0x5:
        if (n + 1 > 4)
            return Refuse(bad, (code >> 4 == 4 ? QStringLiteral("AS") : QStringLiteral("MD")) + Hex2(n + 1));
        *x = 0xA0, *y = BYTE(code >> 4 == 4 ? 1 : 2), *z = BYTE(n + 1);
        return true;
    default: return Refuse(bad, CodeText(code));
    }
}

// A T, C, G or F operand: constant (digits of the field) or reference, into
// the register at d; adds flag to *flags for a reference.
bool EncodeOperand(const BYTE* b, BYTE z, int digits, const Constant& what, BYTE* d, BYTE* flags, BYTE flag,
                   BlockRefusal* why)
{
    if (IsConstant(b[0]))
        return PutBcdRegister(b, digits, what, d, why);
    // A reference fills only the register's low byte. The flag is what tells the reader that this
    // is a code and not a small constant.
    d[0] = 0;
    // The flag is added, not or-ed, so its bit must still be clear.
    if (flags)
        *flags = BYTE(*flags + flag);
    return EncodeReference(b[0], b[1], z, &d[1], ElementOf(why));
}

// The AS/MD form: three bytes per operand, kind in the first byte's high
// nibble (0 a constant, 1 a negative one, 2 T, 3 C, 4 V, 5 AS, 6 MD), the
// number in the second byte and a timer's variant in the third. A reference
// is coded as the other blocks'.
bool EncodeSignedOperand(const BYTE* b, const Constant& what, BYTE* d, bool* isReference, BlockRefusal* why)
{
    *isReference = b[0] >= 0x20;
    if (!*isReference) {
        // The sign lies in the first byte's high nibble, outside the digits, and is applied after
        // they are read.
        std::optional<int> value = SignedFormDigits(b);
        if (value && (b[0] >> 4) == 1)
            value = -*value;
        return PutRegister(value, b, 5, what, d, why);
    }
    d[0] = 0;
    QString* bad = ElementOf(why);
    static const char* const kNames[] = {"T", "C", "V", "AS", "MD"};
    const int kind = b[0] >> 4;
    const BYTE n = b[1];
    // Has to come before kNames is indexed: kinds 2 to 6 map to its five entries.
    if (kind > 6)
        return Refuse(bad, CodeText(b[0]));
    // The number is or-ed into a low nibble below, so a larger one would spill into the kind bits.
    if (n > 0x0F)
        return Refuse(bad, kNames[kind - 2] + Hex2(n));
    switch (kind) {
    case 2: return EncodeReference(BYTE(0xB0 | n), b[2], 0, &d[1], bad);
    case 3: return EncodeReference(BYTE(0xC0 | n), 0, 0, &d[1], bad);
    case 4: return EncodeReference(BYTE(0xD0 | n), 0, 0, &d[1], bad);
    default: return EncodeReference(0xA0, kind == 5 ? 1 : 2, n, &d[1], bad);
    }
}

// Goes through the form of the other blocks and recasts it: code 0x12 becomes 0xB3, 1, 0 there and
// 0x20, 3, 1 here. On a refusal out is not touched.
bool DecodeSignedReference(BYTE code, BYTE* out, QString* bad)
{
    BYTE x = 0, y = 0, z = 0;
    if (!DecodeReference(code, &x, &y, &z, bad))
        return false;
    switch (x >> 4) {
    case 0xB: out[0] = 0x20, out[1] = BYTE(x & 0x0F), out[2] = y; break;
    case 0xC: out[0] = 0x30, out[1] = BYTE(x & 0x0F), out[2] = 0; break;
    case 0xD: out[0] = 0x40, out[1] = BYTE(x & 0x0F), out[2] = 0; break;
    default: out[0] = y == 1 ? 0x50 : 0x60, out[1] = z, out[2] = 0; break;
    }
    return true;
}

// A block's contact operand: letter and plain number, or "Lo".
bool EncodeInput(const BYTE* operand, int inputCount, BYTE* code, QString* bad)
{
    // The number is a plain byte here, not two digits as in a ladder cell. The L of an operand
    // without input gives code 0, which DecodeInput turns back into Lo.
    const char letter = char(operand[0]);
    if (letter == 'L') {
        *code = 0;
        return true;
    }
    if (!ContactKindOf(letter) || !InTable(letter, operand[1], inputCount))
        return Refuse(bad, ContactKindOf(letter) ? ElementName(letter, operand[1]) : CodeText(operand[0]));
    *code = DeviceLetterCode(letter, operand[1]);
    return true;
}

bool DecodeInput(BYTE code, int inputCount, BYTE* operand, QString* bad)
{
    if (code == 0) {
        operand[0] = kNoInput[0];
        operand[1] = kNoInput[1];
        return true;
    }
    // Codes 0x01 to 0x0F leave a high nibble of 0 and therefore no letter, so they are refused
    // here, unlike in a ladder cell.
    const char letter = ContactCodeToLetter(BYTE(code & 0xF0));
    const int n = (code & 0x0F) + 1;
    if (!ContactKindOf(letter))
        return Refuse(bad, CodeText(code));
    if (!InTable(letter, n, inputCount))
        return Refuse(bad, ElementName(letter, n));
    operand[0] = BYTE(letter);
    operand[1] = BYTE(n);
    return true;
}

int Word(const BYTE* d) { return (d[0] << 8) | d[1]; }

// The wire carries a timer's input only in the modes that have one, and an
// analog comparator's limits only in the modes that compare with them;
// what an upload finds in the others is no part of the block.
bool TimerHasInput(int mode) { return mode != 1 && mode != 5 && mode != 7; }
bool AnalogHasUpperLimit(int mode) { return mode == 2 || mode == 3; }
bool AnalogHasLowerLimit(int mode) { return mode == 1 || mode == 3; }

// --- one encoder and decoder per block kind -------------------------------

// A timer's preset counts units of its time base: 1 0.1 s, 2 1 s, 3 1 min.
ConstantUnit TimeBaseUnit(int base)
{
    // A base other than 2 or 3 counts as tenths of a second.
    return base == 3 ? ConstantUnit::Minute : base == 2 ? ConstantUnit::Second : ConstantUnit::TenthSecond;
}

bool EncodeTimer(std::span<const BYTE> r, const BlockLimits& limits, EncodedBlock* out, BlockRefusal* why)
{
    const int mode = r[1] >> 4;
    const int base1 = r[1] & 0x0F;
    std::vector<BYTE>& d = out->data;
    // Two registers are sent, or three from mode 7 on, which has a second preset.
    d.assign(mode < 7 ? 4 : 6, 0);
    if (mode < 7) {
        d[0] = BYTE(base1 * 16 + mode);
    } else {
        // The first byte packs the mode in bits 0 to 2, the first time base in bits 4 and 5 and
        // the second in bits 6 and 7. Mode 7 with bases 2 and 1 gives (1 * 4 + 2) * 16 + 7 = 0x67.
        // Bit 3 stays free for the preset's reference flag.
        d[0] = BYTE(((r[7] & 0x0F) * 4 + base1) * 16 + mode);
        BYTE flags = 0;
        const Constant preset2 {BlockKind::Timer, BlockField::Preset2, TimeBaseUnit(r[7] & 0x0F), limits.ranges};
        if (!EncodeOperand(&r[8], r[10], 4, preset2, &d[4], &flags, 1, why))
            return false;
        // The first byte has no bit left for this flag, so it travels outside the data;
        // DecodeTimer gets it back as maskBit.
        out->secondPresetIsReference = flags != 0;
    }
    // In a mode without input the code stays 0, whatever the record holds.
    if (TimerHasInput(mode) && !EncodeInput(&r[4], limits.inputCount, &d[1], ElementOf(why)))
        return false;
    const Constant preset {BlockKind::Timer, BlockField::Preset, TimeBaseUnit(base1), limits.ranges};
    return EncodeOperand(&r[2], r[6], 4, preset, &d[2], &d[0], 8, why);
}

// A timer's preset keeps four digits: a register beyond them is refused
// with its field, as the drive holds it.
bool PutPreset(const BYTE* word, BlockField field, int base, BYTE* out, QString* bad, std::optional<ConstantRefusal>* held)
{
    constexpr int kPresetMost = 9999;
    const int value = Word(word);
    // A register can hold up to 65535 and the record only 9999, so this write can fail where those
    // of five or six digits cannot.
    if (PutConstant(value, 4, out))
        return true;
    if (held)
        *held = ConstantRefusal {field, TimeBaseUnit(base), value, kPresetMost, {}};
    return Refuse(bad, QString::number(value));
}

bool DecodeTimer(const BYTE* d, bool maskBit, int inputs, std::span<BYTE> r, QString* bad,
                 std::optional<ConstantRefusal>* held)
{
    // Moves the mode to the high nibble and the first time base to the low one: 0x67 becomes 0x72.
    r[1] = BYTE((d[0] & 7) * 16 + ((d[0] >> 4) & 3));
    if (!(d[0] & 0x08)) {
        if (!PutPreset(&d[2], BlockField::Preset, r[1] & 0x0F, &r[2], bad, held))
            return false;
    } else if (!DecodeReference(d[3], &r[2], &r[3], &r[6], bad)) {
        return false;
    }
    // Code 0 in place of the drive's byte makes a mode without input read as Lo.
    if (!DecodeInput(TimerHasInput(d[0] & 7) ? d[1] : 0, inputs, &r[4], bad))
        return false;
    if ((d[0] & 7) == 7) {
        r[7] = BYTE(0x70 + (d[0] >> 6));
        if (maskBit)
            return DecodeReference(d[5], &r[8], &r[9], &r[10], bad);
        if (!PutPreset(&d[4], BlockField::Preset2, r[7] & 0x0F, &r[8], bad, held))
            return false;
        r[10] = 0;
    } else {
        // The letter q is 0x71, the same form as above with time base 1. It is what IsBlockUnset
        // expects in an unset timer, so a decoded timer can still be recognised as one.
        r[7] = 'q';
        r[8] = r[9] = r[10] = 0;
    }
    return true;
}

bool EncodeCounter(std::span<const BYTE> r, const BlockLimits& limits, EncodedBlock* out, BlockRefusal* why)
{
    std::vector<BYTE>& d = out->data;
    d.assign(6, 0);
    d[1] = BYTE(r[1] >> 4);
    const Constant preset {BlockKind::Counter, BlockField::Preset, ConstantUnit::Count, limits.ranges};
    const int inputs = limits.inputCount;
    // The preset is checked before the inputs, so it is the one named when several are refused.
    // Its reference flag, 8, lands above the three mode bits in d[1].
    return EncodeOperand(&r[2], r[4], 5, preset, &d[4], &d[1], 8, why)
           && EncodeInput(&r[5], inputs, &d[2], ElementOf(why)) && EncodeInput(&r[7], inputs, &d[3], ElementOf(why));
}

bool DecodeCounter(const BYTE* d, int inputs, std::span<BYTE> r, QString* bad)
{
    r[1] = BYTE((d[1] & 7) * 16);
    if (!DecodeInput(d[2], inputs, &r[5], bad) || !DecodeInput(d[3], inputs, &r[7], bad))
        return false;
    if (d[1] & 0x08)
        return DecodeReference(d[5], &r[2], &r[3], &r[4], bad);
    // The result needs no test: a register ends at 65535, and six digits hold that.
    PutConstant(Word(&d[4]), 6, &r[2]);
    return true;
}

bool EncodeAnalog(std::span<const BYTE> r, const BlockLimits& limits, EncodedBlock* out, BlockRefusal* why)
{
    const int mode = r[1] >> 4;
    std::vector<BYTE>& d = out->data;
    d.assign(6, 0);
    d[0] = BYTE(mode);
    // The compared value is a reference in every mode, so unlike the limits it has no flag bit.
    if (!EncodeReference(r[2], r[3], r[4], &d[1], ElementOf(why)))
        return false;
    const Constant upper {BlockKind::Analog, BlockField::UpperLimit, ConstantUnit::Hundredth, limits.ranges};
    const Constant lower {BlockKind::Analog, BlockField::LowerLimit, ConstantUnit::Hundredth, limits.ranges};
    // Limits the mode does not compare with stay 0 and are not checked, so a leftover value there
    // cannot block a download.
    if (AnalogHasUpperLimit(mode) && !EncodeOperand(&r[5], r[7], 5, upper, &d[2], &d[0], 0x10, why))
        return false;
    return !AnalogHasLowerLimit(mode) || EncodeOperand(&r[8], r[10], 5, lower, &d[4], &d[0], 8, why);
}

// A comparator limit: a constant, or (the reference bit set) a reference in
// the register's low byte.
bool DecodeLimit(const BYTE* d, bool isReference, BYTE* out, QString* bad)
{
    if (isReference)
        return DecodeReference(d[1], &out[0], &out[1], &out[2], bad);
    PutConstant(Word(d), 5, out);
    return true;
}

bool DecodeAnalog(const BYTE* d, std::span<BYTE> r, QString* bad)
{
    const int mode = d[0] & 7;
    r[1] = BYTE(mode * 16);
    // A limit the mode does not use reads as the 0 a download sends for it.
    constexpr BYTE kUnused[2] = {0, 0};
    const BYTE* upper = AnalogHasUpperLimit(mode) ? &d[2] : kUnused;
    const BYTE* lower = AnalogHasLowerLimit(mode) ? &d[4] : kUnused;
    // The flag bits count only for limits in use. Otherwise a stray bit would have the zero
    // register read as reference code 0, which is timer 1.
    return DecodeReference(d[1], &r[2], &r[3], &r[4], bad)
           && DecodeLimit(upper, AnalogHasUpperLimit(mode) && (d[0] & 0x10), &r[5], bad)
           && DecodeLimit(lower, AnalogHasLowerLimit(mode) && (d[0] & 0x08), &r[8], bad);
}

// The values of an F record a download sends, in the order it checks them:
// the record byte each starts at, its register's place in the data, and the
// bit of d1 that flags a frequency given by reference (0: a time, always a
// constant).
struct FValue {
    BlockField field;
    ConstantUnit unit;
    int firstByte;
    int dataOffset;
    BYTE referenceFlag;
};
constexpr FValue kFValues[] = {
    {BlockField::Acc, ConstantUnit::TenthSecond, 7, 4, 0},
    {BlockField::Dec, ConstantUnit::TenthSecond, 10, 6, 0},
    {BlockField::Set, ConstantUnit::Frequency, 1, 8, 2},
    {BlockField::Seg, ConstantUnit::Frequency, 4, 10, 1},
};

bool EncodeF(std::span<const BYTE> r, const BlockLimits& limits, EncodedBlock* out, BlockRefusal* why)
{
    std::vector<BYTE>& d = out->data;
    d.assign(12, 0);
    const int inputs = limits.inputCount;
    // The two inputs cross over: record byte 15 goes to d[2] and byte 13 to d[3]. DecodeF has to
    // mirror this.
    if (!EncodeInput(&r[15], inputs, &d[2], ElementOf(why)) || !EncodeInput(&r[13], inputs, &d[3], ElementOf(why)))
        return false;
    for (const FValue& v : kFValues) {
        const BYTE* b = &r[size_t(v.firstByte)];
        BYTE* at = &d[size_t(v.dataOffset)];
        const Constant constant {BlockKind::F, v.field, v.unit, limits.ranges};
        // A time is read as digits whatever its first byte is, while a frequency of 0xA0 or more
        // there is taken as a reference, whose third byte is the operand's own last one.
        const bool sent = v.referenceFlag ? EncodeOperand(b, b[2], 5, constant, at, &d[1], v.referenceFlag, why)
                                          : PutBcdRegister(b, 5, constant, at, why);
        if (!sent)
            return false;
    }
    return true;
}

bool DecodeF(const BYTE* d, int inputs, std::span<BYTE> r, QString* bad)
{
    if (!DecodeInput(d[2], inputs, &r[15], bad) || !DecodeInput(d[3], inputs, &r[13], bad))
        return false;
    PutConstant(Word(&d[4]), 5, &r[7]);
    PutConstant(Word(&d[6]), 5, &r[10]);
    // The flag bits 2 for Set and 1 for Seg must agree with those in kFValues, which the encoder
    // uses.
    return DecodeLimit(&d[8], d[1] & 0x02, &r[1], bad) && DecodeLimit(&d[10], d[1] & 0x01, &r[4], bad);
}

bool EncodeArith(BlockKind kind, std::span<const BYTE> r, const BlockLimits& limits, EncodedBlock* out,
                 BlockRefusal* why)
{
    std::vector<BYTE>& d = out->data;
    d.assign(8, 0);
    if (r[10]) {
        if (r[11] < 1 || r[11] > 15)
            return Refuse(ElementOf(why), ElementName('M', r[11]));
        // This is the code of a normal M coil, 0x10 + n - 1: M1 gives 0x10 and M15 gives 0x1E.
        // Without a coil the byte stays 0.
        d[0] = BYTE(0x0F + r[11]);
    }
    for (int j = 0; j < 3; ++j) {
        bool isReference = false;
        // Counts on Value1 to Value3 being consecutive enumerators.
        const Constant value {kind, BlockField(int(BlockField::Value1) + j), ConstantUnit::Count, limits.ranges};
        if (!EncodeSignedOperand(&r[size_t(1 + 3 * j)], value, &d[size_t(2 + 2 * j)], &isReference, why))
            return false;
        // Bit j marks operand j + 1 as a reference: the first and third together give 0x05.
        if (isReference)
            d[1] = BYTE(d[1] | (1 << j));
    }
    return true;
}

bool DecodeArith(const BYTE* d, std::span<BYTE> r, QString* bad)
{
    if ((d[0] & 0xF0) == 0) {
        r[10] = r[11] = 0;
    } else {
        char kind = 0;
        const int m = (d[0] & 0x0F) + 1;
        // The set, reset and pulse codes of M pass here as well; their kind is dropped, because
        // the record keeps only the number.
        if (CoilCodeToLetter(BYTE(d[0] & 0xF0), &kind) != 'M')
            return Refuse(bad, CodeText(d[0]));
        if (m > 15)
            return Refuse(bad, ElementName('M', m));
        r[10] = 1;
        r[11] = BYTE(m);
    }
    for (int j = 0; j < 3; ++j) {
        BYTE* operand = &r[size_t(1 + 3 * j)];
        const BYTE* value = &d[2 + 2 * j];
        if (d[1] & (1 << j)) {
            if (!DecodeSignedReference(value[1], operand, bad))
                return false;
        } else {
            PutConstant(Word(value), 5, operand);
        }
    }
    return true;
}

} // namespace

// The highest number of an element, the same for open and closed contacts. Only the inputs depend
// on the drive; an unknown letter gives 0, which makes every number fail InTable.
int ElementCapacity(char letter, int inputCount)
{
    switch (Upper(letter)) {
    case 'I': return inputCount;
    case 'Q': return 2;
    case 'M': return 15;
    case 'T':
    case 'C':
    case 'G':
    case 'F': return 8;
    case 'S':
    case 'D': return 4;
    default: return 0;
    }
}

char ContactCodeToLetter(BYTE code)
{
    switch (code) {
    case 0x00: return 0;
    case 0x01: return '-';
    case 0x08: return 'D';
    case 0x09: return 'd';
    default: break;
    }
    for (const ContactKind& k : kContactKinds) {
        if (code == k.code)
            return k.letter;
        if (code == (k.code | 0x80))
            return char(k.letter - 'A' + 'a');
    }
    // An unmatched code comes back as a character and not as 0, so callers have to check the
    // result with ContactKindOf.
    return char(code);
}

// Matches whole codes, so callers strip the number first: M5 reset, 0x94, has to arrive as 0x90.
// kind must not be null and is set to 0 when nothing matches.
char CoilCodeToLetter(BYTE code, char* kind)
{
    for (const CoilKind& k : kCoilKinds) {
        if (k.code == code) {
            *kind = char(k.kind);
            return k.letter;
        }
    }
    *kind = 0;
    return 0;
}

bool EncodeLadderLine(const LadderLine& line, int inputCount, BYTE codes[4], QString* bad)
{
    for (int slot = 0; slot < 3; ++slot)
        if (!EncodeContact(line, slot, inputCount, &codes[slot], bad))
            return false;
    return EncodeCoil(line, inputCount, &codes[3], bad);
}

bool EncodeLadderRow(std::span<const LadderLine, 4> lines, int inputCount, BYTE* out, QString* bad)
{
    std::fill(out, out + kLadderBlockBytes, 0);
    for (int k = 0; k < 4; ++k) {
        BYTE codes[4];
        if (!EncodeLadderLine(lines[size_t(k)], inputCount, codes, bad))
            return false;
        // The block is stored by column, not by line: four codes for the first slot, then four for
        // the next. The coil of the second line (slot 3, k 1) lands at byte 13.
        for (int slot = 0; slot < 4; ++slot)
            out[4 * slot + k] = codes[slot];
    }
    return true;
}

bool EncodeLadderBlock(const LadderProgram& program, int block, int inputCount, LadderBlock* out, QString* bad)
{
    const int first = 4 * block;
    const std::span<const LadderLine, 4> lines(&program.m_Program[size_t(first)], 4);
    if (!EncodeLadderRow(lines, inputCount, out->data(), bad))
        return false;
    // Bit k of a column: a link arrives in line Lk+1 from above; L4 is the
    // next block's first line.
    const auto arrives = [&](int line, int column) {
        // Nothing can arrive below the program's last line, so the last block's top bit stays
        // clear.
        if (line >= kProgramLines)
            return false;
        const BYTE cell = program.m_Program[size_t(line)][size_t(4 * column + 3)];
        return cell == kLinkThrough || cell == kLinkUp;
    };
    // The bits end up in the high nibble of bytes 16 to 18. Links arriving in the block's second
    // line and in the next block's first set bits 0 and 3, which gives 0x90.
    for (int column = 0; column < 3; ++column) {
        BYTE nibble = 0;
        for (int k = 0; k < 4; ++k)
            if (arrives(first + k + 1, column))
                nibble = BYTE(nibble | (1 << k));
        (*out)[size_t(16 + column)] = BYTE(nibble << 4);
    }
    return true;
}

// Looks at all bytes of the four lines, so a block that holds nothing but a link mark counts as
// used too.
bool IsBlockUsed(const LadderProgram& program, int block)
{
    for (int line = 4 * block; line < 4 * block + 4; ++line)
        for (const BYTE b : program.m_Program[size_t(line)])
            if (b != ' ' && b != 0)
                return true;
    return false;
}

// Blocks have to be decoded from the top down, because the link into a block's first line is left
// there by the block above. On a refusal the lines decoded so far stay written, and badLine gets
// the zero-based program line.
bool DecodeLadderBlock(const BYTE* data, LadderProgram& program, int block, int inputCount, QString* bad,
                       int* badLine)
{
    for (int k = 0; k < 4; ++k) {
        LadderLine& line = program.m_Program[size_t(4 * block + k)];
        bool decoded = DecodeCoil(data[12 + k], &line[kCoilByte], inputCount, bad);
        for (int slot = 0; slot < 3 && decoded; ++slot)
            decoded = DecodeContact(data[4 * slot + k], &line[size_t(4 * slot)], inputCount, bad);
        if (!decoded) {
            if (badLine)
                *badLine = 4 * block + k;
            return false;
        }
    }
    for (int column = 0; column < 3; ++column)
        DecodeLinkColumn(program, BYTE(data[16 + column] >> 4), 64 * block + 4 * column + 2);
    return true;
}

void DecodeLinkColumn(LadderProgram& program, BYTE nibble, int cellPos)
{
    const int first = cellPos / 16;
    const int marker = cellPos % 16;
    const int cell = marker + 1;
    // Bit k belongs to line k + 1 of the block, the line the link arrives in. m_Links gets both
    // outcomes written, so an old marker is cleared.
    for (int k = 0; k < 4; ++k) {
        const int line = first + k + 1;
        if (line < kProgramLines)
            program.m_Links[size_t(line)][size_t(marker)] = (nibble >> k) & 1 ? kLinkMarker : 0;
    }
    // A link below the last line joins nothing: a download never sends one.
    const auto linksDown = [&](int k) { return k < 4 && first + k + 1 < kProgramLines && (nibble >> k) & 1; };
    // Runs to 4, since the lowest link ends in the next block's first line. With nibble 0x3 the
    // first line gets 3 (down), the second 5 (through) and the third 13 (up). A cell without a
    // link keeps what it has.
    for (int k = 0; k <= 4 && first + k < kProgramLines; ++k) {
        BYTE& value = program.m_Program[size_t(first + k)][size_t(cell)];
        // L0's link from above was left in its cell by the block before.
        const bool up = k == 0 ? value == kLinkUp : linksDown(k - 1);
        const bool down = linksDown(k);
        if (up && down)
            value = kLinkThrough;
        else if (down)
            value = kLinkDown;
        else if (up)
            value = kLinkUp;
    }
}

// Makes no range check; EncodeInput checks letter and number before it calls this. A closed M5
// gives 0xC0 + 5 - 1 = 0xC4.
BYTE DeviceLetterCode(char letter, int number)
{
    if (letter == 'L')
        return 0;
    const ContactKind* kind = ContactKindOf(letter);
    const int code = kind ? (IsLower(letter) ? kind->code | 0x80 : kind->code) : 0;
    return BYTE(code + number - 1);
}

// The register areas follow each other without a gap: eight timers of 5 registers from 0xA200 end
// at 0xA228, where the counters begin. SetValueRegister computes addresses from these starts and
// strides.
const std::array<BlockTable, 6> kBlockTables {{
    {BlockKind::Timer, "T", 8, 0, 0xA200, 5},
    {BlockKind::Counter, "C", 8, 8, 0xA228, 4},
    {BlockKind::Analog, "G", 8, 16, 0xA248, 3},
    {BlockKind::F, "F", 8, 24, 0xA260, 6},
    {BlockKind::As, "AS", 4, 32, 0xA290, 5},
    {BlockKind::Md, "MD", 4, 36, 0xA2A4, 5},
}};

namespace {
// Record n of a kind, of a program or a const program.
template <typename Byte, typename Program>
std::span<Byte> RecordOf(Program& program, BlockKind kind, int n)
{
    // Blocks are numbered from 1. A number of 0 wraps to a huge index, which at() has to catch.
    const size_t i = size_t(n - 1);
    switch (kind) {
    case BlockKind::Timer: return program.m_TimerBlocks.at(i);
    case BlockKind::Counter: return program.m_CounterBlocks.at(i);
    case BlockKind::Analog: return program.m_AnalogBlocks.at(i);
    case BlockKind::F: return program.m_FBlocks.at(i);
    case BlockKind::As: return program.m_AsBlocks.at(i);
    case BlockKind::Md: break;
    }
    return program.m_MdBlocks.at(i);
}
} // namespace

std::span<BYTE> BlockRecord(LadderProgram& program, BlockKind kind, int n) { return RecordOf<BYTE>(program, kind, n); }

std::span<const BYTE> BlockRecord(const LadderProgram& program, BlockKind kind, int n)
{
    return RecordOf<const BYTE>(program, kind, n);
}

bool IsBlockUnset(BlockKind kind, std::span<const BYTE> record)
{
    // Bytes from 1 on of a block never set.
    static const std::vector<BYTE> timer {0x11, 0, 0, 'L', 'o', 0, 'q', 0, 0, 0};
    static const std::vector<BYTE> counter {0x10, 0, 0, 0, 'L', 'o', 'L', 'o'};
    static const std::vector<BYTE> analog {0x10, 0xD1, 0, 0, 0, 0, 1, 0, 0, 0};
    static const std::vector<BYTE> f {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1, 'L', 'o', 'L', 'o'};
    static const std::vector<BYTE> as(11, 0);
    static const std::vector<BYTE> md {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0};
    const std::vector<BYTE>* pattern = &md;
    switch (kind) {
    case BlockKind::Timer: pattern = &timer; break;
    case BlockKind::Counter: pattern = &counter; break;
    case BlockKind::Analog: pattern = &analog; break;
    case BlockKind::F: pattern = &f; break;
    case BlockKind::As: pattern = &as; break;
    case BlockKind::Md: break;
    }
    // Byte 0 is left out of the comparison, so the record must be at least one byte longer than
    // its pattern.
    return std::equal(pattern->begin(), pattern->end(), record.begin() + 1);
}

// The output is emptied first, so nothing of an earlier block remains in it. After a refusal it
// may be partly filled and is of use only when the result is true.
bool EncodeBlock(BlockKind kind, std::span<const BYTE> record, const BlockLimits& limits, EncodedBlock* out,
                 BlockRefusal* why)
{
    *out = EncodedBlock {};
    switch (kind) {
    case BlockKind::Timer: return EncodeTimer(record, limits, out, why);
    case BlockKind::Counter: return EncodeCounter(record, limits, out, why);
    case BlockKind::Analog: return EncodeAnalog(record, limits, out, why);
    case BlockKind::F: return EncodeF(record, limits, out, why);
    case BlockKind::As:
    case BlockKind::Md: break;
    }
    return EncodeArith(kind, record, limits, out, why);
}

// Byte 0 of the record is never written, and after a refusal the others may be half replaced.
// maskBit and held matter only to timers.
bool DecodeBlock(BlockKind kind, const BYTE* data, bool maskBit, int inputCount, std::span<BYTE> record, QString* bad,
                 std::optional<ConstantRefusal>* held)
{
    switch (kind) {
    case BlockKind::Timer: return DecodeTimer(data, maskBit, inputCount, record, bad, held);
    case BlockKind::Counter: return DecodeCounter(data, inputCount, record, bad);
    case BlockKind::Analog: return DecodeAnalog(data, record, bad);
    case BlockKind::F: return DecodeF(data, inputCount, record, bad);
    case BlockKind::As:
    case BlockKind::Md: break;
    }
    return DecodeArith(data, record, bad);
}

std::optional<int> FRecordFrequency(std::span<const std::uint16_t> registers, BlockField field)
{
    for (const FValue& v : kFValues) {
        // Offsets count bytes and registers hold two: Set at 8 is register 4 and Seg at 10 is
        // register 5.
        const size_t at = size_t(v.dataOffset / 2);
        // Times have no reference flag and are passed over, so asking for Acc or Dec gives no
        // value; the same goes for a span too short to hold the field.
        if (v.field != field || !v.referenceFlag || registers.size() <= at)
            continue;
        // The flags are d1, the low byte of the record's first register.
        if (registers[0] & v.referenceFlag)
            return std::nullopt;
        return registers[at];
    }
    return std::nullopt;
}

// --- group 14: the set values in the records -------------------------------

namespace {

// Where a set value lies in its record: the operand's first byte, the byte
// a T or C operand keeps its third reference byte in, the constant's
// digits, and whether it has the AS/MD form.
struct SetValueField {
    BlockKind kind;
    BlockField field;
    int reg;
    int firstByte;
    int zByte;
    int digits;
    bool signedForm;
};
// The rows of a kind must stay together and in register order, because SetValuePlaceOf steps from
// the first of them by index. zByte is 0 for the signed form, which keeps its third byte inside
// the operand.
constexpr SetValueField kSetValueFields[] = {
    {BlockKind::Timer, BlockField::Preset, 1, 2, 6, 4, false},
    {BlockKind::Timer, BlockField::Preset2, 2, 8, 10, 4, false},
    {BlockKind::Counter, BlockField::Preset, 2, 2, 4, 5, false},
    {BlockKind::As, BlockField::Value1, 1, 1, 0, 5, true},
    {BlockKind::As, BlockField::Value2, 2, 4, 0, 5, true},
    {BlockKind::As, BlockField::Value3, 3, 7, 0, 5, true},
    {BlockKind::Md, BlockField::Value1, 1, 1, 0, 5, true},
    {BlockKind::Md, BlockField::Value2, 2, 4, 0, 5, true},
    {BlockKind::Md, BlockField::Value3, 3, 7, 0, 5, true},
};

// Group 14 in entry order: each kind's blocks one after the other, each
// block's fields in register order.
struct SetValueRun {
    BlockKind kind;
    int blocks;
    int fields;
};
// The runs make up 16 + 8 + 12 + 12 = 48 entries, and their order fixes the entry numbers.
constexpr SetValueRun kSetValueRuns[] = {
    {BlockKind::Timer, 8, 2},
    {BlockKind::Counter, 8, 1},
    {BlockKind::As, 4, 3},
    {BlockKind::Md, 4, 3},
};

const SetValueField& FieldOf(const SetValuePlace& place)
{
    for (const SetValueField& field : kSetValueFields)
        if (field.kind == place.kind && field.field == place.field)
            return field;
    // A kind and field without a set value falls back to the first row, the timer preset, so
    // callers should pass only pairs the table holds.
    return kSetValueFields[0];
}

constexpr int kWordLimit = 0xFFFF;

// Five digits reach 99999, but a register only 65535; what lies above has no register value.
std::optional<int> WordValue(std::optional<int> value)
{
    return value && *value <= kWordLimit ? value : std::nullopt;
}

std::optional<int> FieldValue(const SetValueField& f, std::span<const BYTE> record)
{
    const BYTE* b = &record[size_t(f.firstByte)];
    if (f.signedForm) {
        // A negative constant is no register's value.
        if (b[0] < 0x20)
            return (b[0] >> 4) == 0 ? WordValue(SignedFormDigits(b)) : std::nullopt;
        // The ranges only fill the structure. The first byte is at least 0x20 here, so the encoder
        // takes its reference branch and never looks at them.
        const BlockRanges ranges;
        const Constant any {f.kind, f.field, ConstantUnit::Count, ranges};
        BYTE d[2] = {};
        bool isReference = false;
        if (!EncodeSignedOperand(b, any, d, &isReference, nullptr))
            return std::nullopt;
        return d[1];
    }
    if (IsConstant(b[0]))
        return WordValue(f.digits == 4 ? BcdConstant4(b) : BcdConstant5(b));
    BYTE code = 0;
    if (!EncodeReference(b[0], b[1], record[size_t(f.zByte)], &code, nullptr))
        return std::nullopt;
    return code;
}

void PutFieldValue(const SetValueField& f, std::span<BYTE> record, int value)
{
    // The operand's present form decides how the value is read: over a constant it is stored as
    // digits, over a reference it is taken as a reference code. A value therefore never turns one
    // form into the other.
    BYTE* b = &record[size_t(f.firstByte)];
    if (f.signedForm) {
        if (b[0] < 0x20)
            PutConstant(value, 5, b);
        else
            DecodeSignedReference(BYTE(value), b, nullptr);
        return;
    }
    if (IsConstant(b[0])) {
        // A counter keeps its five digits as three BCD pairs.
        PutConstant(value, f.digits == 4 ? 4 : 6, b);
        return;
    }
    if (value <= 0xFF)
        DecodeReference(BYTE(value), &b[0], &b[1], &record[size_t(f.zByte)], nullptr);
}

} // namespace

// Entry 20 passes the 16 timer entries, leaving 4 among the counters: counter 5, register 2. Entry
// 30 leaves 6 after the counters as well, which is AS block 3, first value. k must not be
// negative; past the end the answer is timer 1's preset.
SetValuePlace SetValuePlaceOf(int k)
{
    for (const SetValueRun& run : kSetValueRuns) {
        if (k < run.blocks * run.fields) {
            // The kind's fields in register order, from its first in the table.
            const SetValueField* first = nullptr;
            for (const SetValueField& field : kSetValueFields) {
                if (field.kind == run.kind) {
                    first = &field;
                    break;
                }
            }
            const SetValueField& field = first[k % run.fields];
            return {run.kind, k / run.fields + 1, field.field, field.reg};
        }
        k -= run.blocks * run.fields;
    }
    return {BlockKind::Timer, 1, BlockField::Preset, 1};
}

int SetValueRegister(int k)
{
    const SetValuePlace place = SetValuePlaceOf(k);
    // Entry 20 is register 2 of counter 5, so its address is 0xA228 + 4 * 4 + 2 = 0xA23A.
    for (const BlockTable& table : kBlockTables)
        if (table.kind == place.kind)
            return table.firstRegister + table.stride * (place.n - 1) + place.reg;
    return 0;
}

// Found by trying the entries in turn, so it cannot disagree with SetValuePlaceOf. A field that is
// no set value, such as an analog limit, gives -1.
int SetValueEntry(BlockKind kind, int n, BlockField field)
{
    for (int k = 0; k < kSetValueCount; ++k) {
        const SetValuePlace place = SetValuePlaceOf(k);
        if (place.kind == kind && place.n == n && place.field == field)
            return k;
    }
    return -1;
}

std::optional<int> SetValueOf(const LadderProgram& program, int k)
{
    const SetValuePlace place = SetValuePlaceOf(k);
    return RecordSetValue(place.kind, place.field, BlockRecord(program, place.kind, place.n));
}

std::optional<int> RecordSetValue(BlockKind kind, BlockField field, std::span<const BYTE> record)
{
    // Only kind and field are compared in the lookup, so block 1 and register 0 are mere fillers.
    return FieldValue(FieldOf({kind, 1, field, 0}), record);
}

bool PutSetValue(LadderProgram& program, int k, int value)
{
    if (value < 0 || value > kWordLimit)
        return false;
    const SetValuePlace place = SetValuePlaceOf(k);
    const SetValueField& field = FieldOf(place);
    const std::span<BYTE> record = BlockRecord(program, place.kind, place.n);
    // PutFieldValue reports no failure and may change bytes before it fails, so a copy is kept to
    // restore from.
    const std::vector<BYTE> before(record.begin(), record.end());
    // Only a value the record gives back as it was put is held, never a
    // cut one.
    PutFieldValue(field, record, value);
    // Reading back catches both kinds of misfit. 12000 does not fit a timer's four digits, so the
    // old value is read; 0x112 put over an AS reference is cut to 0x12. Neither equals what was
    // asked for, and the record is restored.
    if (FieldValue(field, record) == value)
        return true;
    std::copy(before.begin(), before.end(), record.begin());
    return false;
}

bool IsSetValueReference(const LadderProgram& program, int k)
{
    const SetValuePlace place = SetValuePlaceOf(k);
    const SetValueField& field = FieldOf(place);
    const BYTE first = BlockRecord(program, place.kind, place.n)[size_t(field.firstByte)];
    // The two forms draw the line at different first bytes: references start at 0x20 in AS and MD
    // records and at 0xA0 in the others.
    return field.signedForm ? first >= 0x20 : !IsConstant(first);
}
