#pragma once
// The drive's form of a ladder program: the 20-byte program block of four
// lines (a code byte per contact and coil, then the vertical links as
// nibbles), the codes of the function blocks' operands, and each
// function-block record as the registers the drive keeps it in. Nothing here
// talks to a drive.
//
// A code or a number that names no element of the drive's tables (T0, M16,
// an input beyond the tool's inputs, a coil code no download makes) is a
// data error: the functions refuse it, naming it in *bad, and never use it
// as an index. A block's constant outside its field's range, or whose BCD
// digits are no decimal digits, is refused too: the refusal names its field.
#include "ladder/blockconstants.h"
#include "ladder/ladderprogram.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

constexpr int kLadderBlockBytes = 20;
constexpr int kLadderBlocks = kProgramLines / 4;
using LadderBlock = std::array<BYTE, kLadderBlockBytes>;

// How many elements of a kind the drive holds, by contact or coil letter
// (either case; 'S' is AS and 'D' MD as coil letters): I inputCount, Q 2,
// M 15, T C G F 8, AS MD 4; 0 for any other letter.
int ElementCapacity(char letter, int inputCount);

// The letter of a contact code (a code of 9 or less as it is, a larger one
// by its high nibble): 0 for none, '-', 'D', 'd', I T C M F G Q and their
// lower-case forms; any other code comes back unchanged.
char ContactCodeToLetter(BYTE code);
// The letter of a coil code (0x08, 0x09 as they are, others by their high
// nibble) with its output kind; 0 (kind 0) for a code no download makes.
char CoilCodeToLetter(BYTE code, char* kind);

// The codes of a line: three contacts and the coil. False when an element
// is outside its table.
bool EncodeLadderLine(const LadderLine& line, int inputCount, BYTE codes[4], QString* bad);
// Bytes 0-15 of a program block from four lines (contact and coil codes);
// bytes 16-19 cleared. False when an element is outside its table.
bool EncodeLadderRow(std::span<const LadderLine, 4> lines, int inputCount, BYTE* out, QString* bad);
// Program block b (0-19): its four lines and the link nibbles.
bool EncodeLadderBlock(const LadderProgram& program, int block, int inputCount, LadderBlock* out, QString* bad);
// True when a line of the block holds anything but blanks and zeros.
bool IsBlockUsed(const LadderProgram& program, int block);

// Decodes program block b (0-19) into its four lines of a program whose
// program area was cleared before the first block: contacts, coils, then
// the link columns. False on a code outside the tables, with its line
// (0-79) in *badLine.
bool DecodeLadderBlock(const BYTE* data, LadderProgram& program, int block, int inputCount, QString* bad,
                       int* badLine = nullptr);
// Applies one link nibble (bit k: a link joins line Lk to Lk+1) to the link
// rows and link cells; cellPos is 64 x block + 4 x column + 2.
void DecodeLinkColumn(LadderProgram& program, BYTE nibble, int cellPos);

// The code of a block's contact operand: kind x 16 + number - 1 (I 1, T 2,
// C 3, M 4, F 5, G 6, Q 7, lower case + 8); 'L' ("Lo", no input) gives 0.
BYTE DeviceLetterCode(char letter, int number);

struct BlockTable {
    BlockKind kind;
    const char* name;  // "T", "C", "G", "F", "AS", "MD"
    int count;         // records n = 1..count
    int usedIndex;     // first flag of the kind in m_UsedBlocks
    int firstRegister; // of record 1
    int stride;        // registers per record
};
extern const std::array<BlockTable, 6> kBlockTables;
constexpr int kTimerMaskRegister = 0xA2B8; // bit n-1: Tn's second preset is a reference

// Record n (1-based) of a kind.
std::span<BYTE> BlockRecord(LadderProgram& program, BlockKind kind, int n);
std::span<const BYTE> BlockRecord(const LadderProgram& program, BlockKind kind, int n);
// True when the record's bytes from 1 on are those of a block never set:
// a download leaves such a block out.
bool IsBlockUnset(BlockKind kind, std::span<const BYTE> record);

// A record as the data bytes d0, d1, ... a download writes (two per
// register); secondPresetIsReference tells a timer's bit of the mask.
struct EncodedBlock {
    std::vector<BYTE> data;
    bool secondPresetIsReference = false;
};

// A constant Write does not send: one outside its field's range, named
// with the bound it crosses, or one whose digits are no decimal digits.
struct ConstantRefusal {
    BlockField field;
    ConstantUnit unit;
    int value; // in units, as the record holds it
    int limit; // the bound of the field's range it crosses
    QString digits; // not empty: the stored digits, no decimal number
};
// Why a record cannot go to the drive: an element outside the tables, named
// in element, or a constant.
struct BlockRefusal {
    QString element;
    std::optional<ConstantRefusal> constant;
};
// The tool's drive as the codec writes for it: its inputs and the ranges of
// its block constants.
struct BlockLimits {
    int inputCount;
    BlockRanges ranges;
};
// The record's registers; false, with the reason in *why, when the drive
// cannot hold the record or a constant is outside its field's range.
bool EncodeBlock(BlockKind kind, std::span<const BYTE> record, const BlockLimits& limits, EncodedBlock* out,
                 BlockRefusal* why);
// Decodes the data bytes an upload read into the record; maskBit tells
// whether a timer's second preset is a reference. Bytes the wire does not
// carry keep their values.
// A constant the record cannot keep (a timer's preset beyond four digits) is
// refused, and named in *held with its field and the most the field keeps.
bool DecodeBlock(BlockKind kind, const BYTE* data, bool maskBit, int inputCount, std::span<BYTE> record, QString* bad,
                 std::optional<ConstantRefusal>* held = nullptr);
// The constant frequency (Set or Seg) of an F record's registers as a
// download writes them, in the drive's unit; none for one given by
// reference, another field, or fewer registers than the record has.
std::optional<int> FRecordFrequency(std::span<const std::uint16_t> registers, BlockField field);

// Group 14 of the drive: the set values of the function blocks, 48
// registers of their records (the timers' two presets, the counters' preset,
// the three values of each AS and MD block). Entry k (parameter 14-k) is the
// register's unsigned value as a download writes it: a constant's number, or
// a reference's code, whatever the block's configuration says it means. The
// records are where a project keeps these values; a block a download leaves
// out still holds its entries in its record.
constexpr int kSetValueCount = 48;
struct SetValuePlace {
    BlockKind kind;
    int n;           // the block, from 1
    BlockField field;
    int reg;         // the register within the record
};
SetValuePlace SetValuePlaceOf(int k);
// The drive's register of entry k (0xA201 for 14-00).
int SetValueRegister(int k);
// The entry of a block's field; -1 for a field group 14 does not hold.
int SetValueEntry(BlockKind kind, int n, BlockField field);
// Entry k as the record holds it; none when the record holds no register
// value there (digits that are no number, a negative constant, a reference
// outside the tables).
std::optional<int> SetValueOf(const LadderProgram& program, int k);
// The same of a record's field (a set value's field of its kind).
std::optional<int> RecordSetValue(BlockKind kind, BlockField field, std::span<const BYTE> record);
// Puts value into entry k's record, a constant as a constant and a
// reference as the reference of that code; false, the record unchanged,
// when the record cannot hold it (more digits than it keeps, a reference's
// code of no element).
bool PutSetValue(LadderProgram& program, int k, int value);
// Whether entry k's operand is a reference in the record.
bool IsSetValueReference(const LadderProgram& program, int k);
