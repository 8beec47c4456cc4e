/*
 * Checks how the tool parses station lists, and how its Connect command links to, refuses and
 * releases drives. The fixture puts a virtual drive with stations 1 and 2 behind a serial port. A
 * test sets registers or faults, scripts the Link dialog's answer, then runs the command, which
 * opens that dialog. Results are read from the frame's fields, the status panes, the scripted
 * messages and the drive's request log. Script and log accumulate, so they are cleared before the
 * step whose output is checked.
 */
#include "lynx/commandids.h"
#include "lynx/linkdlg.h"
#include "support/linkdialog.h"
#include "support/lynxappfixture.h"
#include "support/testtimeouts.h"
#include "testing/virtualdrive.h"

namespace {

using lynx::CLinkDlg;
using lynx::CMainFrame;

const QString kLinked = QStringLiteral("连接成功!");
// Shown before kLinked, not instead of it: a class mismatch warns but does not stop the link.
const QString kClassWarning = QStringLiteral("存在连接机种的系列与软体选择机种的系列不同的站号!!!\r\n"
                                             "变频器读写参数时请注意随系列不同而取值不同的参数!");

// A refused text leaves the output empty even when its start was valid: "3,3" yields no stations,
// not {3}. Ranges are inclusive, so "5-12" gives eight stations and "5-5" one.
TEST(LynxStationList, ParsesListsAndRefusesBadOnes)
{
    struct Case {
        const char* text;
        std::vector<int> stations;
        const char* message; // nullptr: accepted
    } cases[] = {
        {"1,3,5-12", {1, 3, 5, 6, 7, 8, 9, 10, 11, 12}, nullptr},
        {"5-5", {5}, nullptr},
        {"000001", {1}, nullptr},
        {"12-5", {}, "'-'前的站号必须小于'-'后的站号!"},
        {"3,3", {}, "站号不能重复!"},
        {"33", {}, "站号不能大于32!"},
        {"30-33", {}, "站号不能大于32!"},
        {"1 2", {}, "站号必须为1到32: 单台或指定范围, 以','分隔, 例如: 1,3,5-12!"},
        {"0", {}, "站号必须为1到32: 单台或指定范围, 以','分隔, 例如: 1,3,5-12!"},
    };
    ASSERT_TRUE(ResourceBundle::Load(QStringLiteral(LYNX_APP_DIR "/ResDll.rcc")));
    for (const Case& c : cases) {
        // A fresh script per case, so Messages() holds that case's message alone.
        ModalScript script;
        std::vector<int> stations;
        EXPECT_EQ(CMainFrame::ParseStationList(&stations, QString::fromLatin1(c.text)), c.message ? FALSE : TRUE)
            << c.text;
        EXPECT_EQ(stations, c.stations) << c.text;
        EXPECT_EQ(script.Messages(), c.message ? QStringList {QString::fromUtf8(c.message)} : QStringList {})
            << c.text;
    }
    ResourceBundle::Load(QStringLiteral(ORCA_APP_DIR "/Orca_Res.rcc"));
}

class LynxLink : public LynxFixture {
protected:
    // The drive is built with both stations before SetUp runs, so its port path exists when a test
    // connects.
    LynxLink()
        : drive(DriveSeries::Lynx, {1, 2})
    {
    }

    void SetUp() override
    {
        LynxFixture::SetUp();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a dead
        // drive.
        ASSERT_TRUE(drive.IsRunning());
        Start();
        frame->AttachDocument(frame->MakeDocument(), CMainFrame::ViewLadder);
        // A station that stays silent is waited for until these timeouts run out, so they bound
        // how long the no-reply test takes.
        lynx::g_DriveSerial.SetupReadTimeouts(kTestReplyTimeoutMs, kTestCharacterGapMs);
    }

    QString PortPath() const { return QString::fromStdString(drive.PortPath()); }

    // Connect with the Link dialog answered: the drive's port, the station
    // text, then Link.
    void Connect(const QString& stations)
    {
        // Without this, messages of an earlier Connect in the same test would be compared too.
        script.Clear();
        script.AnswerDialog(CLinkDlg::kTemplateId, IDOK,
                            {{CLinkDlg::IDC_PORT, PortPath()}, {CLinkDlg::IDC_STATIONS, stations}});
        // True means the command ran, not that the link succeeded: ExpectUnlinked is used after
        // this same helper. A failed ASSERT here returns from Connect alone; the calling test goes
        // on.
        ASSERT_TRUE(frame->RunCommand(lynx::ID_OPERATION_CONNECT));
    }

    // Texts from PaneVersion up to the last pane: version, state, link, model and station IDs.
    QStringList Panes() const
    {
        QStringList panes;
        for (int pane = CMainFrame::PaneVersion; pane < CMainFrame::PaneCount; ++pane)
            panes << frame->PaneText(pane);
        return panes;
    }

