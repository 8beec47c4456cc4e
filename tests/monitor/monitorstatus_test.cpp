// The monitor status panel and its pages against the virtual drive.
#include "monitor/monitorcontroldlg.h"
#include "monitor/monitorstatusdlg.h"
#include "platform/screenfit.h"
#include "platform/stringtable.h"
#include "platform/tabctrl.h"
#include "platform/uiresource.h"
#include "support/panelfixture.h"
#include "testing/recordingpainter.h"

#include <QComboBox>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <atomic>
#include <memory>

namespace {

using Fault = VirtualDrive::Fault;

int Word(const VirtualDrive::Frame& f, int at) { return (f[at] << 8) | f[at + 1]; }

QImage Bitmap(int id) { return UiResource::LoadBitmap(id).toImage(); }

class MonitorStatus : public PanelFixture {
protected:
    MonitorStatus()
        : PanelFixture({1, 2, 3})
    {
    }
    void TearDown() override
    {
        panel.reset();
        ExpectNothingUnexpected();
    }

    CMonitorStatusDlg& Open()
    {
        panel = std::make_unique<CMonitorStatusDlg>(OrcaPanelSettings(), host);
        panel->Create();
        drive.ClearLog();
        return *panel;
    }
    // What a page paints.
    static std::unique_ptr<RecordingPaintDevice> Paint(QWidget* page)
    {
        auto device = std::make_unique<RecordingPaintDevice>(page->size());
        page->render(device.get());
        return device;
    }
    static void SelectStation(CMonitorPage* page, int index)
    {
        page->m_cbStation->setCurrentIndex(index);
        emit page->m_cbStation->activated(index);
    }

    std::unique_ptr<CMonitorStatusDlg> panel;
};

// Each tool's panel shows its pages whole where the screen has room, and on
// a screen lower than its pages (800 x 480 free, as 1600 x 1000 at scale 2)
// they scroll while the buttons stay in view.
TEST_F(MonitorStatus, PanelFitsASmallScreenWithItsButtonsInView)
{
    const QRect area(0, 0, 800, 480);
    for (const PanelToolSettings* tool : {&OrcaPanelSettings(), &LynxPanelSettings(), &WrenPanelSettings()}) {
        SCOPED_TRACE(tool->status.caption.toStdString());
        panel = std::make_unique<CMonitorStatusDlg>(*tool, host);
        panel->Create();
        panel->show();
        QCoreApplication::processEvents();
        // Where the screen has room the pages show whole.
        const auto* scroll = panel->findChild<QScrollArea*>();
        ASSERT_NE(scroll, nullptr);
        EXPECT_TRUE(scroll->widget()->isAncestorOf(panel->m_StatusPage));
        EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());
        EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());

        FitToArea(panel.get(), area);
        QCoreApplication::processEvents();
        EXPECT_TRUE(area.contains(panel->frameGeometry()));
        const MonitorStatusSettings& s = tool->status;
        for (const int id : {s.startButton, s.stopButton, s.showControlButton, int(IDCANCEL)}) {
            const QWidget* button = panel->GetDlgItem(id);
            EXPECT_TRUE(panel->rect().contains(QRect(button->mapTo(panel.get(), QPoint(0, 0)), button->size()))) << id;
        }
    }
}

