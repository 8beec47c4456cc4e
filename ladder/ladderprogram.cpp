/*
 * Sets up a ladder program in memory, stores and reads it as one fixed sequence of bytes, and
 * interprets the slots of its 16-byte lines. Save and Load walk the same tables in the same order
 * with no tags between them, so a change to one needs the same change in the other. Load derives
 * the row count from the row kinds, which LineOfRow counts again to turn a view row into a program
 * line. The free functions translate slot bytes into codes, coil kinds, numbers and display text.
 */
#include "ladder/ladderprogram.h"

#include "platform/binarystream.h"

#include <algorithm>
#include <cstring>

// A letter's index plus 1 is its element code ('I' 1, 'i' 8), so the order is fixed by
// EElementCode.
const char kElementLetters[15] = "IQMTCGFiqmtcgf";
const char* const kPresetTypes[6] = {"N", "T", "C", "V", "AS", "MD"};

LadderProgram::LadderProgram()
    : m_pElemNote(std::make_unique<CElemNote>())
{
    for (LadderLine& line : m_Program) {
        line.fill(' ');
        // These bytes end the three contact slots and hold junction values, not text; a blank
        // there would count as 0x20.
        line[3] = line[7] = line[11] = 0;
    }
}

// The constructor does not call this; it only blanks the program lines.
void LadderProgram::InitFunctionBlockDefaults()
{
    for (int n = 1; n <= 8; ++n) {
        // The block number with the top bit set: block 3 gets 0x83.
        const BYTE id = BYTE(0x80 | n);
        CounterBlock& c = m_CounterBlocks[n - 1];
        const BYTE counter[] = {id, 0x10, 0, 0, 0, 'L', 'o', 'L', 'o', 0};
        // Here and below the literal's length decides how much is copied, so it must not outgrow
        // the record.
        std::copy(std::begin(counter), std::end(counter), c.begin());

        TimerBlock& t = m_TimerBlocks[n - 1];
        const BYTE timer[] = {id, 0x11, 0, 0, 'L', 'o', 0, 'q', 0, 0, 0, 0, 0};
        std::copy(std::begin(timer), std::end(timer), t.begin());

        // Byte 0 of a comparator record is not used and stays as it is.
        AnalogBlock& g = m_AnalogBlocks[n - 1];
        const BYTE analog[] = {0x10, 0xB1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0};
        std::copy(std::begin(analog), std::end(analog), g.begin() + 1);

        // Acceleration and deceleration 5.0 s.
        FBlock& f = m_FBlocks[n - 1];
        const BYTE fblock[] = {id, 0, 0, 0, 0, 0, 0, 0, 0, 0x50, 0, 0, 0x50, 'L', 'o', 'L', 'o', 0, 0};
        std::copy(std::begin(fblock), std::end(fblock), f.begin());
    }
    for (int n = 1; n <= 4; ++n) {
        const BYTE id = BYTE(0x80 | n);
        AsBlock& as = m_AsBlocks[n - 1];
        std::fill(as.begin(), as.begin() + 12, 0);
        as[0] = id;
        // V1 = V2 = V3 = 1.
        MdBlock& md = m_MdBlocks[n - 1];
        const BYTE mdblock[] = {id, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0};
        std::copy(std::begin(mdblock), std::end(mdblock), md.begin());
    }
}

namespace {

// Writes bare records without a count, so the size and number of records are part of the file
// format.
template <typename Table>
void WriteTable(BinaryWriter& out, const Table& table)
{
    for (const auto& record : table)
        out.WriteBytes(record.data(), qsizetype(record.size()));
}

template <typename Table>
void ReadTable(BinaryReader& in, Table& table)
{
    for (auto& record : table)
        in.ReadBytes(record.data(), qsizetype(record.size()));
}

} // namespace

bool LadderProgram::Save(BinaryWriter& out) const
{
    out.WriteInt32(m_nLadderHeader);
    WriteTable(out, m_Program);
    WriteTable(out, m_Links);
    out.WriteBytes(m_RowKind.data(), qsizetype(m_RowKind.size()));
    WriteTable(out, m_CounterBlocks);
    WriteTable(out, m_TimerBlocks);
    WriteTable(out, m_AnalogBlocks);
    WriteTable(out, m_FBlocks);
    WriteTable(out, m_AsBlocks);
    WriteTable(out, m_MdBlocks);
    if (!m_pElemNote->Save(out))
        return false;
    for (const LadderComment& comment : m_RungComments) {
        for (const auto& line : comment) {
            // The text ends at its first zero, or at kCommentChars when there is none: "abc" goes
            // out as length 3 and three bytes.
            const void* nul = std::memchr(line.data(), 0, line.size());
            const int length = nul ? int(static_cast<const char*>(nul) - line.data()) : kCommentChars;
            out.WriteInt32(length);
            out.WriteBytes(line.data(), length);
        }
    }
    return true;
}

