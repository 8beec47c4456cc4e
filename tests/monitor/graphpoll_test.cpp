// The trend plot polling the virtual drive over a pseudo-terminal.
#include "common/linkwatch.h"
#include "monitor/oscillographwnd.h"
#include "monitor/panelstop.h"
#include "platform/stopbehindmodal.h"
#include "platform/stopinput.h"
#include "support/fakegraphhost.h"
#include "support/inputduringwait.h"
#include "support/linkfixture.h"
#include "testing/modalscript.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

int Word(const VirtualDrive::Frame& f, int at) { return (f[at] << 8) | f[at + 1]; }

class GraphPoll : public LinkFixture {
protected:
    void SetUp() override
    {
        LinkFixture::SetUp();
        host.port = &port;
        plot.m_strItem = {QStringLiteral("Freq. Command"), QStringLiteral("Output KW"),
                          QStringLiteral("Pulse Input Freq."), QStringLiteral("NONE")};
    }
    void TearDown() override { plot.Stop(COscillographWnd::kPollTimer); }

    bool WaitForSamples(size_t count)
    {
        return QTest::qWaitFor([&] { return plot.Samples(0).times.size() >= count; }, 5000);
    }

    ModalScript script;
    FakeGraphHost host;
    COscillographWnd plot {OrcaGraphSettings(), host};
};

TEST_F(GraphPoll, ATickReadsThreeBlocksOneExchangeAtATimeIntoOneSample)
{
    drive.SetRegister(1, 0x2523, 1234);  // reply A, first word
    drive.SetRegister(1, 0x0C15, 77);    // reply B, first word
    drive.SetRegister(1, 0x0C2C, 65000); // reply C, thirteenth word
    plot.m_bRunning = TRUE;
    plot.OnTimer(COscillographWnd::kPollTimer);
    // Painting and input get their turn before the next request goes out.
    EXPECT_EQ(drive.Log().size(), 1u);
    ASSERT_TRUE(WaitForSamples(1));

    const struct {
        int first, count, replyLength;
    } requests[] = {{0x2523, 5, 15}, {0x0C15, 10, 25}, {0x0C20, 13, 31}};
    const auto log = drive.Log();
    ASSERT_EQ(log.size(), std::size(requests));
    for (size_t i = 0; i < log.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(log[i].request[0], 1);
        EXPECT_EQ(log[i].request[1], 3);
        EXPECT_EQ(Word(log[i].request, 2), requests[i].first);
        EXPECT_EQ(Word(log[i].request, 4), requests[i].count);
        EXPECT_EQ(int(log[i].reply.size()), requests[i].replyLength);
    }
    const std::vector<QString> texts {plot.Samples(0).texts[0], plot.Samples(1).texts[0], plot.Samples(2).texts[0],
                                      plot.Samples(3).texts[0]};
    EXPECT_EQ(texts, (std::vector<QString> {"12.34", "7.7", "65000", "0.0"}));
    // Plot units: 1000 span Max - Min (10.00 - 0.00 here).
    EXPECT_DOUBLE_EQ(plot.Samples(0).values[0], 1234.0);
    EXPECT_DOUBLE_EQ(plot.m_dLatest[2], 65000.0);
    EXPECT_EQ(host.recording.times[0].size(), 1u);
    EXPECT_TRUE(script.Messages().isEmpty());
}

TEST_F(GraphPoll, AFailedRequestStopsThePlotWithOneMessageAndNoSample)
{
    const struct {
        VirtualDrive::Fault fault;
        int first;
        const char* message;
    } cases[] = {
        {{VirtualDrive::Fault::NoReply}, 0x0C20, "TimeOut !"},
        {{VirtualDrive::Fault::Exception, 2}, 0x0C15, "Data error !"},
        {{VirtualDrive::Fault::BadCrc}, 0x2523, "CRC parity error !"},
        {{VirtualDrive::Fault::WrongEcho}, 0x0C15, "Data error !"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        script.Clear();
        drive.ClearFaults();
        drive.InjectFault(1, c.fault, c.first, c.first);
        plot.Start(COscillographWnd::kPollTimer);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !plot.m_bRunning; }, 5000));
        EXPECT_FALSE(plot.IsTimerActive(COscillographWnd::kPollTimer));
        EXPECT_TRUE(plot.Samples(0).times.empty());
        EXPECT_EQ(script.Messages(), QStringList {c.message});
        QTest::qWait(300); // and nothing more is sent or shown
        EXPECT_EQ(script.Messages().size(), 1);
    }
}

