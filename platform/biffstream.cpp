#include "platform/biffstream.h"

#include <QtEndian>

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

namespace {

enum RecordType : std::uint16_t {
    kBof = 0x0809,
    kEof = 0x000A,
    kContinue = 0x003C,
    kSst = 0x00FC,
    kSheet = 0x0085,
    kFormat = 0x041E,
    kLabel = 0x0204,
    kDimension = 0x0200,
    kNumber = 0x0203,
    kBoolErr = 0x0205,
    kRk = 0x027E,
    kMulRk = 0x00BD,
    kLabelSst = 0x00FD,
};

// The library's record buffer.
constexpr qsizetype kMaxRecordBytes = 8224;
// The library gives up on more shared strings.
constexpr std::uint32_t kMaxSharedStrings = 1024 * 1024;
// Far beyond a parameter workbook (26 sheets of some 100 x 4 cells); the
// library allocates a cell table of rows x columns for each sheet and a
// record for each sheet the workbook lists.
constexpr std::uint64_t kMaxSheetCells = 1 << 20;
constexpr std::uint64_t kMaxCells = 4 << 20;
constexpr std::size_t kMaxSheets = 4096;

std::uint16_t U16(QByteArrayView b, qsizetype at) { return qFromLittleEndian<std::uint16_t>(b.data() + at); }
std::uint32_t U32(QByteArrayView b, qsizetype at) { return qFromLittleEndian<std::uint32_t>(b.data() + at); }

// The header of a BIFF8 string at p: flags, then a 16-bit run count (flag
// 8) and a 32-bit extension size (flag 4). False when it leaves the record.
struct StringHeader {
    bool wide = false;       // two bytes a character
    qsizetype extraBytes = 0; // formatting runs and extension after the characters
};
bool ReadStringHeader(QByteArrayView record, qsizetype* p, StringHeader* header)
{
    if (*p + 1 > record.size())
        return false;
    const std::uint8_t flags = std::uint8_t(record[*p]);
    ++*p;
    header->wide = flags & 0x01;
    header->extraBytes = 0;
    if (flags & 0x08) {
        if (*p + 2 > record.size())
            return false;
        header->extraBytes += 4 * qsizetype(U16(record, *p));
        *p += 2;
    }
    if (flags & 0x04) {
        if (*p + 4 > record.size())
            return false;
        header->extraBytes += qsizetype(U32(record, *p));
        *p += 4;
    }
    return true;
}

// A BIFF8 string of count characters whose header starts at p.
bool StringFits(QByteArrayView record, qsizetype p, qsizetype count)
{
    StringHeader header;
    return ReadStringHeader(record, &p, &header) && p + count * (header.wide ? 2 : 1) <= record.size();
}

// The shared string table as the library walks it over the SST record and
// its continuations, every read checked against the record it is in.
class SharedStrings {
public:
    bool Record(QByteArrayView record)
    {
        qsizetype p = 0;
        if (!m_started) {
            if (record.size() < 8)
                return false;
            m_count = U32(record, 4);
            if (m_count > kMaxSharedStrings)
                return false;
            m_started = true;
            p = 8;
        } else if (m_pendingChars > 0) {
            // The rest of a string cut at the end of the previous record,
            // after a flags byte of its own.
            if (record.size() < 1)
                return false;
            p = 1 + m_pendingChars * ((record[0] & 0x01) ? 2 : 1);
            if (p > record.size())
                return false;
            p += m_pendingExtra;
            m_pendingChars = 0;
            m_skip = 0; // the library drops a skip past this record here
            ++m_index;
        }
        for (; m_index < m_count; ++m_index) {
            if (p >= record.size())
                return true;
            p += m_skip;
            if (p + 2 > record.size())
                return false;
            const qsizetype count = U16(record, p);
            p += 2;
            StringHeader header;
            if (!ReadStringHeader(record, &p, &header))
                return false;
            const qsizetype bytes = count * (header.wide ? 2 : 1);
            const qsizetype available = record.size() - p;
            if (bytes > available) {
                // Continued in the next record, from the last whole character.
                m_pendingChars = count - (header.wide ? available / 2 : available);
                m_pendingExtra = header.extraBytes;
                return true;
            }
            if (count == 0)
                return false;
            p += bytes + header.extraBytes;
            m_skip = p >= record.size() ? p - record.size() : 0;
        }
        return true;
    }

private:
    bool m_started = false;
    std::uint32_t m_count = 0;
    std::uint32_t m_index = 0;
    qsizetype m_skip = 0;
    qsizetype m_pendingChars = 0;
    qsizetype m_pendingExtra = 0;
};

// The sheets as the library finds them: the records of a sheet start at the
// offset its SHEET record gives, with a BOF record, and a sheet's cell table
// is allocated at its DIMENSION record. A sheet without exactly one makes
// the library allocate another sheet's table again (and lose the first).
class SheetTables {
public:
    void Bof(qsizetype at)
    {
        if (m_open >= 0)
            return; // a BOF inside a sheet's records starts nothing for the library
        m_open = at;
        m_dimensions[at] = 0;
    }
    void Eof() { m_open = -1; }
    bool Dimension(std::uint64_t rows, std::uint64_t columns)
    {
        if (m_open >= 0)
            ++m_dimensions[m_open];
        m_cells += rows * columns;
        return rows * columns <= kMaxSheetCells && m_cells <= kMaxCells;
    }
    bool Sheet(std::uint32_t offset)
    {
        m_sheets.push_back(offset);
        return m_sheets.size() <= kMaxSheets;
    }
    // Every sheet at a BOF of its own (not the workbook's, at 0) with one DIMENSION record.
    bool EverySheetFound() const
    {
        std::vector<std::uint32_t> offsets = m_sheets;
        std::sort(offsets.begin(), offsets.end());
        if (std::adjacent_find(offsets.begin(), offsets.end()) != offsets.end())
            return false;
        return std::all_of(offsets.begin(), offsets.end(), [this](std::uint32_t offset) {
            const auto found = m_dimensions.find(qsizetype(offset));
            return offset != 0 && found != m_dimensions.end() && found->second == 1;
        });
    }

private:
    qsizetype m_open = -1; // where the records of the open sheet start
    std::map<qsizetype, int> m_dimensions;
    std::vector<std::uint32_t> m_sheets;
    std::uint64_t m_cells = 0;
};

// The fixed part of a record the library reads.
qsizetype FixedBytes(std::uint16_t type, bool biff8)
{
    switch (type) {
    case kBof: return 4;
    case kDimension: return biff8 ? 12 : 8;
    case kNumber: return 14;
    case kBoolErr: return 7;
    case kRk: return 10;
    case kMulRk: return 6;
    case kLabel: return 8;
    case kLabelSst: return 10;
    case kSheet: return biff8 ? 8 : 7;
    case kFormat: return biff8 ? 5 : 4;
    case kSst: return 8;
    default: return 0;
    }
}


} // namespace

