// The keypad window against the virtual drive: its poll, its keys, its
// picture and the FREQ.SET box.
#include "common/droppedkey.h"
#include "common/linkwatch.h"
#include "monitor/keypaddlg.h"
#include "monitor/keypadknob.h"
#include "monitor/keypadpicture.h"
#include "platform/screenfit.h"
#include "platform/stringtable.h"
#include "platform/uiresource.h"
#include "support/inputduringwait.h"
#include "support/panelfixture.h"
#include "testing/recordingpainter.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <algorithm>
#include <atomic>
#include <memory>

namespace {

using Fault = VirtualDrive::Fault;

int Word(const VirtualDrive::Frame& f, int at) { return (f[at] << 8) | f[at + 1]; }

struct Read {
    int reg;
    int count;
};

// STOP of each tool's keypad, with the tool's words for it.
struct StopKey {
    const char* tool;
    const KeypadSettings& settings;
    const char* bundle;
    DriveSeries series;
    QPoint area; // in the picture
    int command;
    const char* notTaken;
    const char* notAnswered;
    const char* timeOut; // a poll's failure
};

const StopKey kStopKeys[] = {
    {"Orca", OrcaPanelSettings().keypad, ORCA_APP_DIR "/Orca_Res.rcc", DriveSeries::Orca, {190, 350}, 1076,
     "Station NO: 1 did not take STOP",
     "Station NO: 1 did not answer STOP", "TimeOut !"},
    {"Lynx", LynxPanelSettings().keypad, LYNX_APP_DIR "/ResDll.rcc", DriveSeries::Lynx, {200, 350}, 1007,
     "站号1未执行停止命令", "站号1未回应停止命令", "超时!"},
    {"Wren", WrenPanelSettings().keypad, WREN_APP_DIR "/ResDll.rcc", DriveSeries::Wren, {150, 270}, 1007,
     "Station Num 1 did not take STOP",
     "Station Num 1 did not answer STOP", "TimeOut!"},
};

class Keypad : public PanelFixture {
protected:
    void TearDown() override
    {
        keypad.reset();
        ExpectNothingUnexpected();
    }

    // Opens the keypad; its own timer is stopped so that a test runs each
    // tick itself.
    CKeyPadDlg& Open(const KeypadSettings& tool = OrcaPanelSettings().keypad)
    {
        keypad = std::make_unique<CKeyPadDlg>(tool, host);
        keypad->Create();
        keypad->KillTimer(CKeyPadDlg::kPollTimer);
        drive.ClearLog();
        return *keypad;
    }
    void CommFromLink()
    {
        drive.SetRegister(1, 0x0002, 2);
        drive.SetRegister(1, 0x0005, 3);
    }
    // A drive of the series taking its commands from the link, its command
    // word as given, watched by the tool's keypad in view.
    void ShowKeypadOn(DriveSeries series, const KeypadSettings& tool, std::uint16_t commandWord)
    {
        drive.SetSeries(1, series);
        CommFromLink();
        drive.SetRegister(1, 0x2501, commandWord);
        Open(tool);
        keypad->show();
    }
    // One tick to its end.
    bool Tick()
    {
        keypad->OnTimer(CKeyPadDlg::kPollTimer);
        return QTest::qWaitFor([this] { return !keypad->IsTickRunning(); }, 5000);
    }
    // The tool's keypad in view over a running drive of its series, one
    // tick polled.
    bool ShowPolledOnRunningDrive(const StopKey& k)
    {
        script.Clear();
        ShowKeypadOn(k.series, k.settings, 0x0001);
        return QTest::qWaitForWindowExposed(keypad.get()) && Tick();
    }
    // The drive's next request (of the function, where given) goes
    // unanswered while the user clicks the picture at point: the click
    // reaches the window's thread during the wait, as a real one would. A
    // write the drive takes all the same: only its reply is lost.
    void ClickDuringNextRequest(QPoint point, int function = 0)
    {
        auto armed = std::make_shared<std::atomic<bool>>(true);
        drive.AddHandler([this, armed, point, function](int station, const VirtualDrive::Frame& request)
                             -> std::optional<VirtualDrive::Frame> {
            if ((function && request[1] != function) || !armed->exchange(false))
                return std::nullopt;
            if (request[1] == 0x06)
                drive.SetRegister(station, Word(request, 2), std::uint16_t(Word(request, 4)));
            QMetaObject::invokeMethod(
                keypad.get(), [this, point] { QTest::mouseClick(keypad->Picture(), Qt::LeftButton, {}, point); },
                Qt::QueuedConnection);
            return VirtualDrive::Frame {}; // silent
        });
    }
    // The shown keypad on a screen lower than it, as 1280 x 800 at scale 2:
    // its content in a scroll pane, scrolled down by 40; false without one.
    bool ScrollDown()
    {
        FitToArea(keypad.get(), QRect(0, 0, 800, 360));
        QCoreApplication::processEvents();
        pane = keypad->findChild<QScrollArea*>();
        if (!pane)
            return false;
        pane->verticalScrollBar()->setValue(40);
        QCoreApplication::processEvents();
        return pane->verticalScrollBar()->value() == 40;
    }
    // Where a point of the picture lies in the scrolled window.
    QPoint InWindow(QPoint picture) const { return pane->widget()->mapTo(keypad.get(), picture); }
    // A click on the keypad's window at a point of its own, brought as the
    // window system brings it (queued) while the drive's next request waits.
    void ClickWindowWhileNextRequestWaits(QPoint at)
    {
        QWindow* window = keypad->windowHandle();
        PressWhileNextRequestWaits(
            drive, keypad.get(),
            [window, at] {
                using Queued = QWindowSystemInterface::AsynchronousDelivery;
                const QPointF global = window->mapToGlobal(QPointF(at));
                QWindowSystemInterface::handleMouseEvent<Queued>(window, QPointF(at), global, Qt::LeftButton,
                                                               Qt::LeftButton, QEvent::MouseButtonPress);
                QWindowSystemInterface::handleMouseEvent<Queued>(window, QPointF(at), global, Qt::NoButton,
                                                               Qt::LeftButton, QEvent::MouseButtonRelease);
            },
            1);
    }

