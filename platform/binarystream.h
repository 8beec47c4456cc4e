#pragma once
// Little-endian reading and writing of the byte layouts of the tools'
// files. The reader never reads past its data: a read beyond the end
// yields zeros and marks the reader failed, so a caller checks once at the end.
#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>

class BinaryReader {
public:
    explicit BinaryReader(QByteArrayView data) : m_data(data) {}

    std::int32_t ReadInt32();
    std::uint32_t ReadUInt32();
    std::uint16_t ReadUInt16();
    // Copies n bytes into out; zero-fills it when fewer remain.
    void ReadBytes(void* out, qsizetype n);
    void Skip(qsizetype n);

    qsizetype Remaining() const { return m_data.size() - m_pos; }
    bool AtEnd() const { return m_pos == m_data.size(); }
    // A count of items of itemSize bytes that the rest of the data can hold;
    // marks the reader failed when it cannot (or is negative).
    bool CheckCount(std::int64_t count, qsizetype itemSize);
    void Fail() { m_failed = true; }
    bool Failed() const { return m_failed; }

private:
    QByteArrayView m_data;
    qsizetype m_pos = 0;
    bool m_failed = false;
};

class BinaryWriter {
public:
    void WriteInt32(std::int32_t v);
    void WriteUInt16(std::uint16_t v);
    void WriteByte(std::uint8_t v) { m_data.append(char(v)); }
    void WriteBytes(const void* data, qsizetype n) { m_data.append(static_cast<const char*>(data), n); }
    // A text into a field of fieldSize bytes: the bytes, a NUL, zero fill.
    // The text must be shorter than the field.
    void WriteField(const QByteArray& text, qsizetype fieldSize);

    const QByteArray& Data() const { return m_data; }

private:
    QByteArray m_data;
};
