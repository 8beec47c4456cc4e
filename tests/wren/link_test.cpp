/*
 * Drives the link and password commands of the main window against a virtual drive, with a script
 * answering the dialogs and message boxes. Since the commands open modal dialogs, a test sets the
 * answers first, then runs the command, and then compares the messages shown, the frames the drive
 * logged and the state the drive was left in. Drive and script are shared by the cases of a table,
 * so each loop resets what the case before it may have left. The password tests start from a link
 * to stations 1 and 2 and work on station 2.
 */
#include "common/handover.h"
#include "support/linkdialog.h"
#include "support/linkedwrenfixture.h"
#include "support/lostexchange.h"
#include "support/passwordcases.h"
#include "support/silenceafter.h"
#include "wren/passworddlgs.h"

#include <QLineEdit>
#include <QTest>

#include <atomic>
#include <functional>
#include <memory>

namespace {

using wren::CMainFrame;

class WrenLink : public LinkedWrenFixture {
protected:
    // Returns the three panes as one list, so a single comparison shows the whole link state.
    // Unlinked, they read "Version:", "Station Num:" and "Unlink".
    QStringList Panes() const
    {
        return {frame->PaneText(CMainFrame::PaneVersion), frame->PaneText(CMainFrame::PaneStation),
                frame->PaneText(CMainFrame::PaneLink)};
    }
};

TEST_F(WrenLink, LinksIdentifiedStationsAndUnlinks)
{
    // Checked before linking, so that the same command found enabled further down is known to be
    // the link's doing.
    EXPECT_FALSE(frame->Commands().IsEnabled(wren::ID_INV_READ));
    // Station 2 gets its own version and model while station 1 keeps the drive's defaults, 1000
    // and 1202. The lists compared below therefore show whether each station was asked for itself
    // and stored at its own place.
    drive.SetRegister(2, 0x0D01, 399);
    drive.SetModelIndex(2, 203);
    // The two stations hold different values here, so the run source of 1 expected below can be
    // told from station 2's value.
    drive.SetRegister(1, 0x0002, 1);
    drive.SetRegister(2, 0x0002, 2);
    // A range written with a leading zero: "01-2" must become the stations 1 and 2, and be shown
    // as "1,2".
    ASSERT_TRUE(Connect(QStringLiteral("01-2")));
    EXPECT_EQ(script.Messages(), QStringList {"Link successful!"});
    EXPECT_EQ(frame->m_Stations, (std::vector<int> {1, 2}));
    EXPECT_EQ(frame->m_StationModels, (std::vector<int> {1202, 203}));
    EXPECT_EQ(frame->m_StationVersions, (std::vector<int> {1000, 399}));
    EXPECT_EQ(frame->m_nRunSource, 1) << "the pages go by the first station";
    EXPECT_EQ(frame->m_strStations, "1,2"); // the stations linked, not the text typed
    // The version pane goes by the first station: its 1000 is shown as 1.000, and station 2's 399
    // does not appear.
    EXPECT_EQ(Panes(), (QStringList {"Version:1.000", "Station Num:1,2", "Online"}));
    EXPECT_TRUE(frame->Commands().IsEnabled(wren::ID_INV_READ));
    EXPECT_TRUE(frame->Commands().IsEnabled(wren::ID_INV_COMPARE));

    // Opened again while linked, the dialog shows the link in use.
    LinkDialogFields shown;
    // The reader has to be set before the command runs, because it fills the fields while the
    // dialog is open; they are compared once the command has returned.
    ReadLinkDialog(script, wren::CLinkDlg::kTemplateId, &shown);
    ASSERT_TRUE(frame->RunCommand(wren::ID_INV_CONNECT));
    EXPECT_EQ(shown.port, QString::fromStdString(drive.PortPath()));
    EXPECT_EQ(shown.stations, "1,2");
    EXPECT_EQ(shown.baud, 19200);
    EXPECT_FALSE(shown.linkEnabled);
    // Opening the dialog and leaving it must not drop the link in use.
    EXPECT_EQ(frame->m_bLinked, 1);

    // Unlink keeps the dialog open; Close ends it.
    script.AnswerDialog(wren::CLinkDlg::kTemplateId, [](QWidget* widget) {
        CDialog* dlg = ModalScript::AsDialog(widget);
        // OK follows the link state: it is disabled while linked, and Unlink enables it again
        // without the dialog having to be reopened.
        EXPECT_FALSE(dlg->GetDlgItem(IDOK)->isEnabled());
        dlg->PressButton(wren::CLinkDlg::IDC_UNLINK);
        EXPECT_FALSE(dlg->IsEnded());
        EXPECT_TRUE(dlg->GetDlgItem(IDOK)->isEnabled());
        dlg->PressButton(IDCANCEL);
        return dlg->EndResult();
    });
    ASSERT_TRUE(frame->RunCommand(wren::ID_INV_CONNECT));
    EXPECT_EQ(frame->m_bLinked, 0);
    // Unlinking leaves no port object at all, unlike some of the failed links in the next test,
    // which keep a closed one.
    EXPECT_EQ(frame->m_pPort, nullptr);
    EXPECT_EQ(Panes(), (QStringList {"Version:", "Station Num:", "Unlink"}));
    EXPECT_FALSE(frame->Commands().IsEnabled(wren::ID_INV_READ));
}

// Where the link stops decides the outcome. A failed series step ends with the port kept but
// closed. A station failing at 0x0D00 or 0x0D01 is named in the message and the port is deleted.
// The fault set for all stations gives ":1,2", so the link goes on to the next station after one
// has failed and reports them together.
TEST_F(WrenLink, FailedLinksSayWhyAndStayUnlinked)
{
    const struct {
        const char* stations;
        std::function<void(VirtualDrive&)> setUp;
        std::vector<int> answers; // to the series question
        const char* message;
        // True expects a port object that is closed, false expects m_pPort to be null. Code that
        // looks at the pointer alone would take the first for a link.
        bool portKept; // closed, or deleted
    } cases[] = {
        {"1,3", {}, {}, "Communication error!", true},
        {"1-2", [](VirtualDrive& d) { d.SetSeries(2, DriveSeries::Lynx); }, {IDNO},
         "Inverter's type may be not match you select type.Continue ?", true},
        {"1-2",
         [](VirtualDrive& d) { d.InjectFault(2, {VirtualDrive::Fault::NoReply}, 0x0D00, 0x0D00); },
         {}, "The station num connect failure :2!", false},
        {"1-2",
         [](VirtualDrive& d) { d.InjectFault(-1, {VirtualDrive::Fault::WrongFunction}, 0x0D01, 0x0D01); },
         {}, "The station num connect failure :1,2!", false},
        // Replies counting another number of registers hold no series, model or version.
        {"1-2", [](VirtualDrive& d) { d.InjectFault(2, {VirtualDrive::Fault::WrongEcho}, 0x252F, 0x252F); }, {},
         "Communication error!", true},
        {"1-2", [](VirtualDrive& d) { d.InjectFault(2, {VirtualDrive::Fault::WrongEcho}, 0x0D00, 0x0D00); }, {},
         "The station num connect failure :2!", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stations);
        // The faults and the series of the case before are undone ahead of setUp; otherwise the
        // Lynx series set for the IDNO case would raise the series question in the cases after it.
        drive.ClearFaults();
        drive.SetSeries(2, DriveSeries::Wren);
        if (c.setUp)
            c.setUp(drive);
        // Cleared after the set-up, so that the station check at the end of the loop sees the
        // requests of this link alone.
        drive.ClearLog();
        script.Clear();
        for (const int answer : c.answers)
            script.AnswerMessageBox(answer);
        EXPECT_FALSE(Connect(QString::fromLatin1(c.stations)));
        EXPECT_EQ(script.LastMessage(), c.message);
        EXPECT_EQ(frame->m_pPort != nullptr, c.portKept);
        if (frame->m_pPort) {
            EXPECT_FALSE(frame->m_pPort->IsOpen());
        }
        // Station 0 is the Modbus broadcast address, which all drives on the line take without
        // answering, so a failing link must not address it.
        for (const Request& request : Requests())
            EXPECT_NE(request.station, 0);
    }
    // Another series is linked when the user says so.
    drive.ClearFaults();
    // The same mismatch that ended in a refusal with IDNO above; here the faults are cleared
    // first, so the answer alone decides that the link goes through.
    drive.SetSeries(2, DriveSeries::Lynx);
    script.AnswerMessageBox(IDYES);
    EXPECT_TRUE(Connect(QStringLiteral("1-2")));
}

// A text that is no list of stations is refused whole, naming the form,
// before any frame.
TEST_F(WrenLink, StationTextThatIsNoListIsRefusedBeforeAnyFrame)
{
    const QString form = QStringLiteral(
        "The station num must be 1 to 32: single or specified range separated by ',', e.g.: 1,3,5-12!");
    // Each text breaks the form in another way: a blank as separator, an empty first item, a range
    // without its start, and a number below 1.
    for (const char* text : {"1 2", ",1", "-5", "0"}) {
        script.Clear();
        drive.ClearLog();
        EXPECT_FALSE(Connect(QString::fromLatin1(text)));
        // Comparing the whole list also shows that the refusal is said once and no other message
        // follows it.
        EXPECT_EQ(script.Messages(), QStringList {form}) << text;
        EXPECT_TRUE(drive.Log().empty()) << text;
        EXPECT_EQ(Panes(), (QStringList {"Version:", "Station Num:", "Unlink"})) << text;
    }
}

TEST_F(WrenLink, HandOverConnectLinksTheStationWithItsModel)
{
    // The program has to be stopped while the file is written, as the file is there to be picked
    // up by the next start. Model index 1205 is set before that start too, because the link made
    // in it reads the model.
    Stop();
    drive.SetModelIndex(2, 1205);
    ASSERT_TRUE(WriteHandOverFile(QStringLiteral("curfile.ini"),
                                  {"2", QString::fromStdString(drive.PortPath()), "9600", "801", "2", "0"}));
    Start();
    ASSERT_NE(Doc(), nullptr);
    EXPECT_EQ(frame->m_bLinked, 1);
    EXPECT_EQ(frame->m_Stations, std::vector<int> {2});
    EXPECT_EQ(frame->m_strStations, "2");
    // Index 1205 gives the rating 2P5 in the model name. The same rating has to turn up in the new
    // project's parameters below, which ties the link to the values filled in after it.
    EXPECT_EQ(frame->m_strModel, "Wren-2P5-H");
    EXPECT_EQ(frame->PaneText(CMainFrame::PaneModel), "Model:Wren-2P5-H");
    EXPECT_EQ(frame->PaneText(CMainFrame::PaneLink), "Online");
    EXPECT_EQ(script.Messages(), QStringList {}) << "no success message";
    // The new project comes after the link: it is of the drive's model.
    EXPECT_EQ(frame->MDIGetActive()->windowTitle(), "New Project");
    EXPECT_EQ(Value(13, 0), "2P5");
    EXPECT_EQ(Value(2, 1), "1.9") << "the rated current of its rating";
}

// The password commands against the drive's register 0x0D07.
class WrenPassword : public LinkedWrenFixture {
protected:
    // The base fixture must be up before Connect can use its window and drive. Clearing the script
    // drops "Link successful!", so the tests can compare complete message lists. If the link
    // fails, the fatal assertion keeps the test body from running.
    void SetUp() override
    {
        LinkedWrenFixture::SetUp();
        ASSERT_TRUE(Connect(QStringLiteral("1,2")));
        script.Clear();
    }
    // Runs a password command on station 2 with its dialog filled.
    void Run(UINT command, int dialog, ModalScript::Fills fills)
    {
        // Dialog 192 chooses the station. The 1 put in control 1074 counts from 0, so with
        // stations 1 and 2 linked it picks station 2.
        script.AnswerDialog(192, IDOK, {{1074, 1}});
        script.AnswerDialog(dialog, IDOK, std::move(fills));
        // A failed ASSERT leaves this helper but not the test that called it, which goes on to its
        // own checks.
        ASSERT_TRUE(frame->RunCommand(command));
    }
    // The exchanges with the password register: "R" a read, "W5" a write
    // of 5; "P" any other request.
    QString LockFrames() const
    {
        // In a request, byte 1 is the function, bytes 2 and 3 the register and bytes 4 and 5 the
        // value, high byte first. A write of 0x16 0x2E is 22 * 256 + 46, so it gives "W5678". The
        // requests stay in the order of the log, and one to another register shows as "P" instead
        // of being left out, so a stray request changes the text.
        QStringList frames;
        for (const auto& entry : drive.Log()) {
            const auto& f = entry.request;
            if (f[2] != 0x0D || f[3] != 0x07)
                frames << "P";
            else if (f[1] == 0x03)
                frames << "R";
            else
                frames << QStringLiteral("W%1").arg((f[4] << 8) | f[5]);
        }
        return frames.join(u' ');
    }
    // The values written to the password register.
    std::vector<int> Written() const
    {
        // Keeps the order and repeats of the writes, since a password is set by two equal ones.
        // The station is not looked at, so a write gone to the wrong station would show up here as
        // well.
        std::vector<int> values;
        for (const auto& entry : drive.Log())
            if (entry.request[1] == 0x06 && entry.request[2] == 0x0D && entry.request[3] == 0x07)
                values.push_back((entry.request[4] << 8) | entry.request[5]);
        return values;
    }
};

TEST_F(WrenPassword, RegisterChangeAndDisable)
{
    using wren::CChangePasswordDlg;
    using wren::CPasswordInputDlg;
    using wren::CPasswordSetDlg;
    drive.ClearLog();
    Run(wren::ID_PASSWORD_REGISTER, CPasswordSetDlg::kTemplateId,
        {{CPasswordSetDlg::IDC_PASSWORD, "01234"}, {CPasswordSetDlg::IDC_REPEAT, "01234"}});
    // The typed text is read as decimal and its leading zero is dropped: 01234 is 1234, where
    // octal would give 668. Setting a password takes the same write twice.
    EXPECT_EQ(Written(), (std::vector<int> {1234, 1234}));
    EXPECT_EQ(drive.Password(2), 1234);
    // An empty optional means that no password is set. Station 1 is linked too and must be left
    // alone.
    EXPECT_EQ(drive.Password(1), std::nullopt);

    // A wrong old password leaves the drive locked; the new one is not sent.
    drive.ClearLog();
    const ModalScript::Fills wrongOld {
        {CChangePasswordDlg::IDC_OLD, "1"}, {CChangePasswordDlg::IDC_NEW, "77"}, {CChangePasswordDlg::IDC_REPEAT, "77"}};
    Run(wren::ID_PASSWORD_REGISTER, CChangePasswordDlg::kTemplateId, wrongOld);
    EXPECT_EQ(script.LastMessage(), "Disable password error !");
    // The single write is the try at clearing the old password. The lock is still there after it,
    // so neither write of 77 follows.
    EXPECT_EQ(Written(), std::vector<int> {1});
    EXPECT_EQ(drive.Password(2), 1234);

    drive.ClearLog();
    Run(wren::ID_PASSWORD_REGISTER, CChangePasswordDlg::kTemplateId,
        {{CChangePasswordDlg::IDC_OLD, "1234"}, {CChangePasswordDlg::IDC_NEW, ""}, {CChangePasswordDlg::IDC_REPEAT, ""}});
    // The old password goes out once to clear the lock, then the new one goes out twice. The empty
    // field is sent as 0.
    EXPECT_EQ(Written(), (std::vector<int> {1234, 0, 0}));
    EXPECT_EQ(drive.Password(2), 0) << "an empty password is 0";

    // Password 0 counts as a real password: the drive is locked, so Disable still opens its
    // dialog, a wrong 5 is refused, and 0 has to be entered to lift it.
    script.Clear();
    Run(wren::ID_PASSWORD_DISABLE, CPasswordInputDlg::kTemplateId, {{CPasswordInputDlg::IDC_PASSWORD, "5"}});
    EXPECT_EQ(script.Messages(), QStringList {"Disable password error !"});
    script.Clear();
    Run(wren::ID_PASSWORD_DISABLE, CPasswordInputDlg::kTemplateId, {{CPasswordInputDlg::IDC_PASSWORD, "0"}});
    EXPECT_EQ(script.Messages(), QStringList {});
    EXPECT_EQ(drive.Password(2), std::nullopt);
    // Nothing left to disable; the input dialog does not open.
    script.AnswerDialog(192, IDOK, {{1074, 1}});
    ASSERT_TRUE(frame->RunCommand(wren::ID_PASSWORD_DISABLE));
    EXPECT_EQ(script.LastMessage(), "The station num hasn't exist password!");

    // An echo of another register is no answer to the write: the drive may
    // have taken it, so the lock is read, and unlocked the pair goes again.
    // The fault hits the first write, after the lock was read again.
    auto armed = std::make_shared<std::atomic<bool>>(false);
    drive.AddHandler([this, armed](int station, const VirtualDrive::Frame& request) {
        // The order of the conditions matters: exchange runs just for a write to station 2, so the
        // reads before it leave the flag armed. It also clears the flag, so the fault is injected
        // for one write and the repeated pair gets through.
        if (station == 2 && request[1] == 0x06 && armed->exchange(false))
            drive.InjectFault(2, {VirtualDrive::Fault::WrongEcho}, 0x0D07, 0x0D07, 1);
        // An empty result leaves the request to the drive itself, which then answers under the
        // fault injected above.
        return std::optional<VirtualDrive::Frame>();
    });
    drive.ClearLog();
    script.Clear();
    script.AnswerDialog(192, IDOK, {{1074, 1}});
    // Arms the fault while the dialog is up, so it cannot be used up by anything the command sends
    // before the password is entered.
    script.AnswerDialog(CPasswordSetDlg::kTemplateId, [&](QWidget* dialog) {
        *armed = true;
        ModalScript::Fill(dialog, {{CPasswordSetDlg::IDC_PASSWORD, "42"}, {CPasswordSetDlg::IDC_REPEAT, "42"}});
        return script.Press(dialog, IDOK);
    });
    ASSERT_TRUE(frame->RunCommand(wren::ID_PASSWORD_REGISTER));
    // The first 42 is the write with the wrong echo; the other two are the complete pair sent once
    // the lock read as open.
    EXPECT_EQ(Written(), (std::vector<int> {42, 42, 42}));
    EXPECT_EQ(script.Messages(), QStringList {});
    EXPECT_EQ(drive.Password(2), 42);

    // A drive that does not answer the status read.
    drive.InjectFault(2, {VirtualDrive::Fault::NoReply}, 0x0D07, 0x0D07);
    // Only the station dialog gets an answer here: the command fails at its first read of the lock
    // and shows the error before a password dialog would open.
    script.AnswerDialog(192, IDOK, {{1074, 1}});
    ASSERT_TRUE(frame->RunCommand(wren::ID_PASSWORD_REGISTER));
    EXPECT_EQ(script.LastMessage(), "Read parameter password error!");
}

// The drive may change while a password dialog shows: its lock is read
// again after it, and the command goes by that read. A password set meanwhile
// is asked for by the change dialog; one lifted meanwhile is not sent.
TEST_F(WrenPassword, RegisterAndDisableGoByTheLockAsItIsAfterTheirDialog)
{
    using wren::CChangePasswordDlg;
    using wren::CPasswordInputDlg;
    using wren::CPasswordSetDlg;
    // Set once for this test; the second command below gets no other answer for dialog 192.
    script.AnswerDialog(192, IDOK, {{1074, 1}});

    // The last argument changes the drive while the dialog is up. The command opened the set
    // dialog for an unlocked drive, then finds password 99 when it reads the lock again.
    script.AnswerDialog(CPasswordSetDlg::kTemplateId, IDOK,
                        {{CPasswordSetDlg::IDC_PASSWORD, "5"}, {CPasswordSetDlg::IDC_REPEAT, "5"}},
                        [this] { drive.SetPassword(2, 99); });
    script.AnswerDialog(CChangePasswordDlg::kTemplateId, IDOK,
                        {{CChangePasswordDlg::IDC_OLD, "99"}, {CChangePasswordDlg::IDC_NEW, "5"}, {CChangePasswordDlg::IDC_REPEAT, "5"}});
    drive.ClearLog();
    ASSERT_TRUE(frame->RunCommand(wren::ID_PASSWORD_REGISTER));
    EXPECT_EQ(script.Dialogs(), (std::vector<int> {192, CPasswordSetDlg::kTemplateId, CChangePasswordDlg::kTemplateId}));
    // The 5 from the set dialog is not sent on its own account. The change dialog supplies 99,
    // which clears the lock, and then its new password as a pair.
    EXPECT_EQ(Written(), (std::vector<int> {99, 5, 5}));
    EXPECT_EQ(drive.Password(2), 5);

    script.Clear();
    // Now the lock goes away while the password is being entered. Sending the 5 all the same would
    // give an unlocked drive the first write of a new password pair.
    script.AnswerDialog(CPasswordInputDlg::kTemplateId, IDOK,
                        {{CPasswordInputDlg::IDC_PASSWORD, "5"}},
                        [this] { drive.SetPassword(2, std::nullopt); });
    drive.ClearLog();
    ASSERT_TRUE(frame->RunCommand(wren::ID_PASSWORD_DISABLE));
    EXPECT_EQ(script.Messages(), QStringList {"The station num hasn't exist password!"});
    EXPECT_EQ(Written(), std::vector<int> {});
}

// A change or Disable stopping once the password that clears the drive's
// went out says which station it left and how.
TEST_F(WrenPassword, AStopAfterTheClearSaysWhatTheDriveWasLeftWith)
{
    using wren::CChangePasswordDlg;
    using wren::CPasswordInputDlg;
    const ModalScript::Fills change {
        {CChangePasswordDlg::IDC_OLD, "1234"}, {CChangePasswordDlg::IDC_NEW, "5678"}, {CChangePasswordDlg::IDC_REPEAT, "5678"}};
    const QString register_ = QStringLiteral(" Register a password again (INV > Password > Register).");
    // Lets a given number of requests to the password register through, after which station 2
    // stays silent.
    SilenceAfter silence(drive, 2, 0x0D07);
    const struct {
        const char* why;
        UINT command;
        int dialog;
        ModalScript::Fills fills;
        // Counted through a change: requests 1 and 2 are the reads, 3 is the clear, 4 the read
        // after it and 5 the first write of the new password. With 3 answered the read-back times
        // out; with 4 the new password does.
        int answered; // requests to the password register answered (two reads before the clear)
        QString message;
    } cases[] = {
        {"change, the clear not read back", wren::ID_PASSWORD_REGISTER, CChangePasswordDlg::kTemplateId, change, 3,
         "Read parameter password error! TimeOut!\nStation Num 2: the change stopped after the old password was sent, "
         "which clears it: the drive may have no password now, its parameters unprotected." + register_},
        {"change, the new password unanswered", wren::ID_PASSWORD_REGISTER, CChangePasswordDlg::kTemplateId, change, 4,
         "TimeOut!\nStation Num 2: the change stopped after the old password was sent, which clears it: the drive may "
         "have no password now, its parameters unprotected." + register_},
        {"Disable, the clear not read back", wren::ID_PASSWORD_DISABLE, CPasswordInputDlg::kTemplateId,
         {{CPasswordInputDlg::IDC_PASSWORD, "1234"}}, 3,
         "Read parameter password error! TimeOut!\nStation Num 2: the password was sent, but the lock could not be "
         "read back: whether it cleared is not known, the drive may have no password now."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The case before ended with the station silent, so it is switched on and given its
        // password again before the next count is armed.
        drive.SetSwitchedOff(2, false);
        drive.SetPassword(2, 1234);
        silence.Arm(c.answered);
        script.Clear();
        Run(c.command, c.dialog, c.fills);
        EXPECT_EQ(script.Messages(), QStringList {c.message});
        // The clear was among the answered requests in each case, so the password really is gone,
        // as the message warns.
        EXPECT_EQ(drive.Password(2), std::nullopt);
    }
    drive.SetSwitchedOff(2, false);
}

// Disable's password lost on the line, or the read after it, may still
// have cleared the drive's: it may have no password. Its echo alone says
// nothing of whether it was the drive's. One the drive refused was not
// taken.
TEST_F(WrenPassword, DisableWhoseClearIsNotReadBackSaysThePasswordMayHaveGone)
{
    using wren::CPasswordInputDlg;
    const QString maybe = QStringLiteral("TimeOut!\nStation Num 2's answer to the password that clears it was lost: "
                                         "the drive may have no password now.");
    // One object loses writes to the password register, the other loses reads of it, so a case can
    // pick the step of the command that fails.
    LostExchange clear(drive, 2, 0x06, 0x0D07);
    LostExchange readBack(drive, 2, 0x03, 0x0D07);
    using Lost = LostExchange::Lost;
    const struct {
        const char* why;
        LostExchange& exchange;
        // Writes and reads are counted apart. The clear is write 1, while the read after it is
        // read 3, because two reads come before the clear.
        int nth; // of its requests in the command
        Lost lost;
        const char* password; // the drive holds 1234
        QString message;
        // With its answer lost, the clear reached the drive and nothing is left; with the request
        // lost, 1234 stays. The program sees the same timeout in both cases, so the message has to
        // be the same and say "may".
        std::optional<int> left;
    } cases[] = {
        {"its answer lost", clear, 1, Lost::Answer, "1234", maybe, std::nullopt},
        {"the clear lost", clear, 1, Lost::Request, "1234", maybe, 1234},
        {"refused", clear, 1, Lost::Refused, "1234",
         "Set password failure!\nStation Num 2 did not take the password sent: it keeps its password, its parameters "
         "stay protected.", 1234},
        {"a wrong password echoed, the read after it lost", readBack, 3, Lost::Answer, "4321",
         "Read parameter password error! TimeOut!\nStation Num 2: the password was sent, but the lock could not be "
         "read back: whether it cleared is not known, the drive may have no password now.", 1234},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        drive.SetPassword(2, 1234);
        c.exchange.Arm(c.nth, c.lost);
        script.Clear();
        Run(wren::ID_PASSWORD_DISABLE, CPasswordInputDlg::kTemplateId, {{CPasswordInputDlg::IDC_PASSWORD, c.password}});
        EXPECT_EQ(script.Messages(), QStringList {c.message});
        EXPECT_EQ(drive.Password(2), c.left);
        // Disarms the object after its case. Both stay attached to the drive for the whole test,
        // and a loss that was not used up would hit a later case.
        c.exchange.Arm(0, Lost::Answer);
    }
}

// Register sends the new password's pair as the drive takes it, two writes
// in a row, and reads the lock after: what is said is what the drive reads
// back. A first write whose answer was lost is read back before more is
// sent (a drive that made a pair of it would be cleared by the second);
// read unlocked, the drive holds no half pair and the pair goes once more.
TEST_F(WrenPassword, RegisterSendsThePairAndSaysWhatTheLockReadsBack)
{
    using wren::CChangePasswordDlg;
    using wren::CPasswordSetDlg;
    const QString registerAgain = QStringLiteral(" Register a password again (INV > Password > Register).");
    // These texts differ by what is known at the stop. This one stands for a second write without
    // an answer and a failed read after it; the next is for a pair that was answered but whose
    // lock could not be read.
    const QString maybeSet
        = QStringLiteral("Station Num 2's answer to the new password was lost: the drive may have that password now.");
    const QString unread = QStringLiteral("Station Num 2 answered the new password, but its lock could not be read "
                                          "back: the drive may have that password now.");
    // For a first write without an answer followed by a lost read of the lock. Nothing tells
    // whether the drive holds half a pair, so no further write is sent and the user is asked to
    // register again.
    const QString unconfirmed = QStringLiteral("Station Num 2: the new password was not confirmed: the drive may still "
                                               "have no password, its parameters may be unprotected.")
                                + registerAgain;
    // Here the outcome is known, either from a lock read as open or from a refusal, so the text
    // says "has no password" and not "may". The next one is its counterpart for a change, where an
    // old password was given up on the way.
    const QString notSet = QStringLiteral("Station Num 2: the new password was not set: the drive has no password now, "
                                          "its parameters are unprotected.")
                           + registerAgain;
    const QString removed = QStringLiteral("Station Num 2: its old password was cleared and the new one was not set: "
                                           "the drive has no password now, its parameters are unprotected.")
                            + registerAgain;
    const QString kept = QStringLiteral("Station Num 2 did not take the password sent: it keeps its password, its "
                                        "parameters stay protected.");
    const QString readError = QStringLiteral("Read parameter password error! TimeOut!\n");
    using Lost = LostExchange::Lost;
    // Two objects watch the same writes so that one case can lose two of them. Both count from the
    // start of the command: in the case that loses both pairs, write 1 and laterWrite 2 are the
    // first writes of the first and the second pair.
    LostExchange write(drive, 2, 0x06, 0x0D07);
    LostExchange laterWrite(drive, 2, 0x06, 0x0D07);
    LostExchange read(drive, 2, 0x03, 0x0D07);
    const std::optional<std::uint16_t> set; // no password: the command sets one
    // A case gives its name, the drive's password at the start, the exchanges to lose, whether
    // Register runs again, the frames, the messages and the password left. In "R R W1234 R W5678
    // W5678 R" the lock is read before and after the dialog, 1234 clears it, a read confirms that,
    // the pair follows and the last read decides what is said. In a change, write 1 is thus the
    // clear and writes 2 and 3 are the new pair. A " / " parts the frames of two runs.
    const PasswordCase cases[] = {
        {"a set", set, {}, false, "R R W5678 W5678 R", {}, 5678},
        {"a set, the first write's answer lost", set, {{&write, 1, Lost::Answer}}, false,
         "R R W5678 R W5678 W5678 R", {}, 5678},
        {"a set, the first write lost on its way", set, {{&write, 1, Lost::Request}}, false,
         "R R W5678 R W5678 W5678 R", {}, 5678},
        {"a set, the first write's answer lost in both pairs", set,
         {{&write, 1, Lost::Answer}, {&laterWrite, 2, Lost::Answer}}, false, "R R W5678 R W5678 R",
         {"TimeOut!\n" + notSet}, std::nullopt},
        {"a set, the first write's answer and the lock after it lost, then Register again", set,
         {{&write, 1, Lost::Answer}, {&read, 3, Lost::Answer}}, true, "R R W5678 R / R R W5678 W5678 R",
         {"TimeOut!\n" + unconfirmed}, 5678},
        {"a set, the second write's answer lost", set, {{&write, 2, Lost::Answer}}, false, "R R W5678 W5678 R", {},
         5678},
        {"a set, the second write lost on its way", set, {{&write, 2, Lost::Request}}, false, "R R W5678 W5678 R",
         {"TimeOut!\n" + notSet}, std::nullopt},
        {"a set, the second write's answer and the lock after it lost", set,
         {{&write, 2, Lost::Answer}, {&read, 3, Lost::Answer}}, false, "R R W5678 W5678 R", {"TimeOut!\n" + maybeSet},
         5678},
        {"a set, the lock after the pair lost", set, {{&read, 3, Lost::Answer}}, false, "R R W5678 W5678 R",
         {readError + unread}, 5678},
        {"a set refused", set, {{&write, 1, Lost::Refused}}, false, "R R W5678", {"Set password failure!\n" + notSet},
         std::nullopt},
        {"a set whose second write is refused", set, {{&write, 2, Lost::Refused}}, false, "R R W5678 W5678",
         {"Set password failure!\n" + notSet}, std::nullopt},
        {"a change", 1234, {}, false, "R R W1234 R W5678 W5678 R", {}, 5678},
        {"a change, the first new write's answer lost", 1234, {{&write, 2, Lost::Answer}}, false,
         "R R W1234 R W5678 R W5678 W5678 R", {}, 5678},
        {"a change, the second new write's answer and the lock after it lost", 1234,
         {{&write, 3, Lost::Answer}, {&read, 4, Lost::Answer}}, false, "R R W1234 R W5678 W5678 R",
         {"TimeOut!\n" + maybeSet}, 5678},
        {"a change whose clear is refused", 1234, {{&write, 1, Lost::Refused}}, false, "R R W1234",
         {"Disable password error !\n" + kept}, 1234},
        {"a change whose new password is refused", 1234, {{&write, 2, Lost::Refused}}, false, "R R W1234 R W5678",
         {"Set password failure!\n" + removed}, std::nullopt},
    };
    RunPasswordCases(cases, drive, 2, 0x0D07, script,
        [&] {
            // Both password dialogs get an answer, as the case decides which one opens: the set
            // dialog when the drive starts without a password, the change dialog when it starts
            // with 1234.
            script.AnswerDialog(192, IDOK, {{1074, 1}});
            script.AnswerDialog(CPasswordSetDlg::kTemplateId, IDOK,
                                {{CPasswordSetDlg::IDC_PASSWORD, "5678"}, {CPasswordSetDlg::IDC_REPEAT, "5678"}});
            script.AnswerDialog(CChangePasswordDlg::kTemplateId, IDOK,
                                {{CChangePasswordDlg::IDC_OLD, "1234"}, {CChangePasswordDlg::IDC_NEW, "5678"},
                                 {CChangePasswordDlg::IDC_REPEAT, "5678"}});
        },
        [&] {
            // EXPECT and not ASSERT, because this lambda returns a value and a failing ASSERT
            // would have to return without one.
            EXPECT_TRUE(frame->RunCommand(wren::ID_PASSWORD_REGISTER));
            return LockFrames();
        });
}

// The dialogs run on their own here, without a command behind them, so the messages come from
// their checks of the text alone. The limit is the largest value a 16-bit register can hold, and
// 99999999999, too big even for 32 bits, must be called out of range instead of wrapping into a
// valid number.
TEST_F(WrenPassword, DialogsTakeDecimalPasswordsUpTo65535)
{
    using wren::CChangePasswordDlg;
    using wren::CPasswordSetDlg;
    const struct {
        const char* password;
        const char* repeat;
        const char* message; // nullptr: accepted
    } cases[] = {
        {"12", "21", "The repeat password is not same as new password!"},
        {"65536", "65536", "Beyond the range!"},
        {"99999999999", "99999999999", "Beyond the range!"},
        {"-1", "-1", "The password must be the DEC value!!"},
        {"12a", "12a", "The password must be the DEC value!!"},
        {"65535", "65535", nullptr},
        {"", "", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.password);
        script.Clear();
        CPasswordSetDlg dlg;
        script.AnswerDialog(CPasswordSetDlg::kTemplateId, [&](QWidget* widget) {
            ModalScript::Fill(widget, {{CPasswordSetDlg::IDC_PASSWORD, c.password}, {CPasswordSetDlg::IDC_REPEAT, c.repeat}});
            CDialog* d = ModalScript::AsDialog(widget);
            d->PressButton(IDOK);
            // A refused OK leaves the dialog open, so Cancel has to end it or DoModal would not
            // return. That is also why a case with a message expects IDCANCEL as the result.
            if (!d->IsEnded())
                d->PressButton(IDCANCEL);
            return d->EndResult();
        });
        EXPECT_EQ(dlg.DoModal(), c.message ? IDCANCEL : IDOK);
        EXPECT_EQ(script.Messages(), c.message ? QStringList {c.message} : QStringList {});
    }
    // The change dialog's fields hold five characters: a longer password
    // stands as typed and OK refuses it; the old one is checked first.
    script.Clear();
    CChangePasswordDlg change;
    script.AnswerDialog(CChangePasswordDlg::kTemplateId, [&](QWidget* widget) {
        auto* dlg = ModalScript::AsDialog(widget);
        auto* edit = dlg->Item<QLineEdit>(CChangePasswordDlg::IDC_NEW);
        edit->setFocus();
        // Typed key by key, as a user would, because text set by code bypasses what an edit field
        // does with input. All six characters must stay: a silent cut to 12345 would leave the
        // user with a password other than the one typed.
        QTest::keyClicks(edit, "123456");
        EXPECT_EQ(edit->text(), "123456");
        dlg->PressButton(IDOK);
        EXPECT_FALSE(dlg->IsEnded());
        // The new password is valid now and the old one is not a number, so the second message can
        // come from the check of the old field alone.
        ModalScript::Fill(widget, {{CChangePasswordDlg::IDC_OLD, "x"}, {CChangePasswordDlg::IDC_NEW, "1"}});
        dlg->PressButton(IDOK);
        dlg->PressButton(IDCANCEL);
        return dlg->EndResult();
    });
    change.DoModal();
    // Exactly one message for each press of OK, in that order; Cancel adds none, although the old
    // field still holds "x".
    EXPECT_EQ(script.Messages(),
              (QStringList {"Please enter no more than 5 characters.", "The password must be the DEC value!!"}));
}

} // namespace