    std::unique_ptr<CKeyPadDlg> keypad;
    QScrollArea* pane = nullptr;
};


// Each tool's strings for a test, the Orca tool's again after it.
class ToolBundle {
public:
    explicit ToolBundle(const char* path) { EXPECT_TRUE(ResourceBundle::Load(QString::fromLatin1(path))); }
    ~ToolBundle() { ResourceBundle::Load(QStringLiteral(ORCA_APP_DIR "/Orca_Res.rcc")); }
};

TEST_F(Keypad, ATickReadsEachToolsRegistersOneExchangePerTurnOfTheEventLoop)
{
    const struct {
        const char* tool;
        const KeypadSettings& settings;
        std::vector<Read> reads;
    } tools[] = {
        {"Orca", OrcaPanelSettings().keypad, {{0x0002, 1}, {0x0005, 1}, {0x2523, 11}, {0x2501, 1}, {0x0C13, 1}, {0x0C1B, 1}, {0x0C26, 2}}},
        {"Lynx", LynxPanelSettings().keypad, {{0x0002, 5}, {0x2523, 1}, {0x000C, 2}, {0x2520, 15}}},
        {"Wren", WrenPanelSettings().keypad, {{0x2520, 1}, {0x0002, 5}, {0x000C, 2}, {0x2523, 11}}},
    };
    for (const auto& t : tools) {
        SCOPED_TRACE(t.tool);
        Open(t.settings);
        keypad->OnTimer(CKeyPadDlg::kPollTimer);
        EXPECT_EQ(drive.Log().size(), 1u); // painting and input come next
        ASSERT_TRUE(QTest::qWaitFor([this] { return !keypad->IsTickRunning(); }, 5000));
        const auto log = drive.Log();
        ASSERT_EQ(log.size(), t.reads.size());
        for (size_t i = 0; i < log.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(log[i].request[0], 1);
            EXPECT_EQ(log[i].request[1], 3);
            EXPECT_EQ(Word(log[i].request, 2), t.reads[i].reg);
            EXPECT_EQ(Word(log[i].request, 4), t.reads[i].count);
            EXPECT_EQ(int(log[i].reply.size()), 5 + 2 * t.reads[i].count);
        }
        EXPECT_TRUE(keypad->m_bMonitorValid);
    }
    EXPECT_TRUE(script.Messages().isEmpty());
}

// As the trend plot's: a tick half-way while another window's failure is
// decided sends nothing more, and the next tick reads afresh.
TEST_F(Keypad, ATickHalfWaySendsNothingWhileAnotherWindowsFailureIsDecided)
{
    Open();
    keypad->OnTimer(CKeyPadDlg::kPollTimer);
    ASSERT_EQ(drive.Log().size(), 1u);
    EXPECT_EQ(LinkWatch::TakeInStops(CSerial::LinkOf(&port)), LinkWatch::Stops::None);
    QTest::qWait(50);
    EXPECT_EQ(drive.Log().size(), 1u);
    EXPECT_FALSE(keypad->IsTickRunning());

    ASSERT_TRUE(Tick());
    EXPECT_EQ(drive.Log().size(), 1u + OrcaPanelSettings().keypad.poll.size());
    EXPECT_TRUE(script.Messages().isEmpty());
}

TEST_F(Keypad, ShowsThePolledSourcesMonitorLinesAndDisplay)
{
    CommFromLink();
    drive.SetRegister(1, 0x2523, 5000);
    drive.SetRegister(1, 0x2524, 4998);
    drive.SetRegister(1, 0x2526, 5400);
    drive.SetRegister(1, 0x2527, 25);
    drive.SetRegister(1, 0x0C27, 1234);
    Open();
    ASSERT_TRUE(Tick());
    EXPECT_TRUE(keypad->m_bRunSourceComm);
    EXPECT_TRUE(keypad->m_bFreqSourceComm);
    keypad->UpdateMonitorLines(); // as painting does
    const std::vector<QString> lines {keypad->Item<QLabel>(1085)->text(), keypad->Item<QLabel>(1086)->text(),
                                      keypad->Item<QLabel>(1087)->text(), keypad->Item<QLabel>(1088)->text()};
    EXPECT_EQ(lines, (std::vector<QString> {"50.00 Hz", "49.98 Hz", "540.0 V", "2.5 A"}));
    // The display shows an item's number as its line does, without the unit.
    EXPECT_EQ(keypad->DisplayText(3), "2.5");
    EXPECT_EQ(keypad->LineText(3), "2.5 A");
    EXPECT_EQ(keypad->LineText(10), "12.34 %");
    EXPECT_EQ(keypad->DisplayText(-1), "");

    drive.SetRegister(1, 0x0005, 1);
    ASSERT_TRUE(Tick());
    EXPECT_FALSE(keypad->m_bFreqSourceComm);
}

TEST_F(Keypad, AFailedPollReadStopsThePollWithOneMessage)
{
    const struct {
        Fault fault;
        int reg;
        const char* message;
    } cases[] = {
        {{Fault::NoReply}, 0x0C1B, "TimeOut !"},
        {{Fault::BadCrc}, 0x0005, "CRC parity error !"},
        {{Fault::Exception, 2}, 0x0002, "Communication Error."},
        {{Fault::Exception, 2}, 0x2523, "Data error !"},
        {{Fault::WrongEcho}, 0x2523, "Data error !"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        script.Clear();
        drive.ClearFaults();
        Open();
        drive.InjectFault(1, c.fault, c.reg, c.reg);
        ASSERT_TRUE(Tick());
        EXPECT_FALSE(keypad->IsPolling());
        EXPECT_EQ(script.Messages(), QStringList {c.message});
        // A stopped poll stays stopped.
        drive.ClearLog();
        keypad->OnTimer(CKeyPadDlg::kPollTimer);
        QTest::qWait(50);
        EXPECT_TRUE(drive.Log().empty());
    }
}

// STOP clicked while a poll request waits for its time-out: the click is
// kept, its frames follow the failed request, the drive stops, and nothing
// is said: the drive answered, so the poll goes on.
TEST_F(Keypad, StopClickedWhileAPollRequestWaitsStopsTheDrive)
{
    for (const StopKey& k : kStopKeys) {
        SCOPED_TRACE(k.tool);
        const ToolBundle bundle(k.bundle);
        ASSERT_TRUE(ShowPolledOnRunningDrive(k));
        ASSERT_TRUE(keypad->m_bRunSourceComm);
        drive.ClearLog();

        ClickDuringNextRequest(k.area);
        ASSERT_TRUE(Tick());
        const auto log = drive.Log();
        ASSERT_EQ(log.size(), 3u);
        EXPECT_TRUE(log[0].reply.empty()); // the poll's request, unanswered
        EXPECT_EQ(Word(log[1].request, 2), 0x2501);
        EXPECT_EQ(Written(0x2501), std::vector<int> {0x0000});
        EXPECT_FALSE(drive.Register(1, 0x2520) & 1) << "still turning";
        EXPECT_TRUE(script.Messages().isEmpty()) << script.Messages().join(u'\n').toStdString();
        EXPECT_TRUE(keypad->IsPolling());
        EXPECT_EQ(port.LostResult(), 0);
        keypad.reset();
    }
}

// A drive that answers neither the poll nor STOP: STOP's failure alone is
// said, the failure first, then the station whose motor may still run as
// STOP went out unanswered; the poll stops. With the link down STOP names
// the station that did not take it.
TEST_F(Keypad, StopNotTakenNamesTheStationLeftRunning)
{
    for (const StopKey& k : kStopKeys) {
        SCOPED_TRACE(k.tool);
        const ToolBundle bundle(k.bundle);
        drive.ClearFaults();
        ASSERT_TRUE(ShowPolledOnRunningDrive(k));

        ClickDuringNextRequest(k.area);
        drive.InjectFault(1, {Fault::NoReply});
        ASSERT_TRUE(Tick());
        ASSERT_EQ(script.Messages().size(), 1);
        EXPECT_EQ(script.Messages().front().section(u'\n', 0, 0), QString::fromUtf8(k.timeOut));
        EXPECT_TRUE(script.Messages().front().contains(QString::fromUtf8(k.notAnswered)))
            << script.Messages().front().toStdString();
        EXPECT_FALSE(keypad->IsPolling());
        EXPECT_TRUE(drive.Register(1, 0x2501) & 1);

        script.Clear();
        host.port = nullptr; // the link is down
        keypad->RunCommand(k.command);
        ASSERT_EQ(script.Messages().size(), 1);
        EXPECT_TRUE(script.Messages().front().startsWith(QString::fromUtf8(k.notTaken)))
            << script.Messages().front().toStdString();
        host.port = &port;
        keypad.reset();
    }
}

// A window already open in front of the keypad (a message of its own, the
// poll going on behind it) when a poll's answer is lost: the picture's
// STOP clicked behind it during the wait, as the window system brings the
// click, is taken, and the poll goes on.
TEST_F(Keypad, StopClickedBehindAnOpenWindowDuringTheWaitIsTaken)
{
    for (const StopKey& k : kStopKeys) {
        SCOPED_TRACE(k.tool);
        const ToolBundle bundle(k.bundle);
        ASSERT_TRUE(ShowPolledOnRunningDrive(k));
        auto open = std::make_unique<QDialog>(keypad.get());
        open->setProperty("shownByTest", true);
        open->setModal(true);
        open->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(open.get()));
        ClickWindowWhileNextRequestWaits(k.area);
        ASSERT_TRUE(Tick());
        EXPECT_FALSE(drive.Register(1, 0x2501) & 1) << "STOP taken";
        EXPECT_TRUE(script.Messages().isEmpty()) << script.Messages().join(u'\n').toStdString();
        EXPECT_TRUE(keypad->IsPolling());
        EXPECT_TRUE(open->isVisible());
        open.reset();
        keypad.reset();
    }
}

// A scrolled picture takes its clicks where they land on it: STOP's goes
// through the keypad's STOP, clicked as the window system brings it, and
// behind a window open in front while a poll's answer is lost.
TEST_F(Keypad, AScrolledPicturesStopTakesItsClickAlsoBehindAnOpenWindow)
{
    for (const StopKey& k : kStopKeys) {
        SCOPED_TRACE(k.tool);
        const ToolBundle bundle(k.bundle);
        ASSERT_TRUE(ShowPolledOnRunningDrive(k));
        ASSERT_TRUE(ScrollDown());
        QTest::mouseClick(keypad->windowHandle(), Qt::LeftButton, {}, InWindow(k.area));
        EXPECT_TRUE(QTest::qWaitFor([this] { return !(drive.Register(1, 0x2501) & 1); }, 2000)) << "clicked";

        drive.SetRegister(1, 0x2501, 0x0001);
        auto open = std::make_unique<QDialog>(keypad.get());
        open->setProperty("shownByTest", true);
        open->setModal(true);
        open->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(open.get()));
        ClickWindowWhileNextRequestWaits(InWindow(k.area));
        ASSERT_TRUE(Tick());
        EXPECT_FALSE(drive.Register(1, 0x2501) & 1) << "clicked behind the open window";
        EXPECT_TRUE(script.Messages().isEmpty()) << script.Messages().join(u'\n').toStdString();
        EXPECT_TRUE(keypad->IsPolling());
        open.reset();
        keypad.reset();
    }
}

