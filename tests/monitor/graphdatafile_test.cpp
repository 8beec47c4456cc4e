#include "common/csvfile.h"
#include "monitor/graphdatafile.h"
#include "platform/workbook.h"
#include "platform/workbookwriter.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "testing/spreadsheetresave.h"
#include "testing/zipparts.h"

namespace {

// A CSV file's bytes as older files hold them: a NUL ends every line.
QByteArray Lines(std::initializer_list<const char*> lines)
{
    QByteArrayList result;
    for (const char* line : lines)
        result.append(QByteArray(line) + '\0');
    return result.join("\r\n");
}

GraphData TwoRows()
{
    GraphData data;
    data.item = {"Output Freq.", "Output Current", "NONE", "NONE"};
    data.minText = {"0.00", "0", "0.00", "0.00"};
    data.maxText = {"60", "20.5", "10.00", "10.00"};
    data.AddRow(37925.37, {"50.00", "4.0", "0.0", "0.0"});
    data.AddRow(37925.47, {"50.10", "4.1", "0.0", "0.0"});
    return data;
}

TEST(GraphTimeText, SplitsTheRoundedHundredths)
{
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {37925.37, "10:32:05.37"},
        {0.0, "0:00:00.00"},
        {59.996, "0:01:00.00"}, // rounded before it is split
        {3599.994, "0:59:59.99"},
        {86399.996, "0:00:00.00"}, // wraps at midnight
        {86400 + 3723.5, "1:02:03.50"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(GraphTimeText(c.seconds), c.text);
    }
    EXPECT_EQ(GraphTimeOfDay(37925.37), QTime(10, 32, 5, 370));
}

// A time text is a time of day as the export writes it; nothing else is
// read as one (an exponent once made the time axis undefined).
TEST(GraphTimeText, ReadsOnlyTimesOfDay)
{
    const struct {
        const char* text;
        std::optional<double> seconds;
    } cases[] = {
        {"10:32:05.37", 37925.37},
        {"0:00:00.00", 0.0},
        {"23:59:59.99", 86399.99},
        {"09:05:00.5", 32700.5}, // a leading zero, one decimal
        {"1:02:03", 3723.0},     // as a spreadsheet program may save it
        {"0:00:05E47", {}},
        {"", {}},
        {"24:00:00.00", {}},
        {"1:60:00.00", {}},
        {"1:00:60.00", {}},
        {"100:00:00.00", {}},
        {"-1:00:00.00", {}},
        {"1:2:03.00", {}},
        {"1:02:03.", {}},
        {"1:02:03.123", {}},
        {"1:02:03,50", {}},
        {"1:02:03.4x", {}},
        {" 1:02:03.00", {}},
        {"1:02:03.00 ", {}},
        {"1:02", {}},
        {"1:02:03:04", {}},
        {"\u0661:02:03.00", {}}, // a digit of another script
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<double> seconds = ParseGraphTimeText(QString::fromUtf8(c.text));
        ASSERT_EQ(seconds.has_value(), c.seconds.has_value());
        if (seconds) {
            EXPECT_DOUBLE_EQ(*seconds, *c.seconds);
        }
    }
    for (const double seconds : {0.0, 59.996, 37925.37, 86399.99})
        EXPECT_EQ(GraphTimeText(ParseGraphTimeText(GraphTimeText(seconds)).value_or(-1)), GraphTimeText(seconds));
    // A workbook's time cell is read by the same rule.
    GraphSheetCells cells;
    EXPECT_FALSE(cells.Take(4, 6, u"0:00:05E47"));
}

TEST(GraphCsv, LinesAsTheFileHoldsThem)
{
    GraphData data = TwoRows();
    EXPECT_EQ(GraphCsvLines(data), (std::vector<QString> {
                                       ",Output Freq.,Output Current,NONE,NONE",
                                       "Min,0.00,0,0.00,0.00",
                                       "Max,60,20.5,10.00,10.00",
                                       "0,50.00,4.0,0.0,0.0,10:32:05.37",
                                       "1,50.10,4.1,0.0,0.0,10:32:05.47",
                                   }));
    data.times.clear();
    data.texts = {};
    EXPECT_EQ(GraphCsvLines(data).size(), 3u); // no samples: the header lines only
}

// A line that is not what its place holds refuses the file whole, naming
// it: a short or long sample line as a bad value does. Empty lines at the
// end (an editor adds one) are no lines.
TEST(GraphCsv, ReadsTheLinesBackAndRefusesTheFileForABadLine)
{
    GraphFileProblem problem;
    const auto data = ParseGraphCsv(Lines({",A,B,C,D", "Min,0,1,2,3", "Max,10,11,12,13", "0,1,2,3,4,1:00:00.25",
                                           "3,5,6,7,8,1:00:00.35", "", ""}),
                                    &problem);
    ASSERT_TRUE(data);
    EXPECT_EQ(problem.line, 0);
    EXPECT_EQ(data->item[3], "D");
    EXPECT_EQ(data->minText[1], "1");
    EXPECT_EQ(data->maxText[2], "12");
    ASSERT_EQ(data->Rows(), 2u);
    EXPECT_DOUBLE_EQ(data->times[1], 3600.35);
    EXPECT_EQ(data->texts[0][1], "5");
    EXPECT_EQ(data->texts[3][1], "8");

    const QByteArray header = ",A,B,C,D\r\nMin,0,1,2,3\r\nMax,10,11,12,13\r\n";
    const struct {
        QByteArray bytes;
        int line; // the line named; 0: none
    } refused[] = {
        {Lines({",A,B,C", "Min,0,1,2,3", "Max,10,11,12,13"}), 1},      // four fields
        {Lines({",A,B,C,D", "Min,0,1,2,3"}), 0},                       // no Max line
        {Lines({",A,B,C,D", "Min,0,1,2,3", "Max,10,11,2.00,13"}), 0}, // Max equals Min
        {Lines({",A,B,C,D", "Min,0,1,2,3", "Max,10,0.5,12,13"}), 0},  // Max below Min: the plot would stand on its head
        {",A,B,C,D\nMin,0,0,0,0\nMax,100,100,100,100\n0,1,2,3,4,0:00:05E47\n", 4}, // no time of day
        {header + "0,1,2,3,4\r\n1,1,2,3,4,1:00:00.25\r\n", 4},                     // five fields
        {header + "0,1,2,3,4,1:00:00.25\r\n1,1,2,3,4,5,1:00:00.35\r\n", 5},        // seven fields
        {header + "0,1,2,3,4,1:00:00.25\r\n\r\n1,1,2,3,4,1:00:00.35\r\n", 5},    // an empty line between
        {",A,B,C,D,E\r\nMin,0,1,2,3\r\nMax,10,11,12,13\r\n", 1},
        {header + "0," + QByteArray(kMaxGraphNumberChars + 1, '1') + ",2,3,4,1:00:00.25\r\n", 4},
        {header + QByteArray(1 << 20, ','), 4}, // split no further than a sample line's fields
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.bytes.left(100).toStdString());
        EXPECT_FALSE(ParseGraphCsv(c.bytes, &problem));
        EXPECT_TRUE(problem.badFile);
        EXPECT_EQ(problem.line, c.line);
    }
}

