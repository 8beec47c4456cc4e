#include "ladder/setvalues.h"
#include "lynx/projectfile.h"
#include "lynx/strings.h"
#include "platform/binarystream.h"
#include "support/lynxappfixture.h"
#include "testing/damagedproject.h"

#include <cstring>

namespace {

using lynx::CLynxDoc;

// Byte patterns that tell the sections of the ladder block apart.
BYTE Pattern(int section, int index) { return BYTE(section * 16 + index % 16 + 1); }

// A project file written by hand from the published layout: model 425 at
// 60 Hz, a title and a third note, ladder header 7, one program line, one
// link, a comment row (row 5) with one comment line, every block record a
// pattern of its own, no symbols, and values for three entries of group 00
// and one of group 01.
QByteArray HandBuiltProject(QByteArray* valuesSection = nullptr)
{
    QByteArray f;
    f += QByteArray::fromHex("0200" "0000" "01000000") + QByteArray("LYNX", 4) + QByteArray(8, '\0');
    f += QByteArray::fromHex("a9010000" "01000000"); // 425, 60 Hz
    QByteArray title(248, '\0');
    std::memcpy(title.data(), "Pump 3", 6);           // title at offset 28
    std::memcpy(title.data() + 225 - 28, "Note", 4);  // note 3 at offset 225
    f += title;
    f += QByteArray::fromHex("07000000"); // offset 276
    for (int line = 0; line < 80; ++line) {
        QByteArray bytes("   \0   \0   \0    ", 16);
        if (line == 0)
            bytes = QByteArray("I01\0   \0   \0\x07T01", 16);
        f += bytes;
    }
    QByteArray links(1280, '\0');
    links[2] = 1;
    f += links;
    QByteArray rowKinds(200, '\0');
    rowKinds[5] = 1;
    f += rowKinds;
    // Counters, timers, comparators, F blocks, AS and MD records.
    const int sizes[6] = {80, 160, 160, 160, 80, 80};
    for (int section = 0; section < 6; ++section)
        for (int i = 0; i < sizes[section]; ++i)
            f += char(Pattern(section, i));
    f += QByteArray(4, '\0'); // no symbol lists, offset 3760
    for (int line = 0; line < 800; ++line) {
        if (line == 5 * 4) {
            f += QByteArray::fromHex("0a000000") + "Start pump";
        } else {
            f += QByteArray(4, '\0');
        }
    }
    QByteArray values;
    values += QByteArray::fromHex("02000000" "03000000");
    values += QByteArray::fromHex("01000000") + "1" + QByteArray::fromHex("01000000") + "2";
    values += QByteArray::fromHex("04000000") + "3.25";
    values += QByteArray::fromHex("01000000" "01000000") + "7";
    if (valuesSection)
        *valuesSection = values;
    return f + values;
}

// The values section the writer gives for a table.
QByteArray ValuesSection(const ParamTable& table)
{
    BinaryWriter out;
    out.WriteInt32(std::int32_t(table.size()));
    for (const ParamGroup& group : table) {
        out.WriteInt32(std::int32_t(group.entries.size()));
        for (const ParamEntry& entry : group.entries) {
            const QByteArray bytes = entry.value.toLatin1();
            out.WriteInt32(std::int32_t(bytes.size()));
            out.WriteBytes(bytes.constData(), bytes.size());
        }
    }
    return out.Data();
}

class LynxProjectFile : public LynxFixture {
protected:
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
};

TEST_F(LynxProjectFile, HandBuiltFileReadsFieldByFieldAndWritesBackByteForByte)
{
    QByteArray values;
    const QByteArray file = HandBuiltProject(&values);
    ASSERT_EQ(file.size() - values.size(), 3764 + 800 * 4 + 10);
    WriteFile(Path("hand.lxp"), file);

    auto doc = MakeDoc(1205, 0); // another model and base than the file's
    int model = 1205;
    int freqBase = 0;
    ASSERT_TRUE(doc->ReadProjectFile(Path("hand.lxp"), &model, &freqBase)) << doc->m_strError.toStdString();
    EXPECT_EQ(model, 425);
    EXPECT_EQ(freqBase, 1);
    EXPECT_EQ(doc->m_PrintTitle.Text(PrintTitle::Title), "Pump 3");
    EXPECT_EQ(doc->m_PrintTitle.Text(PrintTitle::Note3), "Note");
    EXPECT_EQ(doc->m_PrintTitle.Text(PrintTitle::Company), "");
    EXPECT_EQ(doc->m_nLadderHeader, 7);
    EXPECT_EQ(ElementText(doc->m_Program[0], 0), "I01");
    EXPECT_EQ(ElementText(doc->m_Program[0], 3), "T01");
    EXPECT_EQ(doc->m_Links[0][2], 1);
    EXPECT_EQ(doc->m_RowKind[5], 1);
    EXPECT_EQ(doc->m_nRowCount, 81);
    EXPECT_EQ(doc->m_CounterBlocks[1][0], Pattern(0, 10));
    EXPECT_EQ(doc->m_TimerBlocks[7][19], Pattern(1, 159));
    EXPECT_EQ(doc->m_AnalogBlocks[0][3], Pattern(2, 3));
    EXPECT_EQ(doc->m_FBlocks[2][0], Pattern(3, 40));
    EXPECT_EQ(doc->m_AsBlocks[3][19], Pattern(4, 79));
    EXPECT_EQ(doc->m_MdBlocks[0][0], Pattern(5, 0));
    EXPECT_EQ(QByteArray(doc->m_RungComments[5][0].data()), "Start pump");
    // The file's values; the entries it does not reach keep the factory
    // values of the file's model (425) and base (60 Hz).
    const ParamTable& p = doc->m_Params;
    EXPECT_EQ(p[0].entries[0].value, "1");
    EXPECT_EQ(p[0].entries[2].value, "3.25");
    EXPECT_EQ(p[1].entries[0].value, "7");
    EXPECT_EQ(p[1].entries[0].factory, "9");
    EXPECT_EQ(p[0].entries[8].value, "60.00");
    EXPECT_EQ(p[1].entries[1].value, "440.0");
    EXPECT_EQ(p[2].entries[0].factory, "12.5");
    EXPECT_EQ(p[2].entries[1].value, "36.0");

    // The file's group 14 (the factory values) and its blocks differ: T1,
    // which the program uses, opens with its record's preset, and every
    // other record that holds a set value takes group 14's.
    EXPECT_EQ(p[14].entries[0].value, "1314");
    EXPECT_TRUE(doc->m_strOpenNote.endsWith("\n14-00: 0 -> 1314")) << doc->m_strOpenNote.toStdString();
    for (int k = 0; k < kSetValueCount; ++k) {
        if (const std::optional<int> held = SetValueOf(*doc, k)) {
            EXPECT_EQ(QString::number(*held), p[14].entries[size_t(k)].value) << k;
        }
    }

    // Written back, the file is the same but for those records up to its
    // values section, which holds every entry of the table.
    ASSERT_TRUE(doc->WriteProjectFile(Path("back.lxp"), model, freqBase));
    const QByteArray back = ReadFile(Path("back.lxp"));
    const qsizetype ladderEnd = file.size() - values.size();
    constexpr qsizetype kRecords = 3040; // counters 80, timers 160, comparators and F 320, AS and MD 160
    EXPECT_EQ(back.left(kRecords), file.left(kRecords));
    EXPECT_EQ(back.mid(kRecords + 240, 320), file.mid(kRecords + 240, 320));
    EXPECT_EQ(back.mid(kRecords + 720, ladderEnd - kRecords - 720), file.mid(kRecords + 720, ladderEnd - kRecords - 720));
    EXPECT_EQ(back.mid(ladderEnd), ValuesSection(p));
    EXPECT_TRUE(script.Messages().isEmpty());
}

TEST_F(LynxProjectFile, SavedProjectReopensUnchangedAndSavesTheSameBytes)
{
    auto doc = MakeDoc(208, 1);
    doc->m_PrintTitle.SetText(PrintTitle::Author, QStringLiteral("王工"));
    doc->m_Program[3][0] = 'M';
    doc->m_RowKind[0] = 1;
    std::memcpy(doc->m_RungComments[0][1].data(), "\xb1\xc3 pump", 7); // GBK bytes stay bytes
    doc->m_pElemNote->AddList(SYM_I)->SetSymbol(2, QStringLiteral("启动"));
    doc->m_Params[5].entries[48].value = QStringLiteral("3600.0");
    doc->m_Params[12].entries[0].value = QStringLiteral("00777");
    ASSERT_TRUE(doc->WriteProjectFile(Path("a.lxp"), 208, 1));
    const QByteArray first = ReadFile(Path("a.lxp"));

    auto reread = MakeDoc();
    int model = 0;
    int freqBase = 0;
    ASSERT_TRUE(reread->ReadProjectFile(Path("a.lxp"), &model, &freqBase));
    EXPECT_EQ(model, 208);
    EXPECT_EQ(freqBase, 1);
    EXPECT_EQ(reread->m_Params, doc->m_Params);
    EXPECT_EQ(reread->m_PrintTitle, doc->m_PrintTitle);
    EXPECT_EQ(reread->m_Program, doc->m_Program);
    EXPECT_EQ(reread->m_RungComments, doc->m_RungComments);
    EXPECT_EQ(reread->m_nRowCount, 81);
    EXPECT_EQ(reread->m_pElemNote->FindList(SYM_I)->GetSymbol(2), QStringLiteral("启动"));
    ASSERT_TRUE(reread->WriteProjectFile(Path("b.lxp"), model, freqBase));
    EXPECT_EQ(ReadFile(Path("b.lxp")), first);
}

// Every header the format allows opens; anything else is refused with its
// text, and the document keeps what it held.
TEST_F(LynxProjectFile, HeadersAndDamagedFiles)
{
    QByteArray values;
    const QByteArray good = HandBuiltProject(&values);
    const auto with = [&](qsizetype offset, const QByteArray& bytes) {
        return QByteArray(good).replace(offset, bytes.size(), bytes);
    };
    const qsizetype valuesAt = good.size() - values.size();
    // Values sections that are whole but list what the table does not hold.
    QByteArray groups17 = QByteArray::fromHex("11000000");
    for (int g = 0; g < 17; ++g)
        groups17 += QByteArray(4, '\0');
    QByteArray entries22 = QByteArray::fromHex("01000000" "16000000");
    for (int e = 0; e < 22; ++e)
        entries22 += QByteArray::fromHex("01000000") + "0";
    // The hand-built values, for texts no page holds in their place.
    ParamTable handValues(2);
    for (const auto& [group, value] : {std::pair {0, "1"}, {0, "2"}, {0, "3.25"}, {1, "7"}}) {
        handValues[size_t(group)].entries.emplace_back();
        handValues[size_t(group)].entries.back().value = QString::fromLatin1(value);
    }
    const QString notOpened = QString::fromUtf8("无法打开文件!");
    const QString tooNew = QString::fromUtf8("当前程序版本太旧，不能打开该工程!请下载最新版本!");
    const QString damaged = QString::fromUtf8("文件已损坏或不完整,无法打开!");
    const QString beyondDataFile = QString::fromUtf8("工程文件的参数多于PARAM.DAT,无法打开!");
    const struct {
        const char* name;
        QByteArray file;
        QString error; // "" opens
    } cases[] = {
        {"version 2", good, ""},
        {"version 1", with(0, QByteArray::fromHex("0100")), ""},
        {"version 0", with(0, QByteArray::fromHex("0000")), ""},
        {"another text", with(8, "OTHERTOOL"), ""},
        {"19 bytes", good.left(19), notOpened},
        {"marker 2", with(4, QByteArray::fromHex("02000000")), notOpened},
        {"version 3", with(0, QByteArray::fromHex("0300")), tooNew},
        {"cut in the ladder block", good.left(3000), damaged},
        {"cut in the comments", good.left(3764 + 100), damaged},
        {"no values section", good.left(valuesAt), damaged},
        {"cut in a value", good.left(good.size() - 1), damaged},
        {"a value of 9 bytes", good.left(good.size() - 5) + QByteArray::fromHex("09000000") + "123456789", ""},
        {"a value of 10 bytes", good.left(good.size() - 5) + QByteArray::fromHex("0a000000") + "1234567890", damaged},
        {"a count beyond the data", with(valuesAt, QByteArray::fromHex("ffffff7f")), damaged},
        {"more groups than the table", good.left(valuesAt) + groups17, beyondDataFile},
        {"more entries than the group", good.left(valuesAt) + entries22, beyondDataFile},
        {"121 comment rows", with(2840, QByteArray(121, '\1')), damaged},
        {"every value of 0xFF bytes", WithValueTextsOf(good, handValues, 0, '\xff'), damaged},
        {"every value of NUL bytes", WithValueTextsOf(good, handValues, 0, '\0'), damaged},
        {"a lead byte without its trail", good.left(good.size() - 5) + QByteArray::fromHex("02000000" "817f"), damaged},
        {"a file of NUL bytes", QByteArray(good.size(), '\0'), notOpened},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(Path("case.lxp"), c.file);
        auto doc = MakeDoc(405, 0);
        doc->m_Params[0].entries[5].value = QStringLiteral("kept");
        doc->m_Program[0][0] = 'Q';
        int model = 405;
        int freqBase = 0;
        const bool opened = doc->ReadProjectFile(Path("case.lxp"), &model, &freqBase);
        EXPECT_EQ(opened, c.error.isEmpty());
        if (opened)
            continue;
        EXPECT_EQ(doc->m_strError, c.error);
        EXPECT_EQ(model, 405);
        EXPECT_EQ(freqBase, 0);
        EXPECT_EQ(doc->m_Params[0].entries[5].value, "kept");
        EXPECT_EQ(doc->m_Params[2].entries[1].factory, "6.8");
        EXPECT_EQ(doc->m_Program[0][0], 'Q');
    }
    auto doc = MakeDoc();
    int model = 0;
    int freqBase = 0;
    EXPECT_FALSE(doc->ReadProjectFile(Path("missing.lxp"), &model, &freqBase));
    EXPECT_EQ(doc->m_strError, notOpened);
}

// A comment line stored longer than 52 bytes fills the line and the next
// length follows the 52 bytes read, as the format's writer left them.
TEST_F(LynxProjectFile, LongCommentLineReadsItsFirst52Bytes)
{
    QByteArray file = HandBuiltProject();
    const int comments = 3764;
    file.replace(comments, 4, QByteArray::fromHex("3c000000") + QByteArray(52, 'A')); // length 60
    WriteFile(Path("long.lxp"), file);
    auto doc = MakeDoc();
    int model = 0;
    int freqBase = 0;
    ASSERT_TRUE(doc->ReadProjectFile(Path("long.lxp"), &model, &freqBase)) << doc->m_strError.toStdString();
    EXPECT_EQ(QByteArray(doc->m_RungComments[0][0].data(), 52), QByteArray(52, 'A'));
    EXPECT_EQ(QByteArray(doc->m_RungComments[5][0].data()), "Start pump");
}

TEST_F(LynxProjectFile, FailedSavesSayWhyAndKeepTheOldFile)
{
    auto doc = MakeDoc();
    ASSERT_TRUE(doc->WriteProjectFile(Path("p.lxp"), 1205, 0));
    const QByteArray old = ReadFile(Path("p.lxp"));

    doc->m_Params[0].entries[5].value = QStringLiteral("1234567890");
    EXPECT_FALSE(doc->WriteProjectFile(Path("p.lxp"), 1205, 0));
    const QString unstorable = QString::fromUtf8("参数00-05的值无法保存:工程文件的值最多9个字节(GBK),且不含控制字符!");
    EXPECT_EQ(script.LastMessage(), unstorable);
    // Nor a value that would not read back, from a damaged data file, say.
    doc->m_Params[0].entries[5].value = QStringLiteral("1\t2");
    EXPECT_FALSE(doc->WriteProjectFile(Path("p.lxp"), 1205, 0));
    EXPECT_EQ(script.LastMessage(), unstorable);
    doc->m_Params[0].entries[5].value = QStringLiteral("1");
    EXPECT_FALSE(doc->WriteProjectFile(Path("no folder/p.lxp"), 1205, 0));
    EXPECT_EQ(script.LastMessage(),
              QString::fromUtf8("无法保存文件!\n") + Path("no folder/p.lxp") + ": " + qt_error_string(ENOENT));
    EXPECT_EQ(ReadFile(Path("p.lxp")), old);
}

} // namespace
