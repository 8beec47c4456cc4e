// What a poll of the online monitor makes of the drive's element-state
// words, and the power flow it shows from them; what the tool shows of the
// drives' logic from what it read of each.
#include "ladder/ladderstates.h"
#include "ladder/logicknown.h"
#include "ladder/mythread.h"
#include "support/laddertext.h"

#include <gtest/gtest.h>

namespace {

// Registers 0xA401-0xA407: bit k of a byte is element k + 1; I, T, C, M1-M8,
// F and G in the high bytes, M9-M15 in bits 0-6 of 0xA404's low byte, Q1-Q2
// in bits 0-1 of 0xA407's high byte; the other bits mean nothing.
TEST(MonitorPoll, ElementStatesFromTheDrivesWords)
{
    const std::array<std::uint16_t, 7> words {0x81FF, 0x02FF, 0x04FF, 0x80C1, 0x10FF, 0x20FF, 0xFEFF};
    const auto on = [](const PolledStates& states) {
        std::string names;
        for (int i = 0; i < kPolledStates; ++i) {
            if (states[size_t(i)])
                names += PolledElementAt(i).letter + std::to_string(PolledElementAt(i).number) + ' ';
        }
        return names;
    };
    EXPECT_EQ(on(UnpackElementStates(words, 8)), "Q2 I1 I8 M8 M9 M15 F5 T2 C3 G6 ");
    EXPECT_EQ(on(UnpackElementStates(words, 6)), "Q2 I1 M8 M9 M15 F5 T2 C3 G6 ") << "a drive of six inputs";
    EXPECT_EQ(PolledIndexOf('M', 16), -1);
    EXPECT_EQ(PolledIndexOf('S', 1), -1) << "AS and MD are not polled";
}

class MonitorDisplay : public ::testing::Test {
protected:
    // One poll: the drive reports I2 and I3 as given, Q1 and Q2 off.
    void Poll(int i2, int i3)
    {
        PolledStates polled {};
        polled[size_t(PolledIndexOf('I', 2))] = BYTE(i2);
        polled[size_t(PolledIndexOf('I', 3))] = BYTE(i3);
        ShowPolledStates(states, program, polled, 8);
    }

    LadderProgram program;
    LadderStates states;
};

// The drive's junction bytes join the branches (the link rows are not
// read); coils keep the drive's states; a 'd' in slot 1 passes power to
// slot 2 for the one poll after its own input power fell.
TEST_F(MonitorDisplay, PowerFlowFromThePolledStates)
{
    program.m_Program[0] = LineOf("I013--------7Q01");
    program.m_Program[1] = LineOf("I02u            ");
    program.m_Program[2] = LineOf("I03-d00-----7Q02");
    states.ResetCells(program);
    states.SetState('I', 3, 1); // as a poll before found it

    std::string slot2;
    for (const int i3 : {1, 1, 0, 0, 0}) {
        Poll(1, i3);
        slot2 += states.m_CoilState[2][2][0] == 1 ? '+' : '-';
    }
    // Each poll draws from the states as they stood: I3 is seen off at the fourth.
    EXPECT_EQ(slot2, "---+-");
    EXPECT_EQ(states.m_CoilState[0][3][0], 1) << "I2 powers line 0's coil through the junction";
    EXPECT_EQ(states.m_ElemState[1][0], 1);
    EXPECT_EQ(states.GetElementState('Q', 1), 0) << "the coil's state is the drive's";
    EXPECT_EQ(states.m_ElemState[0][3], 0);
}

// Each read of a station's run state (the monitor's polls, a Write's
// check), or start or stop it took or did not, is noted; the pane and ticks
// stand for the stations asked about (the linked ones, or the monitored
// one): running where one of them may run, stopped only where each was seen
// stopped, else nothing. With no link, running where any logic may run,
// stopped where no last read failed. A failed read forgets a stop, never a
// logic that may run.
TEST(LogicKnownTable, WhatTheToolShowsOfTheStationsAskedAbout)
{
    using enum LogicSeen;
    const std::optional<bool> kNothing;
    const struct {
        const char* why;
        std::vector<std::pair<int, LogicSeen>> notes;
        std::vector<int> linked;
        std::optional<bool> shown;
        std::set<int> mayRun; // what Unlink and Exit name
    } cases[] = {
        {"nothing read", {}, {1, 2}, kNothing, {}},
        {"no link", {}, {}, false, {}},
        {"station 1 stopped, station 2 never read", {{1, Stopped}}, {1, 2}, kNothing, {}},
        {"each linked station stopped", {{1, Stopped}, {2, Stopped}}, {1, 2}, false, {}},
        {"station 2 may run", {{1, Stopped}, {2, MayRun}}, {1, 2}, true, {2}},
        {"a station off the link may run", {{1, Stopped}, {3, MayRun}}, {1}, false, {3}},
        {"the monitored station stopped, another linked one may run", {{1, Stopped}, {2, MayRun}}, {1}, false, {2}},
        {"the monitored station never read, another may run", {{2, MayRun}}, {1}, kNothing, {2}},
        {"the monitored station stopped, another read running", {{1, Stopped}, {2, Running}}, {1}, false, {}},
        {"no link, a logic left running at Unlink", {{1, Stopped}, {2, MayRun}}, {}, true, {2}},
        {"no link, one watched running", {{2, Running}}, {}, true, {}},
        {"the monitor reads it running: watched, named by none", {{1, Running}}, {1}, true, {}},
        {"then stopped at the drive", {{1, Running}, {1, Stopped}}, {1}, false, {}},
        {"then running again, the monitor quit", {{1, Running}, {1, Stopped}, {1, Running}, {1, MayRun}}, {1}, true, {1}},
        {"a failed read after a stopped one", {{1, Stopped}, {1, Unread}}, {1}, kNothing, {}},
        {"the same, the link it failed on gone", {{1, Stopped}, {1, Unread}}, {}, kNothing, {}},
        {"a failed read after a running one", {{1, Running}, {1, Unread}}, {1}, true, {1}},
        {"a failed read of a logic whose start was lost", {{1, MayRun}, {1, Unread}}, {1}, true, {1}},
        {"a stop it took", {{1, MayRun}, {1, Stopped}}, {1}, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        LogicKnown logic;
        for (const auto& [station, seen] : c.notes)
            logic.Note(station, seen);
        EXPECT_EQ(logic.State(c.linked), c.shown);
        EXPECT_EQ(logic.mayRun, c.mayRun);
    }
    // A read's value, or its failure, is what the note says.
    EXPECT_EQ(SeenInRunState(true), MayRun);
    EXPECT_EQ(SeenInRunState(true, true), Running);
    EXPECT_EQ(SeenInRunState(false, true), Stopped);
    EXPECT_EQ(SeenInRunState(std::nullopt), Unread);
}

} // namespace
