/*
 * Checks how an orca::COrcaDoc project travels to a file and back, and what the document does when
 * reading or writing fails. Small byte helpers build integers, values and padded fields by hand,
 * so the expected layout does not rest on the writer under test. NewDoc and FillProject make a
 * document with known content, WriteProjectFile and ReadProjectFile carry it through a temporary
 * folder, and a member-by-member or byte comparison judges the result. The sections of a file run
 * in this order: header, ladder, symbols, comments, parameter values, print title. The last tests
 * need no project file and check value limits, new documents, the save prompt and the mapping of
 * model codes.
 */
#include "orca/orcadoc.h"
#include "ladder/setvalues.h"
#include "orca/projectfile.h"
#include "orca/strings.h"
#include "platform/stringtable.h"
#include "testing/damagedproject.h"
#include "testing/modalscript.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>

namespace {

using orca::COrcaDoc;

// Builds four bytes, low byte first: 0x1234 becomes 34 12 00 00. The cast to unsigned makes the
// shifts well defined for negative numbers, so Le32(-1) gives four FF bytes for the damaged-count
// cases.
QByteArray Le32(std::int32_t v)
{
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = char((std::uint32_t(v) >> (8 * i)) & 0xFF);
    return b;
}

// A parameter value in the file is its byte length followed by the bytes, with no NUL: "3" becomes
// 01 00 00 00 33, and an empty text is just four zero bytes.
QByteArray Value(const char* text)
{
    return Le32(int(std::strlen(text))) + QByteArray(text);
}

// Pads with NULs up to the fixed field width. A text longer than size is not cut and would shift
// everything after it, so callers must keep within the width.
QByteArray Field(const char* text, int size)
{
    QByteArray b(text);
    b.append(size - b.size(), '\0');
    return b;
}

// A file that cannot be opened gives the same empty array as an empty file, so the return value
// alone does not tell the two apart.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed ASSERT_TRUE leaves only this helper; the calling test goes on. The data is flushed when
// the QFile goes out of scope, so it can be read back as soon as the call returns.
void WriteAll(const QString& path, const QByteArray& data)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

// Does no range check: the group and entry must exist in the loaded parameter tables.
QString Entry(const COrcaDoc& doc, int g, int i)
{
    return doc.m_Params[g].entries[i].value;
}

// A document as the tool makes it: the shipped data files, new-project blocks.
std::unique_ptr<COrcaDoc> NewDoc()
{
    // The constructor already loads the parameter tables from the folder; OnNewDocument then sets
    // up the new-project blocks. Tests that only read a file skip the second step.
    auto doc = std::make_unique<COrcaDoc>(4, QStringLiteral(ORCA_APP_DIR));
    doc->OnNewDocument();
    return doc;
}

// Fills every part of a project with something that must survive a file.
void FillProject(COrcaDoc& doc)
{
    // A negative number shows that the sign survives the four-byte field.
    doc.m_nLadderHeader = -3;
    // A program line is 16 raw bytes without a terminator, hence memcpy: three elements of three
    // characters, each followed by a link cell, then one more cell and the last three characters.
    std::memcpy(doc.m_Program[0].data(), "I01-m0F-t03-\x07Q01", 16);
    std::memcpy(doc.m_Program[79].data(), "D00\x03-----\x0d    AS01", 16);
    doc.m_Links[1][6] = 3;
    // Each row kind of 1 is a comment row among the 80 program lines. The reader works out the row
    // count from these bytes, so the count set here must agree: 80 + 2 = 82.
    doc.m_RowKind[0] = doc.m_RowKind[7] = 1;
    doc.m_nRowCount = 82;
    doc.m_TimerBlocks[2][2] = 0x12;
    doc.m_CounterBlocks[7][3] = 0x99;
    doc.m_AnalogBlocks[0][0] = 0x44;
    doc.m_FBlocks[5][19] = 0xFE;
    doc.m_AsBlocks[3][1] = 0x21;
    doc.m_MdBlocks[0][12] = 0x07;
    // Symbol numbers count from zero while the element names count from one, so number 1 is read
    // back as Q02.
    auto* q = doc.m_pElemNote->AddList(SYM_Q);
    q->SetSymbol(1, QString::fromUtf8("水泵"));
    doc.m_pElemNote->AddList(SYM_T); // kept although empty
    doc.m_pElemNote->AddList(SYM_M)->SetSymbol(14, QStringLiteral("Aux 15"));
    std::memset(doc.m_RungComments[0][0].data(), 'c', kCommentChars); // a full line, no NUL
    // Comments are kept as raw code page 936 bytes; these four are two Chinese characters.
    std::memcpy(doc.m_RungComments[7][3].data(), "\xd6\xd0\xce\xc4", 4);
    doc.m_Params[0].entries[6].value = QStringLiteral("123456.78"); // nine characters
    doc.m_Params[1].entries[0].value = QString();
    doc.m_Params[25].entries[79].value = QStringLiteral("-1");
    doc.m_PrintTitle.SetText(PrintTitle::Title, QString::fromUtf8("传送带"));
    doc.m_PrintTitle.SetText(PrintTitle::Version, QStringLiteral("1.2"));
    doc.m_PrintTitle.SetText(PrintTitle::Note3, QStringLiteral("Last note"));
    // Group 14 is the blocks' set values, as the tool keeps them.
    ShowSetValues(doc, doc.m_Params);
}

// The ASSERT lines need a void function and return only from here, so a test continues after a
// mismatch in the list sizes.
void ExpectSameProject(const COrcaDoc& a, const COrcaDoc& b)
{
    EXPECT_EQ(a.m_nLadderHeader, b.m_nLadderHeader);
    EXPECT_EQ(a.m_Program, b.m_Program);
    EXPECT_EQ(a.m_Links, b.m_Links);
    EXPECT_EQ(a.m_RowKind, b.m_RowKind);
    EXPECT_EQ(a.m_nRowCount, b.m_nRowCount);
    EXPECT_EQ(a.m_RungComments, b.m_RungComments);
    EXPECT_EQ(a.m_TimerBlocks, b.m_TimerBlocks);
    EXPECT_EQ(a.m_CounterBlocks, b.m_CounterBlocks);
    EXPECT_EQ(a.m_AnalogBlocks, b.m_AnalogBlocks);
    EXPECT_EQ(a.m_FBlocks, b.m_FBlocks);
    EXPECT_EQ(a.m_AsBlocks, b.m_AsBlocks);
    EXPECT_EQ(a.m_MdBlocks, b.m_MdBlocks);
    // The sizes must match before the loops index both documents in step; a plain EXPECT would let
    // them run past the shorter list.
    ASSERT_EQ(a.m_pElemNote->Lists().size(), b.m_pElemNote->Lists().size());
    for (size_t i = 0; i < a.m_pElemNote->Lists().size(); ++i) {
        const CSymbolList& la = *a.m_pElemNote->Lists()[i];
        const CSymbolList& lb = *b.m_pElemNote->Lists()[i];
        EXPECT_EQ(la.type, lb.type);
        ASSERT_EQ(la.Entries().size(), lb.Entries().size());
        for (size_t k = 0; k < la.Entries().size(); ++k) {
            EXPECT_EQ(la.Entries()[k].number, lb.Entries()[k].number);
            EXPECT_EQ(la.Entries()[k].text, lb.Entries()[k].text);
        }
    }
    EXPECT_EQ(a.m_Params, b.m_Params);
    EXPECT_TRUE(a.m_PrintTitle == b.m_PrintTitle);
}

// The framework builds a new fixture for each test, so each starts with an empty folder and no
// recorded message boxes. The folder is removed with the fixture.
class ProjectFile : public ::testing::Test {
protected:
    QString PathOf(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir m_dir;
    ModalScript m_script;
};

TEST_F(ProjectFile, WrittenAndReadBackUnchanged)
{
    auto doc = NewDoc();
    FillProject(*doc);
    doc->SetModifiedFlag();
    const QString path = PathOf("round.ocp");
    ASSERT_TRUE(doc->WriteProjectFile(path, 36));

    // This document gets no OnNewDocument call, so what it holds after reading comes from the
    // project file or the constructor. The model starts at 1 so that 36 can only come from the
    // file.
    auto read = std::make_unique<COrcaDoc>(4, QStringLiteral(ORCA_APP_DIR));
    int model = 1;
    ASSERT_TRUE(read->ReadProjectFile(path, &model));
    EXPECT_EQ(model, 36);
    EXPECT_EQ(read->m_nRowCount, 82); // 80 lines and two comment rows
    ExpectSameProject(*doc, *read);
    EXPECT_EQ(read->m_pElemNote->SymbolText(QStringLiteral("Q02")), QString::fromUtf8("水泵"));
    EXPECT_EQ(read->m_PrintTitle.Text(PrintTitle::Title), QString::fromUtf8("传送带"));

    // Saved again by the tool, the file is the same byte for byte.
    const QString again = PathOf("again.ocp");
    ASSERT_TRUE(read->WriteProjectFile(again, model));
    EXPECT_EQ(ReadAll(again), ReadAll(path));
    EXPECT_TRUE(m_script.Messages().isEmpty());
}

// Compares sizes and offsets with numbers worked out by hand, because a writer and a reader
// sharing the same mistake would still pass the round trip.
TEST_F(ProjectFile, WriterLayout)
{
    auto doc = NewDoc();
    doc->m_PrintTitle.SetText(PrintTitle::Title, QStringLiteral("T"));
    doc->m_PrintTitle.SetText(PrintTitle::Version, QStringLiteral("V"));
    doc->m_PrintTitle.SetText(PrintTitle::Company, QStringLiteral("C"));
    doc->m_RungComments[3][1][0] = 'x';
    const QString path = PathOf("layout.ocp");
    ASSERT_TRUE(doc->WriteProjectFile(path, 0x1234));
    const QByteArray file = ReadAll(path);

    // Adds four bytes for each group's entry count and four for each value's length. toLatin1
    // gives one byte per character, so the sum holds only while the values use characters of one
    // byte in the file.
    qsizetype values = 0;
    for (const auto& group : doc->m_Params) {
        values += 4;
        for (const auto& entry : group.entries)
            values += 4 + entry.value.toLatin1().size();
    }
    const qsizetype ladder = 4 + 1280 + 1280 + 200 + 80 + 160 * 3 + 80 * 2;
    // The ladder block is 3484 bytes. Around it come the 4-byte header, an empty symbol list
    // count, 800 comment lengths, the single comment byte, the group count, the values and the
    // 248-byte print title: 6945 bytes plus the values.
    ASSERT_EQ(file.size(), 4 + ladder + 4 + 800 * 4 + 1 + 4 + values + 248);
    // The header is a zero byte, the version 4, and the model as 16 bits with the low byte first,
    // so 0x1234 appears as 34 12.
    EXPECT_EQ(file.left(4), QByteArray::fromHex("00043412"));
    EXPECT_EQ(file.mid(8, 4), QByteArray::fromHex("20202000")); // line 1, slot 1: blanks and its link cell
    EXPECT_EQ(file.mid(4 + 4 + 1280 + 1280 + 200, 2), QByteArray::fromHex("8110")); // counter C1 first
    EXPECT_EQ(file.mid(4 + ladder, 4), Le32(0)); // no symbol lists
    // Row 3 line 1 is the 14th comment line: length 1 and its byte.
    EXPECT_EQ(file.mid(4 + ladder + 4 + 13 * 4, 5), Le32(1) + "x");
    // Title, Version, Company: the file's order of the print-title fields.
    EXPECT_EQ(file.right(248).left(40), Field("T", 27) + Field("V", 11) + Field("C", 2));
}

// A version-4 file laid out by hand, as files of earlier versions are.
TEST_F(ProjectFile, ReadsHandBuiltVersion4File)
{
    // Offset 16 is the second program line, m_Program[1]. The explicit size 16 is needed because
    // the literal contains a NUL that would otherwise end the array early. Its last element starts
    // at byte 13, after the extra cell.
    QByteArray program(1280, ' ');
    program.replace(16, 16, QByteArray("X05-q02-\x20\x20\x20\x00\x07M0A", 16));
    QByteArray links(1280, '\0');
    links[16 + 6] = 3;
    QByteArray kinds(200, '\0');
    kinds[3] = 1;
    QByteArray blocks;
    // Numbering the bytes shows where each block table starts: counters take 0 to 79, so the first
    // timer byte must be 80. The mask keeps every value below 128, where the signedness of char
    // does not matter.
    for (int i = 0; i < 80 + 160 * 3 + 80 * 2; ++i)
        blocks.append(char(i & 0x7F));
    // One list, then its record count and type, then the record: number 1 and a text field of 2000
    // bytes.
    const QByteArray symbols = Le32(1) + Le32(1) + Le32(SYM_Q) + Le32(1) + Field("Pump", 2000);
    QByteArray comments;
    for (int line = 0; line < 800; ++line) {
        if (line == 12) // row 3, first line: a length beyond the field, 52 bytes follow
            comments += Le32(60) + QByteArray(52, 'k');
        else if (line == 13)
            comments += Le32(3) + "abc";
        else
            comments += Le32(0);
    }
    // Two groups: the first with the values "3" and empty, the second with "AB". Both are shorter
    // than the tables in the document, which tests that the remaining entries are left alone.
    const QByteArray values = Le32(2) + Le32(2) + Value("3") + Value("") + Le32(1) + Value("AB");
    // The eight fields add up to the fixed 248 bytes: 27 + 11 + 21 + 25 + 11 + 3 * 51.
    const QByteArray title = Field("Title", 27) + Field("V1.0", 11) + Field("Company", 21) + Field("Author", 25) +
                             Field("2024-01-01", 11) + Field("n1", 51) + Field("n2", 51) + Field("n3", 51);
    const QByteArray file = QByteArray::fromHex("00042400") + Le32(7) + program + links + kinds + blocks +
                            symbols + comments + values + title;
    WriteAll(PathOf("v4.ocp"), file);

    COrcaDoc doc(4, QStringLiteral(ORCA_APP_DIR));
    // Must be taken before the read, while the entry still holds what the data file gave it.
    const QString factory022 = Entry(doc, 0, 2);
    int model = 1;
    ASSERT_TRUE(doc.ReadProjectFile(PathOf("v4.ocp"), &model));
    EXPECT_EQ(model, 36);
    EXPECT_EQ(doc.m_nLadderHeader, 7);
    EXPECT_EQ(ElementText(doc.m_Program[1], 0), "X05");
    EXPECT_EQ(ElementText(doc.m_Program[1], 1), "q02");
    EXPECT_EQ(ElementText(doc.m_Program[1], 3), "M0A");
    EXPECT_EQ(doc.m_Links[1][6], 3);
    // 80 program lines plus the one row whose kind is 1.
    EXPECT_EQ(doc.m_nRowCount, 81);
    EXPECT_EQ(doc.m_CounterBlocks[0][0], 0);
    EXPECT_EQ(doc.m_TimerBlocks[0][0], 80);
    // The last block byte has index 80 + 480 + 159 = 719, and 719 & 0x7F is 79. A match here means
    // no table before it was read with a wrong size.
    EXPECT_EQ(doc.m_MdBlocks[3][19], char((80 + 480 + 159) & 0x7F));
    EXPECT_EQ(doc.m_pElemNote->SymbolText(QStringLiteral("Q02")), "Pump");
    EXPECT_EQ(QByteArray(doc.m_RungComments[3][0].data(), 52), QByteArray(52, 'k'));
    EXPECT_EQ(QByteArray(doc.m_RungComments[3][1].data()), "abc");
    EXPECT_EQ(Entry(doc, 0, 0), "3");
    EXPECT_EQ(Entry(doc, 0, 1), "");
    EXPECT_EQ(Entry(doc, 0, 2), factory022); // not in the file: the data file's value stays
    EXPECT_EQ(Entry(doc, 1, 0), "AB");
    EXPECT_EQ(doc.m_PrintTitle.Text(PrintTitle::Title), "Title");
    EXPECT_EQ(doc.m_PrintTitle.Text(PrintTitle::Version), "V1.0");
    EXPECT_EQ(doc.m_PrintTitle.Text(PrintTitle::Company), "Company");
    EXPECT_EQ(doc.m_PrintTitle.Text(PrintTitle::Date), "2024-01-01");
    EXPECT_EQ(doc.m_PrintTitle.Text(PrintTitle::Note3), "n3");
}

// The ladder block of an empty new project, as every fixture below carries it.
QByteArray EmptyLadderBlock()
{
    QTemporaryDir dir; // no data files: no groups
    COrcaDoc doc(4, dir.path());
    const QString path = dir.filePath(QStringLiteral("empty.ocp"));
    doc.WriteProjectFile(path, 0);
    const QByteArray file = ReadAll(path);
    // Cuts off the header in front and the zero group count and print title behind. What stays is
    // the ladder together with the empty symbol list count and the 800 comment lengths, so a
    // fixture only adds a header and values.
    return file.mid(4, file.size() - 4 - 4 - 248); // no groups in a document without data files
}

// The index in each text, such as v0, v1, v2, lets a test see exactly which entry of the file
// landed in which place.
QByteArray GroupOf(int entries, const char* prefix)
{
    QByteArray g = Le32(entries);
    for (int i = 0; i < entries; ++i)
        g += Value(QByteArray(prefix).append(QByteArray::number(i)).constData());
    return g;
}

TEST_F(ProjectFile, OlderLayouts)
{
    const QByteArray ladder = EmptyLadderBlock();
    // Groups 00 to 13 with more entries than the current tables in 00 and 13.
    QByteArray v3values = Le32(14);
    // Group 0 gets 30 entries although the document keeps 28: v27 is taken, v28 and v29 must be
    // read past without being stored. The check on group 1 shows that the reader is still in step
    // afterwards.
    for (int g = 0; g < 14; ++g)
        v3values += GroupOf(g == 0 ? 30 : g == 13 ? 10 : 1, "v");
    // 24 groups are numbered 0 to 23, one more than a version 2 file may fill: group 22 is taken,
    // group 23 keeps the data file's value.
    QByteArray v2values = Le32(24);
    for (int g = 0; g < 24; ++g)
        v2values += GroupOf(1, "w");
    // Group 13 has ten entries here as in the version 3 values, but the old header leads to other
    // limits: o9 is stored, whereas the version 3 case leaves entry 9 untouched.
    const QByteArray oldValues = Le32(14) + [] {
        QByteArray b;
        for (int g = 0; g < 14; ++g)
            b += GroupOf(g == 13 ? 10 : 1, "o");
        return b;
    }();

    // The old header is a single 32-bit model code, so 205 is written CD 00 00 00. In the new
    // header, bytes 1d 10 are 0x101D = 4125, a code mapped to index 48, while 2c 01 is 300, which
    // is no code and is kept as it stands. Files of versions 2 and 3 end after the values; with an
    // old header the print title may be there or not.
    const struct {
        const char* name;
        QByteArray file;
        int modelBefore;
        int modelAfter;
        std::vector<std::tuple<int, int, const char*>> values; // group, entry, value ("" = data file's)
        const char* title = "";
    } cases[] = {
        {"version 3 drops entries past the old counts", QByteArray::fromHex("00032400") + ladder + v3values, 1, 36,
         {{0, 0, "v0"}, {0, 27, "v27"}, {13, 8, "v8"}, {13, 9, nullptr}, {1, 0, "v0"}}},
        {"version 2 drops groups above 22", QByteArray::fromHex("00022400") + ladder + v2values, 1, 36,
         {{22, 0, "w0"}, {23, 0, nullptr}}},
        {"old header with a 200 V model code", Le32(205) + ladder + oldValues, 1, 4,
         {{13, 9, "o9"}}}, // read as version 4 whatever was read before
        {"old header with a code that names no model", Le32(150) + ladder + oldValues, 7, 7, {}},
        // Codes of 512 or more (2100-2150, 4100-4375) look like a new header
        // of an unknown version: the rest of the file tells.
        {"old header with the code 4375", Le32(4375) + ladder + oldValues, 1, 54, {{13, 9, "o9"}}},
        {"old header with the code 2100 and a print title", Le32(2100) + ladder + oldValues + Field("Pump", 27) +
             QByteArray(248 - 27, '\0'), 1, 15, {{0, 0, "o0"}}, "Pump"},
        {"model code in the new header", QByteArray::fromHex("0004") + QByteArray::fromHex("1d10") + ladder +
             Le32(0) + QByteArray(248, '\0'), 1, 48, {}},
        {"unknown model value above 200 stays the index", QByteArray::fromHex("00042c01") + ladder + Le32(0) +
             QByteArray(248, '\0'), 1, 300, {}},
    };
    for (const auto& c : cases) {
        WriteAll(PathOf("old.ocp"), c.file);
        COrcaDoc doc(4, QStringLiteral(ORCA_APP_DIR));
        // A document that reads no project supplies the data files' values for comparison.
        const COrcaDoc fresh(4, QStringLiteral(ORCA_APP_DIR));
        int model = c.modelBefore;
        ASSERT_TRUE(doc.ReadProjectFile(PathOf("old.ocp"), &model)) << c.name;
        EXPECT_EQ(model, c.modelAfter) << c.name;
        // A null value means that the entry must still equal the one in the fresh document.
        for (const auto& [g, i, value] : c.values)
            EXPECT_EQ(Entry(doc, g, i), value ? QString::fromLatin1(value) : Entry(fresh, g, i)) << c.name;
        EXPECT_EQ(doc.m_PrintTitle.Text(PrintTitle::Title), c.title) << c.name;
    }
}

// Each case must fail with the right text and leave the document and the model number untouched.
// The reader therefore may not store anything in the document before the whole file has proved
// readable.
TEST_F(ProjectFile, DamagedFilesLeaveTheProjectAsItWas)
{
    auto source = NewDoc();
    FillProject(*source);
    ASSERT_TRUE(source->WriteProjectFile(PathOf("good.ocp"), 36));
    const QByteArray good = ReadAll(PathOf("good.ocp"));
    const qsizetype symbols = 4 + 4 + 1280 * 2 + 200 + 80 + 160 * 3 + 80 * 2;
    // FillProject makes three symbol lists: Q and M with one record each, and an empty T. A list
    // has 8 bytes of count and type, a record 4 bytes of number and 2000 of text.
    const qsizetype comments = symbols + 4 + (8 + 2004) + 8 + (8 + 2004);
    // Finds the values by counting back from the end: the print title, then the group count and
    // all values. The offset points at the group count, so +4 is the first group's entry count and
    // +8 its first value's length.
    const qsizetype values = good.size() - 248 - [&] {
        qsizetype v = 4;
        for (const auto& g : source->m_Params) {
            v += 4;
            for (const auto& e : g.entries)
                v += 4 + e.value.toLatin1().size();
        }
        return v;
    }();
    // Overwrites bytes without changing the file size, so each case has one wrong field and
    // everything after it stays in place.
    auto patched = [&](qsizetype at, const QByteArray& bytes) {
        QByteArray b = good;
        b.replace(at, bytes.size(), bytes);
        return b;
    };
    // The two replacements for this text are nine bytes as well, so its length prefix stays
    // correct and only the characters can be the cause of the refusal.
    const qsizetype nineChars = good.indexOf("123456.78", values);
    QByteArray tooManyComments = good;
    // 121 comment rows and 80 program lines make 201 rows, one more than the 200 row kinds.
    for (int row = 0; row < 121; ++row)
        tooManyComments[4 + 4 + 2560 + row] = 1;

    const QString damaged = QStringLiteral("Can not open file.");
    const QString beyondDataFile =
        QStringLiteral("The project file holds more parameters than PARAM_400.DAT and cannot be opened!");
    // Counts and lengths are set just past their limits where there is one: 27 groups against 26,
    // 29 entries against 28, 10 bytes against 9. The cut at values + 30 cannot hold the first
    // group, whose 28 lengths alone take 112 bytes.
    const struct {
        const char* name;
        QByteArray bytes;
        QString error;
    } cases[] = {
        {"empty", QByteArray(), damaged},
        {"header only", good.left(4), damaged},
        {"inside the program", good.left(700), damaged},
        {"inside the symbols", good.left(comments - 100), damaged},
        {"inside the comments", good.left(comments + 10), damaged},
        {"inside the values", good.left(values + 30), damaged},
        {"inside the print title", good.left(good.size() - 1), damaged},
        // Neither is a file of the old layout: its header is no model code.
        {"without the print title", good.left(good.size() - 248), damaged},
        {"of version 9", patched(1, QByteArray(1, '\x09')), damaged},
        {"symbol list count beyond the file", patched(symbols, Le32(1000000)), damaged},
        {"symbol record count beyond the file", patched(symbols + 4, Le32(5000)), damaged},
        {"negative comment length", patched(comments, Le32(-1)), damaged},
        {"group count beyond the table", patched(values, Le32(27)), damaged},
        {"entry count beyond the group", patched(values + 4, Le32(29)), damaged},
        {"negative entry count", patched(values + 4, Le32(-2)), damaged},
        {"value longer than its field", patched(values + 8, Le32(10)), damaged},
        {"more comment rows than the view holds", tooManyComments, damaged},
        // Value texts no page holds: the writer never writes them.
        {"every value of 0xFF bytes", WithValueTextsOf(good, source->m_Params, 248, '\xff'), damaged},
        {"every value of NUL bytes", WithValueTextsOf(good, source->m_Params, 248, '\0'), damaged},
        {"a lead byte without its trail in a value", patched(nineChars, QByteArray("12\x81\x7f" "56.78")), damaged},
        {"a control character in a value", patched(nineChars, "1234\t6.78"), damaged},
        {"a file of NUL bytes", QByteArray(good.size(), '\0'), damaged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteAll(PathOf("bad.ocp"), c.bytes);
        auto doc = NewDoc();
        FillProject(*doc);
        // Makes the values differ from those in good.ocp, as the model 12 differs from its 36.
        // Anything taken over from the bad file's values before the failure would show.
        doc->m_Params[3].entries[0].value = QStringLiteral("open");
        ASSERT_TRUE(doc->WriteProjectFile(PathOf("before.ocp"), 12));
        int model = 12;
        EXPECT_FALSE(doc->ReadProjectFile(PathOf("bad.ocp"), &model));
        EXPECT_EQ(doc->m_strError, c.error);
        EXPECT_EQ(model, 12);
        // Writing the document again and comparing bytes checks every saved part at once,
        // including the model number.
        ASSERT_TRUE(doc->WriteProjectFile(PathOf("after.ocp"), model));
        EXPECT_EQ(ReadAll(PathOf("after.ocp")), ReadAll(PathOf("before.ocp")));
    }
    int model = 0;
    EXPECT_FALSE(source->ReadProjectFile(PathOf("missing.ocp"), &model));
    EXPECT_TRUE(m_script.Messages().isEmpty()); // the callers show the text

    // A sound project and a data file cut short: the data file is named.
    const QString install = PathOf("install");
    ASSERT_TRUE(QDir().mkpath(install));
    // Character 6 is the digit of the parameter files, so only PARAM_400.DAT is cut to half its
    // size; for MODEL.DAT it is the D of the extension.
    for (const char* name : {"PARAM_200.DAT", "PARAM_400.DAT", "MODEL.DAT"}) {
        const QByteArray data = ReadAll(QStringLiteral(ORCA_APP_DIR "/") + QString::fromLatin1(name));
        WriteAll(install + u'/' + QString::fromLatin1(name), name[6] == '4' ? data.left(data.size() / 2) : data);
    }
    // The shortened data file gives this document smaller tables than good.ocp needs. The error
    // must point to the data file rather than call the project damaged.
    COrcaDoc cut(4, install);
    EXPECT_FALSE(cut.ReadProjectFile(PathOf("good.ocp"), &model));
    EXPECT_EQ(cut.m_strError, beyondDataFile);
}

TEST_F(ProjectFile, FailedSaveKeepsModifiedFlagAndOldFile)
{
    auto doc = NewDoc();
    doc->SetModifiedFlag();
    // A folder that cannot be created: its parent is a file.
    WriteAll(PathOf("plain"), "x");
    // Unlike the reader, which only leaves its text in m_strError, the writer shows a message
    // itself: the general text, the path and the system's reason.
    EXPECT_FALSE(doc->WriteProjectFile(PathOf("plain/project.ocp"), 36));
    EXPECT_EQ(m_script.Messages(), QStringList {LoadString(orca::IDS_CANT_SAVE_FILE) + u'\n' + PathOf("plain/project.ocp")
                                                + ": " + qt_error_string(ENOTDIR)});
    EXPECT_TRUE(doc->IsModified());

    // A value that does not fit its field is never cut: nothing is written.
    const QString path = PathOf("kept.ocp");
    ASSERT_TRUE(doc->WriteProjectFile(path, 36));
    const QByteArray before = ReadAll(path);
    // Set directly in m_Params because SetParamValue refuses a text of ten bytes; the writer has
    // to make the check on its own.
    doc->m_Params[0].entries[0].value = QStringLiteral("1234567890");
    m_script.Clear();
    EXPECT_FALSE(doc->WriteProjectFile(path, 36));
    EXPECT_EQ(m_script.Messages(), QStringList {"Can not save this file.\nParameter 00-00: \"1234567890\" cannot be "
                                                "stored in a project file (at most 9 bytes of code page 936 without control characters)."});
    EXPECT_EQ(ReadAll(path), before);
    // Nor is a value that would not read back: a NUL, another control
    // character, a byte of no character (as a damaged data file may give).
    for (const QString& bad : {QStringLiteral("1") + QChar(0) + QStringLiteral("2"), QStringLiteral("1\r"),
                               QString(QChar(0xF7FF))}) {
        // The earlier good save in kept.ocp must survive each attempt, so the values have to be
        // checked before the file is replaced.
        doc->m_Params[0].entries[0].value = bad;
        m_script.Clear();
        EXPECT_FALSE(doc->WriteProjectFile(path, 36));
        EXPECT_TRUE(m_script.LastMessage().contains("Parameter 00-00")) << m_script.LastMessage().toStdString();
        EXPECT_EQ(ReadAll(path), before);
    }
    // A symbol with a character code page 936 lacks is named the same way.
    doc->m_Params[0].entries[0].value = QStringLiteral("0");
    // The parameter has to be valid again first, or the message would name it instead of the
    // symbol. The limit of 1999 bytes leaves one byte free in the 2000-byte text field.
    doc->m_pElemNote->AddList(SYM_Q)->SetSymbol(1, QString::fromUtf8("Pump \xF0\x9F\x92\xA7"));
    m_script.Clear();
    EXPECT_FALSE(doc->WriteProjectFile(path, 36));
    EXPECT_EQ(m_script.Messages(),
              QStringList {QString::fromUtf8("Can not save this file.\nSymbol Q02: \"Pump \xF0\x9F\x92\xA7\" cannot be "
                                             "stored in a project file (at most 1999 bytes in code page 936).")});
    EXPECT_EQ(ReadAll(path), before);
    // The two files are "plain" and "kept.ocp".
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files).size(), 2); // no temporary file left
}

// Bytes that are no character of code page 936 (a lead byte without its
// trail byte, a lead byte at the end) in a symbol open, show what they can
// and save back exactly as they were; a value text of Chinese characters
// opens too.
TEST_F(ProjectFile, SymbolsThatAreNotValidGbkSaveBackUnchanged)
{
    auto source = NewDoc();
    source->m_Params[25].entries[0].value = QString::fromUtf8("中文");
    // Eight letters hold the place for eight raw bytes that are patched into the written file.
    source->m_pElemNote->AddList(SYM_I)->SetSymbol(0, QStringLiteral("SSSSSSSS"));
    const QString original = PathOf("original.ocp");
    ASSERT_TRUE(source->WriteProjectFile(original, 36));
    QByteArray bytes = ReadAll(original);
    // Placeholder and raw bytes must have the same length, since only the placeholder's first
    // position is looked up and raw.size() bytes are replaced there. A failed ASSERT_GE leaves
    // just the lambda.
    const auto patch = [&bytes](const QByteArray& placeholder, const QByteArray& raw) {
        const qsizetype at = bytes.indexOf(placeholder);
        ASSERT_GE(at, 0);
        bytes.replace(at, raw.size(), raw);
    };
    patch("SSSSSSSS", QByteArray("Pump\x81 \xd6\xd0", 8)); // a lone lead byte before a character
    WriteAll(original, bytes);

    COrcaDoc doc(4, QStringLiteral(ORCA_APP_DIR));
    int model = 0;
    ASSERT_TRUE(doc.ReadProjectFile(original, &model));
    EXPECT_EQ(Entry(doc, 25, 0), QString::fromUtf8("中文"));
    // The decoded text must keep the readable parts on both sides of the stray byte; what stands
    // in between is left open. The byte comparison after saving proves that the stray byte itself
    // was kept.
    const QString symbol = doc.m_pElemNote->SymbolText(QStringLiteral("I01"));
    EXPECT_TRUE(symbol.startsWith(QStringLiteral("Pump")));
    EXPECT_TRUE(symbol.endsWith(QString::fromUtf8("中")));
    const QString saved = PathOf("saved.ocp");
    ASSERT_TRUE(doc.WriteProjectFile(saved, model));
    EXPECT_EQ(ReadAll(saved), bytes);
    EXPECT_TRUE(m_script.Messages().isEmpty());
}

// The limit is nine bytes in the file, not nine characters: "123456.78" just fits, four Chinese
// characters take eight bytes, and five take ten and are refused.
TEST(OrcaDoc, ValueTextsMustFitTheFile)
{
    COrcaDoc doc(4, QStringLiteral(ORCA_APP_DIR));
    EXPECT_TRUE(doc.SetParamValue(0, 6, QStringLiteral("123456.78")));
    EXPECT_EQ(Entry(doc, 0, 6), "123456.78");
    EXPECT_FALSE(doc.SetParamValue(0, 6, QStringLiteral("1234567.89")));
    EXPECT_FALSE(doc.SetParamValue(0, 6, QString::fromUtf8("五个汉字字"))); // ten bytes in code page 936
    EXPECT_TRUE(doc.SetParamValue(0, 6, QString::fromUtf8("四个汉字")));
    // Group 0 has entries 0 to 27 and the groups run from 0 to 25, so these are the first indexes
    // outside, and a negative one.
    EXPECT_FALSE(doc.SetParamValue(0, 28, QStringLiteral("1")));
    EXPECT_FALSE(doc.SetParamValue(26, 0, QStringLiteral("1")));
    EXPECT_FALSE(doc.SetParamValue(-1, 0, QStringLiteral("1")));
}

// A new document clears the modified flag, has no comment rows beyond the 80 program lines, and
// resets the print title and the copy image.
TEST(OrcaDoc, NewDocument)
{
    COrcaDoc doc(4, QStringLiteral(ORCA_APP_DIR));
    doc.SetModifiedFlag();
    EXPECT_TRUE(doc.OnNewDocument());
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.m_nRowCount, 80);
    EXPECT_EQ(doc.m_TimerBlocks[0][0], 0x81);
    EXPECT_EQ(doc.m_MdBlocks[3][9], 1);
    EXPECT_EQ(doc.m_PrintTitle, PrintTitle{});
    EXPECT_TRUE(doc.m_CopyImage.empty());
}