// Another window's failure decided while a tick is half-way (the input let
// in) holds the tick's next read as it holds the poll's timer: nothing goes
// after the failed request, and the next tick reads afresh.
TEST_F(GraphPoll, ATickHalfWaySendsNothingWhileAnotherWindowsFailureIsDecided)
{
    plot.m_bRunning = TRUE;
    plot.OnTimer(COscillographWnd::kPollTimer);
    ASSERT_EQ(drive.Log().size(), 1u);
    EXPECT_EQ(LinkWatch::TakeInStops(CSerial::LinkOf(&port)), LinkWatch::Stops::None);
    QTest::qWait(50);
    EXPECT_EQ(drive.Log().size(), 1u);

    plot.OnTimer(COscillographWnd::kPollTimer);
    ASSERT_TRUE(WaitForSamples(1));
    EXPECT_EQ(drive.Log().size(), 4u);
    EXPECT_TRUE(script.Messages().isEmpty());
}

// A STOP the drive takes as the plot's failure is said, or while its
// message shows, leaves the plot polling with the samples it has: the link
// lives. The STOP is a window's, sent as a panel sends it.
TEST_F(GraphPoll, AStopTakenAsTheFailureIsSaidLeavesThePlotPolling)
{
    QPushButton stopButton(QStringLiteral("STOP"));
    StopInput::Mark(&stopButton);
    stopButton.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&stopButton));
    PanelStop stop(&stopButton, [this] { return PanelExchange::ForStop(&port, 1).Write(0x2501, 0); }, {});
    QObject::connect(&stopButton, &QPushButton::clicked, [&stop] { stop.Press(); });
    const QPoint stopCentre = stopButton.rect().center();
    const struct {
        const char* when;
        std::function<void()> inTheWait;
        std::function<void()> whileShown;
    } cases[] = {
        // The first take-in has let its input in by then: the failure's own
        // take-in gets the click.
        {"let in as the failure is said",
         [&] { QTimer::singleShot(130, &stopButton, [&] { QTest::mouseClick(&stopButton, Qt::LeftButton); }); }, {}},
        {"pressed while the message shows", [] {},
         [&] { StopInput::PressBehindModal(stopButton.windowHandle(), stopCentre); }},
    };
    plot.Start(COscillographWnd::kPollTimer);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        script.Clear();
        drive.SetRegister(1, 0x2501, 1);
        ASSERT_TRUE(WaitForSamples(plot.Samples(0).times.size() + 1));
        const size_t samples = plot.Samples(0).times.size();
        if (c.whileShown)
            script.AnswerMessageBox(IDOK, c.whileShown);
        PressWhileNextRequestWaits(drive, &stopButton, c.inTheWait, 1, 0x03);
        ASSERT_TRUE(QTest::qWaitFor([this] { return drive.Register(1, 0x2501) == 0; }, 5000));
        ASSERT_TRUE(WaitForSamples(samples + 2)) << "the plot goes on";
        EXPECT_TRUE(plot.m_bRunning);
        EXPECT_EQ(script.Messages().size(), c.whileShown ? 1 : 0);
    }
}

TEST_F(GraphPoll, ARunningDrivePlotsARisingOutputFrequency)
{
    drive.SetRegister(1, 0x2502, 5000);
    drive.SetRunning(1, true);
    plot.m_strItem[0] = QStringLiteral("Output Freq.");
    plot.Start(COscillographWnd::kPollTimer);
    ASSERT_TRUE(WaitForSamples(4));
    const auto& values = plot.Samples(0).values;
    for (size_t i = 1; i < values.size(); ++i)
        EXPECT_GE(values[i], values[i - 1]);
    EXPECT_GT(values.back(), values.front());
    EXPECT_GT(plot.m_dMax[0], plot.m_dMin[0]);
}

} // namespace
