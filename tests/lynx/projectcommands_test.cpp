#include "lynx/commandids.h"
#include "lynx/modelselectdlg.h"
#include "lynx/modeltable.h"
#include "lynx/parameterframe.h"
#include "lynx/strings.h"
#include "lynx/viewframe.h"
#include "platform/filedialog.h"
#include "platform/stringtable.h"
#include "support/filesizelimit.h"
#include "support/lynxappfixture.h"

#include <QComboBox>

namespace {

using lynx::CMainFrame;
using lynx::CModelSelectDlg;

constexpr int kModelSelect = 131;
const QString kModified = QStringLiteral("文件已修改,是否保存?");

// The row of a model in Lynx.SPE, which lists the models in table order.
int ModelRow(const char* name)
{
    for (int row = 0; row < int(std::size(lynx::ModelTable)); ++row)
        if (QLatin1String(lynx::ModelTable[row].name) == QLatin1String(name))
            return row;
    return -1;
}

class LynxProjectCommands : public LynxFixture {
protected:
    void SetUp() override
    {
        LynxFixture::SetUp();
        Start();
    }
    // File New with the model, the frequency item and the project kind.
    void NewProject(const char* model, int frequency, int kind)
    {
        script.AnswerDialog(kModelSelect, IDOK,
                            {{CModelSelectDlg::kFrequency, frequency},
                             {CModelSelectDlg::kModelCombo, ModelRow(model)},
                             {CModelSelectDlg::kProjectKind, kind}});
        ASSERT_TRUE(frame->RunCommand(lynx::ID_FILE_NEW));
    }
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
};

// What the user does first: a project for a chosen model, saved, closed and
// opened again, unchanged to the byte.
TEST_F(LynxProjectCommands, NewProjectForAModelSavesAndReopensUnchanged)
{
    NewProject("Lynx-4005-T", 1, 0);
    ASSERT_NE(Doc(), nullptr);
    EXPECT_EQ(frame->m_nModelCode, 405);
    EXPECT_EQ(frame->m_nFreqBase, 1);
    EXPECT_EQ(frame->m_nViewMode, 1);
    EXPECT_EQ(Doc()->m_Params[2].entries[1].value, "6.8");
    EXPECT_EQ(Doc()->m_Params[0].entries[12].value, "60.00");
    EXPECT_EQ(frame->PaneText(CMainFrame::PaneModel), " 机型:Lynx-4005-T");
    EXPECT_EQ(frame->PaneText(CMainFrame::PaneFile), " INV参数");
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_TRUE(frame->Commands().IsEnabled(lynx::ID_FILE_SAVE));

    Doc()->m_Params[0].entries[11].value = QStringLiteral("45.00");
    Doc()->SetModifiedFlag();
    script.AnswerFileDialog(IDD_FILESAVE, Path("pump.lxp"));
    ASSERT_TRUE(frame->RunCommand(lynx::ID_FILE_SAVE));
    EXPECT_EQ(frame->m_strProjectPath, Path("pump.lxp"));
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_EQ(frame->PaneText(CMainFrame::PaneFile), " pump.lxp");
    EXPECT_EQ((*app->m_pProjectList)[0], Path("pump.lxp"));
    const QByteArray saved = ReadFile(Path("pump.lxp"));
    const ParamTable params = Doc()->m_Params;

    frame->CloseProject();
    EXPECT_EQ(Doc(), nullptr);
    frame->m_nModelCode = 1205;
    frame->m_nFreqBase = 0;
    EXPECT_TRUE(frame->OpenProject(Path("pump.lxp")));
    ASSERT_NE(Doc(), nullptr);
    EXPECT_EQ(frame->m_nModelCode, 405);
    EXPECT_EQ(frame->m_nFreqBase, 1);
    EXPECT_EQ(Doc()->m_Params, params);
    EXPECT_FALSE(Doc()->IsModified());
    ASSERT_TRUE(frame->RunCommand(lynx::ID_FILE_SAVE));
    EXPECT_EQ(ReadFile(Path("pump.lxp")), saved);
    EXPECT_TRUE(script.Unexpected().isEmpty()) << script.Unexpected().join(u'\n').toStdString();
}

// A new project of each model kind, frequency base and project kind, saved,
// opened and saved again, gives the same file.
TEST_F(LynxProjectCommands, ANewProjectOfEachKindSavesBackUnchanged)
{
    for (const char* model : {"Lynx-1205-S", "Lynx-2001-T", "Lynx-4025-T"}) {
        for (const int frequency : {0, 1}) {
            for (const int kind : {0, 1}) {
                SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(QLatin1String(model)).arg(frequency).arg(kind).toStdString());
                NewProject(model, frequency, kind);
                script.AnswerFileDialog(IDD_FILESAVE, Path("new.lxp"));
                ASSERT_TRUE(frame->RunCommand(lynx::ID_FILE_SAVE));
                const QByteArray saved = ReadFile(Path("new.lxp"));
                ASSERT_TRUE(frame->OpenProject(Path("new.lxp")));
                ASSERT_TRUE(frame->RunCommand(lynx::ID_FILE_SAVE));
                EXPECT_EQ(ReadFile(Path("new.lxp")), saved);
                ASSERT_TRUE(QFile::remove(Path("new.lxp")));
            }
        }
    }
    EXPECT_TRUE(script.Unexpected().isEmpty()) << script.Unexpected().join(u'\n').toStdString();
}

