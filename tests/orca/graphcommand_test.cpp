// The Graph command of a linked main frame, against the virtual drive.
#include "monitor/graphmonitordlg.h"
#include "monitor/parametersetdlg.h"
#include "orca/commandids.h"
#include "support/linkedframefixture.h"

#include <QTest>

namespace {

constexpr int kGraphDialog = 102;

class GraphCommand : public LinkedFrameFixture {
protected:
    // Stations 4 and 9 are linked, in this order; the tests choose 9 so that the choice differs
    // from the first station.
    GraphCommand()
        : LinkedFrameFixture({4, 9})
    {
    }
};

TEST_F(GraphCommand, OpensTheGraphMonitorOnTheLinkedDriveAndKeepsItsSetUpInTheView)
{
    EXPECT_FALSE(frame.Commands().IsEnabled(orca::ID_OPERATION_GRAPH));
    Link();
    ASSERT_TRUE(frame.Commands().IsEnabled(orca::ID_OPERATION_GRAPH));
    drive.SetRegister(9, 0x2502, 5000);
    drive.SetRunning(9, true);

    // Answers are queued before the command runs, since the dialogs are modal. Control 1032 sets
    // the colour, 1022 the maximum, and 1476 takes a list position: 1 is the second linked
    // station, 9.
    script.AnswerDialog(CParameterSetDlg::kTemplateId, IDOK, {{1032, 2}, {1022, "60"}, {1476, 1}});
    script.AnswerDialog(kGraphDialog, [](QWidget* w) {
        auto* dlg = static_cast<CGraphMonitorDlg*>(w);
        COscillographWnd& plot = dlg->Plot();
        // Before anything is chosen the plot stands on the first linked station.
        EXPECT_EQ(plot.m_nStation, 4);
        dlg->RunCommand(32855); // Set...: output frequency of station 9
        dlg->RunCommand(32851); // Start
        // Waiting this way keeps the event loop running, which the sampling needs; five seconds is
        // the limit for three samples.
        EXPECT_TRUE(QTest::qWaitFor([&plot] { return plot.Samples(0).values.size() >= 3; }, 5000));
        dlg->RunCommand(32852); // Stop
        const auto& values = plot.Samples(0).values;
        EXPECT_GT(values.back(), values.front()); // the drive speeds up
        return IDCANCEL;
    });
    ASSERT_TRUE(frame.RunCommand(orca::ID_OPERATION_GRAPH));
    orca::CParameterView& view = View();
    // The dialog was left with IDCANCEL, yet its set-up and recording must have reached the view.
    EXPECT_EQ(view.m_strGraphItem[0], "Output Freq.");
    EXPECT_EQ(view.m_strGraphMax[0], "60");
    EXPECT_EQ(view.m_nGraphColor[0], 2);
    EXPECT_EQ(frame.m_nGraphStation, 9) << "the station chosen";
    EXPECT_GE(view.m_GraphRecording.times[0].size(), 3u);

    // Set... is not run this time, so whatever the plot holds now came from the view and the
    // frame. The maximum of 60 gives 15.00 at scale label 1, a quarter of it.
    script.AnswerDialog(kGraphDialog, [](QWidget* w) {
        auto* dlg = static_cast<CGraphMonitorDlg*>(w);
        EXPECT_EQ(dlg->Plot().m_strItem[0], "Output Freq.");
        EXPECT_EQ(dlg->Plot().m_strScaleLabel[0][1], "15.00");
        EXPECT_EQ(dlg->Plot().m_nStation, 9);
        return IDCANCEL;
    });
    ASSERT_TRUE(frame.RunCommand(orca::ID_OPERATION_GRAPH));
    // The parameter dialog opens from inside the first graph dialog, so it comes second although
    // its answer was queued first.
    EXPECT_EQ(script.Dialogs(), (std::vector<int> {kGraphDialog, CParameterSetDlg::kTemplateId, kGraphDialog}));
    ExpectNothingUnexpected();
}

// The parameter view is built anew at each switch to the ladder view and
// back; the station chosen stays while the link has it, one it no longer
// has is asked for again at Start.
TEST_F(GraphCommand, KeepsTheStationChosenWhenTheViewIsBuiltAnew)
{
    Link();
    script.AnswerDialog(CParameterSetDlg::kTemplateId, IDOK, {{1476, 1}}); // station 9
    script.AnswerDialog(kGraphDialog, [](QWidget* w) {
        static_cast<CGraphMonitorDlg*>(w)->RunCommand(32855);
        return IDCANCEL;
    });
    ASSERT_TRUE(frame.RunCommand(orca::ID_OPERATION_GRAPH));

    const struct {
        const char* name;
        std::vector<int> linked;
        int polled; // 0: none until Start asks
    } cases[] = {{"still linked", {4, 9}, 9}, {"no longer linked", {4}, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Going to the other child frame and back is what builds the parameter view anew.
        frame.ShowChildFrame(0);
        frame.ShowChildFrame(1);
        ASSERT_NE(frame.m_pParamFrame, nullptr);
        // Changed after the rebuild and before the command, so the chosen station has to be
        // compared with the linked ones when the dialog opens.
        frame.m_Stations = c.linked;
        script.AnswerDialog(kGraphDialog, [&c](QWidget* w) {
            auto* dlg = static_cast<CGraphMonitorDlg*>(w);
            EXPECT_EQ(dlg->Plot().m_nStation, c.polled);
            // The title ends in the station number only while that station is still polled.
            EXPECT_EQ(dlg->windowTitle().endsWith(QStringLiteral(":9")), c.polled == 9) << dlg->windowTitle().toStdString();
            return IDCANCEL;
        });
        ASSERT_TRUE(frame.RunCommand(orca::ID_OPERATION_GRAPH));
    }
    ExpectNothingUnexpected();
}

} // namespace
