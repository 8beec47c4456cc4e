// The monitor control panel against the virtual drive: command-word
// buttons, value and frequency writes, jogs, and the windows it opens.
#include "common/droppedkey.h"
#include "monitor/keypaddlg.h"
#include "monitor/monitorcontroldlg.h"
#include "monitor/monitorstatusdlg.h"
#include "monitor/panelexchange.h"
#include "platform/stopbehindmodal.h"
#include "platform/stopinput.h"
#include "platform/stringtable.h"
#include "support/inputduringwait.h"
#include "support/panelfixture.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalBlocker>
#include <QTest>

#include <atomic>
#include <functional>
#include <memory>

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
    // A button clicked as the user clicks it: while a failed request lets
    // input in, only STOP's goes through.
    void Click(int id) { QTest::mouseClick(panel->GetDlgItem(id), Qt::LeftButton); }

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

// The buttons that name the drive's command word: Orca's Comm S1, Lynx's
// forward jog, Wren's reverse jog; each greyed, naming no state, while
// nothing is known of the word.
struct NamingButton {
    const char* name;
    const PanelToolSettings& tool;
    const char* bundle;
    DriveSeries series;
    int id;
    std::uint16_t bit;
    QString whileSet, whileClear, unknown; // its captions
};

std::vector<NamingButton> NamingButtons()
{
    const auto load = [](const char* bundle) { return ResourceBundle::Load(QString::fromLatin1(bundle)); };
    std::vector<NamingButton> buttons;
    const auto add = [&](const char* name, const PanelToolSettings& tool, const char* bundle, DriveSeries series,
                         int id) {
        EXPECT_TRUE(load(bundle));
        for (const CommandButton& button : tool.control.commands) {
            if (button.id == id)
                buttons.push_back({name, tool, bundle, series, id, button.mask, LoadString(button.captionWhileSet),
                                   LoadString(button.captionWhileClear), button.caption});
        }
        for (const JogButton& jog : tool.control.jogs) {
            if (jog.id == id)
                buttons.push_back({name, tool, bundle, series, id, jog.bit, LoadString(jog.captionWhileOn),
                                   LoadString(jog.captionWhileOff), LoadString(jog.captionWhileOff)});
        }
    };
    add("Orca Comm S1", OrcaPanelSettings(), ORCA_APP_DIR "/Orca_Res.rcc", DriveSeries::Orca, 1081);
    add("Lynx forward jog", LynxPanelSettings(), LYNX_APP_DIR "/ResDll.rcc", DriveSeries::Lynx, 1081);
    add("Wren reverse jog", WrenPanelSettings(), WREN_APP_DIR "/ResDll.rcc", DriveSeries::Wren, 1468);
    load(ORCA_APP_DIR "/Orca_Res.rcc");
    return buttons;
}

// A Comm switch or a jog names its bit as the drive holds it, read when the
// panel shows and for each station chosen, and its press does what it
// named, whatever the drive's word became since. After the press it names
// what the drive holds: the word it took, the word read where it refused,
// or where the write's answer was lost or cut short, the word read back
// before the failure is said. Where that read back fails too, nothing is
// known: the button is greyed and names no state, and the failure's one
// message says that the read back failed. The next read names it again.
TEST_F(MonitorControl, ASwitchOrJogNamesWhatTheDriveHoldsAfterItsPress)
{
    enum class Answer { Taken, Refused, Lost, Cut };
    const struct {
        const char* how;
        bool changedSinceShown; // the bit flipped at the drive's own keypad
        Answer answer;
        bool readBackFails;
    } cases[] = {
        {"taken", false, Answer::Taken, false},
        {"taken, the bit changed at the drive since shown", true, Answer::Taken, false},
        {"refused", false, Answer::Refused, false},
        {"answer lost, read back", false, Answer::Lost, false},
        {"answer cut, read back", false, Answer::Cut, false},
        {"answer lost, read back lost", false, Answer::Lost, true},
        {"answer cut, read back lost", false, Answer::Cut, true},
    };
    const auto orcaAgain = qScopeGuard([] { ResourceBundle::Load(QStringLiteral(ORCA_APP_DIR "/Orca_Res.rcc")); });
    const VirtualDrive::Frame write {1, 0x06, 0x25, 0x01};
    const VirtualDrive::Frame read {1, 0x03, 0x25, 0x01};
    for (const NamingButton& b : NamingButtons()) {
        ASSERT_TRUE(ResourceBundle::Load(QString::fromLatin1(b.bundle)));
        drive.SetSeries(1, b.series);
        drive.SetSeries(2, b.series);
        const auto names = [&b](std::uint16_t word) { return word & b.bit ? b.whileSet : b.whileClear; };
        for (const std::uint16_t held : {std::uint16_t(0), b.bit}) {
            for (const auto& c : cases) {
                SCOPED_TRACE(testing::Message() << b.name << (held ? ", set, " : ", clear, ") << c.how);
                script.Clear();
                drive.ClearFaults();
                drive.SetRegister(1, 0x2501, held);
                drive.SetRegister(2, 0x2501, std::uint16_t(held ^ b.bit));
                Open(b.tool);
                EXPECT_FALSE(panel->GetDlgItem(b.id)->isEnabled()) << "named before a read";
                EXPECT_EQ(panel->GetDlgItemText(b.id), b.unknown);
                panel->ShowWindow(true);
                ASSERT_TRUE(QTest::qWaitFor([this] { return panel->m_wCommand.has_value(); }, 3000));
                EXPECT_EQ(panel->GetDlgItemText(b.id), names(held));
                EXPECT_TRUE(panel->GetDlgItem(b.id)->isEnabled());
                // Another station: the caption names its bit; back again.
                panel->m_cbStation->setCurrentIndex(1);
                panel->OnSelchangeStation();
                EXPECT_EQ(panel->GetDlgItemText(b.id), names(held ^ b.bit));
                panel->m_cbStation->setCurrentIndex(0);
                panel->OnSelchangeStation();
                EXPECT_EQ(panel->GetDlgItemText(b.id), names(held));

                const std::uint16_t atPress = c.changedSinceShown ? std::uint16_t(held ^ b.bit) : held;
                drive.SetRegister(1, 0x2501, atPress);
                const auto readBackLost = [this, &c, read](const VirtualDrive::Frame&) {
                    if (c.readBackFails)
                        drive.DropAnswerOnce(read);
                };
                switch (c.answer) {
                case Answer::Taken: break;
                case Answer::Refused: drive.InjectFault(1, {Fault::Exception, 4, 0, 0, true}, 0x2501, 0x2501, 1); break;
                case Answer::Lost: drive.DropAnswerOnce(write, readBackLost); break;
                case Answer::Cut: drive.DropAnswerOnce(write, readBackLost, 5); break;
                }
                drive.ClearLog();
                const QString shown = panel->GetDlgItemText(b.id);
                Press(b.id);
                // What it named: a set where it named the bit clear.
                const std::uint16_t written = held ? std::uint16_t(atPress & ~b.bit) : std::uint16_t(atPress | b.bit);
                EXPECT_EQ(Written(0x2501), std::vector<int> {written});
                const std::uint16_t after = c.answer == Answer::Refused ? atPress : written;
                EXPECT_EQ(drive.Register(1, 0x2501), after);
                if (c.readBackFails) {
                    EXPECT_FALSE(panel->GetDlgItem(b.id)->isEnabled());
                    EXPECT_EQ(panel->GetDlgItemText(b.id), b.unknown);
                    EXPECT_FALSE(panel->m_wCommand.has_value());
                } else {
                    EXPECT_TRUE(panel->GetDlgItem(b.id)->isEnabled());
                    EXPECT_EQ(panel->GetDlgItemText(b.id), names(after));
                }
                // One message for a failure, saying the read back's failure
                // where there was one.
                ASSERT_EQ(script.Messages().size(), c.answer == Answer::Taken ? 0 : 1);
                if (c.answer != Answer::Taken) {
                    const QByteArray timeout = LoadString(b.tool.control.texts.timeout).toUtf8();
                    const QString readBackFailed = FormatString(b.tool.control.requestFailed.readBackFailed, 1,
                                                                shown.toUtf8().constData(), timeout.constData());
                    EXPECT_EQ(script.Messages().front().split(u'\n').contains(readBackFailed), c.readBackFails)
                        << script.Messages().front().toStdString();
                }

                // The next read names it; the next press does what it names then.
                panel->OnTimer(CMonitorControlDlg::kPollTimer);
                ASSERT_EQ(panel->GetDlgItemText(b.id), names(after));
                drive.ClearLog();
                Press(b.id);
                EXPECT_EQ(Written(0x2501), std::vector<int> {after ^ b.bit});
                EXPECT_EQ(panel->GetDlgItemText(b.id), names(after ^ b.bit));
                panel.reset();
            }
        }
    }
    drive.ClearFaults();
}

