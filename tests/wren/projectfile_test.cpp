/*
 * Checks the project file codec purely in memory, with no window or disk involved. Expected files
 * are built byte by byte with a small builder and compared with what the encoder writes, or handed
 * to the decoder to see what it accepts. Parameter tables for the encoder come from a helper that
 * fills in values only. The tests cover the round trip, the older version's shorter group, refusal
 * of malformed input, and the limits on texts, which hold in both directions: what the decoder
 * refuses in a text, the encoder does not write.
 */
#include "wren/projectfile.h"

#include <QtEndian>
#include <gtest/gtest.h>

namespace {

using wren::DecodeProjectFile;
using wren::EncodeError;
using wren::EncodeProjectFile;
using wren::WrenProjectFile;

// A .wnp file as its layout describes it: little-endian int32 fields and
// texts as an int32 byte count followed by the bytes.
class Layout {
public:
    // Returns the object so that calls chain in file order; the order of the calls is the order of
    // the fields.
    Layout& Int(qint32 value)
    {
        // Converted explicitly, so the expected bytes are the same on a big-endian host.
        char bytes[4];
        qToLittleEndian(value, bytes);
        m_bytes.append(bytes, 4);
        return *this;
    }
    // The count is taken from the bytes given, so it is right even for texts over the limit. A
    // wrong count has to be built from Int() and Raw().
    Layout& Text(const QByteArray& text) { return Int(qint32(text.size())).Raw(text); }
    Layout& Raw(const QByteArray& bytes)
    {
        m_bytes.append(bytes);
        return *this;
    }
    const QByteArray& Bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// Each string becomes the value of one entry, and an empty inner list becomes a group without
// entries. Label and factory value are fixed fillers: they do not appear in the expected bytes,
// which shows that only values are written.
ParamTable Table(const std::vector<std::vector<const char*>>& values)
{
    ParamTable table;
    for (const auto& group : values) {
        ParamGroup g;
        // The strings are read as UTF-8 up to their first NUL, so a value containing a NUL cannot
        // be made here and must be set on the finished table.
        for (const char* value : group)
            g.entries.push_back({QStringLiteral("label"), QStringLiteral("f"), QString::fromUtf8(value), QString()});
        table.push_back(g);
    }
    return table;
}

TEST(WrenProjectFile, WritesTheLayoutAndReadsItBack)
{
    // An empty group and an empty text are different things in the file: the group is a value
    // count of 0, the text is one of the counted values with a length of 0 and no bytes.
    const ParamTable table = Table({{"1", "50.00"}, {}, {"", "测试"}});
    QByteArray bytes;
    EncodeError error;
    ASSERT_TRUE(EncodeProjectFile(QStringLiteral("Wren-2P2-H"), table, &bytes, &error));
    const QByteArray expected = Layout()
                                    .Int(2)
                                    .Text("Wren-2P2-H")
                                    .Int(3)
                                    .Int(2)
                                    .Text("1")
                                    .Text("50.00")
                                    .Int(0)
                                    .Int(2)
                                    .Text("")
                                    .Text("\xb2\xe2\xca\xd4") // code page 936
                                    .Bytes();
    // Compared as hex so that a failure prints readable bytes.
    EXPECT_EQ(bytes.toHex(), expected.toHex());

    WrenProjectFile file;
    ASSERT_TRUE(DecodeProjectFile(bytes, &file));
    EXPECT_EQ(file.version, 2);
    EXPECT_EQ(file.model, "Wren-2P2-H");
    const std::vector<std::vector<QString>> values {{"1", "50.00"}, {}, {"", "测试"}};
    EXPECT_EQ(file.values, values);
}

TEST(WrenProjectFile, VersionOneFilesGetTheMissingValueOfGroup07)
{
    // Eight groups; group 07 holds 9 values in a version-1 file.
    Layout layout;
    // Version 1, then the model, then the group count. Groups 00 to 06 get one value each, their
    // own number, so a shift between groups would show.
    layout.Int(1).Text("Wren-101-H").Int(8);
    for (int g = 0; g < 7; ++g)
        layout.Int(1).Text(QByteArray::number(g));
    layout.Int(9);
    for (int k = 0; k < 9; ++k)
        layout.Text(QByteArray::number(10 + k));
    WrenProjectFile file;
    ASSERT_TRUE(DecodeProjectFile(layout.Bytes(), &file));
    ASSERT_EQ(file.values.size(), 8u);
    // Nine values, "10" to "18", were written; the tenth is appended by the decoder as "0", behind
    // the last stored one at index 8.
    ASSERT_EQ(file.values[7].size(), 10u);
    EXPECT_EQ(file.values[7][8], "18");
    EXPECT_EQ(file.values[7][9], "0");
    EXPECT_EQ(file.values[6], std::vector<QString> {"6"});

    // Versions 2 and above read as version 2: group 07 as it stands.
    Layout three;
    three.Int(3).Text("").Int(8);
    for (int g = 0; g < 8; ++g)
        three.Int(1).Text("7");
    // Decodes into the object still filled by the version-1 file, so the single "7" also shows
    // that old values are replaced and not added to.
    ASSERT_TRUE(DecodeProjectFile(three.Bytes(), &file));
    EXPECT_EQ(file.values[7], std::vector<QString> {"7"});
}

TEST(WrenProjectFile, DamagedFilesAreRefused)
{
    // The valid file is 28 bytes: version 4, model 5, group count 4, value count 4, "ab" 6 and "c"
    // 5. Cutting one byte loses the "c"; keeping ten leaves one byte of the group count.
    const QByteArray good = Layout().Int(2).Text("M").Int(1).Int(2).Text("ab").Text("c").Bytes();
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"cut in a text", good.left(good.size() - 1)},
        {"cut in a count", good.left(10)},
        {"no model", Layout().Int(2).Bytes()},
        {"negative group count", Layout().Int(2).Text("M").Int(-1).Bytes()},
        {"more values than bytes", Layout().Int(2).Text("M").Int(1).Int(1000).Text("x").Bytes()},
        {"text of 15 bytes", Layout().Int(2).Text("M").Int(1).Int(1).Text("123456789012345").Bytes()},
        {"negative text length", Layout().Int(2).Text("M").Int(1).Int(1).Int(-4).Raw("abcd").Bytes()},
        // Texts no page holds: the writer never writes them.
        {"a NUL in a text", Layout().Int(2).Text("M").Int(1).Int(1).Text(QByteArray("a\0b", 3)).Bytes()},
        {"a NUL in the model", Layout().Int(2).Text(QByteArray("M\0", 2)).Int(1).Int(1).Text("1").Bytes()},
        {"a byte of no character", Layout().Int(2).Text("M").Int(1).Int(1).Text("1\xff").Bytes()},
        {"a lead byte without its trail", Layout().Int(2).Text("M").Int(1).Int(1).Text("\xb2").Bytes()},
        {"a control character", Layout().Int(2).Text("M").Int(1).Int(1).Text("1\t2").Bytes()},
        {"bytes after the last group", good + QByteArray(4, '\0')},
    };
    WrenProjectFile file;
    // The uncut file must decode first, otherwise the cases cut from it would prove nothing.
    ASSERT_TRUE(DecodeProjectFile(good, &file));
    for (const auto& c : cases) {
        // Starts from a filled copy, because a refused file must leave the caller's values as they
        // were.
        WrenProjectFile kept = file;
        EXPECT_FALSE(DecodeProjectFile(c.bytes, &kept)) << c.name;
        EXPECT_EQ(kept.values, file.values) << c.name;
    }
    // Fourteen bytes are the most a text holds.
    ASSERT_TRUE(DecodeProjectFile(Layout().Int(2).Text("12345678901234").Int(1).Int(1).Text("").Bytes(), &file));
    EXPECT_EQ(file.model, "12345678901234");
    EXPECT_EQ(file.values[0][0], "");
}

