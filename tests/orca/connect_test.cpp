/*
 * Drives the Connect command of the main frame against a simulated drive with stations 1 and 2. A
 * test sets registers or faults, queues an answer for the modal Link dialog, runs the command, and
 * then checks the messages, the frame's link fields, the status panes and the parameter list. The
 * answer must be queued before the command runs, because the command returns only after the dialog
 * has ended. A link comes up whole or not at all: a failed one leaves the port object in place but
 * closed, while Unlink removes it.
 */
#include "orca/commandids.h"
#include "orca/linkdlg.h"
#include "orca/mainframe.h"
#include "orca/orcadoc.h"
#include "orca/parameterframe.h"
#include "orca/parameterview.h"
#include "orca/paramlistctrl.h"
#include "platform/serialports.h"
#include "support/linkdialog.h"
#include "support/testtimeouts.h"
#include "testing/modalscript.h"
#include "testing/virtualdrive.h"

#include <QComboBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using orca::CLinkDlg;
using orca::CMainFrame;

// The number by which the script matches an answer to the Link dialog.
constexpr int kLinkDialog = 207;

// Holds a frame with an open document and a short-timeout port, ready for Connect but not yet
// linked. The helpers run the command and check the unlinked state that the failure tests share.
class OrcaConnect : public ::testing::Test {
protected:
    OrcaConnect()
        : drive(DriveSeries::Orca, {1, 2})
    {
    }

    void SetUp() override
    {
        // Fatal checks: without a running drive or a loaded frame, the later steps and the tests
        // have nothing to work on.
        ASSERT_TRUE(drive.IsRunning());
        ASSERT_TRUE(frame.LoadFrame(128));
        frame.m_Context.m_pCurrentDoc = &doc;
        frame.ShowChildFrame(1);
        // The port is created here, ahead of the command, so that Connect finds one with short
        // time-outs and tests of silent stations stay quick.
        UseQuickPort();
    }

    // Time-outs stay short; the frame keeps this port object until Unlink.
    void UseQuickPort() { frame.CreatePort().SetupReadTimeouts(kTestReplyTimeoutMs, kTestCharacterGapMs); }

    QString PortPath() const { return QString::fromStdString(drive.PortPath()); }

    // Runs Connect with the Link dialog answered: the drive's port, the
    // station text, then Link.
    void Connect(const QString& stations)
    {
        // Queued first, since RunCommand blocks in the dialog until this answer presses Link.
        script.AnswerDialog(kLinkDialog, IDOK, {{CLinkDlg::IDC_PORT, PortPath()}, {CLinkDlg::IDC_STATIONS, stations}});
        // A failure here leaves only this helper, not the test that called it, so tests that build
        // on the link check m_bLinked themselves.
        ASSERT_TRUE(frame.RunCommand(orca::ID_OPERATION_CONNECT));
    }

    QStringList Panes() const
    {
        // Collects the texts in pane order, so one comparison covers version, status, link state,
        // model and stations.
        QStringList panes;
        for (int pane = CMainFrame::PaneVersion; pane < CMainFrame::PaneCount; ++pane)
            panes << frame.PaneText(pane);
        return panes;
    }

    // The state after a refused or failed link. The port must still exist but be closed, so that
    // the next Link can open it again; the panes hold their bare labels.
    void ExpectUnlinked(const char* why)
    {
        SCOPED_TRACE(why);
        EXPECT_EQ(frame.m_bLinked, 0);
        // Fatal, because the next line goes through the pointer.
        ASSERT_NE(frame.m_pPort, nullptr);
        EXPECT_FALSE(frame.m_pPort->IsOpen());
        EXPECT_EQ(Panes(), (QStringList {"Version:", "Status:", "Unlink", "Model:", "Station Num:"}));
        EXPECT_FALSE(script.Messages().contains("Link successful !"));
        EXPECT_FALSE(ListShowsLink());
    }

    // With the link up and nothing read, the rebuilt list shows 13-01 as "--".
    bool ListShowsLink() const
    {
        // The header row of group 13 is followed by 13-00 and then 13-01, hence + 2. Column 2
        // holds the value.
        const int row = orca::HeaderRowOf(doc.m_Params, 13) + 2;
        return frame.m_pParamFrame->GetActiveView()->m_wndList.GetItemText(row, 2) == QStringLiteral("--");
    }