TEST_F(MonitorStatus, StatusPageReadsFourteenRegistersAndShowsTheirValues)
{
    const std::pair<int, int> registers[] = {{0x2520, 0x0006}, {0x2521, 53},    {0x2523, 5000}, {0x2524, 4998},
                                             {0x2526, 5400},   {0x2527, 25},    {0x2528, 7},    {0x2529, 3},
                                             {0x252C, 1000},   {0x252D, 250}};
    for (const auto& [reg, value] : registers)
        drive.SetRegister(1, reg, std::uint16_t(value));
    Open();
    CStatusPage& page = *panel->m_StatusPage;
    page.OnTimer(CMonitorPage::kPollTimer);
    const auto log = drive.Log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(Word(log[0].request, 2), 0x2520);
    EXPECT_EQ(Word(log[0].request, 4), 14);
    EXPECT_EQ(log[0].reply.size(), 33u);

    const auto paint = Paint(&page);
    const RecordingPaintDevice& device = *paint;
    const struct {
        const char* text;
        int y;
    } signalTexts[] = {{"50.00", 80}, {"49.98", 105}, {"540.0", 131}, {"2.5", 154},
                       {"7", 179},    {"3", 203},     {"10.00", 226}, {"2.50", 249}};
    for (const auto& s : signalTexts) {
        SCOPED_TRACE(s.text);
        const auto texts = device.TextsOf(QString::fromLatin1(s.text));
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].origin.x(), 566);
        EXPECT_NEAR(texts[0].origin.y(), s.y + 12, 6); // the baseline of a line from y down
        EXPECT_EQ(texts[0].color, QColor(0, 0, 255));
    }
    const auto fault = device.TextsOf(QStringLiteral("F53"));
    ASSERT_EQ(fault.size(), 1u);
    EXPECT_EQ(fault[0].origin.x(), 74);
    EXPECT_EQ(fault[0].color, QColor(255, 0, 0));
    // Not polling: no lamps.
    EXPECT_TRUE(device.PlacesOf(Bitmap(195)).empty());
    EXPECT_TRUE(device.PlacesOf(Bitmap(298)).empty());
}

TEST_F(MonitorStatus, LampsShowEachStatusBitWhilePolling)
{
    Open();
    panel->m_StatusPage->m_nStatusWord = 0x0005;
    panel->m_StatusPage->m_bStatusRead = true;
    panel->m_StatusPage->m_bPolling = 1;
    panel->m_TerminalPage->m_nTerminalWord = 0x0081;
    panel->m_TerminalPage->m_bTerminalRead = true;

    const auto statusPaint = Paint(panel->m_StatusPage);
    const RecordingPaintDevice& status = *statusPaint;
    const auto lamp = [](int x, int y) { return QRect(x, y, 22, 22); };
    // Operation State and Ready green, Direction State red, bits 3-15 orange.
    EXPECT_EQ(status.PlacesOf(Bitmap(195)), (std::vector<QRect> {lamp(143, 80), lamp(143, 128)}));
    EXPECT_EQ(status.PlacesOf(Bitmap(194)), (std::vector<QRect> {lamp(143, 104)}));
    const auto orange = status.PlacesOf(Bitmap(298));
    ASSERT_EQ(orange.size(), 13u);
    EXPECT_EQ(orange.front(), lamp(143, 152));
    EXPECT_EQ(orange.back(), lamp(338, 248));

    const auto terminalPaint = Paint(panel->m_TerminalPage);
    const RecordingPaintDevice& terminal = *terminalPaint;
    EXPECT_EQ(terminal.PlacesOf(Bitmap(195)), (std::vector<QRect> {lamp(243, 320), lamp(453, 320)})); // S1, S8
}

// The lamps show the status word, and the terminals', only while they are
// read: once a failure of the link stops the poll, no lamp shows the drive
// stopped (a run whose answer was lost may have started it) nor a terminal
// as it was, until a read says so again.
TEST_F(MonitorStatus, LampsGoWhenAFailureStopsThePollTillTheNextRead)
{
    Open();
    drive.SetRegister(1, 0x2522, 0x0081); // S1 and S8 on
    const struct {
        const char* page;
        CMonitorPage* shown;
    } pages[] = {{"status", panel->m_StatusPage}, {"terminal", panel->m_TerminalPage}};
    for (const auto& p : pages) {
        SCOPED_TRACE(p.page);
        script.Clear();
        panel->OnStart();
        CMonitorPage& page = *p.shown;
        const auto lamps = [&page] {
            const auto paint = Paint(&page);
            return paint->PlacesOf(Bitmap(194)).size() + paint->PlacesOf(Bitmap(195)).size();
        };
        page.OnTimer(CMonitorPage::kPollTimer);
        EXPECT_GT(lamps(), 0u) << "read: the drive's state";
        drive.SetSwitchedOff(1, true);
        page.OnTimer(CMonitorPage::kPollTimer);
        EXPECT_EQ(script.Messages().size(), 1);
        EXPECT_FALSE(page.IsPolling());
        EXPECT_EQ(lamps(), 0u) << "no read, no state";
        drive.SetSwitchedOff(1, false);
        panel->OnStart();
        EXPECT_EQ(lamps(), 0u) << "polling again, not read yet";
        page.OnTimer(CMonitorPage::kPollTimer);
        EXPECT_GT(lamps(), 0u);
    }
}

