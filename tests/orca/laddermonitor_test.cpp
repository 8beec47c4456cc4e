// The online monitor in the running Orca tool against a virtual drive that
// runs the downloaded program: the states it draws, forcing an input, the
// drive status, the start's refusals, Stop and Quit, and a dropped link.
#include "ladder/inputstatusdlg.h"
#include "orca/linkdlg.h"
#include "orca/strings.h"
#include "common/stationlistdlg.h"
#include "orca/writestationdlg.h"
#include "platform/messagebox.h"
#include "platform/modalhook.h"
#include "platform/stringtable.h"
#include "support/laddertext.h"
#include "support/linkdialog.h"
#include "support/inputduringwait.h"
#include "support/lostlinkclick.h"
#include "support/orcaladderfixture.h"
#include "support/testtimeouts.h"
#include "testing/plcarea.h"
#include "testing/virtualdrive.h"

#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <qpa/qwindowsysteminterface.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

using namespace orca;

constexpr int kStationSelect = 284;
constexpr int kStationCombo = 1316;
constexpr int kMessageDialog = 775;
constexpr int kChoiceDialog = 5776;
constexpr int kWriteStationDialog = 144;
constexpr int kReadDialog = 208;
constexpr int kReadCombo = 1025;
constexpr int kLostLinkDialog = 207;
constexpr int kRunSource = 0x0002;
constexpr int kInputs = 0xA401;
constexpr int kRelays = 0xA404;

// The status pane of stations 1 and 2, linked, the one stopped and the
// other never read: it names no state.
constexpr const char* kNoState = "Status:";
const QString kReadProgram = QStringLiteral("Read program from Inverter?");
const QString kCommError = QStringLiteral("Communication Error.");
const QString kHowToStop = QStringLiteral(
    "To stop it, Link again and press Stop in the PLC view (View > PLC), or stop it at the drive's own keypad.");
const QString kStartLost = kCommError
                           + "\nStation 1 did not answer the start of its PLC: it may be running. To stop it, press "
                             "Stop in the PLC view (View > PLC), or stop it at the drive's own keypad.";
const QString kLostWhileRunning =
    kCommError + "\nStation 1's PLC was running when last seen: it may still be running.\n" + kHowToStop;
const QString kUnlinkedWhileRunning = QStringLiteral("Unlink ended the monitor: no stop was sent. Station 1's PLC was "
                                                     "running when last seen: it may still be running.\n")
                                      + kHowToStop;

class OnlineMonitor : public OrcaLadderFixture {
protected:
    // The status pane, and the Run and Stop ticks set.
    std::string PaneAndTicks()
    {
        QString ticks;
        for (const UINT id : {ID_OPERATION_RUN, ID_OPERATION_STOP}) {
            CCmdUI state(id);
            View()->OnUpdateCmdUI(&state);
            if (state.m_nCheck == 1)
                ticks += id == ID_OPERATION_RUN ? " Run" : " Stop";
        }
        return (frame->PaneText(CMainFrame::PaneStatus) + ticks).toStdString();
    }
    void SetUp() override
    {
        OrcaLadderFixture::SetUp();
        ASSERT_TRUE(drive.IsRunning());
        Link();
        drive.SetRegister(1, kRunSource, 3); // the logic runs the drive
        Doc()->m_Program[0] = LineOf("I01---------7Q01");
        Doc()->m_Program[1] = LineOf("Q01---------7M01");
        Doc()->m_Program[2] = LineOf("M03---------7M05");
        // Every question gets OK but the offer to read the drive first.
        script.AnswerDialog(kMessageDialog, [this](QWidget* dialog) {
            return script.Press(dialog, ModalScript::AsDialog(dialog)->MessageText() == kReadProgram ? IDCANCEL : IDOK);
        });
        script.AnswerDialog(kStationSelect, IDOK, {{kStationCombo, 0}});
    }
    void TearDown() override
    {
        if (View() && View()->m_bMonitoring) {
            EXPECT_TRUE(frame->RunCommand(ID_OPERATION_MONITOR));
        }
        OrcaLadderFixture::TearDown();
    }

    void Link(int baud = 9600, int parity = 0)
    {
        CDriveSerial& port = frame->CreatePort();
        ASSERT_TRUE(port.InitComm(QString::fromStdString(drive.PortPath()), baud, 8, parity, 1.0));
        port.SetupReadTimeouts(kTestReplyTimeoutMs, kTestCharacterGapMs);
        frame->m_Stations = {1, 2};
        frame->m_bLinked = 1;
    }
    // The program into the drives with the Write command.
    void Download(const QString& stations = QStringLiteral("1"))
    {
        script.AnswerDialog(kWriteStationDialog, IDOK, {{CWriteStationDlg::IDC_STATIONS, stations}});
        script.AnswerDialog(kChoiceDialog, IDOK, {{1298, true}, {1299, false}});
        ASSERT_TRUE(frame->RunCommand(ID_OPERATION_WRITE));
    }
    // Monitor, and the start-up second gone by.
    void StartMonitor()
    {
        ASSERT_TRUE(frame->RunCommand(ID_OPERATION_MONITOR));
        ASSERT_EQ(View()->m_bMonitoring, 1);
        View()->OnTimer(15);
    }
    bool WaitFor(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 5000); }
    // The single writes the drive received, "A600=1"; those to one station.
    QStringList Writes(int station = -1) const
    {
        QStringList writes;
        for (const auto& entry : drive.Log()) {
            const auto& f = entry.request;
            if (f[1] == 0x06 && (station < 0 || f[0] == station))
                writes << QStringLiteral("%1=%2").arg((f[2] << 8) | f[3], 4, 16, QChar(u'0')).toUpper().arg((f[4] << 8) | f[5]);
        }
        return writes;
    }

    int StationDialogs() const { return int(std::count(script.Dialogs().begin(), script.Dialogs().end(), kStationSelect)); }
    // Stop linked to stations 1 and 2: it asks for the station (1) and
    // stops its logic; station 2 never read, nothing shows the pair stopped.
    void StopAskedForStation1()
    {
        script.Clear();
        ASSERT_TRUE(frame->RunCommand(ID_OPERATION_STOP));
        EXPECT_EQ(StationDialogs(), 1);
        EXPECT_EQ(Writes(), QStringList {"A600=0"});
        EXPECT_EQ(drive.Register(1, PlcArea::kRunState), 0);
        EXPECT_EQ(frame->PaneText(CMainFrame::PaneStatus), kNoState);
    }

    VirtualDrive drive {DriveSeries::Orca, {1, 2}};
};

// The program written to a drive whose logic runs: the Write stops the
// logic, downloads, and its restart starts the monitor on that station
// without asking. A pressed I1 turns on Q1 in the drive, which the view
// draws with the contact of Q1 below it; the drive status reaches the
// panel; Monitor stops the monitor and the drive's logic.
TEST_F(OnlineMonitor, ForcedInputTurnsItsCoilOnInTheDrive)
{
    drive.SetRegister(1, PlcArea::kRunState, 1);
    Download();
    EXPECT_EQ(script.Messages().mid(2),
              (QStringList {QStringLiteral("Write successful !"),
                            QStringLiteral("The machine is stopped.Set Running?\nStations whose PLC was stopped: 1"),
                            kReadProgram}));
    EXPECT_EQ(StationDialogs(), 0);
    CPlcView* view = View();
    ASSERT_EQ(view->m_bMonitoring, 1);
    EXPECT_EQ(view->m_nMonitorStation, 1);
    EXPECT_EQ(frame->m_bPlcWasRunning, 0);
    EXPECT_EQ(drive.Register(1, PlcArea::kRunState), 1);
    EXPECT_EQ(frame->PaneText(CMainFrame::PaneStatus), "Status:RUN");
    EXPECT_FALSE(frame->Commands().IsEnabled(ID_TOOL_I)) << "no editing while monitoring";
    EXPECT_FALSE(frame->Commands().IsEnabled(ID_OPERATION_SIMULATOR));
    CInputStatusDlg* tool = view->InputStatusDlg();
    ASSERT_NE(tool, nullptr);
    EXPECT_NE(view->InvStatusDlg(), nullptr);
    view->OnTimer(15);
    EXPECT_TRUE(view->HasTimer(6) && view->HasTimer(100) && view->HasTimer(101));

    tool->InputButton(1)->click();
    EXPECT_EQ(drive.Register(1, kInputs), 0x0100) << "I1's bit alone";
    EXPECT_EQ(CInputStatusDlg::FaceOf(tool->InputButton(1)), 1);
    ASSERT_TRUE(WaitFor([&] { return view->m_ElemState[1][0] == 1; })) << "Q1 on in the drive, its contact lit";
    EXPECT_EQ(view->GetElementState('Q', 1), 1);
    EXPECT_EQ(view->m_ElemState[0][3], 1) << "the coil";
    EXPECT_EQ(view->m_CoilState[0][3][0], 1) << "powered through I1";
    ASSERT_TRUE(WaitFor([&] { return view->GetElementState('M', 1) == 1; }));

    // M3's bit is set in the relays read (M1 on) and written back; the
    // program sets M5.
    tool->MButton(3)->click();
    EXPECT_EQ(Writes().filter(QStringLiteral("A404")).last(), "A404=1280");
    ASSERT_TRUE(WaitFor([&] { return view->GetElementState('M', 5) == 1; }));
    EXPECT_EQ(view->GetElementState('M', 3), 1);

    drive.SetRegister(1, 0x2524, 1234); // output frequency
    drive.SetRegister(1, 0x252C, 500);  // AI1
    view->OnTimer(100);
    EXPECT_FLOAT_EQ(view->m_fInvStatus[1], 12.34f);
    EXPECT_FLOAT_EQ(view->m_fInvStatus[6], 5.0f);
    ASSERT_TRUE(WaitFor([&] { return view->InvStatusDlg()->GetDlgItemText(1326) == "12.34"; }));
    // The status registers count in 0.01 Hz whatever unit the linked
    // station's 00-31 gives.
    frame->m_nFreqResolution = 1;
    drive.SetRegister(1, 0x2524, 5005);
    view->OnTimer(100);
    ASSERT_TRUE(WaitFor([&] { return view->InvStatusDlg()->GetDlgItemText(1326) == "50.05"; }));

    drive.ClearLog();
    ASSERT_TRUE(frame->RunCommand(ID_OPERATION_MONITOR));
    EXPECT_EQ(view->m_bMonitoring, 0);
    EXPECT_EQ(view->MonitorThread(), nullptr);
    EXPECT_EQ(Writes(), QStringList {"A600=0"});
    EXPECT_EQ(view->m_bPlcRunning, 0);
    EXPECT_EQ(view->GetElementState('Q', 1), 0);
    EXPECT_EQ(view->m_ElemState[1][0], 0);
    EXPECT_EQ(view->InputStatusDlg(), nullptr);
    EXPECT_EQ(frame->PaneText(CMainFrame::PaneStatus), kNoState);
    EXPECT_FALSE(view->HasTimer(6) || view->HasTimer(100) || view->HasTimer(101));
}

