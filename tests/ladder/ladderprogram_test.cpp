/*
 * Pins down the in-memory ladder program and its symbol notes at the level of raw bytes. One group
 * of tests checks a blank program, the default block records and the mapping from view rows to
 * program lines. Another checks the helpers that decode a 16-byte line into element names, which
 * the notes then take as lookup keys. The last one writes notes to a byte stream, reads them back
 * and cuts the stream short. Each test builds its own objects, so order does not matter.
 */
#include "ladder/ladderprogram.h"
#include "platform/binarystream.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Widens the first count bytes to int so that a failed comparison prints numbers; count must not
// exceed N.
template <size_t N>
std::vector<int> Bytes(const std::array<BYTE, N>& record, size_t count)
{
    return std::vector<int>(record.begin(), record.begin() + count);
}

TEST(LadderProgram, NewProgramIsBlank)
{
    const LadderProgram program;
    EXPECT_EQ(program.m_nRowCount, 80);
    EXPECT_EQ(program.m_nLadderHeader, 0);
    // Bytes 3, 7 and 11 are the wires between the four element slots; unwired is binary 0, not the
    // character '0'.
    for (const LadderLine& line : program.m_Program)
        for (int b = 0; b < 16; ++b)
            EXPECT_EQ(line[b], (b == 3 || b == 7 || b == 11) ? 0 : ' ') << b;
    for (const LadderLinkRow& links : program.m_Links)
        EXPECT_EQ(links, LadderLinkRow{});
    EXPECT_EQ(program.m_RowKind, (std::array<BYTE, kViewRows>{}));
    EXPECT_TRUE(program.m_pElemNote->Lists().empty());
    EXPECT_EQ(program.LineOfRow(79), 79);
}

