/*
 * Checks the main window and the application object around it. The window's starting state, status
 * panes, workspace bar and closing question are tested on a frame loaded afresh for each test. The
 * application tests start the whole program object with its profile, cache folder and browser
 * opener redirected, so that what it stores or opens can be read back. Modal dialogs are answered
 * by a script that is filled before the action that raises them. Projects are handed to the frame
 * as plain pointers, which the tests clear before the project is destroyed.
 */
#include "common/toolbarex.h"
#include "orca/commandids.h"
#include "orca/mainframe.h"
#include "orca/orcaapp.h"
#include "orca/orcadoc.h"
#include "platform/desktop.h"
#include "platform/profile.h"
#include "platform/stringtable.h"
#include "testing/modalscript.h"

#include <QDockWidget>
#include <QLabel>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using orca::CMainFrame;

class MainFrameTest : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so the tests can count on a loaded
    // frame.
    void SetUp() override { ASSERT_TRUE(frame.LoadFrame(128)); }
    CMainFrame frame;
};

TEST_F(MainFrameTest, StartsWithItsMembersAndSixPanes)
{
    EXPECT_EQ(frame.windowTitle(), "Orca-Paramate V1.35");
    EXPECT_EQ(frame.m_nParam1306, -1);
    EXPECT_EQ(frame.m_nModelIndex, 33);
    EXPECT_EQ(frame.m_nShownView, -1);
    EXPECT_EQ(frame.m_nViewMode, -1);
    EXPECT_EQ(frame.m_bPlcToolbars, 1);
    EXPECT_EQ(frame.m_strFaultText, "-");
    EXPECT_EQ(frame.m_bClearNotesOnUpload, 1);
    EXPECT_EQ(frame.m_nVoltageClass, 4);
    EXPECT_EQ(frame.m_nControlMode, -1);
    EXPECT_EQ(frame.m_nFreqBase, -1);
    EXPECT_EQ(frame.m_pPort, nullptr);
    EXPECT_NE(frame.m_pProgressDlg, nullptr);
    EXPECT_EQ(frame.m_Context.m_pCurrentDoc, nullptr);

    // Indexed by pane number, so it needs an entry for each pane below PaneCount.
    const QStringList expected {"FileName:", "Version:", "Status:", "Unlink", "Model:", "Station Num:"};
    for (int pane = 0; pane < CMainFrame::PaneCount; ++pane)
        EXPECT_EQ(frame.PaneLabel(pane)->text(), expected[pane]);
    EXPECT_EQ(frame.m_wndWorkspaceBar->windowTitle(), "TreeView");
    EXPECT_EQ(frame.dockWidgetArea(frame.m_wndWorkspaceBar), Qt::LeftDockWidgetArea);
    for (CToolBarEx* bar : frame.m_wndToolBar)
        EXPECT_EQ(frame.toolBarArea(bar), Qt::BottomToolBarArea);
}

TEST_F(MainFrameTest, SetPaneTextPutsEachPanesPrefix)
{
    // Panes 6 and -1 lie just outside the range 0 to 5 and must be ignored. Pane 3 has no prefix,
    // so the given text is the whole label.
    const struct {
        int pane;
        const char* text;
        const char* shown; // nullptr: nothing changes
    } cases[] = {
        {0, "pump.ocp", "FileName:pump.ocp"},
        {1, "1.02", "Version:1.02"},
        {2, "Run", "Status:Run"},
        {3, "Online", "Online"},
        {4, "Orca-4015", "Model:Orca-4015"},
        {5, "3", "Station Num:3"},
        {6, "lost", nullptr},
        {-1, "lost", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pane);
        // The cases share one frame, so texts set earlier stay. In the second round pane 0 must
        // still read FileName:pump.ocp while pane 1 changes to Version:1.02.
        QStringList before;
        for (int pane = 0; pane < CMainFrame::PaneCount; ++pane)
            before << frame.PaneText(pane);
        frame.SetPaneText(c.pane, QString::fromLatin1(c.text));
        for (int pane = 0; pane < CMainFrame::PaneCount; ++pane) {
            // For panes 6 and -1 the comparison is false throughout the loop, so the null text is
            // not converted and the panes must keep what they had.
            const QString want = pane == c.pane ? QString::fromLatin1(c.shown) : before[pane];
            EXPECT_EQ(frame.PaneText(pane), want);
        }
    }
}