// A double click on a scrolled picture's key is one click more (never
// two), and the knob follows a drag on it.
TEST_F(Keypad, AScrolledPictureTakesADoubleClickAsAClickAndTheKnobsDrag)
{
    ShowKeypadOn(DriveSeries::Lynx, LynxPanelSettings().keypad, 0x0000);
    drive.SetRegister(1, 0x0005, 5); // the Lynx drive's frequency from the link
    drive.SetRegister(1, 0x000C, 6000);
    drive.SetRegister(1, 0x000D, 0);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(keypad.get()));
    ASSERT_TRUE(Tick());
    ASSERT_TRUE(ScrollDown());

    QComboBox* display = keypad->Item<QComboBox>(1025);
    display->setCurrentIndex(0);
    const QPoint up(97, 235); // UP of the Lynx picture
    ASSERT_EQ(HotAreaAt(keypad->Tool(), up)->command, 1006);
    QTest::mouseDClick(keypad->windowHandle(), Qt::LeftButton, {}, InWindow(up));
    QTest::qWait(20);
    EXPECT_EQ(display->currentIndex(), 2);

    QTest::mousePress(keypad->windowHandle(), Qt::LeftButton, {}, InWindow(QPoint(233, 261)));
    QTest::mouseMove(keypad->windowHandle(), InWindow(QPoint(266, 261))); // 5/6 of the span
    EXPECT_EQ(keypad->m_FreqEdit->text(), "50.00");
    QTest::mouseRelease(keypad->windowHandle(), Qt::LeftButton, {}, InWindow(QPoint(266, 261)));
    EXPECT_TRUE(script.Messages().isEmpty()) << script.Messages().join(u'\n').toStdString();
}

