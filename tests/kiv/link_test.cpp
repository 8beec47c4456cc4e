/*
 * Tests the path from the link settings to a started tool, against a virtual drive on a port of
 * its own. The Link command takes the settings from its dialog and saves them to comfile.ini; the
 * Identify command uses those the app already holds and writes no file. Both then read the drive's
 * series, close the port and start the matching tool with the settings on its command line.
 * Starts() gives the recorded command lines, and the script answers dialogs and collects messages.
 */
#include "kiv/commandids.h"
#include "kiv/linkdlg.h"
#include "support/kivappfixture.h"
#include "testing/virtualdrive.h"

#include <QComboBox>

namespace {

using namespace kiv;

class KivLink : public KivFixture {
protected:
    void SetUp() override
    {
        KivFixture::SetUp();
        InstallTools();
        Start();
    }
    QString ComFile() const { return AppDir() + QStringLiteral("/comfile.ini"); }
    // The Link dialog filled as the user would, then Link pressed.
    void AnswerLink(const QString& port, const char* station, ModalScript::Fills more = {})
    {
        // Port and station come first and the caller's extra fills are added behind them.
        ModalScript::Fills fills {{CLinkDlg::IDC_PORT, port}, {CLinkDlg::IDC_STATIONS, QString::fromLatin1(station)}};
        fills.insert(fills.end(), more.begin(), more.end());
        script.AnswerDialog(CLinkDlg::kTemplateId, IDOK, fills);
    }
    // Counts the requests with function 0x03 and address 0x252F, high byte first, which tells how
    // often the drive was asked for its series. Each comparison adds 0 or 1. Every logged request
    // must hold at least four bytes.
    static int SeriesReads(const VirtualDrive& drive)
    {
        int reads = 0;
        for (const VirtualDrive::LogEntry& entry : drive.Log())
            reads += entry.request[1] == 0x03 && entry.request[2] == 0x25 && entry.request[3] == 0x2F;
        return reads;
    }
};

TEST_F(KivLink, TheStationIsOneNumberFrom1To32)
{
    // Leading zeros do not count: "007" is 7, and "000000099" is refused for being over 32, not
    // for its length. "000" is a proper number too, so it gets the range message of "0".
    const struct {
        const char* text;
        const char* message; // null: accepted
        int station;
    } cases[] = {
        {"1", nullptr, 1},
        {"32", nullptr, 32},
        {"007", nullptr, 7},
        {"", "站号不能为空!", 0},
        {"1,3", "站号必须为整数!!", 0},
        {" 5", "站号必须为整数!!", 0},
        {"-1", "站号必须为整数!!", 0},
        {"33", "站号不能大于32!!", 0},
        {"000000099", "站号不能大于32!!", 0},
        // Station 0 is every drive at once: none answers the identification.
        {"0", "站号必须为1到32的整数!!", 0},
        {"000", "站号必须为1到32的整数!!", 0},
    };
    for (const auto& c : cases) {
        script.Clear();
        CLinkDlg dlg(*app);
        dlg.Create();
        dlg.SetDlgItemText(CLinkDlg::IDC_STATIONS, QString::fromLatin1(c.text));
        // Cancel checks the station as well: a refused text leaves the dialog open with one
        // message, an accepted one ends it and fills m_nStation.
        dlg.PressButton(IDCANCEL);
        if (c.message) {
            EXPECT_FALSE(dlg.IsEnded()) << c.text;
            EXPECT_EQ(script.Messages(), QStringList {QString::fromUtf8(c.message)}) << c.text;
        } else {
            EXPECT_TRUE(dlg.IsEnded()) << c.text;
            EXPECT_EQ(dlg.m_nStation, c.station);
            EXPECT_TRUE(script.Messages().isEmpty()) << c.text;
        }
    }
}

TEST_F(KivLink, TheDialogShowsTheSavedSettingsAndGivesThemBack)
{
    // Each value differs from the program's defaults, so a control that was never filled would
    // show up.
    app->m_strPort = "/dev/pts/99";
    app->m_nBaud = 38400;
    app->m_nDataBits = 7;
    app->m_nParity = 2;
    app->m_nStopBits = 2;
    app->m_nStation = 12;
    app->m_nFreqIndex = 1;
    CLinkDlg dlg(*app);
    dlg.Create();
    EXPECT_EQ(dlg.IsDlgButtonChecked(1014), 1);
    EXPECT_EQ(dlg.IsDlgButtonChecked(CLinkDlg::IDC_DATA_7), 1);
    EXPECT_EQ(dlg.IsDlgButtonChecked(CLinkDlg::IDC_PARITY_EVEN), 1) << "even parity is the first radio";
    EXPECT_EQ(dlg.IsDlgButtonChecked(1068), 1);
    EXPECT_EQ(dlg.GetDlgItemText(CLinkDlg::IDC_STATIONS), "12");
    EXPECT_EQ(dlg.Item<QComboBox>(CLinkDlg::IDC_FREQUENCY)->currentIndex(), 1);
    EXPECT_EQ(dlg.m_cbPort->currentText(), "/dev/pts/99");
    // Moves the controls' state into the dialog's members, which GetSettings then reads, so it has
    // to come first. Parity must be mapped back as well: the first radio button stands for the
    // value 2.
    ASSERT_TRUE(dlg.UpdateData(TRUE));
    QString port;
    int baud = 0, dataBits = 0, parity = 0, stopBits = 0;
    dlg.GetSettings(port, baud, dataBits, parity, stopBits);
    EXPECT_EQ(port, "/dev/pts/99");
    EXPECT_EQ(std::vector<int>({baud, dataBits, parity, stopBits}), std::vector<int>({38400, 7, 2, 2}));
}

TEST_F(KivLink, CloseTakesOnlyTheStation)
{
    // The station goes into the app even though the dialog is cancelled, but it stays in memory:
    // no file is written and no tool starts.
    script.AnswerDialog(CLinkDlg::kTemplateId, IDCANCEL, {{CLinkDlg::IDC_STATIONS, QStringLiteral("5")}});
    Run(ID_LINK);
    EXPECT_EQ(app->m_nStation, 5);
    EXPECT_FALSE(QFile::exists(ComFile()));
    EXPECT_TRUE(Starts().isEmpty());
}

TEST_F(KivLink, TheDriveNamesTheToolThatStartsLinked)
{
    const struct {
        DriveSeries series;
        const char* tool;
        int code;
    } cases[] = {
        {DriveSeries::Orca, "Orca-Paramate", 0x0300},
        {DriveSeries::Lynx, "Lynx-Paramate", 0x0200},
        {DriveSeries::Wren, "Wren-Paramate", 0x0100},
    };
    for (const auto& c : cases) {
        // Starts add up in the record file, so it is removed to leave only this case's line.
        QFile::remove(RecordFile());
        VirtualDrive drive(c.series, {3});
        const QString port = QString::fromStdString(drive.PortPath());
        AnswerLink(port, "3", {{1202, true}, {1267, true}, {CLinkDlg::IDC_FREQUENCY, 1}});
        Run(ID_LINK);
        // Behind "2;" come the same five values that go to comfile.ini, joined by semicolons:
        // port, 19200, 801, station 3 and frequency index 1.
        EXPECT_EQ(Starts(), QStringList {QStringLiteral("%1|0|2;%2;19200;801;3;1").arg(QLatin1String(c.tool), port)});
        EXPECT_EQ(app->m_nSeries, c.code);
        // The link is handed over to the tool, so this program no longer counts itself as linked.
        EXPECT_EQ(app->m_bLinked, 0);
        EXPECT_FALSE(g_Serial.IsOpen()) << "the tool opens the port itself";
        EXPECT_EQ(ReadFile(ComFile()), (port + "\n19200\n801\n3\n1\n").toLocal8Bit());
        EXPECT_EQ(SeriesReads(drive), 1);
        EXPECT_TRUE(script.Messages().isEmpty());
    }
}

TEST_F(KivLink, EveryLinkIdentifiesTheDriveAgain)
{
    VirtualDrive drive(DriveSeries::Lynx, {1});
    const QString port = QString::fromStdString(drive.PortPath());
    // With the flag already set, a command that trusted it would skip the series read, and the
    // count below would fall short of 2.
    app->m_bLinked = 1; // a link not handed over yet
    AnswerLink(port, "1");
    Run(ID_LINK);
    // The drive changes its series between the runs, so a remembered series would start the Lynx
    // tool twice.
    drive.SetSeries(1, DriveSeries::Orca);
    Run(ID_LINK);
    EXPECT_EQ(SeriesReads(drive), 2);
    // Must stop the test on a mismatch, because the next lines index both entries.
    ASSERT_EQ(Starts().size(), 2);
    EXPECT_TRUE(Starts()[0].startsWith("Lynx-Paramate|0|2;"));
    EXPECT_TRUE(Starts()[1].startsWith("Orca-Paramate|0|2;"));
}

TEST_F(KivLink, IdentifyUsesTheSavedSettingsAndKeepsTheFile)
{
    VirtualDrive drive(DriveSeries::Wren, {7});
    app->m_strPort = QString::fromStdString(drive.PortPath());
    app->m_nStation = 7;
    // -1 has to reach the command line unchanged. Baud rate and frame are not set here, so the
    // defaults 9600 and 801 appear.
    app->m_nFreqIndex = -1;
    Run(ID_IDENTIFY);
    EXPECT_EQ(Starts(), QStringList {"Wren-Paramate|0|2;" + app->m_strPort + ";9600;801;7;-1"});
    EXPECT_FALSE(QFile::exists(ComFile()));
    EXPECT_FALSE(g_Serial.IsOpen());
}

TEST_F(KivLink, AnUnknownSeriesIsReportedAndNothingIsLinked)
{
    VirtualDrive drive(DriveSeries::Orca, {1});
    // The known codes are 0x0100, 0x0200 and 0x0300, so 0x0400 matches no tool.
    drive.SetRegister(1, VirtualDrive::kSeriesRegister, 0x0400);
    app->m_strPort = QString::fromStdString(drive.PortPath());
    Run(ID_IDENTIFY);
    EXPECT_EQ(script.Messages(), QStringList {QString::fromUtf8("无法识别的变频器系列 (0x0400), 没有启动任何工具!")});
    EXPECT_EQ(app->m_nSeries, 0x0400);
    EXPECT_EQ(app->m_bLinked, 0);
    // The unknown code stays in m_nSeries, but a tool started by hand gets "|0|0" and no settings,
    // unlike the "|0|2;" of a linked start.
    Run(ID_START_ORCA);
    EXPECT_EQ(Starts(), QStringList {"Orca-Paramate|0|0"});
}

TEST_F(KivLink, FailuresAreReportedAndStartNothing)
{
    VirtualDrive drive(DriveSeries::Orca, {1});
    const QString port = QString::fromStdString(drive.PortPath());
    // The first four cases spoil the reply of a working drive. The last two inject no fault:
    // station 0 gets no answer, and the missing port fails on opening, with the system's reason in
    // the message.
    const struct {
        const char* what;
        QString port;
        int station;
        VirtualDrive::Fault fault;
        const char* message;
    } cases[] = {
        {"no reply", port, 1, {VirtualDrive::Fault::NoReply}, "通信错误！"},
        {"bad CRC", port, 1, {VirtualDrive::Fault::BadCrc}, "通信错误！"},
        {"exception", port, 1, {VirtualDrive::Fault::Exception, 2}, "通信错误！"},
        {"count of another read", port, 1, {VirtualDrive::Fault::WrongEcho}, "通信错误！"},
        {"station 0", port, 0, {}, "通信错误！"},
        {"no port", QStringLiteral("/dev/kiv-no-such-port"), 1, {},
         "串口打开失败!\n/dev/kiv-no-such-port: No such file or directory"},
    };
    for (const auto& c : cases) {
        script.Clear();
        // One drive serves all cases, so a fault left from the previous one must not reach the
        // next.
        drive.ClearFaults();
        if (c.fault.kind != VirtualDrive::Fault::None)
            drive.InjectFault(1, c.fault);
        app->m_strPort = c.port;
        app->m_nStation = c.station;
        Run(ID_IDENTIFY);
        EXPECT_EQ(script.Messages(), QStringList {QString::fromUtf8(c.message)}) << c.what;
        EXPECT_EQ(app->m_bLinked, 0) << c.what;
        EXPECT_FALSE(g_Serial.IsOpen()) << c.what;
    }
    // Checked once after the loop, as the record would hold a start from any of the cases.
    EXPECT_TRUE(Starts().isEmpty());
    EXPECT_FALSE(QFile::exists(CurFile()));
}

} // namespace
