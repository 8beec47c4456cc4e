/*
 * Reads and writes little-endian numbers and fixed-size fields in a byte buffer, whatever the
 * host's byte order. A read past the end gives zeros, moves to the end and sets a failure flag
 * that later reads leave set, so a caller can read several values and test once.
 */
#include "platform/binarystream.h"

#include <QtEndian>
#include <cstring>

std::uint32_t BinaryReader::ReadUInt32()
{
    std::uint8_t bytes[4];
    ReadBytes(bytes, 4);
    return qFromLittleEndian<std::uint32_t>(bytes);
}

std::uint16_t BinaryReader::ReadUInt16()
{
    std::uint8_t bytes[2];
    ReadBytes(bytes, 2);
    return qFromLittleEndian<std::uint16_t>(bytes);
}

std::int32_t BinaryReader::ReadInt32()
{
    return std::int32_t(ReadUInt32());
}

void BinaryReader::ReadBytes(void* out, qsizetype n)
{
    if (n > Remaining()) {
        std::memset(out, 0, size_t(n));
        m_pos = m_data.size();
        m_failed = true;
        return;
    }
    std::memcpy(out, m_data.data() + m_pos, size_t(n));
    m_pos += n;
}

void BinaryReader::Skip(qsizetype n)
{
    if (n > Remaining()) {
        m_pos = m_data.size();
        m_failed = true;
        return;
    }
    m_pos += n;
}

// Tests a count before its items are read: 3 items of 4 bytes need 12 bytes left. An earlier
// failure also makes it false.
bool BinaryReader::CheckCount(std::int64_t count, qsizetype itemSize)
{
    if (count < 0 || count * itemSize > Remaining())
        m_failed = true;
    return !m_failed;
}

void BinaryWriter::WriteInt32(std::int32_t v)
{
    std::uint8_t bytes[4];
    qToLittleEndian<std::int32_t>(v, bytes);
    WriteBytes(bytes, 4);
}

void BinaryWriter::WriteUInt16(std::uint16_t v)
{
    std::uint8_t bytes[2];
    qToLittleEndian<std::uint16_t>(v, bytes);
    WriteBytes(bytes, 2);
}

// The text must be shorter than the field, so at least one zero byte ends it: 5 bytes in a field
// of 8 are followed by 3.
void BinaryWriter::WriteField(const QByteArray& text, qsizetype fieldSize)
{
    Q_ASSERT(text.size() < fieldSize);
    m_data.append(text);
    m_data.append(fieldSize - text.size(), '\0');
}