TEST_F(MainFrameTest, PaneWidthsFollowTheWindowWidth)
{
    // 700 is pane 0's 200 plus five panes of 100, so pane 5 starts at 200 + 4 * 100 = 600.
    frame.resize(700, 500);
    frame.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(frame.PaneLabel(0)->width(), 200);
    for (int pane = 1; pane < CMainFrame::PaneCount; ++pane)
        EXPECT_EQ(frame.PaneLabel(pane)->width(), 100);
    EXPECT_EQ(frame.PaneLabel(5)->x(), 600);

    // A text wider than its pane is never cut: the pane widens and pane 0
    // gives up the room.
    frame.SetPaneText(CMainFrame::PaneModel, QStringLiteral("Orca-4001-H3 of a much longer name"));
    const QLabel* model = frame.PaneLabel(CMainFrame::PaneModel);
    // Guards the checks below: in a font so small that the text fits into 100, the pane would have
    // no reason to widen.
    ASSERT_GT(model->sizeHint().width(), 100);
    EXPECT_EQ(model->width(), model->sizeHint().width());
    // Pane 0 loses just what the model pane gains: a hint of 240 would leave it 200 - 140 = 60.
    // Panes 0 to 4 still add up to 600, which is why pane 5 does not move.
    EXPECT_EQ(frame.PaneLabel(0)->width(), 200 - (model->width() - 100));
    EXPECT_EQ(frame.PaneLabel(5)->x(), 600);
}

TEST_F(MainFrameTest, ViewWorkspaceTogglesTheBarAndItsCheck)
{
    // Qt counts a child widget as visible only while its window is shown, so the isVisible checks
    // need this.
    frame.show();
    // Hidden directly and not through the command, so the check mark has to follow the bar's real
    // state.
    frame.m_wndWorkspaceBar->hide();
    EXPECT_FALSE(frame.Commands().IsChecked(orca::ID_VIEW_WORKSPACE));
    ASSERT_TRUE(frame.RunCommand(orca::ID_VIEW_WORKSPACE));
    EXPECT_TRUE(frame.m_wndWorkspaceBar->isVisible());
    EXPECT_TRUE(frame.Commands().IsChecked(orca::ID_VIEW_WORKSPACE));
    ASSERT_TRUE(frame.RunCommand(orca::ID_VIEW_WORKSPACE));
    EXPECT_FALSE(frame.m_wndWorkspaceBar->isVisible());
    // Commands whose work comes later are there, disabled.
    EXPECT_FALSE(frame.RunCommand(orca::ID_OPERATION_READ));
}

TEST_F(MainFrameTest, ClosingAModifiedProjectAsksToSave)
{
    QTemporaryDir dir;
    // No closes the window and clears the flag without writing a file; Cancel keeps both the
    // window and the flag.
    const struct {
        int answer;
        bool saveWorks;
        bool closes;
        BOOL modifiedAfter;
        QStringList messages;
    } cases[] = {
        {IDCANCEL, true, false, TRUE, {"The file has been modified,save it or not?"}},
        {IDNO, true, true, FALSE, {"The file has been modified,save it or not?"}},
        {IDYES, true, true, FALSE, {"The file has been modified,save it or not?"}},
        // a failed save keeps the window and the flag
        {IDYES, false, false, TRUE,
         {"The file has been modified,save it or not?",
          "Can not save this file.\n" + dir.filePath(QStringLiteral("no/p.ocp")) + ": " + qt_error_string(ENOENT)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        ModalScript script;
        // Lives for one round while the frame lives on, hence the reset of m_pCurrentDoc at the
        // end of the round.
        orca::COrcaDoc project(4, QStringLiteral(ORCA_APP_DIR));
        project.SetModifiedFlag(TRUE);
        // The folder "no" is not created, so saving there fails with ENOENT, whose text ends the
        // expected message.
        frame.m_strProjectPath = dir.filePath(c.saveWorks ? QStringLiteral("p.ocp") : QStringLiteral("no/p.ocp"));
        frame.m_Context.m_pCurrentDoc = &project;
        // An accepted close hides the window, so each round shows it again.
        frame.show();
        // Queued beforehand because close() does not return until the question is answered.
        script.AnswerMessageBox(c.answer);
        EXPECT_EQ(frame.close(), c.closes);
        EXPECT_EQ(script.Messages(), c.messages);
        EXPECT_EQ(project.IsModified(), c.modifiedAfter);
        EXPECT_EQ(QFile::exists(frame.m_strProjectPath), c.saveWorks && c.answer == IDYES);
        QFile::remove(frame.m_strProjectPath);
        frame.m_Context.m_pCurrentDoc = nullptr;
    }
    // An unmodified project closes without a question.
    ModalScript script;
    orca::COrcaDoc project(4, QStringLiteral(ORCA_APP_DIR));
    frame.m_Context.m_pCurrentDoc = &project;
    frame.show();
    EXPECT_TRUE(frame.close());
    EXPECT_TRUE(script.Messages().isEmpty());
    frame.m_Context.m_pCurrentDoc = nullptr;
}

class OrcaAppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A profile in a new temporary folder starts each test with an empty recent list and
        // leaves the user's settings alone.
        AppProfile::UseFile(dir.filePath(QStringLiteral("profile.ini")));
        qputenv("XDG_CACHE_HOME", dir.filePath(QStringLiteral("cache")).toUtf8());
        // The opener notes the address and reports desktopWorks as its result. It captures this
        // fixture, so TearDown has to replace it before the fixture is gone.
        SetDesktopOpener([this](const QUrl& url) {
            opened << url;
            return desktopWorks;
        });
    }
    void TearDown() override
    {
        SetDesktopOpener({});
        AppProfile::UseFile(QString());
        // The application unloads the bundle at exit; the other tests need it.
        ResourceBundle::Load(QStringLiteral(ORCA_APP_DIR "/Orca_Res.rcc"));
    }
    QTemporaryDir dir;
    QList<QUrl> opened;
    bool desktopWorks = true;
};