    // Members are destroyed in reverse order: the frame goes first, while the document its context
    // points to and the drive at the other end of its port still exist.
    VirtualDrive drive;
    ModalScript script;
    orca::COrcaDoc doc {4, QStringLiteral(ORCA_APP_DIR)};
    CMainFrame frame;
};

TEST_F(OrcaConnect, LinkingTwoStationsReadsThemIntoTheFrameAndPanes)
{
    // A register address is the group in the high byte and the parameter in the low byte: 0x0D01
    // is 13-01 and 0x001F is 00-31. The two stations get different values throughout, so a field
    // filled from the wrong station shows.
    drive.SetRegister(1, 0x0000, 3); // control mode: first station only
    drive.SetRegister(2, 0x0000, 5);
    drive.SetRegister(1, 0x0D01, 123);
    drive.SetRegister(2, 0x0D01, 140);
    drive.SetRegister(1, 0x0D06, 7);
    drive.SetRegister(2, 0x0D06, 9);
    drive.SetRegister(1, 0x0002, 1);
    drive.SetRegister(2, 0x0002, 2);
    drive.SetRegister(1, 0x001F, 0);
    drive.SetRegister(2, 0x001F, 1);
    drive.SetModelIndex(1, 36); // Orca-4005-H3
    drive.SetModelIndex(2, 2);  // Orca-2002-H, another model and class

    // A range with a leading zero: "01-2" must be read as stations 1 and 2.
    Connect(QStringLiteral("01-2"));

    EXPECT_EQ(script.Unexpected(), QStringList {});
    // The tool goes by the station in use, and says that the other counts
    // its frequencies in another unit.
    EXPECT_EQ(script.Messages(), QStringList {"Link successful !\nStations counting frequencies in 0.1 Hz: 2. Station 1 "
                                              "counts in 0.01 Hz: the pages go by station 1."});
    EXPECT_EQ(frame.m_bLinked, 1);
    // Both stations are linked, but the single-valued fields below follow station 1, the first in
    // the list.
    EXPECT_EQ(frame.m_Stations, (std::vector<int> {1, 2}));
    EXPECT_EQ(frame.m_nStation, 1);
    EXPECT_EQ(frame.m_nControlMode, 3);
    // One version per station, in the order of m_Stations. The pane shows only the first one: 123
    // becomes "12.30".
    EXPECT_EQ(frame.m_StationVersions, (std::vector<int> {123, 140}));
    // Its 13-06 and model too: the project and the pages' ranges are of
    // station 1; station 2's are its own, read when it is written.
    EXPECT_EQ(frame.m_nParam1306, 7);
    EXPECT_EQ(frame.m_nRunSource, 1);
    // 0 stands for steps of 0.01 Hz, as station 1 has 00-31 at 0. Station 2 has 1, steps of 0.1
    // Hz, which is what the message reports.
    EXPECT_EQ(frame.m_nFreqResolution, 0);
    EXPECT_EQ(frame.m_nModelIndex, 36);
    EXPECT_EQ(frame.m_nVoltageClass, 4);
    EXPECT_EQ(Panes(), (QStringList {"Version:12.30", "Status:", "Online", "Model:Orca-4005-H3", "Station Num:1,2"}));
    EXPECT_TRUE(ListShowsLink());
    EXPECT_TRUE(frame.m_pPort->IsOpen());
}

// Links station 1, unlinks in the dialog, then links station 2. Nothing of the first link may
// remain in the version, model or station.
TEST_F(OrcaConnect, EachLinkShowsItsOwnDrivesVersion)
{
    Connect(QStringLiteral("1"));
    ASSERT_EQ(frame.m_bLinked, 1);
    // Unlink leaves the dialog open, so a second button has to end it; otherwise the command would
    // not return.
    script.AnswerDialog(kLinkDialog, [](QWidget* dialog) {
        ModalScript::AsDialog(dialog)->PressButton(CLinkDlg::IDC_UNLINK);
        ModalScript::AsDialog(dialog)->PressButton(IDCANCEL);
        return ModalScript::AsDialog(dialog)->EndResult();
    });
    ASSERT_TRUE(frame.RunCommand(orca::ID_OPERATION_CONNECT));
    drive.SetRegister(2, 0x0D01, 210);
    drive.SetModelIndex(2, 45); // Orca-4060-H3
    // Unlink removed the port object and its time-outs with it, so a new quick one is needed
    // before the next Connect.
    UseQuickPort();
    Connect(QStringLiteral("2"));

    EXPECT_EQ(frame.m_StationVersions, std::vector<int> {210});
    // 210 is shown as "21.00", and the list of versions holds this one station, not both.
    EXPECT_EQ(frame.PaneText(CMainFrame::PaneVersion), "Version:21.00");
    EXPECT_EQ(frame.PaneText(CMainFrame::PaneModel), "Model:Orca-4060-H3");
    EXPECT_EQ(frame.m_nVoltageClass, 4);
    EXPECT_EQ(frame.m_nStation, 2);
}