// A value text is a number as the plot writes it, or as a spreadsheet
// program may save one: fewer decimals or none. Any other text in a sample,
// a Min or a Max refuses the file whole, naming its line.
TEST(GraphCsv, ValuesAreNumbersAsTheExportWritesThemElseTheFileIsRefused)
{
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"50.10", 50.1},
        {"50.1", 50.1},
        {"50", 50.0},
        {"50.", 50.0},
        {".5", 0.5},
        {"007", 7.0},
        {"65535.00", 65535.0}, // the largest word a channel shows
        {"", 0.0},             // a value the row lacks, as the export writes it
        {"abc", {}},
        {"12abc", {}},
        {"1,5", {}},
        {"1.5.0", {}},
        {".", {}},
        {"nan", {}},
        {"inf", {}},
        {"1e999", {}},
        {"1e3", {}},
        {"0x10", {}},
        {"-5", {}}, // no channel is below 0, and no Min either
        {"+5", {}},
        {"1.234", {}},
        {"65535.01", {}},
        {"70000", {}},
        {" 5", {}},
        {"5 ", {}},
        {"٥", {}}, // a digit of another script
    };
    const auto file = [](const QString& min, const QString& max, const QString& value) {
        return CCsvFile::LinesBytes({",A,B,C,D", CCsvFile::JoinFields({"Min", "0", min, "0", "0"}),
                                     CCsvFile::JoinFields({"Max", "10", max, "10", "10"}), "0,1,2,3,4,10:00:00.00",
                                     CCsvFile::JoinFields({"1", "1", value, "3", "4", "10:00:00.10"})});
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(c.text);
        const std::optional<double> value = ParseGraphValueText(text);
        ASSERT_EQ(value.has_value(), c.value.has_value());
        if (value) {
            EXPECT_DOUBLE_EQ(*value, *c.value);
        }
        GraphFileProblem problem;
        const auto data = ParseGraphCsv(file("0", "65535.00", text), &problem);
        ASSERT_EQ(data.has_value(), c.value.has_value());
        if (data) {
            EXPECT_EQ(data->texts[1][1], text); // kept as the file gives it
            continue;
        }
        EXPECT_TRUE(problem.badFile);
        EXPECT_EQ(problem.line, 5);
        EXPECT_EQ(problem.lineText, CCsvFile::JoinFields({"1", "1", text, "3", "4", "10:00:00.10"}));
        if (text.isEmpty())
            continue;
        // A Min or Max by the same rule.
        EXPECT_FALSE(ParseGraphCsv(file(text, "65535", "5"), &problem));
        EXPECT_EQ(problem.line, 2);
        EXPECT_FALSE(ParseGraphCsv(file("0", text, "5"), &problem));
        EXPECT_EQ(problem.line, 3);
    }
    // What the channel set-up lets stand as typed is the beginning of one.
    for (const char* typed : {"", ".", "5.", "65535."})
        EXPECT_TRUE(BeginsGraphValueText(QString::fromLatin1(typed))) << typed;
    for (const char* typed : {"1..", "-", "65536", "1e"})
        EXPECT_FALSE(BeginsGraphValueText(QString::fromLatin1(typed))) << typed;
}

