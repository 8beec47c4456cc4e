/*
 * Tests the parameter data reader at two levels: one line split into the four texts of a
 * ParamEntry, and a whole file gathered into named groups. The file cases write raw bytes to a
 * temporary folder, read them back through ReadParamDataFile and compare group names and entry
 * counts only. A '#' line closes a group instead of opening one, so its name belongs to the
 * entries above it.
 */
#include "common/paramtable.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Opening WriteOnly truncates, so one path can serve case after case. The file is flushed and
// closed when it leaves scope, before the caller reads it.
void WriteFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

// The grammar every tool's parameter data file shares.
TEST(ParamDataFile, EntryFields)
{
    // Without '$' the third field runs from the line's start to the '*', so "D@F*H" repeats "D@F"
    // there and leaves the second empty.
    const struct {
        const char* line;
        ParamEntry entry;
    } cases[] = {
        {"00-08 Frequency@60.00$50.00*Help text", {"00-08 Frequency", "60.00", "50.00", "Help text"}},
        // A later separator stays in the field where it stands.
        {"D@F@2$V$2*H*2", {"D", "F@2", "V$2", "H*2"}},
        {"F$V*H", {"", "F", "V", "H"}},       // no '@'
        {"D@F*H", {"D", "", "D@F", "H"}},     // no '$'
        {"D@F$V", {"D", "F", "", "D@F$V"}},   // no '*'
        {"", {"", "", "", ""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseParamEntry(QString::fromLatin1(c.line)), c.entry) << c.line;
    // The Wren reader's help is only ever what follows a '*'.
    EXPECT_EQ(ParseParamEntry(QStringLiteral("D@F$V"), HelpWithoutStar::Empty), ParamEntry({"D", "F", "", ""}));
    // In this mode a line with no separator at all loses its text: "label" reaches none of the
    // four fields.
    EXPECT_EQ(ParseParamEntry(QStringLiteral("label"), HelpWithoutStar::Empty), ParamEntry({"", "", "", ""}));
    EXPECT_EQ(ParseParamEntry(QStringLiteral("D@F$V*H"), HelpWithoutStar::Empty), ParamEntry({"D", "F", "V", "H"}));
}

TEST(ParamDataFile, Groups)
{
    const struct {
        const char* name;
        QByteArray data;
        std::vector<std::pair<QString, int>> groups; // name, entry count
    } cases[] = {
        {"closing lines", "a@1$1*x\r\nb@2$2*y\r\n#00 First\r\nc@3$3*z\r\nignored#01 Second\r\n",
         {{"00 First", 2}, {"01 Second", 1}}},
        {"entries after the last group", "a@1$1*x\n#G0\nb@2$2*y\nc@3$3*z", {{"G0", 1}}},
        {"empty group and empty line", "#Empty\n\n#One\n", {{"Empty", 0}, {"One", 1}}},
        {"last line without LF", "a@1$1*x\n#Last", {{"Last", 1}}},
        // Texts are in code page 936: "00 基本参数".
        {"code page 936", QByteArray("\x30\x30\x2d\x30\x30\x20\xbf\xd8\xd6\xc6\xb7\xbd\xca\xbd\x40\x30\x24\x30\x2a\xb0\xef\xd6\xfa\x0d\x0a\x23\x30\x30\x20\xbb\xf9\xb1\xbe\xb2\xce\xca\xfd\x0d\x0a"), {{QString::fromUtf8("00 基本参数"), 1}}},
        {"line over the limit ends the file", "a@1$1*x\n#Kept\n" + QByteArray(65535, 'x') + "\n#Lost\n", {{"Kept", 1}}},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        const QString path = dir.filePath(QStringLiteral("PARAM.DAT"));
        WriteFile(path, c.data);
        ParamTable table;
        ASSERT_TRUE(ReadParamDataFile(path, &table)) << c.name;
        // Stops the test on a size mismatch, since the loop below indexes both lists by the same
        // g.
        ASSERT_EQ(table.size(), c.groups.size()) << c.name;
        for (size_t g = 0; g < table.size(); ++g) {
            EXPECT_EQ(table[g].name, c.groups[g].first) << c.name;
            EXPECT_EQ(int(table[g].entries.size()), c.groups[g].second) << c.name;
        }
    }
    ParamTable table;
    EXPECT_FALSE(ReadParamDataFile(dir.filePath(QStringLiteral("missing.DAT")), &table));
}

} // namespace
