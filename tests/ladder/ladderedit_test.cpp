/*
 * Pins down how the LadderEdit functions change a ladder program kept as 16-character lines plus a
 * separate table of link markers. Tests build a LadderProgram, mostly with LineOf, call tools by
 * view row and column or by byte position, and compare results through TextOf and MarkersOf. A
 * vertical link lives in three places: a down mark on the upper line, an up mark on the lower
 * line, and a marker stored with the lower line. Much of the checking is that edits, deletions and
 * insertions keep those three in step. The rest covers comment rows, which shift view rows against
 * program lines, and the usage summary.
 */
#include "ladder/ladderedit.h"
#include "support/laddertext.h"

#include <gtest/gtest.h>

#include <functional>

using namespace LadderEdit;

namespace {

// Three contact slots of three blanks and a link character, then a four-character coil slot. The
// link characters sit at 3, 7 and 11, and '0' there means no wire. A freshly inserted line is
// different: sixteen spaces.
const std::string kBlank = "   0   0   0    ";

// Lines 0..n of a program as text.
std::vector<std::string> Lines(const LadderProgram& p, int count)
{
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i)
        lines.push_back(TextOf(p.m_Program[size_t(i)]));
    return lines;
}

// The wire and delete tools on one slot of line 1 (row 1), with line 2
// below it: (line 1, line 2's markers) before, the tool, line 1 after.
TEST(LadderEdit, SlotToolsGiveProgramBytes)
{
    struct Case {
        const char* name;
        std::string line;
        std::string markersHere; // line 1's link markers
        std::string markersBelow; // line 2's link markers
        int column;
        std::function<void(LadderProgram&, int pos)> tool;
        std::string after;
        std::string markersAfter;
    };
    const auto wire = [](LadderProgram& p, int pos) { DrawWire(p, pos); };
    const auto erase = [](LadderProgram& p, int) { EXPECT_EQ(DeleteAt(p, 1, 0), DeleteOutcome::Deleted); };
    const auto eraseCoil = [](LadderProgram& p, int) { EXPECT_EQ(DeleteAt(p, 1, 6), DeleteOutcome::Deleted); };
    const Case cases[] = {
        {"wire on an empty slot", kBlank, "000", "000", 2, wire, "   0----   0    ", "000"},
        {"wire over a contact", "I01-m02-   07Q01", "000", "000", 0, wire, "----m02-   07Q01", "000"},
        {"wire keeps a link from above", "   u   0   0    ", "300", "000", 0, wire, "---u   0   0    ", "300"},
        {"wire keeps a link going down", "   3   0   0    ", "000", "300", 0, wire, "---3   0   0    ", "000"},
        {"delete a contact", "I01-m02-   07Q01", "000", "000", 0, erase, "   0m02-   07Q01", "000"},
        {"delete keeps a link end", "I01u   0   0    ", "300", "000", 0, erase, "   u   0   0    ", "300"},
        {"delete a coil", "I01-   0   07Q01", "000", "000", 6, eraseCoil, "I01-   0   0    ", "000"},
    };
    for (const Case& c : cases) {
        LadderProgram p;
        p.m_Program[1] = LineOf(c.line);
        for (int k = 0; k < 3; ++k) {
            // Markers sit at bytes 2, 6 and 10 of a line's link row, one before the matching link
            // character in the text. "300" thus sets only byte 2 to 3.
            p.m_Links[1][size_t(4 * k + 2)] = BYTE(c.markersHere[size_t(k)] - '0');
            p.m_Links[2][size_t(4 * k + 2)] = BYTE(c.markersBelow[size_t(k)] - '0');
        }
        // Every tool gets the position, computed from the case's column; only the wire tool uses
        // it.
        c.tool(p, SlotPosition(p, 1, c.column, TOOL_LINE));
        EXPECT_EQ(TextOf(p.m_Program[1]), c.after) << c.name;
        EXPECT_EQ(MarkersOf(p.m_Links[1]), c.markersAfter) << c.name;
    }
}