// A lost link is one event: the first page's time-out stops both pages
// before its one message, which stays open while the other page's timer
// would have ticked twice; nothing more goes on the line.
TEST_F(MonitorStatus, ALostLinkStopsBothPagesBeforeItsOneMessage)
{
    Open();
    script.DwellOnMessageBoxes(900);
    drive.InjectFault(1, {Fault::NoReply});
    panel->PressButton(1080);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !script.Messages().isEmpty(); }, 3000));
    QTest::qWait(500);
    EXPECT_EQ(script.Messages(), QStringList {"TimeOut !"});
    EXPECT_FALSE(panel->m_StatusPage->IsPolling());
    EXPECT_FALSE(panel->m_TerminalPage->IsPolling());
    EXPECT_EQ(drive.Log().size(), 1u) << "one request met the lost link";
    EXPECT_EQ(port.LostResult(), ERR_NONE) << "watched afresh once said";

    // Stop and Start again restart both.
    panel->PressButton(1076);
    drive.ClearFaults();
    panel->PressButton(1080);
    EXPECT_TRUE(panel->m_StatusPage->IsPolling());
    panel->PressButton(1076);
}

// A reply that is refused (an exception) fails every window of the link
// once: the status page meets it, and the terminal page, the control
// panel's poll and the graph stop with it before the one message, which
// stays open while their timers would tick. Nothing goes on the line after it.
TEST_F(MonitorStatus, ARefusedReplyIsOneFailureForEveryWindowOfTheLink)
{
    for (const PanelToolSettings* tool : {&OrcaPanelSettings(), &LynxPanelSettings(), &WrenPanelSettings()}) {
        SCOPED_TRACE(tool->status.caption.toStdString());
        script.Clear();
        drive.ClearFaults();
        panel = std::make_unique<CMonitorStatusDlg>(*tool, host);
        panel->Create();
        panel->PressButton(tool->status.startButton);
        panel->PressButton(tool->status.showControlButton);
        CMonitorControlDlg* control = panel->m_pControlDlg;
        ASSERT_TRUE(control);
        control->PressButton(tool->control.graphButton);
        ASSERT_TRUE(control->m_pGraphDlg);
        control->m_pGraphDlg->OnStart();
        QTest::qWait(300);
        ASSERT_TRUE(script.Messages().isEmpty());

        script.DwellOnMessageBoxes(900);
        drive.InjectFault(1, {Fault::Exception, 2}, 0x2520, 0x2520); // the status page's block alone
        drive.ClearLog();
        ASSERT_TRUE(QTest::qWaitFor([this] { return !script.Messages().isEmpty(); }, 3000));
        QTest::qWait(500);
        EXPECT_EQ(script.Messages(), QStringList {LoadString(tool->status.texts.wrongFunction)});
        EXPECT_FALSE(panel->m_StatusPage->IsPolling());
        EXPECT_FALSE(panel->m_TerminalPage->IsPolling());
        EXPECT_FALSE(control->IsPolling());
        EXPECT_FALSE(control->m_pGraphDlg->Plot().m_bRunning);
        const auto log = drive.Log();
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.back().reply[1], 0x83) << "nothing after the refused request";
        script.DwellOnMessageBoxes(0);
        panel.reset();
    }
}