// One foreign drive is enough to refuse the link, even though station 1 is an Orca.
TEST_F(OrcaConnect, DriveOfAnotherSeriesIsRefusedAndThePortClosed)
{
    drive.SetSeries(2, DriveSeries::Lynx);
    Connect(QStringLiteral("1,2"));
    EXPECT_EQ(script.Messages(), QStringList {"The current inverter is not Orca,the software not support."});
    ExpectUnlinked("Lynx at station 2");
}

TEST_F(OrcaConnect, StationThatDoesNotAnswerEveryReadLeavesTheLinkDown)
{
    // Every read of the identification, among them 13-06 and 00-02 whose
    // failures must not pass as values.
    const struct {
        int reg;
        PtyFrameServer::Fault fault;
    } cases[] = {
        {0x252F, {PtyFrameServer::Fault::NoReply}},
        {0x0D06, {PtyFrameServer::Fault::NoReply}},
        {0x0002, {PtyFrameServer::Fault::Exception, 2}},
        {0x0D01, {PtyFrameServer::Fault::BadCrc}},
        {0x0D00, {PtyFrameServer::Fault::WrongFunction}},
        {0x001F, {PtyFrameServer::Fault::NoReply}},
    };
    // Values that differ from the unlinked ones, so that a setting kept from a failed link would
    // show: 13-06 would be 11 or 22 instead of -1, and 00-02 would be 1 or 2 instead of 0.
    drive.SetRegister(1, 0x0D06, 11);
    drive.SetRegister(2, 0x0D06, 22);
    drive.SetRegister(1, 0x0002, 1);
    drive.SetRegister(2, 0x0002, 2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reg);
        script.Clear();
        // Faults of the case before are removed first, so each round fails on its own register
        // only.
        drive.ClearFaults();
        // Only station 2 gets the fault. Station 1 answers normally, and its values must be
        // dropped all the same.
        drive.InjectFault(2, c.fault, c.reg, c.reg);
        Connect(QStringLiteral("1,2"));
        EXPECT_EQ(script.Messages(), QStringList {"Communication Error."});
        ExpectUnlinked("a read of station 2 failed");
        // No settings of a link that did not come up, station 1's neither.
        EXPECT_EQ(frame.m_nParam1306, -1);
        EXPECT_EQ(frame.m_nRunSource, 0);
    }
    // The closed port opens again with the next Link.
    drive.ClearFaults();
    script.Clear();
    // The same port object is used again, without a new UseQuickPort, because a failed link closes
    // it but does not replace it.
    Connect(QStringLiteral("1,2"));
    EXPECT_EQ(frame.m_bLinked, 1);
    EXPECT_EQ(frame.m_StationVersions.size(), 2u);
}

