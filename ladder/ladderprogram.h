#pragma once
// The ladder program of an Orca or Lynx project: fixed byte arrays whose
// layouts the project files store byte for byte and the transfer maps onto
// the drive's registers.
#include "ladder/elemnote.h"
#include "platform/wintypes.h"

#include <array>
#include <cstdint>
#include <memory>

class BinaryReader;
class BinaryWriter;

constexpr int kProgramLines = 80;
constexpr int kViewRows = 200;
constexpr int kCommentLines = 4;
constexpr int kCommentChars = 52;

// Three contact slots (letter, two number digits, link cell) and the coil
// slot (output kind, letter, two number digits).
using LadderLine = std::array<BYTE, 16>;
// Vertical-link markers of one program line: bytes 2, 6 and 10.
using LadderLinkRow = std::array<BYTE, 16>;
// Four comment lines of a view row, NUL-terminated when shorter.
using LadderComment = std::array<std::array<char, kCommentChars>, kCommentLines>;

using TimerBlock = std::array<BYTE, 20>;
using CounterBlock = std::array<BYTE, 10>;
using AnalogBlock = std::array<BYTE, 20>;
using AsBlock = std::array<BYTE, 20>;
using MdBlock = std::array<BYTE, 20>;
using FBlock = std::array<BYTE, 20>;

// Coil output kinds (byte 12 of a line).
enum : BYTE {
    kCoilNormal = 7,
    kCoilSet = 0xE2,
    kCoilReset = 0xE3,
    kCoilPulse = 'P',
};

// Codes of contact and coil letters in the element pages' device selectors.
enum EElementCode {
    ELEM_NONE = 0,
    ELEM_I = 1, ELEM_Q, ELEM_M, ELEM_T, ELEM_C, ELEM_G, ELEM_F,
    ELEM_i, ELEM_q, ELEM_m, ELEM_t, ELEM_c, ELEM_g, ELEM_f,
};

// Kind of a coil position as the coil dialog and the block column use it.
enum ECoilKind {
    COIL_NONE = -1,
    COIL_Q = 2, COIL_M = 3, COIL_T = 4, COIL_C = 5, COIL_G = 6,
    COIL_AS = 13, COIL_MD = 14, COIL_BLANK = 15, COIL_F = 18,
};

class LadderProgram {
public:
    // A new program: 80 blank lines with zero link cells, no links, no
    // comment rows, 80 view rows, an empty symbol table. The block records
    // stay zero until InitFunctionBlockDefaults or a reader fills them.
    LadderProgram();
    LadderProgram(LadderProgram&&) = default;
    LadderProgram& operator=(LadderProgram&&) = default;

    // The block records of a new document.
    void InitFunctionBlockDefaults();

    // The ladder block of the project files: header, lines, links, row kinds,
    // the block tables, the symbol tables and the row comments. Comment
    // lengths are measured within their 52-byte field.
    bool Save(BinaryWriter& out) const;
    // Reads the block into this (fresh) program; false when a count or
    // length lies outside the data. The row count becomes 80 plus the
    // comment rows.
    bool Load(BinaryReader& in);

    // Program line shown in view row (kViewRows when the row is a comment row).
    int LineOfRow(int row) const;

    std::int32_t m_nLadderHeader = 0;
    std::array<LadderComment, kViewRows> m_RungComments{};
    std::array<BYTE, kViewRows> m_RowKind{};
    std::array<TimerBlock, 8> m_TimerBlocks{};
    std::array<CounterBlock, 8> m_CounterBlocks{};
    std::array<AnalogBlock, 8> m_AnalogBlocks{};
    std::array<AsBlock, 4> m_AsBlocks{};
    std::array<MdBlock, 4> m_MdBlocks{};
    std::array<FBlock, 8> m_FBlocks{};
    std::array<LadderLinkRow, kProgramLines> m_Links{};
    std::array<LadderLine, kProgramLines> m_Program{};
    int m_nRowCount = kProgramLines;
    std::unique_ptr<CElemNote> m_pElemNote;
    // T[8], C[8], G[8], F[8], AS[4], MD[4]; 1 = used.
    std::array<BYTE, 40> m_UsedBlocks{};
};

// Contact letters of the element pages, in EElementCode order: upper case
// normally open, lower case normally closed.
extern const char kElementLetters[15];
// The "Preset Type:" lists of the element pages.
extern const char* const kPresetTypes[6];

EElementCode ElementCodeFromLetter(char letter);
// ' ' for a code that names no letter.
char ElementLetterFromCode(int code);
// From the coil letter and, for AS, the kind byte; COIL_NONE for no block.
ECoilKind CoilKindOf(BYTE kind, BYTE letter);
// The two number characters of a slot read as hexadecimal (-1 per digit
// that is none, as HexDigitValue gives it).
int SlotNumber(BYTE high, BYTE low);
// "M0F", "t03", "D", "AS01": the text of the contact slot (0-2) or of the
// coil (slot 3) of a line.
QString ElementText(const LadderLine& line, int slot);
// '0'-'9' and the keypad key codes 0x60-0x69 give 0-9, 'A'-'F' 10-15,
// anything else -1.
int HexDigitValue(char c);