    // For use right after Connect: the Link dialog, then one error box, and the port closed again.
    void ExpectUnlinked(const QString& message)
    {
        EXPECT_EQ(frame->m_bLinked, 0);
        EXPECT_FALSE(lynx::g_DriveSerial.IsOpen());
        EXPECT_EQ(script.Dialogs(), (std::vector<int> {CLinkDlg::kTemplateId, lynx::kErrorTemplate}));
        EXPECT_EQ(script.Messages(), QStringList {message});
    }

    VirtualDrive drive;
};

// Each station answers its version, model and series, in that order; the
// panes show the first station's version, the link and the project's model.
TEST_F(LynxLink, LinkingTwoStationsIdentifiesEachAndShowsTheLink)
{
    drive.SetRegister(1, VirtualDrive::kVersionRegister, 1020);
    drive.SetRegister(2, VirtualDrive::kVersionRegister, 1100);
    // Station 2 gets a model unlike the project's, yet the model pane must still show Lynx-1205-S.
    drive.SetModelIndex(2, 203);
    drive.ClearLog();

    // Leading zeros and a range together: "01-2" becomes stations 1 and 2.
    Connect(QStringLiteral("01-2"));

    EXPECT_EQ(script.Messages(), QStringList {kLinked});
    EXPECT_EQ(frame->m_bLinked, 1);
    EXPECT_EQ(frame->m_Stations, (std::vector<int> {1, 2}));
    EXPECT_EQ(frame->m_StationVersions, (std::vector<int> {1020, 1100}));
    EXPECT_EQ(frame->m_nSeriesCode, 512);
    // Nothing read yet says what the drives' PLC does.
    EXPECT_EQ(Panes(), (QStringList {" Ver:1.020", " 状态:", " 在线", " 机型:Lynx-1205-S", "ID:1,2"}));
    EXPECT_EQ(app->m_strModelName, "Lynx-1205-S");
    // The first six bytes leave out the CRC. "01030d010001" is station 01, function 03 (read),
    // register 0x0D01, count 1.
    QStringList requests;
    for (const auto& entry : drive.Log())
        requests << QByteArray(reinterpret_cast<const char*>(entry.request.data()), 6).toHex();
    EXPECT_EQ(requests, (QStringList {"01030d010001", "01030d000001", "0103252f0001", "02030d010001", "02030d000001",
                                      "0203252f0001"}));

    // Opened again while linked, the dialog shows the link in use.
    LinkDialogFields shown;
    // Must be set up before the command, since the fields are filled while the dialog is open.
    ReadLinkDialog(script, CLinkDlg::kTemplateId, &shown);
    ASSERT_TRUE(frame->RunCommand(lynx::ID_OPERATION_CONNECT));
    EXPECT_EQ(shown.port, PortPath());
    EXPECT_EQ(shown.stations, "1,2");
    EXPECT_EQ(shown.baud, 19200);
    EXPECT_FALSE(shown.linkEnabled);
    EXPECT_EQ(frame->m_bLinked, 1);
}

// A text that is no list of stations is refused whole, naming the form,
// before any frame.
TEST_F(LynxLink, StationTextThatIsNoListIsRefusedBeforeAnyFrame)
{
    const QString form = QStringLiteral("站号必须为1到32: 单台或指定范围, 以','分隔, 例如: 1,3,5-12!");
    drive.ClearLog();
    for (const char* text : {"1 2", "1,,2", "-5", "0"}) {
        script.Clear();
        LinkAttempt attempt;
        AttemptLink(script, CLinkDlg::kTemplateId, PortPath(), QString::fromLatin1(text), &attempt);
        ASSERT_TRUE(frame->RunCommand(lynx::ID_OPERATION_CONNECT));
        EXPECT_TRUE(attempt.stayedOpen) << text;
        EXPECT_EQ(script.Messages(), QStringList {form}) << text;
        EXPECT_EQ(frame->m_bLinked, 0);
        EXPECT_EQ(frame->PaneText(CMainFrame::PaneStation), "ID:") << text;
    }
    // Checked after the loop, so it covers all four texts.
    EXPECT_TRUE(drive.Log().empty());
}

TEST_F(LynxLink, DriveOfAnotherSeriesOrASilentStationLeavesTheToolUnlinked)
{
    drive.SetSeries(2, DriveSeries::Orca);
    Connect(QStringLiteral("1,2"));
    ExpectUnlinked(QStringLiteral("连接非Lynx机种!"));
    // The refused drive's series code stays in the frame, although no link was made; a Lynx link
    // gives 512 (0x0200).
    EXPECT_EQ(frame->m_nSeriesCode, 0x0300);

    drive.SetSeries(2, DriveSeries::Lynx);
    // Station 1 still answers, so the attempt fails partway through the list.
    drive.InjectFault(2, {VirtualDrive::Fault::NoReply});
    Connect(QStringLiteral("1,2"));
    ExpectUnlinked(QStringLiteral("通信错误!!!"));
    // These texts differ from those after an unlink, which read " Ver:x.xxx" and keep the
    // project's model.
    EXPECT_EQ(Panes(), (QStringList {"Ver:x.x", "状态:停止", "离线", "机型: Lynx-xxxx-x", "ID:"}));
}

// Drives of the other voltage class than the project's get a warning and
// the link stays; 1205 is a 200 V model.
TEST_F(LynxLink, DrivesOfAnotherVoltageClassAreLinkedWithAWarning)
{
    // Models 2xx and 1205 count as one class and 4xx as the other, so 405 with 1205 warns while
    // 201 with 1205 does not.
    const struct {
        int project;
        int drive;
        bool warned;
    } cases[] = {
        {1205, 405, true},
        {1205, 201, false},
        {201, 1205, false},
        {405, 220, true},
        {405, 1205, true},
        {425, 401, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.project << " " << c.drive);
        frame->m_nModelCode = c.project;
        drive.SetModelIndex(2, c.drive);
        Connect(QStringLiteral("2"));
        EXPECT_EQ(frame->m_bLinked, 1);
        EXPECT_EQ(script.Messages(), c.warned ? QStringList({kClassWarning, kLinked}) : QStringList {kLinked});
        // The dialog's Link button is disabled while linked, so the next case needs the link ended
        // first.
        frame->Unlink();
    }
}

// Unlink closes the port; linking again to another drive shows that
// drive's version.
TEST_F(LynxLink, UnlinkClosesThePortAndALaterLinkShowsItsOwnDrive)
{
    Connect(QStringLiteral("1"));
    ASSERT_EQ(frame->m_bLinked, 1);
    // Set to 0 so that the 1 expected below can come only from unlinking.
    frame->m_bClearNotesOnRead = 0;
    script.AnswerDialog(CLinkDlg::kTemplateId, [](QWidget* dialog) {
        CDialog* dlg = ModalScript::AsDialog(dialog);
        EXPECT_FALSE(dlg->GetDlgItem(IDOK)->isEnabled());
        dlg->PressButton(CLinkDlg::IDC_UNLINK);
        // Hands back the result the dialog ended with when Unlink was pressed.
        return dlg->EndResult();
    });
    ASSERT_TRUE(frame->RunCommand(lynx::ID_OPERATION_CONNECT));
    EXPECT_EQ(frame->m_bLinked, 0);
    EXPECT_FALSE(lynx::g_DriveSerial.IsOpen());
    EXPECT_EQ(frame->m_bClearNotesOnRead, 1);
    EXPECT_EQ(Panes(), (QStringList {" Ver:x.xxx", " 状态:", " 离线", " 机型:Lynx-1205-S", "ID:"}));

    drive.SetRegister(2, VirtualDrive::kVersionRegister, 2345);
    Connect(QStringLiteral("2"));
    // One entry, not two: the new link replaces the versions of the old one.
    EXPECT_EQ(frame->m_StationVersions, std::vector<int> {2345});
    EXPECT_EQ(frame->PaneText(CMainFrame::PaneVersion), " Ver:2.345");
}

// A port that does not open is reported in the tool's words, also when
// another program holds it; nothing is read.
TEST_F(LynxLink, PortThatDoesNotOpenIsReported)
{
    // Takes the port first, so the tool's own open must fail.
    CDriveSerial holder;
    ASSERT_TRUE(holder.InitComm(PortPath(), 19200, 8, 0, 1.0));
    drive.ClearLog();
    LinkAttempt attempt;
    script.Clear();
    AttemptLink(script, CLinkDlg::kTemplateId, PortPath(), QStringLiteral("1"), &attempt);
    ASSERT_TRUE(frame->RunCommand(lynx::ID_OPERATION_CONNECT));
    EXPECT_TRUE(attempt.stayedOpen);
    EXPECT_EQ(frame->m_bLinked, 0);
    // Fatal, because the next check indexes the first message.
    ASSERT_EQ(script.Messages().size(), 1);
    EXPECT_TRUE(script.Messages()[0].startsWith(QStringLiteral("端口 %1 已被其他程序或连接占用").arg(PortPath())))
        << script.Messages()[0].toStdString();
    // Frees the port, so the second failure comes from the missing path and not from this holder.
    holder.Close();

    // The dialog stays open on the port as typed; the message names the port
    // and the system's reason.
    script.Clear();
    const QString missing = dir.filePath(QStringLiteral("ttyNone"));
    AttemptLink(script, CLinkDlg::kTemplateId, missing, QStringLiteral("1"), &attempt);
    ASSERT_TRUE(frame->RunCommand(lynx::ID_OPERATION_CONNECT));
    EXPECT_TRUE(attempt.stayedOpen);
    EXPECT_EQ(attempt.port, missing);
    EXPECT_EQ(script.Messages(), QStringList {QStringLiteral("端口已打开!\n%1: No such file or directory").arg(missing)});
    EXPECT_TRUE(drive.Log().empty());
}

} // namespace