// A vertical link at slot 1 between line L and L + 1; the wire tool and
// the contact editor at either end of it, on the first lines and in the
// middle of the program, leave both ends and the marker.
TEST(LadderEdit, EditsAtEitherEndKeepTheLink)
{
    const auto wire = [](LadderProgram& p, int pos) { DrawWire(p, pos); };
    const auto contact = [](LadderProgram& p, int pos) { WriteContact(p, pos, {'m', '0', '2', '-'}); };
    // The fourth byte given here is 0, against '-' for the contact above. Neither may replace the
    // '3' or 'u' already in the slot, or the link would lose an end.
    const auto blank = [](LadderProgram& p, int pos) { WriteContact(p, pos, {' ', ' ', ' ', 0}); };
    const std::pair<const char*, std::function<void(LadderProgram&, int)>> edits[] = {
        {"wire", wire}, {"contact", contact}, {"blank", blank}};
    for (const int upper : {0, 1, 40}) {
        for (const auto& [name, edit] : edits) {
            for (const int at : {upper, upper + 1}) {
                // A fresh program for each combination, so that damage or repair by one edit
                // cannot hide in the next.
                LadderProgram p;
                p.m_Program[size_t(upper)] = LineOf("I01-I023   0    ");
                p.m_Program[size_t(upper + 1)] = LineOf("M01-M02u   0    ");
                p.m_Links[size_t(upper + 1)][6] = 3;
                // Byte 4 of a line starts slot 1, whose link character is byte 7 and whose marker
                // is byte 6.
                edit(p, at * 16 + 4);
                SCOPED_TRACE(std::string(name) + " on line " + std::to_string(at) + " of the link from line "
                             + std::to_string(upper));
                EXPECT_EQ(TextOf(p.m_Program[size_t(upper)])[7], '3');
                EXPECT_EQ(TextOf(p.m_Program[size_t(upper + 1)])[7], 'u');
                EXPECT_EQ(MarkersOf(p.m_Links[size_t(upper + 1)]), "030");
                // An edit that did nothing would pass the three link checks, so the slot's name
                // must also have changed from the contact put there at the start.
                EXPECT_NE(TextOf(p.m_Program[size_t(at)]).substr(4, 3), at == upper ? "I02" : "M02") << "edited";
            }
        }
    }
}

// Lines that come to meet after a delete or an insert keep a link between
// them only when both its ends and its marker came along; otherwise every
// end of it goes, so that the drive, the drawing and the monitor agree.
TEST(LadderEdit, MovedLinesKeepOnlyWholeLinks)
{
    // Lines 2-3 and 3-4 linked at slot 0, and 5-6 at slot 2.
    const auto linked = [] {
        LadderProgram p;
        p.m_Program[2] = LineOf("I013   0   0    ");
        p.m_Program[3] = LineOf("I025   0   0    ");
        p.m_Program[4] = LineOf("I03u   0   0    ");
        p.m_Program[5] = LineOf("   0   0M013    ");
        p.m_Program[6] = LineOf("   0   0M02u    ");
        p.m_Links[3][2] = p.m_Links[4][2] = 3;
        p.m_Links[6][10] = 3;
        return p;
    };
    {
        SCOPED_TRACE("the middle of a chain deleted: its two links become one");
        LadderProgram p = linked();
        DeleteRow(p, 3);
        EXPECT_EQ(Lines(p, 4).back(), "I03u   0   0    ");
        EXPECT_EQ(TextOf(p.m_Program[2]), "I013   0   0    ");
        EXPECT_EQ(MarkersOf(p.m_Links[3]), "300");
    }
    {
        SCOPED_TRACE("the upper end deleted: the lower end goes");
        LadderProgram p = linked();
        DeleteRow(p, 5);
        EXPECT_EQ(TextOf(p.m_Program[5]), "   0   0M02-    ");
        EXPECT_EQ(MarkersOf(p.m_Links[5]), "000");
        EXPECT_EQ(TextOf(p.m_Program[4]), "I03u   0   0    ") << "a link above stays";
    }
    {
        SCOPED_TRACE("the lower end deleted: the upper end goes");
        LadderProgram p = linked();
        DeleteRow(p, 6);
        EXPECT_EQ(TextOf(p.m_Program[5]), "   0   0M01-    ");
    }
    {
        SCOPED_TRACE("a line inserted into a link: it ends on neither side");
        LadderProgram p = linked();
        ASSERT_TRUE(InsertLine(p, 6, false));
        EXPECT_EQ(TextOf(p.m_Program[5]), "   0   0M01-    ");
        // The lower line has moved from 6 to 7, and its marker has to be cleared at the new place.
        EXPECT_EQ(TextOf(p.m_Program[7]), "   0   0M02-    ");
        EXPECT_EQ(MarkersOf(p.m_Links[7]), "000");
        EXPECT_EQ(MarkersOf(p.m_Links[4]), "300") << "the chain above is whole";
        EXPECT_EQ(TextOf(p.m_Program[3]), "I025   0   0    ");
    }
    {
        SCOPED_TRACE("the first line deleted");
        LadderProgram p = linked();
        p.m_Program[0] = LineOf("I013   0   0    ");
        p.m_Program[1] = LineOf("   u   0   0    ");
        p.m_Links[1][2] = 3;
        DeleteRow(p, 0);
        EXPECT_EQ(TextOf(p.m_Program[0]), kBlank);
        EXPECT_EQ(MarkersOf(p.m_Links[0]), "000");
    }
}

