#include "kiv/commandids.h"
#include "platform/filedialog.h"
#include "support/kivappfixture.h"

#include <QFileDialog>
#include <QTimer>
#include <optional>

namespace {

using namespace kiv;

using KivToolStart = KivFixture;

TEST_F(KivToolStart, StartCommandsHandTheLinkOverOnceThenNothing)
{
    InstallTools();
    Start();
    app->m_strPort = "/dev/ttyUSB2";
    app->m_nBaud = 19200;
    app->m_nParity = 2;
    app->m_nStation = 5;
    app->m_bLinked = 1; // as after an identification

    // The launcher is hidden while the tool runs, and back when it ends.
    std::optional<bool> visibleWhileRunning;
    // The zero timer fires only once an event loop runs, which here is while Run waits for the
    // tool. If no events were handled during that wait, the optional would stay empty and compare
    // unequal to false.
    QTimer::singleShot(0, frame, [&] { visibleWhileRunning = frame->isVisible(); });
    EXPECT_TRUE(Run(ID_START_LYNX));
    EXPECT_EQ(visibleWhileRunning, false);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(app->m_bLinked, 0);

    Run(ID_START_WREN);
    Run(ID_START_ORCA);
    EXPECT_EQ(Starts(), QStringList({"Lynx-Paramate|0|2;/dev/ttyUSB2;19200;821;5;0", "Wren-Paramate|0|0",
                                     "Orca-Paramate|0|0"}));
    EXPECT_TRUE(script.Messages().isEmpty());
}

TEST_F(KivToolStart, AToolThatCannotStartIsReportedAndGetsNoHandOver)
{
    // Only Orca is installed, so the Wren start has no program to run, while the Orca start below
    // can show what a failed start leaves behind.
    InstallTool("Orca-Paramate");
    Start();
    app->m_bLinked = 1;
    Run(ID_START_WREN);
    // The program and the system's reason.
    ASSERT_EQ(script.Messages().size(), 1);
    EXPECT_TRUE(script.Messages()[0].startsWith("CreateProcess failed.\n" + app->m_strAppDir
                                                + "/Wren-Paramate/Wren-Paramate\n"));
    EXPECT_TRUE(script.Messages()[0].endsWith("No such file or directory")) << script.Messages()[0].toStdString();
    EXPECT_FALSE(QFile::exists(CurFile())) << "the next tool to start would act on it";
    EXPECT_EQ(app->m_bLinked, 0);
    EXPECT_TRUE(frame->isVisible());

    // Orca receives 0 and not 2: the link was used up by the failed start and does not pass to the
    // next tool.
    Run(ID_START_ORCA);
    EXPECT_EQ(Starts(), QStringList {"Orca-Paramate|0|0"});
}

TEST_F(KivToolStart, AHandOverThatCannotBeWrittenIsReportedAndTheToolStartsAllTheSame)
{
    InstallTools();
    Start();
    ASSERT_TRUE(QDir().mkdir(CurFile())); // in the way of the file
    app->m_bLinked = 1;
    Run(ID_START_ORCA);
    EXPECT_EQ(script.Messages(), QStringList {"authority is not enough and open file failed!"});
    EXPECT_EQ(Starts(), QStringList {"Orca-Paramate|0|-"});
}

TEST_F(KivToolStart, AProjectGoesToTheToolOfItsLastThreeCharacters)
{
    InstallTools();
    Start();
    // The names cover upper and mixed case and endings without a dot: "projectlxp" and "fan-wnp"
    // count as projects too.
    const struct {
        const char* name;
        const char* tool;
    } cases[] = {
        {"line 1.ocp", "Orca-Paramate"},
        {"LINE2.OCP", "Orca-Paramate"},
        {"pump.Lxp", "Lynx-Paramate"},
        {"projectlxp", "Lynx-Paramate"},
        {"fan-wnp", "Wren-Paramate"},
    };
    QStringList expected;
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        WriteFile(path, "project");
        EXPECT_TRUE(app->OpenDocumentFile(path)) << c.name;
        EXPECT_EQ((*app->m_pRecentFileList)[0], path);
        expected << QStringLiteral("%1|0|1;%2").arg(QLatin1String(c.tool), path);
    }
    EXPECT_EQ(Starts(), expected);
    // Five projects were opened, yet the list counts four, with the newest at index 0.
    EXPECT_EQ(app->m_pRecentFileList->Count(), 4);
    EXPECT_TRUE(script.Messages().isEmpty());
}