TEST(LadderProgram, FunctionBlockDefaults)
{
    LadderProgram program;
    program.m_AnalogBlocks[2][0] = 0x55; // byte 0 of a comparator is left alone
    program.InitFunctionBlockDefaults();

    // Byte 0 is 0x80 plus the one-based block number: index 0 gives 0x81, index 7 below gives
    // 0x88.
    EXPECT_EQ(Bytes(program.m_CounterBlocks[0], 10), (std::vector<int>{0x81, 0x10, 0, 0, 0, 'L', 'o', 'L', 'o', 0}));
    EXPECT_EQ(Bytes(program.m_TimerBlocks[7], 13),
              (std::vector<int>{0x88, 0x11, 0, 0, 'L', 'o', 0, 'q', 0, 0, 0, 0, 0}));
    EXPECT_EQ(Bytes(program.m_AnalogBlocks[2], 13),
              (std::vector<int>{0x55, 0x10, 0xB1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0}));
    // Bytes 7-9 and 10-12 each hold the digits 00050, two to a byte.
    EXPECT_EQ(Bytes(program.m_FBlocks[3], 19),
              (std::vector<int>{0x84, 0, 0, 0, 0, 0, 0, 0, 0, 0x50, 0, 0, 0x50, 'L', 'o', 'L', 'o', 0, 0}));
    EXPECT_EQ(Bytes(program.m_AsBlocks[3], 12), (std::vector<int>{0x84, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // V1 = V2 = V3 = 1: an MD block of a new program computes 1 x 1 / 1.
    EXPECT_EQ(Bytes(program.m_MdBlocks[1], 12), (std::vector<int>{0x82, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0}));
}

TEST(LadderProgram, RowsAndLines)
{
    LadderProgram program;
    program.m_RowKind[0] = 1;
    // kViewRows is one past the last valid row index, so it cannot be mistaken for a line.
    EXPECT_EQ(program.LineOfRow(0), kViewRows); // a comment row has no line
    EXPECT_EQ(program.LineOfRow(1), 0);
    program.m_RowKind[0] = 0;
    EXPECT_EQ(program.LineOfRow(1), 1);
}

TEST(LadderProgram, ElementCodesAndDigits)
{
    EXPECT_EQ(ElementCodeFromLetter('I'), ELEM_I);
    EXPECT_EQ(ElementCodeFromLetter('f'), ELEM_f);
    EXPECT_EQ(ElementCodeFromLetter('D'), ELEM_NONE);
    EXPECT_EQ(ElementLetterFromCode(10), 'm');
    EXPECT_EQ(ElementLetterFromCode(15), ' ');
    EXPECT_EQ(CoilKindOf('A', 'S'), COIL_AS);
    // The second letter alone does not make an AS coil: the first byte here is the number 7, not
    // 'A'.
    EXPECT_EQ(CoilKindOf(7, 'S'), COIL_NONE);
    EXPECT_EQ(CoilKindOf('M', 'D'), COIL_MD);

    // Only capitals count as hex 10-15. The lowercase codes yield their low four bits: 'a' is
    // 0x61, hence 1.
    const std::pair<char, int> digits[] = {{'0', 0}, {'F', 15}, {'a', 1}, {'f', 6}, {'G', -1}, {char(0x69), 9}, {'9', 9}};
    for (const auto& [c, value] : digits)
        EXPECT_EQ(HexDigitValue(c), value) << c;
    EXPECT_EQ(SlotNumber('0', 'F'), 15); // M0F is M15

    LadderLine line;
    line.fill(' ');
    const char text[] = "M0F-d00-I08-AS01";
    std::copy(text, text + 16, line.begin());
    EXPECT_EQ(ElementText(line, 0), "M0F");
    // An edge contact has no number, so its "00" is dropped.
    EXPECT_EQ(ElementText(line, 1), "d");
    EXPECT_EQ(ElementText(line, 2), "I08");
    EXPECT_EQ(ElementText(line, 3), "AS01");
}

TEST(SymbolList, KeepsNumberOrder)
{
    CSymbolList list(SYM_Q);
    // Setting an empty text on an unused number adds no entry.
    EXPECT_EQ(list.SetSymbol(5, QString()), 0);
    EXPECT_TRUE(list.Entries().empty());
    list.SetSymbol(7, "seven");
    list.SetSymbol(2, "two");
    list.SetSymbol(5, "five");
    EXPECT_EQ(list.SetSymbol(5, "FIVE"), 1);
    ASSERT_EQ(list.Entries().size(), 3u);
    EXPECT_EQ(list.Entries()[0].number, 2);
    EXPECT_EQ(list.Entries()[1].text, "FIVE");
    EXPECT_EQ(list.Entries()[2].number, 7);
    list.RemoveSymbol(2);
    EXPECT_EQ(list.GetSymbol(2), "");
}

TEST(ElemNote, SymbolLookup)
{
    CElemNote notes;
    // Symbol numbers start at 0, so number 0 answers to I01.
    notes.AddList(SYM_I)->SetSymbol(0, "start");
    notes.AddList(SYM_MD)->SetSymbol(1, "ratio");
    notes.AddList(SYM_M)->SetSymbol(0, "aux");
    EXPECT_EQ(notes.SymbolText("I01"), "start");
    EXPECT_EQ(notes.SymbolText("I0G"), "");
    EXPECT_EQ(notes.SymbolText("i01"), "");
    EXPECT_EQ(notes.SymbolText("MD02"), "ratio");
    // X does not form a two-letter type, so the lookup falls back to the M list and still reads
    // 01.
    EXPECT_EQ(notes.SymbolText("MX01"), "aux");
    EXPECT_EQ(CElemNote::TypeLetters(SYM_AS), "AS");
    EXPECT_EQ(CElemNote::TypeLetters(17), "I");
}

TEST(ElemNote, StoredForm)
{
    CElemNote notes;
    notes.AddList(SYM_Q)->SetSymbol(1, QString::fromUtf8("泵"));
    notes.AddList(SYM_T); // an empty list is still stored
    BinaryWriter out;
    ASSERT_TRUE(notes.Save(out));
    const QByteArray& bytes = out.Data();
    // List count (4), then per list its entry count and type (8); an entry is a 4-byte number and
    // a 2000-byte text field.
    ASSERT_EQ(bytes.size(), 4 + 8 + 2004 + 8);
    EXPECT_EQ(bytes.left(16), QByteArray::fromHex("02000000" "01000000" "02000000" "01000000"));
    EXPECT_EQ(bytes.mid(16, 3), QByteArray::fromHex("b1c300")); // GBK text and its NUL
    EXPECT_EQ(bytes.right(8), QByteArray::fromHex("00000000" "04000000"));

    CElemNote loaded;
    BinaryReader in(bytes);
    ASSERT_TRUE(loaded.Load(in));
    EXPECT_TRUE(in.AtEnd());
    ASSERT_EQ(loaded.Lists().size(), 2u);
    EXPECT_EQ(loaded.SymbolText("Q02"), QString::fromUtf8("泵"));
    EXPECT_EQ(loaded.Lists()[1]->type, SYM_T);

    // Counts that the data cannot hold are refused.
    for (qsizetype cut : {qsizetype(3), qsizetype(12), qsizetype(2000), bytes.size() - 1}) {
        // The cuts fall inside the list count, right after the first list's header, inside its
        // text field and one byte before the end.
        CElemNote truncated;
        const QByteArray head = bytes.left(cut);
        BinaryReader part(head);
        EXPECT_FALSE(truncated.Load(part)) << cut;
    }
}

} // namespace