// Each refusal ends the start with its message, before the drive's logic
// is touched.
TEST_F(OnlineMonitor, StartRefusals)
{
    const struct {
        const char* why;
        int runSource;
        bool noReply;
        bool linked;
        QStringList messages;
    } cases[] = {
        {"run source not the logic", 2, false, true, {"Station 1 communication type not PLC."}},
        {"no reply", 3, true, true, {kCommError}},
        {"not linked", 3, false, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        script.Clear();
        drive.ClearLog();
        drive.ClearFaults();
        drive.SetRegister(1, kRunSource, std::uint16_t(c.runSource));
        if (c.noReply)
            drive.InjectFault(1, {PtyFrameServer::Fault::NoReply}, kRunSource, kRunSource);
        frame->m_bLinked = c.linked ? 1 : 0;
        EXPECT_EQ(frame->RunCommand(ID_OPERATION_MONITOR), c.linked) << "Monitor wants a link";
        EXPECT_EQ(View()->m_bMonitoring, 0);
        EXPECT_EQ(script.Messages(), c.messages);
        EXPECT_EQ(Writes(), QStringList {});
    }
    // Without a link Run simulates.
    ASSERT_TRUE(frame->RunCommand(ID_OPERATION_RUN));
    EXPECT_EQ(View()->m_bSimulating, 1);
    EXPECT_EQ(View()->m_bMonitoring, 0);
    ASSERT_TRUE(frame->RunCommand(ID_OPERATION_STOP));
}

// Each request of the start whose answer is lost ends the start with the
// communication error. The start of the drive's logic that went out may
// have been taken: the message says the PLC may be running and how to stop
// it, the station is kept as one whose logic may run, and nothing shows it
// stopped; Stop offers it and stops it.
TEST_F(OnlineMonitor, EveryRequestOfTheStartSaysItsFailure)
{
    const struct {
        const char* why;
        VirtualDrive::Frame request;
        bool startLost;
        int keptBytes = 0; // of the answer; 0: none
    } cases[] = {
        {"run source", {0x01, 0x03, 0x00, 0x02}, false},
        {"maximum frequency", {0x01, 0x03, 0x01, 0x02}, false},
        {"frequency limits", {0x01, 0x03, 0x00, 0x0C}, false},
        {"run state", {0x01, 0x06, 0xA6, 0x00, 0x00, 0x01}, true},
        {"run state, its echo cut short", {0x01, 0x06, 0xA6, 0x00, 0x00, 0x01}, true, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        script.Clear();
        drive.ClearLog();
        drive.DropAnswerOnce(c.request, {}, c.keptBytes);
        ASSERT_TRUE(frame->RunCommand(ID_OPERATION_MONITOR));
        EXPECT_EQ(View()->m_bMonitoring, 0);
        const QStringList said = c.startLost ? QStringList {kReadProgram, kStartLost} : QStringList {kCommError};
        EXPECT_EQ(script.Messages(), said);
        EXPECT_EQ(drive.Register(1, PlcArea::kRunState), c.startLost ? 1 : 0);
        EXPECT_EQ(frame->m_Logic.mayRun, c.startLost ? std::set<int> {1} : std::set<int> {});
        EXPECT_EQ(frame->m_bLinked, 1);
        if (!c.startLost)
            continue;
        EXPECT_EQ(frame->PaneText(CMainFrame::PaneStatus), "Status:RUN");
        for (const UINT id : {ID_OPERATION_STOP, ID_OPERATION_RUN}) {
            CCmdUI state(id);
            View()->OnUpdateCmdUI(&state);
            EXPECT_EQ(state.m_nCheck, id == ID_OPERATION_RUN ? 1 : 0) << "nothing shown stopped";
        }
        int offered = 0;
        script.AnswerDialog(kStationSelect, [&](QWidget* dialog) {
            offered = static_cast<CStationSelectDlg*>(ModalScript::AsDialog(dialog))->m_cbStation->currentText().toInt();
            return script.Press(dialog, IDOK);
        });
        drive.ClearLog();
        ASSERT_TRUE(frame->RunCommand(ID_OPERATION_STOP));
        EXPECT_EQ(offered, 1);
        EXPECT_EQ(Writes(1), QStringList {"A600=0"});
        EXPECT_TRUE(frame->m_Logic.mayRun.empty());
        EXPECT_EQ(frame->PaneText(CMainFrame::PaneStatus), kNoState);
    }
}

// A Stop pressed while a request of the start waits is taken (asking for
// its station, two being linked), and the start's failure is said after
// it; a Stop taken after a start whose answer was lost leaves nothing that
// may run.
TEST_F(OnlineMonitor, AStopInTheWaitOfTheStartIsTakenAndTheFailureSaidAfterIt)
{
    const struct {
        const char* why;
        VirtualDrive::Frame request;
        QStringList writes;
    } cases[] = {
        {"run source read", {0x01, 0x03, 0x00, 0x02}, {"A600=0"}},
        {"run state write", {0x01, 0x06, 0xA6, 0x00, 0x00, 0x01}, {"A600=1", "A600=0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        script.Clear();
        drive.ClearLog();
        drive.DropAnswerOnce(c.request, [this](const VirtualDrive::Frame&) {
            QMetaObject::invokeMethod(
                frame, [this] { QTest::keyClick(View(), Qt::Key_T, Qt::ControlModifier); }, Qt::QueuedConnection);
        });
        ASSERT_TRUE(frame->RunCommand(ID_OPERATION_MONITOR));
        EXPECT_EQ(View()->m_bMonitoring, 0);
        EXPECT_EQ(StationDialogs(), 2) << "Monitor's and Stop's";
        EXPECT_EQ(Writes(1), c.writes);
        EXPECT_EQ(drive.Register(1, PlcArea::kRunState), 0);
        EXPECT_EQ(script.Messages().mid(script.Messages().size() - 1), QStringList {kCommError});
        EXPECT_TRUE(frame->m_Logic.mayRun.empty());
        EXPECT_EQ(frame->PaneText(CMainFrame::PaneStatus), kNoState);
    }
}

// A drive that stops answering ends the monitor within a poll: the link
// is dropped, said once with the station whose PLC may still run, the lit
// states cleared, the tool windows closed, and nothing sent to the drive;
// nothing shows that PLC stopped. Stop without a link names it again and
// sends nothing; the Link dialog offers the link that was lost. Linked again,
// Stop asks for its station and stops it; Monitor starts afresh without the
// old failure.
TEST_F(OnlineMonitor, DroppedLinkEndsTheMonitorWithItsMessage)
{
    Link(19200, 1);
    Download();
    StartMonitor();
    CPlcView* view = View();
    view->InputStatusDlg()->InputButton(1)->click();
    ASSERT_TRUE(WaitFor([&] { return view->m_ElemState[1][0] == 1; })) << "Q1 lit";

    script.Clear();
    drive.ClearLog();
    drive.InjectFault(1, {PtyFrameServer::Fault::NoReply});
    ASSERT_TRUE(WaitFor([&] { return view->m_bMonitoring == 0; }));
    EXPECT_EQ(script.Messages(), QStringList {kLostWhileRunning});
    EXPECT_EQ(frame->m_bLinked, 0);
    EXPECT_FALSE(frame->m_pPort->IsOpen());
    EXPECT_EQ(frame->m_bClearNotesOnUpload, 1);
    EXPECT_EQ(frame->PaneText(CMainFrame::PaneLink), LoadString(IDS_PANE_UNLINK));
    EXPECT_EQ(frame->PaneText(CMainFrame::PaneStatus), "Status:RUN");
    EXPECT_EQ(view->GetElementState('Q', 1), 0);
    EXPECT_EQ(view->m_ElemState[1][0], 0);
    EXPECT_EQ(view->m_CoilState[0][3][0], 1) << "power pairs back at rest";
    EXPECT_EQ(view->InputStatusDlg(), nullptr);
    EXPECT_EQ(view->MonitorThread(), nullptr);
    EXPECT_FALSE(view->HasTimer(6) || view->HasTimer(100) || view->HasTimer(101));
    EXPECT_FALSE(frame->Commands().IsEnabled(ID_OPERATION_MONITOR));
    QTest::qWait(300); // a late tick would say it again
    EXPECT_EQ(script.Messages().size(), 1);
    EXPECT_EQ(Writes(), QStringList {});
    EXPECT_EQ(drive.Register(1, PlcArea::kRunState), 1) << "the drive's logic was left alone";

    // Stop (ctrl+t, the menu, the toolbar) without a link.
    drive.ClearFaults();
    drive.ClearLog();
    script.Clear();
    ASSERT_TRUE(frame->RunCommand(ID_OPERATION_STOP));
    EXPECT_EQ(script.Messages(), QStringList {"Not linked: no stop was sent.\nThe PLC of station 1 may still be "
                                              "running.\n" + kHowToStop});
    EXPECT_EQ(frame->PaneText(CMainFrame::PaneStatus), "Status:RUN");
    for (const UINT id : {ID_OPERATION_STOP, ID_OPERATION_RUN}) {
        CCmdUI state(id);
        view->OnUpdateCmdUI(&state);
        EXPECT_EQ(state.m_nCheck, id == ID_OPERATION_RUN ? 1 : 0) << "nothing shown stopped";
    }
    EXPECT_TRUE(drive.Log().empty());
    // A parameter group chosen in the tree does not show it stopped either.
    for (const char* item : {"00-XX", "PLC"}) {
        const auto found = frame->m_wndTree->findItems(item, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(found.isEmpty());
        frame->m_wndTree->setCurrentItem(found.first());
        frame->OnTreeSelect();
        EXPECT_EQ(frame->PaneText(CMainFrame::PaneStatus), "Status:RUN") << item;
    }
    view = View();

    LinkDialogFields shown;
    ReadLinkDialog(script, kLostLinkDialog, &shown);
    ASSERT_TRUE(frame->RunCommand(ID_OPERATION_CONNECT));
    EXPECT_EQ(shown.port, QString::fromStdString(drive.PortPath()));
    EXPECT_EQ(shown.stations, "1,2");
    EXPECT_EQ(std::vector<int>({shown.baud, shown.dataBits, shown.parity, shown.stopBits}),
              (std::vector<int> {19200, 8, 1, 1}));
    EXPECT_TRUE(shown.linkEnabled);

    Link();
    StopAskedForStation1();
    EXPECT_TRUE(frame->m_Logic.mayRun.empty());

    script.Clear();
    StartMonitor();
    ASSERT_TRUE(WaitFor([&] { return view->GetElementState('I', 1) == 1; })) << "polling again";
    EXPECT_EQ(script.Messages(), QStringList {kReadProgram});
}

// The script answers the dialogs, but a message box shows on the
// (offscreen) screen as the tools show it, for a hand to type at and
// close; the text each one ended with (its notes) is kept.
class MessageBoxesOnScreen : public ModalHook {
public:
    explicit MessageBoxesOnScreen(ModalScript& script)
        : m_script(script)
    {
        SetModalHook(this);
    }
    ~MessageBoxesOnScreen() override { SetModalHook(&m_script); }
    std::optional<int> MessageBox(const QString& text, const QString& /*caption*/, unsigned /*type*/) override
    {
        said << text;
        m_open = true;
        shown = true;
        // Once it shows: the test's own modal window, closed by the hand.
        QTimer::singleShot(0, [this] {
            auto* box = qobject_cast<CDialog*>(QApplication::activeModalWidget());
            if (!box || box->MessageText().isEmpty())
                return;
            box->setProperty("shownByTest", true);
            QObject::connect(box, &QDialog::finished, [this] {
                m_open = false;
                ++closed;
            });
        });
        return std::nullopt;
    }
    void MessageChanged(const QString& text) override
    {
        if (m_open)
            said.last() = text;
    }
    std::optional<int> Dialog(QWidget* dialog, int templateId) override { return m_script.Dialog(dialog, templateId); }

    std::atomic<bool> shown = false;
    int closed = 0;
    QStringList said;

private:
    ModalScript& m_script;
    bool m_open = false;
};

// A hand that types a menu's letters, Alt+O and T gapMs apart, as the
// window system brings them: the first one a moment after the request
// went out (while it waits), or after a message appeared; then, once a
// hand could read it, closes the message.
class LettersByHand {
public:
    enum class First { InTheWait, AsTheMessageShows, InItsFirstMoment };
    LettersByHand(QWidget* mainWindow, const MessageBoxesOnScreen& messages, First first, int gapMs)
        : m_main(mainWindow)
        , m_messages(messages)
        , m_first(first)
        , m_gap(gapMs)
        , m_hand([this] { Type(); })
    {
    }
    ~LettersByHand()
    {
        m_over = true;
        m_hand.join();
    }
    // On the drive's thread, as the request arrives: the window system
    // leaves the focus nowhere (a dialog closed as the request went out),
    // and the hand starts.
    void RequestWent()
    {
        Post([] { QWindowSystemInterface::handleWindowActivated<QWindowSystemInterface::AsynchronousDelivery>(nullptr); });
        m_went = true;
    }

private:
    void Type()
    {
        using namespace std::chrono_literals;
        if (!WaitFor(m_went))
            return;
        if (m_first == First::InTheWait)
            std::this_thread::sleep_for(150ms);
        else if (!WaitForMessage())
            return;
        if (m_first == First::InItsFirstMoment)
            std::this_thread::sleep_for(100ms);
        // Behind the message the keys come to it; in the wait, to the main
        // window under the pointer.
        const bool atMessage = m_first != First::InTheWait;
        Key(atMessage, Qt::Key_O, Qt::AltModifier);
        std::this_thread::sleep_for(std::chrono::milliseconds(m_gap));
        Key(atMessage, Qt::Key_T, Qt::NoModifier);
        if (!WaitForMessage())
            return;
        std::this_thread::sleep_for(600ms); // read, then closed
        Post([] {
            auto* box = qobject_cast<CDialog*>(QApplication::activeModalWidget());
            if (box && !box->MessageText().isEmpty())
                box->PressButton(IDOK);
        });
    }
    bool WaitForMessage() const { return WaitFor(m_messages.shown); }
    // Till then, or the case is over.
    bool WaitFor(const std::atomic<bool>& then) const
    {
        while (!then) {
            if (m_over)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
    void Key(bool atMessage, int key, Qt::KeyboardModifiers modifiers)
    {
        Post([this, atMessage, key, modifiers] {
            QWidget* modal = QApplication::activeModalWidget();
            QWindow* to = atMessage && modal ? modal->windowHandle() : m_main->windowHandle();
            const QString text = QString(QChar(key)).toLower();
            using Queued = QWindowSystemInterface::AsynchronousDelivery;
            QWindowSystemInterface::handleKeyEvent<Queued>(to, QEvent::KeyPress, key, modifiers, text);
            QWindowSystemInterface::handleKeyEvent<Queued>(to, QEvent::KeyRelease, key, modifiers, text);
        });
    }
    void Post(std::function<void()> call) { QMetaObject::invokeMethod(m_main, std::move(call), Qt::QueuedConnection); }

    QWidget* m_main;
    const MessageBoxesOnScreen& m_messages;
    First m_first;
    int m_gap;
    std::atomic<bool> m_went = false;
    std::atomic<bool> m_over = false;
    std::thread m_hand;
};

// A Stop typed by its menu's letters at a hand's pace, Alt+O then T 0 to
// 150 ms apart, while the start's run-state write waits unanswered: the
// window system left the focus nowhere as the last dialog closed, so the
// keys come to a window that is not active, and the failure's message
// belongs to none. With the first letter in the wait, as the message
// appears or in its first moment, the Stop is taken (asking for its
// station where two are linked) and the message says the failure alone.
TEST_F(OnlineMonitor, AStopTypedByItsLettersAtAHandsPaceIsTaken)
{
    using First = LettersByHand::First;
    const struct {
        int stations;
        First first;
        int gapMs;
    } cases[] = {
        {1, First::InTheWait, 0},          {1, First::InTheWait, 150},       {1, First::AsTheMessageShows, 20},
        {1, First::AsTheMessageShows, 110}, {1, First::InItsFirstMoment, 50}, {1, First::InItsFirstMoment, 150},
        {2, First::InTheWait, 0},          {2, First::InTheWait, 150},       {2, First::AsTheMessageShows, 20},
        {2, First::AsTheMessageShows, 110}, {2, First::InItsFirstMoment, 50}, {2, First::InItsFirstMoment, 150},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stations << " station(s), the first letter "
                                        << (c.first == First::InTheWait           ? "in the wait"
                                            : c.first == First::AsTheMessageShows ? "as the message shows"
                                                                                  : "0.1 s after it showed")
                                        << ", T " << c.gapMs << " ms after Alt+O");
        frame->m_Stations = c.stations == 2 ? std::vector<int> {1, 2} : std::vector<int> {1};
        drive.SetRegister(1, PlcArea::kRunState, 0);
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
        script.Clear();
        drive.ClearLog();
        MessageBoxesOnScreen messages(script);
        LettersByHand hand(frame, messages, c.first, c.gapMs);
        drive.DropAnswerOnce({0x01, 0x06, 0xA6, 0x00, 0x00, 0x01}, [&hand](const VirtualDrive::Frame&) { hand.RequestWent(); });
        ASSERT_TRUE(frame->RunCommand(ID_OPERATION_MONITOR));
        ASSERT_TRUE(WaitFor([&] { return messages.closed > 0; }));
        EXPECT_EQ(Writes(1), (QStringList {"A600=1", "A600=0"}));
        EXPECT_EQ(drive.Register(1, PlcArea::kRunState), 0);
        EXPECT_EQ(messages.said, QStringList {kCommError});
        EXPECT_EQ(StationDialogs(), c.stations) << "Monitor's, and Stop's of two";
        EXPECT_TRUE(frame->m_Logic.mayRun.empty());
        EXPECT_EQ(frame->PaneText(CMainFrame::PaneStatus), c.stations == 1 ? "Status:STOP" : kNoState);
        EXPECT_EQ(View()->m_bMonitoring, 0);
    }
}

// A Stop let in while the failure that dropped the link is decided cannot
// go: the failure's message says so, once, with the failure.
TEST_F(OnlineMonitor, AStopThatCannotGoAsTheFailureIsDecidedIsSaidWithIt)
{
    Link();
    Download();
    StartMonitor();
    CPlcView* view = View();
    drive.InjectFault(1, {PtyFrameServer::Fault::NoReply});
    ASSERT_TRUE(WaitFor([&] { return view->m_bMonitoring == 0; }));
    ASSERT_FALSE(frame->m_pPort->IsOpen());
    script.Clear();

    const LinkWatch::LinkId link = CSerial::LinkOf(frame->m_pPort.get());
    QMetaObject::invokeMethod(frame, [this] { frame->RunCommand(ID_OPERATION_STOP); }, Qt::QueuedConnection);
    LinkWatch::Fail(link, [] { AfxMessageBox(QStringLiteral("lost")); });
    EXPECT_EQ(script.Messages(), QStringList {"lost\nThe Stop pressed while the drive did not answer was not sent: the "
                                              "PLC may still be running. " + kHowToStop});
}

// A lost link is one event, said once, whether a click on the Input Status
// tool finds the monitor already ending over a failed poll (it then sends
// nothing), or its forcing is the first request to go unanswered or to be
// refused.
TEST_F(OnlineMonitor, ALostLinkIsSaidOnceWhateverTheInputToolDoes)
{
    const struct {
        const char* name;
        bool pollFirst;
        PtyFrameServer::Fault fault;
    } cases[] = {
        {"the poll failed first", true, {PtyFrameServer::Fault::NoReply}},
        {"the forcing failed first", false, {PtyFrameServer::Fault::NoReply}},
        {"the forcing was refused", false, {PtyFrameServer::Fault::Exception, 4}},
    };
    Download();
    int session = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool pollFirst = c.pollFirst;
        StartMonitor();
        ++session;
        CPlcView* view = View();
        script.Clear();
        drive.ClearLog();
        drive.InjectFault(1, c.fault);
        if (pollFirst) {
            MonitorPoll failed;
            failed.session = session;
            failed.link = frame->m_pPort->Link();
            view->OnMonitorPoll(failed);
        }
        view->InputStatusDlg()->InputButton(2)->click();
        if (pollFirst) {
            EXPECT_EQ(script.Messages(), QStringList {});
            EXPECT_TRUE(drive.Log().empty()) << "no forcing sent";
        }
        ASSERT_TRUE(WaitFor([&] { return view->m_bMonitoring == 0; }));
        QTest::qWait(300); // a late tick would say it again
        EXPECT_EQ(script.Messages(), QStringList {kLostWhileRunning});
        EXPECT_EQ(frame->m_bLinked, 0);

        drive.ClearFaults();
        Link();
    }
}

// The drive falls silent under a click on the Input Status tool: the click
// waits for the poll's request and sends nothing on the link it lost; one
// message, the monitor ends and its windows close after the click, and the
// tool goes on.
TEST_F(OnlineMonitor, AClickAsTheLinkIsLostEndsTheMonitorOnce)
{
    Download();
    StartMonitor();
    CPlcView* view = View();
    ClickAsTheLinkIsLost(view, drive, script);
    EXPECT_EQ(script.Messages(), QStringList {kLostWhileRunning});
    EXPECT_EQ(frame->m_bLinked, 0);
    EXPECT_EQ(view->InputStatusDlg(), nullptr);
    ExpectNothingSentAfterTheLostRequest(drive.Log());
    EXPECT_TRUE(frame->isVisible());
}

// The drive takes 0xA401 as its whole input image: a click sets or clears
// its own input's bit in what the drive holds, so inputs are held together.
// A poll that began before a click does not undo it on screen; one that
// began after it shows what it read.
TEST_F(OnlineMonitor, ForcedInputsHoldTogether)
{
    Doc()->m_Program[3] = LineOf("I01-I02-----7M02");
    Download();
    StartMonitor();
    CPlcView* view = View();
    CInputStatusDlg* tool = view->InputStatusDlg();
    ASSERT_NE(tool, nullptr);

    tool->InputButton(1)->click();
    MonitorPoll stale;
    stale.answered = true;
    stale.session = 1;     // this view's first monitor
    stale.forceSerial = 0; // begun before any click
    view->OnMonitorPoll(stale);
    EXPECT_EQ(view->GetElementState('I', 1), 1) << "an older poll leaves the click";

    tool->InputButton(2)->click();
    EXPECT_EQ(drive.Register(1, kInputs), 0x0300) << "I1 stays forced";
    ASSERT_TRUE(WaitFor([&] { return view->GetElementState('M', 2) == 1; })) << "the drive's logic sees both";
    tool->InputButton(1)->click();
    EXPECT_EQ(drive.Register(1, kInputs), 0x0200) << "releasing I1 keeps I2";
    ASSERT_TRUE(WaitFor([&] { return view->GetElementState('M', 2) == 0; }));
    EXPECT_EQ(Writes().filter(QStringLiteral("A401")), (QStringList {"A401=256", "A401=768", "A401=512"}));

    MonitorPoll fresh = stale;
    fresh.forceSerial = 3; // begun after the three clicks
    view->OnMonitorPoll(fresh);
    EXPECT_EQ(view->GetElementState('I', 2), 0);
}

// Quit leaves the drive's logic running and sends nothing, and nothing
// shows it stopped; Stop, linked to a list, stops the logic of the station
// it asks for. A Write while monitoring is refused and slows the poll to
// 400 ms.
TEST_F(OnlineMonitor, QuitStopAndARefusedWrite)
{
    Download();
    StartMonitor();
    CPlcView* view = View();
    ASSERT_TRUE(WaitFor([&] { return drive.Log().size() > 2; }));

    script.Clear();
    ASSERT_TRUE(frame->RunCommand(ID_OPERATION_WRITE));
    EXPECT_EQ(script.Messages(), QStringList {"PLC is running\nPlease stop machine first."});
    drive.ClearLog();
    QTest::qWait(1200);
    const auto log = drive.Log();
    const auto polls = std::count_if(log.begin(), log.end(), [](const auto& entry) {
        return ((entry.request[2] << 8) | entry.request[3]) == PlcArea::kRunState;
    });
    EXPECT_GE(polls, 1);
    EXPECT_LE(polls, 4) << "one poll per 400 ms";

    view->m_fAnalogValues[2] = 5;
    drive.ClearLog();
    ASSERT_TRUE(frame->RunCommand(ID_OPERATION_QUIT));
    EXPECT_EQ(view->m_bMonitoring, 0);
    EXPECT_FLOAT_EQ(view->m_fAnalogValues[2], 0) << "V1-V7 back to their rest";
    ASSERT_TRUE(WaitFor([&] { return !view->HasTimer(6); })) << "the poll timer ends itself";
    EXPECT_EQ(Writes(), QStringList {});
    EXPECT_EQ(drive.Register(1, PlcArea::kRunState), 1);
    EXPECT_EQ(frame->PaneText(CMainFrame::PaneStatus), "Status:RUN");

    StopAskedForStation1();
}

// The read offered at the start reads the parameters of the monitored
// station and ends with the read flag down.
TEST_F(OnlineMonitor, ReadOfferedAtTheStartReadsTheMonitoredStation)
{
    drive.SetRegister(1, 0x0005, 4); // 00-05 of station 1 only
    script.AnswerDialog(kMessageDialog, [this](QWidget* dialog) { return script.Press(dialog, IDOK); });
    script.AnswerDialog(kChoiceDialog, IDOK, {{1298, false}, {1299, true}});
    StartMonitor();
    EXPECT_TRUE(script.Messages().contains(kReadProgram));
    EXPECT_EQ(frame->m_bDriveRead, 0);
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_EQ(Doc()->m_Params[0].entries[3].value, "4") << "00-05 as station 1 holds it";
    for (const auto& entry : drive.Log())
        EXPECT_EQ(entry.request[0], 1);
}

// Closing the ladder window stops the monitor (and the drive's logic)
// before the view goes; no poll outlives it.
TEST_F(OnlineMonitor, ClosingTheLadderWindowStopsTheMonitorFirst)
{
    Download();
    StartMonitor();
    ASSERT_TRUE(WaitFor([&] { return View()->MonitorThread() != nullptr; }));
    drive.ClearLog();
    frame->m_pPlcFrame->close();
    EXPECT_EQ(frame->m_pPlcFrame, nullptr);
    EXPECT_EQ(Writes(), QStringList {"A600=0"});
    EXPECT_EQ(drive.Register(1, PlcArea::kRunState), 0);
    QTest::qWait(200); // a poll's result, had one been left, would arrive now
}

// A Write to a list chooses no station for the ladder view. With station
// 2's download failed, the closing message names its PLC left stopped, and
// the restart of station 1 is declined after it; Stop and Monitor then ask for their
// station: the station whose Write did not end is not started behind the
// user's back.
TEST_F(OnlineMonitor, AWriteToAListChoosesNoStationForTheView)
{
    for (const int station : {1, 2}) {
        drive.SetRegister(station, PlcArea::kRunState, 1);
        drive.SetRegister(station, kRunSource, 3);
    }
    drive.InjectFault(2, {PtyFrameServer::Fault::NoReply}, PlcArea::kProgram, PlcArea::kProgram);
    const QString setRunning = QStringLiteral("The machine is stopped.Set Running?\nStations whose PLC was stopped: 1");
    script.AnswerDialog(kMessageDialog, [this, setRunning](QWidget* dialog) {
        const QString text = ModalScript::AsDialog(dialog)->MessageText();
        return script.Press(dialog, text == setRunning || text == kReadProgram ? IDCANCEL : IDOK);
    });
    Download(QStringLiteral("1,2"));
    EXPECT_EQ(script.Messages().mid(2),
              (QStringList {QStringLiteral("Station NO: 2 TimeOut !\nStation NO: 2: the program did not go "
                                           "whole: the drive's program is incomplete. Write the program "
                                           "again.\nStations written whole: 1\n"
                                           "PLC left stopped, the Write to it not done: station 2"),
                            setRunning}));
    EXPECT_EQ(frame->m_bPlcWasRunning, 0);
    drive.ClearFaults();

    script.Clear();
    drive.ClearLog();
    ASSERT_TRUE(frame->RunCommand(ID_OPERATION_STOP));
    EXPECT_EQ(StationDialogs(), 1);
    EXPECT_EQ(Writes(), QStringList {"A600=0"});
    EXPECT_EQ(Writes(1), QStringList {"A600=0"});

    script.Clear();
    drive.ClearLog();
    StartMonitor();
    EXPECT_EQ(StationDialogs(), 1);
    EXPECT_EQ(View()->m_nMonitorStation, 1);
    EXPECT_EQ(Writes(2), QStringList {});
    EXPECT_EQ(drive.Register(2, PlcArea::kRunState), 0);
}

// The Write's restart through the ladder view monitors the station written,
// without asking, and the station pane names it. Stop stops the monitored
// station alone; with the monitor ended, Stop asks for its station.
TEST_F(OnlineMonitor, TheRestartMonitorsTheWrittenStationAndStopStopsIt)
{
    drive.SetRegister(2, PlcArea::kRunState, 1);
    drive.SetRegister(2, kRunSource, 3);
    Download(QStringLiteral("2"));
    CPlcView* view = View();
    ASSERT_EQ(view->m_bMonitoring, 1);
    EXPECT_EQ(view->m_nMonitorStation, 2);
    EXPECT_EQ(StationDialogs(), 0);
    EXPECT_EQ(frame->PaneText(CMainFrame::PaneStation), "Station Num:2");
    EXPECT_EQ(drive.Register(2, PlcArea::kRunState), 1);

    drive.ClearLog();
    ASSERT_TRUE(frame->RunCommand(ID_OPERATION_STOP));
    EXPECT_EQ(view->m_bMonitoring, 0);
    EXPECT_EQ(StationDialogs(), 0);
    EXPECT_EQ(Writes(), QStringList {"A600=0"});
    EXPECT_EQ(Writes(2), QStringList {"A600=0"});
    EXPECT_EQ(drive.Register(2, PlcArea::kRunState), 0);
    EXPECT_EQ(frame->PaneText(CMainFrame::PaneStation), "Station Num:1,2");

    drive.ClearLog();
    ASSERT_TRUE(frame->RunCommand(ID_OPERATION_STOP));
    EXPECT_EQ(StationDialogs(), 1);
    EXPECT_EQ(Writes(), QStringList {"A600=0"});
    EXPECT_EQ(Writes(1), QStringList {"A600=0"});
}

// A Write that stopped the logic a Quit left running shows the logic as
// the Write left it: its restart declined or refused, stopped; a restart
// whose echo was cut, running, and the failed start's message is the one
// that says so.
TEST_F(OnlineMonitor, AfterAWriteTheStatusShowsWhatItLeftTheLogic)
{
    frame->m_Stations = {1}; // the status stands for it alone
    const QString stopFirst =
        QStringLiteral("Running.\r\nStop first and then write.\r\nContinue?\nStations whose PLC runs: 1");
    const QString dataMayBeLost = QStringLiteral("The data may be lost,\ncontinue?");
    const QString setRunning = QStringLiteral("The machine is stopped.Set Running?\nStations whose PLC was stopped: 1");
    const QStringList written {stopFirst, dataMayBeLost, QStringLiteral("Write successful !"), setRunning};
    const struct {
        const char* why;
        bool declined;
        std::function<void()> atRestart;
        QStringList messages; // after the Write's own
        int runState;         // 0xA600 afterwards
    } cases[] = {
        {"restart declined", true, {}, {}, 0},
        {"restart refused", false,
         [this] {
             drive.InjectFault(1, {PtyFrameServer::Fault::Exception, 4, 0, 0, true}, PlcArea::kRunState,
                               PlcArea::kRunState, 1);
         },
         {kReadProgram, kCommError, QStringLiteral("PLC not started again:\nStation NO: 1")}, 0},
        {"restart's echo cut", false, [this] { drive.DropAnswerOnce({0x01, 0x06, 0xA6, 0x00, 0x00, 0x01}, {}, 5); },
         {kReadProgram, kStartLost}, 1},
    };
    Download();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        drive.ClearFaults();
        StartMonitor();
        ASSERT_TRUE(frame->RunCommand(ID_OPERATION_QUIT));
        ASSERT_EQ(frame->PaneText(CMainFrame::PaneStatus), "Status:RUN");
        script.Clear();
        script.AnswerDialog(kMessageDialog, [&](QWidget* dialog) {
            const QString text = ModalScript::AsDialog(dialog)->MessageText();
            if (text == setRunning && c.atRestart)
                c.atRestart();
            return script.Press(dialog, text == kReadProgram || (text == setRunning && c.declined) ? IDCANCEL : IDOK);
        });
        Download();
        EXPECT_EQ(script.Messages(), written + c.messages);
        EXPECT_EQ(drive.Register(1, PlcArea::kRunState), c.runState);
        EXPECT_EQ(View()->m_bMonitoring, 0);
        EXPECT_EQ(frame->m_Logic.mayRun, c.runState ? std::set<int> {1} : std::set<int> {});
        EXPECT_EQ(frame->PaneText(CMainFrame::PaneStatus), c.runState ? "Status:RUN" : "Status:STOP");
    }
    drive.ClearFaults();
}

// No Read or Compare, done or cancelled, chooses the station a later
// command acts on: linked to 1,2, Stop asks for its station after each.
TEST_F(OnlineMonitor, AReadOrCompareOfStation2LeavesStopAskingForItsStation)
{
    const auto readStation2 = [this] { script.AnswerDialog(kReadDialog, IDOK, {{kReadCombo, 1}}); };
    const auto parametersOnly = [this] { script.AnswerDialog(kChoiceDialog, IDOK, {{1298, false}, {1299, true}}); };
    const struct {
        const char* why;
        std::function<void()> run;
    } cases[] = {
        {"a Read of station 2", [&] {
             readStation2();
             parametersOnly();
             ASSERT_TRUE(frame->RunCommand(ID_OPERATION_READ));
         }},
        {"a Read of station 2 cancelled at READ/WRITE", [&] {
             readStation2();
             script.AnswerDialog(kChoiceDialog, IDCANCEL);
             ASSERT_TRUE(frame->RunCommand(ID_OPERATION_READ));
         }},
        {"a Read of station 2 cancelled at the save question", [&] {
             readStation2();
             parametersOnly();
             Doc()->SetModifiedFlag(TRUE);
             script.AnswerMessageBox(IDCANCEL);
             ASSERT_TRUE(frame->RunCommand(ID_OPERATION_READ));
         }},
        {"a Compare with station 2", [&] {
             readStation2();
             frame->OnOperationCompare();
         }},
    };
    Doc()->SetModifiedFlag(FALSE);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        c.run();
        Doc()->SetModifiedFlag(FALSE);
        script.Clear();
        drive.ClearLog();
        ASSERT_TRUE(frame->RunCommand(ID_OPERATION_STOP));
        EXPECT_EQ(StationDialogs(), 1);
        EXPECT_EQ(Writes(), QStringList {"A600=0"});
        EXPECT_EQ(Writes(1), QStringList {"A600=0"}) << "the station chosen";
    }
}

// Stop while monitoring stops the monitored station, which the station pane
// names, with one request and no question, once the poll under way has
// ended and whatever it met. A stop the drive answers is a normal stop, the
// link kept; one it does not answer drops the link with one message naming
// the station whose PLC may still run, and nothing shows it stopped.
TEST_F(OnlineMonitor, StopWhileMonitoringSendsOneStopToTheNamedStation)
{
    enum class Poll { None, Failed, Pending };
    const struct {
        const char* why;
        Poll poll;
        bool silent;
    } cases[] = {
        {"answering", Poll::None, false},
        {"silent", Poll::None, true},
        {"a poll failed first, the drive answering again", Poll::Failed, false},
        {"pressed while a poll waits, the drive answering again", Poll::Pending, false},
        {"a poll failed first, the drive silent", Poll::Failed, true},
    };
    // Silent, the stop goes once more before it is said not taken.
    const QString notReached = kCommError + "\nStation 2 did not answer the stop of its PLC: it may still be running.\n"
                               + kHowToStop;
    drive.SetRegister(2, kRunSource, 3);
    script.AnswerDialog(kStationSelect, IDOK, {{kStationCombo, 1}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ASSERT_TRUE(frame->RunCommand(ID_OPERATION_MONITOR));
        CPlcView* view = View();
        ASSERT_EQ(view->m_bMonitoring, 1);
        EXPECT_EQ(frame->PaneText(CMainFrame::PaneStation), "Station Num:2");
        script.Clear();
        drive.ClearLog();
        // One poll, by hand: station 2 misses its request, or every one.
        view->KillTimer(15);
        if (c.poll != Poll::None) {
            drive.InjectFault(2, {PtyFrameServer::Fault::NoReply}, PlcArea::kRunState, PlcArea::kRunState,
                              c.silent ? -1 : 1);
            view->OnTimer(6);
            if (c.poll == Poll::Failed) {
                ASSERT_TRUE(WaitFor([] { return g_bCommFailure == 1; }));
            }
        }
        drive.SetSwitchedOff(2, c.silent);
        ASSERT_TRUE(frame->RunCommand(ID_OPERATION_STOP));
        EXPECT_EQ(view->m_bMonitoring, 0);
        EXPECT_EQ(StationDialogs(), 0);
        const QStringList stops = c.silent ? QStringList {"A600=0", "A600=0"} : QStringList {"A600=0"};
        EXPECT_EQ(Writes(), stops);
        EXPECT_EQ(Writes(2), stops);
        EXPECT_EQ(drive.Register(2, PlcArea::kRunState), c.silent ? 1 : 0);
        EXPECT_EQ(script.Messages(), c.silent ? QStringList {notReached} : QStringList {});
        EXPECT_EQ(frame->m_bLinked, c.silent ? 0 : 1);
        EXPECT_EQ(frame->m_pPort->LostResult(), 0) << "the other windows' requests go";
        EXPECT_EQ(frame->PaneText(CMainFrame::PaneStatus), c.silent ? "Status:RUN" : kNoState);
        EXPECT_EQ(frame->m_Logic.mayRun, c.silent ? std::set<int> {2} : std::set<int> {});
        EXPECT_EQ(view->m_bPlcRunning, c.silent ? 1 : 0);
        QTest::qWait(200); // a late tick or poll would say it again
        EXPECT_EQ(script.Messages().size(), c.silent ? 1 : 0);
        drive.ClearFaults();
        drive.SetSwitchedOff(2, false);
        if (c.silent)
            Link();
    }
}

// Stop pressed while a request of the monitor waits for its time-out (the
// drive status read, station 1 silent for it alone), by its key or its menu
// item, comes after the failure is met, yet goes before the link is dropped
// or anything said: the drive answers it and the monitor ends as a normal
// stop. The Operation menu opened from the menu bar, by a click or by
// Alt+O, stays usable until the user has chosen in it: Stop by a click or
// its letter. Nothing else of the user's input runs inside the failure:
// Monitor in the menu, a click in the tree, Connect on the toolbar and the
// window's close box are dropped (no Link dialog, the tool and its project
// stay), and the failure is decided as usual on the link it met: dropped,
// with one message naming the station whose PLC may still run. After a stop
// that went unanswered, linked again, Stop offers and names that station.
TEST_F(OnlineMonitor, OnlyAStopPressedWhileARequestWaitsRunsBeforeTheLinkDrops)
{
    const auto treeItem = [this](const char* text) -> QTreeWidgetItem* {
        const auto found = frame->m_wndTree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    };
    const auto selectTreeItem = [&](const char* text) {
        QTreeWidgetItem* item = treeItem(text);
        ASSERT_NE(item, nullptr);
        frame->m_wndTree->setCurrentItem(item);
        frame->OnTreeSelect();
    };
    const auto clickTreeItem = [&](const char* text) {
        QTreeWidgetItem* item = treeItem(text);
        ASSERT_NE(item, nullptr);
        QTest::mouseClick(frame->m_wndTree->viewport(), Qt::LeftButton, {},
                          frame->m_wndTree->visualItemRect(item).center());
    };
    // The menu holding the command, open, and a click on its item.
    const auto clickInMenu = [this](UINT id) {
        for (QAction* item : frame->Commands().Actions(id)) {
            if (auto* menu = qobject_cast<QMenu*>(item->parent())) {
                menu->popup(frame->mapToGlobal(QPoint(20, 20)));
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
                menu->hide();
                return;
            }
        }
        ADD_FAILURE() << "no menu item " << id;
    };
    // The menu bar's menu holding the command, opened as the user does;
    // what follows once it shows comes later, as the user's next move.
    const auto menuOf = [this](UINT id) -> QMenu* {
        const std::vector<QAction*> items = frame->Commands().Actions(id);
        const auto in = std::ranges::find_if(items, [](QAction* item) { return qobject_cast<QMenu*>(item->parent()); });
        return in == items.end() ? nullptr : static_cast<QMenu*>((*in)->parent());
    };
    const auto clickTitle = [this](QMenu* menu) {
        QMenuBar* bar = frame->menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    };
    const auto clickItem = [this](QMenu* menu, UINT id) {
        EXPECT_TRUE(menu->isVisible());
        for (QAction* item : frame->Commands().Actions(id)) {
            if (item->parent() == menu)
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        }
    };
    LaterMoves moves;
    const auto later = [&](std::function<void()> move) { moves.Add(frame, std::move(move)); };
    QMenu* operation = menuOf(ID_OPERATION_STOP);
    ASSERT_NE(operation, nullptr);
    const auto keyInMenu = [operation](Qt::Key key) {
        EXPECT_TRUE(operation->isVisible());
        QTest::keyClick(operation, key);
    };
    const QByteArray parameterItem = LoadString(IDS_TREE_PARAMETER).toUtf8();
    const struct {
        const char* why;
        bool stops;
        std::function<void()> press;
    } cases[] = {
        {"Ctrl+T", true, [this] { QTest::keyClick(View(), Qt::Key_T, Qt::ControlModifier); }},
        {"Stop in the menu", true, [&] { clickInMenu(ID_OPERATION_STOP); }},
        {"Stop in the menu opened by a click on the menu bar", true,
         [&] {
             clickTitle(operation);
             later([&] { clickItem(operation, ID_OPERATION_STOP); });
         }},
        {"Alt+O, then T", true,
         [&] {
             QTest::keyClick(View(), Qt::Key_O, Qt::AltModifier);
             later([&] { keyInMenu(Qt::Key_T); });
         }},
        {"Alt+O, then Down to Stop and Enter", true,
         [&] {
             QTest::keyClick(View(), Qt::Key_O, Qt::AltModifier);
             later([&] {
                 for (int item = 0; item < 20 && ::CommandId(operation->activeAction()) != ID_OPERATION_STOP; ++item)
                     keyInMenu(Qt::Key_Down);
                 keyInMenu(Qt::Key_Return);
             });
         }},
        {"Monitor in the menu", false, [&] { clickInMenu(ID_OPERATION_MONITOR); }},
        {"Monitor and M in the menu opened from the menu bar, then Escape", false,
         [&] {
             clickTitle(operation);
             later([&] {
                 clickItem(operation, ID_OPERATION_MONITOR);
                 keyInMenu(Qt::Key_M);
                 later([&] { keyInMenu(Qt::Key_Escape); });
             });
         }},
        {"Parameter in the tree", false, [&] { clickTreeItem(parameterItem.constData()); }},
        {"Connect on the toolbar", false, [this] { ClickToolButton(frame->Commands(), ID_OPERATION_CONNECT); }},
        {"the close box", false, [this] { PressCloseBox(frame); }},
    };
    Download();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        if (!frame->m_bLinked)
            Link();
        StartMonitor();
        // The menu bar's keys are the active window's.
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
        CPlcView* view = View();
        view->KillTimer(6); // polled by hand
        view->KillTimer(100);
        view->KillTimer(101);
        script.Clear();
        drive.ClearLog();
        PressWhileNextRequestWaits(
            drive, frame, [&c] { c.press(); }, 1, 0x03);
        view->OnTimer(100); // the drive status read, left waiting
        ASSERT_TRUE(WaitFor([&] { return !View() || !View()->m_bMonitoring; }));
        QTest::qWait(200); // a late tick would drop the link
        EXPECT_EQ(View(), view) << "the view stays";
        EXPECT_TRUE(frame->isVisible());
        EXPECT_NE(Doc(), nullptr);
        EXPECT_EQ(std::count(script.Dialogs().begin(), script.Dialogs().end(), kLostLinkDialog), 0);
        EXPECT_FALSE(operation->isVisible());
        if (c.stops) {
            EXPECT_EQ(Writes(1), QStringList {"A600=0"});
            EXPECT_EQ(drive.Register(1, PlcArea::kRunState), 0);
            EXPECT_TRUE(script.Messages().isEmpty()) << script.Messages().join(u'\n').toStdString();
            EXPECT_EQ(frame->m_bLinked, 1);
            EXPECT_EQ(frame->m_pPort->LostResult(), 0);
            EXPECT_TRUE(frame->m_Logic.mayRun.empty());
            EXPECT_EQ(frame->PaneText(CMainFrame::PaneStatus), kNoState);
        } else {
            EXPECT_EQ(Writes(1), QStringList {});
            EXPECT_EQ(drive.Register(1, PlcArea::kRunState), 1);
            EXPECT_EQ(script.Messages(), QStringList {kLostWhileRunning});
            EXPECT_EQ(frame->m_bLinked, 0);
            EXPECT_EQ(frame->m_Logic.mayRun, std::set<int> {1});
            EXPECT_EQ(frame->PaneText(CMainFrame::PaneStatus), "Status:RUN");
        }
    }
    // Once no request waits, the same click in the tree leaves the view.
    clickTreeItem(parameterItem.constData());
    EXPECT_EQ(View(), nullptr);

    // Station 2's stop unanswered: linked again, Stop offers it and names it.
    selectTreeItem("PLC");
    Link();
    drive.SetRegister(2, kRunSource, 3);
    drive.SetRegister(2, PlcArea::kRunState, 1);
    frame->m_Logic.mayRun = {2};
    script.Clear();
    drive.ClearLog();
    QString note;
    int offered = 0;
    script.AnswerDialog(kStationSelect, [&](QWidget* dialog) {
        auto* select = static_cast<CStationSelectDlg*>(ModalScript::AsDialog(dialog));
        note = select->m_strNote;
        offered = select->m_cbStation->currentText().toInt();
        return script.Press(dialog, IDOK);
    });
    ASSERT_TRUE(frame->RunCommand(ID_OPERATION_STOP));
    EXPECT_EQ(offered, 2);
    EXPECT_EQ(note, "The PLC of station 2 may still be running: it was not stopped.");
    EXPECT_EQ(Writes(), QStringList {"A600=0"});
    EXPECT_EQ(Writes(2), QStringList {"A600=0"});
    EXPECT_TRUE(frame->m_Logic.mayRun.empty());
}

// The user's Unlink while monitoring ends the monitor with the link: no
// communication error, no stop sent; it says so and that the PLC may still
// run, and keeps it as left running. Link in the same dialog links at once.
TEST_F(OnlineMonitor, UnlinkEndsTheMonitorSayingThePlcMayStillRun)
{
    Download();
    StartMonitor();
    drive.ClearLog();
    ASSERT_TRUE(WaitFor([this] { return !drive.Log().empty(); })) << "polling";
    script.Clear();
    drive.ClearLog();
    UnlinkAndLinkAgain(script, kLostLinkDialog, CLinkDlg::IDC_UNLINK, QString::fromStdString(drive.PortPath()),
                       QStringLiteral("1,2"));
    ASSERT_TRUE(frame->RunCommand(ID_OPERATION_CONNECT));
    QTest::qWait(300); // a poll left over would fail on the old link
    EXPECT_EQ(script.Messages(), (QStringList {kUnlinkedWhileRunning, LoadString(IDS_LINK_SUCCESS)}));
    EXPECT_EQ(View()->m_bMonitoring, 0);
    EXPECT_EQ(frame->m_bLinked, 1);
    EXPECT_EQ(Writes(), QStringList {});
    EXPECT_EQ(drive.Register(1, PlcArea::kRunState), 1);
    EXPECT_EQ(frame->m_Logic.mayRun, std::set<int> {1});
    EXPECT_EQ(frame->PaneText(CMainFrame::PaneStatus), "Status:RUN");
}

// After a start whose answer was lost or came cut short its station's
// logic may run: Unlink names it with how to stop it, and so does Exit,
// neither sending anything; a way out that ends nothing kept says nothing.
TEST_F(OnlineMonitor, UnlinkAndExitNameALogicWhoseStartWasLost)
{
    const QString named = "The PLC of station 1 may still be running: it was not stopped.\n" + kHowToStop;
    for (const int keptBytes : {0, 6}) {
        SCOPED_TRACE(keptBytes ? "echo cut short" : "answer lost");
        Link();
        frame->m_Logic.mayRun.clear();
        drive.DropAnswerOnce({0x01, 0x06, 0xA6, 0x00, 0x00, 0x01}, {}, keptBytes);
        ASSERT_TRUE(frame->RunCommand(ID_OPERATION_MONITOR));
        ASSERT_EQ(frame->m_Logic.mayRun, std::set<int> {1});
        script.Clear();
        drive.ClearLog();
        frame->Unlink();
        EXPECT_EQ(script.Messages(), QStringList {named});
        script.Clear();
        EXPECT_TRUE(frame->OnClose());
        EXPECT_EQ(script.Messages(), QStringList {named});
        EXPECT_EQ(Writes(), QStringList {});
        EXPECT_EQ(drive.Register(1, PlcArea::kRunState), 1);
        drive.SetRegister(1, PlcArea::kRunState, 0);
    }
    frame->m_Logic.mayRun.clear();
    script.Clear();
    Link();
    frame->Unlink();
    EXPECT_TRUE(frame->OnClose());
    EXPECT_EQ(script.Messages(), QStringList {});
}

// Every poll of the monitor reads the logic's run state, and the status
// pane and the Run and Stop ticks follow it, whichever way it went at the
// drive (its keypad, another master): stopped, then running again; they
// stand for the monitored station, as the station pane does. The monitor's
// end leaves the logic as its last poll read it: quit running, Unlink and
// Exit name it; quit stopped, it shows stopped and nothing is named; a poll
// that fails after one that read it stopped leaves nothing known.
TEST_F(OnlineMonitor, ThePaneAndTicksFollowEveryPollOfTheRunState)
{
    const auto shown = [this] { return PaneAndTicks(); };
    const auto runState = [](int state) { return state ? "Status:RUN Run" : "Status:STOP Stop"; };
    const QString named = "The PLC of station 1 may still be running: it was not stopped.\n" + kHowToStop;
    const struct {
        const char* why;
        std::vector<int> linked;
        int lastRunState; // 0xA600 at the monitor's end
        bool pollFails;   // else Quit
        std::string shown;
        std::set<int> mayRun;
        QStringList said; // by the end, Unlink and Exit
    } cases[] = {
        {"quit, last read running, two linked", {1, 2}, 1, false, "Status:RUN Run", {1}, {named, named}},
        {"quit, last read stopped", {1}, 0, false, "Status:STOP Stop", {}, {}},
        {"a poll fails after one read it stopped", {1}, 0, true, "Status:", {}, {kCommError}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        if (!frame->m_bLinked)
            Link();
        frame->m_Stations = c.linked;
        StartMonitor();
        EXPECT_EQ(shown(), runState(1));
        for (const int state : {0, 1, c.lastRunState}) {
            drive.SetRegister(1, PlcArea::kRunState, std::uint16_t(state)); // as the drive's keypad
            EXPECT_TRUE(WaitFor([&] { return shown() == runState(state); })) << state << ": " << shown();
        }
        ASSERT_EQ(View()->m_bMonitoring, 1);
        script.Clear();
        drive.ClearLog();
        if (c.pollFails) {
            drive.InjectFault(1, {PtyFrameServer::Fault::NoReply});
            ASSERT_TRUE(WaitFor([&] { return View()->m_bMonitoring == 0; }));
            drive.ClearFaults();
        } else {
            ASSERT_TRUE(frame->RunCommand(ID_OPERATION_QUIT));
        }
        EXPECT_EQ(shown(), c.shown);
        EXPECT_EQ(frame->m_Logic.mayRun, c.mayRun);
        frame->Unlink();
        EXPECT_TRUE(frame->OnClose());
        EXPECT_EQ(script.Messages(), c.said);
        EXPECT_EQ(Writes(), QStringList {});
    }
}

// While the monitor runs, the pane and ticks stand for its station: a
// stop at station 1 shows though station 2's logic may still run. Once it
// quits they stand for the linked pair again, station 2 named.
TEST_F(OnlineMonitor, ThePaneStandsForTheMonitoredStationWhileAnotherMayRun)
{
    const auto shown = [this] { return PaneAndTicks(); };
    frame->m_Logic.Note(2, LogicSeen::MayRun); // its start's answer lost
    StartMonitor();
    ASSERT_EQ(View()->m_nMonitorStation, 1);
    for (const int state : {1, 0}) {
        drive.SetRegister(1, PlcArea::kRunState, std::uint16_t(state));
        const std::string expected = state ? "Status:RUN Run" : "Status:STOP Stop";
        EXPECT_TRUE(WaitFor([&] { return shown() == expected; })) << state << ": " << shown();
    }
    ASSERT_TRUE(frame->RunCommand(ID_OPERATION_QUIT));
    EXPECT_EQ(shown(), "Status:RUN Run");
    EXPECT_EQ(frame->m_Logic.mayRun, std::set<int> {2});
}

// A Stop outside the monitor whose answers were lost, or that the drive
// refused, says the logic may still run, and so it shows and stays: the
// pane and Run say running, and Unlink and Exit name the station. A Stop
// the drive takes afterwards shows it stopped.
TEST_F(OnlineMonitor, AStopNotTakenLeavesTheLogicShownAndNamedAsOneThatMayRun)
{
    const VirtualDrive::Frame stop {0x01, 0x06, 0xA6, 0x00, 0x00, 0x00};
    const QString named = "The PLC of station 1 may still be running: it was not stopped.\n" + kHowToStop;
    const struct {
        const char* why;
        std::function<void()> arrange;
        QString said;
    } cases[] = {
        {"both tries' answers lost",
         [&] {
             drive.DropAnswerOnce(stop);
             drive.DropAnswerOnce(stop);
         },
         kCommError + "\nStation 1 did not answer the stop of its PLC: it may still be running."},
        {"refused",
         [this] {
             drive.InjectFault(1, {PtyFrameServer::Fault::Exception, 4, 0, 0, true}, PlcArea::kRunState,
                               PlcArea::kRunState);
         },
         kCommError + "\nStation 1 did not take the stop of its PLC: it may still be running."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        if (!frame->m_bLinked)
            Link();
        frame->m_Stations = {1};
        drive.ClearFaults();
        drive.SetRegister(1, PlcArea::kRunState, 1);
        ASSERT_TRUE(frame->RunCommand(ID_OPERATION_STOP));
        ASSERT_EQ(frame->PaneText(CMainFrame::PaneStatus), "Status:STOP");
        drive.SetRegister(1, PlcArea::kRunState, 1); // started again at the drive
        c.arrange();
        script.Clear();
        ASSERT_TRUE(frame->RunCommand(ID_OPERATION_STOP));
        EXPECT_EQ(script.Messages(), QStringList {c.said});
        EXPECT_EQ(frame->PaneText(CMainFrame::PaneStatus), "Status:RUN");
        for (const UINT id : {ID_OPERATION_STOP, ID_OPERATION_RUN}) {
            CCmdUI state(id);
            View()->OnUpdateCmdUI(&state);
            EXPECT_EQ(state.m_nCheck, id == ID_OPERATION_RUN ? 1 : 0) << "nothing shown stopped";
        }
        EXPECT_EQ(frame->m_Logic.mayRun, std::set<int> {1});
        script.Clear();
        frame->Unlink();
        EXPECT_TRUE(frame->OnClose());
        EXPECT_EQ(script.Messages(), (QStringList {named, named}));
    }
    drive.ClearFaults();
    Link();
    frame->m_Stations = {1};
    ASSERT_TRUE(frame->RunCommand(ID_OPERATION_STOP));
    EXPECT_EQ(frame->PaneText(CMainFrame::PaneStatus), "Status:STOP");
}

// A request of the monitor fails, and before the failure is decided from
// the event loop the link is ended and made anew (Connect run as code may,
// with Unlink and Link in its dialog): the failure was the old link's. The
// Unlink ended the monitor as it always does, and the new link stays:
// nothing is said or sent for the old link's failure, and nothing polls.
TEST_F(OnlineMonitor, AFailureDecidedAfterUnlinkAndLinkLeavesTheNewLinkAlone)
{
    Download();
    StartMonitor();
    CPlcView* view = View();
    view->KillTimer(6); // polled by hand
    view->KillTimer(100);
    view->KillTimer(101);
    const CSerial::LinkId failedLink = frame->m_pPort->Link();
    script.Clear();
    drive.ClearLog();
    UnlinkAndLinkAgain(script, kLostLinkDialog, CLinkDlg::IDC_UNLINK, QString::fromStdString(drive.PortPath()),
                       QStringLiteral("1,2"));
    PressWhileNextRequestWaits(
        drive, frame, [this] { frame->RunCommand(ID_OPERATION_CONNECT); }, 1, 0x03);
    view->OnTimer(100); // the drive status read, left waiting
    ASSERT_TRUE(WaitFor([this] { return !script.Messages().isEmpty(); }));
    QTest::qWait(200); // a late decision would drop the link
    EXPECT_EQ(script.Messages(), (QStringList {kUnlinkedWhileRunning, LoadString(IDS_LINK_SUCCESS)}));
    ASSERT_EQ(frame->m_bLinked, 1);
    ASSERT_TRUE(frame->m_pPort->IsOpen());
    EXPECT_NE(frame->m_pPort->Link(), failedLink);
    EXPECT_EQ(view->m_bMonitoring, 0);
    EXPECT_EQ(Writes(), QStringList {});
    EXPECT_EQ(drive.Register(1, PlcArea::kRunState), 1);

    drive.ClearLog();
    view->OnTimer(6);
    QTest::qWait(100);
    EXPECT_TRUE(drive.Log().empty()) << "no poll after the monitor ended";
}

} // namespace