TEST_F(KivToolStart, OtherFilesStartNothing)
{
    InstallTools();
    Start();
    const QString notes = dir.filePath(QStringLiteral("notes.txt"));
    WriteFile(notes, "text");
    EXPECT_TRUE(app->OpenDocumentFile(notes)) << "the launcher's own document opens anything readable";

    // A project that is not there: no tool, no hand-over, the open fails.
    const QString gone = dir.filePath(QStringLiteral("gone.ocp"));
    EXPECT_FALSE(app->OpenDocumentFile(gone));
    EXPECT_EQ(script.Messages(), QStringList {QStringLiteral("无法打开文件 %1!").arg(gone)});
    EXPECT_FALSE(QFile::exists(CurFile()));

    // File Open takes only the three extensions.
    script.Clear();
    // The same text file that OpenDocumentFile accepted above is refused when it comes through the
    // File Open command.
    script.AnswerFileDialog(IDD_FILEOPEN, notes);
    Run(ID_FILE_OPEN);
    EXPECT_EQ(script.Messages(), QStringList {"Can not be identified file format!"});
    EXPECT_TRUE(Starts().isEmpty());

    // The first filter shows every kind of project.
    const QString project = dir.filePath(QStringLiteral("fan.wnp"));
    WriteFile(project, "project");
    QStringList filters;
    script.AnswerDialog(IDD_FILEOPEN, [&](QWidget* dialog) {
        auto* fileDialog = qobject_cast<QFileDialog*>(dialog);
        filters = fileDialog->nameFilters();
        fileDialog->selectFile(project);
        return int(IDOK);
    });
    Run(ID_FILE_OPEN);
    EXPECT_EQ(filters, (QStringList {"Project Files (*.ocp *.lxp *.wnp)", "Orca Project Files (*.ocp)",
                                     "Lynx Project Files (*.lxp)", "Wren Project Files (*.wnp)"}));
    EXPECT_EQ(Starts(), QStringList {"Wren-Paramate|0|1;" + project});
}

TEST_F(KivToolStart, AProjectWhoseToolIsMissingIsReportedAndStillOpened)
{
    // No tool is installed here. The start fails and its hand-over file is gone, but the open
    // still succeeds and enters the recent list.
    Start();
    const QString project = dir.filePath(QStringLiteral("pump.lxp"));
    WriteFile(project, "project");
    EXPECT_TRUE(app->OpenDocumentFile(project));
    ASSERT_EQ(script.Messages().size(), 1);
    EXPECT_TRUE(script.Messages()[0].startsWith("CreateProcess failed.\n" + app->m_strAppDir + "/Lynx-Paramate/Lynx-Paramate\n"));
    EXPECT_FALSE(QFile::exists(CurFile()));
    EXPECT_EQ((*app->m_pRecentFileList)[0], project);
}

TEST_F(KivToolStart, AProjectOnTheCommandLineRunsItsToolBeforeTheWindowShows)
{
    InstallTools();
    const QString project = dir.filePath(QStringLiteral("pump.ocp"));
    WriteFile(project, "project");
    Start({project});
    EXPECT_EQ(Starts(), QStringList {"Orca-Paramate|0|1;" + project});
    EXPECT_TRUE(frame->isVisible());

    // Its recent entry opens it again.
    Run(ID_FILE_MRU_FILE1);
    EXPECT_EQ(Starts().size(), 2);
}

TEST_F(KivToolStart, TheWindowIsFixedAndTheLauncherNeedsItsBundle)
{
    Start();
    EXPECT_EQ(frame->size(), QSize(405, 350));
    EXPECT_EQ(frame->minimumSize(), frame->maximumSize());
    EXPECT_FALSE(frame->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(frame->windowTitle(), "Kiv");
    Stop();

    // The second launcher object finds no resource bundle: InitInstance fails before a main frame
    // exists, and without a message.
    QFile::remove(AppDir() + QStringLiteral("/Kivsrc.rcc"));
    CKivApp bare(AppDir());
    EXPECT_FALSE(bare.InitInstance({}));
    EXPECT_EQ(bare.MainFrame(), nullptr);
    EXPECT_TRUE(script.Messages().isEmpty());
}

} // namespace
