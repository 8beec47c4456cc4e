// The monitor control panel against the virtual drive: command-word
// buttons, value and frequency writes, jogs, and the windows it opens.
#include "monitor/monitorcontroldlg.h"
#include "monitor/monitorstatusdlg.h"
#include "support/panelfixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace {

using Fault = VirtualDrive::Fault;

int Word(const VirtualDrive::Frame& f, int at) { return (f[at] << 8) | f[at + 1]; }

class MonitorControl : public PanelFixture {
protected:
    MonitorControl()
        : PanelFixture({1, 2, 3})
    {
    }
    void TearDown() override
    {
        panel.reset();
        ExpectNothingUnexpected();
    }

    CMonitorControlDlg& Open(const PanelToolSettings& tool = OrcaPanelSettings())
    {
        panel = std::make_unique<CMonitorControlDlg>(tool, host);
        panel->Create();
        panel->KillTimer(CMonitorControlDlg::kPollTimer); // a test polls by hand
        drive.ClearLog();
        return *panel;
    }
    void Press(int id) { panel->PressButton(id); }

    std::unique_ptr<CMonitorControlDlg> panel;
};

TEST_F(MonitorControl, CommandButtonsChangeTheirOwnBitOfTheWordTheDriveHas)
{
    const struct {
        int button;
        int before;
        int written;
        const char* caption; // of the button after the press; null: unchanged
    } cases[] = {
        {1075, 0x0001, 0x0001, nullptr},       // RUN writes even an unchanged word
        {1076, 0x41C1, 0x41C0, nullptr},       // STOP keeps Comm S1-S3 and the drive mode
        {1077, 0x41C3, 0x41C1, nullptr},       // FWD too
        {1078, 0x0140, 0x0142, nullptr},       // REV
        {1079, 0x0001, 0x0005, nullptr},       // External Fault
        {1080, 0x0000, 0x0008, nullptr},       // Fault Reset
        {1091, 0x0001, 0x4001, "Drive Mode ON"},
        {1084, 0x0000, 0x0100, "Comm S3 OFF"}, // bit 8 set, the next press clears it
        {1084, 0x0101, 0x0001, "Comm S3 ON"},
        {1090, 0x2000, 0x0000, "Comm S8 ON"},
    };
    Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.button << " on " << c.before);
        drive.SetRegister(2, 0x2501, std::uint16_t(c.before));
        panel->m_nStation = 2;
        drive.ClearLog();
        const QString captionBefore = panel->GetDlgItemText(c.button);
        Press(c.button);
        const auto log = drive.Log();
        ASSERT_EQ(log.size(), 2u);
        EXPECT_EQ(log[0].request[0], 2);
        EXPECT_EQ(log[0].request[1], 0x03);
        EXPECT_EQ(Word(log[0].request, 2), 0x2501);
        EXPECT_EQ(Written(0x2501), std::vector<int> {c.written});
        EXPECT_EQ(panel->GetDlgItemText(c.button), c.caption ? QString::fromLatin1(c.caption) : captionBefore);
    }
    EXPECT_TRUE(script.Messages().isEmpty());
}

TEST_F(MonitorControl, AFailedReadWritesNothing)
{
    const struct {
        Fault fault;
        const char* message;
    } cases[] = {
        {{Fault::NoReply}, "TimeOut !"},
        {{Fault::BadCrc}, "CRC parity error !"},
        {{Fault::Exception, 2}, "Data error !"},
    };
    Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        script.Clear();
        drive.ClearFaults();
        drive.ClearLog();
        drive.InjectFault(1, c.fault, 0x2501, 0x2501, 1);
        Press(1075);
        EXPECT_EQ(script.Messages(), QStringList {c.message});
        EXPECT_TRUE(Written(0x2501).empty());
    }
}

TEST_F(MonitorControl, SetButtonsWriteTheTypedValueInHundredths)
{
    const struct {
        int edit;
        int button;
        const char* text;
        int reg;
        std::vector<int> written;
        const char* message;
    } cases[] = {
        {1179, 1093, "12.345", 0x2505, {1234}, "Write successful !"},
        {1178, 1092, "-1", 0x2506, {0xFF9C}, "Write successful !"},
        {1180, 1094, "", 0x2507, {}, "Beyond the range !"},
        // The frequency against the limits 0.00-60.00 Hz (100.0 % and 0.0 % of 60.0 Hz).
        {1177, 1082, "60", 0x2502, {6000}, "Write successful !"},
        {1177, 1082, "0.29", 0x2502, {29}, "Write successful !"},
        {1177, 1082, "60.01", 0x2502, {}, "Beyond the range !"},
        {1177, 1082, "700", 0x2502, {}, "Beyond the range !"}, // 70000 would wrap to 4464
        {1177, 1082, "", 0x2502, {}, "Beyond the range !"},
    };
    Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        script.Clear();
        drive.ClearLog();
        panel->Item<QLineEdit>(c.edit)->setText(QString::fromLatin1(c.text));
        Press(c.button);
        EXPECT_EQ(Written(c.reg), c.written);
        EXPECT_EQ(script.Messages(), QStringList {c.message});
    }
}

