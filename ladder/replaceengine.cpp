/*
 * Brings element texts to the fixed form a cell stores, checks their numbers, and writes such a
 * text over one cell of the program. ValidateElement rewrites its argument in place, and
 * ReplaceCell reads letters and digits at fixed positions, so a text has to pass
 * ValidateNewElement first. ReplaceCell makes all its refusals before its first write, so a
 * refused exchange leaves the program as it was.
 */
#include "ladder/replaceengine.h"
#include "ladder/ladderedit.h"

namespace LadderReplace {

namespace {
constexpr int kCoil = 3;

bool IsDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }
int DigitValue(char c) { return c <= '9' ? c - '0' : c - 'A' + 10; }

// The numbers each letter may carry.
bool NumberInRange(const QByteArray& text, int inputCount)
{
    // Reads the last two characters as hex digits, so both must have passed IsDigit: "M0F" gives 0
    // * 16 + 15 = 15. Only a plain M may carry 0; the other letters start at 1.
    const int number = DigitValue(text[text.size() - 2]) * 16 + DigitValue(text[text.size() - 1]);
    switch (text[0]) {
    case 'I':
    case 'i': return number >= 1 && number <= inputCount;
    case 'Q':
    case 'q': return number >= 1 && number <= 2;
    case 'M':
    case 'm': return text.startsWith("MD") ? number >= 1 && number <= 4 : number <= 0x0F;
    case 'A': return number >= 1 && number <= 4;
    default: return number >= 1 && number <= 8;
    }
}

bool HasCoil(const LadderProgram& program, int first, const QByteArray& bytes)
{
    // The line being changed is scanned like the others, so putting T08 over a T08 coil also
    // counts as double.
    for (const LadderLine& line : program.m_Program) {
        if (std::equal(bytes.begin(), bytes.end(), line.begin() + first,
                       [](char a, BYTE b) { return BYTE(a) == b; }))
            return true;
    }
    return false;
}
} // namespace

bool IsContactOnly(const QByteArray& text) { return !text.isEmpty() && QByteArray("IimdDtcfgq-").contains(text[0]); }

bool IsBlock(const QByteArray& text) { return text.startsWith("AS") || text.startsWith("MD"); }

int ValidateElement(QByteArray& text, int inputCount)
{
    if (text.size() == 1) {
        if (text == "D" || text == "d")
            text += "00";
        else if (text == "-")
            text += "--";
        else
            return kInvalid;
    } else {
        // Padding to four characters lets the tests below read text[3] without a length check. An
        // empty text becomes four blanks, which pass as an empty cell.
        while (text.size() < 4)
            text += ' ';
    }
    const char first = text[0];
    if (IsBlock(text)) {
        if (!IsDigit(text[2]))
            return kInvalid;
        if (text[3] == ' ')
            text.insert(2, '0');
        else if (!IsDigit(text[3]))
            return kInvalid;
        text.truncate(4);
    } else if (QByteArray("IiQqMmTtCcFfGg").contains(first)) {
        if (!IsDigit(text[1]))
            return kInvalid;
        if (text[2] == ' ' && text[3] == ' ') {
            // "q1" arrives as "q1" and two blanks, becomes "q01" and two blanks here, and the cut
            // to three leaves "q01".
            text.insert(1, '0');
        } else {
            if (!IsDigit(text[2]))
                return kInvalid;
            if (IsDigit(text[3]) && text[1] == '0')
                text.remove(1, 1);
            else if (!IsDigit(text[3]) && text[3] != ' ')
                return kInvalid;
        }
        text.truncate(3);
    } else {
        const bool blank = text.count(' ') == text.size();
        return blank || first == 'D' || first == 'd' || first == '-' ? kValid : kInvalid;
    }
    return NumberInRange(text, inputCount) ? kValid : kInvalid;
}

int ValidateNewElement(QByteArray& text, int inputCount)
{
    const int result = ValidateElement(text, inputCount);
    // Tested after the check because "M0" reads "M00" only once it has been normalized.
    const bool noRelay = (text == "M00" || text == "m00");
    return result == kValid && noRelay ? kInvalid : result;
}

Outcome ReplaceCell(LadderProgram& program, const LadderCell& cell, const QByteArray& text)
{
    const int position = LadderSearch::LetterPosition(program, cell);
    if (position < 0 || text.size() < 3)
        return Outcome::WrongPlace;
    const bool onCoil = cell.slot == kCoil;
    const auto byte = [&program, position](int offset) -> BYTE& {
        return LadderEdit::ProgramByte(program, position + offset);
    };
    if (onCoil && IsContactOnly(text))
        return Outcome::WrongPlace;
    if (IsBlock(text)) {
        if (!onCoil)
            return Outcome::WrongPlace;
        if (HasCoil(program, kCoilSlot, text))
            return Outcome::DoubleCoil;
        // A block has no kind byte: its first letter takes that place, so AS01 puts A just before
        // the letter position and S on it.
        for (int i = 0; i < 4; ++i)
            byte(i - 1) = BYTE(text[i]);
        return Outcome::Replaced;
    }
    if (onCoil && QByteArray("TCFG").contains(text[0])) {
        // Comparing from one past kCoilSlot leaves out the kind byte, so a T08 coil of whatever
        // kind is a double of T08.
        if (HasCoil(program, kCoilSlot + 1, text.left(3)))
            return Outcome::DoubleCoil;
        byte(-1) = kCoilNormal;
    } else if (onCoil && (text[0] == 'Q' || text[0] == 'M') && (byte(-1) == 'A' || byte(-1) == 'M')) {
        // A block's kind byte would make the relay coil a block again.
        byte(-1) = kCoilNormal;
    }
    for (int i = 0; i < 3; ++i)
        byte(i) = BYTE(text[i]);
    return Outcome::Replaced;
}

} // namespace LadderReplace