// Orca's panel polls the command word as Lynx's and Wren's do: a Comm
// terminal changed at the drive (its keypad, another master) shows at the
// next poll.
TEST_F(MonitorControl, OrcasSwitchesFollowTheDriveAtThePanelsPoll)
{
    drive.SetRegister(1, 0x2501, 0x0000);
    panel = std::make_unique<CMonitorControlDlg>(OrcaPanelSettings(), host);
    panel->Create();
    panel->ShowWindow(true);
    EXPECT_TRUE(panel->IsPolling());
    ASSERT_TRUE(QTest::qWaitFor([this] { return panel->GetDlgItemText(1081) == u"Comm S1 ON"; }, 3000));
    drive.SetRegister(1, 0x2501, 0x0140); // S1 and S3 on at the drive
    EXPECT_TRUE(QTest::qWaitFor([this] { return panel->GetDlgItemText(1081) == u"Comm S1 OFF"; }, 2000));
    EXPECT_EQ(panel->GetDlgItemText(1084), QStringLiteral("Comm S3 OFF"));
    EXPECT_TRUE(script.Messages().isEmpty());
}

// A station chosen whose word cannot be read: no switch or jog names what
// the station shown before held; they are greyed, naming no state.
TEST_F(MonitorControl, AFailedStationChangeLeavesNoCaptionOfTheStationBefore)
{
    const auto orcaAgain = qScopeGuard([] { ResourceBundle::Load(QStringLiteral(ORCA_APP_DIR "/Orca_Res.rcc")); });
    for (const NamingButton& b : NamingButtons()) {
        SCOPED_TRACE(b.name);
        ASSERT_TRUE(ResourceBundle::Load(QString::fromLatin1(b.bundle)));
        script.Clear();
        drive.SetSeries(1, b.series);
        drive.SetRegister(1, 0x2501, b.bit);
        Open(b.tool);
        panel->OnTimer(CMonitorControlDlg::kPollTimer);
        ASSERT_EQ(panel->GetDlgItemText(b.id), b.whileSet);
        drive.SetSwitchedOff(2, true);
        panel->m_cbStation->setCurrentIndex(1);
        panel->OnSelchangeStation();
        drive.SetSwitchedOff(2, false);
        EXPECT_EQ(script.Messages().size(), 1);
        EXPECT_EQ(panel->GetDlgItemText(b.id), b.unknown);
        EXPECT_FALSE(panel->GetDlgItem(b.id)->isEnabled());
        for (const CommandButton& button : b.tool.control.commands) {
            if (button.op == CommandOp::Switch) {
                EXPECT_EQ(panel->GetDlgItemText(button.id), button.caption);
            }
        }
        panel.reset();
    }
}