// Lines end with CR LF, LF alone or CR alone, as the program that saved the
// file wrote them: the same file reads the same.
TEST(GraphCsv, ReadsLinesWhateverEndsThem)
{
    const QByteArray lines[] = {",A,B,C,D", "Min,0,1,2,3", "Max,10,11,12,13", "0,1,2,3,4,1:00:00.25",
                                "1,5,6,7,8,1:00:00.35"};
    const auto joined = [&lines](const QList<QByteArray>& ends) {
        QByteArray bytes;
        for (size_t i = 0; i < std::size(lines); ++i)
            bytes += lines[i] + ends[qsizetype(i) % ends.size()];
        return bytes;
    };
    const QList<QByteArray> endings[] = {{"\r\n"}, {"\n"}, {"\r"}, {"\n", "\r\n", "\r"}, {QByteArray("\0\r\n", 3)}};
    for (const auto& ends : endings) {
        SCOPED_TRACE(ends.join('|').toHex().toStdString());
        GraphFileProblem problem;
        const auto data = ParseGraphCsv(joined(ends), &problem);
        ASSERT_TRUE(data);
        EXPECT_EQ(data->maxText[3], "13");
        ASSERT_EQ(data->Rows(), 2u);
        EXPECT_DOUBLE_EQ(data->times[1], 3600.35);
        EXPECT_EQ(data->texts[3][1], "8");
    }
}