// STOP clicked while RUN's own write waits: the drive took RUN, its reply
// was lost. STOP's frames follow the failure and the motor stops; the one
// message is RUN's failure, naming RUN so that it cannot read as STOP's,
// and saying that it went unanswered, not that it failed.
TEST_F(Keypad, StopClickedWhileAKeysOwnRequestWaitsGoesOutBeforeItsFailure)
{
    const struct {
        const StopKey& stop;
        int run;
        const char* failed; // before the key's own text
    } keys[] = {
        {kStopKeys[0], 1075, "Station NO: 1 did not answer RUN: "},
        {kStopKeys[1], 1005, "站号1未回应RUN命令: "},
        {kStopKeys[2], 1005, "Station Num 1 did not answer RUN: "},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(k.stop.tool);
        const ToolBundle bundle(k.stop.bundle);
        script.Clear();
        ShowKeypadOn(k.stop.series, k.stop.settings, 0x0000);
        ASSERT_TRUE(Tick());
        ASSERT_TRUE(keypad->m_bRunSourceComm);
        drive.ClearLog();

        ClickDuringNextRequest(k.stop.area, 0x06);
        keypad->RunCommand(k.run);
        const auto log = drive.Log();
        ASSERT_EQ(log.size(), 4u);
        EXPECT_TRUE(log[1].reply.empty()); // RUN's write, taken, its reply lost
        EXPECT_EQ(Written(0x2501), (std::vector<int> {0x0001, 0x0000}));
        EXPECT_FALSE(drive.Register(1, 0x2501) & 1) << "still running";
        const KeypadKey& run = *std::ranges::find(k.stop.settings.keys, k.run, &KeypadKey::id);
        EXPECT_EQ(script.Messages(), QStringList {QString::fromUtf8(k.failed) + LoadString(run.writeFailed)});
        EXPECT_TRUE(keypad->IsPolling());
        EXPECT_EQ(port.LostResult(), 0);
        keypad.reset();
    }
}

