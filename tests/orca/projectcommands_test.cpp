/*
 * Drives the tool's main window through its project life cycle: new, open, save, save as, connect,
 * view switching, print title and the command line. Each test first queues answers in the modal
 * script, then runs a command on the frame, because a command's dialogs are answered while it is
 * still running. The checks then read the frame, the document, the status panes and the messages
 * the script recorded. The fixture starts the tool before each test, and its helpers create
 * projects and click the tree. Files go into the test's temporary folder, and several tests
 * compare whole files byte by byte.
 */
#include "common/toolbarex.h"
#include "orca/commandids.h"
#include "orca/drivetables.h"
#include "orca/linkdlg.h"
#include "orca/modelselectdlg.h"
#include "orca/parameterframe.h"
#include "orca/parameterview.h"
#include "orca/plcframe.h"
#include "platform/filedialog.h"
#include "support/filesizelimit.h"
#include "support/orcaappfixture.h"
#include "testing/virtualdrive.h"

#include <QFileDialog>
#include <QMenuBar>
#include <QTest>
#include <QTreeWidget>

namespace {

using orca::CMainFrame;

// These numbers must match the model dialog and its two combo boxes: the first picks which dialog
// an answer is for, the others which control a fill goes to.
constexpr int kModelSelect = 131;
constexpr int kProgramCombo = 1001;
constexpr int kModelCombo = 1002;
// File New and File Open ask with this text, while opening by path asks "Save file?". The tests
// compare it literally, odd spacing included.
const char* kModified = "The file has been modified,save it or not?";

// The row of a model name in Orca.spe, which lists the models in ModelTable order.
int ModelRow(const char* name)
{
    // The index found here doubles as the row to select in the model dialog, so it is right only
    // while the list file and the table agree in order;
    // ModelListNamesEveryModelOfTheTableWithADescription checks that. An unknown name gives -1.
    for (int row = 0; row < int(std::size(orca::ModelTable)); ++row) {
        if (QString::fromLatin1(orca::ModelTable[row].name) == QLatin1String(name))
            return row;
    }
    return -1;
}

// A file that cannot be opened gives an empty array, the same result as an empty file.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ProjectCommands : public OrcaAppFixture {
protected:
    // The base fixture must be set up before Start, so that every test body begins with a running
    // tool. Tests that need another kind of start call Start a second time themselves.
    void SetUp() override
    {
        OrcaAppFixture::SetUp();
        Start();
    }

    // File New with this model and program choice (-1: none).
    void NewProject(const char* model, int program)
    {
        ModalScript::Fills fills {{kModelCombo, ModelRow(model)}};
        // With a negative program no fill is added, so the combo stays as the dialog set it, which
        // is a case of its own: New then shows the ladder frame.
        if (program >= 0)
            fills.push_back({kProgramCombo, program});
        // Queued before the command runs, since RunCommand returns only after the dialog has been
        // answered.
        script.AnswerDialog(kModelSelect, IDOK, fills);
        // A failed ASSERT leaves only this helper, not the calling test. That is why a caller may
        // check the document again before using it.
        ASSERT_TRUE(frame->RunCommand(orca::ID_FILE_NEW));
    }

    // Searches the whole tree, not just the top level, for an item with exactly this text in its
    // first column. The first match wins, and no match gives null.
    QTreeWidgetItem* TreeItem(const QString& text) const
    {
        const auto found = frame->m_wndTree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }

    void ClickTree(const QString& text)
    {
        QTreeWidgetItem* item = TreeItem(text);
        ASSERT_NE(item, nullptr) << text.toStdString();
        // visualItemRect is in viewport coordinates and useful only for an item in view, so the
        // item is scrolled to first. The click goes to the viewport because that is the widget
        // that takes an item view's mouse events.
        frame->m_wndTree->scrollToItem(item);
        const QRect rect = frame->m_wndTree->visualItemRect(item);
        QTest::mouseClick(frame->m_wndTree->viewport(), Qt::LeftButton, {}, rect.center());
    }
};

