// The online monitor in the Lynx tool against a virtual Lynx drive: the
// Write's restart starts it on the written station, a forced input turns
// its coil on in the drive, a lost link ends it at once with the tool's
// message, and Stop after the simulator leaves the drive alone.
#include "common/driveserial.h"
#include "common/toolbarex.h"
#include "ladder/inputstatusdlg.h"
#include "ladder/plcview.h"
#include "lynx/commandids.h"
#include "lynx/linkdlg.h"
#include "lynx/plcframe.h"
#include "support/laddertext.h"
#include "support/linkdialog.h"
#include "support/inputduringwait.h"
#include "support/linkedlynxframe.h"
#include "support/lostlinkclick.h"
#include "testing/plcarea.h"

#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

using lynx::CMainFrame;

constexpr int kStationDialog = 284;
constexpr int kStationCombo = 1316;
constexpr int kChoiceDialog = 291;
constexpr int kMessageDialog = 775;
constexpr int kRunSource = 0x0002;
constexpr int kInputs = 0xA401;

const QString kReadProgram = QStringLiteral("是否从变频器读取PLC程序?");
const QString kCommError = QStringLiteral("通信错误!!!");
const QString kHowToStop = QStringLiteral("停止方法: 重新连接后在PLC程序画面 (查看 > PLC) 按停止, 或在变频器面板上停止.");
const QString kLostWhileRunning =
    kCommError + QStringLiteral("\n站号1的Lynx PLC最后读取时正在运行, 可能仍在运行!\n") + kHowToStop;

class LynxMonitor : public LinkedLynxFrame {
protected:
    void SetUp() override
    {
        LinkedLynxFrame::SetUp();
        ASSERT_EQ(frame->ShowView(CMainFrame::ViewLadder), 1);
        Doc().m_Program[0] = LineOf("I06---------7Q01");
        Doc().m_Program[1] = LineOf("Q01---------7M01");
        drive.SetRegister(1, kRunSource, 3);
        // Every question gets OK but the offer to read the drive first.
        script.AnswerDialog(kMessageDialog, [this](QWidget* dialog) {
            return script.Press(dialog, ModalScript::AsDialog(dialog)->MessageText() == kReadProgram ? IDCANCEL : IDOK);
        });
        script.AnswerDialog(kStationDialog, IDOK, {{kStationCombo, 0}});
        script.AnswerDialog(kChoiceDialog, IDOK, {{1298, true}, {1299, false}});
        script.AnswerDialog(lynx::kErrorTemplate, IDOK);
    }
    CPlcView* View() const { return frame->GetPlcFrame()->GetActiveView(); }
    bool WaitFor(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 5000); }
    // The single writes of the drive's log, "2 A600=1".
    QStringList Writes() const
    {
        QStringList writes;
        for (const auto& entry : drive.Log()) {
            const auto& f = entry.request;
            if (f[1] == 0x06)
                writes << QStringLiteral("%1 %2=%3")
                              .arg(f[0])
                              .arg((f[2] << 8) | f[3], 4, 16, QChar(u'0'))
                              .toUpper()
                              .arg((f[4] << 8) | f[5]);
        }
        return writes;
    }
    int StationDialogs() const { return int(std::count(script.Dialogs().begin(), script.Dialogs().end(), kStationDialog)); }
};