TEST_F(Keypad, HotAreasOfThePicturePostTheirKeys)
{
    const struct {
        const char* tool;
        const KeypadSettings& settings;
        QPoint point;
        int command; // 0: none
        bool needsRunSource;
    } cases[] = {
        {"Orca", OrcaPanelSettings().keypad, {78, 331}, 1075, true},
        {"Orca", OrcaPanelSettings().keypad, {131, 365}, 1075, true},
        {"Orca", OrcaPanelSettings().keypad, {132, 340}, 0, false},
        {"Orca", OrcaPanelSettings().keypad, {168, 331}, 1076, true},
        {"Orca", OrcaPanelSettings().keypad, {219, 365}, 1076, true},
        {"Orca", OrcaPanelSettings().keypad, {150, 366}, 0, false},
        {"Orca", OrcaPanelSettings().keypad, {124, 218}, 1006, false},
        {"Orca", OrcaPanelSettings().keypad, {175, 253}, 1006, false},
        {"Orca", OrcaPanelSettings().keypad, {124, 273}, 1008, false},
        {"Orca", OrcaPanelSettings().keypad, {175, 310}, 1008, false},
        {"Orca", OrcaPanelSettings().keypad, {150, 260}, 0, false},
        {"Orca", OrcaPanelSettings().keypad, {75, 218}, 1345, false},
        {"Orca", OrcaPanelSettings().keypad, {123, 253}, 1345, false},
        {"Orca", OrcaPanelSettings().keypad, {74, 230}, 0, false},
        {"Lynx", LynxPanelSettings().keypad, {300, 350}, 1007, true},
        {"Lynx", LynxPanelSettings().keypad, {25, 253}, 1345, false},
        {"Wren", WrenPanelSettings().keypad, {43, 295}, 1005, true},
        {"Wren", WrenPanelSettings().keypad, {110, 195}, 1008, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tool << " (" << c.point.x() << ", " << c.point.y() << ")");
        const KeypadHotArea* hot = HotAreaAt(c.settings, c.point);
        EXPECT_EQ(hot ? hot->command : 0, c.command);
        EXPECT_EQ(hot && hot->needsRunSource, c.needsRunSource);
    }
}

TEST_F(Keypad, AClickOnRunRunsTheDriveOnlyWithTheRunSourceOnTheLink)
{
    drive.SetRegister(1, 0x0002, 1);
    Open();
    keypad->show();
    ASSERT_TRUE(Tick());
    drive.ClearLog();
    QTest::mouseClick(keypad->Picture(), Qt::LeftButton, {}, QPoint(100, 340));
    QTest::qWait(20);
    EXPECT_EQ(script.Messages(), QStringList {"Run source error."});
    EXPECT_TRUE(drive.Log().empty());

    drive.SetRegister(1, 0x0002, 2);
    ASSERT_TRUE(Tick());
    script.Clear();
    QTest::mouseClick(keypad->Picture(), Qt::LeftButton, {}, QPoint(100, 340));
    ASSERT_TRUE(QTest::qWaitFor([this] { return drive.Register(1, 0x2520) & 1; }, 2000));
    EXPECT_EQ(Written(0x2501), std::vector<int> {0x0001});
    EXPECT_TRUE(script.Messages().isEmpty());
}

TEST_F(Keypad, RunStopAndFwdRevChangeTheirBitOfTheCommandWordAsTheDriveHasIt)
{
    const struct {
        int key;
        int before;
        std::vector<int> written; // empty: only the read went out
    } cases[] = {
        {1075, 0x0140, {0x0141}}, {1075, 0x0141, {}},       {1076, 0x0141, {0x0140}},
        {1076, 0x0140, {}},       {1345, 0x0140, {0x0142}}, {1345, 0x0142, {0x0140}},
        {1076, 0x0031, {0x0030}}, {1076, 0x0030, {}}, // an Orca word has no jog bits
    };
    Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " on " << c.before);
        drive.SetRegister(1, 0x2501, std::uint16_t(c.before));
        drive.ClearLog();
        keypad->RunCommand(c.key);
        EXPECT_EQ(Word(drive.Log().front().request, 2), 0x2501);
        EXPECT_EQ(Written(0x2501), c.written);
        EXPECT_EQ(drive.Log().size(), 1 + c.written.size());
    }
    EXPECT_TRUE(script.Messages().isEmpty());
}

// RUN whose write went out and whose answer was lost or came cut short may
// have been taken: its failure says, in each tool's words, that the motor
// may run and how to stop it. FWD/REV of a stopped drive runs nothing: its
// failure alone.
TEST_F(Keypad, ARunWhoseAnswerWasLostSaysTheMotorMayRun)
{
    const struct {
        const char* how;
        const StopKey& tool;
        int key;
        std::uint16_t before;
        const char* message;
    } cases[] = {
        {"Orca RUN", kStopKeys[0], 1075, 0x0000,
         "Station NO: 1 did not answer RUN: its motor may be running. Press STOP, or stop it with the STOP key on "
         "the drive."},
        {"Lynx RUN", kStopKeys[1], 1005, 0x0000,
         "站号1未回应RUN命令, 电机可能正在运行! 请按停止, 或按变频器操作面板上的STOP键停机."},
        {"Wren RUN", kStopKeys[2], 1005, 0x0000,
         "Station Num 1 did not answer RUN: its motor may be running. Press STOP, or stop it with the STOP key on "
         "the drive."},
        {"Orca FWD/REV stopped", kStopKeys[0], 1345, 0x0000, nullptr},
    };
    for (const auto& c : cases) {
        for (const int keptBytes : {0, 5}) {
            SCOPED_TRACE(testing::Message() << c.how << (keptBytes ? ", echo cut short" : ", answer lost"));
            const ToolBundle bundle(c.tool.bundle);
            script.Clear();
            ShowKeypadOn(c.tool.series, c.tool.settings, c.before);
            drive.DropAnswerOnce({0x01, 0x06, 0x25, 0x01}, {}, keptBytes);
            keypad->RunCommand(c.key);
            EXPECT_NE(drive.Register(1, 0x2501), c.before) << "the drive took it";
            ASSERT_EQ(script.Messages().size(), 1);
            const QStringList lines = script.Messages().front().split(u'\n');
            if (c.message)
                EXPECT_EQ(lines.mid(1), QStringList {QString::fromUtf8(c.message)}) << lines.join(u'|').toStdString();
            else
                EXPECT_EQ(lines.size(), 1) << lines.join(u'|').toStdString();
            keypad.reset();
        }
    }
}

