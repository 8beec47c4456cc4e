// The Keypad, Control and Status commands of a linked main frame, against
// the virtual drive.
#include "monitor/graphmonitordlg.h"
#include "monitor/keypaddlg.h"
#include "monitor/monitorcontroldlg.h"
#include "monitor/monitorstatusdlg.h"
#include "orca/commandids.h"
#include "support/linkedframefixture.h"

#include <QComboBox>
#include <QTest>

namespace {

constexpr int kKeypad = 293;
constexpr int kControl = 212;
constexpr int kStatus = 295;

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
        QTest::mouseClick(keypad, Qt::LeftButton, {}, QPoint(100, 345)); // RUN
        EXPECT_TRUE(QTest::qWaitFor([keypad] { return keypad->Word(0x2524) > 0; }, 3000));
        const int first = keypad->Word(0x2524);
        EXPECT_TRUE(QTest::qWaitFor([keypad, first] { return keypad->Word(0x2524) > first + 500; }, 3000));
        EXPECT_EQ(keypad->DisplayText(1), QString::asprintf("%.2f", keypad->Word(0x2524) * 0.01));
        QTest::mouseClick(keypad, Qt::LeftButton, {}, QPoint(190, 345)); // STOP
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

} // namespace
