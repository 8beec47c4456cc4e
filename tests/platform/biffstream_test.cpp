/*
 * Exercises the check that sorts a workbook stream into sound, damaged or too large before a
 * spreadsheet library would read it. Small builders stack up to make the input: integers form
 * records, records form a globals stream, and Book appends sheets that the globals list by offset.
 * One real workbook is taken out of its container first; the other streams are built in memory,
 * sound ones beside ones with a chosen fault.
 */
#include "platform/biffstream.h"
#include "platform/compounddocument.h"

#include <QFile>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// The cast keeps the low 16 bits only, so a larger value wraps silently.
QByteArray Le16(unsigned v)
{
    QByteArray b(2, '\0');
    qToLittleEndian(std::uint16_t(v), b.data());
    return b;
}

QByteArray Le32(std::uint32_t v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

// The length is taken from the data, so a record agrees with its own size. Faults come from counts
// inside the data or from cutting the finished stream.
QByteArray Record(unsigned type, const QByteArray& data)
{
    return Le16(type) + Le16(unsigned(data.size())) + data;
}

// A BIFF8 stream: the workbook's BOF, the records, its EOF.
QByteArray Stream(const QByteArray& records)
{
    return Record(0x0809, Le16(0x0600) + Le16(0x0005) + QByteArray(12, '\0')) + records + Record(0x000A, {});
}

// A string of the shared string table: count, flags, text.
QByteArray SharedString(unsigned count, unsigned flags, const QByteArray& text)
{
    return Le16(count) + QByteArray(1, char(flags)) + text;
}

// The string count is given apart from the data, so the two can be made to disagree.
QByteArray Sst(std::uint32_t strings, const QByteArray& data)
{
    return Record(0x00FC, Le32(strings) + Le32(strings) + data);
}

// The rest depends on the type: 8 bytes for the number cells below, or length, flags and text for
// the labels.
QByteArray Cell(unsigned type, unsigned row, unsigned column, const QByteArray& rest)
{
    return Record(type, Le16(row) + Le16(column) + Le16(15) + rest);
}

QByteArray Bof() { return Record(0x0809, Le16(0x0600) + Le16(0x0010) + QByteArray(12, '\0')); }
// Rows and columns are counts, one past the last index: Dimension(90, 4) has room for a cell at
// row 89, column 3.
QByteArray Dimension(std::uint32_t rows, unsigned columns)
{
    return Record(0x0200, Le32(0) + Le32(rows) + Le16(0) + Le16(columns) + Le16(0));
}

// A workbook whose sheets hold the records given; sheet i is listed at the
// offset of sheets[offsetOf[i]] (its own by default).
QByteArray Book(const QList<QByteArray>& sheets, QList<int> offsetOf = {})
{
    if (offsetOf.isEmpty())
        for (int i = 0; i < sheets.size(); ++i)
            offsetOf.append(i);
    // Built twice: once without offsets to learn its size, then with the real ones. Offsets take
    // four bytes whatever their value, so the size stays the same.
    auto globals = [&](const QList<std::uint32_t>& offsets) {
        QByteArray records;
        // value(i) gives 0 past the end of the list, which lets the first pass run on an empty
        // one. The name length is fixed at 6, "Group" and one digit, so this holds for up to ten
        // sheets.
        for (int i = 0; i < sheets.size(); ++i)
            records += Record(0x0085, Le32(offsets.value(i)) + Le16(0) + QByteArray(1, '\6') + QByteArray(1, '\0') + "Group" + QByteArray::number(i));
        return Stream(records);
    };
    QList<std::uint32_t> starts;
    std::uint32_t at = std::uint32_t(globals({}).size());
    for (const QByteArray& sheet : sheets) {
        starts.append(at);
        // The 4 is the sheet's empty EOF record. With two sheets of Dimension(90, 4) the globals
        // take 60 bytes and each sheet 20 + 18 + 4 = 42, so they start at 60 and 102.
        at += std::uint32_t(Bof().size() + sheet.size() + 4);
    }
    QList<std::uint32_t> offsets;
    // An index of -1 lists the sheet at an offset far past the end of these small books.
    for (int i : offsetOf)
        offsets.append(i < 0 ? 99999 : starts[i]);
    QByteArray book = globals(offsets);
    for (const QByteArray& sheet : sheets)
        book += Bof() + sheet + Record(0x000A, {});
    return book;
}

TEST(BiffStream, ReadsTheStreamOfASpreadsheetProgram)
{
    QFile file(QStringLiteral(TEST_SOURCE_DIR "/data/params.xls"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    CompoundDocument container;
    ASSERT_TRUE(container.Open(bytes));
    const QByteArray stream = container.Stream({"Workbook", "Book"});
    ASSERT_EQ(stream.size(), 2446);
    EXPECT_EQ(stream.left(2), Le16(0x0809));
    EXPECT_EQ(CheckBiffStream(stream), BiffCheck::Sound);
    EXPECT_TRUE(container.Stream({"Missing"}).isEmpty());
}

TEST(BiffStream, RefusesWhatTheLibraryWouldReadPastItsRecord)
{
    // The length is given because the text holds NULs; without it the array would end after "a".
    const QByteArray wide = QByteArray("a\0b\0c\0", 6);
    // In the continued string, the next record opens with a flags byte of its own before the
    // remaining text. TooLarge concerns the cells declared, not the bytes present: 65536 rows of
    // 256 columns are 16,777,216 cells in one short record, and twenty tables of 1024 by 256 add
    // up to 5,242,880.
    const struct {
        const char* why;
        QByteArray stream;
        BiffCheck expected;
    } cases[] = {
        {"strings in their records", Stream(Sst(2, SharedString(3, 0, "abc") + SharedString(3, 1, wide))), BiffCheck::Sound},
        {"a string continued in the next record",
         Stream(Sst(1, SharedString(3, 1, wide.left(2))) + Record(0x003C, QByteArray(1, '\1') + wide.mid(2))), BiffCheck::Sound},
        {"a continued string longer than the next record",
         Stream(Sst(1, SharedString(30, 1, wide.left(2))) + Record(0x003C, QByteArray(1, '\1') + wide.mid(2))),
         BiffCheck::Damaged},
        {"a string header past its record", Stream(Sst(1, Le16(0xFFFF) + QByteArray(1, char(0xFF)) + Le16(2))),
         BiffCheck::Damaged},
        {"formatting data skipped past the next record's start",
         Stream(Sst(2, SharedString(3, 4, Le32(5000) + "abc")) + Record(0x003C, SharedString(3, 0, "abc"))),
         BiffCheck::Damaged},
        {"an empty shared string", Stream(Sst(1, SharedString(0, 0, ""))), BiffCheck::Damaged},
        {"a label longer than its record", Stream(Cell(0x0204, 0, 0, Le16(40) + QByteArray(1, '\0') + "abc")),
         BiffCheck::Damaged},
        {"a number format longer than its record", Stream(Record(0x041E, Le16(164) + Le16(40) + QByteArray(1, '\0') + "0.0")),
         BiffCheck::Damaged},
        {"a sheet name longer than its record", Stream(Record(0x0085, Le32(0) + Le16(0) + QByteArray(1, char(200)) + QByteArray(1, '\0') + "Group0")),
         BiffCheck::Damaged},
        {"a label too long after an empty record",
         Stream(Record(0, {}) + Cell(0x0204, 0, 0, Le16(40) + QByteArray(1, '\0') + "abc")), BiffCheck::Damaged},
        {"a number record cut short", Stream(Record(0x0203, Le16(0) + Le16(0))), BiffCheck::Damaged},
        {"a record past the end of the stream", Stream(Record(0x0203, QByteArray(14, '\0'))).chopped(8), BiffCheck::Damaged},
        {"a record longer than the library's buffer", Stream(Record(0x0203, QByteArray(8225, '\0'))), BiffCheck::Damaged},
        {"no BOF first", Record(0x0203, QByteArray(14, '\0')), BiffCheck::Damaged},
        {"a declared table of 16 million cells",
         Stream(Record(0x0200, Le32(0) + Le32(65536) + Le16(0) + Le16(256) + Le16(0))), BiffCheck::TooLarge},
        {"sheets of a table each", Book({Dimension(90, 4), Dimension(3, 4) + Cell(0x0203, 2, 3, QByteArray(8, '\0'))}),
         BiffCheck::Sound},
        {"a sheet without a table", Book({Dimension(90, 4), Cell(0x0203, 2, 3, QByteArray(8, '\0'))}), BiffCheck::Damaged},
        {"a sheet of two tables", Book({Dimension(90, 4) + Dimension(90, 4)}), BiffCheck::Damaged},
        {"two sheets listed at one place", Book({Dimension(90, 4), Dimension(90, 4)}, {0, 0}), BiffCheck::Damaged},
        {"a sheet listed where none is", Book({Dimension(90, 4)}, {-1}), BiffCheck::Damaged},
        {"a DIMENSION record again and again",
         Stream(Record(0x0200, Le32(0) + Le32(1024) + Le16(0) + Le16(256) + Le16(0)).repeated(20)), BiffCheck::TooLarge},
        {"a small sheet", Stream(Record(0x0200, Le32(0) + Le32(90) + Le16(0) + Le16(4) + Le16(0))
                                 + Cell(0x0203, 89, 3, QByteArray(8, '\0'))), BiffCheck::Sound},
    };
    // EXPECT and not ASSERT, so one wrong verdict does not hide the cases after it.
    for (const auto& c : cases)
        EXPECT_EQ(CheckBiffStream(c.stream), c.expected) << c.why;
}

} // namespace
