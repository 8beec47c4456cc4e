#include "platform/workbook.h"
#include "platform/workbookwriter.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <zip.h>

#include <map>

namespace {

using Parts = std::map<QString, QByteArray>;

void WriteZip(const QString& path, const Parts& parts)
{
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (const auto& [name, data] : parts) {
        zip_source_t* source = zip_source_buffer(archive, data.constData(), zip_uint64_t(data.size()), 0);
        ASSERT_GE(zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_OVERWRITE), 0);
    }
    ASSERT_EQ(zip_close(archive), 0);
}

// A workbook as another writer may make it: an absolute part name, inline
// and rich-text strings, cells and rows without their references.
Parts ForeignWorkbook(const QByteArray& sheetData)
{
    const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    return {
        {"_rels/.rels", "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                        "<Relationship Id=\"a\" Type=\"" + rel + "/officeDocument\" Target=\"/xl/book.xml\"/>"
                        "</Relationships>"},
        {"xl/book.xml", "<workbook xmlns:x=\"" + rel + "\"><sheets><sheet name=\"Data\" x:id=\"s1\"/></sheets></workbook>"},
        {"xl/_rels/book.xml.rels", "<Relationships>"
                                   "<Relationship Id=\"s1\" Type=\"" + rel + "/worksheet\" Target=\"sheets/one.xml\"/>"
                                   "<Relationship Id=\"t\" Type=\"" + rel + "/sharedStrings\" Target=\"/xl/strings.xml\"/>"
                                   "</Relationships>"},
        {"xl/strings.xml", "<sst><si><t>plain</t></si><si><r><t>ri</t></r><r><rPr/><t>ch</t></r><rPh><t>x</t></rPh></si></sst>"},
        {"xl/sheets/one.xml", "<worksheet><sheetData>" + sheetData + "</sheetData></worksheet>"},
    };
}

TEST(Workbook, ReadsCellsOfAnotherWriter)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("w.xlsx");
    WriteZip(path, ForeignWorkbook("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>in</t></is></c><c t=\"s\"><v>1</v></c>"
                                   "<c r=\"D1\"><f>A1</f><v>1.5E1</v></c></row>"
                                   "<row><c><v>0.1</v></c><c t=\"str\"><v>=x</v></c></row>"));
    Workbook book;
    ASSERT_TRUE(book.Read(path));
    const Worksheet* sheet = book.FindSheet("Data");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->Cell(1, 1), "in");
    EXPECT_EQ(sheet->Cell(1, 2), "rich");
    EXPECT_EQ(sheet->Cell(1, 3), "");
    EXPECT_EQ(sheet->Cell(1, 4), "15");
    EXPECT_EQ(sheet->Cell(2, 1), "0.1");
    EXPECT_EQ(sheet->Cell(2, 2), "=x");
    EXPECT_EQ(sheet->LastRow(), 2);
    EXPECT_EQ(sheet->LastColumn(1), 4);
}

TEST(Workbook, RefusesDamagedWorkbooks)
{
    const struct {
        QByteArray sheetData;
        const char* why;
    } cases[] = {
        {"<row><c t=\"s\"><v>2</v></c></row>", "a shared string past the table"},
        {"<row><c t=\"s\"><v>-1</v></c></row>", "a negative shared string"},
        {"<row><c r=\"A0\"><v>1</v></c></row>", "row 0"},
        {"<row><c r=\"XFE1\"><v>1</v></c></row>", "a column past the last"},
        {"<row r=\"1048577\"><c><v>1</v></c></row>", "a row past the last"},
        {"<row><c r=\"1\"><v>1</v></c></row>", "a reference without a column"},
        {"<row><c><v>1</v></row>", "broken XML"},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath("w.xlsx");
        WriteZip(path, ForeignWorkbook(c.sheetData));
        Workbook book;
        EXPECT_FALSE(book.Read(path)) << c.why;
        EXPECT_EQ(book.LastError(), Workbook::Error::Damaged) << c.why;
        EXPECT_EQ(book.FindSheet("Data"), nullptr) << c.why;
    }

    QTemporaryDir dir;
    Parts missing = ForeignWorkbook("");
    missing.erase("xl/sheets/one.xml");
    WriteZip(dir.filePath("m.xlsx"), missing);
    Workbook book;
    EXPECT_FALSE(book.Read(dir.filePath("m.xlsx")));
    EXPECT_EQ(book.LastError(), Workbook::Error::Damaged);
    EXPECT_FALSE(book.Read(dir.filePath("none.xlsx")));
    EXPECT_EQ(book.LastError(), Workbook::Error::CannotOpen);
}

TEST(Workbook, WriterKeepsTheOldFileWhenSavingFails)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("w.xlsx");
    WorkbookWriter good;
    good.AddSheet("One");
    good.SetText(2, 3, QString::fromUtf8("水泵"));
    ASSERT_TRUE(good.Save(path));

    WorkbookWriter bad;
    bad.AddSheet("Bad[name]"); // a name no spreadsheet allows
    bad.SetText(1, 1, "x");
    EXPECT_FALSE(bad.Save(path));
    EXPECT_FALSE(WorkbookWriter().Save(dir.filePath("no/such/folder/w.xlsx")));

    Workbook book;
    ASSERT_TRUE(book.Read(path));
    ASSERT_NE(book.FindSheet("One"), nullptr);
    EXPECT_EQ(book.FindSheet("One")->Cell(2, 3), QString::fromUtf8("水泵"));
}

} // namespace
