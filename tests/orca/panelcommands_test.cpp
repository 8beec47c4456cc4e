// The Keypad, Control and Status commands of a linked main frame, against
// the virtual drive.
#include "monitor/graphmonitordlg.h"
#include "monitor/keypaddlg.h"
#include "monitor/keypadpicture.h"
#include "monitor/monitorcontroldlg.h"
#include "monitor/monitorstatusdlg.h"
#include "orca/commandids.h"
#include "orca/linkdlg.h"
#include "orca/strings.h"
#include "platform/stringtable.h"
#include "support/inputduringwait.h"
#include "support/linkdialog.h"
#include "support/linkedframefixture.h"

#include <QComboBox>
#include <QTest>

#include <functional>

namespace {

constexpr int kKeypad = 293;
constexpr int kControl = 212;
constexpr int kStatus = 295;
constexpr int kGraph = 102;
constexpr int kLinkDialog = 207;

class PanelCommands : public LinkedFrameFixture {
protected:
    PanelCommands()
        : LinkedFrameFixture({4, 9})
    {
    }
};

TEST_F(PanelCommands, TheKeypadStartsTheDriveShowsTheRisingFrequencyAndStopsIt)
{
    const UINT commands[] = {orca::ID_OPERATION_KEYPAD, orca::ID_OPERATION_CONTROL, orca::ID_OPERATION_STATUS};
    for (const UINT id : commands)
        EXPECT_FALSE(frame.Commands().IsEnabled(id));
    Link();
    for (const UINT id : commands)
        EXPECT_TRUE(frame.Commands().IsEnabled(id));
    drive.TakeCommandsFromLink(4);
    drive.SetRegister(4, 0x000E, 20); // 2.0 s up to 60 Hz

    script.AnswerDialog(kKeypad, [this](QWidget* w) {
        auto* keypad = static_cast<CKeyPadDlg*>(w);
        keypad->show();
        EXPECT_EQ(keypad->m_nStation, 4);
        EXPECT_TRUE(QTest::qWaitFor([keypad] { return keypad->m_bRunSourceComm && keypad->m_bFreqSourceComm; }, 3000));
        keypad->m_FreqEdit->setText(QStringLiteral("50"));
        QTest::keyClick(keypad->m_FreqEdit, Qt::Key_Return);
        keypad->Item<QComboBox>(1025)->setCurrentIndex(1); // the output frequency on the display
        QTest::mouseClick(keypad->Picture(), Qt::LeftButton, {}, QPoint(100, 345)); // RUN
        EXPECT_TRUE(QTest::qWaitFor([keypad] { return keypad->Word(0x2524) > 0; }, 3000));
        const int first = keypad->Word(0x2524);
        EXPECT_TRUE(QTest::qWaitFor([keypad, first] { return keypad->Word(0x2524) > first + 500; }, 3000));
        EXPECT_EQ(keypad->DisplayText(1), QString::asprintf("%.2f", keypad->Word(0x2524) * 0.01));
        QTest::mouseClick(keypad->Picture(), Qt::LeftButton, {}, QPoint(190, 345)); // STOP
        EXPECT_TRUE(QTest::qWaitFor([this] { return !(drive.Register(4, 0x2520) & 1); }, 3000));
        EXPECT_EQ(drive.Register(4, 0x2502), 5000);
        EXPECT_TRUE(keypad->IsPolling());
        return IDCANCEL;
    });
    ASSERT_TRUE(frame.RunCommand(orca::ID_OPERATION_KEYPAD));
    EXPECT_EQ(drive.Register(4, 0x2501) & 1, 0);
    ExpectNothingUnexpected();
}

TEST_F(PanelCommands, ControlAndStatusOpenOnTheLinkedStations)
{
    Link();
    script.AnswerDialog(kControl, [](QWidget* w) {
        auto* panel = static_cast<CMonitorControlDlg*>(w);
        EXPECT_EQ(panel->m_cbStation->count(), 2);
        EXPECT_EQ(panel->m_nStation, 4);
        panel->PressButton(1089); // Graph, over the parameter view's set-up
        EXPECT_TRUE(panel->m_pGraphDlg);
        panel->PressButton(IDCANCEL);
        return IDCANCEL;
    });
    ASSERT_TRUE(frame.RunCommand(orca::ID_OPERATION_CONTROL));
    script.AnswerDialog(kStatus, [](QWidget* w) {
        auto* panel = static_cast<CMonitorStatusDlg*>(w);
        EXPECT_EQ(panel->m_TerminalPage->m_nStation, 4);
        EXPECT_TRUE(panel->GetDlgItem(1081)->isEnabled());
        return IDCANCEL;
    });
    ASSERT_TRUE(frame.RunCommand(orca::ID_OPERATION_STATUS));
    EXPECT_EQ(script.Dialogs(), (std::vector<int> {kControl, kStatus}));
    ExpectNothingUnexpected();
}

// What the user does while a request of a drive window waits for its
// time-out (station 4 silent for it alone), in each window family: Connect
// on the main toolbar and the close boxes of the main window and of the
// drive window are dropped, so no Link dialog opens inside the failure and
// the tool, its project and the window stay; the failure is said once and
// the link kept. Connect run all the same (Unlink and Link again, as code
// may) leaves the old link's failure nothing to act on: the new link stays,
// nothing is said of the old one, and a polling window polls on over the new.
TEST_F(PanelCommands, NoCommandRunsInsideTheFailedRequestOfADriveWindow)
{
    const struct {
        const char* name;
        UINT command;
        int dialog;
        std::function<void(QWidget*)> request; // the window's requests begin
        std::function<bool(QWidget*)> polling; // none: a window that does not poll
    } windows[] = {
        {"keypad", orca::ID_OPERATION_KEYPAD, kKeypad, [](QWidget*) {},
         [](QWidget* w) { return static_cast<CKeyPadDlg*>(w)->IsPolling(); }},
        {"control", orca::ID_OPERATION_CONTROL, kControl,
         [](QWidget* w) { static_cast<CMonitorControlDlg*>(w)->PressButton(1075); }, nullptr}, // RUN
        {"status", orca::ID_OPERATION_STATUS, kStatus, [](QWidget* w) { static_cast<CMonitorStatusDlg*>(w)->OnStart(); },
         [](QWidget* w) { return static_cast<CMonitorStatusDlg*>(w)->m_StatusPage->IsPolling(); }},
        {"graph", orca::ID_OPERATION_GRAPH, kGraph,
         [](QWidget* w) { static_cast<CGraphMonitorDlg*>(w)->RunCommand(32851); }, // Start
         [](QWidget* w) { return static_cast<CGraphMonitorDlg*>(w)->Plot().IsTimerActive(COscillographWnd::kPollTimer); }},
    };
    const QString port = QString::fromStdString(drive.PortPath());
    frame.show();
    Link();
    for (const auto& window : windows) {
        for (const bool input : {true, false}) {
            SCOPED_TRACE(std::string(window.name) + (input ? ", input" : ", Connect run by code"));
            const CSerial::LinkId failedLink = frame.m_pPort->Link();
            script.Clear();
            UnlinkAndLinkAgain(script, kLinkDialog, orca::CLinkDlg::IDC_UNLINK, port, QStringLiteral("4,9"));
            bool stayed = false;
            script.AnswerDialog(window.dialog, [&](QWidget* w) {
                w->show();
                const auto press = [&, w] {
                    if (!input) {
                        frame.RunCommand(orca::ID_OPERATION_CONNECT);
                        return;
                    }
                    ClickToolButton(frame.Commands(), orca::ID_OPERATION_CONNECT);
                    PressCloseBox(&frame);
                    PressCloseBox(w);
                };
                PressWhileNextRequestWaits(drive, w, press, 4, 0x03);
                window.request(w);
                EXPECT_TRUE(QTest::qWaitFor([&] { return !script.Messages().isEmpty(); }, 5000));
                QTest::qWait(300); // a poll that went on over the old link would fail again
                stayed = w->isVisible();
                if (window.polling) {
                    EXPECT_EQ(window.polling(w), !input) << "polling over the new link";
                }
                return IDCANCEL;
            });
            ASSERT_TRUE(frame.RunCommand(window.command));
            const int linkDialogs = int(std::count(script.Dialogs().begin(), script.Dialogs().end(), kLinkDialog));
            EXPECT_EQ(linkDialogs, input ? 0 : 1);
            EXPECT_TRUE(stayed);
            EXPECT_TRUE(frame.isVisible());
            EXPECT_EQ(frame.m_Context.m_pCurrentDoc, &doc);
            ASSERT_EQ(frame.m_bLinked, 1);
            ASSERT_TRUE(frame.m_pPort->IsOpen());
            EXPECT_EQ(frame.m_pPort->Link() == failedLink, input);
            ASSERT_EQ(script.Messages().size(), 1) << script.Messages().join(u'|').toStdString();
            if (input)
                EXPECT_TRUE(script.Messages().front().contains(QStringLiteral("TimeOut"))) << "the window's failure";
            else
                EXPECT_EQ(script.Messages().front(), LoadString(orca::IDS_LINK_SUCCESS));
            EXPECT_EQ(frame.m_pPort->LostResult(), 0);
        }
    }
    // Once no request waits, the toolbar's Connect opens the Link dialog.
    LinkDialogFields fields;
    ReadLinkDialog(script, kLinkDialog, &fields);
    script.Clear();
    ClickToolButton(frame.Commands(), orca::ID_OPERATION_CONNECT);
    EXPECT_EQ(script.Dialogs(), std::vector<int> {kLinkDialog});
    ExpectNothingUnexpected();
}

} // namespace
