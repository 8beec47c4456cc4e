/*
 * Parses a compound document held in memory and hands out its streams. Open works in a fixed
 * order: the header gives the sector size and counts, the allocation table is built next, and the
 * directory's sectors, the mini table and the directory entries are then reached through it. Chain
 * walks each linked list of sectors and marks them in a shared table of used sectors, so two
 * owners of one sector make Open fail. Stream later joins the sectors of the chains recorded then,
 * without checking them again, so it relies on a successful Open.
 */
#include "platform/compounddocument.h"

#include <QtEndian>

namespace {

constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kFreeSector = 0xFFFFFFFF;
constexpr std::uint32_t kNoStream = 0xFFFFFFFF;
constexpr qsizetype kHeaderSize = 512;
// These entries fill the header exactly: they start at 0x4C (76), and 76 + 109 * 4 = 512.
constexpr qsizetype kHeaderDifatEntries = 109;
constexpr qsizetype kDirEntrySize = 128;
constexpr qsizetype kMaxNameBytes = 64;
constexpr qsizetype kMiniSectorSize = 64;
constexpr std::uint64_t kMiniStreamCutoff = 4096;

enum EntryType : std::uint8_t { kUnused = 0, kStorage = 1, kStream = 2, kRoot = 5 };

// The sectors of a chain: each below the table's limit and in no other
// chain (so a loop or a shared sector cannot pass), ended by end-of-chain.
bool Chain(const std::vector<std::uint32_t>& table, std::vector<bool>& used, std::uint32_t start,
           std::vector<std::uint32_t>* chain)
{
    chain->clear();
    for (std::uint32_t s = start; s != kEndOfChain; s = table[s]) {
        // The test comes before the loop step reads table[s]. With table {1, 0} and start 0,
        // sectors 0 and 1 are taken, then 0 comes up again and the chain is refused. A free-sector
        // mark inside a chain fails too, being above any sector number. A start of end-of-chain
        // gives true with an empty chain, so callers compare the length with what they need.
        if (s >= used.size() || s >= table.size() || used[s])
            return false;
        used[s] = true;
        chain->push_back(s);
    }
    return true;
}

std::uint32_t Le32(QByteArrayView bytes, qsizetype at) { return qFromLittleEndian<std::uint32_t>(bytes.data() + at); }

} // namespace

std::uint32_t CompoundDocument::U32(qsizetype at) const { return Le32(m_file, at); }

std::uint16_t CompoundDocument::U16(qsizetype at) const { return qFromLittleEndian<std::uint16_t>(m_file.data() + at); }

// The index must be below m_sectorCount. The + 1 steps over the header, which takes up one whole
// sector: with 512-byte sectors, sector 0 starts at 512; with 4096-byte sectors, at 4096.
QByteArrayView CompoundDocument::Sector(std::uint32_t index) const
{
    return m_file.sliced((qsizetype(index) + 1) * m_sectorSize, m_sectorSize);
}

bool CompoundDocument::Open(QByteArrayView file)
{
    *this = CompoundDocument();
    m_file = file;
    if (m_file.size() < kHeaderSize || !ReadHeader() || !ReadFat())
        return false;
    std::vector<std::uint32_t> dirChain;
    if (!Chain(m_fat, m_used, m_firstDirSector, &dirChain) || dirChain.empty())
        return false;
    QByteArray dir;
    for (std::uint32_t s : dirChain)
        dir += Sector(s);
    // The mini table must be read first, because ReadDirectory follows the chains of small streams
    // through it.
    return ReadMiniFat() && ReadDirectory(dir);
}