TEST_F(MonitorControl, FrequencyLimitsAreTheKeypadsPercentOfTheMaximumFrequency)
{
    drive.SetRegister(1, 0x000D, 100); // 00-13: 10.0 % of 60.0 Hz
    Open();
    const struct {
        const char* text;
        bool written;
    } cases[] = {{"6", true}, {"5.99", false}, {"60", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        script.Clear();
        drive.ClearLog();
        panel->Item<QLineEdit>(1177)->setText(QString::fromLatin1(c.text));
        Press(1082);
        const auto log = drive.Log();
        ASSERT_GE(log.size(), 2u);
        EXPECT_EQ(Word(log[0].request, 2), 0x000C);
        EXPECT_EQ(Word(log[0].request, 4), 2);
        EXPECT_EQ(Word(log[1].request, 2), 0x0102);
        EXPECT_EQ(Written(0x2502).size(), c.written ? 1u : 0u);
    }
}

TEST_F(MonitorControl, GraphAndShowStatusOpenOneWindowEachUntilExit)
{
    Open();
    panel->move(100, 50);
    Press(1089);
    Press(1474);
    QPointer<CGraphMonitorDlg> graph = panel->m_pGraphDlg;
    QPointer<CMonitorStatusDlg> status = panel->m_pStatusDlg;
    ASSERT_TRUE(graph && status);
    EXPECT_TRUE(graph->isVisible());
    EXPECT_TRUE(status->isVisible());
    EXPECT_FALSE(status->GetDlgItem(1081)->isEnabled()); // no control panel of its own
    // Beside the panel where the screen has room, and on the screen always.
    const QRect screen = panel->screen()->availableGeometry();
    if (panel->frameGeometry().right() + status->frameGeometry().width() < screen.right()) {
        EXPECT_EQ(status->pos().x(), panel->frameGeometry().right() + 1);
    }
    EXPECT_TRUE(screen.contains(status->frameGeometry())) << status->frameGeometry().x() << " " << screen.width();
    EXPECT_EQ(status->pos().y(), panel->frameGeometry().top());
    EXPECT_EQ(status->m_StatusPage->m_nStation, 1); // the first station

    status->ShowWindow(false);
    Press(1089);
    Press(1474);
    EXPECT_EQ(panel->m_pGraphDlg, graph);
    EXPECT_EQ(panel->m_pStatusDlg, status);
    EXPECT_TRUE(status->isVisible());

    Press(IDCANCEL);
    EXPECT_FALSE(graph);
    EXPECT_FALSE(status);
    EXPECT_TRUE(panel->IsEnded());
}

TEST_F(MonitorControl, JogsToggleTheirBitOfThePolledWordAndWaitForAFirstPoll)
{
    Open(LynxPanelSettings());
    drive.SetRegister(1, 0x2501, 0x0010);
    panel->PressButton(1081); // nothing polled yet: no word to write
    EXPECT_TRUE(drive.Log().empty());

    panel->OnTimer(CMonitorControlDlg::kPollTimer);
    EXPECT_EQ(panel->m_wCommand, 0x0010);
    EXPECT_EQ(panel->m_wJogState, (std::vector<std::uint16_t> {0x10, 0}));
    panel->PressButton(1081); // jogging forward: stop it
    panel->PressButton(1468); // not jogging in reverse: start it
    EXPECT_EQ(Written(0x2501), (std::vector<int> {0x0000, 0x0020}));
}

TEST_F(MonitorControl, AFailedPollStopsItWithOneMessageAndKeepsTheJogState)
{
    Open(LynxPanelSettings());
    panel->OnTimer(CMonitorControlDlg::kPollTimer);
    drive.InjectFault(1, {Fault::NoReply}, 0x2501, 0x2501);
    panel->SetTimer(CMonitorControlDlg::kPollTimer, CMonitorControlDlg::kPollMs);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !script.Messages().isEmpty(); }, 5000));
    QTest::qWait(3 * CMonitorControlDlg::kPollMs); // a poll that went on would fail again
    EXPECT_EQ(script.Messages().size(), 1);
    EXPECT_EQ(panel->m_wJogState, (std::vector<std::uint16_t> {0, 0}));
}

TEST_F(MonitorControl, TheFrequencyBoxKeepsANumberWithinTheToolsMaximum)
{
    const struct {
        const PanelToolSettings& tool;
        const char* typed;
        const char* kept;
    } cases[] = {
        {LynxPanelSettings(), "12.345", "12.34"}, {LynxPanelSettings(), ".5", "50.00"},
        {LynxPanelSettings(), "1.2.3", "50.00"},  {LynxPanelSettings(), "5a", "50.00"},
        {LynxPanelSettings(), "650.01", "50.00"}, {LynxPanelSettings(), "650", "650"},
        {LynxPanelSettings(), "", ""},            {WrenPanelSettings(), "1200", "1200"},
        {WrenPanelSettings(), "1200.01", "50.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Open(c.tool);
        QLineEdit* box = panel->Item<QLineEdit>(1177);
        EXPECT_EQ(box->text(), "50.00");
        box->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(box->text(), c.kept);
    }
}

} // namespace