TEST_F(MonitorControl, AFailedReadWritesNothing)
{
    const struct {
        Fault fault;
        const char* message;
    } cases[] = {
        {{Fault::NoReply}, "Station NO: 1 TimeOut !"},
        {{Fault::BadCrc}, "Station NO: 1 CRC parity error !"},
        {{Fault::Exception, 2}, "Station NO: 1 Data error !"},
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

// The panel talks to the station it shows: a failure of any of its buttons
// (command word, jog, Set, the limits FREQ.SET reads) and of its poll names
// that station in the tool's own words. (The jog goes first: its own failed
// read leaves it naming nothing, greyed.)
TEST_F(MonitorControl, AFailureNamesThePanelsStationInTheToolsWords)
{
    const struct {
        const char* name;
        const PanelToolSettings& tool;
        QString bundle;
        QString message;
        std::vector<int> buttons;
    } tools[] = {
        {"Orca", OrcaPanelSettings(), QStringLiteral(ORCA_APP_DIR "/Orca_Res.rcc"), QStringLiteral("Station NO: 2 TimeOut !"),
         {1075, 1082, 1093}}, // RUN, FREQ.SET, AO1 (STOP has its own words)
        {"Lynx", LynxPanelSettings(), QStringLiteral(LYNX_APP_DIR "/ResDll.rcc"), QStringLiteral("站号2 超时!"),
         {1081, 1005, 1082}}, // a jog, RUN, FREQ.SET
        {"Wren", WrenPanelSettings(), QStringLiteral(WREN_APP_DIR "/ResDll.rcc"), QStringLiteral("Station Num 2 TimeOut!"),
         {1081, 1075, 1082}},
    };
    const auto orcaAgain = qScopeGuard([] { ResourceBundle::Load(QStringLiteral(ORCA_APP_DIR "/Orca_Res.rcc")); });
    for (const auto& t : tools) {
        SCOPED_TRACE(t.name);
        ASSERT_TRUE(ResourceBundle::Load(t.bundle));
        Open(t.tool);
        panel->m_nStation = 2;
        panel->OnTimer(CMonitorControlDlg::kPollTimer); // the jogs named
        drive.SetSwitchedOff(2, true);
        for (const ValueWrite& value : t.tool.control.values)
            panel->Item<QLineEdit>(value.edit)->setText(QStringLiteral("1"));
        for (const int button : t.buttons) {
            SCOPED_TRACE(button);
            script.Clear();
            Press(button);
            EXPECT_EQ(script.Messages(), QStringList {t.message});
        }
        script.Clear();
        panel->OnTimer(CMonitorControlDlg::kPollTimer);
        EXPECT_EQ(script.Messages(), QStringList {t.message});
        EXPECT_TRUE(Written(0x2501).empty()); // no command word without the drive's own
        drive.SetSwitchedOff(2, false);
        panel.reset();
    }
}

// Every box of the three panels follows one rule: a text that is no value of
// the box beeps and shows its range, a number outside the range shows the
// tool's range message, and nothing is written; a value goes out exactly as
// typed (0.29 Hz is 29, not the 28 of a truncated 28.999...).
TEST_F(MonitorControl, EveryBoxSendsOnlyAValueOfItsRangeExactlyAsTyped)
{
    const struct {
        const char* name;
        const PanelToolSettings& tool;
        int upperLimit; // 0x000C: Orca 100.0 % of 60.0 Hz, else hundredths of a hertz
        int edit;
        int button;
        int reg;
        const char* range;
        const char* good;
        int sent;
        const char* beyond;
    } boxes[] = {
        {"Orca frequency", OrcaPanelSettings(), 1000, 1177, 1082, 0x2502, "0.00~60.00", "0.29", 29, "60.01"},
        {"Orca AO1", OrcaPanelSettings(), 1000, 1179, 1093, 0x2505, "0.00~655.35", "0.29", 29, "700"},
        {"Orca AO2", OrcaPanelSettings(), 1000, 1178, 1092, 0x2506, "0.00~655.35", "655.35", 65535, "655.36"},
        {"Orca DO", OrcaPanelSettings(), 1000, 1180, 1094, 0x2507, "0.00~655.35", "12.3", 1230, "99999999999"},
        {"Lynx frequency", LynxPanelSettings(), 6000, 1177, 1082, 0x2502, "0.00~60.00", "60", 6000, "60.01"},
        {"Wren frequency", WrenPanelSettings(), 5000, 1177, 1082, 0x2502, "0.00~50.00", "1.1", 110, "100"},
    };
    const char* const notValues[] = {"", " ", "abc", "-5", "+5", "1.234", "1.2.3", "5a", "1e2", "0x10", "."};
    for (const auto& box : boxes) {
        SCOPED_TRACE(box.name);
        drive.SetRegister(1, 0x000C, std::uint16_t(box.upperLimit));
        drive.SetRegister(1, 0x000D, 0);
        drive.SetRegister(1, std::uint16_t(box.reg), 4321);
        Open(box.tool);
        QLineEdit* edit = panel->Item<QLineEdit>(box.edit);
        // The Set's own check, whatever the box holds (the Lynx and Wren
        // boxes' typing filter aside).
        const auto set = [&](const char* text) {
            script.Clear();
            drive.ClearLog();
            {
                const QSignalBlocker noFilter(edit);
                edit->setText(QString::fromLatin1(text));
            }
            Press(box.button);
        };
        for (const char* text : notValues) {
            SCOPED_TRACE(text);
            // A frequency finer than the drive's steps has its own message
            // where the tool has one (PanelFrequencyFinerThanTheStepsIsRefusedNamingThem).
            if (box.reg == 0x2502 && box.tool.control.finerThanSteps && QByteArrayView(text) == "1.234")
                continue;
            set(text);
            EXPECT_TRUE(Writes().isEmpty()) << Writes().join(u' ').toStdString();
            EXPECT_TRUE(script.Messages().isEmpty()) << script.Messages().join(u'\n').toStdString();
            EXPECT_EQ(DroppedKeyHint(), box.range);
        }
        set(box.beyond);
        EXPECT_TRUE(Writes().isEmpty()) << Writes().join(u' ').toStdString();
        EXPECT_EQ(script.Messages(), QStringList {LoadString(box.tool.control.beyondRange) + u'\n' + box.range});
        EXPECT_EQ(DroppedKeyHint(), box.range);
        EXPECT_EQ(drive.Register(1, std::uint16_t(box.reg)), 4321);

        set(box.good);
        EXPECT_EQ(Written(box.reg), std::vector<int> {box.sent});
        EXPECT_EQ(script.Messages().size(), box.tool.control.writeSuccess ? 1 : 0);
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

// A jog's caption names what the drive was read holding, and its press
// does what the caption named: a release clears its bit even where the
// drive let go meanwhile (never starting the jog again), a jog sets it.
TEST_F(MonitorControl, AJogDoesWhatItsCaptionNamed)
{
    const PanelToolSettings& tool = LynxPanelSettings();
    drive.SetRegister(1, 0x2501, 0x0013); // running forward, jogging forward
    Open(tool);
    panel->ShowWindow(true);
    ASSERT_TRUE(QTest::qWaitFor([this] { return panel->m_wCommand.has_value(); }, 3000));
    EXPECT_EQ(panel->GetDlgItemText(1081), LoadString(tool.control.jogs[0].captionWhileOn));
    EXPECT_EQ(panel->GetDlgItemText(1468), LoadString(tool.control.jogs[1].captionWhileOff));
    drive.SetRegister(1, 0x2501, 0x0003); // the jog let go at the drive
    drive.ClearLog();
    Press(1081);
    Press(1468);
    const auto log = drive.Log();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].request[1], 0x03);
    EXPECT_EQ(log[2].request[1], 0x03);
    EXPECT_EQ(Written(0x2501), (std::vector<int> {0x0003, 0x0023}));
    EXPECT_EQ(panel->GetDlgItemText(1081), LoadString(tool.control.jogs[0].captionWhileOff));
    EXPECT_EQ(panel->GetDlgItemText(1468), LoadString(tool.control.jogs[1].captionWhileOn));
    EXPECT_TRUE(script.Messages().isEmpty());
}

// STOP, of the control panel and of the keypad, ends whatever turns the
// motor: a run, or a jog of either button. The drive's word keeps its other
// bits and neither the run nor a jog bit, the drive stops, and the jog
// buttons offer a jog again; a second STOP of the keypad finds nothing to
// stop and writes nothing.
TEST_F(MonitorControl, StopOfThePanelAndTheKeypadEndsARunOrEitherJog)
{
    const struct {
        const char* name;
        const PanelToolSettings& tool;
        const char* bundle; // with the tool's captions
        DriveSeries series;
        std::uint16_t kept; // bits of the word STOP leaves
        std::vector<int> starts; // the panel's RUN or a jog button
        int panelStop;
        int keypadStop;
    } tools[] = {
        {"Orca", OrcaPanelSettings(), ORCA_APP_DIR "/Orca_Res.rcc", DriveSeries::Orca, 0x4142, {1075}, 1076, 1076},
        {"Lynx", LynxPanelSettings(), LYNX_APP_DIR "/ResDll.rcc", DriveSeries::Lynx, 0x0002, {1005, 1081, 1468},
         1007, 1007},
        {"Wren", WrenPanelSettings(), WREN_APP_DIR "/ResDll.rcc", DriveSeries::Wren, 0x0002, {1075, 1081, 1468},
         1076, 1007},
    };
    struct OrcaBundleAfter {
        ~OrcaBundleAfter() { ResourceBundle::Load(QStringLiteral(ORCA_APP_DIR "/Orca_Res.rcc")); }
    } restore;
    for (const auto& t : tools) {
        ASSERT_TRUE(ResourceBundle::Load(QString::fromLatin1(t.bundle)));
        drive.SetSeries(1, t.series);
        for (const int start : t.starts) {
            for (const bool byKeypad : {false, true}) {
                SCOPED_TRACE(testing::Message() << t.name << " " << start << (byKeypad ? " keypad" : " panel"));
                ASSERT_TRUE(PanelExchange(&port, 1).Write(0x2501, t.kept));
                Open(t.tool);
                panel->OnTimer(CMonitorControlDlg::kPollTimer); // the jogs named
                auto keypad = std::make_unique<CKeyPadDlg>(t.tool.keypad, host);
                keypad->Create();
                keypad->KillTimer(CKeyPadDlg::kPollTimer);

                Press(start);
                ASSERT_TRUE(drive.Register(1, 0x2520) & 1) << "not turning";
                if (byKeypad) {
                    keypad->RunCommand(t.keypadStop);
                    panel->OnTimer(CMonitorControlDlg::kPollTimer);
                } else {
                    Press(t.panelStop);
                }
                EXPECT_EQ(drive.Register(1, 0x2501), t.kept);
                EXPECT_FALSE(drive.Register(1, 0x2520) & 1) << "still turning";
                for (const JogButton& jog : t.tool.control.jogs) {
                    ASSERT_NE(LoadString(jog.captionWhileOff), LoadString(jog.captionWhileOn));
                    EXPECT_EQ(panel->GetDlgItemText(jog.id), LoadString(jog.captionWhileOff));
                }

                drive.ClearLog();
                keypad->RunCommand(t.keypadStop);
                EXPECT_EQ(drive.Log().size(), 1u);
                EXPECT_TRUE(Written(0x2501).empty());
            }
        }
    }
    EXPECT_TRUE(script.Messages().isEmpty()) << script.Messages().join(u'\n').toStdString();
}

// A pulled cable under a running drive, the link back, then STOP and a jog:
// the jog starts from the stopped word, not from the running one the last
// poll saw, and the panel shown again polls again.
TEST_F(MonitorControl, AJogAfterALostLinkNeverRunsTheDriveAgain)
{
    const struct {
        const char* name;
        const PanelToolSettings& tool;
        int stop;
    } panels[] = {{"Lynx", LynxPanelSettings(), 1007}, {"Wren", WrenPanelSettings(), 1076}};
    for (const auto& p : panels) {
        SCOPED_TRACE(p.name);
        script.Clear();
        drive.ClearFaults();
        drive.SetRegister(1, 0x2501, 0x0001);
        Open(p.tool);
        panel->OnTimer(CMonitorControlDlg::kPollTimer);
        EXPECT_EQ(panel->m_wCommand, 0x0001);
        drive.InjectFault(1, {Fault::NoReply});
        panel->OnTimer(CMonitorControlDlg::kPollTimer);
        EXPECT_EQ(script.Messages().size(), 1);

        drive.ClearFaults();
        drive.ClearLog();
        Press(p.stop);
        Press(1081);
        EXPECT_EQ(Written(0x2501), (std::vector<int> {0x0000, 0x0010}));
        EXPECT_EQ(drive.Register(1, 0x2501), 0x0010);
        EXPECT_EQ(panel->GetDlgItemText(1081), LoadString(p.tool.control.jogs[0].captionWhileOn));

        drive.ClearLog();
        panel->ShowWindow(true);
        EXPECT_TRUE(QTest::qWaitFor([this] { return !drive.Log().empty(); }, 3000)) << "no poll after showing";
        panel->PressButton(IDCANCEL);
        EXPECT_EQ(script.Messages().size(), 1);
    }
}

// A failed poll stops with one message; nothing is known of the word then,
// and the jogs, greyed, name no state till a read.
TEST_F(MonitorControl, AFailedPollStopsItWithOneMessageAndNamesNoJogState)
{
    Open(LynxPanelSettings());
    panel->OnTimer(CMonitorControlDlg::kPollTimer);
    ASSERT_EQ(panel->m_wJogState, (std::vector<std::uint16_t> {0, 0}));
    drive.InjectFault(1, {Fault::NoReply}, 0x2501, 0x2501);
    panel->SetTimer(CMonitorControlDlg::kPollTimer, CMonitorControlDlg::kPollMs);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !script.Messages().isEmpty(); }, 5000));
    QTest::qWait(3 * CMonitorControlDlg::kPollMs); // a poll that went on would fail again
    EXPECT_EQ(script.Messages().size(), 1);
    EXPECT_EQ(panel->m_wJogState, (std::vector<std::uint16_t> {0xFFFF, 0xFFFF}));
    EXPECT_FALSE(panel->GetDlgItem(1081)->isEnabled());
    EXPECT_FALSE(panel->GetDlgItem(1468)->isEnabled());
}