// The dialog stays open on the port as typed, and the message names the
// port and the system's reason.
TEST_F(OrcaConnect, PortThatDoesNotOpenIsReportedAndNothingIsRead)
{
    // Filled in while the dialog is up and read after the command has returned, so it has to
    // outlive RunCommand.
    LinkAttempt attempt;
    AttemptLink(script, kLinkDialog, QStringLiteral("/dev/no-such-port"), QStringLiteral("1"), &attempt);
    ASSERT_TRUE(frame.RunCommand(orca::ID_OPERATION_CONNECT));
    EXPECT_TRUE(attempt.stayedOpen);
    EXPECT_EQ(attempt.port, "/dev/no-such-port");
    EXPECT_EQ(script.Messages(), QStringList {"Can't Open the Port !\n/dev/no-such-port: No such file or directory"});
    EXPECT_EQ(script.Unexpected(), QStringList {});
    // An empty log means that no frame reached the drive.
    EXPECT_TRUE(drive.Log().empty());
    ExpectUnlinked("no port");

    // Another program holds the drive's port: it says so.
    CSerial other;
    // Opens the port through a second object, which stays in scope until the test ends and so
    // holds the port during the next attempt.
    ASSERT_TRUE(other.InitComm(PortPath(), 9600, 8, 0, 1.0));
    script.Clear();
    AttemptLink(script, kLinkDialog, PortPath(), QStringLiteral("1"), &attempt);
    ASSERT_TRUE(frame.RunCommand(orca::ID_OPERATION_CONNECT));
    EXPECT_TRUE(attempt.stayedOpen);
    // Fatal unless there is exactly one message, because the next line reads the first.
    ASSERT_EQ(script.Messages().size(), 1);
    EXPECT_TRUE(script.Messages()[0].startsWith(QStringLiteral("Port %1 is in use").arg(PortPath())))
        << script.Messages()[0].toStdString();
    EXPECT_TRUE(drive.Log().empty());
    ExpectUnlinked("port in use");
}

// A text that is no list of stations is refused whole before any frame,
// naming the form; Close then leaves the station in use as it was.
TEST_F(OrcaConnect, BadStationTextKeepsTheDialogOpen)
{
    const QString form = QStringLiteral(
        "The station number must be 1 to 32: single or specified range separated by ',', e.g.: 1,3,5-12 !");
    // Each kind of error has its own text. 0 and -5 break the form, while 33 has the right form
    // but is over the limit; "3-1" runs backwards and "1,1" names a station twice.
    const struct {
        const char* text;
        QString message;
    } cases[] = {
        {"", "The station number should not be null."},
        {"1 2", form},
        {"1,,2", form},
        {"-5", form},
        {"0", form},
        {"33", "The station number can not be more than 32!"},
        {"3-1", "The station number before '-' must be less than after '-' !"},
        {"1,1", "The station number can not be repeat!"},
    };
    // Set to 2 beforehand, so that a station taken from one of the texts, such as the 1 of "1,1",
    // would show as a change.
    frame.m_nStation = 2;
    for (const auto& c : cases) {
        script.Clear();
        bool stayedOpen = false;
        script.AnswerDialog(kLinkDialog, [&](QWidget* dialog) {
            CDialog* dlg = ModalScript::AsDialog(dialog);
            ModalScript::Fill(dialog, {{CLinkDlg::IDC_PORT, PortPath()}, {CLinkDlg::IDC_STATIONS, c.text}});
            dlg->PressButton(IDOK);
            // Read between the two buttons, because Cancel ends the dialog and would hide whether
            // Link had done so.
            stayedOpen = !dlg->IsEnded();
            dlg->PressButton(IDCANCEL);
            return dlg->EndResult();
        });
        ASSERT_TRUE(frame.RunCommand(orca::ID_OPERATION_CONNECT));
        EXPECT_TRUE(stayedOpen) << c.text;
        EXPECT_EQ(script.Messages(), QStringList {c.message}) << c.text;
        // Not even the valid part of a text is kept: "1,,2" must not leave station 1 behind.
        EXPECT_TRUE(frame.m_Stations.empty()) << c.text;
        EXPECT_EQ(frame.m_bLinked, 0);
        EXPECT_EQ(frame.m_nStation, 2) << c.text;
        EXPECT_EQ(frame.PaneText(CMainFrame::PaneStation), "Station Num:") << c.text;
    }
    // Checked once after the loop: the log covers the whole test, so a frame sent in any case
    // would still be in it.
    EXPECT_TRUE(drive.Log().empty());
}