TEST_F(ProjectCommands, NewGivesTheWorkingSetOfTheChosenModelsClassAndFrame)
{
    // Class 2 goes with the 2xxx models and class 4 with the 4xxx ones. View 1 is the parameter
    // list and view 0 the ladder.
    const struct {
        const char* model;
        int program;
        int voltageClass;
        int shownView;
    } cases[] = {
        {"Orca-2015-H3", 0, 2, 1},
        {"Orca-4030-H3", 1, 4, 0},
        {"Orca-2001-H", -1, 2, 0}, // no program chosen: the ladder frame
    };
    // The cases share one running tool, so the second and third also show that New replaces the
    // project before it. No save question is scripted, as each new project is left unmodified.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        NewProject(c.model, c.program);
        ASSERT_NE(Doc(), nullptr);
        EXPECT_EQ(frame->m_nVoltageClass, c.voltageClass);
        // 13-00 holds the model code, also in the list's factory column once
        // shown; group 14 the new program's set values (each MD block's three
        // values 1); the rest is the factory set of the class.
        orca::ParamTable expected = c.voltageClass == 4 ? Doc()->m_Params400 : Doc()->m_Params200;
        // The code is the four characters after "Orca-": for "Orca-2015-H3", mid(5, 4) gives
        // "2015".
        const QString code = QString::fromLatin1(c.model).mid(5, 4);
        expected[13].entries[0].value = code;
        // Entries 36 to 47 are twelve values, three for each of four blocks.
        for (int entry = 36; entry < 48; ++entry)
            expected[14].entries[size_t(entry)].value = QStringLiteral("1");
        // Showing the parameter list is what writes the code into the factory column, so a project
        // that opens as a ladder still has the factory set's own text there.
        if (c.shownView == 1)
            expected[13].entries[0].factory = code;
        EXPECT_EQ(Doc()->m_Params, expected);
        // Were the two factory sets equal, the comparison above could not tell a project of the
        // wrong class from the right one.
        EXPECT_NE(Doc()->m_Params200, Doc()->m_Params400);
        EXPECT_EQ(orca::ModelNameFromIndex(frame->m_nModelIndex), c.model);
        EXPECT_EQ(frame->PaneText(CMainFrame::PaneModel), QStringLiteral("Model:%1").arg(c.model));
        EXPECT_EQ(frame->m_nShownView, c.shownView);
        EXPECT_EQ(frame->m_nViewMode, c.shownView);
        EXPECT_EQ(frame->m_pParamFrame != nullptr, c.shownView == 1);
        EXPECT_EQ(frame->m_pPlcFrame != nullptr, c.shownView == 0);
        EXPECT_EQ(frame->m_wndTree->currentItem()->text(0), c.shownView ? "Parameter" : "PLC");
        EXPECT_FALSE(Doc()->IsModified());
        EXPECT_TRUE(frame->m_strProjectPath.isEmpty());
    }
    EXPECT_TRUE(script.Unexpected().isEmpty()) << script.Unexpected().join(u'\n').toStdString();
}

TEST_F(ProjectCommands, ModelListNamesEveryModelOfTheTableWithADescription)
{
    orca::CModelSelectDlg dlg(frame);
    // The list is loaded straight into a dialog that is never run; only the two vectors it fills
    // are of interest here.
    dlg.LoadModelList(QStringLiteral(ORCA_APP_DIR "/Orca.spe"));
    ASSERT_EQ(dlg.m_Models.size(), std::size(orca::ModelTable));
    ASSERT_EQ(dlg.m_Descriptions.size(), dlg.m_Models.size());
    for (size_t row = 0; row < dlg.m_Models.size(); ++row) {
        EXPECT_EQ(dlg.m_Models[row], orca::ModelTable[row].name);
        EXPECT_FALSE(dlg.m_Descriptions[row].isEmpty()) << row;
    }
}