// The control panel's STOP pressed while another window's poll waits for
// its time-out (the status page's, the graph's; station 1 silent for that
// request alone) goes out before that failure is said: the drive answers,
// nothing is said and the windows poll on. Silent for STOP's first request
// too, the request goes once more.
TEST_F(MonitorStatus, PanelStopPressedWhileAnotherWindowsPollWaitsGoesFirst)
{
    const PanelToolSettings& tool = OrcaPanelSettings();
    Open();
    panel->PressButton(tool.status.showControlButton);
    CMonitorControlDlg* control = panel->m_pControlDlg;
    ASSERT_TRUE(control);
    control->PressButton(tool.control.graphButton);
    ASSERT_TRUE(control->m_pGraphDlg);
    const COscillographWnd& graph = control->m_pGraphDlg->Plot();
    const struct {
        const char* why;
        int reg; // of the poll left unanswered
        int silent; // requests left unanswered from it on
    } cases[] = {
        {"the status page's poll", 0x2520, 1},
        {"the graph's poll", 0x2523, 1},
        {"the status page's poll and STOP's first request", 0x2520, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        script.Clear();
        drive.SetRegister(1, 0x2501, 0x0001); // running
        const bool graphCase = c.reg == 0x2523;
        if (graphCase)
            control->m_pGraphDlg->OnStart();
        else
            panel->PressButton(tool.status.startButton);
        control->KillTimer(CMonitorControlDlg::kPollTimer);
        drive.ClearLog();
        auto silent = std::make_shared<std::atomic<int>>(0);
        auto armed = std::make_shared<std::atomic<bool>>(true);
        drive.AddHandler([control, silent, armed, &c](int, const VirtualDrive::Frame& request)
                             -> std::optional<VirtualDrive::Frame> {
            if (request[1] == 0x03 && Word(request, 2) == c.reg && armed->exchange(false)) {
                *silent = c.silent;
                QMetaObject::invokeMethod(
                    control, [control] { QTest::mouseClick(control->GetDlgItem(1076), Qt::LeftButton); },
                    Qt::QueuedConnection);
            }
            if (*silent <= 0)
                return std::nullopt;
            --*silent;
            return VirtualDrive::Frame {};
        });
        ASSERT_TRUE(QTest::qWaitFor([this] { return !(drive.Register(1, 0x2501) & 1); }, 5000));
        QTest::qWait(400); // the windows' next ticks
        EXPECT_TRUE(script.Messages().isEmpty()) << script.Messages().join(u'\n').toStdString();
        EXPECT_EQ(port.LostResult(), 0);
        EXPECT_TRUE(graphCase ? graph.m_bRunning : panel->m_StatusPage->IsPolling());
        int stops = 0;
        for (const auto& entry : drive.Log())
            stops += entry.request[1] == 0x06 && Word(entry.request, 2) == 0x2501;
        EXPECT_EQ(stops, 1);
        if (graphCase)
            control->m_pGraphDlg->OnStop();
        else
            panel->PressButton(tool.status.stopButton);
    }
}

TEST_F(MonitorStatus, PagesKeepTheirOwnStationAndHandItToAControlPanel)
{
    Open();
    SelectStation(panel->m_StatusPage, 2);
    EXPECT_EQ(panel->m_StatusPage->m_nStation, 3);
    EXPECT_EQ(panel->m_nStationIndex, 2);
    EXPECT_EQ(panel->m_TerminalPage->m_nStation, 1);

    // The Terminal tab shows its own station again, then the Status tab its.
    panel->m_TerminalPage->m_cbStation->setCurrentIndex(1);
    panel->m_Tab->SetCurSel(1);
    panel->OnSelchangeTab();
    EXPECT_TRUE(panel->m_TerminalPage->isVisibleTo(panel.get()));
    EXPECT_EQ(panel->m_TerminalPage->m_cbStation->currentIndex(), 0);
    panel->m_Tab->SetCurSel(0);
    panel->OnSelchangeTab();
    EXPECT_EQ(panel->m_StatusPage->m_cbStation->currentIndex(), 2);

    panel->PressButton(1081); // Show Control
    CMonitorControlDlg* control = panel->m_pControlDlg;
    ASSERT_TRUE(control);
    EXPECT_EQ(control->m_nStation, 3);
    EXPECT_FALSE(control->GetDlgItem(1474)->isEnabled());
    panel->PressButton(1081);
    EXPECT_EQ(panel->m_pControlDlg, control);

    panel->PressButton(IDCANCEL);
    EXPECT_FALSE(panel->m_pControlDlg);
}

} // namespace
