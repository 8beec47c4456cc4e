// Group 14 as the set values of the function blocks: where each entry lies
// in the drive's block area, the value a record holds there (what a download
// writes), what a record can take, and a project file's two copies made one.
#include "ladder/coilcheck.h"
#include "ladder/setvalues.h"
#include "support/laddertext.h"

#include <gtest/gtest.h>

namespace {

constexpr int kSetValueInputs = 8;

// A new project's blocks with group 14 showing them, T1 and C1 used.
struct SetValueProject {
    SetValueProject()
    {
        program.InitFunctionBlockDefaults();
        program.m_Program[0] = LineOf("I01---------7T01");
        program.m_Program[1] = LineOf("I01---------7C01");
        params.resize(kSetValueGroup + 1);
        params[kSetValueGroup].entries.resize(kSetValueCount, ParamEntry {{}, {}, QStringLiteral("0"), {}});
        ShowSetValues(program, params);
    }
    QString& Text(int entry) { return params[kSetValueGroup].entries[size_t(entry)].value; }

    LadderProgram program;
    ParamTable params;
};

// Registers as the drive's block area lays group 14 out: the timers' two
// set values at 0xA200 + 5i + 1 and + 2, the counters' at 0xA200 + 4j + 42,
// the AS blocks' three from 0xA291 + 5k, the MD blocks' from 0xA2A5 + 5k.
TEST(SetValueTable, EachEntryIsARegisterOfItsBlock)
{
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(SetValueRegister(2 * i), 0xA200 + 5 * i + 1) << i;
        EXPECT_EQ(SetValueRegister(2 * i + 1), 0xA200 + 5 * i + 2) << i;
        EXPECT_EQ(SetValueEntry(BlockKind::Timer, i + 1, BlockField::Preset2), 2 * i + 1);
    }
    for (int j = 0; j < 8; ++j)
        EXPECT_EQ(SetValueRegister(16 + j), 0xA200 + 4 * j + 42) << j;
    for (int k = 0; k < 4; ++k) {
        for (int v = 0; v < 3; ++v) {
            EXPECT_EQ(SetValueRegister(24 + 3 * k + v), 0xA291 + 5 * k + v) << k;
            EXPECT_EQ(SetValueRegister(36 + 3 * k + v), 0xA2A5 + 5 * k + v) << k;
        }
    }
    EXPECT_EQ(SetValueEntry(BlockKind::Md, 1, BlockField::Value3), 38);
    EXPECT_EQ(SetValueEntry(BlockKind::F, 1, BlockField::Set), -1);
}

// Each entry is the register a download of its block writes: a constant's
// number, a reference's code, whatever the block makes of it.
TEST(SetValueTable, AnEntryIsWhatADownloadWritesThere)
{
    LadderProgram program;
    program.InitFunctionBlockDefaults();
    SetRecord(program, BlockKind::Timer, 1, "71 0123 4c6f 00 72 a00202"); // mode 7: 12.3 s, then MD2
    SetRecord(program, BlockKind::Timer, 2, "11 c200 4c6f 00 71 000000"); // mode 1: C2
    SetRecord(program, BlockKind::Counter, 1, "20 065535 4901 4c6f");
    SetRecord(program, BlockKind::As, 1, "012345 200301 400200 010f");    // 12345, T03 (off), V02
    SetRecord(program, BlockKind::Md, 4, "600400 300800 500100 0000");    // MD04, C08, AS01
    for (int k = 0; k < kSetValueCount; ++k) {
        const SetValuePlace place = SetValuePlaceOf(k);
        EncodedBlock encoded;
        ASSERT_TRUE(EncodeBlock(place.kind, BlockRecord(program, place.kind, place.n), {kSetValueInputs, {}}, &encoded,
                                nullptr))
            << k;
        // A timer below mode 7 sends no second preset.
        if (2 * place.reg + 1 >= int(encoded.data.size()))
            continue;
        const int written = encoded.data[size_t(2 * place.reg)] << 8 | encoded.data[size_t(2 * place.reg + 1)];
        EXPECT_EQ(SetValueOf(program, k), written) << k;
    }
    EXPECT_EQ(SetValueOf(program, 0), 123);
    EXPECT_EQ(SetValueOf(program, 1), 0x51);
    EXPECT_EQ(SetValueOf(program, 2), 0x21);
    EXPECT_EQ(SetValueOf(program, 16), 65535);
    EXPECT_EQ(SetValueOf(program, 25), 0x12);
    EXPECT_EQ(SetValueOf(program, 45), 0x53);
}

