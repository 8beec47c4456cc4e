#include "common/csvfile.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QTemporaryDir>

namespace {

QByteArray Written(const std::vector<QString>& lines)
{
    QTemporaryDir dir;
    CCsvFile file(dir.filePath("t.csv"));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_EQ(file.WriteLines(lines), 1);
    file.close();
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

std::vector<QString> Read(const QByteArray& bytes)
{
    QTemporaryDir dir;
    QFile out(dir.filePath("t.csv"));
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    out.close();
    CCsvFile file(dir.filePath("t.csv"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    std::vector<QString> lines;
    EXPECT_EQ(file.ReadLines(lines), 1);
    return lines;
}

std::vector<QString> Split(const QString& line)
{
    std::vector<QString> fields;
    CCsvFile::SplitFields(line, fields);
    return fields;
}

const QString kNul(QChar(0));

// Each line ends in CR LF with no NUL byte, the last one too, so that a
// spreadsheet reads the file cleanly; it reads back as written.
TEST(CsvFile, WritesEveryLineEndedByCrLfWithoutNul)
{
    EXPECT_EQ(Written({"a,b", "c"}), QByteArray("a,b\r\nc\r\n"));
    EXPECT_EQ(Written({"x", ""}), QByteArray("x\r\n\r\n"));
    EXPECT_EQ(Written({}), QByteArray());
    EXPECT_EQ(Read(Written({"a,b", "", "c"})), (std::vector<QString> {"a,b", "", "c"}));
}

TEST(CsvFile, ReadsLinesAsWritten)
{
    const struct {
        QByteArray bytes;
        std::vector<QString> lines;
    } cases[] = {
        // older exports: a NUL ends each line, no CR LF after the last
        {QByteArray("a,b\0\r\nc\0", 8), {"a,b" + kNul, "c" + kNul}},
        {QByteArray("x\0\r\n\0", 5), {"x" + kNul}}, // a lone NUL last line is dropped
        {"a\r\nb\r\n", {"a", "b"}},                 // another program's file
        {"a\nb\n", {"a", "b"}},                     // LF alone, as a Linux editor saves it
        {"a\rb\r", {"a", "b"}},                     // CR alone
        {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},     // mixed
        {"a\n\nb", {"a", "", "b"}},                 // an empty line in between stays
        // empty lines at the end, as an editor leaves them, are none
        {"a\r\n\r\n", {"a"}},
        {"a\n\n\r\r\n", {"a"}},
        {QByteArray("a\0\r\n\0\r\n\0", 8), {"a" + kNul}},
        {"\r\r", {}},
        {"\n\r\n", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Read(c.bytes), c.lines) << c.bytes.toHex().constData();
        EXPECT_EQ(CCsvFile::CountLines(c.bytes), c.lines.size()) << c.bytes.toHex().constData();
    }
}

TEST(CsvFile, JoinsAndSplitsFields)
{
    const struct {
        QString line;
        std::vector<QString> fields;
    } splits[] = {
        {"a,,b", {"a", "", "b"}},
        {"a,b,", {"a", "b", ""}}, // an empty value exported last
        {"a," + kNul, {"a", ""}},
        {",a", {"", "a"}},
        {"", {}},
        {"x" + kNul, {"x"}},
        {"\"1,5\",\"say \"\"hi\"\"\",\"\"", {"1,5", "say \"hi\"", ""}},
    };
    for (const auto& c : splits)
        EXPECT_EQ(Split(c.line), c.fields) << c.line.toStdString();

    EXPECT_EQ(CCsvFile::JoinFields({"a", "", "b"}), "a,,b");
    EXPECT_EQ(CCsvFile::JoinFields({}), "");
    const std::vector<QString> awkward {"1,5", "say \"hi\"", "plain"};
    EXPECT_EQ(CCsvFile::JoinFields(awkward), "\"1,5\",\"say \"\"hi\"\"\",plain");
    EXPECT_EQ(Split(CCsvFile::JoinFields(awkward)), awkward);
}

// A reader that takes a few fields of a few characters splits a line no
// further than that: a line of more fields or a longer one is refused.
TEST(CsvFile, SplitsNoFurtherThanTheReaderTakes)
{
    const struct {
        QString line;
        int split;
        std::vector<QString> fields;
    } cases[] = {
        {"a,b,c", 1, {"a", "b", "c"}},
        {"a,b,", 1, {"a", "b", ""}},
        {"\"a,b\",c", 1, {"a,b", "c"}},
        {"abcd,b", 1, {"abcd", "b"}},
        {"a,b,c,", 0, {"a", "b", "c"}},
        {"a,b,c,d", 0, {"a", "b", "c"}},
        {QString(1 << 20, u','), 0, {"", "", ""}},
        {"abcde,b", 0, {}},
        {"a,\"b\"\"cde\"", 0, {"a"}},
    };
    for (const auto& c : cases) {
        std::vector<QString> fields;
        EXPECT_EQ(CCsvFile::SplitFields(c.line, fields, 3, 4), c.split) << c.line.left(20).toStdString();
        EXPECT_EQ(fields, c.fields) << c.line.left(20).toStdString();
    }
}

} // namespace