// Reads straight into the members, so after a false return the program is already partly
// overwritten.
bool LadderProgram::Load(BinaryReader& in)
{
    m_nLadderHeader = in.ReadInt32();
    ReadTable(in, m_Program);
    ReadTable(in, m_Links);
    in.ReadBytes(m_RowKind.data(), qsizetype(m_RowKind.size()));
    const int commentRows = int(std::count(m_RowKind.begin(), m_RowKind.end(), BYTE(1)));
    // The editor shows at most 200 rows: 80 program lines and the comment rows.
    if (kProgramLines + commentRows > kViewRows)
        return false;
    // Not stored in the file: 5 comment rows give 85 rows.
    m_nRowCount = kProgramLines + commentRows;
    ReadTable(in, m_CounterBlocks);
    ReadTable(in, m_TimerBlocks);
    ReadTable(in, m_AnalogBlocks);
    ReadTable(in, m_FBlocks);
    ReadTable(in, m_AsBlocks);
    ReadTable(in, m_MdBlocks);
    if (in.Failed() || !m_pElemNote->Load(in))
        return false;
    for (LadderComment& comment : m_RungComments) {
        for (auto& line : comment) {
            const std::int32_t length = in.ReadInt32();
            if (length < 0)
                return false;
            in.ReadBytes(line.data(), std::min<qsizetype>(length, kCommentChars));
        }
    }
    return !in.Failed();
}

int LadderProgram::LineOfRow(int row) const
{
    if (row < 0 || row >= kViewRows || m_RowKind[row] == 1)
        return kViewRows;
    const int above = int(std::count(m_RowKind.begin(), m_RowKind.begin() + row, BYTE(1)));
    return row - above;
}

EElementCode ElementCodeFromLetter(char letter)
{
    // strchr also finds the closing zero, which would turn letter 0 into code 15.
    const char* hit = letter ? std::strchr(kElementLetters, letter) : nullptr;
    return hit ? EElementCode(hit - kElementLetters + 1) : ELEM_NONE;
}

char ElementLetterFromCode(int code)
{
    return code >= ELEM_I && code <= ELEM_f ? kElementLetters[code - 1] : ' ';
}

// The letter alone decides, except for 'S', which needs 'A' before it.
ECoilKind CoilKindOf(BYTE kind, BYTE letter)
{
    switch (letter) {
    case 'C': return COIL_C;
    case 'D': return COIL_MD;
    case 'F': return COIL_F;
    case 'G': return COIL_G;
    case 'M': return COIL_M;
    case 'Q': return COIL_Q;
    case 'S': return kind == 'A' ? COIL_AS : COIL_NONE;
    case 'T': return COIL_T;
    default: return COIL_NONE;
    }
}

// Reads the two characters as hexadecimal: '1', '2' gives 18. A character that is no digit counts
// as -1, so two blanks give -17.
int SlotNumber(BYTE high, BYTE low)
{
    return HexDigitValue(char(high)) * 16 + HexDigitValue(char(low));
}

QString ElementText(const LadderLine& line, int slot)
{
    const int base = slot * 4;
    if (slot == 3) {
        const BYTE kind = line[12];
        const BYTE letter = line[13];
        if (letter == ' ')
            return QString();
        QString text;
        // Other coils keep their output kind in this byte, which is not part of the name.
        if (kind == 'A' || kind == 'M')
            text += QChar(kind);
        text += QChar(letter);
        return text + QChar(line[14]) + QChar(line[15]);
    }
    const BYTE letter = line[base];
    if (letter == ' ' || letter == '-' || letter == 0)
        return QString();
    // A differential contact is shown without a number.
    if (letter == 'D' || letter == 'd')
        return QString(QChar(letter));
    return QString(QChar(letter)) + QChar(line[base + 1]) + QChar(line[base + 2]);
}

int HexDigitValue(char c)
{
    // Compared as a signed character, as the editor's callers pass it.
    const signed char s = static_cast<signed char>(c);
    if (s >= '0' && s <= '9')
        return s - '0';
    // Lower-case letters are not hexadecimal digits here: 'a' (0x61) gives 1, not 10.
    if (s >= 0x60 && s <= 0x69)
        return s - 0x60;
    if (s >= 'A' && s <= 'F')
        return s - 'A' + 10;
    return -1;
}