TEST(LadderEdit, CellsToProgramOffsets)
{
    LadderProgram p;
    p.m_RowKind[2] = 1; // a comment row between lines 1 and 2
    p.m_nRowCount = 81;
    EXPECT_EQ(SlotPosition(p, 3, 4, TOOL_I), 2 * 16 + 8);
    EXPECT_EQ(SlotPosition(p, 3, 6, TOOL_Q), 2 * 16 + 12);
    EXPECT_EQ(SlotPosition(p, 3, 3, TOOL_I), -1) << "a link column has no slot";
    EXPECT_EQ(SlotPosition(p, 3, 3, TOOL_DELETE), 2 * 16 + 4) << "delete takes the slot left of it";
    EXPECT_EQ(LinkPosition(p, 3, 5), 2 * 16 + 11);
    EXPECT_EQ(LinkPosition(p, 2, 5), -1) << "a comment row has no link";
    EXPECT_EQ(LinkPosition(p, 3, 4), -1);
}

// A vertical wire from line 5 to line 6 in link column 2, then on to line 7.
TEST(LadderEdit, VerticalLinksToggleAtBothEnds)
{
    LadderProgram p;
    ToggleLink(p, LinkPosition(p, 5, 3));
    EXPECT_EQ(TextOf(p.m_Program[4]), "   0   3   0    ");
    EXPECT_EQ(TextOf(p.m_Program[5]), "   0   u   0    ");
    EXPECT_EQ(MarkersOf(p.m_Links[5]), "030");
    ToggleLink(p, LinkPosition(p, 6, 3));
    EXPECT_EQ(TextOf(p.m_Program[5]), "   0   5   0    ");
    EXPECT_EQ(TextOf(p.m_Program[6]), "   0   u   0    ");

    // The second click at a place removes its link again.
    ToggleLink(p, LinkPosition(p, 6, 3));
    ToggleLink(p, LinkPosition(p, 5, 3));
    EXPECT_EQ(Lines(p, 7), std::vector<std::string>(7, kBlank));
    EXPECT_EQ(MarkersOf(p.m_Links[5]), "000");
    EXPECT_EQ(MarkersOf(p.m_Links[6]), "000");

    // Between two contacts the junctions go back to plain wires.
    p.m_Program[4] = LineOf("   0I01-   0    ");
    p.m_Program[5] = LineOf("   0m02-   0    ");
    ToggleLink(p, LinkPosition(p, 5, 3));
    ToggleLink(p, LinkPosition(p, 5, 3));
    EXPECT_EQ(TextOf(p.m_Program[4]), "   0I01-   0    ");
    EXPECT_EQ(TextOf(p.m_Program[5]), "   0m02-   0    ");
}

// DeleteAt changes the program only when there is something at the place to remove. Otherwise it
// returns AskDeleteRow and leaves lines and markers as they were, so the row itself goes only
// through a separate DeleteRow call.
TEST(LadderEdit, DeleteToolRemovesALinkOrAsksForTheRow)
{
    LadderProgram p;
    p.m_Program[4] = LineOf("I01-   0   0    ");
    p.m_Program[5] = LineOf("M01-   0   0    ");
    ToggleLink(p, LinkPosition(p, 5, 1));
    EXPECT_EQ(DeleteAt(p, 5, 1), DeleteOutcome::Deleted);
    EXPECT_EQ(TextOf(p.m_Program[4]), "I01-   0   0    ");
    EXPECT_EQ(TextOf(p.m_Program[5]), "M01-   0   0    ");
    EXPECT_EQ(MarkersOf(p.m_Links[5]), "000");

    // Takes just the two tables compared at the end; the row kind and row count set next are not
    // part of the comparison.
    const LadderProgram before = [&] {
        LadderProgram copy;
        copy.m_Program = p.m_Program;
        copy.m_Links = p.m_Links;
        return copy;
    }();
    p.m_RowKind[9] = 1;
    p.m_nRowCount = 81;
    EXPECT_EQ(DeleteAt(p, 5, 1), DeleteOutcome::AskDeleteRow) << "a link place without a link";
    EXPECT_EQ(DeleteAt(p, 5, 2), DeleteOutcome::AskDeleteRow) << "an empty slot";
    EXPECT_EQ(DeleteAt(p, 5, 6), DeleteOutcome::AskDeleteRow) << "a blank coil";
    EXPECT_EQ(DeleteAt(p, 9, 0), DeleteOutcome::AskDeleteRow) << "a comment row";
    EXPECT_EQ(p.m_Program, before.m_Program);
    EXPECT_EQ(p.m_Links, before.m_Links);
}

