#pragma once
// The function-block records as the element pages edit them: a copy of one
// coil kind's table, and the codings of the values inside a record
// (BCD constants, references to other elements, input contacts).
#include "ladder/ladderprogram.h"

#include <vector>

// One kind's records, one after the other, as the document holds them.
class BlockArea {
public:
    BlockArea() = default;
    // The table of a T, C, G, AS, MD or F coil; empty for other kinds.
    static BlockArea Of(const LadderProgram& program, int coilKind);
    // Writes the records back into the kind's table.
    void StoreInto(LadderProgram& program, int coilKind) const;

    int Count() const { return m_recordSize ? int(m_bytes.size()) / m_recordSize : 0; }
    BYTE* Record(int index) { return m_bytes.data() + index * m_recordSize; }
    const BYTE* Record(int index) const { return m_bytes.data() + index * m_recordSize; }
    bool operator==(const BlockArea&) const = default;

private:
    int m_recordSize = 0;
    std::vector<BYTE> m_bytes;
};

// Packed BCD of 0-99.
BYTE ToBcd(int value);
// Five BCD digits in three bytes: the first byte takes value / 10000 whole
// (0-6 for 16-bit values), the other two are packed BCD.
void PutBcd5(BYTE* bytes, int value);

// The entries of the pages' operand type lists ("N", "T", "C", "V", "AS", "MD").
enum OperandType { OPERAND_N, OPERAND_T, OPERAND_C, OPERAND_V, OPERAND_AS, OPERAND_MD };
// Highest number a reference of the type may carry; 0 for a constant.
int HighestReference(int type);

// Where an operand of the timer, counter and comparator records lies: its
// type byte t, the byte k after it, and the byte n that holds an AS or MD
// number (the third byte of the operand, or a byte of its own in the timer
// record).
struct OperandBytes {
    int t;
    int k;
    int n;
    bool ThreeBytes() const { return n == t + 2; }
};
// The type list entry of the operand; -1 for a first byte no type names.
int OperandTypeOf(const BYTE* record, const OperandBytes& at);
// The element number of a reference.
int ReferenceNumberOf(const BYTE* record, const OperandBytes& at);
// A newly chosen type, with number 1 for a reference (T with selector 0).
void ChooseOperandType(BYTE* record, const OperandBytes& at, int type);
// A reference of that type to element `number`; nothing for a constant.
void SetReferenceNumber(BYTE* record, const OperandBytes& at, int type, int number);

// The AS and MD records' values: a constant 0-65535 with the high nibble of
// the first byte 0, or (type + 1) x 16, the number and the T selector.
int SignedOperandTypeOf(const BYTE* value);
void ChooseSignedOperandType(BYTE* value, int type, int constant);

// An input contact of a block record: letter and number bytes, 'L' 'o' for
// none ("Low").
constexpr BYTE kNoContactLetter = 'L';
constexpr BYTE kNoContactNumber = 'o';
// The highest number of a contact letter (either case); 0 for no letter.
int HighestContactNumber(int elementCode, int inputCount);