TEST_F(OrcaAppTest, StartsWithTheFrameAndKeepsTheRecentProjects)
{
    orca::COrcaApp app(QStringLiteral(ORCA_APP_DIR));
    ASSERT_TRUE(app.InitInstance({}));
    CMainFrame* frame = app.MainFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->m_strAppDir, QStringLiteral(ORCA_APP_DIR "/"));
    EXPECT_EQ(frame->PaneText(3), "Unlink");

    // Nine files go into a list of eight, newest first: 9 down to 2 remain and 1 drops out.
    for (int i = 1; i <= 9; ++i)
        app.AddToRecentFileList(QStringLiteral("/p/%1.ocp").arg(i));
    EXPECT_EQ(app.m_pProjectList->Count(), 8);

    // A recent project that no longer opens leaves the list.
    ModalScript script;
    // The offset is the zero-based list position, so + 1 means /p/8.ocp. The command counts as run
    // although the file does not open; with 8 removed, 7 moves up to position 1.
    EXPECT_TRUE(frame->RunCommand(orca::ID_FILE_MRU_PROJECT1 + 1));
    EXPECT_EQ(script.Messages(), QStringList {"Can not open file."});
    EXPECT_EQ(app.m_pProjectList->Count(), 7);
    EXPECT_EQ((*app.m_pProjectList)[1], "/p/7.ocp");

    app.ExitInstance();
    // Profile entries count from 1. The seven files left are 9, 7, 6, 5, 4, 3 and 2, so OrcaFile7
    // holds 2 and OrcaFile8 is empty.
    EXPECT_EQ(AppProfile::GetProfileString(QStringLiteral("Orca File List"), QStringLiteral("OrcaFile1")), "/p/9.ocp");
    EXPECT_EQ(AppProfile::GetProfileString(QStringLiteral("Orca File List"), QStringLiteral("OrcaFile7")), "/p/2.ocp");
    EXPECT_TRUE(AppProfile::GetProfileString(QStringLiteral("Orca File List"), QStringLiteral("OrcaFile8")).isEmpty());
}

TEST_F(OrcaAppTest, F1OpensTheHelpPageOncePerPress)
{
    ModalScript script;
    orca::COrcaApp app(QStringLiteral(ORCA_APP_DIR));
    ASSERT_TRUE(app.InitInstance({}));
    CMainFrame* frame = app.MainFrame();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    QTest::keyClick(frame, Qt::Key_F1);
    // An assertion, because first() must not be called on an empty list.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened.first().toLocalFile().endsWith(QStringLiteral("/OrcaHelp.html")));
    QFile page(opened.first().toLocalFile());
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    EXPECT_TRUE(page.readAll().contains("Orca-Paramate"));

    // When no browser shows it, the error dialog says so and where the page is.
    desktopWorks = false;
    QTest::keyClick(frame, Qt::Key_F1);
    // The opener notes the address before it returns false, so the failed try counts too and
    // last() is the page the message must name.
    EXPECT_EQ(opened.size(), 2);
    EXPECT_EQ(script.Dialogs(), std::vector<int> {245});
    EXPECT_EQ(script.LastMessage(), "No browser could open the help page:\n" + opened.last().toLocalFile());
    EXPECT_TRUE(script.Unexpected().isEmpty());
    app.ExitInstance();
}

TEST(OrcaAppCommandLine, TakesTheFirstArgumentWithoutDde)
{
    // A trailing /dde is cut from the first argument, even when nothing else is left of it, and
    // later arguments are ignored.
    EXPECT_EQ(orca::COrcaApp::CommandLineFile({}), "");
    EXPECT_EQ(orca::COrcaApp::CommandLineFile({"/home/u/pump.ocp/dde"}), "/home/u/pump.ocp");
    EXPECT_EQ(orca::COrcaApp::CommandLineFile({"/dde"}), "");
    EXPECT_EQ(orca::COrcaApp::CommandLineFile({"pump.ocp", "more"}), "pump.ocp");
}

} // namespace