// Removing a comment row lowers the row count, while removing a program line keeps it at 80: later
// lines move up one and a blank line fills index 79.
TEST(LadderEdit, DeletingRowsKeepsEightyLines)
{
    LadderProgram p;
    p.m_Program[0] = LineOf("I01u   0   07Q01");
    p.m_Program[1] = LineOf("I02-   0   07Q02");
    p.m_Program[79] = LineOf("I08-   0   07M0F");
    p.m_Links[0][2] = 3;
    p.m_Links[1][2] = 3;
    // A comment row above line 1 shows it in row 1; deleting the comment
    // row moves it back to row 0.
    InsertCommentRow(p, 0, CommentOf("first"));
    EXPECT_EQ(p.m_nRowCount, 81);
    EXPECT_EQ(ProgramRowsAbove(p, 1), 0);
    const RowMove move = DeleteRow(p, 0);
    EXPECT_EQ(move.row, 0);
    EXPECT_EQ(move.by, -1);
    EXPECT_EQ(p.m_nRowCount, 80);
    EXPECT_EQ(p.m_nLadderHeader, -1);
    EXPECT_FALSE(IsCommentRow(p, 0));

    // Deleting the first line: the others move up, a blank line comes last,
    // and the new first line takes no link from above.
    p.m_Program[1] = LineOf("I02u   0   07Q02");
    DeleteRow(p, 0);
    EXPECT_EQ(TextOf(p.m_Program[0]), "I02-   0   07Q02");
    EXPECT_EQ(MarkersOf(p.m_Links[0]), "000");
    EXPECT_EQ(TextOf(p.m_Program[78]), "I08-   0   07M0F");
    EXPECT_EQ(TextOf(p.m_Program[79]), kBlank);
    EXPECT_EQ(p.m_nRowCount, 80);
}

// An insertion pushes the later lines down by one, so it is accepted only if the last row is an
// empty program line; otherwise the result is empty and tests false. The flag chooses the side:
// false inserts at the given row, true just below it.
TEST(LadderEdit, InsertingLinesNeedsAnEmptyLastLine)
{
    LadderProgram p;
    p.m_Program[0] = LineOf("I01-   0   07Q01");
    p.m_Program[1] = LineOf("I02-I033   07Q02");
    p.m_Program[2] = LineOf("   0I04u   0    ");
    p.m_Links[2][6] = 3;

    const auto above = InsertLine(p, 1, false);
    ASSERT_TRUE(above);
    EXPECT_EQ(above->row, 1);
    EXPECT_EQ(TextOf(p.m_Program[1]), std::string(16, ' ')) << "a new line is all blanks";
    EXPECT_EQ(TextOf(p.m_Program[2]), "I02-I033   07Q02");
    EXPECT_EQ(MarkersOf(p.m_Links[3]), "030") << "links travel with their lines";
    EXPECT_EQ(TextOf(p.m_Program[3]), "   0I04u   0    ");

    const auto below = InsertLine(p, 0, true);
    ASSERT_TRUE(below);
    EXPECT_EQ(below->row, 1);
    EXPECT_EQ(TextOf(p.m_Program[0]), "I01-   0   07Q01");
    // Two insertions ahead of it have carried this line from index 1 to 3.
    EXPECT_EQ(TextOf(p.m_Program[3]), "I02-I033   07Q02");

    // A comment row or a used line at the end refuses the insertion.
    LadderProgram full;
    full.m_Program[79] = LineOf("I01-   0   0    ");
    EXPECT_FALSE(InsertLine(full, 0, false));
    LadderProgram commentLast;
    // The 80 program lines are all empty here, yet the last of the 81 rows is a comment, and that
    // alone refuses the insertion.
    commentLast.m_RowKind[80] = 1;
    commentLast.m_nRowCount = 81;
    EXPECT_FALSE(InsertLine(commentLast, 0, true));
}

