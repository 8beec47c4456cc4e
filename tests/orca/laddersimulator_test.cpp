// The ladder simulator inside the running Orca tool: the status bar, a
// timer program, the frequency range from the project, and the commands
// that stop a running simulation first.
#include "support/laddertext.h"
#include "support/orcaladderfixture.h"

namespace {

constexpr int kLinkDialog = 207;
constexpr int kReadStationDialog = 208;

using OrcaLadderSimulator = OrcaLadderFixture;

// I1 starts T1, an on-delay of 1.0 s, whose contact drives Q1.
TEST_F(OrcaLadderSimulator, TimerProgramTurnsItsCoilOnAfterThePreset)
{
    Doc()->m_Program[0] = LineOf("I01---------7T01");
    Doc()->m_Program[1] = LineOf("T01---------7Q01");
    // The record counts in steps of 0.1 s and keeps its preset as decimal digits, two to a byte:
    // 0x00 and 0x10 read as 0010, so 10 steps make 1.0 s.
    Doc()->m_TimerBlocks[0][1] = 0x11;
    Doc()->m_TimerBlocks[0][2] = 0x00;
    Doc()->m_TimerBlocks[0][3] = 0x10;
    // The Operation menu offers the simulator's commands.
    for (const UINT id : {orca::ID_OPERATION_SIMULATOR, orca::ID_OPERATION_RUN, orca::ID_OPERATION_QUIT}) {
        const std::vector<QAction*> items = frame->Commands().Actions(id);
        // Must abort the test here, as front() on an empty list is undefined.
        ASSERT_FALSE(items.empty()) << id;
        EXPECT_TRUE(frame->Commands().Query(id, items.front()).m_bEnabled) << id;
    }
    ASSERT_TRUE(frame->RunCommand(orca::ID_OPERATION_SIMULATOR));
    CPlcView* view = View();
    EXPECT_EQ(frame->PaneText(orca::CMainFrame::PaneStatus), "Status:RUN");
    view->SetState('I', 1, 1);
    int ticks = 0;
    // The limit of 10 passes makes a coil that never turns on fail the count below instead of
    // hanging the test.
    while (!view->GetElementState('Q', 1) && ticks < 10) {
        view->OnTimer(1);
        view->OnTimer(2);
        ++ticks;
    }
    EXPECT_EQ(ticks, 5) << "on in the scan after 1.0 s, its contact one scan later";
    EXPECT_EQ(view->m_SimTimers[0].value, 10);
    EXPECT_FALSE(frame->Commands().IsEnabled(orca::ID_TOOL_I));
    ASSERT_TRUE(frame->RunCommand(orca::ID_OPERATION_STOP));
    EXPECT_EQ(frame->PaneText(orca::CMainFrame::PaneStatus), "Status:STOP");
}

TEST_F(OrcaLadderSimulator, FrequencyRangeFromTheProjectsLimits)
{
    ParamTable params = Doc()->m_Params;
    // Limits are in hundredths of a hertz, so 6000 stands for 60.00 Hz.
    EXPECT_EQ(orca::OrcaFrequencyLimits(params).upper, 6000) << "60.0 Hz at 100.0 %";
    EXPECT_EQ(orca::OrcaFrequencyLimits(params).lower, 0);
    params[0].entries[8].value = QStringLiteral("50.0");
    params[0].entries[9].value = QStringLiteral("10.0");
    // The 0.5 Hz maximum is replaced by 60 Hz before the percentages apply: 50.0 % gives 30.00 Hz
    // (3000) and 10.0 % gives 6.00 Hz (600). Taken as it stands, 0.5 Hz would give an upper limit
    // of 25.
    params[1].entries[1].value = QStringLiteral("0.5");
    EXPECT_EQ(orca::OrcaFrequencyLimits(params).upper, 3000) << "a maximum below 1 Hz counts as 60 Hz";
    EXPECT_EQ(orca::OrcaFrequencyLimits(params).lower, 600);
    // A table with no groups yields 0 instead of being indexed.
    EXPECT_EQ(orca::OrcaFrequencyLimits({}).upper, 0);
}

TEST_F(OrcaLadderSimulator, ConnectAndReadStopTheSimulatorFirst)
{
    ASSERT_TRUE(frame->RunCommand(orca::ID_OPERATION_SIMULATOR));
    // Answers are set before the command, because the box opens and closes inside RunCommand.
    script.AnswerMessageBox(IDNO);
    ASSERT_TRUE(frame->RunCommand(orca::ID_OPERATION_CONNECT));
    EXPECT_EQ(script.LastMessage(), "Simulator is being stop.");
    EXPECT_EQ(View()->m_bSimulating, 1) << "No keeps it running, and no link is offered";
    EXPECT_TRUE(script.Dialogs().empty() || script.Dialogs().back() != kLinkDialog);

    script.AnswerMessageBox(IDYES);
    script.AnswerDialog(kLinkDialog, IDCANCEL);
    ASSERT_TRUE(frame->RunCommand(orca::ID_OPERATION_CONNECT));
    EXPECT_EQ(View()->m_bSimulating, 0);
    EXPECT_EQ(script.Dialogs().back(), kLinkDialog);

    ASSERT_TRUE(frame->RunCommand(orca::ID_OPERATION_SIMULATOR));
    // Link state is set by hand so that Read gets as far as its station dialog; cancelling there
    // shows that the simulation ends before a station is chosen.
    frame->m_bLinked = 1;
    frame->m_Stations = {1};
    script.AnswerDialog(kReadStationDialog, IDCANCEL);
    ASSERT_TRUE(frame->RunCommand(orca::ID_OPERATION_READ));
    EXPECT_EQ(View()->m_bSimulating, 0);
    frame->m_bLinked = 0;
}

} // namespace
