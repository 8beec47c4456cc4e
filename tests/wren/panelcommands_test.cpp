// The INV menu's KeyPad, Status, Control and Graph Watch commands of a
// linked Wren frame against virtual Wren drives, with the Wren pictures,
// fault texts and graph set-up.
#include "monitor/graphdatafile.h"
#include "monitor/graphmonitordlg.h"
#include "monitor/keypaddlg.h"
#include "monitor/keypadpicture.h"
#include "monitor/monitorcontroldlg.h"
#include "monitor/monitorstatusdlg.h"
#include "platform/tabctrl.h"
#include "platform/uiresource.h"
#include "platform/workbookwriter.h"
#include "support/linkedwrenfixture.h"
#include "testing/recordingpainter.h"

#include <QComboBox>
#include <QTest>

namespace {

// Template numbers of the dialogs; the script uses them to match an answer to the dialog that
// opens.
constexpr int kKeypad = 146;
constexpr int kStatus = 189;
constexpr int kControl = 171;
constexpr int kGraph = 102;
const UINT kCommands[] = {wren::ID_INV_KEYPAD, wren::ID_INV_STATUS, wren::ID_INV_CONTROL, wren::ID_INV_GRAPH_WATCH};

using WrenPanels = LinkedWrenFixture;

QImage Bitmap(int id) { return UiResource::LoadBitmap(id).toImage(); }

// Renders the page into a device of the page's own size, so recorded positions can be compared
// directly with page coordinates. The caller owns the device and queries its texts and pictures.
std::unique_ptr<RecordingPaintDevice> Paint(QWidget* page)
{
    auto device = std::make_unique<RecordingPaintDevice>(page->size());
    page->render(device.get());
    return device;
}

// Follows one run from the keypad to the drive and back: a typed frequency and clicks in the
// picture must reach the registers of station 2, and the output the drive reports must return
// through polling. Station 1 serves as the control that must stay stopped.
TEST_F(WrenPanels, TheKeypadRunsTheDriveAtTheTypedFrequencyAndStopsIt)
{
    // The four commands depend on the link: disabled before Connect, enabled after it.
    for (const UINT id : kCommands)
        EXPECT_FALSE(frame->Commands().IsEnabled(id)) << id;
    ASSERT_TRUE(Connect(QStringLiteral("1,2")));
    script.Clear();
    for (const UINT id : kCommands)
        EXPECT_TRUE(frame->Commands().IsEnabled(id)) << id;
    // Set before the keypad opens, because the wait below needs the keypad to read from the drive
    // that both its run and its frequency source are the link.
    drive.TakeCommandsFromLink(2);
    drive.SetRegister(2, 0x000E, 20); // 2.0 s up to the maximum frequency

    script.AnswerDialog(kKeypad, [this](QWidget* w) {
        auto* keypad = static_cast<CKeyPadDlg*>(w);
        keypad->show();
        EXPECT_FALSE(UiResource::LoadBitmap(155).isNull());
        keypad->Item<QComboBox>(1074)->setCurrentIndex(1);
        // Qt emits activated only when a user picks an item, not for setCurrentIndex, so the
        // signal is raised by hand. Index 1 is the second linked station, number 2.
        emit keypad->Item<QComboBox>(1074)->activated(1);
        EXPECT_EQ(keypad->m_nStation, 2);
        // Both source flags and the upper frequency come from the drive, so nothing is typed or
        // clicked until they have arrived. The wait gives up after 3 seconds.
        EXPECT_TRUE(QTest::qWaitFor(
            [keypad] { return keypad->m_bRunSourceComm && keypad->m_bFreqSourceComm && keypad->m_wFreqUpper > 0; }, 3000));
        keypad->m_FreqEdit->setText(QStringLiteral("40"));
        QTest::keyClick(keypad->m_FreqEdit, Qt::Key_Return);
        // The register holds hundredths: 40 typed becomes 4000.
        EXPECT_EQ(drive.Register(2, 0x2502), 4000);
        QTest::mouseClick(keypad->Picture(), Qt::LeftButton, {}, QPoint(76, 274)); // RUN in the picture
        // Bit 0 of 0x2520 is what the test reads as running: set after RUN, clear after STOP. The
        // masks ignore the other bits.
        EXPECT_TRUE(QTest::qWaitFor([this] { return drive.Register(2, 0x2520) & 1; }, 3000));
        // The output has to rise above zero while the drive is still running, so this wait comes
        // before the click on STOP.
        EXPECT_TRUE(QTest::qWaitFor([keypad] { return keypad->Word(0x2524) > 0; }, 3000));
        QTest::mouseClick(keypad->Picture(), Qt::LeftButton, {}, QPoint(145, 274)); // STOP
        EXPECT_TRUE(QTest::qWaitFor([this] { return !(drive.Register(2, 0x2520) & 1); }, 3000));
        // Stopping the drive must not end the keypad's polling.
        EXPECT_TRUE(keypad->IsPolling());
        return IDCANCEL;
    });
    ASSERT_TRUE(frame->RunCommand(wren::ID_INV_KEYPAD));
    EXPECT_EQ(drive.Register(1, 0x2520) & 1, 0); // the other station was never started
    EXPECT_EQ(script.Messages(), QStringList {});
}

TEST_F(WrenPanels, StatusShowsTheFaultTextsAndTerminalLampsOfTheWrenDrive)
{
    ASSERT_TRUE(Connect(QStringLiteral("1")));
    script.Clear();
    drive.SetRegister(1, 0x2521, 1);      // "oH"
    // 0x0041 sets bits 0 and 6, so exactly two lamps must be lit on the terminal page.
    drive.SetRegister(1, 0x2522, 0x0041); // S1 and the relay
    script.AnswerDialog(kStatus, [](QWidget* w) {
        auto* panel = static_cast<CMonitorStatusDlg*>(w);
        EXPECT_EQ(panel->m_Tab->GetItemText(0), "     Status     ");
        EXPECT_EQ(panel->m_Tab->GetItemText(1), "     Terminal    ");
        panel->OnStart();
        // Calls each page's poll handler directly, so the register values are read without waiting
        // for the timer.
        panel->m_StatusPage->OnTimer(CMonitorPage::kPollTimer);
        panel->m_TerminalPage->OnTimer(CMonitorPage::kPollTimer);

        const auto status = Paint(panel->m_StatusPage);
        const auto display = status->TextsOf(QStringLiteral("oH"));
        EXPECT_EQ(display.size(), 1u);
        // EXPECT does not leave the function, and ASSERT cannot be used in a lambda that returns a
        // value. The -1 keeps a missing text from indexing an empty vector and still fails the
        // comparison.
        EXPECT_EQ(display.empty() ? -1 : display[0].origin.x(), 608);
        const auto description = status->TextsOf(QStringLiteral("停机中变频器过热"));
        EXPECT_EQ(description.size(), 1u);
        EXPECT_EQ(description.empty() ? -1 : description[0].origin.x(), 42);

        const auto terminal = Paint(panel->m_TerminalPage);
        // The lit lamp's picture must be found at two places, each 22 by 22, in the order listed.
        EXPECT_EQ(terminal->PlacesOf(Bitmap(183)), (std::vector<QRect> {QRect(305, 320, 22, 22), QRect(251, 320, 22, 22)}));
        panel->OnStop();
        return IDCANCEL;
    });
    ASSERT_TRUE(frame->RunCommand(wren::ID_INV_STATUS));
    EXPECT_EQ(script.Dialogs(), std::vector<int> {kStatus});
}

TEST_F(WrenPanels, ControlOpensTheGraphWhoseSetupTheFrameKeeps)
{
    ASSERT_TRUE(Connect(QStringLiteral("1,2")));
    script.Clear();
    script.AnswerDialog(kControl, [](QWidget* w) {
        auto* panel = static_cast<CMonitorControlDlg*>(w);
        EXPECT_EQ(panel->m_cbStation->count(), 2);
        panel->PressButton(1089); // Graph
        EXPECT_TRUE(panel->m_pGraphDlg);
        // The graph has to exist before the panel is closed; the closing is then done through the
        // panel's own button.
        panel->PressButton(IDCANCEL);
        return IDCANCEL;
    });
    ASSERT_TRUE(frame->RunCommand(wren::ID_INV_CONTROL));

    // Graph Watch: a workbook import loads its samples (and the set-up the
    // frame keeps starts at "No display").
    const QString path = Path("graph.xlsx");
    // Writes a workbook of two samples with the same code the program exports with, so the import
    // is tested on the program's own layout.
    GraphData data;
    data.item = {"Set Frequency", "Output Frequency", "No display", "No display"};
    data.minText = {"0.00", "0.00", "0.00", "0.00"};
    data.maxText = {"60.00", "60.00", "10.00", "10.00"};
    data.AddRow(37925.37, {"50.00", "49.00", "0.00", "0.00"});
    data.AddRow(37925.47, {"50.00", "49.50", "0.00", "0.00"});
    WorkbookWriter book(path);
    WriteGraphSheet(book, data);
    ASSERT_TRUE(book.Save());
    EXPECT_EQ(frame->m_GraphSettings.item[0], "No display");
    script.AnswerDialog(kGraph, [&path](QWidget* w) {
        auto* graph = static_cast<CGraphMonitorDlg*>(w);
        graph->ImportXls(path);
        // One row for each AddRow above; fewer would mean samples lost on import.
        EXPECT_EQ(graph->CollectGraphData().Rows(), 2u);
        return IDCANCEL;
    });
    ASSERT_TRUE(frame->RunCommand(wren::ID_INV_GRAPH_WATCH));
    // The graph opened from the control panel adds no entry here: only the two dialogs run by menu
    // commands are listed, in the order they ran.
    EXPECT_EQ(script.Dialogs(), (std::vector<int> {kControl, kGraph}));
}

} // namespace
