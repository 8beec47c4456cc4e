/*
 * Copies one block kind's records into a flat byte buffer and back, and codes the values inside a
 * record. Of and StoreInto both reach the table through WithTable. The operand functions work on
 * the caller's bytes and keep no state. Find the type before the number, because T, C and V keep
 * their number in the type byte while AS and MD use a byte of their own.
 */
#include "ladder/blockarea.h"

#include <algorithm>

namespace {

// Calls f with the document's table of the kind (an array of records).
template <typename Program, typename F>
bool WithTable(Program& program, int coilKind, F&& f)
{
    switch (coilKind) {
    case COIL_T: f(program.m_TimerBlocks); return true;
    case COIL_C: f(program.m_CounterBlocks); return true;
    case COIL_G: f(program.m_AnalogBlocks); return true;
    case COIL_AS: f(program.m_AsBlocks); return true;
    case COIL_MD: f(program.m_MdBlocks); return true;
    case COIL_F: f(program.m_FBlocks); return true;
    // f is not called here, so Of returns an empty area and StoreInto changes nothing.
    default: return false;
    }
}

} // namespace

BlockArea BlockArea::Of(const LadderProgram& program, int coilKind)
{
    BlockArea table;
    WithTable(program, coilKind, [&table](const auto& records) {
        table.m_recordSize = int(records[0].size());
        for (const auto& record : records)
            table.m_bytes.insert(table.m_bytes.end(), record.begin(), record.end());
    });
    return table;
}

void BlockArea::StoreInto(LadderProgram& program, int coilKind) const
{
    WithTable(program, coilKind, [this](auto& records) {
        // An empty area, or one with another record size or count, is dropped whole, so the copy
        // stays inside both buffers.
        if (m_recordSize != int(records[0].size()) || Count() != int(records.size()))
            return;
        for (size_t i = 0; i < records.size(); ++i)
            std::copy_n(Record(int(i)), m_recordSize, records[i].begin());
    });
}

// Hundreds are dropped: 37 and 137 both give 0x37.
BYTE ToBcd(int value) { return BYTE((value / 10 % 10) << 4 | value % 10); }

void PutBcd5(BYTE* bytes, int value)
{
    // 65535 becomes 06 55 35.
    bytes[0] = BYTE(value / 10000);
    bytes[1] = ToBcd(value % 10000 / 100);
    bytes[2] = ToBcd(value % 100);
}

int HighestReference(int type)
{
    switch (type) {
    case OPERAND_T: case OPERAND_C: return 8;
    case OPERAND_V: return 7;
    case OPERAND_AS: case OPERAND_MD: return 4;
    default: return 0;
    }
}

int OperandTypeOf(const BYTE* record, const OperandBytes& at)
{
    const BYTE t = record[at.t];
    // A BCD first byte is at most 0x99, which leaves 0xA0 and up to mark references.
    if (t < 0xA0)
        return OPERAND_N;
    switch (t & 0xF0) {
    case 0xA0: return record[at.k] == 1 ? OPERAND_AS : record[at.k] == 2 ? OPERAND_MD : -1;
    case 0xB0: return OPERAND_T;
    case 0xC0: return OPERAND_C;
    case 0xD0: return OPERAND_V;
    default: return -1;
    }
}

int ReferenceNumberOf(const BYTE* record, const OperandBytes& at)
{
    // 0xB3 is number 3 of type T. A constant also yields its low nibble, so check the type first.
    return record[at.t] == 0xA0 ? record[at.n] : record[at.t] & 0x0F;
}

void ChooseOperandType(BYTE* record, const OperandBytes& at, int type)
{
    switch (type) {
    case OPERAND_N:
    case OPERAND_T:
    case OPERAND_C:
    case OPERAND_V:
        // T is 1, so 0xA1 + 0x10 gives 0xB1, number 1.
        record[at.t] = type == OPERAND_N ? 0 : BYTE(0xA1 + 0x10 * type);
        record[at.k] = 0;
        // Where n lies apart from the operand, it is left as it was.
        if (at.ThreeBytes())
            record[at.n] = 0;
        break;
    case OPERAND_AS:
    case OPERAND_MD:
        record[at.t] = 0xA0;
        record[at.k] = type == OPERAND_AS ? 1 : 2;
        record[at.n] = 1;
        break;
    default:
        break;
    }
}

void SetReferenceNumber(BYTE* record, const OperandBytes& at, int type, int number)
{
    switch (type) {
    case OPERAND_T:
    case OPERAND_C:
    case OPERAND_V:
        // C with 5 gives 0xC5, and byte k keeps T's selector. A number above 15 would spill into
        // the type nibble.
        record[at.t] = BYTE(0xA0 + 0x10 * type + number);
        break;
    case OPERAND_AS:
    case OPERAND_MD:
        record[at.t] = 0xA0;
        record[at.k] = type == OPERAND_AS ? 1 : 2;
        record[at.n] = BYTE(number);
        break;
    default:
        break;
    }
}

// 0x20 gives 1 (T), 0x60 gives 5 (MD).
int SignedOperandTypeOf(const BYTE* value) { return value[0] > 15 ? value[0] / 16 - 1 : OPERAND_N; }

void ChooseSignedOperandType(BYTE* value, int type, int constant)
{
    if (type == OPERAND_N) {
        PutBcd5(value, constant);
    } else {
        value[0] = BYTE((type + 1) * 16);
        value[1] = 1;
        value[2] = 0;
    }
}

int HighestContactNumber(int elementCode, int inputCount)
{
    switch (elementCode) {
    case ELEM_I: case ELEM_i: return inputCount;
    case ELEM_Q: case ELEM_q: return 2;
    case ELEM_M: case ELEM_m: return 15;
    case ELEM_NONE: return 0;
    default: return 8;
    }
}