TEST_F(OrcaConnect, UnlinkResetsThePanesAndTheLink)
{
    // Gives the control mode a value that can be told from the -1 expected after Unlink.
    drive.SetRegister(2, 0x0000, 3);
    Connect(QStringLiteral("2"));
    ASSERT_EQ(frame.m_bLinked, 1);
    ASSERT_EQ(frame.m_nControlMode, 3);
    // Moved away from the 1 expected afterwards, so that the check proves Unlink resets it.
    frame.m_bClearNotesOnUpload = 0;
    bool linkWasDisabled = false, unlinkWasEnabled = false, linkEnabledAfter = false, unlinkDisabledAfter = false;
    script.AnswerDialog(kLinkDialog, [&](QWidget* dialog) {
        CDialog* dlg = ModalScript::AsDialog(dialog);
        // The buttons are read on both sides of the Unlink press: Link and Unlink must swap, and
        // the dialog must stay open.
        linkWasDisabled = !dlg->GetDlgItem(IDOK)->isEnabled();
        unlinkWasEnabled = dlg->GetDlgItem(CLinkDlg::IDC_UNLINK)->isEnabled();
        dlg->PressButton(CLinkDlg::IDC_UNLINK);
        linkEnabledAfter = dlg->GetDlgItem(IDOK)->isEnabled() && !dlg->IsEnded();
        unlinkDisabledAfter = !dlg->GetDlgItem(CLinkDlg::IDC_UNLINK)->isEnabled();
        dlg->PressButton(IDCANCEL);
        return dlg->EndResult();
    });
    ASSERT_TRUE(frame.RunCommand(orca::ID_OPERATION_CONNECT));

    EXPECT_TRUE(linkWasDisabled);
    EXPECT_TRUE(unlinkWasEnabled);
    EXPECT_TRUE(linkEnabledAfter);
    EXPECT_TRUE(unlinkDisabledAfter);
    // Unlike a failed link, which keeps its closed port, Unlink leaves no port object at all.
    EXPECT_EQ(frame.m_pPort, nullptr);
    EXPECT_EQ(frame.m_bLinked, 0);
    EXPECT_EQ(frame.m_nControlMode, -1); // a Write without a link has no program
    EXPECT_EQ(frame.m_bClearNotesOnUpload, 1);
    EXPECT_EQ(frame.m_nStation, 2); // Close leaves the station the dialog showed in use
    // The model stays in its pane after Unlink, while the version and the stations are emptied.
    EXPECT_EQ(Panes(), (QStringList {"Version:", "Status:", "Unlink", "Model:Orca-4005-H3", "Station Num:"}));
}

// A failure that drops the link while the dialog is open: the dialog
// follows it and offers Link on the lost link.
TEST_F(OrcaConnect, TheOpenDialogFollowsALinkDroppedUnderIt)
{
    Connect(QStringLiteral("1,2"));
    ASSERT_EQ(frame.m_bLinked, 1);
    bool linkEnabled = false, unlinkDisabled = false;
    script.AnswerDialog(kLinkDialog, [&](QWidget* dialog) {
        CDialog* dlg = ModalScript::AsDialog(dialog);
        // Stands in for a communication failure elsewhere in the program, which drops the link
        // without going through the dialog.
        frame.DropLink();
        // Runs the event loop until Link is enabled, for at most two seconds, because the dialog
        // may follow the drop only once events are handled.
        linkEnabled = QTest::qWaitFor([dlg] { return dlg->GetDlgItem(IDOK)->isEnabled(); }, 2000);
        unlinkDisabled = !dlg->GetDlgItem(CLinkDlg::IDC_UNLINK)->isEnabled();
        // No field is filled in before this press, so the new link uses the port and stations the
        // dialog still shows.
        dlg->PressButton(IDOK);
        return dlg->EndResult();
    });
    ASSERT_TRUE(frame.RunCommand(orca::ID_OPERATION_CONNECT));

    EXPECT_TRUE(linkEnabled);
    EXPECT_TRUE(unlinkDisabled);
    EXPECT_EQ(frame.m_bLinked, 1); // linked again on the link that was lost
    EXPECT_EQ(frame.m_Stations, (std::vector<int> {1, 2}));
}

