// The simulator in the ladder view: its commands, its timers, the Input
// Status tool forcing inputs, and where the tool windows open again.
#include "ladder/inputstatusdlg.h"
#include "ladder/laddersimulator.h"
#include "orca/commandids.h"
#include "support/ladderviewfixture.h"

#include <QPushButton>

namespace {

using namespace orca;

// Two rungs are enough here: I01 drives coil Q01 and relay M03 drives coil Q02, so a test can
// switch one element, run a scan and read one coil.
class LadderSimulatorView : public LadderViewFixture {
protected:
    void SetUp() override
    {
        LadderViewFixture::SetUp();
        Program().InitFunctionBlockDefaults();
        Program().m_Program[0] = LineOf("I01---------7Q01");
        Program().m_Program[1] = LineOf("M03---------7Q02");
    }
    // Asks the view for a command's menu state, as a menu would, and returns the filled-in object
    // so that tests can read its check mark and enabled flag.
    CCmdUI Update(UINT id)
    {
        CCmdUI cmdUI(id);
        view->OnUpdateCmdUI(&cmdUI);
        return cmdUI;
    }
    // Fetched anew at each use, because stopping the simulator or closing the tool through its
    // command destroys the dialog and a kept pointer would dangle. It is null while no tool
    // exists.
    CInputStatusDlg* Tool() const { return view->InputStatusDlg(); }
    // Calls both timer handlers directly, so a scan runs at once and the tests need not wait for
    // real time.
    void Tick() { view->OnTimer(1), view->OnTimer(2); }
};

TEST_F(LadderSimulatorView, InputToolForcesInputsOfTheRunningProgram)
{
    ASSERT_TRUE(view->OnCmdMsg(ID_OPERATION_SIMULATOR));
    EXPECT_EQ(view->m_bSimulating, 1);
    EXPECT_EQ(host.plcState, "RUN");
    EXPECT_TRUE(view->HasTimer(1) && view->HasTimer(2));
    EXPECT_EQ(Update(ID_OPERATION_SIMULATOR).m_nCheck, 1);
    EXPECT_EQ(Update(ID_OPERATION_STOP).m_nCheck, 0);
    // A false result means the view did not take the command.
    EXPECT_FALSE(view->OnCmdMsg(ID_TOOL_I)) << "no editing while simulating";

    ASSERT_NE(Tool(), nullptr) << "the Input Status tool opens with the simulator";
    EXPECT_TRUE(Tool()->isVisible());
    EXPECT_EQ(Tool()->pos(), QPoint(10, 200));
    QPushButton* i1 = Tool()->InputButton(1);
    ASSERT_NE(i1, nullptr);
    // There is no button for input 9, and the lookup answers null, so callers must check it.
    EXPECT_EQ(Tool()->InputButton(9), nullptr);
    EXPECT_EQ(CInputStatusDlg::FaceOf(i1), 0);

    i1->click();
    // The click changes the input, the button face and the drawn contact immediately, but coil Q1
    // is worked out by the scan and stays 0 until Tick.
    EXPECT_EQ(view->GetElementState('I', 1), 1) << "lit at once";
    EXPECT_EQ(CInputStatusDlg::FaceOf(i1), 1);
    EXPECT_EQ(view->m_ElemState[0][0], 1);
    EXPECT_EQ(view->GetElementState('Q', 1), 0);
    Tick();
    EXPECT_EQ(view->GetElementState('Q', 1), 1) << "the next scan uses I1";
    // A second click releases the input again; here too the coil needs a scan to follow.
    i1->click();
    Tick();
    EXPECT_EQ(view->GetElementState('Q', 1), 0);
    EXPECT_EQ(CInputStatusDlg::FaceOf(i1), 0);

    // M buttons, numbered 1-9 and A-F, switch the relays.
    Tool()->MButton(3)->click();
    EXPECT_EQ(view->GetElementState('M', 3), 1);
    Tick();
    EXPECT_EQ(view->GetElementState('Q', 2), 1);

    ASSERT_TRUE(view->OnCmdMsg(ID_OPERATION_STOP));
    EXPECT_EQ(view->m_bSimulating, 0);
    EXPECT_EQ(host.plcState, "STOP");
    EXPECT_FALSE(view->HasTimer(1) || view->HasTimer(2));
    EXPECT_EQ(Tool(), nullptr);
    // M3 was never clicked off, so the zeros here show that the stop itself clears relays and
    // coils. The second index of m_ElemState is the column: 0 is the I01 contact and 1 the wire
    // behind it.
    EXPECT_EQ(view->GetElementState('M', 3), 0);
    EXPECT_EQ(view->GetElementState('Q', 2), 0);
    EXPECT_EQ(view->m_ElemState[0][0], 0);
    EXPECT_EQ(view->m_ElemState[0][1], 1) << "a wire";
    EXPECT_EQ(Update(ID_OPERATION_STOP).m_nCheck, 1);
}

TEST_F(LadderSimulatorView, EnterAndEscapeInTheInputToolDoNothing)
{
    ASSERT_TRUE(view->OnCmdMsg(ID_OPERATION_RUN));
    ASSERT_NE(Tool(), nullptr);
    // In an ordinary Qt dialog Return can press a default button and Escape closes the window.
    // Here neither may happen: the tool stays visible and I1 is not switched.
    for (const int key : {Qt::Key_Return, Qt::Key_Escape})
        QTest::keyClick(Tool(), Qt::Key(key));
    EXPECT_TRUE(Tool()->isVisible());
    EXPECT_EQ(view->GetElementState('I', 1), 0);
}

TEST_F(LadderSimulatorView, RefusalsAndPausedScans)
{
    host.coilsUnique = false;
    // The command counts as handled even when the start is refused, so the result of OnCmdMsg does
    // not tell whether the simulator runs; m_bSimulating does.
    EXPECT_TRUE(view->OnCmdMsg(ID_OPERATION_SIMULATOR));
    EXPECT_EQ(view->m_bSimulating, 0) << "a reused coil keeps it from starting";
    host.coilsUnique = true;

    host.transferring = true;
    EXPECT_FALSE(Update(ID_OPERATION_SIMULATOR).m_bEnabled);
    EXPECT_FALSE(Update(ID_OPERATION_RUN).m_bEnabled);
    host.transferring = false;
    EXPECT_FALSE(Update(ID_VIEW_INPUT_TOOL).m_bEnabled) << "only while simulating";

    ASSERT_TRUE(view->OnCmdMsg(ID_OPERATION_RUN));
    view->SetState('I', 1, 1);
    // The input is already on when scanning pauses, so Q1 staying 0 comes from the open dialog
    // alone. The input state is kept, and the first scan after the dialog closes uses it.
    view->m_bCoilDialogOpen = 1;
    Tick();
    EXPECT_EQ(view->GetElementState('Q', 1), 0) << "no scan while the coil dialog is open";
    view->m_bCoilDialogOpen = 0;
    Tick();
    EXPECT_EQ(view->GetElementState('Q', 1), 1);
    ASSERT_TRUE(view->OnCmdMsg(ID_OPERATION_QUIT));
    EXPECT_EQ(view->m_bSimulating, 0);
}

// The INV Status panel opens with the simulator and shows the frequency of
// the drive-function block that runs.
TEST_F(LadderSimulatorView, InvStatusShowsTheSimulatedFrequency)
{
    Program().m_Program[2] = LineOf("I02---------7F01");
    FBlock& f = Program().m_FBlocks[0];
    // Each byte holds two decimal digits, not a binary number: 0x00, 0x25, 0x50 read as 00 25 50,
    // which is 25.50. The value 0x25 taken as binary would be 37.
    f[1] = 0x00, f[2] = 0x25, f[3] = 0x50; // 25.50 Hz
    ASSERT_TRUE(view->OnCmdMsg(ID_OPERATION_SIMULATOR));
    CInvStatusDlg* panel = view->InvStatusDlg();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->pos(), QPoint(10, 359));
    EXPECT_EQ(Update(ID_VIEW_INV_STATUS_TOOL).m_nCheck, 1);