TEST_F(LynxProjectCommands, NewProjectKindAndAModelDialogThatGivesNoModel)
{
    NewProject("Lynx-1205-S", 0, 1);
    ASSERT_NE(Doc(), nullptr);
    EXPECT_EQ(frame->m_nViewMode, 0);
    EXPECT_EQ(frame->PaneText(CMainFrame::PaneFile), " PLC程序");

    // Cancel in the model dialog leaves no project (the old one was closed).
    script.AnswerDialog(kModelSelect, IDCANCEL);
    ASSERT_TRUE(frame->RunCommand(lynx::ID_FILE_NEW));
    EXPECT_EQ(Doc(), nullptr);
    // A model list without models gives no name the table holds.
    frame->m_strAppDir = dir.path() + u'/';
    script.AnswerDialog(kModelSelect, IDOK);
    ASSERT_TRUE(frame->RunCommand(lynx::ID_FILE_NEW));
    EXPECT_EQ(Doc(), nullptr);
}

TEST_F(LynxProjectCommands, ModelListFileAndDialogChoices)
{
    WriteFile(Path("Lynx.SPE"), "TYPE:Lynx-2001-T;\r\n"
                                "first line\r\n"
                                "abc\r\n" // four characters or fewer: dropped
                                "second line\r\n"
                                "   TYPE:Lynx-4005-T;  \r\n"
                                "third line\n"
                                "last line, no line feed");
    frame->m_strAppDir = dir.path() + u'/';
    CModelSelectDlg dlg(frame);
    script.AnswerDialog(kModelSelect, [&](QWidget*) {
        EXPECT_EQ(dlg.m_Names, (std::vector<QString> {"Lynx-2001-T", "Lynx-4005-T"}));
        EXPECT_EQ(dlg.m_strDescription, "first line\r\nsecond line\r\n");
        EXPECT_EQ(dlg.GetDlgItemText(CModelSelectDlg::kFrequency), "50.00");
        EXPECT_EQ(dlg.GetDlgItemText(CModelSelectDlg::kProjectKind), "变频器参数");
        dlg.Item<QComboBox>(CModelSelectDlg::kModelCombo)->setCurrentIndex(1);
        EXPECT_EQ(dlg.m_strDescription, "third line\r\nlast line, no line feed\r\n");
        EXPECT_EQ(dlg.GetDlgItemText(CModelSelectDlg::kDescription), "third line\nlast line, no line feed\n");
        dlg.Item<QComboBox>(CModelSelectDlg::kFrequency)->setCurrentIndex(1);
        dlg.Item<QComboBox>(CModelSelectDlg::kProjectKind)->setCurrentIndex(1);
        frame->m_nFreqBase = 0;
        dlg.PressButton(IDOK);
        EXPECT_EQ(frame->m_nFreqBase, 1) << "set by OK itself";
        return IDOK;
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_strModel, "Lynx-4005-T");
    EXPECT_EQ(dlg.m_nProjectKind, 1);

    // The shipped list offers every model of the table, in table order.
    frame->m_strAppDir = QStringLiteral(LYNX_APP_DIR "/");
    CModelSelectDlg shipped(frame);
    script.AnswerDialog(kModelSelect, IDCANCEL);
    shipped.DoModal();
    ASSERT_EQ(shipped.m_Names.size(), std::size(lynx::ModelTable));
    for (size_t row = 0; row < shipped.m_Names.size(); ++row) {
        EXPECT_EQ(shipped.m_Names[row], lynx::ModelTable[row].name);
        EXPECT_FALSE(shipped.m_Descriptions[row].isEmpty());
    }
}

// A file that cannot be read is refused and the open project stays, with
// its path and its unsaved changes.
TEST_F(LynxProjectCommands, DamagedFileLeavesTheOpenProject)
{
    NewProject("Lynx-2003-T", 0, 0);
    lynx::CLynxDoc* open = Doc();
    open->m_Params[0].entries[11].value = QStringLiteral("12.00");
    open->SetModifiedFlag();
    script.AnswerFileDialog(IDD_FILESAVE, Path("good.lxp"));
    ASSERT_TRUE(frame->SaveProject());
    open->m_Params[0].entries[11].value = QStringLiteral("13.00");
    open->SetModifiedFlag();
    WriteFile(Path("cut.lxp"), ReadFile(Path("good.lxp")).left(5000));

    script.AnswerMessageBox(IDNO); // do not save the changes first
    EXPECT_FALSE(frame->OpenProject(Path("cut.lxp")));
    EXPECT_EQ(script.Messages(), QStringList({kModified, QStringLiteral("文件已损坏或不完整,无法打开!")}));
    EXPECT_EQ(Doc(), open);
    EXPECT_EQ(frame->m_strProjectPath, Path("good.lxp"));
    EXPECT_EQ(Doc()->m_Params[0].entries[11].value, "13.00");
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_EQ(frame->m_nModelCode, 203);
}

// Every save question saves the project itself when answered Yes, and a
// save that does not happen keeps the project open and modified.
TEST_F(LynxProjectCommands, SaveQuestionsSaveTheRealProject)
{
    NewProject("Lynx-4025-T", 0, 0);
    Doc()->m_Params[0].entries[11].value = QStringLiteral("40.00");
    Doc()->SetModifiedFlag();
    script.AnswerFileDialog(IDD_FILESAVE, Path("line.lxp"));
    ASSERT_TRUE(frame->SaveProject());

    // Closing the project's window: the document's own question; the
    // project stays open without a window.
    Doc()->m_Params[0].entries[11].value = QStringLiteral("41.00");
    Doc()->SetModifiedFlag();
    auto* window = frame->findChild<lynx::CViewFrame*>();
    ASSERT_NE(window, nullptr);
    script.AnswerMessageBox(IDCANCEL);
    window->close();
    EXPECT_NE(frame->GetParameterFrame(), nullptr);
    script.AnswerMessageBox(IDYES);
    window->close();
    EXPECT_EQ(script.LastMessage(), "是否保存对 line.lxp 的修改?");
    EXPECT_EQ(frame->GetParameterFrame(), nullptr);
    ASSERT_NE(Doc(), nullptr);
    EXPECT_FALSE(Doc()->IsModified());
    auto reread = MakeDoc();
    int model = 0;
    int freqBase = 0;
    ASSERT_TRUE(reread->ReadProjectFile(Path("line.lxp"), &model, &freqBase));
    EXPECT_EQ(reread->m_Params[0].entries[11].value, "41.00");

    // File Open after a Yes whose save was cancelled opens nothing.
    ASSERT_TRUE(frame->OpenProject(Path("line.lxp")));
    frame->m_strProjectPath.clear();
    Doc()->SetModifiedFlag();
    script.Clear();
    script.AnswerMessageBox(IDYES);
    script.AnswerFileDialog(IDD_FILESAVE, QString());
    ASSERT_TRUE(frame->RunCommand(lynx::ID_FILE_OPEN));
    EXPECT_EQ(script.Dialogs(), std::vector<int> {IDD_FILESAVE});
    EXPECT_TRUE(Doc()->IsModified());

    // Closing the main window: Cancel keeps it, No lets it go.
    script.AnswerMessageBox(IDCANCEL);
    EXPECT_FALSE(frame->OnClose());
    script.AnswerMessageBox(IDNO);
    EXPECT_TRUE(frame->OnClose());
    EXPECT_EQ(script.Messages().count(kModified), 3);
}

// A failed Save As leaves the project's path, title and pane as they were;
// a saved project is no longer modified.
TEST_F(LynxProjectCommands, SaveAsSaysWhatHappened)
{
    NewProject("Lynx-4025-T", 0, 0);
    script.AnswerFileDialog(IDD_FILESAVE, Path("line.lxp"));
    ASSERT_TRUE(frame->SaveProject());
    Doc()->SetModifiedFlag();
    const QString pane = frame->PaneText(CMainFrame::PaneFile);
    script.Clear();
    script.AnswerFileDialog(IDD_FILESAVE, Path("gone/copy.lxp"));
    ASSERT_TRUE(frame->RunCommand(lynx::ID_FILE_SAVE_AS));
    EXPECT_EQ(script.Messages().size(), 1);
    EXPECT_EQ(frame->m_strProjectPath, Path("line.lxp"));
    EXPECT_EQ(frame->PaneText(CMainFrame::PaneFile), pane);
    EXPECT_EQ(frame->GetParameterFrame()->windowTitle(), "line.lxp");
    EXPECT_TRUE(Doc()->IsModified());

    script.AnswerFileDialog(IDD_FILESAVE, Path("copy.lxp"));
    ASSERT_TRUE(frame->RunCommand(lynx::ID_FILE_SAVE_AS));
    EXPECT_EQ(frame->m_strProjectPath, Path("copy.lxp"));
    EXPECT_EQ(frame->PaneText(CMainFrame::PaneFile), " copy.lxp");
    EXPECT_FALSE(Doc()->IsModified());
}

// Started as the system starts a program, the tool stays up through a save
// beyond the file-size limit (ulimit -f): the save says why, and the old file
// and the modified project stay, with no temporary file beside them.
TEST_F(LynxProjectCommands, ASaveBeyondTheFileSizeLimitSaysWhy)
{
    app->ExitInstance();
    app.reset();
    LoadBundle();
    DefaultFileSizeSignal();
    Start();
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("projects")));
    const QString path = Path("projects/line.lxp");
    NewProject("Lynx-4025-T", 0, 0);
    script.AnswerFileDialog(IDD_FILESAVE, path);
    ASSERT_TRUE(frame->SaveProject());
    Doc()->m_Params[0].entries[11].value = QStringLiteral("40.00");
    Doc()->SetModifiedFlag();
    ExpectASaveBeyondTheLimitKeepsTheFile(path, [&] {
        script.Clear();
        frame->RunCommand(lynx::ID_FILE_SAVE);
        return script.Messages() == QStringList {FileTooLargeMessage(LoadString(lynx::IDS_CANT_SAVE_FILE), path)}
               && Doc()->IsModified();
    });
}

} // namespace