// Every read counts: a panel whose poll failed polls again once a read of
// the drive succeeds (a read back too, once the failure it belongs to has
// been said), so a Comm terminal another master sets afterwards shows.
TEST_F(MonitorControl, APollThatFailedGoesOnOnceAReadSucceeds)
{
    const VirtualDrive::Frame write {1, 0x06, 0x25, 0x01};
    const struct {
        const char* read;
        std::function<void()> make;
        int messages; // said in all, the poll's first
    } cases[] = {
        {"the station chosen again", [this] { panel->OnSelchangeStation(); }, 1},
        {"a press", [this] { Press(1080); }, 1}, // Fault Reset
        {"a press whose answer was lost, read back", [this, write] {
             drive.DropAnswerOnce(write);
             Press(1075); // RUN
         }, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.read);
        script.Clear();
        drive.SetRegister(1, 0x2501, 0x0000);
        Open();
        panel->OnTimer(CMonitorControlDlg::kPollTimer);
        ASSERT_EQ(panel->GetDlgItemText(1081), QStringLiteral("Comm S1 ON"));
        std::vector<bool> pollingWhileSaid;
        for (int k = 0; k < c.messages; ++k)
            script.AnswerMessageBox(IDOK, [&] { pollingWhileSaid.push_back(panel->IsPolling()); });
        drive.InjectFault(1, {Fault::NoReply}, 0x2501, 0x2501, 1);
        panel->OnTimer(CMonitorControlDlg::kPollTimer);
        ASSERT_FALSE(panel->IsPolling());
        EXPECT_FALSE(panel->GetDlgItem(1081)->isEnabled());

        c.make();
        EXPECT_EQ(pollingWhileSaid, std::vector<bool>(size_t(c.messages), false));
        EXPECT_TRUE(panel->IsPolling());
        drive.SetRegister(1, 0x2501, 0x0040); // S1 on, set by another master
        EXPECT_TRUE(QTest::qWaitFor([this] { return panel->GetDlgItemText(1081) == u"Comm S1 OFF"; }, 3000));
        EXPECT_TRUE(panel->GetDlgItem(1081)->isEnabled());
        EXPECT_EQ(script.Messages().size(), c.messages) << script.Messages().join(u'\n').toStdString();
        panel.reset();
    }
}

// STOP pressed while the panel's poll waits for its time-out: the press is
// kept and its frames follow the failed request (a jog clicked with it is
// dropped); the drive answered, so nothing is said, the jogs are offered
// again and the poll goes on.
TEST_F(MonitorControl, StopPressedWhileThePollWaitsStopsTheDrive)
{
    const PanelToolSettings& tool = WrenPanelSettings();
    const auto orcaAgain = qScopeGuard([] { ResourceBundle::Load(QStringLiteral(ORCA_APP_DIR "/Orca_Res.rcc")); });
    ASSERT_TRUE(ResourceBundle::Load(QStringLiteral(WREN_APP_DIR "/ResDll.rcc")));
    drive.SetSeries(1, DriveSeries::Wren);
    drive.SetRegister(1, 0x2501, 0x0013); // running forward, jogging forward
    Open(tool);
    panel->OnTimer(CMonitorControlDlg::kPollTimer);
    ASSERT_EQ(panel->GetDlgItemText(1081), LoadString(tool.control.jogs[0].captionWhileOn));
    drive.ClearLog();

    auto armed = std::make_shared<std::atomic<bool>>(true);
    drive.AddHandler([this, armed](int, const VirtualDrive::Frame&) -> std::optional<VirtualDrive::Frame> {
        if (!armed->exchange(false))
            return std::nullopt;
        QMetaObject::invokeMethod(
            panel.get(),
            [this] {
                Click(1081); // a jog: dropped
                Click(1076);
            },
            Qt::QueuedConnection);
        return VirtualDrive::Frame {}; // silent
    });
    panel->OnTimer(CMonitorControlDlg::kPollTimer);
    const auto log = drive.Log();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_TRUE(log[0].reply.empty());
    EXPECT_EQ(Written(0x2501), std::vector<int> {0x0002});
    EXPECT_FALSE(drive.Register(1, 0x2520) & 1) << "still turning";
    EXPECT_EQ(panel->GetDlgItemText(1081), LoadString(tool.control.jogs[0].captionWhileOff));
    EXPECT_TRUE(script.Messages().isEmpty()) << script.Messages().join(u'\n').toStdString();
    EXPECT_TRUE(panel->IsPolling());
    EXPECT_EQ(port.LostResult(), 0);
}

// The station list open while the poll waits: the user's first click on
// STOP closes it, as it would without a failure, and the next is taken;
// the poll goes on. A click that only closed the list landed on STOP and
// sent none: the failure's message says so, and what may still run, till
// a STOP pressed behind the message reaches the drive.
TEST_F(MonitorControl, StopThroughAnOpenListIsTakenOrSaid)
{
    const auto orcaAgain = qScopeGuard([] { ResourceBundle::Load(QStringLiteral(ORCA_APP_DIR "/Orca_Res.rcc")); });
    ASSERT_TRUE(ResourceBundle::Load(QStringLiteral(WREN_APP_DIR "/ResDll.rcc")));
    drive.SetSeries(1, DriveSeries::Wren);
    for (const auto& [clicks, behindTheMessage] : {std::pair {2, false}, {1, false}, {1, true}}) {
        SCOPED_TRACE(testing::Message() << clicks << " clicks on STOP"
                                        << (behindTheMessage ? ", then one behind the message" : ""));
        script.Clear();
        drive.SetRegister(1, 0x2501, 0x0001); // running
        Open(WrenPanelSettings());
        panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
        auto* list = qobject_cast<QComboBox*>(panel->GetDlgItem(WrenPanelSettings().control.stationCombo));
        ASSERT_NE(list, nullptr);
        list->showPopup();
        ASSERT_TRUE(QTest::qWaitFor([list] { return list->view()->isVisible(); }, 2000));
        const QWidget* stopButton = panel->GetDlgItem(1076);
        const QPoint stop = stopButton->mapToGlobal(stopButton->rect().center());
        const QPoint stopInPanel = stopButton->mapTo(panel.get(), stopButton->rect().center());
        // The window system sends the clicks to the list, which held the
        // pointer while the tool waited.
        list->view()->window()->move(stop + QPoint(100, 100)); // beside STOP, whatever the screen
        QWindow* listWindow = list->view()->window()->windowHandle();
        ASSERT_FALSE(listWindow->geometry().contains(stop));
        if (behindTheMessage)
            script.AnswerMessageBox(IDOK,
                                    [this, stopInPanel] { StopInput::PressBehindModal(panel->windowHandle(), stopInPanel); });
        PressWhileNextRequestWaits(drive, panel.get(), [=] {
            for (int k = 0; k < clicks; ++k) {
                const QPointF local = listWindow->mapFromGlobal(stop);
                qt_handleMouseEvent(listWindow, local, stop, Qt::LeftButton, Qt::LeftButton,
                                    QEvent::MouseButtonPress, {}, 1000 + 150 * k);
                qt_handleMouseEvent(listWindow, local, stop, Qt::NoButton, Qt::LeftButton,
                                    QEvent::MouseButtonRelease, {}, 1001 + 150 * k);
            }
        }, 1);
        panel->OnTimer(CMonitorControlDlg::kPollTimer);
        EXPECT_FALSE(list->view()->isVisible());
        if (clicks == 2) {
            EXPECT_EQ(drive.Register(1, 0x2501), 0);
            EXPECT_TRUE(script.Messages().isEmpty()) << script.Messages().join(u'\n').toStdString();
            EXPECT_TRUE(panel->IsPolling());
        } else if (behindTheMessage) {
            EXPECT_EQ(drive.Register(1, 0x2501), 0);
            EXPECT_EQ(script.Messages(), QStringList {QStringLiteral("Station Num 1 TimeOut!")}) << "nothing untrue";
            EXPECT_TRUE(panel->IsPolling());
        } else {
            EXPECT_EQ(drive.Register(1, 0x2501), 1);
            ASSERT_EQ(script.Messages().size(), 1);
            EXPECT_TRUE(script.Messages().front().startsWith(QStringLiteral("Station Num 1 TimeOut!")));
            EXPECT_TRUE(script.Messages().front().contains(
                QStringLiteral("A STOP pressed while the drive did not answer was not sent: the motor may still run.")))
                << script.Messages().front().toStdString();
        }
        panel.reset();
    }
}

