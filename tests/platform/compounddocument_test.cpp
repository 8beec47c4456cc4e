#include "platform/compounddocument.h"

#include <QFile>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// A workbook of a spreadsheet program: 512-byte sectors, the allocation
// table in sector 0, the directory in sectors 9 and 10, the workbook stream
// (2,446 bytes) in the mini stream, which sectors 3 to 8 hold.
QByteArray Sound()
{
    QFile file(QStringLiteral(TEST_SOURCE_DIR "/data/params.xls"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

constexpr qsizetype kFat = 512;
constexpr qsizetype kDirectory = 5120;
constexpr qsizetype kWorkbookEntry = kDirectory + 128;

QByteArray Patched(qsizetype at, std::uint32_t value, int bytes = 4)
{
    QByteArray file = Sound();
    for (int i = 0; i < bytes; ++i)
        file[at + i] = char((value >> (8 * i)) & 0xFF);
    return file;
}

// The smallest container (the header, the directory in sector 0, the
// allocation table in sector 1), its root entry "Root Entry" with the name
// size given.
QByteArray MinimalFile(std::uint16_t rootNameBytes, qsizetype size = 1536)
{
    QFile file(QStringLiteral(TEST_SOURCE_DIR "/../fuzz/reproducers/xlsimport/refuse-huge-directory-name.xls"));
    QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (bytes.size() != 1536)
        return {};
    qToLittleEndian(rootNameBytes, bytes.data() + 512 + 0x40);
    return bytes.left(size);
}

TEST(CompoundDocument, SoundFilePasses)
{
    ASSERT_EQ(Sound().size(), 6144);
    EXPECT_TRUE(IsSoundCompoundDocument(Sound()));
    ASSERT_FALSE(MinimalFile(22).isEmpty());
    EXPECT_TRUE(IsSoundCompoundDocument(MinimalFile(22))); // "Root Entry" and its NUL
    // Bytes after the last sector are no sector.
    EXPECT_TRUE(IsSoundCompoundDocument(Sound() + QByteArray(100, 'x')));
}

TEST(CompoundDocument, RefusesDamagedStructure)
{
    const std::pair<const char*, QByteArray> cases[] = {
        {"a name of 65,535 bytes", Patched(kWorkbookEntry + 0x40, 0xFFFF, 2)},
        {"a name of 66 bytes", Patched(kWorkbookEntry + 0x40, 66, 2)},
        {"a root name of 65,535 bytes", MinimalFile(0xFFFF)},
        {"an allocation table only partly in the file", MinimalFile(22, 1059)},
        {"a root without its name", MinimalFile(2)},
        {"a truncated directory", Sound().left(5500)},
        {"an empty file", QByteArray()},
        {"the header only", Sound().left(512)},
        {"another byte order", Patched(0x1C, 0xFEFF, 2)},
        {"4,096-byte sectors in a version 3 file", Patched(0x1E, 12, 2)},
        {"another mini stream cut-off", Patched(0x38, 512)},
        {"an allocation-table sector past the end", Patched(0x4C, 50)},
        {"more allocation-table sectors than the header lists", Patched(0x2C, 2)},
        {"the directory past the end", Patched(0x30, 200)},
        {"a chain running past the end", Patched(kFat + 8 * 4, 100)},
        {"a chain looping", Patched(kFat + 8 * 4, 3)},
        {"a chain through the allocation table", Patched(kFat + 8 * 4, 0)},
        {"a stream longer than its chain", Patched(kWorkbookEntry + 0x78, 3073)},
        {"a large stream without a chain", Patched(kWorkbookEntry + 0x78, 100000)},
        {"a sibling past the directory", Patched(kWorkbookEntry + 0x48, 9)},
        {"an unknown entry type", Patched(kWorkbookEntry + 0x42, 7, 1)},
        {"a first entry that is no root", Patched(kDirectory + 0x42, 1, 1)},
    };
    for (const auto& [why, file] : cases)
        EXPECT_FALSE(IsSoundCompoundDocument(file)) << why;
}

} // namespace