    view->SetState('I', 2, 1);
    Tick();
    EXPECT_EQ(panel->GetDlgItemText(CInvStatusDlg::FieldOf(0)), "25.50");
    EXPECT_EQ(panel->GetDlgItemText(CInvStatusDlg::kRunField), "Run");
    EXPECT_FLOAT_EQ(view->m_fAnalogValues[0], 25.5f) << "V1 is the output frequency";

    // The same command closes an open panel, and closing destroys it rather than hiding it.
    ASSERT_TRUE(view->OnCmdMsg(ID_VIEW_INV_STATUS_TOOL));
    EXPECT_EQ(view->InvStatusDlg(), nullptr);
    // Sent while the simulator runs, its command stops it.
    ASSERT_TRUE(view->OnCmdMsg(ID_OPERATION_SIMULATOR));
    EXPECT_FALSE(Update(ID_VIEW_INV_STATUS_TOOL).m_bEnabled) << "only while simulating or monitoring";
}

// The Input Status tool reopens where it was, unless it was hidden with its
// close button when the simulator stopped.
TEST_F(LadderSimulatorView, ToolWindowsReopenWhereTheyWere)
{
    // Stops and starts again, since the command toggles; the simulator must be running when this
    // is called. A failed ASSERT leaves only the lambda, so the test checks Tool() itself
    // afterwards.
    const auto restart = [this] {
        ASSERT_TRUE(view->OnCmdMsg(ID_OPERATION_SIMULATOR));
        ASSERT_TRUE(view->OnCmdMsg(ID_OPERATION_SIMULATOR));
    };
    ASSERT_TRUE(view->OnCmdMsg(ID_OPERATION_SIMULATOR));
    ASSERT_NE(Tool(), nullptr);
    Tool()->move(300, 320);
    const QRect moved = Tool()->geometry();
    restart();
    ASSERT_NE(Tool(), nullptr);
    EXPECT_EQ(Tool()->geometry(), moved);
    EXPECT_EQ(Update(ID_VIEW_INPUT_TOOL).m_nCheck, 1);

    // Closed through its command: destroyed, and open again after a restart.
    ASSERT_TRUE(view->OnCmdMsg(ID_VIEW_INPUT_TOOL));
    EXPECT_EQ(Tool(), nullptr);
    EXPECT_EQ(Update(ID_VIEW_INPUT_TOOL).m_nCheck, 0);
    restart();
    ASSERT_NE(Tool(), nullptr);
    EXPECT_EQ(Tool()->geometry(), moved);

    // Closed with its own close button: only hidden, and the stop remembers.
    Tool()->OnCancel();
    EXPECT_FALSE(Tool()->isVisible());
    restart();
    EXPECT_EQ(Tool(), nullptr);
    ASSERT_TRUE(view->OnCmdMsg(ID_VIEW_INPUT_TOOL));
    ASSERT_NE(Tool(), nullptr);
    EXPECT_TRUE(Tool()->isVisible());
    EXPECT_EQ(Tool()->geometry(), moved);
}

} // namespace