BiffCheck CheckBiffStream(QByteArrayView stream)
{
    bool biff8 = true;
    bool first = true;
    std::uint16_t previous = 0; // the last record other than a continuation
    SharedStrings strings;
    SheetTables sheets;
    for (qsizetype pos = 0; pos + 4 <= stream.size();) {
        const qsizetype start = pos;
        const std::uint16_t type = U16(stream, pos);
        const qsizetype size = U16(stream, pos + 2);
        if (size > kMaxRecordBytes || pos + 4 + size > stream.size())
            return BiffCheck::Damaged;
        const QByteArrayView record = stream.sliced(pos + 4, size);
        pos += 4 + size;
        if (first) {
            if (type != kBof || size < 4 || (U16(record, 0) != 0x0500 && U16(record, 0) != 0x0600))
                return BiffCheck::Damaged;
            biff8 = U16(record, 0) == 0x0600;
            first = false;
        }
        if (size < FixedBytes(type, biff8))
            return BiffCheck::Damaged;
        if (type == kContinue) {
            if (previous == kSst && !strings.Record(record))
                return BiffCheck::Damaged;
            continue;
        }
        previous = type;
        switch (type) {
        case kSst:
            if (!strings.Record(record))
                return BiffCheck::Damaged;
            break;
        case kSheet:
            if (std::uint8_t(record[6]) * (biff8 && record[7] ? 2 : 1) + (biff8 ? 8 : 7) > size)
                return BiffCheck::Damaged;
            if (!sheets.Sheet(U32(record, 0)))
                return BiffCheck::TooLarge;
            break;
        case kFormat:
            if (biff8 ? !StringFits(record, 4, U16(record, 2)) : 3 + std::uint8_t(record[3]) > size)
                return BiffCheck::Damaged;
            break;
        case kLabel:
            if (biff8 ? !StringFits(record, 8, U16(record, 6)) : 8 + U16(record, 6) > size)
                return BiffCheck::Damaged;
            break;
        case kDimension:
            if (!(biff8 ? sheets.Dimension(U32(record, 4), U16(record, 10)) : sheets.Dimension(U16(record, 2), U16(record, 6))))
                return BiffCheck::TooLarge;
            break;
        case kBof:
            sheets.Bof(start);
            break;
        case kEof:
            sheets.Eof();
            break;
        default:
            break;
        }
    }
    if (first || !sheets.EverySheetFound())
        return BiffCheck::Damaged;
    return BiffCheck::Sound;
}
