#include "platform/filedialog.h"
#include "support/toolappfixture.h"
#include "testing/modalscript.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QObject>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(FileDialog, ConvertsFiltersAndAddsTheDefaultExtension)
{
    // A name that shows its patterns keeps them once.
    EXPECT_EQ(CFileDialog::QtFilter(QStringLiteral("Project File(*.ocp)|*.ocp||")), "Project File(*.ocp)");
    EXPECT_EQ(CFileDialog::QtFilter(QStringLiteral("Text (*.csv *.txt)|*.csv;*.txt||")), "Text (*.csv *.txt)");
    EXPECT_EQ(CFileDialog::QtFilter(QStringLiteral("CSV(*.csv)|*.csv;*.txt|All|*.*||")),
              "CSV(*.csv) (*.csv *.txt);;All (*.*)");
    // Several patterns shown as a filter lists them, separated by spaces.
    EXPECT_EQ(CFileDialog::QtFilter(QStringLiteral("Import File(*.xls;*.xlsx)|*.xls;*.xlsx||")),
              "Import File(*.xls *.xlsx)");

    QTemporaryDir dir;
    ModalScript script;
    script.AnswerFileDialog(IDD_FILESAVE, dir.filePath(QStringLiteral("pump")));
    CFileDialog save(FALSE, QStringLiteral("*.ocp"), QString(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                     QStringLiteral("Project File(*.ocp)|*.ocp||"));
    ASSERT_EQ(save.DoModal(), IDOK);
    EXPECT_EQ(save.GetPathName(), dir.filePath(QStringLiteral("pump.ocp")));
    EXPECT_TRUE(script.Messages().isEmpty());
}

TEST(FileDialog, AsksBeforeReplacingAndRefusesMissingFiles)
{
    QTemporaryDir dir;
    const QString existing = dir.filePath(QStringLiteral("pump.ocp"));
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    ModalScript script;
    script.AnswerFileDialog(IDD_FILESAVE, existing);
    // Each No asks again; a script that keeps choosing the file is let go.
    for (int i = 0; i < 8; ++i)
        script.AnswerMessageBox(IDNO);
    CFileDialog save(FALSE, QStringLiteral("ocp"), QString(), OFN_OVERWRITEPROMPT);
    EXPECT_EQ(save.DoModal(), IDCANCEL);
    EXPECT_TRUE(script.Messages().first().endsWith(QStringLiteral("pump.ocp already exists.\nDo you want to replace it?")));

    script.Clear();
    script.AnswerMessageBox(IDYES);
    EXPECT_EQ(save.DoModal(), IDOK);
    EXPECT_EQ(save.GetFileName(), "pump.ocp");

    script.Clear();
    script.AnswerFileDialog(IDD_FILEOPEN, dir.filePath(QStringLiteral("missing.ocp")));
    CFileDialog open(TRUE, QStringLiteral("ocp"), QString(), OFN_FILEMUSTEXIST);
    EXPECT_EQ(open.DoModal(), IDCANCEL);
    EXPECT_TRUE(script.Messages().first().contains(QStringLiteral("File not found.")));
    script.AnswerFileDialog(IDD_FILEOPEN, QString());
    EXPECT_EQ(open.DoModal(), IDCANCEL); // Cancel
}

// Open and save are Qt's own dialog, whatever the platform theme: a
// window of the tool's that comes back once minimised, as a native one
// (GTK's) would not.
TEST(FileDialog, IsQtsOwnDialog)
{
    ModalScript script;
    std::vector<int> own;
    for (const int id : {IDD_FILEOPEN, IDD_FILESAVE}) {
        script.AnswerDialog(id, [&own, id](QWidget* dialog) {
            auto* fileDialog = qobject_cast<QFileDialog*>(dialog);
            if (fileDialog && fileDialog->testOption(QFileDialog::DontUseNativeDialog))
                own.push_back(id);
            return int(IDCANCEL);
        });
    }
    EXPECT_EQ(CFileDialog(TRUE).DoModal(), IDCANCEL);
    EXPECT_EQ(CFileDialog(FALSE).DoModal(), IDCANCEL);
    EXPECT_EQ(own, (std::vector<int> {IDD_FILEOPEN, IDD_FILESAVE}));
}

// The question before replacing a file and the refusals come from the
// running tool's string table: the Lynx tool asks in Chinese.
class LynxFileDialog : public ToolAppFixture {
protected:
    LynxFileDialog()
        : ToolAppFixture(QStringLiteral(LYNX_APP_DIR "/ResDll.rcc"))
    {
    }
};

TEST_F(LynxFileDialog, AsksAndRefusesInTheToolsLanguage)
{
    const QString existing = dir.filePath(QStringLiteral("p2.lxp"));
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString missing = dir.filePath(QStringLiteral("p3.lxp"));
    const QString noFolder = dir.filePath(QStringLiteral("gone/p4.lxp"));
    const struct {
        BOOL open;
        DWORD flags;
        QString path;
        int answer; // to the box; IDOK: its only button
        int result;
        QString message; // after the path
    } cases[] = {
        {FALSE, OFN_OVERWRITEPROMPT, existing, IDYES, IDOK, QStringLiteral("/p2.lxp 已存在.\n要替换它吗?")},
        {TRUE, OFN_FILEMUSTEXIST, missing, IDOK, IDCANCEL, QStringLiteral("/p3.lxp\n找不到文件.\n请检查文件名是否正确.")},
        {FALSE, OFN_PATHMUSTEXIST, noFolder, IDOK, IDCANCEL, QStringLiteral("/gone/p4.lxp\n路径不存在.\n请检查路径是否正确.")},
    };
    for (const auto& c : cases) {
        script.Clear();
        script.AnswerFileDialog(c.open ? IDD_FILEOPEN : IDD_FILESAVE, c.path);
        if (c.answer != IDOK)
            script.AnswerMessageBox(c.answer);
        CFileDialog dialog(c.open, QStringLiteral("lxp"), QString(), c.flags);
        EXPECT_EQ(dialog.DoModal(), c.result) << c.path.toStdString();
        EXPECT_TRUE(script.Messages().value(0).endsWith(c.message)) << script.Messages().value(0).toStdString();
    }
}

// The dialogs open in the open project's folder, else in the folder a file
// was last saved or opened in, else in the documents folder, never in the
// working folder.
TEST(FileDialog, OpensInTheProjectsFolderElseTheLastElseTheDocuments)
{
    QTemporaryDir project, last;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString fallback = QDir(documents).exists() ? documents : QDir::homePath();
    const struct {
        QString project, last, folder;
    } cases[] = {
        {project.filePath("pump.ocp"), last.path(), project.path()},
        {QString(), last.path(), last.path()},
        {project.filePath("gone/pump.ocp"), last.path(), last.path()}, // a folder no longer there
        {QString(), QString(), fallback},
        {QString(), last.filePath("gone"), fallback},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CFileDialog::StartFolder(c.project, c.last), c.folder) << c.project.toStdString();

    // A folder becomes the last one once a file was saved or opened there;
    // one only chosen (its save failed) does not. The project's folder wins.
    ModalScript script;
    QString openedIn;
    const auto answer = [&openedIn](const QString& path) {
        return [&openedIn, path](QWidget* dialog) {
            auto* fileDialog = qobject_cast<QFileDialog*>(dialog);
            openedIn = fileDialog->directory().absolutePath();
            fileDialog->selectFile(path);
            return int(IDOK);
        };
    };
    QObject frame;
    QString projectPath;
    CFileDialog::SetProjectPathSource(&frame, [&projectPath] { return projectPath; });
    QTemporaryDir failed;
    script.AnswerDialog(IDD_FILESAVE, answer(last.filePath("a.csv")));
    CFileDialog save(FALSE, QStringLiteral("csv"));
    ASSERT_EQ(save.DoModal(), IDOK);
    CFileDialog::RememberFolderOf(save.GetPathName());
    script.AnswerDialog(IDD_FILESAVE, answer(failed.filePath("b.csv")));
    ASSERT_EQ(save.DoModal(), IDOK);
    EXPECT_EQ(openedIn, last.path());
    script.AnswerDialog(IDD_FILESAVE, answer(last.filePath("c.csv")));
    ASSERT_EQ(save.DoModal(), IDOK);
    EXPECT_EQ(openedIn, last.path());
    projectPath = project.filePath("pump.ocp");
    ASSERT_EQ(save.DoModal(), IDOK);
    EXPECT_EQ(openedIn, project.path());
}

} // namespace