// A refused reply is a failure of the link as a silent one is.
TEST_F(Keypad, AKeysFailedReadStopsThePollWhateverTheFailure)
{
    const struct {
        Fault fault;
        const char* message;
    } cases[] = {
        {{Fault::NoReply}, "TimeOut !"},
        {{Fault::Exception, 4}, "Communication Error."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        script.Clear();
        drive.ClearFaults();
        Open();
        drive.InjectFault(1, c.fault, 0x2501, 0x2501);
        keypad->RunCommand(1345);
        EXPECT_EQ(script.Messages(), QStringList {c.message});
        EXPECT_FALSE(keypad->IsPolling());
        EXPECT_TRUE(Written(0x2501).empty());
    }
}

TEST_F(Keypad, UpAndDownStepTheDisplayItemThroughEachToolsCycle)
{
    const struct {
        const char* tool;
        const KeypadSettings& settings;
        int from;
        bool up;
        int to;
    } cases[] = {
        {"Orca", OrcaPanelSettings().keypad, 6, true, 0},  {"Orca", OrcaPanelSettings().keypad, 9, true, 3},
        {"Orca", OrcaPanelSettings().keypad, 0, false, 6}, {"Orca", OrcaPanelSettings().keypad, 9, false, 8},
        {"Lynx", LynxPanelSettings().keypad, 10, true, 0}, {"Lynx", LynxPanelSettings().keypad, 0, false, 10},
        {"Wren", WrenPanelSettings().keypad, 8, true, 0},  {"Wren", WrenPanelSettings().keypad, 0, false, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tool << " from " << c.from);
        Open(c.settings);
        QComboBox* display = keypad->Item<QComboBox>(1025);
        display->setCurrentIndex(c.from);
        keypad->RunCommand(c.up ? 1006 : 1008);
        EXPECT_EQ(display->currentIndex(), c.to);
    }
    EXPECT_TRUE(drive.Log().empty());
}

TEST_F(Keypad, DisplayDigitsFillTheCellsFromTheRightWithThePointBetween)
{
    const struct {
        const char* text;
        std::vector<std::pair<int, int>> pictures; // x, bitmap; the point at y 130, digits at 111
    } cases[] = {
        {"50.00", {{191, 306}, {164, 306}, {157, 292}, {138, 306}, {112, 312}}},
        {"123456", {{191, 313}, {164, 312}, {138, 311}, {112, 310}, {85, 309}}},
        {"1.23456", {{191, 313}, {164, 312}, {138, 311}, {112, 310}, {85, 309}}},
        {"0.5", {{191, 312}, {184, 292}, {164, 306}}},
    };
    Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        RecordingPaintDevice device(QSize(300, 421));
        {
            QPainter painter(&device);
            keypad->DrawDisplayDigits(painter, QString::fromLatin1(c.text));
        }
        ASSERT_EQ(device.pictures.size(), c.pictures.size());
        for (size_t i = 0; i < c.pictures.size(); ++i) {
            const auto [x, bitmap] = c.pictures[i];
            EXPECT_EQ(device.pictures[i].target.topLeft(), QPoint(x, bitmap == 292 ? 130 : 111)) << i;
            EXPECT_EQ(device.pictures[i].image, UiResource::LoadBitmap(bitmap).toImage()) << i;
        }
    }
}

TEST_F(Keypad, LedsAndLampsShowTheSources)
{
    CommFromLink();
    Open();
    ASSERT_TRUE(Tick());
    RecordingPaintDevice device(QSize(600, 421));
    {
        QPainter painter(&device);
        keypad->DrawSourceLamps(painter);
        keypad->DrawIndicatorLamps(painter);
    }
    const QImage lit = UiResource::LoadBitmap(289).toImage();
    EXPECT_EQ(device.PlacesOf(lit), (std::vector<QRect> {QRect(338, 78, 14, 14), QRect(338, 98, 14, 14)}));
    EXPECT_EQ(device.PlacesOf(UiResource::LoadBitmap(291).toImage()),
              (std::vector<QRect> {QRect(168, 65, 11, 7), QRect(195, 65, 11, 7)}));
}