TEST_F(LynxMonitor, WriteRestartMonitorsForcedInputAndALostLinkEndsIt)
{
    drive.SetRegister(1, PlcArea::kRunState, 1);
    ASSERT_TRUE(frame->RunCommand(lynx::ID_OPERATION_WRITE));
    EXPECT_TRUE(script.Messages().contains(kReadProgram));
    EXPECT_EQ(script.Messages().last(), QStringLiteral("写完成!"));
    CPlcView* view = View();
    ASSERT_EQ(view->m_bMonitoring, 1);
    EXPECT_EQ(view->m_nMonitorStation, 1);
    EXPECT_EQ(frame->m_bPlcWasRunning, 0);
    EXPECT_EQ(drive.Register(1, PlcArea::kRunState), 1);
    EXPECT_EQ(frame->PaneText(CMainFrame::PaneStatus), QStringLiteral(" 状态:运行"));
    view->OnTimer(15);

    // I6, the last of the six inputs, in its own bit of the high byte.
    QPushButton* i6 = view->InputStatusDlg()->InputButton(6);
    i6->click();
    EXPECT_EQ(drive.Register(1, kInputs), 0x2000);
    EXPECT_FALSE(i6->icon().isNull()) << "the face of an input that is on";
    ASSERT_TRUE(WaitFor([&] { return view->m_ElemState[1][0] == 1; })) << "Q1 on in the drive, its contact lit";
    ASSERT_TRUE(WaitFor([&] { return view->GetElementState('M', 1) == 1; }));

    // The drive falls silent: offline at once, and the monitor ends with the
    // tool's message naming the station whose PLC may still run, without
    // writing to the drive; nothing shows that PLC stopped.
    script.Clear();
    QString linkWhileSaid;
    script.AnswerDialog(158, [&](QWidget* dialog) {
        linkWhileSaid = frame->PaneText(CMainFrame::PaneLink);
        return script.Press(dialog, IDCANCEL);
    });
    drive.InjectFault(1, {PtyFrameServer::Fault::NoReply});
    ASSERT_TRUE(WaitFor([&] { return view->m_bMonitoring == 0; }));
    EXPECT_EQ(linkWhileSaid, QStringLiteral(" 离线")) << "offline while the failure is said";
    EXPECT_EQ(frame->m_bLinked, 0);
    EXPECT_EQ(frame->m_bClearNotesOnRead, 1);
    EXPECT_FALSE(lynx::g_DriveSerial.IsOpen());
    EXPECT_EQ(script.Messages(), QStringList {kLostWhileRunning});
    EXPECT_EQ(frame->PaneText(CMainFrame::PaneLink), QStringLiteral(" 离线"));
    EXPECT_EQ(frame->PaneText(CMainFrame::PaneStatus), QStringLiteral(" 状态:运行"));
    EXPECT_EQ(view->InputStatusDlg(), nullptr);
    EXPECT_EQ(view->MonitorThread(), nullptr);
    EXPECT_EQ(drive.Register(1, PlcArea::kRunState), 1) << "the drive's PLC was left alone";

    // Stop without a link names it and sends nothing; the Link dialog
    // offers the link that was lost, not its defaults (19200 baud).
    drive.ClearFaults();
    drive.ClearLog();
    script.Clear();
    ASSERT_TRUE(frame->RunCommand(lynx::ID_OPERATION_STOP));
    EXPECT_EQ(script.Messages(),
              QStringList {QStringLiteral("未连接, 停止命令未发送!\n站号1的Lynx PLC可能仍在运行!\n") + kHowToStop});
    EXPECT_EQ(frame->PaneText(CMainFrame::PaneStatus), QStringLiteral(" 状态:运行"));
    EXPECT_TRUE(drive.Log().empty());
    LinkDialogFields shown;
    ReadLinkDialog(script, lynx::CLinkDlg::kTemplateId, &shown);
    ASSERT_TRUE(frame->RunCommand(lynx::ID_OPERATION_CONNECT));
    EXPECT_EQ(shown.port, QString::fromStdString(drive.PortPath()));
    EXPECT_EQ(shown.stations, "1,2");
    EXPECT_EQ(shown.baud, 9600);
}

// The drive falls silent under a click on the Input Status tool: one
// message, the monitor ends after the click, nothing more on the line.
TEST_F(LynxMonitor, AClickAsTheLinkIsLostEndsTheMonitorOnce)
{
    drive.SetRegister(1, PlcArea::kRunState, 1);
    ASSERT_TRUE(frame->RunCommand(lynx::ID_OPERATION_WRITE));
    CPlcView* view = View();
    ASSERT_EQ(view->m_bMonitoring, 1);
    view->OnTimer(15);
    ClickAsTheLinkIsLost(view, drive, script);
    EXPECT_EQ(script.Messages(), QStringList {kLostWhileRunning});
    EXPECT_EQ(frame->m_bLinked, 0);
    EXPECT_EQ(view->InputStatusDlg(), nullptr);
    ExpectNothingSentAfterTheLostRequest(drive.Log());
}