// A poll's failure is said once more input is let in: a STOP that comes
// in then (late from the window system) goes out, and the poll goes on; it
// stops only with the message.
TEST_F(MonitorControl, AStopTakenAsThePollsFailureIsSaidLeavesThePollRunning)
{
    drive.SetRegister(1, 0x2501, 0x0001); // running
    Open();
    for (const bool stopPressed : {true, false}) {
        SCOPED_TRACE(stopPressed ? "STOP pressed" : "nothing pressed");
        script.Clear();
        drive.SetSwitchedOff(1, true);
        PanelExchange failed(host.PanelPort(), 1);
        ASSERT_FALSE(failed.Read(0x2501, 1));
        drive.SetSwitchedOff(1, false);
        if (stopPressed)
            QMetaObject::invokeMethod(panel.get(), [this] { Click(1076); }, Qt::QueuedConnection);
        bool stopped = false;
        SayPollFailure(failed, QStringLiteral("TimeOut"), [&stopped] { stopped = true; });
        EXPECT_EQ(stopped, !stopPressed);
        EXPECT_EQ(script.Messages().size(), stopPressed ? 0 : 1);
        EXPECT_EQ(drive.Register(1, 0x2501), 0);
        port.ClearLost();
    }
}

// The failure's message shows over the panel: a press on STOP behind it is
// not lost. With the link up it goes out: answered, the message stays as it
// was and the poll goes on once it closes; not answered, STOP says its own
// failure. With the link down the message says that no stop was sent and
// how to stop the motor. RUN pressed there does nothing.
TEST_F(MonitorControl, AStopPressedWhileTheFailuresMessageShowsIsTakenOrSaid)
{
    const auto orcaAgain = qScopeGuard([] { ResourceBundle::Load(QStringLiteral(ORCA_APP_DIR "/Orca_Res.rcc")); });
    ASSERT_TRUE(ResourceBundle::Load(QStringLiteral(WREN_APP_DIR "/ResDll.rcc")));
    drive.SetSeries(1, DriveSeries::Wren);
    const struct {
        const char* how;
        bool linkUp;
        bool answers;
    } cases[] = {
        {"the drive answers STOP", true, true},
        {"the drive silent", true, false},
        {"the link down", false, false},
    };
    const QString failure = QStringLiteral("Station Num 1 TimeOut!");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        script.Clear();
        drive.SetRegister(1, 0x2501, 0x0001); // running
        Open(WrenPanelSettings());
        panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
        const auto press = [this](int id) {
            const QWidget* button = panel->GetDlgItem(id);
            StopInput::PressBehindModal(panel->windowHandle(), button->mapTo(panel.get(), button->rect().center()));
        };
        drive.SetSwitchedOff(1, true);
        script.AnswerMessageBox(IDOK, [&] {
            drive.SetSwitchedOff(1, !c.answers);
            if (!c.linkUp)
                port.Close();
            press(1075); // RUN
            press(1076); // STOP
        });
        panel->OnTimer(CMonitorControlDlg::kPollTimer);
        drive.SetSwitchedOff(1, false);
        if (!c.linkUp) {
            ASSERT_TRUE(OpenPort(port));
        }
        EXPECT_TRUE(Written(0x2501).empty() || Written(0x2501) == std::vector<int> {0}) << "no RUN";
        if (c.answers) {
            EXPECT_EQ(script.Messages(), QStringList {failure});
            EXPECT_EQ(drive.Register(1, 0x2501), 0);
            EXPECT_TRUE(panel->IsPolling());
        } else if (c.linkUp) {
            ASSERT_EQ(script.Messages().size(), 2);
            EXPECT_EQ(script.Messages().front(), failure);
            EXPECT_EQ(script.Messages().back(), QStringLiteral("Station Num 1 TimeOut!\n") + FormatString(62484, 1))
                << "STOP went out unanswered";
            EXPECT_EQ(drive.Register(1, 0x2501), 1);
            EXPECT_FALSE(panel->IsPolling());
        } else {
            EXPECT_EQ(script.Messages(), QStringList {failure + u'\n' + LoadString(62482)});
            EXPECT_TRUE(Written(0x2501).empty());
            EXPECT_EQ(drive.Register(1, 0x2501), 1);
            EXPECT_FALSE(panel->IsPolling());
        }
        panel.reset();
    }
}

