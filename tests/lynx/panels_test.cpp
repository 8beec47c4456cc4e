// The Lynx parameter list's keypad, control, status and graph commands
// against virtual Lynx drives, with the Lynx pictures and texts.
#include "lynx/commandids.h"
#include "monitor/graphmonitordlg.h"
#include "monitor/keypaddlg.h"
#include "monitor/keypadpicture.h"
#include "monitor/monitorcontroldlg.h"
#include "monitor/monitorstatusdlg.h"
#include "monitor/parametersetdlg.h"
#include "platform/tabctrl.h"
#include "platform/uiresource.h"
#include "support/linkedlynxframe.h"
#include "testing/recordingpainter.h"

#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QTest>

namespace {

constexpr int kKeypad = 146;
constexpr int kStatus = 189;
constexpr int kControl = 171;
const UINT kCommands[] = {lynx::ID_OPERATION_KEYPAD, lynx::ID_OPERATION_STATUS, lynx::ID_OPERATION_CONTROL,
                          lynx::ID_OPERATION_GRAPH};

using LynxPanels = LinkedLynxFrame;

QImage Bitmap(int id) { return UiResource::LoadBitmap(id).toImage(); }

std::unique_ptr<RecordingPaintDevice> Paint(QWidget* page)
{
    auto device = std::make_unique<RecordingPaintDevice>(page->size());
    page->render(device.get());
    return device;
}

TEST_F(LynxPanels, TheKeypadRunsTheDriveAtTheTypedFrequencyAndStopsIt)
{
    frame->m_bLinked = 0;
    for (const UINT id : kCommands)
        EXPECT_FALSE(frame->Commands().IsEnabled(id)) << id;
    frame->m_bLinked = 1;
    for (const UINT id : kCommands)
        EXPECT_TRUE(frame->Commands().IsEnabled(id)) << id;
    // The picture, its display digits, LEDs and lamps are in the bundle.
    for (const int id : {317, 306, 308, 316, 318, 319, 320, 321, 322, 323, 324, 325, 326})
        EXPECT_FALSE(UiResource::LoadBitmap(id).isNull()) << id;
    drive.TakeCommandsFromLink(1);
    drive.SetRegister(1, 0x000E, 20); // 2.0 s up to the maximum frequency

    script.AnswerDialog(kKeypad, [this](QWidget* w) {
        auto* keypad = static_cast<CKeyPadDlg*>(w);
        keypad->show();
        EXPECT_EQ(keypad->windowTitle(), "KeyPad");
        EXPECT_TRUE(QTest::qWaitFor(
            [keypad] { return keypad->m_bRunSourceComm && keypad->m_bFreqSourceComm && keypad->m_wFreqUpper > 0; }, 3000));
        keypad->m_FreqEdit->setText(QStringLiteral("30"));
        QTest::keyClick(keypad->m_FreqEdit, Qt::Key_Return);
        EXPECT_EQ(drive.Register(1, 0x2502), 3000);
        QTest::mouseClick(keypad->Picture(), Qt::LeftButton, {}, QPoint(70, 348)); // RUN in the picture
        EXPECT_TRUE(QTest::qWaitFor([this] { return drive.Register(1, 0x2520) & 1; }, 3000));
        EXPECT_TRUE(QTest::qWaitFor([keypad] { return keypad->Word(0x2524) > 0; }, 3000));
        QTest::mouseClick(keypad->Picture(), Qt::LeftButton, {}, QPoint(120, 348)); // STOP
        EXPECT_TRUE(QTest::qWaitFor([this] { return !(drive.Register(1, 0x2520) & 1); }, 3000));
        EXPECT_TRUE(keypad->IsPolling());
        return IDCANCEL;
    });
    ASSERT_TRUE(frame->RunCommand(lynx::ID_OPERATION_KEYPAD));
    EXPECT_EQ(drive.Register(2, 0x2520) & 1, 0); // the other station was never started
    EXPECT_EQ(script.Messages(), QStringList {});
}

TEST_F(LynxPanels, StatusShowsTheFaultMnemonicAndTerminalLampsOfTheLynxDrive)
{
    drive.SetRegister(1, 0x2521, 2);      // "OC"
    drive.SetRegister(1, 0x2522, 0x0081); // S1 and the relay R2
    script.AnswerDialog(kStatus, [](QWidget* w) {
        auto* panel = static_cast<CMonitorStatusDlg*>(w);
        EXPECT_EQ(panel->windowTitle(), "监控状态");
        EXPECT_EQ(panel->m_Tab->GetItemText(0), "状态");
        EXPECT_EQ(panel->m_Tab->GetItemText(1), "端子");
        panel->OnStart();
        panel->m_StatusPage->OnTimer(CMonitorPage::kPollTimer);
        panel->m_TerminalPage->OnTimer(CMonitorPage::kPollTimer);

        const auto status = Paint(panel->m_StatusPage);
        const auto fault = status->TextsOf(QStringLiteral("OC"));
        EXPECT_EQ(fault.size(), 1u);
        EXPECT_EQ(fault.empty() ? -1 : fault[0].origin.x(), 608);

        const auto terminal = Paint(panel->m_TerminalPage);
        EXPECT_EQ(terminal->PlacesOf(Bitmap(322)), (std::vector<QRect> {QRect(305, 320, 22, 22), QRect(222, 320, 22, 22)}));
        panel->OnStop();
        return IDCANCEL;
    });
    ASSERT_TRUE(frame->RunCommand(lynx::ID_OPERATION_STATUS));
    EXPECT_EQ(script.Dialogs(), std::vector<int> {kStatus});
    EXPECT_EQ(script.Messages(), QStringList {});
}

TEST_F(LynxPanels, ControlNamesItsJogsAndOpensTheGraphAndStatusBesideIt)
{
    script.AnswerDialog(kControl, [this](QWidget* w) {
        auto* panel = static_cast<CMonitorControlDlg*>(w);
        EXPECT_EQ(panel->m_cbStation->count(), 2);
        panel->OnTimer(CMonitorControlDlg::kPollTimer);
        EXPECT_EQ(panel->GetDlgItemText(1081), "正转点动");
        EXPECT_EQ(panel->GetDlgItemText(1468), "反转点动");
        // The drive jogs at its 00-18, 5.00 Hz from the factory.
        panel->PressButton(1081);
        EXPECT_TRUE(QTest::qWaitFor(
            [this, panel] {
                panel->OnTimer(CMonitorControlDlg::kPollTimer);
                return drive.Register(1, 0x2523) == 500;
            },
            3000));
        EXPECT_EQ(panel->GetDlgItemText(1081), "停止正转点动");
        panel->PressButton(1081);
        EXPECT_EQ(drive.Register(1, 0x2501) & 0x0010, 0);
        panel->PressButton(1089); // the graph monitor, on the parameter view's set-up
        EXPECT_TRUE(panel->m_pGraphDlg);
        panel->PressButton(1474);
        EXPECT_TRUE(panel->m_pStatusDlg);
        panel->PressButton(IDCANCEL);
        return IDCANCEL;
    });
    ASSERT_TRUE(frame->RunCommand(lynx::ID_OPERATION_CONTROL));
    EXPECT_EQ(script.Messages(), QStringList {});
}

// The link is lost under a click on 停止 of the control panel beside the
// polling status panel: every poll of the link stops before the one
// message, which stays open while their timers would have ticked.
TEST_F(LynxPanels, ALostLinkUnderAClickIsSaidOnceForEveryPanel)
{
    script.AnswerDialog(kStatus, [this](QWidget* w) {
        auto* panel = static_cast<CMonitorStatusDlg*>(w);
        panel->PressButton(1080); // 启动
        panel->PressButton(1081); // 显示控制
        CMonitorControlDlg* control = panel->m_pControlDlg;
        QTest::qWait(500);
        script.DwellOnMessageBoxes(900);
        drive.InjectFault(1, {PtyFrameServer::Fault::NoReply});
        drive.ClearLog();
        control->PressButton(1007);
        QTest::qWait(500);
        // The failure, then STOP's own words: the station it may have left
        // running, STOP having gone out unanswered.
        EXPECT_EQ(script.Messages(), QStringList {QStringLiteral("站号1 超时!\n站号1未回应停止命令, 电机可能仍在运行! "
                                                                 "请按变频器操作面板上的STOP键停机, 或重新联机后再按停止.")});
        EXPECT_FALSE(panel->m_StatusPage->IsPolling());
        EXPECT_FALSE(panel->m_TerminalPage->IsPolling());
        EXPECT_EQ(drive.Log().size(), 2u) << "the click's read alone, tried twice, met the lost link";
        return IDCANCEL;
    });
    ASSERT_TRUE(frame->RunCommand(lynx::ID_OPERATION_STATUS));
}

// The graph monitor has its toolbar, menu bar and right-button menu, and
// names its channel items from the Lynx table (the ladder editor's texts
// kept apart from them).
TEST_F(LynxPanels, TheGraphMonitorOffersItsCommandsAndNamesItsItems)
{
    script.AnswerDialog(102, [](QWidget* w) {
        auto* graph = static_cast<CGraphMonitorDlg*>(w);
        QStringList tips;
        for (QAction* action : graph->ToolBar()->actions())
            tips << action->toolTip();
        EXPECT_EQ(tips, (QStringList {"启动", "暂停", "停止", "", "保存(*.BMP)", "设置"}));
        QMenu* menu = graph->BuildContextMenu();
        EXPECT_TRUE(menu && menu->actions().size() == 3);
        EXPECT_TRUE(graph->findChild<QMenuBar*>());
        QStringList items;
        for (int i = 0; i < graph->Plot().ItemCount(); ++i)
            items << graph->Plot().ItemText(i);
        EXPECT_EQ(items, (QStringList {"不显示", "设定频率", "输出频率", "输出电压", "直流电压", "输出电流", "输出转矩",
                                       "PID回授量", "PID输入量", "AVI输入量", "ACI输入量", "电位器输入量"}));
        return int(IDCANCEL);
    });
    ASSERT_TRUE(frame->RunCommand(lynx::ID_OPERATION_GRAPH));
    EXPECT_EQ(script.Dialogs(), std::vector<int> {102});
}

// The parameter view is built anew at each switch to the ladder view and
// back; the graph's station chosen stays while the link has it, one it no
// longer has is asked for again at Start.
TEST_F(LynxPanels, TheGraphKeepsItsStationWhenTheParameterViewIsBuiltAnew)
{
    script.AnswerDialog(CParameterSetDlg::kTemplateId, IDOK, {{CParameterSetDlg::IDC_STATION, 1}}); // station 2
    script.AnswerDialog(102, [](QWidget* w) {
        EXPECT_TRUE(static_cast<CGraphMonitorDlg*>(w)->RunCommand(32905)); // 设置
        return int(IDCANCEL);
    });
    ASSERT_TRUE(frame->RunCommand(lynx::ID_OPERATION_GRAPH));

    const struct {
        const char* name;
        std::vector<int> linked;
        int polled; // 0: none until Start asks
    } cases[] = {{"still linked", {1, 2}, 2}, {"no longer linked", {1}, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frame->SwitchView(lynx::CMainFrame::ViewLadder);
        frame->SwitchView(lynx::CMainFrame::ViewParameters);
        ASSERT_NE(frame->m_pParamFrame, nullptr);
        frame->m_Stations = c.linked;
        script.AnswerDialog(102, [&c](QWidget* w) {
            EXPECT_EQ(static_cast<CGraphMonitorDlg*>(w)->Plot().m_nStation, c.polled);
            return int(IDCANCEL);
        });
        ASSERT_TRUE(frame->RunCommand(lynx::ID_OPERATION_GRAPH));
    }
}

} // namespace