// On a screen lower than the keypad its content scrolls: the picture, its
// display and lamps scroll with the controls, and painting them fills the
// monitor lines after a poll.
TEST_F(Keypad, AScrolledKeypadShowsItsPictureDisplayLampsAndMonitorLines)
{
    for (const StopKey& k : kStopKeys) {
        SCOPED_TRACE(k.tool);
        const ToolBundle bundle(k.bundle);
        const KeypadSettings& tool = k.settings;
        ShowKeypadOn(k.series, tool, 0x0000);
        drive.SetRegister(1, 0x2523, 5000);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(keypad.get()));
        ASSERT_TRUE(ScrollDown());
        ASSERT_TRUE(Tick());
        const QLabel* line = keypad->Item<QLabel>(tool.lineStatics[0]);
        EXPECT_TRUE(QTest::qWaitFor([line] { return !line->text().isEmpty(); }, 1000));
        EXPECT_EQ(line->text(), keypad->LineText(keypad->m_nLineItem[0]));

        // What the window shows of a place of the picture, and what the
        // picture shows there with a bitmap drawn on it.
        const QImage screen = keypad->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const auto shown = [&](const QRect& place) {
            return screen.copy(QRect(InWindow(place.topLeft()), place.size()));
        };
        const QPixmap picture = UiResource::LoadBitmap(tool.pictureBitmap);
        const auto drawn = [&](const QRect& place, int bitmap) {
            QImage image = picture.copy(place).toImage().convertToFormat(QImage::Format_RGB32);
            if (bitmap)
                QPainter(&image).drawPixmap(image.rect(), UiResource::LoadBitmap(bitmap));
            return image;
        };
        const QRect stop = keypad->StopRegion().boundingRect() & QRect(QPoint(), tool.picture);
        EXPECT_TRUE(shown(stop) == drawn(stop, 0)) << "the picture";
        const QChar last = keypad->DisplayText(keypad->m_nDisplayItem).back();
        const KeypadDisplay& d = tool.display;
        const QRect cell(QPoint(d.digitX[0], d.digitY), d.digitSize);
        EXPECT_TRUE(shown(cell) == drawn(cell, last == u'0' ? d.zeroBitmap : d.oneBitmap + last.digitValue() - 1))
            << "the display's last digit";
        // The run source's lamp, or the one of a drive going forward.
        const auto lamp = std::ranges::find_if(tool.lamps, [](const KeypadLamp& l) {
            return l.when == LampWhen::RunSourceComm || l.when == LampWhen::Forward;
        });
        ASSERT_NE(lamp, tool.lamps.end());
        const QRect lit(lamp->at, tool.lampSize);
        EXPECT_TRUE(shown(lit) == drawn(lit, tool.lampBitmap)) << "a lamp";
        keypad.reset();
    }
}

TEST_F(Keypad, EnterInFreqSetWritesTheTypedFrequencyWithinTheDrivesLimits)
{
    // Factory limits: 100.0 % and 0.0 % of 60.0 Hz.
    CommFromLink();
    Open();
    ASSERT_TRUE(Tick());
    CFreqSetEdit* edit = keypad->m_FreqEdit;
    const struct {
        const char* text;
        std::vector<int> written;
        const char* message;
    } cases[] = {
        {"60", {6000}, nullptr},
        {"0.29", {29}, nullptr},
        {"060.00", {6000}, nullptr}, // zeros in front change nothing
        {"60.01", {}, "Beyond the range !\n0.00~60.00"},
        {"700", {}, "Beyond the range !\n0.00~60.00"}, // 70000 would wrap to 4464
        {"0060.01", {}, "Beyond the range !\n0.00~60.00"},
        {"-0.5", {}, nullptr},             // no frequency: a beep and the range
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        script.Clear();
        drive.ClearLog();
        edit->setText(QString::fromLatin1(c.text));
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_EQ(Written(0x2502), c.written);
        EXPECT_EQ(script.Messages(), c.message ? QStringList {c.message} : QStringList {});
    }
    EXPECT_FALSE(keypad->IsEnded()); // Enter never closes the keypad
}

TEST_F(Keypad, FreqSetRefusesWritesWhileTheFrequencyComesFromElsewhere)
{
    drive.SetRegister(1, 0x0005, 1);
    Open();
    ASSERT_TRUE(Tick());
    keypad->show();
    keypad->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(keypad.get()));
    CFreqSetEdit* edit = keypad->m_FreqEdit;
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("30"));
    keypad->m_cbStation->setFocus();
    EXPECT_EQ(script.Messages(), QStringList {"Frequency source error."});

    script.Clear();
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(script.Messages(), QStringList {"Frequency source error."});
    EXPECT_TRUE(Written(0x2502).empty());
}

TEST_F(Keypad, OpeningFillsFreqSetWithTheFrequencyCommand)
{
    drive.SetRegister(1, 0x2523, 1234);
    drive.SetRegister(1, 0x2524, 1000); // the output frequency on its way there
    Open();
    EXPECT_EQ(keypad->m_FreqEdit->text(), "12.34");
    EXPECT_EQ(keypad->m_nStation, 1);
}