bool CompoundDocument::ReadHeader()
{
    const std::uint16_t major = U16(0x1A);
    const std::uint16_t sectorShift = U16(0x1E);
    // The shift of 6 at 0x20 (1 << 6 = 64) and the cutoff at 0x38 must agree with kMiniSectorSize
    // and kMiniStreamCutoff, since the rest of the code uses the constants and not the file's
    // values.
    if (m_file.first(8) != QByteArrayView("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) || U16(0x1C) != 0xFFFE
        || !((major == 3 && sectorShift == 9) || (major == 4 && sectorShift == 12)) || U16(0x20) != 6
        || U32(0x38) != kMiniStreamCutoff)
        return false;
    m_sectorSize = qsizetype(1) << sectorShift;
    m_version3 = major == 3;
    // Sector n starts at (n + 1) * size; only whole sectors count.
    const qsizetype whole = m_file.size() / m_sectorSize;
    if (whole < 2)
        return false;
    // The header's sector is not counted. A file of 1600 bytes with 512-byte sectors has 3 whole
    // ones, so 2 are usable and the last 64 bytes are ignored.
    m_sectorCount = std::uint32_t(whole - 1);
    m_used.assign(m_sectorCount, false);
    m_fatSectorCount = U32(0x2C);
    m_firstDirSector = U32(0x30);
    m_firstMiniFatSector = U32(0x3C);
    m_miniFatSectorCount = U32(0x40);
    m_firstDifatSector = U32(0x44);
    m_difatSectorCount = U32(0x48);
    // These limits bound the loops and the reserve in ReadFat: the table cannot grow larger than
    // the file.
    return m_fatSectorCount >= 1 && m_fatSectorCount <= m_sectorCount && m_difatSectorCount <= m_sectorCount
           && m_miniFatSectorCount <= m_sectorCount;
}

// The allocation table from the sectors the header and the DIFAT chain name.
bool CompoundDocument::ReadFat()
{
    std::vector<std::uint32_t> fatSectors;
    for (qsizetype i = 0; i < kHeaderDifatEntries && qsizetype(fatSectors.size()) < m_fatSectorCount; ++i)
        fatSectors.push_back(U32(0x4C + 4 * i));
    const qsizetype perSector = m_sectorSize / 4;
    std::uint32_t difat = m_firstDifatSector;
    // A DIFAT sector holds sector numbers in all but its last slot, which links to the next one:
    // 127 numbers and a link in 512 bytes. Marking it used keeps later chains out of it.
    for (std::uint32_t n = 0; n < m_difatSectorCount && qsizetype(fatSectors.size()) < m_fatSectorCount; ++n) {
        if (difat >= m_sectorCount || m_used[difat])
            return false;
        m_used[difat] = true;
        const QByteArrayView sector = Sector(difat);
        for (qsizetype i = 0; i < perSector - 1 && qsizetype(fatSectors.size()) < m_fatSectorCount; ++i)
            fatSectors.push_back(Le32(sector, 4 * i));
        difat = Le32(sector, 4 * (perSector - 1));
    }
    if (qsizetype(fatSectors.size()) != m_fatSectorCount)
        return false;
    m_fat.reserve(size_t(m_fatSectorCount) * size_t(perSector));
    // The order of fatSectors matters, as the position in m_fat is the sector number. With 128
    // entries per sector, the entry of sector 130 is slot 2 of the second table sector.
    for (std::uint32_t s : fatSectors) {
        if (s >= m_sectorCount || m_used[s])
            return false;
        m_used[s] = true;
        const QByteArrayView sector = Sector(s);
        for (qsizetype i = 0; i < perSector; ++i)
            m_fat.push_back(Le32(sector, 4 * i));
    }
    return true;
}

bool CompoundDocument::ReadMiniFat()
{
    if (m_miniFatSectorCount == 0)
        return m_firstMiniFatSector == kEndOfChain || m_firstMiniFatSector == kFreeSector;
    std::vector<std::uint32_t> chain;
    if (!Chain(m_fat, m_used, m_firstMiniFatSector, &chain) || chain.size() != m_miniFatSectorCount)
        return false;
    for (std::uint32_t s : chain) {
        const QByteArrayView sector = Sector(s);
        for (qsizetype i = 0; i < m_sectorSize / 4; ++i)
            m_miniFat.push_back(Le32(sector, 4 * i));
    }
    return true;
}

std::uint64_t CompoundDocument::StreamSize(QByteArrayView entry) const
{
    // Version 3 files may leave garbage in the high half.
    const std::uint64_t size = qFromLittleEndian<std::uint64_t>(entry.data() + 0x78);
    return m_version3 ? size & 0xFFFFFFFF : size;
}

bool CompoundDocument::ReadDirectory(QByteArrayView dir)
{
    const qsizetype entries = dir.size() / kDirEntrySize;
    for (qsizetype i = 0; i < entries; ++i) {
        const QByteArrayView entry = dir.sliced(i * kDirEntrySize, kDirEntrySize);
        const std::uint16_t nameBytes = qFromLittleEndian<std::uint16_t>(entry.data() + 0x40);
        const std::uint8_t type = std::uint8_t(entry[0x42]);
        if (nameBytes > kMaxNameBytes || nameBytes % 2 != 0)
            return false;
        if (type == kUnused)
            continue;
        // A first entry in use must be the root and no later one may be. So the mini stream and
        // m_miniUsed are set up before any small stream is checked against them.
        if ((type != kStorage && type != kStream && type != kRoot) || (i == 0) != (type == kRoot))
            return false;
        // The three links are only checked for range. Streams are found by going through the
        // entries in order, not by following the links.
        for (qsizetype link : {0x44, 0x48, 0x4C}) {
            const std::uint32_t id = Le32(entry, link);
            if (id != kNoStream && id >= std::uint64_t(entries))
                return false;
        }
        if (type == kStorage)
            continue;
        // nameBytes counts the closing NUL: "Book" is stored as 10 bytes, read as 5 characters and
        // cut to 4 below.
        StreamEntry stream {QString::fromUtf16(reinterpret_cast<const char16_t*>(entry.data()), nameBytes / 2),
                            {}, StreamSize(entry), false};
        if (const qsizetype nul = stream.name.indexOf(QChar(0)); nul >= 0)
            stream.name.truncate(nul); // the name ends at its NUL
        if ((stream.name == u"Root Entry") != (type == kRoot))
            return false;
        const std::uint32_t start = Le32(entry, 0x74);
        if (type == kRoot) {
            // The root's stream is the mini stream, kept in regular sectors.
            if (!Chain(m_fat, m_used, start, &stream.chain) || stream.chain.size() * std::uint64_t(m_sectorSize) < stream.size)
                return false;
            // Only whole mini sectors count: a mini stream of 200 bytes gives 3. Chain refuses
            // numbers beyond them, which keeps the slices in Stream inside m_miniStream.
            m_miniUsed.assign(size_t(stream.size / kMiniSectorSize), false);
            for (std::uint32_t s : stream.chain)
                m_miniStream += Sector(s);
            m_miniStream.truncate(qsizetype(stream.size));
            continue;
        }
        // A stream of 4095 bytes lies in the mini stream, one of 4096 in regular sectors. For an
        // empty stream the start sector is not looked at.
        stream.inMiniStream = stream.size < kMiniStreamCutoff;
        if (stream.size == 0)
            stream.chain.clear();
        else if (stream.inMiniStream
                     ? !Chain(m_miniFat, m_miniUsed, start, &stream.chain)
                           || stream.chain.size() * std::uint64_t(kMiniSectorSize) < stream.size
                     : !Chain(m_fat, m_used, start, &stream.chain)
                           || stream.chain.size() * std::uint64_t(m_sectorSize) < stream.size)
            return false;
        m_streams.push_back(std::move(stream));
    }
    return true;
}

QByteArray CompoundDocument::Stream(const QStringList& names) const
{
    for (const StreamEntry& stream : m_streams) {
        if (!names.contains(stream.name))
            continue;
        QByteArray bytes;
        for (std::uint32_t s : stream.chain)
            bytes += stream.inMiniStream ? QByteArrayView(m_miniStream).sliced(qsizetype(s) * kMiniSectorSize, kMiniSectorSize)
                                         : Sector(s);
        // The chain covers whole sectors, so the padding is cut off: 5000 bytes take ten 512-byte
        // sectors, 5120 bytes, of which the first 5000 are returned.
        return bytes.left(qsizetype(stream.size));
    }
    return {};
}

QByteArray CompoundDocument::MiniStreamStart(qsizetype size) const
{
    return size <= m_miniStream.size() ? m_miniStream.first(size) : QByteArray();
}

bool IsSoundCompoundDocument(QByteArrayView file)
{
    return CompoundDocument().Open(file);
}