TEST(OrcaDoc, SaveModifiedSavesTheProject)
{
    ModalScript script;
    COrcaDoc doc(4, QString());
    int saves = 0;
    // Builds a save callback that counts its calls and returns the given result. The counter is
    // captured by reference, so it must outlive the callback, as it does here.
    auto save = [&saves](BOOL result) { return [&saves, result] { ++saves; return result; }; };

    EXPECT_TRUE(doc.SaveModified(save(TRUE)));
    EXPECT_TRUE(script.Messages().isEmpty());

    // Set once for all four cases. Neither IDNO nor a save that reports success clears the flag
    // inside SaveModified, or the last case would get no prompt and no save.
    doc.SetModifiedFlag();
    const std::tuple<int, BOOL, BOOL, int> cases[] = {
        // answer, save result, expected, saves
        {IDCANCEL, TRUE, FALSE, 0},
        {IDNO, TRUE, TRUE, 0},
        {IDYES, TRUE, TRUE, 1},
        {IDYES, FALSE, FALSE, 1},
    };
    for (const auto& [answer, saveResult, expected, count] : cases) {
        // TRUE means the caller may go on: after No without saving, after Yes only if the save
        // succeeded. Cancel and a failed save both hold it back.
        saves = 0;
        script.AnswerMessageBox(answer);
        EXPECT_EQ(doc.SaveModified(save(saveResult)), expected) << answer;
        EXPECT_EQ(saves, count) << answer;
    }
    EXPECT_EQ(script.LastMessage(), LoadString(orca::IDS_FILE_MODIFIED));
    EXPECT_TRUE(script.Unexpected().isEmpty());
}

TEST(OrcaModelCodes, MapToTheirRows)
{
    // The result is -1 for a number that is no model code, even one right beside a valid code such
    // as 206. The reader's tests depend on this: 150 in an old header leaves the model as it was.
    const std::pair<int, int> cases[] = {{205, 4}, {201, 1}, {2150, 17}, {4125, 48}, {401, 33}, {4375, 54},
                                         {25, -1}, {206, -1}, {0, -1}};
    for (const auto& [code, index] : cases)
        EXPECT_EQ(orca::ModelIndexFromCode(code), index) << code;
}

} // namespace
