/*
 * Runs the program's start in its different forms: bare, with a hand-over file, with a command
 * line, and with the recent list and help page used afterwards. Unlike a fixture that starts the
 * program in its set-up, each test calls Start() itself, because the hand-over file or the
 * arguments must be in place before it. Tests that need an existing project first run a complete
 * session to save one, stop it, and then start again. Message boxes and dialogs go through the
 * script, which both answers them and records them for the checks.
 */
#include "common/handover.h"
#include "platform/filedialog.h"
#include "common/driveserial.h"
#include "support/wrenappfixture.h"
#include "wren/commandids.h"

namespace {

using wren::CMainFrame;

class WrenStartup : public WrenFixture {
protected:
    // A failed assertion here leaves only this helper; the test calling it goes on, already marked
    // as failed.
    void WriteCurFile(const QStringList& lines) { ASSERT_TRUE(WriteHandOverFile(QStringLiteral("curfile.ini"), lines)); }
    // A saved project of the shipped table with 00-14 at "12.5".
    QString SavedProject(const char* name)
    {
        // Runs a whole session of its own, so call it before writing a hand-over file: this start
        // would consume the file.
        Start();
        script.AnswerDialog(131, IDOK);
        // EXPECT and not ASSERT, since gtest's ASSERT macros need a function that returns void.
        EXPECT_TRUE(frame->RunCommand(wren::ID_FILE_NEW));
        // Entries count from 0 and labels from 1, so index 13 is 00-14. The changed value lets a
        // later test tell the saved file from the shipped defaults.
        Doc()->m_Groups[0].entries[13].value = QStringLiteral("12.5");
        script.AnswerFileDialog(IDD_FILESAVE, Path(name));
        EXPECT_TRUE(frame->RunCommand(wren::ID_FILE_SAVE));
        Stop();
        return Path(name);
    }
};

TEST_F(WrenStartup, StartsWithItsBundleAndNoProject)
{
    QTemporaryDir empty;
    wren::CWrenApp bare(empty.path());
    EXPECT_FALSE(bare.InitInstance({})) << "no bundle, no start";
    EXPECT_TRUE(script.Messages().isEmpty());
    // The attempt above had an empty directory to work with; the shipped bundle is loaded before
    // the real start, which needs it.
    ASSERT_TRUE(ResourceBundle::Load(QStringLiteral(WREN_APP_DIR "/ResDll.rcc")));

    Start();
    EXPECT_EQ(frame->windowTitle(), "Wren-Paramate V1.0");
    EXPECT_EQ(frame->m_strAppDir, QStringLiteral(WREN_APP_DIR "/"));
    EXPECT_EQ(Doc(), nullptr);
    EXPECT_TRUE(frame->isMaximized());
    EXPECT_FALSE(frame->Commands().IsEnabled(wren::ID_FILE_SAVE));
    // Commands still to come are there, disabled.
    EXPECT_FALSE(frame->Commands().IsEnabled(wren::ID_INV_READ));
    EXPECT_TRUE(frame->Commands().IsEnabled(wren::ID_HELP_HOWTO));
}

// The hand-over file is read once and removed, whatever it asks.
TEST_F(WrenStartup, HandOverOpensAProjectOrNothing)
{
    const QString path = SavedProject("p.wnp");
    // No request, a word that is no mode, mode 1 without its path, and mode 1 complete. Only the
    // last opens a project, and the others are passed over without a message.
    const struct {
        QStringList lines;
        bool opens;
    } cases[] = {
        {{"0"}, false},
        {{"open"}, false},
        {{"1"}, false},
        {{"1", path}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines.join(u' ').toStdString());
        WriteCurFile(c.lines);
        Start();
        EXPECT_FALSE(QFile::exists(CurFile()));
        EXPECT_EQ(Doc() != nullptr, c.opens);
        EXPECT_EQ(frame->m_strProjectPath, c.opens ? path : QString());
        if (c.opens) {
            // The edited value, not the data file's, so the project was really read and not just
            // named in the title.
            EXPECT_EQ(Value(0, 13), "12.5");
            EXPECT_EQ((*app->m_pProjectList)[0], path);
        }
        EXPECT_TRUE(script.Messages().isEmpty());
        // Each case needs a fresh start, as the hand-over file is looked at during startup.
        Stop();
    }
}

// Mode 2: a new project with the handed-over frequency and no model, and
// the link settings kept for the link.
TEST_F(WrenStartup, HandOverConnectMakesANewProject)
{
    // Nothing creates this path in the test directory, so opening the port fails the same way on
    // any machine, with or without serial hardware.
    const QString port = Path("ttyUSB3");
    // Mode, port, baud rate, line format, station and frequency. The format is read digit by
    // digit: "812" gives 8 data bits, parity 1 and 2 stop bits. The closing "1" is the frequency
    // index, which selects the 60.00 checked below.
    WriteCurFile({"2", port, "19200", "812", "5", "1"});
    Start();
    EXPECT_FALSE(QFile::exists(CurFile()));
    // The link fails; the new project stays.
    EXPECT_EQ(script.Messages(), QStringList {"Can't Open the Port!\n" + port + ": No such file or directory"});
    EXPECT_EQ(frame->m_bLinked, 0);
    EXPECT_EQ(frame->m_pPort, nullptr);
    ASSERT_NE(Doc(), nullptr);
    EXPECT_EQ(frame->MDIGetActive()->windowTitle(), "New Project");
    EXPECT_EQ(frame->m_strPort, port);
    EXPECT_EQ(frame->m_nBaud, 19200);
    EXPECT_EQ(frame->m_nDataBits, 8);
    EXPECT_EQ(frame->m_nParity, 1);
    EXPECT_EQ(frame->m_nStopBits, 2);
    EXPECT_EQ(frame->m_nStation, 5);
    EXPECT_EQ(frame->m_nFreqIndex, 1);
    EXPECT_EQ(frame->m_strModel, "");
    EXPECT_EQ(frame->PaneText(CMainFrame::PaneStation), "Station Num:5");
    EXPECT_EQ(Value(0, 10), "60.00");
    EXPECT_EQ(Value(2, 0), "0.5") << "no rating code: the data file's value";
    EXPECT_FALSE(Doc()->IsModified());
}

TEST_F(WrenStartup, CommandLineAndRecentProjects)
{
    const QString path = SavedProject("line 2.wnp");
    // The "/dde" is attached to the path without a space and must be cut off, while the space
    // inside the file name must survive.
    Start({path + QStringLiteral("/dde")});
    ASSERT_NE(Doc(), nullptr);
    EXPECT_EQ(frame->m_strProjectPath, path);
    EXPECT_EQ(frame->PaneText(CMainFrame::PaneFileName), "File name:line 2.wnp");

    // Eight recent projects; one that is gone leaves the list when chosen.
    for (int k = 0; k < 9; ++k)
        app->AddToRecentFileList(dir.filePath(QStringLiteral("gone%1.wnp").arg(k)));
    // Added last, so it stands first. With room for eight, the list is now this path followed by
    // gone8 down to gone2.
    app->AddToRecentFileList(path);
    ASSERT_EQ(app->m_pProjectList->Count(), 8);
    // The second entry, gone8. The command counts as handled although the open fails; the entry is
    // dropped, leaving seven, and the open project keeps its path.
    ASSERT_TRUE(frame->RunCommand(wren::ID_FILE_MRU_PROJECT1 + 1));
    EXPECT_EQ(script.LastMessage(), "Can't open the file!");
    EXPECT_EQ(app->m_pProjectList->Count(), 7);
    EXPECT_EQ(frame->m_strProjectPath, path);
    ASSERT_TRUE(frame->RunCommand(wren::ID_FILE_MRU_PROJECT1));
    EXPECT_EQ(frame->m_strProjectPath, path);
    Stop();
    // Read after Stop(), so these are the stored lists that the next start would find. The newest
    // project stands first in both sections.
    EXPECT_EQ(AppProfile::GetProfileString(QStringLiteral("My Recent File List"), QStringLiteral("MyFile1")), path);
    EXPECT_EQ(AppProfile::GetProfileString(QStringLiteral("Recent File List"), QStringLiteral("File1")), path);
}

TEST_F(WrenStartup, HelpShowsThePageOrSaysItIsMissing)
{
    Start();
    ASSERT_TRUE(frame->RunCommand(wren::ID_HELP_HOWTO));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened.first().toLocalFile().endsWith(QStringLiteral("/WrenHelp.html")));
    // This opener records nothing, so opened still holds the one address from the first call, and
    // the message can be compared with it.
    SetDesktopOpener([](const QUrl&) { return false; });
    ASSERT_TRUE(frame->RunCommand(wren::ID_HELP_HOWTO));
    EXPECT_EQ(script.Messages(), QStringList {"No browser could open the help page:\n" + opened.first().toLocalFile()});
    EXPECT_TRUE(script.Dialogs().empty());
}

} // namespace