// STOP pressed while RUN's own request waits goes out before RUN's failure
// is said. Answered, the motor stops and the one message is RUN's, naming
// RUN: unanswered where RUN's write went out and its reply was lost (the
// drive took it), failed where its read was lost (nothing was written).
// Not answered, STOP's failure alone.
TEST_F(MonitorControl, StopPressedWhileAButtonsRequestWaitsGoesOutFirst)
{
    const PanelToolSettings& tool = WrenPanelSettings();
    const auto orcaAgain = qScopeGuard([] { ResourceBundle::Load(QStringLiteral(ORCA_APP_DIR "/Orca_Res.rcc")); });
    ASSERT_TRUE(ResourceBundle::Load(QStringLiteral(WREN_APP_DIR "/ResDll.rcc")));
    drive.SetSeries(1, DriveSeries::Wren);
    Open(tool);
    const struct {
        const char* how;
        int lost; // the function whose reply is lost
        bool answersStop;
        std::vector<int> written;
        const char* message; // null: STOP's own failure
    } cases[] = {
        {"RUN's write lost, drive answering again", 0x06, true, {0x0001, 0x0000}, "Station Num 1 did not answer RUN: TimeOut!"},
        {"RUN's read lost, drive answering again", 0x03, true, {0x0000}, "Station Num 1: RUN failed: TimeOut!"},
        {"RUN's write lost, drive silent", 0x06, false, {0x0001}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        script.Clear();
        drive.SetRegister(1, 0x2501, 0x0000);
        drive.ClearLog();
        auto armed = std::make_shared<std::atomic<bool>>(true);
        drive.AddHandler([this, armed, &c](int station, const VirtualDrive::Frame& request)
                             -> std::optional<VirtualDrive::Frame> {
            if (request[1] != c.lost || !armed->exchange(false))
                return std::nullopt;
            if (request[1] == 0x06)
                drive.SetRegister(station, Word(request, 2), std::uint16_t(Word(request, 4)));
            drive.SetSwitchedOff(station, !c.answersStop);
            QMetaObject::invokeMethod(panel.get(), [this] { Click(1076); }, Qt::QueuedConnection);
            return VirtualDrive::Frame {}; // silent
        });
        Press(1075); // RUN
        drive.SetSwitchedOff(1, false);
        EXPECT_EQ(Written(0x2501), c.written);
        if (c.message) {
            EXPECT_FALSE(drive.Register(1, 0x2501) & 1) << "running";
            EXPECT_EQ(script.Messages(), QStringList {QString::fromUtf8(c.message)});
            EXPECT_TRUE(panel->IsPolling());
            EXPECT_EQ(port.LostResult(), 0);
        } else {
            EXPECT_TRUE(drive.Register(1, 0x2501) & 1);
            ASSERT_EQ(script.Messages().size(), 1);
            EXPECT_EQ(script.Messages().front(), QStringLiteral("Station Num 1 TimeOut!\n") + FormatString(62484, 1))
                << "STOP went out unanswered";
        }
    }
}

// STOP that cannot go out (the link down), that the drive refuses, does not
// answer or whose echo comes cut short (it may have stopped) says which
// station may still run, in the tool's words (after the failure, where STOP
// went out): that it did not take STOP only where that is known. Nothing
// shows as stopped: the jogs name the word STOP read where the drive refused
// it, else nothing.
TEST_F(MonitorControl, StopNotTakenNamesTheStationAndShowsNothingStopped)
{
    const struct {
        const char* name;
        const PanelToolSettings& tool;
        const char* bundle;
        int stop;
        const char* notTaken;
        const char* notAnswered;
    } tools[] = {
        {"Orca", OrcaPanelSettings(), ORCA_APP_DIR "/Orca_Res.rcc", 1076, "Station NO: 2 did not take STOP",
         "Station NO: 2 did not answer STOP"},
        {"Lynx", LynxPanelSettings(), LYNX_APP_DIR "/ResDll.rcc", 1007, "站号2未执行停止命令", "站号2未回应停止命令"},
        {"Wren", WrenPanelSettings(), WREN_APP_DIR "/ResDll.rcc", 1076, "Station Num 2 did not take STOP",
         "Station Num 2 did not answer STOP"},
    };
    enum class Line { Down, Silent, Refused, EchoCut, CutThenRefused };
    const struct {
        const char* how;
        Line line;
        bool stops; // the drive took STOP
    } ways[] = {
        {"link down", Line::Down, false},
        {"drive silent", Line::Silent, false},
        {"STOP refused", Line::Refused, false},
        {"STOP's echo cut short", Line::EchoCut, true},
        {"STOP's first echo cut short, its second try refused", Line::CutThenRefused, true},
    };
    const auto orcaAgain = qScopeGuard([] { ResourceBundle::Load(QStringLiteral(ORCA_APP_DIR "/Orca_Res.rcc")); });
    for (const auto& t : tools) {
        ASSERT_TRUE(ResourceBundle::Load(QString::fromLatin1(t.bundle)));
        for (const auto& way : ways) {
            SCOPED_TRACE(testing::Message() << t.name << ", " << way.how);
            drive.ClearFaults();
            drive.SetRegister(2, 0x2501, 0x0011); // running, jogging forward
            script.Clear();
            host.port = &port;
            Open(t.tool);
            panel->m_nStation = 2;
            panel->OnTimer(CMonitorControlDlg::kPollTimer);
            const std::vector<std::uint16_t> jogs = panel->m_wJogState;
            switch (way.line) {
            case Line::Down: host.port = nullptr; break;
            case Line::Silent: drive.SetSwitchedOff(2, true); break;
            case Line::Refused: drive.InjectFault(2, {Fault::Exception, 4, 0, 0, true}, 0x2501, 0x2501); break;
            case Line::EchoCut:
                // Both of STOP's tries.
                for (int tries = 0; tries < 2; ++tries)
                    drive.DropAnswerOnce({0x02, 0x06, 0x25, 0x01}, {}, 5);
                break;
            case Line::CutThenRefused:
                // The first try may have been taken: the second's refusal
                // says nothing of it.
                drive.DropAnswerOnce(
                    {0x02, 0x06, 0x25, 0x01},
                    [this](const VirtualDrive::Frame&) {
                        drive.InjectFault(2, {Fault::Exception, 4, 0, 0, true}, 0x2501, 0x2501, 1);
                    },
                    5);
                break;
            }
            Press(t.stop);
            ASSERT_EQ(script.Messages().size(), 1);
            const QString& message = script.Messages().front();
            if (way.line == Line::Down)
                EXPECT_TRUE(message.startsWith(QString::fromUtf8(t.notTaken))) << message.toStdString();
            else
                EXPECT_TRUE(!message.startsWith(QString::fromUtf8(way.line == Line::Refused ? t.notTaken : t.notAnswered))
                            && message.contains(QString::fromUtf8(way.line == Line::Refused ? t.notTaken : t.notAnswered)))
                    << "after the failure: " << message.toStdString();
            if (way.line == Line::Silent || way.line == Line::EchoCut || way.line == Line::CutThenRefused) {
                EXPECT_FALSE(message.contains(QString::fromUtf8(t.notTaken))) << message.toStdString();
            }
            EXPECT_EQ(panel->m_wJogState,
                      way.line == Line::Refused ? jogs : std::vector<std::uint16_t>(jogs.size(), 0xFFFF));
            drive.SetSwitchedOff(2, false);
            std::uint16_t stopClears = 0;
            for (const CommandButton& button : t.tool.control.commands)
                stopClears |= button.IsStop() ? button.mask : 0;
            EXPECT_EQ(drive.Register(2, 0x2501), way.stops ? 0x0011 & ~stopClears : 0x0011);
        }
    }
    drive.ClearFaults();
    host.port = &port;
}

// STOP on a drive that its own read finds stopped leaves nothing running:
// its write's failure, lost, cut short or refused, is said without a motor
// that may still run.
TEST_F(MonitorControl, AStopThatFailsOnAStoppedDriveSaysNoMotorMayRun)
{
    const struct {
        const char* name;
        const PanelToolSettings& tool;
        const char* bundle;
        int stop;
    } tools[] = {
        {"Orca", OrcaPanelSettings(), ORCA_APP_DIR "/Orca_Res.rcc", 1076},
        {"Lynx", LynxPanelSettings(), LYNX_APP_DIR "/ResDll.rcc", 1007},
        {"Wren", WrenPanelSettings(), WREN_APP_DIR "/ResDll.rcc", 1076},
    };
    const auto orcaAgain = qScopeGuard([] { ResourceBundle::Load(QStringLiteral(ORCA_APP_DIR "/Orca_Res.rcc")); });
    const VirtualDrive::Frame write {0x01, 0x06, 0x25, 0x01};
    for (const auto& t : tools) {
        ASSERT_TRUE(ResourceBundle::Load(QString::fromLatin1(t.bundle)));
        for (const int kept : {0, 5, -1}) {
            SCOPED_TRACE(testing::Message() << t.name << (kept < 0 ? ", refused" : kept ? ", echo cut" : ", echo lost"));
            drive.ClearFaults();
            drive.SetRegister(1, 0x2501, 0x0002); // stopped, reverse
            script.Clear();
            Open(t.tool);
            for (int tries = 0; tries < 2; ++tries) {
                if (kept >= 0)
                    drive.DropAnswerOnce(write, {}, kept);
            }
            if (kept < 0)
                drive.InjectFault(1, {Fault::Exception, 4, 0, 0, true}, 0x2501, 0x2501);
            Press(t.stop);
            ASSERT_EQ(script.Messages().size(), 1);
            const QString message = script.Messages().front();
            for (const unsigned mayRun : {t.tool.control.stopFailure.notTaken, t.tool.control.stopFailure.notAnswered})
                EXPECT_FALSE(message.contains(FormatString(mayRun, 1))) << message.toStdString();
            EXPECT_FALSE(message.isEmpty());
            panel.reset();
        }
    }
    drive.ClearFaults();
}

// STOP unanswered says its motor may still run; a STOP pressed behind that
// message once the drive answers again is taken, and the message says
// nothing untrue any more: the failure alone.
TEST_F(MonitorControl, TheMayStillRunNoteGoesWhenAStopBehindItIsTaken)
{
    const auto orcaAgain = qScopeGuard([] { ResourceBundle::Load(QStringLiteral(ORCA_APP_DIR "/Orca_Res.rcc")); });
    ASSERT_TRUE(ResourceBundle::Load(QStringLiteral(WREN_APP_DIR "/ResDll.rcc")));
    drive.SetSeries(1, DriveSeries::Wren);
    drive.SetRegister(1, 0x2501, 0x0001); // running
    Open(WrenPanelSettings());
    panel->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    QWidget* stop = panel->GetDlgItem(1076);
    const QPoint stopAt = stop->mapTo(panel.get(), stop->rect().center());
    script.AnswerMessageBox(IDOK, [this, stopAt] {
        drive.SetSwitchedOff(1, false);
        StopInput::PressBehindModal(panel->windowHandle(), stopAt);
    });
    drive.SetSwitchedOff(1, true);
    Press(1076);
    EXPECT_EQ(script.Messages(), QStringList {QStringLiteral("Station Num 1 TimeOut!")});
    EXPECT_EQ(drive.Register(1, 0x2501), 0);
}

// A command that runs the motor (RUN, a jog) whose write went out and whose
// answer was lost or came cut short may have been taken: its failure says,
// in each tool's words, that the motor may run and how to stop it. A command
// that runs nothing (FWD of a stopped drive), or one the drive refused, says
// its failure alone.
TEST_F(MonitorControl, ARunWhoseAnswerWasLostSaysTheMotorMayRun)
{
    const struct {
        const char* how;
        const PanelToolSettings& tool;
        const char* bundle;
        DriveSeries series;
        int button;
        const char* note; // none: the failure alone
    } cases[] = {
        {"Wren RUN", WrenPanelSettings(), WREN_APP_DIR "/ResDll.rcc", DriveSeries::Wren, 1075,
         "Station Num 1 did not answer RUN: its motor may be running. Press STOP, or stop it with the STOP key on the "
         "drive."},
        {"Lynx forward jog", LynxPanelSettings(), LYNX_APP_DIR "/ResDll.rcc", DriveSeries::Lynx, 1081,
         "站号1未回应正转点动命令, 电机可能正在运行! 请按停止, 或按变频器操作面板上的STOP键停机."},
        {"Orca RUN", OrcaPanelSettings(), ORCA_APP_DIR "/Orca_Res.rcc", DriveSeries::Orca, 1075,
         "Station NO: 1 did not answer RUN: its motor may be running. Press STOP, or stop it with the STOP key on the "
         "drive."},
        {"Orca FWD, stopped", OrcaPanelSettings(), ORCA_APP_DIR "/Orca_Res.rcc", DriveSeries::Orca, 1077, nullptr},
    };
    const struct {
        const char* how;
        int keptBytes; // of the echo; 0: none
        bool refused;
    } answers[] = {{"lost", 0, false}, {"cut short", 5, false}, {"cut to its last byte", 7, false}, {"refused", 0, true}};
    const auto orcaAgain = qScopeGuard([] { ResourceBundle::Load(QStringLiteral(ORCA_APP_DIR "/Orca_Res.rcc")); });
    for (const auto& c : cases) {
        for (const auto& answer : answers) {
            SCOPED_TRACE(testing::Message() << c.how << ", " << answer.how);
            ASSERT_TRUE(ResourceBundle::Load(QString::fromLatin1(c.bundle)));
            drive.ClearFaults();
            drive.SetSeries(1, c.series);
            drive.SetRegister(1, 0x2501, 0x0002); // stopped, reverse
            script.Clear();
            Open(c.tool);
            panel->OnTimer(CMonitorControlDlg::kPollTimer); // the jogs named
            if (answer.refused)
                drive.InjectFault(1, {Fault::Exception, 4, 0, 0, true}, 0x2501, 0x2501);
            else
                drive.DropAnswerOnce({0x01, 0x06, 0x25, 0x01}, {}, answer.keptBytes);
            Press(c.button);
            EXPECT_EQ(drive.Register(1, 0x2501) != 0x0002, !answer.refused) << "the drive took it";
            ASSERT_EQ(script.Messages().size(), 1);
            const QStringList lines = script.Messages().front().split(u'\n');
            const QStringList note = c.note && !answer.refused ? QStringList {QString::fromUtf8(c.note)} : QStringList {};
            EXPECT_EQ(lines.mid(1), note) << lines.join(u'|').toStdString();
            panel.reset();
        }
    }
    drive.ClearFaults();
}

// A jog's release the drive refused, or that wrote nothing (the word's read
// failed), leaves the motor jogging, and one whose answer was lost or cut
// short may, unless its read back finds it released: its failure says, in
// each tool's words, that the motor may still run and how to stop it, and a
// STOP taken behind the message takes that back.
TEST_F(MonitorControl, AJogsReleaseThatFailedSaysTheMotorMayStillRun)
{
    const struct {
        const char* how;
        const PanelToolSettings& tool;
        const char* bundle;
        DriveSeries series;
        int stop;
        const char* notAnswered;
        const char* notTaken;
    } tools[] = {
        {"Wren", WrenPanelSettings(), WREN_APP_DIR "/ResDll.rcc", DriveSeries::Wren, 1076,
         "Station Num 1 did not answer Stop jog forward: its motor may still run. Press STOP, or stop it with the "
         "STOP key on the drive.",
         "Station Num 1 did not take Stop jog forward: its motor may still run. Press STOP, or stop it with the STOP "
         "key on the drive."},
        {"Lynx", LynxPanelSettings(), LYNX_APP_DIR "/ResDll.rcc", DriveSeries::Lynx, 1007,
         "站号1未回应停止正转点动命令, 电机可能仍在运行! 请按停止, 或按变频器操作面板上的STOP键停机.",
         "站号1未执行停止正转点动命令, 电机可能仍在运行! 请按停止, 或按变频器操作面板上的STOP键停机."},
    };
    const VirtualDrive::Frame write {0x01, 0x06, 0x25, 0x01};
    const VirtualDrive::Frame read {0x01, 0x03, 0x25, 0x01};
    enum class Note { None, NotAnswered, NotTaken };
    const struct {
        const char* how;
        VirtualDrive::Frame lost; // the request whose answer goes wrong
        int keptBytes;            // of its answer; 0: none
        bool refused;
        bool readBackLost;
        bool taken; // the drive took the release
        Note note;
    } answers[] = {
        {"lost, read back", write, 0, false, false, true, Note::None},
        {"cut short, read back", write, 6, false, false, true, Note::None},
        {"lost, its read back lost", write, 0, false, true, true, Note::NotAnswered},
        {"refused", write, 0, true, false, false, Note::NotTaken},
        {"its word's read lost", read, 0, false, false, false, Note::NotTaken},
    };
    const auto orcaAgain = qScopeGuard([] { ResourceBundle::Load(QStringLiteral(ORCA_APP_DIR "/Orca_Res.rcc")); });
    for (const auto& t : tools) {
        for (const auto& answer : answers) {
            for (const bool stopBehind : {false, true}) {
                SCOPED_TRACE(testing::Message() << t.how << ", " << answer.how << (stopBehind ? ", STOP behind" : ""));
                ASSERT_TRUE(ResourceBundle::Load(QString::fromLatin1(t.bundle)));
                drive.ClearFaults();
                drive.SetSeries(1, t.series);
                drive.SetRegister(1, 0x2501, 0x0010); // jogging forward
                script.Clear();
                Open(t.tool);
                panel->OnTimer(CMonitorControlDlg::kPollTimer); // the jog's caption offers its release
                panel->show();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
                if (answer.refused)
                    drive.InjectFault(1, {Fault::Exception, 4, 0, 0, true}, 0x2501, 0x2501, 1);
                else
                    drive.DropAnswerOnce(
                        answer.lost,
                        [this, &answer, read](const VirtualDrive::Frame&) {
                            if (answer.readBackLost)
                                drive.DropAnswerOnce(read);
                        },
                        answer.keptBytes);
                if (stopBehind) {
                    QWidget* stop = panel->GetDlgItem(t.stop);
                    const QPoint stopAt = stop->mapTo(panel.get(), stop->rect().center());
                    script.AnswerMessageBox(IDOK, [this, stopAt] {
                        StopInput::PressBehindModal(panel->windowHandle(), stopAt);
                    });
                }
                Press(1081);
                ASSERT_EQ(script.Messages().size(), 1);
                const QStringList lines = script.Messages().front().split(u'\n');
                QStringList notes;
                if (!stopBehind && answer.note != Note::None)
                    notes << QString::fromUtf8(answer.note == Note::NotAnswered ? t.notAnswered : t.notTaken);
                const QStringList said = lines.mid(answer.readBackLost ? 2 : 1); // the read back's failure first
                EXPECT_EQ(said, notes) << lines.join(u'|').toStdString();
                EXPECT_EQ(drive.Register(1, 0x2501), stopBehind || answer.taken ? 0x0000 : 0x0010);
                panel.reset();
            }
        }
    }
    drive.ClearFaults();
}

// A frequency finer than the drive's steps of 0.01 Hz is refused for its
// steps, not for a range that holds it, naming the station; nothing is sent.
TEST_F(MonitorControl, PanelFrequencyFinerThanTheStepsIsRefusedNamingThem)
{
    const struct {
        const char* name;
        const PanelToolSettings& tool;
        const char* bundle;
        const char* message;
    } tools[] = {
        {"Orca", OrcaPanelSettings(), ORCA_APP_DIR "/Orca_Res.rcc",
         "Station NO: 2 counts frequencies in steps of 0.01 Hz: Frequency Setting 25.555 cannot be sent to it as it is. "
         "Nothing was written."},
        {"Lynx", LynxPanelSettings(), LYNX_APP_DIR "/ResDll.rcc", "站号2的频率以0.01 Hz为单位: 设定频率 25.555 无法按原样发送给它. 未写入任何数据."},
        {"Wren", WrenPanelSettings(), WREN_APP_DIR "/ResDll.rcc",
         "Station Num 2 counts frequencies in steps of 0.01 Hz: Frequency Setting 25.555 cannot be sent to it as it is. "
         "Nothing was written."},
    };
    const auto orcaAgain = qScopeGuard([] { ResourceBundle::Load(QStringLiteral(ORCA_APP_DIR "/Orca_Res.rcc")); });
    drive.SetRegister(2, 0x000C, 6000); // 00-12 and 00-13 in hundredths of a hertz
    drive.SetRegister(2, 0x000D, 0);
    for (const auto& t : tools) {
        SCOPED_TRACE(t.name);
        ASSERT_TRUE(ResourceBundle::Load(QString::fromLatin1(t.bundle)));
        script.Clear();
        Open(t.tool);
        panel->m_nStation = 2;
        for (const char* text : {"25.555", "025.5550"}) {
            SCOPED_TRACE(text);
            script.Clear();
            panel->Item<QLineEdit>(1177)->setText(QString::fromLatin1(text));
            Press(1082);
            EXPECT_EQ(script.Messages(), QStringList {QString::fromUtf8(t.message).replace(QStringLiteral("25.555"), QString::fromLatin1(text))});
            EXPECT_TRUE(drive.Log().empty());
        }
        // Its own steps go out.
        panel->Item<QLineEdit>(1177)->setText(QStringLiteral("25.55"));
        Press(1082);
        EXPECT_EQ(Written(0x2502), std::vector<int> {2555});
    }
}

// The frequency boxes of the three control panels and the three keypads
// type alike: no key is dropped, whatever the text, and Set (Enter in the
// keypad's box) judges the whole text by one rule against the limits it
// reads: a text that is no frequency beeps and shows that range, one beyond
// it shows the tool's range message, and nothing is sent; a frequency in
// range goes out exactly.
TEST_F(MonitorControl, TheSixFrequencyBoxesTypeAndJudgeAlike)
{
    const struct {
        const char* name;
        const PanelToolSettings& tool;
        int upperLimit; // 0x000C: Orca 100.0 % of 60.0 Hz, else hundredths of a hertz
        int freqSourceComm;
    } tools[] = {
        {"Orca", OrcaPanelSettings(), 1000, 3},
        {"Lynx", LynxPanelSettings(), 6000, 5},
        {"Wren", WrenPanelSettings(), 6000, 5},
    };
    const struct {
        const char* typed;
        int sent;             // -1: nothing
        bool beyond;          // refused with the tool's range message, else with the beep and range
    } texts[] = {
        {"-5", -1, false},  {"1e2", -1, false}, {"0x10", -1, false}, {"1.2.3", -1, false}, {"5a", -1, false},
        {".", -1, false},   {"", -1, false},    {"12.345", -1, false}, {"60.01", -1, true}, {"650", -1, true},
        {"12.34", 1234, false}, {"0.29", 29, false}, {"60", 6000, false},
        // zeros in front and beyond the hundredths change nothing
        {"060.00", 6000, false}, {"0012.340", 1234, false}, {"060.01", -1, true},
    };
    for (const auto& t : tools) {
        drive.SetRegister(1, 0x0002, 2);
        drive.SetRegister(1, 0x0005, std::uint16_t(t.freqSourceComm));
        drive.SetRegister(1, 0x000C, std::uint16_t(t.upperLimit));
        drive.SetRegister(1, 0x000D, 0);
        Open(t.tool);
        auto keypad = std::make_unique<CKeyPadDlg>(t.tool.keypad, host);
        keypad->Create();
        keypad->KillTimer(CKeyPadDlg::kPollTimer);
        keypad->OnTimer(CKeyPadDlg::kPollTimer); // the first poll: the source and the limits
        ASSERT_TRUE(QTest::qWaitFor([&] { return !keypad->IsTickRunning(); }, 5000));

        const struct {
            const char* box;
            QLineEdit* edit;
            std::function<void()> set;
            unsigned beyondRange;
            unsigned finerThanSteps;
            QString name; // as the steps' message names the box
        } boxes[] = {
            {"panel", panel->Item<QLineEdit>(1177), [&] { Press(1082); }, t.tool.control.beyondRange,
             t.tool.control.finerThanSteps, t.tool.control.values.front().label.chopped(
                 t.tool.control.values.front().label.endsWith(u':') ? 1 : 0)},
            {"keypad", keypad->m_FreqEdit, [&] { QTest::keyClick(keypad->m_FreqEdit, Qt::Key_Return); },
             t.tool.keypad.beyondRange, t.tool.keypad.finerThanSteps, QStringLiteral("FREQ.SET")},
        };
        for (const auto& box : boxes) {
            for (const auto& text : texts) {
                SCOPED_TRACE(testing::Message() << t.name << " " << box.box << " \"" << text.typed << "\"");
                box.edit->selectAll();
                QTest::keyClick(box.edit, Qt::Key_Backspace);
                QTest::keyClicks(box.edit, QString::fromLatin1(text.typed));
                EXPECT_EQ(box.edit->text(), text.typed);
                drive.ClearLog();
                script.Clear();
                box.set();
                EXPECT_EQ(Written(0x2502), text.sent < 0 ? std::vector<int> {} : std::vector<int> {text.sent});
                const QStringList messages = script.Messages();
                // Finer than the drive's steps: said so, before any frame
                // (PanelFrequencyFinerThanTheStepsIsRefusedNamingThem).
                if (QByteArrayView(text.typed) == "12.345") {
                    EXPECT_EQ(messages, QStringList {FormatString(box.finerThanSteps, 1, "0.01 Hz",
                                                                  box.name.toUtf8().constData(), "12.345")});
                    EXPECT_TRUE(drive.Log().empty());
                    continue;
                }
                // Either refusal names the limits the same way; a value beyond
                // them has the tool's message too, the limits under it.
                if (text.beyond) {
                    EXPECT_EQ(messages, QStringList {LoadString(box.beyondRange) + QStringLiteral("\n0.00~60.00")});
                } else if (text.sent < 0) {
                    EXPECT_EQ(messages, QStringList {});
                }
                if (text.sent < 0) {
                    EXPECT_EQ(DroppedKeyHint(), "0.00~60.00");
                }
            }
        }
    }
}

} // namespace