// A record takes a value as it is, a constant as digits and a reference as
// the element of that code, or refuses it whole and stays as it was.
TEST(SetValueTable, ARecordTakesAValueWholeOrNotAtAll)
{
    const struct {
        const char* why;
        int entry;
        int value;
        bool taken;
    } cases[] = {
        {"a timer's four digits", 0, 9999, true},
        {"more than a timer keeps", 0, 10000, false},
        {"a counter's sixteen bits", 16, 65535, true},
        {"a reference takes a code: T06", 2, 0x05, true},
        {"a reference takes a code: AS04", 2, 0x43, true},
        {"the code of no element", 2, 0x30, false},
        {"no code at all", 2, 5000, false},
        {"an AS value by reference: C08", 25, 0x27, true},
        {"an AS constant", 24, 65535, true},
        {"a divisor by reference: T01", 38, 0x00, true},
        {"beyond sixteen bits", 36, 65536, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        LadderProgram program;
        program.InitFunctionBlockDefaults();
        SetRecord(program, BlockKind::Timer, 2, "11 c200 4c6f 00 71 000000");
        SetRecord(program, BlockKind::As, 1, "012345 200301 400200 010f");
        SetRecord(program, BlockKind::Md, 1, "000001 000001 200100 0000"); // Value3: T01
        const SetValuePlace place = SetValuePlaceOf(c.entry);
        const auto before = BlockRecord(program, place.kind, place.n);
        const std::vector<BYTE> kept(before.begin(), before.end());
        const std::optional<int> held = SetValueOf(program, c.entry);
        EXPECT_EQ(PutSetValue(program, c.entry, c.value), c.taken);
        EXPECT_EQ(SetValueOf(program, c.entry), c.taken ? std::optional<int>(c.value) : held);
        if (!c.taken) {
            const auto after = BlockRecord(program, place.kind, place.n);
            EXPECT_EQ(std::vector<BYTE>(after.begin(), after.end()), kept);
        }
    }
}

TEST(SetValueTable, AnEntryTextIsADecimalNumber)
{
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"0050", 50}, {"0", 0}, {"65535", 65535}, {"00000000065535", 65535}, {"65536", std::nullopt},
        {"", std::nullopt}, {"-1", std::nullopt}, {" 5", std::nullopt}, {"5.0", std::nullopt}, {"1e3", std::nullopt},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(SetValueNumber(QString::fromLatin1(text)), value) << text;
}

// Group 14 follows the blocks; an entry that holds the number already keeps
// its text.
TEST(SetValueTable, GroupFourteenShowsTheBlocks)
{
    SetValueProject project;
    EXPECT_EQ(project.Text(0), "0");
    EXPECT_EQ(project.Text(36), "1"); // a new MD block's values are 1
    SetRecord(project.program, BlockKind::Timer, 1, "11 0050 4c6f 00 71 000000");
    project.Text(16) = "0000";
    const std::vector<SetValueChange> changes = ShowSetValues(project.program, project.params);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].entry, 0);
    EXPECT_EQ(changes[0].before, "0");
    EXPECT_EQ(changes[0].after, "50");
    EXPECT_EQ(project.Text(0), "50");
    EXPECT_EQ(project.Text(16), "0000");
}

// An older file's two copies: what a download writes is the program's,
// every other register group 14's, unless its record cannot hold it.
TEST(SetValueTable, AFilesCopiesJoinAsTheDriveHoldsThemOnceTheProgramIsWritten)
{
    SetValueProject file;
    SetRecord(file.program, BlockKind::Timer, 1, "11 0050 4c6f 00 71 000000"); // used, mode 1
    SetRecord(file.program, BlockKind::Counter, 1, "20 000010 4901 4c6f");     // used
    file.Text(0) = "0";     // T1's preset: the program's 50
    file.Text(1) = "7";     // T1's second preset, which mode 1 never sends
    file.Text(2) = "30";    // T2, no coil
    file.Text(4) = "12000"; // T3, more than its record keeps
    file.Text(16) = "010";  // C1 as the program holds it
    const std::vector<SetValueChange> changes = JoinSetValues(file.program, file.params);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(SetValueChangesText(changes), QStringLiteral(
        "Group 14 holds the set values of the program's function blocks, which the drive keeps once the program is "
        "written. This file's group 14 differed from its program; group 14 now shows the program's values:\n"
        "14-00: 0 -> 50\n14-04: 12000 -> 0"));
    EXPECT_EQ(SetValueOf(file.program, 1), 7);
    EXPECT_EQ(SetValueOf(file.program, 2), 30);
    EXPECT_EQ(file.Text(1), "7");
    EXPECT_EQ(file.Text(16), "010");
    EXPECT_EQ(SetValueChangesText({}), QString());
}

// The refusals name the entry, the block's field and what it takes; all or
// none of group 14 goes into the records.
TEST(SetValueTable, ARefusalNamesTheEntryAndTheBlocksField)
{
    SetValueProject project;
    SetRecord(project.program, BlockKind::Timer, 2, "11 c200 4c6f 00 71 000000");
    EXPECT_EQ(SetValueRefusal(project.program, 0, "10000"),
              "14-00: 10000 cannot be held by T1 Preset of the program, which takes 0~9999.");
    EXPECT_EQ(SetValueRefusal(project.program, 2, "5000"),
              "14-02: 5000 cannot be held by T2 Preset of the program: it refers to an element there, and 5000 is the "
              "code of none.");
    EXPECT_EQ(SetValueRefusal(project.program, 2, "5"), QString());

    std::vector<QString> texts = SetValueTexts(project.params);
    texts[0] = "44";
    texts[2] = "5000";
    QString why;
    EXPECT_FALSE(TakeSetValues(texts, project.program, &why));
    EXPECT_TRUE(why.startsWith("14-02: 5000"));
    EXPECT_EQ(SetValueOf(project.program, 0), 0);
    texts[2] = "5";
    EXPECT_TRUE(TakeSetValues(texts, project.program, &why));
    EXPECT_EQ(SetValueOf(project.program, 0), 44);
    EXPECT_EQ(TextOf(project.program.m_Program[0]), "I01---------7T01"); // the lines are no set values
}

} // namespace