TEST_F(ProjectCommands, ModelListGrammar)
{
    QFile file(dir.filePath(QStringLiteral("list.spe")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // What each line shows: text before the first TYPE line is dropped, blanks before TYPE are
    // allowed, and the name loses a trailing ";" or "x". A TYPE line without a name still makes a
    // row, with an empty name and description, so the two vectors keep the same length.
    file.write("before any model\r\n"
               "  TYPE:Orca-4015-H3;  \r\n"
               "first line\n"
               "abc\n" // too short: ignored
               "second line\n"
               "TYPE:\n"
               "TYPE:Orca-2001-Hx\n"
               "last line, no line feed");
    // Closing flushes the buffered text; without it the dialog could read a file that is still
    // short.
    file.close();
    orca::CModelSelectDlg dlg(frame);
    dlg.LoadModelList(file.fileName());
    EXPECT_EQ(dlg.m_Models, (std::vector<QString> {"Orca-4015-H3", "", "Orca-2001-H"}));
    // Every kept line ends in CR LF here, whether the file ended it with LF or, like the last one,
    // with nothing.
    EXPECT_EQ(dlg.m_Descriptions,
              (std::vector<QString> {"first line\r\nsecond line\r\n", "", "last line, no line feed\r\n"}));

    dlg.LoadModelList(dir.filePath(QStringLiteral("missing.spe")));
    EXPECT_EQ(dlg.m_Models.size(), 3u) << "a missing file adds nothing";
}

TEST_F(ProjectCommands, SaveThenOpenRoundTripsAndUpdatesTheRecentList)
{
    NewProject("Orca-4030-H3", 0);
    ASSERT_TRUE(Doc()->SetParamValue(1, 2, QStringLiteral("42.50")));
    // SetParamValue alone does not mark the document modified, so the flag is set by hand.
    // Otherwise the later check that saving clears it would prove nothing.
    Doc()->SetModifiedFlag();
    const QString path = dir.filePath(QStringLiteral("pump.ocp"));
    script.AnswerFileDialog(IDD_FILESAVE, path);
    ASSERT_TRUE(frame->RunCommand(orca::ID_FILE_SAVE));
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_EQ(frame->m_strProjectPath, path);
    EXPECT_EQ(frame->PaneText(CMainFrame::PaneFileName), "FileName:pump.ocp");
    EXPECT_EQ(frame->m_pParamFrame->windowTitle(), "pump.ocp");
    EXPECT_EQ((*app->m_pProjectList)[0], path);

    // A second save goes to the same file without asking.
    script.Clear();
    // The script was cleared just before, so the list of dialogs holds only what this second save
    // opened, which must be nothing.
    ASSERT_TRUE(frame->RunCommand(orca::ID_FILE_SAVE));
    EXPECT_TRUE(script.Dialogs().empty());

    // Pushes another entry in front of the saved path, so that finding the path first again after
    // the open shows that opening moved it there.
    app->AddToRecentFileList(QStringLiteral("/elsewhere/other.ocp"));
    // A different model, class and view, so that each value checked after the open must have come
    // from the file. The ladder frame shown here also has to give way to the parameter frame.
    NewProject("Orca-2001-H", 1);
    // A precondition: if the new project already held 42.50, the check after opening would pass
    // without anything being read.
    ASSERT_NE(Doc()->m_Params[1].entries[2].value, "42.50");
    script.AnswerFileDialog(IDD_FILEOPEN, path);
    ASSERT_TRUE(frame->RunCommand(orca::ID_FILE_OPEN));
    EXPECT_EQ(Doc()->m_Params[1].entries[2].value, "42.50");
    EXPECT_EQ(orca::ModelNameFromIndex(frame->m_nModelIndex), "Orca-4030-H3");
    EXPECT_EQ(frame->PaneText(CMainFrame::PaneModel), "Model:Orca-4030-H3");
    EXPECT_EQ(frame->m_strProjectPath, path);
    EXPECT_EQ(frame->m_nShownView, 1);
    EXPECT_NE(frame->m_pParamFrame, nullptr);
    EXPECT_EQ(frame->m_pPlcFrame, nullptr);
    EXPECT_EQ((*app->m_pProjectList)[0], path);
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_TRUE(script.Unexpected().isEmpty()) << script.Unexpected().join(u'\n').toStdString();
}

// Save As says what happened: a failed write leaves the project's path,
// title and status pane as they were and the project modified; a saved
// project is no longer modified, and the file dialogs open in its folder.
TEST_F(ProjectCommands, SaveAsSaysWhatHappenedAndSaveCancelledWritesNothing)
{
    NewProject("Orca-4030-H3", 0);
    Doc()->SetModifiedFlag();
    // An empty path cancels the file dialog.
    script.AnswerFileDialog(IDD_FILESAVE, QString());
    // RunCommand returns true even when the save is cancelled or fails, so the outcome has to be
    // read from the document, the path and the messages.
    ASSERT_TRUE(frame->RunCommand(orca::ID_FILE_SAVE));
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_TRUE(frame->m_strProjectPath.isEmpty());

    const QString path = dir.filePath(QStringLiteral("pump.ocp"));
    script.AnswerFileDialog(IDD_FILESAVE, path);
    ASSERT_TRUE(frame->RunCommand(orca::ID_FILE_SAVE));
    Doc()->SetModifiedFlag();
    const QString pane = frame->PaneText(CMainFrame::PaneFileName);
    const QString title = frame->m_pParamFrame->windowTitle();
    script.Clear();
    // The folder "gone" is never created, so the write fails with ENOENT, whose system text the
    // expected message repeats.
    script.AnswerFileDialog(IDD_FILESAVE, dir.filePath(QStringLiteral("gone/copy.ocp")));
    ASSERT_TRUE(frame->RunCommand(orca::ID_FILE_SAVE_AS));
    // The system's reason follows, with the file.
    EXPECT_EQ(script.Messages(), QStringList {"Can not save this file.\n" + dir.filePath(QStringLiteral("gone/copy.ocp"))
                                              + ": " + qt_error_string(ENOENT)});
    EXPECT_EQ(frame->m_strProjectPath, path);
    EXPECT_EQ(frame->PaneText(CMainFrame::PaneFileName), pane);
    EXPECT_EQ(frame->m_pParamFrame->windowTitle(), title);
    EXPECT_TRUE(Doc()->IsModified());

    const QString copy = dir.filePath(QStringLiteral("copy.ocp"));
    QString openedIn;
    script.AnswerDialog(IDD_FILESAVE, [&](QWidget* dialog) {
        auto* fileDialog = qobject_cast<QFileDialog*>(dialog);
        // The start folder is read before selectFile, which may itself move the dialog to the
        // folder of the file it is given.
        openedIn = fileDialog->directory().absolutePath();
        fileDialog->selectFile(copy);
        return int(IDOK);
    });
    ASSERT_TRUE(frame->RunCommand(orca::ID_FILE_SAVE_AS));
    EXPECT_EQ(openedIn, dir.path());
    EXPECT_TRUE(QFile::exists(copy));
    EXPECT_EQ(frame->m_strProjectPath, copy);
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_EQ(frame->PaneText(CMainFrame::PaneFileName), "FileName:copy.ocp");
    EXPECT_EQ(frame->m_pParamFrame->windowTitle(), "copy.ocp");
}

// A failed first save leaves no trace: the project stays untitled and the
// next dialog opens where a file was last saved, not where the failed save
// chose (a folder the next dialog might not even list safely).
TEST_F(ProjectCommands, AFailedSaveKeepsThePathAndTheFolderTheDialogsStartIn)
{
    NewProject("Orca-4030-H3", 0);
    // A second folder, apart from the fixture's own, lets the last check tell the remembered
    // folder from the one where the save failed. Only the path's folder matters, so params.csv
    // need not exist.
    QTemporaryDir saved;
    CFileDialog::RememberFolderOf(saved.filePath(QStringLiteral("params.csv")));
    Doc()->SetModifiedFlag();
    const QString folderInTheWay = dir.filePath(QStringLiteral("pump.ocp"));
    // A directory with the project's name makes the write fail with EISDIR whatever rights the
    // test runs with, since a directory cannot be opened for writing.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("pump.ocp")));
    script.AnswerFileDialog(IDD_FILESAVE, folderInTheWay);
    script.AnswerMessageBox(IDYES); // replace it
    ASSERT_TRUE(frame->RunCommand(orca::ID_FILE_SAVE));
    // Message 0 is the question whether to replace the existing entry, so the failure is message
    // 1. value(1) gives an empty string when there is no such message, so the check fails instead
    // of reading past the end.
    EXPECT_EQ(script.Messages().value(1), "Can not save this file.\n" + folderInTheWay + ": " + qt_error_string(EISDIR));
    EXPECT_TRUE(frame->m_strProjectPath.isEmpty());
    EXPECT_TRUE(Doc()->IsModified());

    QString openedIn;
    // Only looks at where the dialog starts and then cancels, so nothing is saved.
    script.AnswerDialog(IDD_FILESAVE, [&](QWidget* dialog) {
        openedIn = qobject_cast<QFileDialog*>(dialog)->directory().absolutePath();
        return int(IDCANCEL);
    });
    ASSERT_TRUE(frame->RunCommand(orca::ID_FILE_SAVE_AS));
    EXPECT_EQ(openedIn, saved.path());
}

TEST_F(ProjectCommands, OpenOfADamagedFileKeepsTheCurrentProject)
{
    // The number is the model index written to the file and the text is the value of entry 5 in
    // group 0, which the checks below use to recognise this project.
    const QString good = WriteProject(QStringLiteral("good.ocp"), 39, QStringLiteral("7"));
    QFile whole(good);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    const QString damaged = dir.filePath(QStringLiteral("damaged.ocp"));
    QFile cut(damaged);
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    // The last 300 bytes are missing, so the file begins like a valid project and fails only on
    // the way through.
    cut.write(bytes.left(bytes.size() - 300));
    cut.close();

    ASSERT_TRUE(frame->OpenProject(good));
    orca::COrcaDoc* doc = Doc();
    Doc()->SetModifiedFlag();
    // No gives the changes up, yet they must survive: the current project may be replaced only
    // after the new file has been read in full.
    script.AnswerMessageBox(IDNO);
    script.AnswerFileDialog(IDD_FILEOPEN, damaged);
    ASSERT_TRUE(frame->RunCommand(orca::ID_FILE_OPEN));
    EXPECT_EQ(script.Messages(), (QStringList {kModified, "Can not open file."}));
    // The same document object, not one reloaded from the good file, which would have lost the
    // modified flag.
    EXPECT_EQ(Doc(), doc);
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_EQ(Doc()->m_Params[0].entries[5].value, "7");
    EXPECT_EQ(frame->m_strProjectPath, good);
    EXPECT_NE(frame->m_pParamFrame, nullptr);

    // By path (a recent project) the same, and the entry goes.
    script.Clear();
    script.AnswerMessageBox(IDNO);
    // False means the file could not be read. When the user stops the command at the save
    // question, OpenProject returns true instead, as the next test and the print title test show.
    EXPECT_FALSE(frame->OpenProject(damaged));
    EXPECT_EQ(script.Messages(), (QStringList {"Save file?", "Can not open file."}));
    EXPECT_EQ(Doc(), doc);
    EXPECT_EQ(frame->m_strProjectPath, good);
}

// Answering Yes to the save question and then failing or cancelling the save
// stops the command: the open project stays, still modified.
TEST_F(ProjectCommands, AModifiedProjectWhoseSaveFailsIsKept)
{
    const QString other = WriteProject(QStringLiteral("other.ocp"), 39, QStringLiteral("9"));
    // Three ways to leave the open project, each with the question it asks. They are run against
    // each way the save can go wrong, six rounds in all.
    const struct {
        const char* name;
        std::function<void()> run;
        const char* question;
    } commands[] = {
        {"File Open", [&] { frame->RunCommand(orca::ID_FILE_OPEN); }, kModified},
        {"open by path", [&] { EXPECT_TRUE(frame->OpenProject(other)); }, "Save file?"},
        {"File New", [&] { frame->RunCommand(orca::ID_FILE_NEW); }, kModified},
    };
    const struct {
        const char* name;
        QString projectPath; // "" asks for one, and the dialog is cancelled
        QStringList extraMessages;
    } saves[] = {
        {"unwritable", dir.filePath(QStringLiteral("missing/folder/p.ocp")),
         {"Can not save this file.\n" + dir.filePath(QStringLiteral("missing/folder/p.ocp")) + ": "
          + qt_error_string(ENOENT)}},
        {"cancelled", QString(), {}},
    };
    NewProject("Orca-4030-H3", 0);
    orca::COrcaDoc* doc = Doc();
    for (const auto& command : commands) {
        for (const auto& save : saves) {
            SCOPED_TRACE(std::string(command.name) + ", " + save.name);
            // Empties the recorded messages and dialogs, so that the checks below see this round
            // alone.
            script.Clear();
            // The path decides how Yes saves: with one, the save writes there without asking; with
            // none, it opens the save dialog, which the empty answer below cancels.
            frame->m_strProjectPath = save.projectPath;
            Doc()->SetModifiedFlag();
            script.AnswerMessageBox(IDYES);
            script.AnswerFileDialog(IDD_FILESAVE, QString());
            // Queued although it must not be used. Should a command go on after the failed save,
            // it would open the other project and the checks below would show it.
            script.AnswerFileDialog(IDD_FILEOPEN, other);
            command.run();
            EXPECT_EQ(script.Messages(), QStringList {command.question} + save.extraMessages);
            EXPECT_EQ(Doc(), doc);
            EXPECT_TRUE(Doc()->IsModified());
            EXPECT_NE(frame->m_pParamFrame, nullptr);
            const std::vector<int> dialogs = script.Dialogs();
            // Neither the open dialog nor the model dialog may appear, since the command has to
            // stop before its own first dialog.
            EXPECT_EQ(std::count(dialogs.begin(), dialogs.end(), int(IDD_FILEOPEN)), 0);
            EXPECT_EQ(std::count(dialogs.begin(), dialogs.end(), kModelSelect), 0);
        }
    }
}

TEST_F(ProjectCommands, OpenByPathOfAnUnknownModelSucceeds)
{
    const QString path = WriteProject(QStringLiteral("unknown.ocp"), 99, QStringLiteral("3"));
    // An index without a name in the model table is no reason to refuse the file. The index is
    // kept as read and the status pane just shows no name after "Model:".
    EXPECT_TRUE(frame->OpenProject(path));
    EXPECT_EQ(frame->m_nModelIndex, 99);
    EXPECT_EQ(frame->PaneText(CMainFrame::PaneModel), "Model:");
    EXPECT_EQ(Doc()->m_Params[0].entries[5].value, "3");
}

// An opened project shows and keeps its own model code in 13-00, whatever
// project came before it, so saving it unchanged gives back its file.
TEST_F(ProjectCommands, AnUnmodifiedProjectSavesBackByteForByte)
{
    // A project of the other class comes first, so that a model code or class left over from it
    // would show up in the file saved below.
    NewProject("Orca-2015-H3", 0);
    const QString path = dir.filePath(QStringLiteral("own.ocp"));
    {
        // The file is written by a document of its own, without a window, and the block ends that
        // document before the tool opens the file.
        orca::COrcaDoc doc(4, QStringLiteral(ORCA_APP_DIR));
        doc.OnNewDocument(); // its group 14 the set values of its blocks, as the tool saves a project
        ASSERT_TRUE(doc.SetParamValue(13, 0, QStringLiteral("4005")));
        // The index must name the same model as the 4005 just set in 13-00; otherwise the file
        // would not agree with itself.
        ASSERT_TRUE(doc.WriteProjectFile(path, 36)); // Orca-4005-H3
    }
    const QByteArray original = ReadFile(path);

    ASSERT_TRUE(frame->OpenProject(path));
    EXPECT_EQ(frame->m_strModel, "Orca-4005-H3");
    EXPECT_EQ(Doc()->m_Params[13].entries[0].value, "4005");
    // A group's entries follow its header row, so entry 0 is one row below it.
    EXPECT_EQ(frame->m_pParamFrame->GetActiveView()->m_wndList.GetItemText(orca::HeaderRowOf(Doc()->m_Params, 13) + 1, 2),
              "4005");
    EXPECT_FALSE(Doc()->IsModified());
    ASSERT_TRUE(frame->SaveProject());
    EXPECT_EQ(ReadFile(path), original);
    EXPECT_TRUE(script.Unexpected().isEmpty()) << script.Unexpected().join(u'\n').toStdString();
}

// A new project of any model, shown as parameters or as ladder, saved,
// opened and saved again gives the same file: it holds its model code in
// 13-00 from the start, not only once the list has been shown.
TEST_F(ProjectCommands, ANewProjectOfEveryModelSavesBackUnchanged)
{
    // 200 V single and three phase, 400 V.
    for (const char* model : {"Orca-2001-H", "Orca-2015-H3", "Orca-4001-H3"}) {
        // Program 0 opens the parameter list and program 1 the ladder, so each model is saved once
        // without its list ever having been shown.
        for (const int program : {0, 1}) {
            SCOPED_TRACE(QStringLiteral("%1 program %2").arg(QLatin1String(model)).arg(program).toStdString());
            NewProject(model, program);
            const QString path = dir.filePath(QStringLiteral("new.ocp"));
            script.AnswerFileDialog(IDD_FILESAVE, path);
            ASSERT_TRUE(frame->RunCommand(orca::ID_FILE_SAVE));
            const QByteArray saved = ReadFile(path);
            script.AnswerFileDialog(IDD_FILEOPEN, path);
            ASSERT_TRUE(frame->RunCommand(orca::ID_FILE_OPEN));
            // The project has its path from the open, so this save asks nothing and overwrites the
            // file whose bytes are held in saved.
            ASSERT_TRUE(frame->RunCommand(orca::ID_FILE_SAVE));
            EXPECT_EQ(ReadFile(path), saved);
            EXPECT_EQ(Doc()->m_Params[13].entries[0].value, QString::fromLatin1(model).mid(5, 4).remove(u'-'));
            // Otherwise the next round's save dialog would find the name taken and ask whether to
            // replace the file, a question the script has no answer for.
            ASSERT_TRUE(QFile::remove(path));
        }
    }
    EXPECT_TRUE(script.Unexpected().isEmpty()) << script.Unexpected().join(u'\n').toStdString();
}

// Connect takes the linked drive's model into the project: its name, class
// and 13-00 together, so the file agrees with itself and saves back.
TEST_F(ProjectCommands, ConnectToAnotherModelSavesBackByteForByte)
{
    VirtualDrive drive(DriveSeries::Orca, {1});
    // The drive is of the 400 V class while the project below is a 200 V one, so connecting has to
    // change the class as well as the name.
    drive.SetModelIndex(1, 36); // Orca-4005-H3
    NewProject("Orca-2005-H3", 1);
    // 207 is the link dialog. The port is the one the virtual drive made, and the station is the
    // drive's address 1.
    script.AnswerDialog(207, IDOK,
                        {{orca::CLinkDlg::IDC_PORT, QString::fromStdString(drive.PortPath())},
                         {orca::CLinkDlg::IDC_STATIONS, QStringLiteral("1")}});
    ASSERT_TRUE(frame->RunCommand(orca::ID_OPERATION_CONNECT));
    ASSERT_EQ(frame->m_bLinked, 1);
    EXPECT_EQ(frame->m_strModel, "Orca-4005-H3");
    EXPECT_EQ(frame->m_nVoltageClass, 4);
    EXPECT_EQ(Doc()->m_Params[13].entries[0].value, "4005");
    EXPECT_TRUE(Doc()->IsModified()) << "the project's model changed";

    const auto [saved, savedAgain] = SaveOpenSave(dir.filePath(QStringLiteral("linked.ocp")));
    // Two empty results would also be equal, so the first must be shown to hold something before
    // the comparison means anything.
    EXPECT_FALSE(saved.isEmpty());
    EXPECT_EQ(savedAgain, saved);
    EXPECT_EQ(frame->m_nModelIndex, 36);
    EXPECT_EQ(Doc()->m_Params[13].entries[0].value, "4005");
    EXPECT_TRUE(script.Unexpected().isEmpty()) << script.Unexpected().join(u'\n').toStdString();
}

TEST_F(ProjectCommands, TreeAndViewCommandsSwitchTheOneChildFrameAndKeepTheDocument)
{
    NewProject("Orca-4030-H3", 0);
    orca::COrcaDoc* doc = Doc();
    // Sets a value without marking the document, so that the checks on the modified flag below see
    // only what the view switching does.
    ASSERT_TRUE(doc->SetParamValue(3, 1, QStringLiteral("12")));
    // Counts the child frames of either kind. It must be 1 right after each switch, so the old
    // frame has to be destroyed at once and not merely hidden.
    auto frames = [&] { return frame->findChildren<orca::ProjectFrame*>().size(); };

    ClickTree(QStringLiteral("PLC"));
    EXPECT_EQ(frame->m_nShownView, 0);
    EXPECT_NE(frame->m_pPlcFrame, nullptr);
    EXPECT_EQ(frame->m_pParamFrame, nullptr);
    EXPECT_EQ(frames(), 1);
    orca::CPlcFrame* ladder = frame->m_pPlcFrame;
    ClickTree(QStringLiteral("PLC"));
    EXPECT_EQ(frame->m_pPlcFrame, ladder) << "clicking the shown view changes nothing";
    EXPECT_FALSE(doc->IsModified()) << "the tree's switching does not mark the project";

    ClickTree(QStringLiteral("Parameter"));
    EXPECT_EQ(frame->m_nShownView, 1);
    EXPECT_EQ(frame->m_pPlcFrame, nullptr);
    ASSERT_NE(frame->m_pParamFrame, nullptr);
    EXPECT_EQ(frame->m_pParamFrame->ListScrollPosition(), 0);

    // Group 05's header row: 28 + 24 + 25 + 28 + 14 rows and five headers before it.
    ClickTree(QStringLiteral("05-XX"));
    // The position counts rows from 0: 119 entry rows and 5 headers, 124 in all, stand above, so
    // the header itself is row 124.
    EXPECT_EQ(frame->m_pParamFrame->ListScrollPosition(), 124);
    EXPECT_EQ(frame->PaneText(CMainFrame::PaneStatus), "Status:STOP");
    ClickTree(QStringLiteral("01-XX"));
    // Above it stand only group 00's header and its 28 rows: 1 + 28 = 29.
    EXPECT_EQ(frame->m_pParamFrame->ListScrollPosition(), 29);

    // From the ladder view a group click brings the parameter list back.
    ASSERT_TRUE(frame->RunCommand(orca::ID_VIEW_PLC));
    EXPECT_TRUE(doc->IsModified()) << "the View commands mark the project";
    EXPECT_EQ(frame->m_wndTree->currentItem()->text(0), "PLC");
    EXPECT_TRUE(frame->m_bPlcToolbars);
    // The command for the view already shown is disabled, and the same holds for the parameter
    // view further down.
    EXPECT_FALSE(frame->Commands().IsEnabled(orca::ID_VIEW_PLC));
    EXPECT_TRUE(frame->Commands().IsEnabled(orca::ID_FILE_PRINT_TITLE));
    ClickTree(QStringLiteral("05-XX"));
    EXPECT_EQ(frame->m_nShownView, 1);
    EXPECT_EQ(frames(), 1);

    ASSERT_TRUE(frame->RunCommand(orca::ID_VIEW_PLC));
    ASSERT_TRUE(frame->RunCommand(orca::ID_VIEW_INV));
    EXPECT_EQ(frame->m_wndTree->currentItem()->text(0), "Parameter");
    EXPECT_FALSE(frame->m_bPlcToolbars);
    EXPECT_FALSE(frame->m_wndToolBar[0]->isVisible());
    EXPECT_FALSE(frame->Commands().IsEnabled(orca::ID_VIEW_INV));
    EXPECT_TRUE(frame->Commands().IsEnabled(orca::ID_PARAMETER_EXPORT));
    EXPECT_EQ(Doc(), doc);
    // The value set at the start is still there after all the switches, so the frames only display
    // the document and do not own its data.
    EXPECT_EQ(doc->m_Params[3].entries[1].value, "12");
}

TEST_F(ProjectCommands, AChildFrameClosedByItsOwnCloseLeavesTheDocument)
{
    NewProject("Orca-4030-H3", 0);
    orca::COrcaDoc* doc = Doc();
    doc->SetModifiedFlag();
    // Cancel refuses the close, so close() returns false and the frame stays.
    script.AnswerMessageBox(IDCANCEL);
    EXPECT_FALSE(frame->m_pParamFrame->close());
    ASSERT_NE(frame->m_pParamFrame, nullptr);

    script.AnswerMessageBox(IDNO);
    EXPECT_TRUE(frame->m_pParamFrame->close());
    // The main window's pointer is cleared with the frame, so code may test it for null to learn
    // which view is open.
    EXPECT_EQ(frame->m_pParamFrame, nullptr);
    EXPECT_EQ(Doc(), doc);
    // With the child frame gone the document can still be shown: the View command builds a new
    // frame on it.
    ASSERT_TRUE(frame->RunCommand(orca::ID_VIEW_PLC));
    EXPECT_NE(frame->m_pPlcFrame, nullptr);
}

// The title is saved with the project: a changed one marks it modified, so
// that opening another project asks first; an OK that changes nothing does
// not.
TEST_F(ProjectCommands, PrintTitleFillsTheDocumentsFieldsAndMarksAChange)
{
    NewProject("Orca-4030-H3", 1);
    // Set directly in the document, so that finding "Lee" in control 1178 shows that the dialog is
    // filled from the document.
    ASSERT_TRUE(Doc()->m_PrintTitle.SetText(PrintTitle::Author, QStringLiteral("Lee")));
    const auto runPrintTitle = [this](const ModalScript::Fills& typed) {
        // Dialog 240 is the print title. The handler runs inside RunCommand, checks the author
        // before typing, and returns the result the dialog ended with after OK.
        script.AnswerDialog(240, [typed](QWidget* dialog) {
            auto* dlg = ModalScript::AsDialog(dialog);
            EXPECT_EQ(dlg->GetDlgItemText(1178), "Lee");
            ModalScript::Fill(dialog, typed);
            dlg->PressButton(IDOK);
            return dlg->EndResult();
        });
        ASSERT_TRUE(frame->RunCommand(orca::ID_FILE_PRINT_TITLE));
    };
    runPrintTitle({});
    EXPECT_FALSE(Doc()->IsModified());

    // 1176 is the title and 1184 the third note. The author is not typed, so it must come back
    // unchanged.
    runPrintTitle({{1176, QStringLiteral("Pump line")}, {1184, QStringLiteral("third note")}});
    EXPECT_EQ(Doc()->m_PrintTitle.Text(PrintTitle::Title), "Pump line");
    EXPECT_EQ(Doc()->m_PrintTitle.Text(PrintTitle::Note3), "third note");
    EXPECT_EQ(Doc()->m_PrintTitle.Text(PrintTitle::Author), "Lee");
    EXPECT_TRUE(Doc()->IsModified());

    // Cancel to the save question keeps the title and the project.
    Doc()->SetModifiedFlag(FALSE);
    // The modified flag was cleared just above, so the save question that follows can only be due
    // to this new title.
    runPrintTitle({{1176, QStringLiteral("Pump line 2")}});
    script.AnswerMessageBox(IDCANCEL);
    EXPECT_TRUE(frame->OpenProject(WriteProject(QStringLiteral("other.ocp"), 36, QStringLiteral("1"))));
    EXPECT_EQ(script.LastMessage(), "Save file?");
    EXPECT_EQ(Doc()->m_PrintTitle.Text(PrintTitle::Title), "Pump line 2");
}

// The title field holds 26 bytes: 14 Chinese characters are 28 and are
// refused with a message, 13 are kept whole.
TEST_F(ProjectCommands, PrintTitleKeepsWhatItAccepts)
{
    NewProject("Orca-4030-H3", 1);
    const QString fourteen = QString::fromUtf8("变频器控制程序标题文字测试用");
    const QString thirteen = fourteen.left(13);
    // Counts 14 only if the literal's bytes were decoded as UTF-8, on which the byte arithmetic of
    // this test rests.
    ASSERT_EQ(fourteen.size(), 14);
    bool refused = false;
    script.AnswerDialog(240, [&](QWidget* dialog) {
        auto* dlg = ModalScript::AsDialog(dialog);
        ModalScript::Fill(dialog, {{1176, fourteen}});
        dlg->PressButton(IDOK);
        // A refused OK leaves the dialog open, so the shorter title can be typed and accepted in
        // the same run.
        refused = !dlg->IsEnded();
        ModalScript::Fill(dialog, {{1176, thirteen}});
        dlg->PressButton(IDOK);
        return dlg->EndResult();
    });
    ASSERT_TRUE(frame->RunCommand(orca::ID_FILE_PRINT_TITLE));
    EXPECT_TRUE(refused);
    // Exactly one message: the second OK, with 13 characters or 26 bytes, just fits and must not
    // complain.
    EXPECT_EQ(script.Messages(),
              QStringList {"Please enter no more than 26 bytes of code page 936; a Chinese character takes two."});
    EXPECT_EQ(Doc()->m_PrintTitle.Text(PrintTitle::Title), thirteen);
}

TEST_F(ProjectCommands, SaveRefusesAProgramWithAReusedTimerCoil)
{
    NewProject("Orca-4030-H3", 1);
    // Overwrites the four bytes from column 12 of a program line: one lead byte, then a
    // three-character name. The \x07 escape ends only because Q and T are not hex digits; a name
    // starting with A to F would be drawn into it and needs a split literal.
    auto setCoil = [&](int line, const char* cell) { std::copy(cell, cell + 4, Doc()->m_Program[line].begin() + 12); };
    setCoil(3, "\x07Q01");
    setCoil(9, "\x07Q01");
    // With a path set, SaveProject writes without opening a dialog, so its result depends on the
    // program alone.
    frame->m_strProjectPath = dir.filePath(QStringLiteral("coils.ocp"));
    EXPECT_TRUE(frame->SaveProject()) << "outputs may repeat";
    setCoil(3, "\x07T01");
    setCoil(9, "\x07T01");
    // Only the coil's letter differs from the save that worked, so it is the repeated timer that
    // makes this one fail.
    EXPECT_FALSE(frame->SaveProject());
    EXPECT_EQ(script.LastMessage(), " T01\nReused");
}

// Started as the system starts a program, the tool stays up through a save
// beyond the file-size limit (ulimit -f): the save says why, and the old file
// and the modified project stay, with no temporary file beside them.
TEST_F(ProjectCommands, ASaveBeyondTheFileSizeLimitSaysWhy)
{
    // The tool started by SetUp has to end first. The signal is then put back to its default
    // before Start, so that surviving the limit is the work of the new start and not left over
    // from the earlier one.
    app->ExitInstance();
    app.reset();
    ResourceBundle::Load(QStringLiteral(ORCA_APP_DIR "/Orca_Res.rcc"));
    DefaultFileSizeSignal();
    Start();
    // The project gets a folder to itself, so a temporary file left behind would stand out.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("projects")));
    const QString path = dir.filePath(QStringLiteral("projects/fan.ocp"));
    NewProject("Orca-4030-H3", 0);
    script.AnswerFileDialog(IDD_FILESAVE, path);
    // This save runs without the limit and gives the old file that the later, failing one must
    // leave intact.
    ASSERT_TRUE(frame->RunCommand(orca::ID_FILE_SAVE));
    Doc()->SetParamValue(0, 5, QStringLiteral("9"));
    Doc()->SetModifiedFlag();
    // The callback does the save and reports true only if the too-large message is the sole one
    // and the project is still modified. The script is cleared inside it because the whole message
    // list is compared.
    ExpectASaveBeyondTheLimitKeepsTheFile(path, [&] {
        script.Clear();
        frame->RunCommand(orca::ID_FILE_SAVE);
        return script.Messages() == QStringList {FileTooLargeMessage("Can not save this file.", path)}
               && Doc()->IsModified();
    });
}

} // namespace

namespace {

// A project named on the command line opens before the window shows; the
// window must still show its menu bar and the maximized child frame.
TEST_F(ProjectCommands, ProjectFromTheCommandLineShowsWithItsMenu)
{
    const QString path = WriteProject(QStringLiteral("start.ocp"), 36, QStringLiteral("1"));
    // SetUp has already started the tool without arguments; this starts it again with the
    // project's path.
    Start({path});
    ASSERT_NE(Doc(), nullptr);
    // Shown only after the project is open, since that order is the case under test.
    frame->show();
    EXPECT_TRUE(frame->menuBar()->isVisible());
    ASSERT_NE(frame->m_pParamFrame, nullptr);
    EXPECT_TRUE(frame->m_pParamFrame->isMaximized());
}

} // namespace