// Names come back as they went out, control characters and a text that
// reads as a workbook's escape too.
TEST(GraphSheet, AWrittenWorkbookReadsBackTheSameRows)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("graph.xlsx"));
    GraphData data = TwoRows();
    data.item = {"A\x01" "B", "line\r\nend", "_x0041_", "NONE"};
    WorkbookWriter writer(path);
    WriteGraphSheet(writer, data);
    ASSERT_TRUE(writer.Save());

    Workbook book;
    ASSERT_TRUE(book.Read(path));
    const Worksheet* sheet = book.FindSheet(QStringLiteral("GraphData"));
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->Cell(1, 1), "Index");
    EXPECT_EQ(sheet->Cell(1, 6), "Time");
    EXPECT_EQ(sheet->Cell(6, 1), "THE END");
    std::optional<GraphData> back;
    GraphFileProblem problem;
    ASSERT_EQ(ReadGraphWorkbook(path, book, &back, &problem), Workbook::Streamed::Read);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->item, data.item);
    EXPECT_EQ(back->minText, data.minText);
    EXPECT_EQ(back->maxText, data.maxText);
    ASSERT_EQ(back->Rows(), 2u); // the end mark is no sample
    for (size_t i = 0; i < 2; ++i)
        EXPECT_NEAR(back->times[i], data.times[i], 1e-6);
    EXPECT_EQ(back->texts, data.texts);
}

// 20,000 samples exported, then saved by a spreadsheet program with 20
// formula columns beside them (and styles, shared strings, another sheet):
// the file of some 3 MB imports the same samples.
TEST(GraphSheet, AnExportSavedAgainByASpreadsheetProgramImportsTheSame)
{
    GraphData data = TwoRows();
    data.times.clear();
    data.texts = {};
    for (int i = 0; i < 20000; ++i) {
        const QString value = QString::number(i % 6000 / 100.0, 'f', 2);
        data.AddRow(36000 + i * 0.1, {value, QString::number(i % 20), "0.0", value});
    }
    QTemporaryDir dir;
    const QString exported = dir.filePath(QStringLiteral("exported.xlsx"));
    WorkbookWriter writer(exported);
    WriteGraphSheet(writer, data);
    ASSERT_TRUE(writer.Save());
    QFile file(exported);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString path = dir.filePath(QStringLiteral("saved.xlsx"));
    ASSERT_TRUE(WriteZipParts(path, ResavedBySpreadsheet(file.readAll())));
    EXPECT_GT(QFileInfo(path).size(), 1 << 20);

    Workbook book;
    std::optional<GraphData> back;
    GraphFileProblem problem;
    ASSERT_EQ(ReadGraphWorkbook(path, book, &back, &problem), Workbook::Streamed::Read)
        << book.FailedPart().toStdString() << ": " << book.Fault().toStdString();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->item, data.item);
    EXPECT_EQ(back->minText, data.minText);
    EXPECT_EQ(back->maxText, data.maxText);
    ASSERT_EQ(back->Rows(), data.Rows());
    EXPECT_NEAR(back->times.back(), data.times.back(), 1e-6);
    EXPECT_EQ(back->texts, data.texts);
}

// A sheet's rows are samples up to its end mark or last row: as many as the
// sheet has rows for load; one in the very last row is one too many.
TEST(GraphSheet, RowsUpToTheSheetsLastLoadAndNoMore)
{
    GraphFileProblem problem;
    const auto sheetEndingWith = [&problem](const QString& lastCell) {
        GraphSheetCells cells;
        for (int r = 2; r <= 3; ++r)
            for (int c = 2; c <= 5; ++c)
                EXPECT_TRUE(cells.Take(r, c, r == 2 ? QStringLiteral("0") : QStringLiteral("10")));
        EXPECT_TRUE(cells.Take(4, 2, QStringLiteral("5")));
        cells.Take(Workbook::kMaxRow, 1, lastCell);
        return cells.Finish(&problem);
    };
    const auto full = sheetEndingWith(QStringLiteral("THE END"));
    ASSERT_TRUE(full);
    EXPECT_EQ(full->Rows(), size_t(kMaxGraphSamples));
    EXPECT_EQ(full->texts[0].front(), "5");
    EXPECT_FALSE(sheetEndingWith(QStringLiteral("1")));
    EXPECT_TRUE(problem.tooManySamples);
}

