/*
 * Starts the Lynx application under a test fixture and checks what stands after the start: title,
 * panes, link state, open project and messages shown. What steers a start is put in place before
 * `Start()`: a saved project, the hand-over file, a virtual drive or a fault. `script` records the
 * dialogs and messages, so a start that should be silent is proved by an empty list. Tests that
 * start more than once end the application and load the resource bundle again between starts.
 */
#include "lynx/commandids.h"
#include "lynx/modeltable.h"
#include "lynx/strings.h"
#include "support/lynxappfixture.h"
#include "testing/virtualdrive.h"

#include <QMenuBar>

namespace {

using lynx::CMainFrame;

class LynxStartup : public LynxFixture {
protected:
    // Returns void because `ASSERT_TRUE` needs it. A failed write leaves only this helper, so the
    // calling test is marked failed but still goes on.
    void WriteCurFile(const QStringList& lines)
    {
        ASSERT_TRUE(WriteHandOverFile(QStringLiteral("curfile.ini"), lines));
    }
    // A saved project of the shipped table with 00-05 at "3".
    QString SavedProject(const char* name, int model = 405, int freqBase = 1)
    {
        auto doc = MakeDoc(model, freqBase);
        doc->m_Params[0].entries[5].value = QStringLiteral("3");
        const QString path = dir.filePath(QString::fromLatin1(name));
        // The model and frequency base go to the document and again to the file, and the two must
        // agree. `EXPECT_TRUE` is used because a function returning a value cannot hold an
        // `ASSERT`.
        EXPECT_TRUE(doc->WriteProjectFile(path, model, freqBase));
        return path;
    }
};

TEST_F(LynxStartup, StartsWithItsChineseBundleAndKeepsItsRecentProjects)
{
    QTemporaryDir empty;
    lynx::CLynxApp bare(empty.path());
    EXPECT_FALSE(bare.InitInstance({})) << "no bundle, no start";
    EXPECT_TRUE(script.Messages().isEmpty());
    // The failed start was given an empty directory, so the real bundle is put in place before
    // `Start()`.
    ASSERT_TRUE(ResourceBundle::Load(QStringLiteral(LYNX_APP_DIR "/ResDll.rcc")));

    Start();
    EXPECT_EQ(frame->windowTitle(), "Lynx-Paramate V1.0");
    QStringList menus;
    for (QAction* action : frame->menuBar()->actions())
        menus << action->text();
    EXPECT_EQ(menus, QStringList({"文件(&F)", "运行(&O)", "帮助(&H)"}));
    EXPECT_EQ(frame->PaneText(CMainFrame::PaneFile), "none.lxp");
    EXPECT_EQ(frame->PaneText(CMainFrame::PaneLink), "离线");
    EXPECT_EQ(frame->m_nModelCode, 1205);
    EXPECT_EQ(frame->m_nFreqBase, 0);
    EXPECT_EQ(Doc(), nullptr) << "no project at start";
    // The answer must be registered before the command runs, since the lambda is called while the
    // dialog shows.
    script.AnswerDialog(100, [](QWidget* about) {
        EXPECT_EQ(about->windowTitle(), "关于Lynx-Paramate");
        return IDOK;
    });
    ASSERT_TRUE(frame->RunCommand(lynx::ID_APP_ABOUT));

    // A recent project that is gone leaves the list when it is chosen.
    const QString kept = SavedProject("kept.lxp");
    // The newest entry comes first: adding the missing file and then `kept` puts the missing one
    // at index 1, the one chosen below with `ID_FILE_MRU_PROJECT1 + 1`.
    app->AddToRecentFileList(dir.filePath(QStringLiteral("gone.lxp")));
    app->AddToRecentFileList(kept);
    ASSERT_TRUE(frame->RunCommand(lynx::ID_FILE_MRU_PROJECT1 + 1));
    EXPECT_EQ(script.LastMessage(), "无法打开文件!");
    ASSERT_EQ(app->m_pProjectList->Count(), 1);
    // The profile is read only once the application has ended. An empty second entry shows that
    // the missing project was dropped from the stored list too, not just from the one in memory.
    app->ExitInstance();
    app.reset();
    EXPECT_EQ(AppProfile::GetProfileString(QStringLiteral("Lynx File List"), QStringLiteral("LynxFile1")), kept);
    EXPECT_TRUE(AppProfile::GetProfileString(QStringLiteral("Lynx File List"), QStringLiteral("LynxFile2")).isEmpty());
    EXPECT_EQ(AppProfile::GetProfileString(QStringLiteral("Recent File List"), QStringLiteral("File1")), kept);
}

TEST_F(LynxStartup, CommandLineProjectOpensWithoutDde)
{
    // The name holds a space and `/dde` is glued to the path in one argument, so the start has to
    // cut the suffix without splitting the path. Model 220 differs from the 1205 of a start
    // without a project, so it must come from the file.
    const QString path = SavedProject("line 2.lxp", 220, 0);
    Start({path + QStringLiteral("/dde")});
    ASSERT_NE(Doc(), nullptr);
    EXPECT_EQ(frame->m_strProjectPath, path);
    EXPECT_EQ(frame->m_nModelCode, 220);
    EXPECT_EQ(Doc()->m_Params[0].entries[5].value, "3");
    EXPECT_EQ(frame->PaneText(CMainFrame::PaneModel), " 机型:Lynx-2020-T");
    EXPECT_EQ(frame->PaneText(CMainFrame::PaneFile), " line 2.lxp");
}

// The hand-over file is read once and removed, whatever it asks.
TEST_F(LynxStartup, HandOverOpensAProjectOrNothing)
{
    const QString path = SavedProject("p.lxp");
    const struct {
        QStringList lines;
        bool opens;
    } cases[] = {
        {{"0"}, false},
        {{"open"}, false},
        {{"1", path}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines.join(u' ').toStdString());
        WriteCurFile(c.lines);
        Start();
        EXPECT_FALSE(QFile::exists(CurFile()));
        EXPECT_EQ(Doc() != nullptr, c.opens);
        EXPECT_EQ(frame->m_strProjectPath, c.opens ? path : QString());
        EXPECT_TRUE(script.Messages().isEmpty());
        // The next case needs a new application that finds only its own hand-over file.
        app->ExitInstance();
        app.reset();
        ASSERT_TRUE(ResourceBundle::Load(QStringLiteral(LYNX_APP_DIR "/ResDll.rcc")));
    }
}

TEST_F(LynxStartup, HandOverConnectIdentifiesTheDriveAndMakesItsProject)
{
    // The drive must answer as station 5 before `Start()`, because the connection is made during
    // the start.
    VirtualDrive drive(DriveSeries::Lynx, {5});
    drive.SetModelIndex(5, 405);
    drive.SetRegister(5, VirtualDrive::kVersionRegister, 1234);
    WriteCurFile({"2", QString::fromStdString(drive.PortPath()), "19200", "821", "5", "1"});
    Start();
    EXPECT_FALSE(QFile::exists(CurFile()));
    EXPECT_TRUE(script.Messages().isEmpty()) << script.Messages().join(u'\n').toStdString();
    EXPECT_EQ(frame->m_bLinked, 1);
    EXPECT_EQ(frame->m_Stations, std::vector<int> {5});
    // The version stays a whole number here and gets its decimal point only in the pane: 1234
    // shows as 1.234.
    EXPECT_EQ(frame->m_StationVersions, std::vector<int> {1234});
    EXPECT_EQ(frame->m_nModelCode, 405);
    EXPECT_EQ(frame->m_nFreqBase, 1);
    EXPECT_EQ(frame->PaneText(CMainFrame::PaneStation), "ID:5");
    EXPECT_EQ(frame->PaneText(CMainFrame::PaneVersion), " Ver:1.234");
    EXPECT_EQ(frame->PaneText(CMainFrame::PaneLink), " 在线");
    EXPECT_EQ(frame->PaneText(CMainFrame::PaneModel), " 机型:Lynx-4005-T");
    // A new project in the ladder view, with the factory values of the
    // drive's model and frequency base.
    ASSERT_NE(Doc(), nullptr);
    EXPECT_EQ(frame->m_nViewMode, 0);
    EXPECT_EQ(Doc()->m_Params[0].entries[8].value, "60.00");
    EXPECT_EQ(Doc()->m_Params[2].entries[1].value, "6.8");
    // Filling in the factory values does not count as an edit.
    EXPECT_FALSE(Doc()->IsModified());
    // Connect's identification of station 5: version, model, series.
    const auto log = drive.Log();
    // Stops the test here on a wrong count, as the lines below index up to `log[2]`.
    ASSERT_EQ(log.size(), 3u);
    // Only the first six bytes are compared: station 05, function 03 (read), register 0D01, count
    // 0001.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(log[0].request.data()), 6), QByteArray::fromHex("05030d010001"));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(log[1].request.data()), 6), QByteArray::fromHex("05030d000001"));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(log[2].request.data()), 6), QByteArray::fromHex("0503252f0001"));
}

TEST_F(LynxStartup, HandOverConnectFailuresLeaveTheToolUnlinked)
{
    // One drive serves all the cases. The first two reach it and get a bad reply; the last names a
    // port that does not exist, so its empty fault plays no part.
    VirtualDrive drive(DriveSeries::Lynx, {5});
    const QString port = QString::fromStdString(drive.PortPath());
    const struct {
        const char* name;
        QString port;
        VirtualDrive::Fault fault;
        QString message;
    } cases[] = {
        {"exception reply", port, {VirtualDrive::Fault::Exception, 2}, QStringLiteral("通信错误!!!")},
        {"reply of another read", port, {VirtualDrive::Fault::WrongEcho}, QStringLiteral("通信错误!!!")},
        {"no such port", dir.filePath(QStringLiteral("ttyNone")), {},
         QStringLiteral("端口已打开!\n%1: No such file or directory").arg(dir.filePath(QStringLiteral("ttyNone")))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        script.Clear();
        // Without this the fault of the case before would still be set beside the new one.
        drive.ClearFaults();
        drive.InjectFault(5, c.fault);
        WriteCurFile({"2", c.port, "19200", "801", "5", "0"});
        Start();
        EXPECT_EQ(script.Dialogs(), std::vector<int> {158});
        EXPECT_EQ(script.LastMessage(), c.message);
        EXPECT_EQ(frame->m_bLinked, 0);
        // The serial port is a global that outlives the application object, so one left open would
        // carry over into the next case.
        EXPECT_FALSE(lynx::g_DriveSerial.IsOpen());
        // The station from the hand-over file is kept although the link failed.
        EXPECT_EQ(frame->m_Stations, std::vector<int> {5});
        EXPECT_EQ(Doc(), nullptr);
        app->ExitInstance();
        app.reset();
        ASSERT_TRUE(ResourceBundle::Load(QStringLiteral(LYNX_APP_DIR "/ResDll.rcc")));
    }
}

// Help Topics shows the help page, which holds the anchors that F1 on a
// ladder element opens; without a browser the error dialog says so.
TEST_F(LynxStartup, HelpShowsThePageWithTheElementAnchors)
{
    Start();
    ASSERT_TRUE(frame->RunCommand(lynx::ID_HELP_TOPICS));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened.first().toLocalFile().endsWith(QStringLiteral("/LynxHelp.html")));
    const QByteArray page = ReadFile(opened.first().toLocalFile());
    // The closing quote is part of the text searched for, so `M` is not satisfied by the anchor
    // `MD`.
    for (const char* anchor : {"LadderToolsBar", "FunctionBlock", "I", "Q", "M", "D", "T", "C", "G", "F", "AS", "MD"})
        EXPECT_TRUE(page.contains(QByteArray("id=\"") + anchor + '"')) << anchor;

    // This opener fails and records nothing, so `opened` still holds the address from the first
    // call, which the message must name. The command itself still counts as handled.
    SetDesktopOpener([](const QUrl&) { return false; });
    ASSERT_TRUE(frame->RunCommand(lynx::ID_HELP_TOPICS));
    EXPECT_EQ(script.Dialogs(), std::vector<int> {158});
    EXPECT_EQ(script.LastMessage(), "没有浏览器能打开帮助页:\n" + opened.first().toLocalFile());
}

} // namespace
