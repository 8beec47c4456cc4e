#include "ladder/ladderclipboard.h"
#include "ladder/ladderedit.h"
#include "support/laddertext.h"

#include <gtest/gtest.h>

namespace {

// Lines M01.. on the first n lines.
LadderProgram Numbered(int n)
{
    LadderProgram p;
    for (int i = 0; i < n; ++i)
        p.m_Program[size_t(i)] = LineOf(QString::asprintf("M%02X-   0   07Q01", i + 1).toStdString());
    return p;
}

std::string Letters(const LadderProgram& p, int line) { return TextOf(p.m_Program[size_t(line)]).substr(0, 3); }

TEST(LadderClipboard, CopyTakesTheSameBlockFromEitherEnd)
{
    LadderProgram p = Numbered(20);
    LadderBlockClipboard down;
    LadderBlockClipboard up;
    down.Copy(p, 10, 12);
    up.Copy(p, 12, 10);
    EXPECT_EQ(down.m_nClipRows, 3);
    EXPECT_EQ(down.m_nClipLines, 3);
    EXPECT_EQ(down.m_ClipProgram, up.m_ClipProgram);
    EXPECT_EQ(TextOf(down.m_ClipProgram[0]).substr(0, 3), "M0B");
    EXPECT_EQ(p.m_nLadderHeader, 0) << "Copy leaves the ladder header";
    EXPECT_EQ(Letters(p, 10), "M0B") << "Copy leaves the program";
    EXPECT_TRUE(down.m_bClipFromCopy && down.m_bClipValid && !down.m_bClipFromCut);
}

TEST(LadderClipboard, CutThenPasteTwiceInsertsTheBlockTwice)
{
    LadderProgram p = Numbered(6);
    p.m_RowKind[2] = 1; // a comment row between M02 and M03
    p.m_RungComments[2] = CommentOf("pump");
    p.m_nRowCount = 81;
    LadderBlockClipboard clip;
    clip.Cut(p, 1, 3); // M02, the comment, M03
    EXPECT_EQ(clip.m_nClipRows, 3);
    EXPECT_EQ(clip.m_nClipLines, 2);
    EXPECT_EQ(p.m_nRowCount, 80);
    EXPECT_EQ(Letters(p, 1), "M04");
    EXPECT_EQ(TextOf(p.m_Program[79]), "   0   0   0    ");

    for (int round = 0; round < 2; ++round)
        ASSERT_EQ(clip.Paste(p, 0), LadderBlockClipboard::PasteResult::Pasted);
    EXPECT_EQ(p.m_nRowCount, 82);
    // Rows: M02, pump, M03, M02, pump, M03, M01, M04 ...
    const char* lines[] = {"M02", "M03", "M02", "M03", "M01", "M04", "M05", "M06"};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(Letters(p, i), lines[i]) << i;
    EXPECT_TRUE(LadderEdit::IsCommentRow(p, 1));
    EXPECT_TRUE(LadderEdit::IsCommentRow(p, 4));
    EXPECT_STREQ(p.m_RungComments[4][0].data(), "pump");
}

TEST(LadderClipboard, PasteRefusedWhenTheProgramCannotTakeIt)
{
    LadderProgram p = Numbered(78); // two empty lines left at the end
    LadderBlockClipboard clip;
    clip.Copy(p, 0, 2);
    const LadderProgram before = Numbered(78);
    EXPECT_EQ(clip.Paste(p, 5), LadderBlockClipboard::PasteResult::BeyondRange);
    EXPECT_EQ(p.m_Program, before.m_Program);
    EXPECT_EQ(p.m_nRowCount, 80);

    // Comment rows may not grow beyond 120.
    LadderProgram comments;
    comments.m_RowKind[0] = 1;
    comments.m_nRowCount = 81;
    LadderBlockClipboard one;
    one.Copy(comments, 0, 0);
    comments.m_nRowCount = 200;
    std::fill(comments.m_RowKind.begin() + 80, comments.m_RowKind.end(), BYTE(1));
    EXPECT_EQ(one.Paste(comments, 0), LadderBlockClipboard::PasteResult::BeyondRange);
}

// A block cut from a linked chain: its links reach only its own lines, so
// pasted at row 0 or between other lines its first line takes no link from
// above, and the link inside it comes along whole.
TEST(LadderClipboard, PastedBlocksTakeNoLinkFromOutside)
{
    const auto chain = [] {
        LadderProgram p = Numbered(8);
        p.m_Program[3] = LineOf("M043   0   07Q01");
        p.m_Program[4] = LineOf("M055   0   07Q01");
        p.m_Program[5] = LineOf("M06u   0   07Q01");
        p.m_Links[4][2] = p.m_Links[5][2] = 3;
        return p;
    };
    for (const int row : {0, 2}) {
        SCOPED_TRACE(row);
        LadderProgram p = chain();
        LadderBlockClipboard clip;
        clip.Copy(p, 4, 5); // M05 (linked from M04 above) and M06
        ASSERT_EQ(clip.Paste(p, row), LadderBlockClipboard::PasteResult::Pasted);
        EXPECT_EQ(TextOf(p.m_Program[size_t(row)]), "M053   0   07Q01") << "no link from the line above";
        EXPECT_EQ(MarkersOf(p.m_Links[size_t(row)]), "000");
        EXPECT_EQ(TextOf(p.m_Program[size_t(row + 1)]), "M06u   0   07Q01");
        EXPECT_EQ(MarkersOf(p.m_Links[size_t(row + 1)]), "300");
    }
    // Cutting M05 and M06 leaves M04 with no link going down.
    LadderProgram p = chain();
    LadderBlockClipboard clip;
    clip.Cut(p, 4, 5);
    EXPECT_EQ(TextOf(p.m_Program[3]), "M04-   0   07Q01");
    EXPECT_EQ(MarkersOf(p.m_Links[4]), "000");
}

// Ends that meet at the edges of a pasted block belong to no one link: the
// block's first line, linked from above where it was copied, lands under a
// line whose link went down to the line now moved below the block, and the
// block's last line had a link going down. None of them joins.
TEST(LadderClipboard, PastedLinesJoinNoLineAroundThem)
{
    LadderProgram p = Numbered(8);
    p.m_Program[0] = LineOf("M013   0   07Q01"); // linked down to M02
    p.m_Program[1] = LineOf("M02u   0   07Q01");
    p.m_Links[1][2] = 3;
    p.m_Program[4] = LineOf("M053   0   07Q01"); // M05 to M06 to M07
    p.m_Program[5] = LineOf("M065   0   07Q01");
    p.m_Program[6] = LineOf("M07u   0   07Q01");
    p.m_Links[5][2] = p.m_Links[6][2] = 3;
    LadderBlockClipboard clip;
    clip.Copy(p, 5, 5); // M06: a link end from above and one going down
    ASSERT_EQ(clip.Paste(p, 1), LadderBlockClipboard::PasteResult::Pasted);
    EXPECT_EQ(TextOf(p.m_Program[0]), "M01-   0   07Q01");
    EXPECT_EQ(TextOf(p.m_Program[1]), "M06-   0   07Q01");
    EXPECT_EQ(MarkersOf(p.m_Links[1]), "000");
    EXPECT_EQ(TextOf(p.m_Program[2]), "M02-   0   07Q01");
    EXPECT_EQ(MarkersOf(p.m_Links[2]), "000");
    // The chain it came from is whole.
    EXPECT_EQ(TextOf(p.m_Program[6]), "M065   0   07Q01");
    EXPECT_EQ(MarkersOf(p.m_Links[6]), "300");
    EXPECT_EQ(MarkersOf(p.m_Links[7]), "300");
}

TEST(LadderClipboard, DeletingCommentRowsLeavesTheLines)
{
    LadderProgram p = Numbered(3);
    p.m_RowKind[1] = p.m_RowKind[2] = 1;
    p.m_nRowCount = 82;
    p.m_Links[0][2] = 3;
    LadderBlockClipboard::DeleteRows(p, 2, 1);
    EXPECT_EQ(p.m_nRowCount, 80);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Letters(p, i), QString::asprintf("M%02X", i + 1).toStdString());
    EXPECT_EQ(MarkersOf(p.m_Links[0]), "000") << "the first line takes no link";
}

} // namespace
