/*
 * Exercises the start of the Orca application when a launcher has left a curfile.ini for it. The
 * fixture tests write that file line by line, call Start(), and then read the outcome from the
 * frame, the document, the scripted messages and whether the file is still there. The first line
 * picks the mode: 1 opens a project by path, 2 links to a drive, which VirtualDrive plays on a
 * port of its own. The file and the drive's registers have to be in place before Start(), since
 * the hand-over is acted on during it. The last test calls ParseHandOverFile directly, without an
 * application.
 */
#include "common/handover.h"
#include "orca/valueformat.h"
#include "orca/plcframe.h"
#include "params/orca/orcagroupdlg.h"
#include "params/parampage.h"
#include "params/smallkeyboarddlg.h"
#include "support/writestations.h"
#include "support/orcaappfixture.h"
#include "testing/virtualdrive.h"

namespace {

using orca::CMainFrame;

class LauncherHandOver : public OrcaAppFixture {
protected:
    // ASSERT_TRUE returns from the enclosing function, so it needs a void one; on failure it
    // leaves only this helper and the calling test runs on.
    void WriteCurFile(const QStringList& lines) { ASSERT_TRUE(WriteHandOverFile(QStringLiteral("curfile.ini"), lines)); }
};

TEST_F(LauncherHandOver, OpenModeOpensTheNamedProjectAndRemovesTheFile)
{
    const QString path = WriteProject(QStringLiteral("line 4.ocp"), 39, QStringLiteral("11"));
    WriteCurFile({"1", path});
    Start();
    EXPECT_FALSE(QFile::exists(CurFile()));
    EXPECT_EQ(frame->m_strProjectPath, path);
    ASSERT_NE(Doc(), nullptr);
    // The "11" given to WriteProject comes back here, which shows that the values were loaded and
    // not just the path noted.
    EXPECT_EQ(Doc()->m_Params[0].entries[5].value, "11");
    EXPECT_NE(frame->m_pParamFrame, nullptr);
    EXPECT_EQ(frame->PaneText(CMainFrame::PaneModel), "Model:Orca-4015-H3");
    EXPECT_TRUE(script.Messages().isEmpty());
}

TEST_F(LauncherHandOver, ConnectModeLinksToTheHandedOverDrive)
{
    VirtualDrive drive(DriveSeries::Orca, {5});
    drive.SetRegister(5, 0x0000, 3);   // control mode
    drive.SetRegister(5, 0x0002, 1);   // run source
    drive.SetRegister(5, 0x0D01, 135); // version 13.50
    drive.SetModelIndex(5, 39);        // Orca-4015-H3
    // The lines are mode, port, baud, line settings, station and frequency index. The settings are
    // one digit each: "812" is 8 data bits, parity 1 and 2 stop bits, as checked below.
    WriteCurFile({"2", QString::fromStdString(drive.PortPath()), "19200", "812", "5", "1"});
    Start();
    EXPECT_FALSE(QFile::exists(CurFile()));
    EXPECT_TRUE(script.Messages().isEmpty()) << script.Messages().join(u'\n').toStdString();

    EXPECT_EQ(frame->m_strPort, QString::fromStdString(drive.PortPath()));
    EXPECT_EQ(frame->m_nBaud, 19200);
    EXPECT_EQ(frame->m_nDataBits, 8);
    EXPECT_EQ(frame->m_nParity, 1);
    EXPECT_EQ(frame->m_nStopBits, 2);
    EXPECT_EQ(frame->m_nStation, 5);
    EXPECT_EQ(frame->m_nFreqBase, 1);
    EXPECT_EQ(frame->m_bLinked, 1);
    EXPECT_EQ(frame->m_nControlMode, 3);
    EXPECT_EQ(frame->m_nRunSource, 1);
    // Model name and voltage class follow from the index read from the drive: 39 gives
    // Orca-4015-H3 and class 4. The file itself names no model.
    EXPECT_EQ(frame->m_nModelIndex, 39);
    EXPECT_EQ(frame->m_strModel, "Orca-4015-H3");
    EXPECT_EQ(frame->m_nVoltageClass, 4);
    EXPECT_EQ(frame->m_Stations, std::vector<int> {5});
    EXPECT_EQ(frame->PaneText(CMainFrame::PaneStation), "Station Num:5");
    EXPECT_EQ(frame->PaneText(CMainFrame::PaneVersion), "Version:13.50");
    EXPECT_EQ(frame->PaneText(CMainFrame::PaneLink), "Online");
    EXPECT_EQ(frame->PaneText(CMainFrame::PaneModel), "Model:Orca-4015-H3");
    // A new, empty project in the ladder frame.
    ASSERT_NE(Doc(), nullptr);
    EXPECT_NE(frame->m_pPlcFrame, nullptr);
    EXPECT_EQ(frame->m_nViewMode, 0);
    EXPECT_TRUE(frame->m_strProjectPath.isEmpty());
    // Every request went to the handed-over station.
    for (const VirtualDrive::LogEntry& entry : drive.Log())
        EXPECT_EQ(entry.request[0], 5);
}

TEST_F(LauncherHandOver, ConnectFailuresLeaveTheNewProjectUnlinked)
{
    VirtualDrive drive(DriveSeries::Orca, {1});
    // The port opens and the drive is there, but station 1 answers register 0x0D00 with an
    // exception. The second case therefore fails in the exchange, where the first fails on opening
    // the port.
    drive.InjectFault(1, {PtyFrameServer::Fault::Exception, 2}, 0x0D00, 0x0D00);
    const struct {
        QString port;
        const char* message;
    } cases[] = {
        {QStringLiteral("/dev/no-such-port"), "Can't Open the Port !\n/dev/no-such-port: No such file or directory"},
        {QString::fromStdString(drive.PortPath()), "Communication Error."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        script.Clear();
        // Written anew for each case, because every start removes the file.
        WriteCurFile({"2", c.port, "9600", "801", "1", "0"});
        Start();
        EXPECT_EQ(script.Messages(), QStringList {c.message});
        EXPECT_EQ(frame->m_bLinked, 0);
        // The port object exists even after a failure and must be closed; a file that is not acted
        // on leaves m_pPort null instead.
        EXPECT_FALSE(frame->m_pPort->IsOpen());
        EXPECT_NE(frame->m_pPlcFrame, nullptr);
        EXPECT_EQ(frame->PaneText(CMainFrame::PaneLink), "Unlink");
        EXPECT_FALSE(QFile::exists(CurFile()));
        // Each case ends its application here, so the next Start() begins without the state of
        // this one.
        app->ExitInstance();
        app.reset();
    }
}

// The hand-over links as Connect does, before the new project is made: the
// project is of the drive's model and class, and a drive in steps of 0.1 Hz
// is written in tenths (00-18 at 60.1 Hz is 601, not 6010).
TEST_F(LauncherHandOver, TheLinkLearnsTheDriveBeforeTheProjectAndAnyWrite)
{
    VirtualDrive drive(DriveSeries::Orca, {1});
    drive.SetModelIndex(1, 17);        // Orca-2150-H3, a 200 V drive
    // A register address holds the group in its high byte and the entry in its low byte: 0x001F is
    // 00-31 and 0x0012 is 00-18.
    drive.SetRegister(1, 0x001F, 1);   // 00-31: steps of 0.1 Hz
    drive.SetRegister(1, 0x0012, 601); // 00-18: 60.1 Hz
    WriteCurFile({"2", QString::fromStdString(drive.PortPath()), "9600", "801", "1", "0"});
    Start();
    ASSERT_EQ(frame->m_bLinked, 1);
    EXPECT_EQ(frame->m_nFreqResolution, 1);
    EXPECT_EQ(frame->m_nVoltageClass, 2);
    ASSERT_NE(Doc(), nullptr);
    EXPECT_EQ(Doc()->m_Params[1].entries[3].value, Doc()->m_Params200[1].entries[3].value) << "01-03 of the 200 V class";
    EXPECT_EQ(Doc()->m_Params[13].entries[0].value, "2150");

    // Read the parameters of station 1, then 00-18's own write button.
    script.AnswerDialog(208, IDOK, {{1025, 0}});
    script.AnswerDialog(5776, IDOK, {{1298, false}, {1299, true}});
    ASSERT_TRUE(frame->RunCommand(orca::ID_OPERATION_READ));
    const int entry = orca::EntryOf(0, 18);
    // With steps of 0.1 Hz the raw 601 reads as 60.1; taken as hundredths it would be 6.01.
    EXPECT_EQ(Doc()->m_Params[0].entries[size_t(entry)].value, "60.1");
    SmallKeyboardSlot keyboard;
    orca::COrcaGroupDlg editor(orca::OrcaEditorHost {*frame, *Doc(), keyboard, {}});
    editor.m_nGroup = 0;
    editor.m_nEntry = entry;
    editor.Create();
    drive.ClearLog();
    // The messages are compared as a whole list below, so any left from the read must go first.
    script.Clear();
    AnswerWriteStations(script, QStringLiteral("1"));
    CParamPage* page = editor.Page(1); // 00-14 to 00-23
    // The page starts at 00-14, so 00-18 has button index 18 - 14 = 4.
    page->PressButton(page->ButtonIdOf(4));
    EXPECT_EQ(script.Messages(), QStringList {"Write successful !"});
    // The register held 601 from the start, so the write must leave it as it was; a value scaled
    // in hundredths would show here as 6010.
    EXPECT_EQ(drive.Register(1, 0x0012), 601);
}

// A hand-over project holds its model in 13-00 as File New's does: saved,
// opened and saved again it is the same file.
TEST_F(LauncherHandOver, TheNewProjectSavesBackByteForByte)
{
    VirtualDrive drive(DriveSeries::Orca, {1});
    drive.SetModelIndex(1, 36); // Orca-4005-H3
    WriteCurFile({"2", QString::fromStdString(drive.PortPath()), "9600", "801", "1", "0"});
    Start();
    ASSERT_EQ(frame->m_bLinked, 1);
    EXPECT_EQ(Doc()->m_Params[13].entries[0].value, "4005");
    const auto [saved, savedAgain] = SaveOpenSave(dir.filePath(QStringLiteral("handed.ocp")));
    // Two empty results would also compare equal, so the first save must have content.
    EXPECT_FALSE(saved.isEmpty());
    EXPECT_EQ(savedAgain, saved);
    EXPECT_EQ(Doc()->m_Params[13].entries[0].value, "4005");
    EXPECT_TRUE(script.Unexpected().isEmpty()) << script.Unexpected().join(u'\n').toStdString();
}

// A file that is no proper hand-over is never acted on; one of the user's
// own is removed, anything else is left where it is.
TEST_F(LauncherHandOver, IgnoresLinksAndMalformedFiles)
{
    // The project is a real one, so in the link case only the symbolic link can be the reason that
    // nothing opens.
    const QString path = WriteProject(QStringLiteral("p.ocp"), 39, QStringLiteral("1"));
    const struct {
        const char* name;
        QStringList lines;
        // Serves both as the way the file is made and as the expected result: a link stays, a
        // plain file is removed.
        bool link;
    } cases[] = {
        {"symbolic link", {"1", path}, true},
        {"nothing to do", {"0"}, false},
        {"no project", {"1"}, false},
        {"station missing", {"2", "/dev/ttyUSB0", "9600", "801"}, false},
        {"baud not a number", {"2", "/dev/ttyUSB0", "fast", "801", "1", "0"}, false},
        {"two setting digits", {"2", "/dev/ttyUSB0", "9600", "81", "1", "0"}, false},
        {"station 0", {"2", "/dev/ttyUSB0", "9600", "801", "0", "0"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        script.Clear();
        if (c.link) {
            QFile target(dir.filePath(QStringLiteral("target.ini")));
            ASSERT_TRUE(target.open(QIODevice::WriteOnly));
            target.write(c.lines.join(u'\n').toLocal8Bit() + '\n');
            target.close();
            ASSERT_TRUE(QFile::link(target.fileName(), CurFile()));
        } else {
            WriteCurFile(c.lines);
        }
        Start();
        EXPECT_EQ(Doc(), nullptr);
        EXPECT_EQ(frame->m_pPort, nullptr);
        EXPECT_TRUE(script.Messages().isEmpty());
        EXPECT_EQ(QFileInfo(CurFile()).isSymLink(), c.link);
        // QFileInfo::exists follows a link to its target, which is still there, so this also shows
        // that the target was not deleted.
        EXPECT_EQ(QFileInfo::exists(CurFile()), c.link);
        // Removes the link itself, not its target; otherwise the next case would write through it.
        QFile::remove(CurFile());
        app->ExitInstance();
        app.reset();
    }
}

TEST(HandOverFileParse, ReadsTheLaunchersLines)
{
    HandOverFile file;
    // Lines after the sixth, here "more", are ignored, and a frequency index of -1 is passed on as
    // it stands.
    ASSERT_TRUE(ParseHandOverFile({"2", "/dev/ttyS0", "19200", "821", "5", "-1", "more"}, &file));
    EXPECT_EQ(file.mode, HandOverConnect);
    EXPECT_EQ(file.port, "/dev/ttyS0");
    EXPECT_EQ(file.baud, 19200);
    EXPECT_EQ(file.dataBits, 8);
    EXPECT_EQ(file.parity, 2);
    EXPECT_EQ(file.stopBits, 1);
    EXPECT_EQ(file.station, 5);
    EXPECT_EQ(file.freqIndex, -1);
    // Without its last line the frequency is 50 Hz; a line before it missing
    // leaves no link to make.
    ASSERT_TRUE(ParseHandOverFile({"2", "/dev/ttyS0", "9600", "801", "3"}, &file));
    EXPECT_EQ(file.station, 3);
    EXPECT_EQ(file.freqIndex, 0);
    EXPECT_FALSE(ParseHandOverFile({"2", "/dev/ttyS0", "9600", "801"}, &file));
    // An unknown mode is not a parse failure: the call succeeds and reports that there is nothing
    // to do.
    ASSERT_TRUE(ParseHandOverFile({"7"}, &file));
    EXPECT_EQ(file.mode, HandOverNone);
}

} // namespace
