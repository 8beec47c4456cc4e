/*
 * Pushes recognisable program states into the undo ring and steps back and forth through them. A
 * snapshot pairs a program with its cursor grid and is pushed after an edit, so the first push has
 * to hold the state before editing starts. Undo and Redo write the snapshot into the objects
 * passed to them, which is why the checks read p and grid after each step.
 */
#include "ladder/ladderundo.h"
#include "support/laddertext.h"

#include <gtest/gtest.h>

namespace {

// A program whose first line names the edit that made it.
void Edit(LadderProgram& p, LadderGrid& grid, int n)
{
    // A single digit for n keeps the line at sixteen characters and the name within the three that
    // First reads.
    p.m_Program[0] = LineOf("M0" + std::to_string(n) + "-   0   0    ");
    for (auto& column : grid)
        column.fill(0);
    grid[0][size_t(n)] = 1;
}

std::string First(const LadderProgram& p) { return TextOf(p.m_Program[0]).substr(0, 3); }

TEST(LadderUndo, RingOfFourSnapshots)
{
    LadderProgram p;
    LadderGrid grid {};
    LadderUndoRing ring;
    Edit(p, grid, 0);
    ring.PushUndo(p, grid); // the state when the ladder frame opens
    EXPECT_FALSE(ring.CanUndo());
    EXPECT_FALSE(ring.CanRedo());

    // With the opening push this makes six snapshots for four places, so M00 and M01 are
    // overwritten and M02 to M05 remain.
    for (int n = 1; n <= 5; ++n) {
        Edit(p, grid, n);
        ring.PushUndo(p, grid);
    }
    // Three steps back, then no more.
    for (const char* expected : {"M04", "M03", "M02"}) {
        ASSERT_TRUE(ring.CanUndo());
        ASSERT_TRUE(ring.Undo(p, grid));
        EXPECT_EQ(First(p), expected);
    }
    EXPECT_EQ(grid[0][2], 1) << "the cursor comes back with the program";
    EXPECT_FALSE(ring.CanUndo());
    EXPECT_FALSE(ring.Undo(p, grid));
    EXPECT_EQ(First(p), "M02");

    // And forward again.
    for (const char* expected : {"M03", "M04", "M05"}) {
        ASSERT_TRUE(ring.Redo(p, grid));
        EXPECT_EQ(First(p), expected);
    }
    EXPECT_FALSE(ring.CanRedo());

    // A new edit after an Undo ends Redo.
    ring.Undo(p, grid);
    Edit(p, grid, 6);
    ring.PushUndo(p, grid);
    EXPECT_FALSE(ring.CanRedo());
    // M06 took the place of M05 behind M04, so one step back lands on M04.
    ring.Undo(p, grid);
    EXPECT_EQ(First(p), "M04");
}

TEST(LadderUndo, SnapshotHoldsRowsAndEveryBlockTable)
{
    LadderProgram p;
    LadderGrid grid {};
    LadderUndoRing ring;
    ring.PushUndo(p, grid);

    // Each block table gets a different byte, so a table restored from its neighbour's data would
    // show.
    p.m_RowKind[3] = 1;
    p.m_RungComments[3] = CommentOf("note");
    p.m_nRowCount = 81;
    p.m_TimerBlocks[7][19] = 0x19;
    p.m_CounterBlocks[7][9] = 0x09;
    p.m_AnalogBlocks[7][19] = 0x29;
    p.m_AsBlocks[3][11] = 0x39;
    p.m_MdBlocks[3][11] = 0x49;
    p.m_FBlocks[7][19] = 0x59;
    ring.PushUndo(p, grid);

    ASSERT_TRUE(ring.Undo(p, grid));
    EXPECT_EQ(p.m_nRowCount, 80);
    EXPECT_EQ(p.m_RowKind[3], 0);
    EXPECT_EQ(p.m_TimerBlocks[7][19], 0);
    EXPECT_EQ(p.m_CounterBlocks[7][9], 0);
    EXPECT_EQ(p.m_AnalogBlocks[7][19], 0);
    EXPECT_EQ(p.m_AsBlocks[3][11], 0);
    EXPECT_EQ(p.m_MdBlocks[3][11], 0);
    EXPECT_EQ(p.m_FBlocks[7][19], 0);

    ASSERT_TRUE(ring.Redo(p, grid));
    EXPECT_EQ(p.m_nRowCount, 81);
    EXPECT_STREQ(p.m_RungComments[3][0].data(), "note");
    EXPECT_EQ(p.m_FBlocks[7][19], 0x59);
    EXPECT_EQ(p.m_AsBlocks[3][11], 0x39);
}

} // namespace
