#pragma once
// The container of an .xls workbook: a compound document (a small file
// system of fixed-size sectors chained through an allocation table).
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class CompoundDocument {
public:
    // Reads the structure of the file (which must outlive the object). True
    // when the header, the allocation tables, the directory and every
    // stream's sector chain are sound: every sector a chain names lies wholly
    // inside the file and in no other chain, no chain is shorter than its
    // stream, every directory entry's name fits its 64-byte field, and only
    // the root is named "Root Entry" (readers find it by that name). Only
    // a file that passes is handed to a reader that trusts the structure.
    bool Open(QByteArrayView file);

    // The bytes of the first stream, in directory order, that has one of the
    // names; empty when there is none.
    QByteArray Stream(const QStringList& names) const;
    // The first bytes of the mini stream; empty when it is shorter.
    QByteArray MiniStreamStart(qsizetype size) const;

private:
    struct StreamEntry {
        QString name;
        std::vector<std::uint32_t> chain;
        std::uint64_t size;
        bool inMiniStream;
    };

    std::uint32_t U32(qsizetype at) const;
    std::uint16_t U16(qsizetype at) const;
    QByteArrayView Sector(std::uint32_t index) const;
    bool ReadHeader();
    bool ReadFat();
    bool ReadMiniFat();
    std::uint64_t StreamSize(QByteArrayView entry) const;
    bool ReadDirectory(QByteArrayView dir);

    QByteArrayView m_file;
    qsizetype m_sectorSize = 512;
    bool m_version3 = true;
    std::uint32_t m_sectorCount = 0;
    std::uint32_t m_fatSectorCount = 0;
    std::uint32_t m_firstDirSector = 0;
    std::uint32_t m_firstMiniFatSector = 0;
    std::uint32_t m_miniFatSectorCount = 0;
    std::uint32_t m_firstDifatSector = 0;
    std::uint32_t m_difatSectorCount = 0;
    std::vector<std::uint32_t> m_fat;
    std::vector<std::uint32_t> m_miniFat;
    std::vector<bool> m_used;     // regular sectors some chain holds
    std::vector<bool> m_miniUsed; // mini sectors some stream holds
    QByteArray m_miniStream;
    std::vector<StreamEntry> m_streams;
};

// CompoundDocument().Open(file).
bool IsSoundCompoundDocument(QByteArrayView file);