// Stop while monitoring a drive that no longer answers, whose echo comes
// cut short or that refuses it (or refuses the second try of a stop whose
// first went unanswered): the stop frame sent twice, the link dropped
// and shown offline, one message naming the station whose PLC may still
// run ("did not take" only where the drive refused it); nothing shows it
// stopped.
TEST_F(LynxMonitor, AStopTheDriveDoesNotAnswerNamesItsStation)
{
    const VirtualDrive::Frame stop {0x01, 0x06, 0xA6, 0x00, 0x00, 0x00};
    const struct {
        const char* why;
        std::function<void()> arrange;
        const char* note;
        int runState; // 0xA600 afterwards
    } cases[] = {
        {"silent", [this] { drive.SetSwitchedOff(1, true); }, "站号1未回应Lynx PLC的停止命令, 其Lynx PLC可能仍在运行!", 1},
        {"its echo cut short",
         [&] {
             drive.DropAnswerOnce(stop, {}, 5);
             drive.DropAnswerOnce(stop, {}, 5);
         },
         "站号1未回应Lynx PLC的停止命令, 其Lynx PLC可能仍在运行!", 0},
        {"its first answer lost, the second try refused: the first may have been taken (it was)",
         [&] {
             drive.DropAnswerOnce(stop, [this](const VirtualDrive::Frame&) {
                 drive.InjectFault(1, {VirtualDrive::Fault::Exception, 4, 0, 0, true}, PlcArea::kRunState,
                                   PlcArea::kRunState, 1);
             });
         },
         "站号1未回应Lynx PLC的停止命令, 其Lynx PLC可能仍在运行!", 0},
        {"refused",
         [this] { drive.InjectFault(1, {VirtualDrive::Fault::Exception, 4, 0, 0, true}, PlcArea::kRunState, PlcArea::kRunState); },
         "站号1未执行Lynx PLC的停止命令, 其Lynx PLC可能仍在运行!", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        drive.ClearFaults();
        drive.SetRegister(1, PlcArea::kRunState, 0);
        frame->m_Logic.mayRun.clear();
        if (!frame->m_bLinked) {
            ASSERT_TRUE(lynx::g_DriveSerial.InitComm(QString::fromStdString(drive.PortPath()), 9600, 8, 0, 1.0));
            lynx::g_DriveSerial.SetupReadTimeouts(kTestReplyTimeoutMs, kTestCharacterGapMs);
            frame->m_bLinked = 1;
        }
        ASSERT_TRUE(frame->RunCommand(lynx::ID_OPERATION_MONITOR));
        CPlcView* view = View();
        ASSERT_EQ(view->m_bMonitoring, 1);
        view->KillTimer(15);
        script.Clear();
        drive.ClearLog();
        c.arrange();
        ASSERT_TRUE(frame->RunCommand(lynx::ID_OPERATION_STOP));
        EXPECT_EQ(Writes(), (QStringList {"1 A600=0", "1 A600=0"}));
        EXPECT_EQ(script.Messages(), QStringList {kCommError + u'\n' + QString::fromUtf8(c.note) + u'\n' + kHowToStop});
        EXPECT_EQ(view->m_bMonitoring, 0);
        EXPECT_EQ(frame->m_bLinked, 0);
        ASSERT_TRUE(WaitFor([&] { return frame->PaneText(CMainFrame::PaneLink) == QStringLiteral(" 离线"); }));
        EXPECT_EQ(frame->PaneText(CMainFrame::PaneStatus), QStringLiteral(" 状态:运行"));
        EXPECT_EQ(frame->m_Logic.mayRun, std::set<int> {1});
        drive.SetSwitchedOff(1, false);
        EXPECT_EQ(drive.Register(1, PlcArea::kRunState), c.runState);
    }
    drive.ClearFaults();
}

// Stop pressed while a request of the monitor waits for its time-out (the
// drive status read, station 1 silent for it alone), by the ways the Lynx
// tool offers: 运行(&O) > 停止(&T) by Alt+O and T, and the main toolbar's
// Stop in its overflow on a narrow window, both kept open until the user
// has chosen. The stop goes before the failure is decided, and the monitor
// ends as a normal stop. Monitor in the overflow is dropped; once the
// overflow closes the failure is said as usual.
TEST_F(LynxMonitor, StopFromTheMenuOrTheToolbarOverflowIsTakenWhileARequestWaits)
{
    frame->resize(360, 600);
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    auto* overflow = frame->m_wndToolBar[0]->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
    ASSERT_NE(overflow, nullptr);
    ASSERT_TRUE(overflow->isVisible()) << "the window too narrow for the main toolbar";
    QWidget* stopButton = ToolButtonOf(frame->Commands(), lynx::ID_OPERATION_STOP);
    QWidget* monitorButton = ToolButtonOf(frame->Commands(), lynx::ID_OPERATION_MONITOR);
    ASSERT_FALSE(stopButton->isVisible());
    QMenu* operation = nullptr;
    for (QAction* item : frame->Commands().Actions(lynx::ID_OPERATION_STOP))
        if (auto* menu = qobject_cast<QMenu*>(item->parent()))
            operation = menu;
    ASSERT_NE(operation, nullptr);
    LaterMoves moves;
    const auto later = [&](std::function<void()> move) { moves.Add(frame.get(), std::move(move)); };
    const auto click = [](QWidget* button) {
        EXPECT_TRUE(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
    };
    const struct {
        const char* why;
        bool stops;
        std::function<void()> press;
    } cases[] = {
        {"Alt+O, then T", true,
         [&] {
             QTest::keyClick(View(), Qt::Key_O, Qt::AltModifier);
             later([&] {
                 EXPECT_TRUE(operation->isVisible());
                 QTest::keyClick(operation, Qt::Key_T);
             });
         }},
        {"Stop in the overflow", true,
         [&] {
             click(overflow);
             later([&] { click(stopButton); });
         }},
        {"Monitor in the overflow, then the overflow closed", false,
         [&] {
             click(overflow);
             later([&] {
                 click(monitorButton);
                 click(overflow);
             });
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ASSERT_TRUE(frame->RunCommand(lynx::ID_OPERATION_MONITOR));
        CPlcView* view = View();
        ASSERT_EQ(view->m_bMonitoring, 1);
        for (const int timer : {15, 6, 100, 101}) // polled by hand
            view->KillTimer(timer);
        script.Clear();
        drive.ClearLog();
        PressWhileNextRequestWaits(drive, frame.get(), c.press, 1, 0x03);
        view->OnTimer(100); // the drive status read, left waiting
        ASSERT_TRUE(WaitFor([&] { return !view->m_bMonitoring; }));
        QTest::qWait(300); // a late decision would drop the link
        EXPECT_FALSE(operation->isVisible());
        if (overflow->isChecked())
            QTest::mouseClick(overflow, Qt::LeftButton); // as the pointer leaving it would
        if (c.stops) {
            EXPECT_EQ(Writes(), QStringList {"1 A600=0"});
            EXPECT_EQ(script.Messages(), QStringList {});
            EXPECT_EQ(frame->m_bLinked, 1);
        } else {
            EXPECT_EQ(Writes(), QStringList {});
            EXPECT_EQ(script.Messages(), QStringList {kLostWhileRunning});
            EXPECT_EQ(frame->m_bLinked, 0);
        }
    }
}

// The status pane and the Run and Stop ticks follow each poll of the
// logic's run state, changed at the drive both ways; quit while it runs,
// Unlink and Exit name it. A Stop outside the monitor whose answers were
// lost, or that the drive refused, leaves it shown running and named.
TEST_F(LynxMonitor, WhatShowsOfTheLogicFollowsEveryReadAndEveryStopNotTaken)
{
    frame->m_Stations = {1};
    const QString running = QStringLiteral(" 状态:运行");
    const QString stopped = QStringLiteral(" 状态:停止");
    const auto shown = [this] {
        QString ticks;
        for (const UINT id : {lynx::ID_OPERATION_RUN, lynx::ID_OPERATION_STOP}) {
            CCmdUI state(id);
            View()->OnUpdateCmdUI(&state);
            if (state.m_nCheck == 1)
                ticks += id == lynx::ID_OPERATION_RUN ? " Run" : " Stop";
        }
        return frame->PaneText(CMainFrame::PaneStatus) + ticks;
    };
    const QString named = QStringLiteral("站号1的Lynx PLC可能仍在运行, 未曾停止!\n") + kHowToStop;
    const auto unlinkAndExit = [&] {
        script.Clear();
        frame->Unlink();
        Doc().SetModifiedFlag(FALSE);
        EXPECT_TRUE(frame->OnClose());
        EXPECT_EQ(script.Messages(), (QStringList {named, named}));
        ASSERT_TRUE(lynx::g_DriveSerial.InitComm(QString::fromStdString(drive.PortPath()), 9600, 8, 0, 1.0));
        lynx::g_DriveSerial.SetupReadTimeouts(kTestReplyTimeoutMs, kTestCharacterGapMs);
        frame->m_bLinked = 1;
    };

    ASSERT_TRUE(frame->RunCommand(lynx::ID_OPERATION_MONITOR));
    ASSERT_EQ(View()->m_bMonitoring, 1);
    View()->OnTimer(15);
    EXPECT_EQ(shown(), running + " Run");
    for (const int state : {0, 1}) {
        drive.SetRegister(1, PlcArea::kRunState, std::uint16_t(state)); // as the drive's keypad
        EXPECT_TRUE(WaitFor([&] { return shown() == (state ? running + " Run" : stopped + " Stop"); }))
            << state << ": " << shown().toStdString();
    }
    ASSERT_TRUE(frame->RunCommand(lynx::ID_OPERATION_QUIT));
    EXPECT_EQ(shown(), running + " Run");
    EXPECT_EQ(frame->m_Logic.mayRun, std::set<int> {1});
    unlinkAndExit();

    const VirtualDrive::Frame stop {0x01, 0x06, 0xA6, 0x00, 0x00, 0x00};
    const struct {
        const char* why;
        std::function<void()> arrange;
        const char* said;
    } cases[] = {
        {"both tries' answers lost",
         [&] {
             drive.DropAnswerOnce(stop);
             drive.DropAnswerOnce(stop);
         },
         "站号1未回应Lynx PLC的停止命令, 其Lynx PLC可能仍在运行!"},
        {"refused",
         [this] {
             drive.InjectFault(1, {VirtualDrive::Fault::Exception, 4, 0, 0, true}, PlcArea::kRunState,
                               PlcArea::kRunState);
         },
         "站号1未执行Lynx PLC的停止命令, 其Lynx PLC可能仍在运行!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        drive.ClearFaults();
        ASSERT_TRUE(frame->RunCommand(lynx::ID_OPERATION_STOP));
        ASSERT_EQ(shown(), stopped + " Stop");
        drive.SetRegister(1, PlcArea::kRunState, 1); // started again at the drive
        c.arrange();
        script.Clear();
        ASSERT_TRUE(frame->RunCommand(lynx::ID_OPERATION_STOP));
        EXPECT_EQ(script.Messages(), QStringList {kCommError + u'\n' + QString::fromUtf8(c.said)});
        EXPECT_EQ(shown(), running + " Run");
        EXPECT_EQ(frame->m_Logic.mayRun, std::set<int> {1});
        unlinkAndExit();
    }
    drive.ClearFaults();
}

TEST_F(LynxMonitor, StopAfterTheSimulatorSendsNothing)
{
    ASSERT_TRUE(frame->RunCommand(lynx::ID_OPERATION_SIMULATOR));
    ASSERT_EQ(View()->m_bSimulating, 1);
    drive.ClearLog();
    ASSERT_TRUE(frame->RunCommand(lynx::ID_OPERATION_STOP));
    EXPECT_EQ(View()->m_bSimulating, 0);
    EXPECT_TRUE(drive.Log().empty());
}

// The ladder view's Run, Stop and Monitor show its state while it is shown;
// with only the parameter view, none of them shows a check it once had.
TEST_F(LynxMonitor, ChecksOfTheLadderCommandsGoWithTheLadderView)
{
    const auto checked = [this] {
        QStringList on;
        for (const UINT id : {lynx::ID_OPERATION_RUN, lynx::ID_OPERATION_STOP, lynx::ID_OPERATION_MONITOR}) {
            for (QAction* item : frame->Commands().Actions(id)) {
                frame->Commands().UpdateActions({item});
                if (item->isChecked())
                    on << item->text();
            }
        }
        on.removeDuplicates();
        return on;
    };
    ASSERT_EQ(frame->SwitchView(CMainFrame::ViewLadder), 1); // as the project tree does
    frame->m_Stations = {1};
    // Linked, nothing read of the drive's PLC (it runs): neither ticked.
    drive.SetRegister(1, PlcArea::kRunState, 1);
    EXPECT_EQ(checked(), QStringList {});
    ASSERT_TRUE(frame->RunCommand(lynx::ID_OPERATION_MONITOR));
    ASSERT_EQ(View()->m_bMonitoring, 1);
    EXPECT_EQ(checked(), (QStringList {QStringLiteral("运行"), QStringLiteral("运行(&R)"), QStringLiteral("监控"),
                                       QStringLiteral("监控(&M)")}))
        << "the toolbar's and the menu's";
    // A stop the drive took: stopped, as it holds.
    ASSERT_TRUE(frame->RunCommand(lynx::ID_OPERATION_STOP));
    ASSERT_EQ(drive.Register(1, PlcArea::kRunState), 0);
    EXPECT_EQ(checked(), (QStringList {QStringLiteral("停止"), QStringLiteral("停止(&T)")}));
    EXPECT_EQ(frame->PaneText(CMainFrame::PaneStatus), QStringLiteral(" 状态:停止"));
    ASSERT_EQ(frame->SwitchView(CMainFrame::ViewParameters), 1);
    ASSERT_EQ(frame->GetPlcFrame(), nullptr);
    EXPECT_EQ(checked(), QStringList {});
}

// A Write chooses no station for the view. A restart declined ends the
// Write naming the logic left stopped, and the status shows nothing, as
// station 1 was never read; one whose start's answer was lost says once,
// in the monitor's message, that the logic may run. Stop and Monitor then
// ask for their station.
TEST_F(LynxMonitor, AWriteChoosesNoStationForTheView)
{
    const QString stopFirst = QStringLiteral("Lynx PLC运行中!\r\n强制停止后将执行写操作!\r\n是否继续?");
    const QString dataMayBeLost = QStringLiteral("模块中现存数据将丢失.\n继续?");
    const QString runAgain = QStringLiteral("Lynx PLC停止!是否运行Lynx PLC?");
    const QString leftStopped = QStringLiteral("写完成!\n站号2的Lynx PLC已停止,未重新运行!");
    // The start went out and its answer was lost: the logic may run.
    const QString startLost = QStringLiteral("站号2未回应Lynx PLC的启动命令, 其Lynx PLC可能正在运行! "
                                             "停止方法: 在PLC程序画面 (查看 > PLC) 按停止, 或在变频器面板上停止.");
    // Station 2 takes no run command of its logic: the request is lost.
    drive.AddHandler([](int station, const VirtualDrive::Frame& f) -> std::optional<VirtualDrive::Frame> {
        if (station == 2 && f[1] == 0x06 && ((f[2] << 8) | f[3]) == PlcArea::kRunState && f[5] == 1)
            return VirtualDrive::Frame {};
        return std::nullopt;
    });
    drive.SetRegister(2, kRunSource, 3);
    const struct {
        const char* why;
        bool declined;
        QStringList messages;
    } cases[] = {
        {"restart declined", true, {stopFirst, dataMayBeLost, runAgain, leftStopped}},
        {"the monitor's start unanswered", false,
         {stopFirst, dataMayBeLost, runAgain, kReadProgram, kCommError + u'\n' + startLost,
          QStringLiteral("写完成!")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        drive.SetRegister(2, PlcArea::kRunState, 1);
        frame->m_Logic.mayRun = {2}; // a monitor lost it running
        frame->SetPaneText(CMainFrame::PaneStatus, QStringLiteral("运行"));
        script.Clear();
        const bool declined = c.declined;
        script.AnswerDialog(kMessageDialog, [this, declined, runAgain](QWidget* dialog) {
            const QString text = ModalScript::AsDialog(dialog)->MessageText();
            return script.Press(dialog, text == kReadProgram || (declined && text == runAgain) ? IDCANCEL : IDOK);
        });
        script.AnswerDialog(kStationDialog, IDOK, {{kStationCombo, 1}});
        ASSERT_TRUE(frame->RunCommand(lynx::ID_OPERATION_WRITE));
        EXPECT_EQ(script.Messages(), c.messages);
        EXPECT_EQ(View()->m_bMonitoring, 0);
        EXPECT_EQ(drive.Register(2, PlcArea::kRunState), 0);
        EXPECT_EQ(frame->m_bPlcWasRunning, 0);
        EXPECT_EQ(frame->m_Logic.mayRun, c.declined ? std::set<int> {} : std::set<int> {2});
        EXPECT_EQ(frame->PaneText(CMainFrame::PaneStatus), c.declined ? QStringLiteral(" 状态:") : QStringLiteral(" 状态:运行"));

        script.Clear();
        script.AnswerDialog(kStationDialog, IDOK, {{kStationCombo, 0}});
        drive.ClearLog();
        ASSERT_TRUE(frame->RunCommand(lynx::ID_OPERATION_STOP));
        EXPECT_EQ(StationDialogs(), 1);
        EXPECT_EQ(Writes(), QStringList {"1 A600=0"});

        script.Clear();
        ASSERT_TRUE(frame->RunCommand(lynx::ID_OPERATION_MONITOR));
        EXPECT_EQ(StationDialogs(), 1);
        ASSERT_EQ(View()->m_bMonitoring, 1);
        EXPECT_EQ(View()->m_nMonitorStation, 1);
        ASSERT_TRUE(frame->RunCommand(lynx::ID_OPERATION_MONITOR));
    }
}

// No Read or Compare, done or cancelled, chooses the station a later
// command acts on: after a Compare with station 2, or a Read of station 2
// cancelled at the save question, Stop asks for its station; while it
// monitors, the station pane names the monitored station.
// Monitor and Run start the logic by the run source the drive has after
// "Read program from Inverter?" and the Read it may run: a source moved to
// another while the question shows leaves the logic stopped.
TEST_F(LynxMonitor, TheLogicStartsByItsRunSourceAsItIsAfterTheReadQuestion)
{
    const struct {
        const char* what;
        UINT command;
        bool read;
    } cases[] = {
        {"Monitor", lynx::ID_OPERATION_MONITOR, false},
        {"Run", lynx::ID_OPERATION_RUN, false},
        {"Monitor after a Read", lynx::ID_OPERATION_MONITOR, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        script.AnswerDialog(kMessageDialog, [this, &c](QWidget* dialog) {
            const bool question = ModalScript::AsDialog(dialog)->MessageText() == kReadProgram;
            if (question)
                drive.SetRegister(1, kRunSource, 1);
            return script.Press(dialog, question && !c.read ? IDCANCEL : IDOK);
        });
        drive.SetRegister(1, kRunSource, 3);
        Doc().SetModifiedFlag(FALSE);
        drive.ClearLog();
        script.Clear();
        ASSERT_TRUE(frame->RunCommand(c.command));
        EXPECT_EQ(View()->m_bMonitoring, 0);
        EXPECT_EQ(Writes(), QStringList {});
        EXPECT_EQ(drive.Register(1, PlcArea::kRunState), 0);
        EXPECT_EQ(std::count(script.Dialogs().begin(), script.Dialogs().end(), lynx::kErrorTemplate), 1);
    }
}

TEST_F(LynxMonitor, AReadOrCompareOfStation2LeavesStopAskingForItsStation)
{
    const struct {
        const char* why;
        UINT command;
        bool modified;
    } cases[] = {
        {"a Compare with station 2", lynx::ID_OPERATION_COMPARE, false},
        {"a Read of station 2 cancelled at the save question", lynx::ID_OPERATION_READ, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        script.AnswerDialog(kStationDialog, IDOK, {{kStationCombo, 1}});
        Doc().SetModifiedFlag(c.modified);
        if (c.modified)
            script.AnswerMessageBox(IDCANCEL);
        ASSERT_TRUE(frame->RunCommand(c.command));
        Doc().SetModifiedFlag(FALSE);

        script.Clear();
        script.AnswerDialog(kStationDialog, IDOK, {{kStationCombo, 0}});
        drive.ClearLog();
        ASSERT_TRUE(frame->RunCommand(lynx::ID_OPERATION_STOP));
        EXPECT_EQ(StationDialogs(), 1);
        EXPECT_EQ(Writes(), QStringList {"1 A600=0"});
    }

    ASSERT_TRUE(frame->RunCommand(lynx::ID_OPERATION_MONITOR));
    ASSERT_EQ(View()->m_bMonitoring, 1);
    EXPECT_EQ(frame->PaneText(CMainFrame::PaneStation), QStringLiteral("ID:1"));
    ASSERT_TRUE(frame->RunCommand(lynx::ID_OPERATION_MONITOR));
    EXPECT_EQ(frame->PaneText(CMainFrame::PaneStation), QStringLiteral("ID:1,2"));
}

} // namespace