TEST(LadderEdit, CommentRowsComeAndGo)
{
    LadderProgram p;
    p.m_RowKind[5] = 1;
    p.m_RungComments[5] = CommentOf("old");
    p.m_nRowCount = 81;
    // Inserting at a row that is itself a comment pushes the old comment down to row 6 rather than
    // overwriting it.
    const auto move = InsertCommentRow(p, 5, CommentOf("new"));
    ASSERT_TRUE(move);
    EXPECT_EQ(p.m_nRowCount, 82);
    EXPECT_STREQ(p.m_RungComments[5][0].data(), "new");
    EXPECT_STREQ(p.m_RungComments[6][0].data(), "old");
    EXPECT_TRUE(IsCommentRow(p, 6));

    // At 200 rows the view can hold no more.
    LadderProgram crowded;
    crowded.m_nRowCount = kViewRows;
    EXPECT_FALSE(InsertCommentRow(crowded, 0, CommentOf("x")));

    // Both comment rows go at once, taking the count from 82 back to 80; the return value tells
    // whether there were any.
    EXPECT_TRUE(ClearComments(p));
    EXPECT_EQ(p.m_nRowCount, 80);
    EXPECT_FALSE(IsCommentRow(p, 5));
    EXPECT_FALSE(ClearComments(p)) << "nothing to clear";
}

TEST(LadderEdit, ContactAndCoilSlotsFromTheEditors)
{
    LadderProgram p;
    p.m_Program[1] = LineOf("   u   0   0    ");
    p.m_Links[1][2] = 3;
    WriteContact(p, 16, {'m', '0', 'F', '-'});
    EXPECT_EQ(TextOf(p.m_Program[1]), "m0Fu   0   0    ") << "the lower end of a link stays";
    WriteContact(p, 20, {'I', '0', '3', '-'});
    WriteCoil(p, 28, CoilChoice {COIL_AS, kCoilNormal, 2});
    EXPECT_EQ(TextOf(p.m_Program[1]), "m0FuI03-   0AS02");
    // The set form puts 'S' before the Q name, while an AS coil uses that character for its own
    // name. CoilKindOfSlot still reports COIL_Q.
    WriteCoil(p, 28, CoilChoice {COIL_Q, kCoilSet, 1});
    EXPECT_EQ(TextOf(p.m_Program[1]), "m0FuI03-   0SQ01");
    EXPECT_EQ(CoilKindOfSlot(p, 28), COIL_Q);
    WriteCoil(p, 28, CoilChoice {COIL_BLANK, kCoilNormal, 1});
    EXPECT_EQ(CoilKindOfSlot(p, 28), COIL_BLANK);
}

TEST(LadderEdit, UsedMarksOfTheUsagePane)
{
    LadderProgram p;
    p.m_Program[0] = LineOf("I03-m0F-D00-PT07");  // pulse timer: T7 and T8
    p.m_Program[1] = LineOf("d00-----   0AS04");
    p.m_Program[2] = LineOf("q02-   0   0MD01");
    p.m_Program[3] = LineOf("   0   0   0PI02");  // PI is no input
    const UsedMarks used = CollectUsedMarks(p, 8);
    // I, Q, M and T strings begin with two extra characters, so number n is marked at index n + 1:
    // I03 at 4, and m0F, hexadecimal 15, at 16. AS and MD have no such lead, so AS04 is at index 3
    // and MD01 at 0. Upper and lower case contacts both count.
    EXPECT_EQ(used.marks[UsedMarks::I], "    *     ");
    EXPECT_EQ(used.marks[UsedMarks::Q], "   *");
    EXPECT_EQ(used.marks[UsedMarks::M], "                * ");
    EXPECT_EQ(used.marks[UsedMarks::T], "        **");
    EXPECT_EQ(used.marks[UsedMarks::AS], "   *");
    EXPECT_EQ(used.marks[UsedMarks::MD], "*   ");
    EXPECT_EQ(used.diffCount, 2);
    // 80 lines of four slots make 320. The four lines use 4, 3, 2 and 1 of them; the plain wire in
    // the second line counts as used.
    EXPECT_EQ(used.freeSpace, 320 - 10);
    // The Lynx tool has six inputs.
    EXPECT_EQ(CollectUsedMarks(p, 6).marks[UsedMarks::I].size(), 8);

    // A removed AS coil leaves no mark.
    p.m_Program[1] = LineOf("d00-----   0    ");
    EXPECT_EQ(CollectUsedMarks(p, 8).marks[UsedMarks::AS], "    ");
}

} // namespace