// The box sends only what the user typed, and only a frequency in the
// command's unit (hundredths of a hertz) within the drive's limits.
TEST_F(Keypad, FreqSetSendsOnlyATypedFrequency)
{
    const struct {
        const char* tool;
        const KeypadSettings& settings;
        int freqSourceComm;
        int upperLimit; // 0x000C: Orca a percentage of 01-02 in tenths, else hundredths of a hertz
        const char* shown; // the box at opening, the command being 50.00 Hz
    } tools[] = {
        {"Orca", OrcaPanelSettings().keypad, 3, 1000, "50.00"},
        {"Lynx", LynxPanelSettings().keypad, 5, 6000, "50.00"},
        {"Wren", WrenPanelSettings().keypad, 5, 6000, ""},
    };
    for (const auto& t : tools) {
        SCOPED_TRACE(t.tool);
        script.Clear();
        drive.SetRegister(1, 0x0002, 2);
        drive.SetRegister(1, 0x0005, std::uint16_t(t.freqSourceComm));
        drive.SetRegister(1, 0x000C, std::uint16_t(t.upperLimit));
        drive.SetRegister(1, 0x000D, 0);
        drive.SetRegister(1, 0x2502, 5000);
        drive.SetRegister(1, 0x2523, 5000);
        Open(t.settings);
        ASSERT_TRUE(Tick());
        keypad->show();
        keypad->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(keypad.get()));
        CFreqSetEdit* edit = keypad->m_FreqEdit;
        EXPECT_EQ(edit->text(), t.shown);

        // Clicking into the box and out again sends nothing.
        edit->setFocus();
        keypad->m_cbStation->setFocus();
        EXPECT_TRUE(Written(0x2502).empty());

        // No frequency: refused with the beep and the range, nothing sent.
        for (const char* text : {"abc", "a9999", ""}) {
            SCOPED_TRACE(text);
            edit->setFocus();
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
            QTest::keyClicks(edit, QString::fromLatin1(text));
            QTest::keyClick(edit, Qt::Key_Return);
            EXPECT_EQ(DroppedKeyHint(), "0.00~60.00");
            keypad->m_cbStation->setFocus();
        }
        EXPECT_TRUE(Written(0x2502).empty());
        EXPECT_EQ(drive.Register(1, 0x2502), 5000);

        // A typed frequency goes out once, in hundredths of a hertz.
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("12.5"));
        keypad->m_cbStation->setFocus();
        edit->setFocus();
        keypad->m_cbStation->setFocus();
        EXPECT_EQ(Written(0x2502), std::vector<int> {1250});
        EXPECT_TRUE(script.Messages().isEmpty()) << script.Messages().join(u'\n').toStdString();
        keypad.reset();
    }
}

TEST_F(Keypad, TheReleasedKnobWritesTheFrequencyItWasTurnedTo)
{
    drive.SetRegister(1, 0x0002, 2);
    drive.SetRegister(1, 0x0005, 5); // the Lynx drive's frequency from the link
    drive.SetRegister(1, 0x000C, 6000);
    drive.SetRegister(1, 0x000D, 0);
    Open(LynxPanelSettings().keypad);
    ASSERT_TRUE(Tick()); // the first poll places the pointer at 0x2523 (the lower stop)
    EXPECT_EQ(keypad->m_ptKnob[0], QPoint(203, 290));
    EXPECT_FALSE(keypad->m_bFirstPoll);

    keypad->OnLButtonDown(QPoint(233, 261));
    keypad->OnMouseMove(Qt::LeftButton, QPoint(266, 261)); // the right horizontal: 5/6 of the span
    EXPECT_EQ(keypad->m_FreqEdit->text(), "50.00");
    drive.ClearLog();
    ASSERT_TRUE(Tick()); // the button is up: the tick writes first
    EXPECT_EQ(drive.Log().front().request[1], 0x06);
    EXPECT_EQ(Written(0x2502), std::vector<int> {5000});
    EXPECT_FALSE(keypad->m_bKnobDrag);
    EXPECT_TRUE(script.Messages().isEmpty());
}

TEST(KeypadKnob, PointerAndFrequencyFollowTheMouseBetweenItsStops)
{
    const KeypadKnob& knob = *LynxPanelSettings().keypad.knob;
    const struct {
        QPoint mouse;
        std::optional<QPoint> tip;
        std::optional<double> frequency; // lower 1000, upper 7000
    } cases[] = {
        {{233, 200}, QPoint(233, 219), std::nullopt},  // straight up: no frequency
        {{233, 280}, std::nullopt, std::nullopt},      // straight down: nothing
        {{200, 261}, QPoint(191, 261), 2000.0},        // left horizontal: L + S/6
        {{266, 261}, QPoint(275, 261), 6000.0},        // right horizontal: L + 5S/6
        {{203, 291}, QPoint(203, 291), 1000.0},        // lower-left stop: L
        {{220, 285}, QPoint(203, 291), 1000.0},        // beyond it: held at the stop
        {{240, 285}, QPoint(267, 285), 7000.0},        // right stop, 35.3 degrees: L + S
        {{260, 293}, std::nullopt, std::nullopt},      // more than 31 below the centre
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.mouse.x() << ", " << c.mouse.y() << ")");
        const std::optional<KnobPointer> pointer = KnobDrag(knob, c.mouse, 1000, 7000);
        ASSERT_EQ(pointer.has_value(), c.tip.has_value());
        if (!pointer)
            continue;
        EXPECT_EQ(pointer->points[0], *c.tip);
        ASSERT_EQ(pointer->frequency.has_value(), c.frequency.has_value());
        if (c.frequency) {
            EXPECT_NEAR(*pointer->frequency, *c.frequency, 0.5);
        }
    }
    // The poll drags to the fraction's point: the stops and the top.
    EXPECT_EQ(KnobPlacement(knob, 0.0f), QPoint(211, 282));
    EXPECT_EQ(KnobPlacement(knob, 0.5f), QPoint(232, 231)); // truncated
    EXPECT_EQ(KnobPlacement(knob, 2.0f), QPoint(254, 282)); // past the upper limit: at its stop
}

} // namespace