TEST(WrenProjectFile, TextsTooLongForTheFormatAreNotWritten)
{
    QByteArray bytes;
    EncodeError error;
    // Fifteen bytes, one over the limit, which the model shares with the values.
    EXPECT_FALSE(EncodeProjectFile(QStringLiteral("123456789012345"), Table({{"1"}}), &bytes, &error));
    EXPECT_TRUE(error.model);
    // Seven characters of code page 936 are fourteen bytes; eight are too many.
    EXPECT_TRUE(EncodeProjectFile(QString(), Table({{"测试测试测试测"}}), &bytes, &error));
    EXPECT_FALSE(EncodeProjectFile(QString(), Table({{"1"}, {"2", "测试测试测试测试"}}), &bytes, &error));
    EXPECT_FALSE(error.model);
    // Zero-based position of the offending value: the second group's second entry, past three
    // checks that pass. The same error object was marked for the model by the first call, so the
    // flag checked above must also have been cleared since.
    EXPECT_EQ(error.group, 1);
    EXPECT_EQ(error.entry, 1);
    // Nor is a text that would not read back: a NUL, another control
    // character, a byte of no character of code page 936 (as a damaged data
    // file may give).
    for (const QString& bad : {QStringLiteral("0") + QChar(0) + QStringLiteral("x"), QStringLiteral("1\r"),
                               QString(QChar(0xF7FF))}) {
        // The bad text is put in directly as a QString, since Table() would cut it at the NUL.
        ParamTable table = Table({{"0"}});
        table[0].entries[0].value = bad;
        EXPECT_FALSE(EncodeProjectFile(QString(), table, &bytes, &error)) << bad.toStdString();
        EXPECT_EQ(error.entry, 0);
    }
}

} // namespace