// A graph workbook of one GraphData sheet whose sheetData is rows, stored:
// a part as large as it claims, for the sheet's own limits.
QString GraphWorkbookOf(const QTemporaryDir& dir, const QByteArray& rows)
{
    const QByteArray range = "<row r=\"3\"><c r=\"B3\"><v>9</v></c><c><v>9</v></c><c><v>9</v></c><c><v>9</v></c></row>";
    ZipParts parts = WorkbookParts("<sheet name=\"GraphData\" r:id=\"s\"/>", WorkbookRelationship("s", "worksheet", "s.xml"));
    parts.emplace_back("xl/s.xml", "<worksheet><sheetData>" + range + rows + "</sheetData></worksheet>");
    const QString path = dir.filePath(QStringLiteral("g.xlsx"));
    EXPECT_TRUE(WriteZipParts(path, parts, ZIP_CM_STORE));
    return path;
}

// The sheet is read as it unpacks, a cell at a time: one token larger than
// any cell or cells out of order refuse the file without holding it. What
// it does not read costs no more than passing its bytes, however many
// cells or however much space a row holds.
TEST(GraphSheet, AStreamedSheetRefusesWhatItCannotReadACellAtATime)
{
    QTemporaryDir dir;
    const QByteArray sample = "<row r=\"4\"><c r=\"B4\" t=\"inlineStr\"><is><t>5</t></is></c></row>";
    const struct {
        const char* name;
        QByteArray rows;
        Workbook::Error error; // None: the graph loads
    } cases[] = {
        {"a sample", sample, Workbook::Error::None},
        {"a long comment", "<!--" + QByteArray(3 << 20, '-').replace("--", "- ") + "-->", Workbook::Error::TooLarge},
        {"a long value", "<row r=\"4\"><c r=\"B4\"><v>" + QByteArray(3 << 20, '1') + "</v></c></row>",
         Workbook::Error::TooLarge},
        {"rows of 16,384 empty cells after it",
         sample + ("<row>" + QByteArray("<c/>").repeated(16384) + "</row>").repeated(32), Workbook::Error::None},
        {"whitespace between the tokens after it",
         sample + "<row>" + (QByteArray(60000, ' ') + "<c/>").repeated(50) + "</row>", Workbook::Error::None},
        {"rows backwards", "<row r=\"5\"><c r=\"B5\"><v>1</v></c></row><row r=\"4\"><c r=\"B4\"><v>1</v></c></row>",
         Workbook::Error::Damaged},
        {"a cell twice", "<row r=\"4\"><c r=\"B4\"><v>1</v></c><c r=\"B4\"><v>2</v></c></row>", Workbook::Error::Damaged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Workbook book;
        std::optional<GraphData> data;
        GraphFileProblem problem;
        const auto read = ReadGraphWorkbook(GraphWorkbookOf(dir, c.rows), book, &data, &problem);
        if (c.error == Workbook::Error::None) {
            ASSERT_EQ(read, Workbook::Streamed::Read);
            ASSERT_TRUE(data);
            EXPECT_EQ(data->texts[0].front(), "5");
        } else {
            EXPECT_EQ(read, Workbook::Streamed::Failed);
            EXPECT_EQ(book.LastError(), c.error);
        }
    }
}

// A workbook's Min, Max and value cells are read by the CSV file's rule,
// number cells as the reader writes their numbers; a refusal names the row
// and its cells up to the one refused, as a CSV refusal names its line.
TEST(GraphSheet, ValuesAreNumbersAsTheExportWritesThemElseTheRowIsNamed)
{
    QTemporaryDir dir;
    const struct {
        const char* number; // of cell C4
        int line;           // 0: the graph loads
        const char* lineText;
    } cases[] = {
        {"50.1", 0, ""},
        {"0.125", 4, "0,,0.125"},
        {"1E+999", 4, "0,,1E+999"}, // too large for a double
        {"-5", 4, "0,,-5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        const QString path = GraphWorkbookOf(dir, QByteArray("<row r=\"4\"><c r=\"A4\" t=\"inlineStr\"><is><t>0</t></is></c>")
                                                      + "<c r=\"C4\"><v>" + c.number + "</v></c></row>");
        Workbook book;
        std::optional<GraphData> data;
        GraphFileProblem problem;
        ASSERT_EQ(ReadGraphWorkbook(path, book, &data, &problem), Workbook::Streamed::Read);
        ASSERT_EQ(data.has_value(), c.line == 0);
        if (data) {
            EXPECT_EQ(data->texts[1].front(), "50.1");
            continue;
        }
        EXPECT_TRUE(problem.badFile);
        EXPECT_EQ(problem.line, c.line);
        EXPECT_EQ(problem.lineText, c.lineText);
    }

    // Text cells as the export writes them, one spoilt.
    const QString tooLong(kMaxGraphNumberChars + 1, u'1');
    const struct {
        int row;
        int column;
        QString text;
        QString lineText;
    } spoilt[] = {
        {2, 3, "-1", "Min,0.00,-1"},
        {3, 5, "ten", "Max,60,20.5,10.00,ten"},
        {5, 3, "4.1abc", "1,50.10,4.1abc"},
        {5, 6, "10:32:05E47", "1,50.10,4.1,0.0,0.0,10:32:05E47"}, // a time too
        {4, 2, tooLong, "0," + tooLong},
    };
    const QString exported = dir.filePath(QStringLiteral("exported.xlsx"));
    WorkbookWriter writer(exported);
    WriteGraphSheet(writer, TwoRows());
    ASSERT_TRUE(writer.Save());
    QFile file(exported);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto parts = ReadZipParts(file.readAll());
    for (const auto& c : spoilt) {
        SCOPED_TRACE(c.text.toStdString());
        // The export with the text of one cell replaced.
        const QString cell = QChar(u'A' + c.column - 1) + QString::number(c.row);
        ZipParts edited;
        for (const auto& [name, data] : parts) {
            QString xml = QString::fromUtf8(data);
            if (name == "xl/worksheets/sheet1.xml") {
                const QRegularExpression text("(<c r=\"" + cell + "\"[^>]*><is><t>)[^<]*");
                ASSERT_TRUE(xml.contains(text)) << cell.toStdString();
                xml.replace(text, "\\1" + c.text);
            }
            edited.emplace_back(name, xml.toUtf8());
        }
        const QString path = dir.filePath(QStringLiteral("spoilt.xlsx"));
        ASSERT_TRUE(WriteZipParts(path, edited));
        Workbook book;
        std::optional<GraphData> back;
        GraphFileProblem problem;
        ASSERT_EQ(ReadGraphWorkbook(path, book, &back, &problem), Workbook::Streamed::Read);
        EXPECT_FALSE(back);
        EXPECT_TRUE(problem.badFile);
        EXPECT_EQ(problem.line, c.row);
        EXPECT_EQ(problem.lineText, c.lineText);
    }
}

TEST(GraphBitmap, HeadersAndBottomUpRows)
{
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(QColor(0x10, 0x20, 0x30));
    image.setPixelColor(0, 1, QColor(0xAA, 0xBB, 0xCC)); // bottom left
    const QByteArray bytes = BitmapFileBytes(image);
    ASSERT_EQ(bytes.size(), 54 + 4 * 3 * 2);
    const QByteArray headers = QByteArray::fromHex("424d" "4e000000" "0000" "0000" "36000000"
                                                   "28000000" "03000000" "02000000" "0100" "2000" "00000000"
                                                   "18000000" "00000000" "00000000" "00000000" "00000000");
    EXPECT_EQ(bytes.left(54).toHex(), headers.toHex());
    EXPECT_EQ(bytes.mid(54, 8).toHex(), QByteArray("ccbbaa0030201000"));
    EXPECT_EQ(bytes.mid(54 + 12, 4).toHex(), QByteArray("30201000")); // then the top row
}

} // namespace