// Opened while linked, the dialog shows the link in use, not its defaults.
TEST_F(OrcaConnect, TheDialogOpenedWhileLinkedShowsThePortBaudAndStationsInUse)
{
    // The two buttons move baud rate and parity off their defaults of 9600 and 0. A dialog that
    // showed its defaults instead of the link would therefore fail below.
    script.AnswerDialog(kLinkDialog, IDOK,
                        {{CLinkDlg::IDC_PORT, PortPath()}, {1060, true}, {1065, true}, {CLinkDlg::IDC_STATIONS, "2,1"}});
    ASSERT_TRUE(frame.RunCommand(orca::ID_OPERATION_CONNECT));
    ASSERT_EQ(frame.m_bLinked, 1);
    LinkDialogFields shown;
    ReadLinkDialog(script, kLinkDialog, &shown);
    ASSERT_TRUE(frame.RunCommand(orca::ID_OPERATION_CONNECT));
    EXPECT_EQ(shown.port, PortPath());
    // The typed order is kept, and the first station named becomes the one in use: "2,1" gives
    // station 2.
    EXPECT_EQ(shown.stations, "2,1");
    EXPECT_EQ(std::vector<int>({shown.baud, shown.dataBits, shown.parity, shown.stopBits}),
              (std::vector<int> {19200, 8, 1, 1}));
    EXPECT_FALSE(shown.linkEnabled);
    EXPECT_EQ(frame.m_bLinked, 1) << "Close leaves the link as it is";
    EXPECT_EQ(frame.m_nStation, 2);
}

TEST_F(OrcaConnect, DialogOffersThePortsPresentAndTakesATypedOne)
{
    QStringList listed;
    bool editable = false;
    // Zeros match neither expected set, so the checks fail if the dialog callback never runs.
    int settings[4] = {};
    int defaults[4] = {};
    script.AnswerDialog(kLinkDialog, [&](QWidget* dialog) {
        auto* dlg = static_cast<CLinkDlg*>(ModalScript::AsDialog(dialog));
        for (int i = 0; i < dlg->m_cbPort->count(); ++i)
            listed << dlg->m_cbPort->itemText(i);
        editable = dlg->m_cbPort->isEditable();
        QString port;
        // UpdateData(TRUE) copies the controls into the dialog's members. It comes before each
        // GetSettings, so that the settings are those on screen at that moment.
        dlg->UpdateData(TRUE);
        dlg->GetSettings(port, defaults[0], defaults[1], defaults[2], defaults[3]);
        ModalScript::Fill(dialog, {{1074, true}, {1062, true}, {1065, true}, {1068, true}});
        dlg->UpdateData(TRUE);
        dlg->GetSettings(port, settings[0], settings[1], settings[2], settings[3]);
        // Ends the dialog as Cancel does, so no link is tried with the changed settings.
        return int(IDCANCEL);
    });
    ASSERT_TRUE(frame.RunCommand(orca::ID_OPERATION_CONNECT));
    // Compared as lists, so the order of the ports counts too.
    EXPECT_EQ(listed, EnumerateSerialPorts());
    EXPECT_TRUE(editable);
    EXPECT_EQ(std::vector<int>(defaults, defaults + 4), (std::vector<int> {9600, 8, 0, 1}));
    EXPECT_EQ(std::vector<int>(settings, settings + 4), (std::vector<int> {2400, 7, 1, 2}));
}

TEST_F(OrcaConnect, CommandsFollowTheShownViewAndTheLink)
{
    // The monitoring commands' own handlers come with their windows.
    for (const UINT id : {orca::ID_OPERATION_STATUS, orca::ID_OPERATION_CONTROL, orca::ID_OPERATION_KEYPAD,
                          orca::ID_OPERATION_GRAPH})
        frame.Commands().On(id, [] {});
    // Connect needs a shown view, 0 or 1, whether linked or not. The monitoring commands need view
    // 1 and a link together, which only the last case has.
    const struct {
        int shownView;
        int linked;
        bool connect;
        bool monitoring;
    } cases[] = {
        {-1, 0, false, false}, {0, 0, true, false}, {1, 0, true, false},
        {-1, 1, false, false}, {0, 1, true, false}, {1, 1, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shownView << " linked " << c.linked);
        // The fields are set directly and no drive is involved, so the enabled state must be
        // worked out from them at each query.
        frame.m_nShownView = c.shownView;
        frame.m_bLinked = c.linked;
        EXPECT_EQ(frame.Commands().IsEnabled(orca::ID_OPERATION_CONNECT), c.connect);
        for (const UINT id : {orca::ID_OPERATION_STATUS, orca::ID_OPERATION_CONTROL, orca::ID_OPERATION_KEYPAD,
                              orca::ID_OPERATION_GRAPH})
            EXPECT_EQ(frame.Commands().IsEnabled(id), c.monitoring) << id;
    }
}

} // namespace
