#include "platform/filedialog.h"
#include "support/filesizelimit.h"
#include "support/wrenappfixture.h"
#include "testing/damagedproject.h"
#include "wren/commandids.h"
#include "wren/modelselectdlg.h"

#include <QMenuBar>
#include <QTest>

namespace {

using wren::CMainFrame;
using wren::CModelSelectDlg;

constexpr int kModelSelect = 131;
const QString kModified = QStringLiteral("The file has been modified,save it or not?");
// The rows of the shipped Wren.SPE.
enum ModelRow { Model1P2, Model1P5, Model101, Model2P2, Model2P5, Model201, Model202, Model203 };

class WrenProjectCommands : public WrenFixture {
protected:
    void SetUp() override
    {
        WrenFixture::SetUp();
        Start();
    }
    // File New with the frequency item and the model row.
    void NewProject(int frequency, int model)
    {
        script.AnswerDialog(kModelSelect, IDOK, {{CModelSelectDlg::kFrequency, frequency}, {CModelSelectDlg::kModelCombo, model}});
        ASSERT_TRUE(frame->RunCommand(wren::ID_FILE_NEW));
        ASSERT_NE(Doc(), nullptr);
    }
    // A new project saved under the name, left unmodified.
    void SavedProject(const char* name)
    {
        NewProject(0, Model2P2);
        script.AnswerFileDialog(IDD_FILESAVE, Path(name));
        ASSERT_TRUE(frame->RunCommand(wren::ID_FILE_SAVE));
    }
    QStringList Menus() const
    {
        QStringList menus;
        for (QAction* action : frame->menuBar()->actions())
            menus << action->text();
        return menus;
    }
    QString Row(int row) const { return View()->m_wndList.GetItemText(row, 0); }
    // Field [2] of every entry, group by group: what a project file keeps.
    std::vector<std::vector<QString>> Values() const
    {
        std::vector<std::vector<QString>> values;
        for (const ParamGroup& group : Doc()->m_Groups) {
            values.emplace_back();
            for (const ParamEntry& entry : group.entries)
                values.back().push_back(entry.value);
        }
        return values;
    }
};

// What the user does first: a project for a chosen model and frequency,
// saved, opened again and saved again, unchanged to the byte.
TEST_F(WrenProjectCommands, NewProjectSavesAndReopensUnchanged)
{
    EXPECT_EQ(Menus(), QStringList({"&File", "&View", "&INV", "&Help"}));
    NewProject(1, Model2P2);
    EXPECT_EQ(frame->m_strModel, "Wren-2P2-H");
    EXPECT_EQ(frame->m_nFreqIndex, 1);
    EXPECT_EQ(Menus(), QStringList({"&File", "&Edit", "&View", "&INV", "&Help"}));
    EXPECT_EQ(frame->MDIGetActive()->windowTitle(), "New Project");
    EXPECT_EQ(frame->PaneText(CMainFrame::PaneFileName), "File name:New Project");
    EXPECT_EQ(frame->PaneText(CMainFrame::PaneModel), "Model:Wren-2P2-H");
    EXPECT_FALSE(Doc()->IsModified());
    // The 60 Hz and rating values of the model in both columns.
    EXPECT_EQ(Value(0, 10), "60.00");
    EXPECT_EQ(Value(1, 0), "4");
    EXPECT_EQ(Value(2, 0), "0.5");
    EXPECT_EQ(Value(2, 1), "1.0");
    EXPECT_EQ(Value(13, 0), "2P2");
    // Rows at their character positions: label from 2, factory from 62,
    // current value from 82, 110 characters.
    EXPECT_EQ(Row(0), " 00 Basic Parameters");
    const QString row = Row(11);
    EXPECT_EQ(row.size(), 110);
    EXPECT_EQ(row.mid(2, 20).trimmed(), "00-11 Initial Freque");
    EXPECT_EQ(row.mid(62, 20).trimmed(), "60.00");
    EXPECT_EQ(row.mid(82).trimmed(), "60.00");
    EXPECT_TRUE(View()->m_wndList.IsDocHeaderRow(21));

    Doc()->m_Groups[2].entries[3].value = QStringLiteral("1500");
    Doc()->SetModifiedFlag();
    script.AnswerFileDialog(IDD_FILESAVE, Path("pump.wnp"));
    ASSERT_TRUE(frame->RunCommand(wren::ID_FILE_SAVE));
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_EQ(frame->m_strProjectPath, Path("pump.wnp"));
    EXPECT_EQ(frame->MDIGetActive()->windowTitle(), "pump.wnp");
    EXPECT_EQ(frame->PaneText(CMainFrame::PaneFileName), "File name:pump.wnp");
    EXPECT_EQ((*app->m_pProjectList)[0], Path("pump.wnp"));
    const QByteArray saved = ReadFile(Path("pump.wnp"));
    const auto values = Values();

    // Another project in between, then the saved one again: its own model
    // and values, 02-03 as it was saved (the factory column follows the
    // frequency base the tool has now).
    NewProject(0, Model203);
    EXPECT_EQ(Value(2, 3), "1430");
    ASSERT_TRUE(app->OpenRecentProject(Path("pump.wnp")));
    EXPECT_EQ(frame->MDIGetActive()->windowTitle(), "pump.wnp");
    EXPECT_EQ(frame->m_strModel, "Wren-2P2-H");
    EXPECT_EQ(Values(), values);
    EXPECT_EQ(Doc()->m_Groups[2].entries[3].factory, "1430");
    EXPECT_EQ(Row(HeaderRowOf(Doc()->m_Groups, 2) + 4).mid(82).trimmed(), "1500");
    EXPECT_EQ(frame->findChildren<wren::CChildFrame*>().size(), 1);
    EXPECT_FALSE(Doc()->IsModified());
    Doc()->SetModifiedFlag();
    ASSERT_TRUE(frame->RunCommand(wren::ID_FILE_SAVE));
    EXPECT_EQ(ReadFile(Path("pump.wnp")), saved);

    // Save As always asks, and the project follows the new file.
    script.AnswerFileDialog(IDD_FILESAVE, Path("copy.wnp"));
    ASSERT_TRUE(frame->RunCommand(wren::ID_FILE_SAVE_AS));
    EXPECT_EQ(ReadFile(Path("copy.wnp")), saved);
    EXPECT_EQ(frame->m_strProjectPath, Path("copy.wnp"));
    EXPECT_TRUE(script.Unexpected().isEmpty()) << script.Unexpected().join(u'\n').toStdString();
}

// A new project of each model kind and frequency base, saved, opened and
// saved again, gives the same file.
TEST_F(WrenProjectCommands, ANewProjectOfEachKindSavesBackUnchanged)
{
    for (const int model : {Model1P2, Model2P2, Model203}) {
        for (const int frequency : {0, 1}) {
            SCOPED_TRACE(QStringLiteral("model row %1 frequency %2").arg(model).arg(frequency).toStdString());
            NewProject(frequency, model);
            script.AnswerFileDialog(IDD_FILESAVE, Path("new.wnp"));
            ASSERT_TRUE(frame->RunCommand(wren::ID_FILE_SAVE));
            const QByteArray saved = ReadFile(Path("new.wnp"));
            ASSERT_TRUE(app->OpenRecentProject(Path("new.wnp")));
            Doc()->SetModifiedFlag(); // an unmodified project is not written again
            ASSERT_TRUE(frame->RunCommand(wren::ID_FILE_SAVE));
            EXPECT_EQ(ReadFile(Path("new.wnp")), saved);
            ASSERT_TRUE(QFile::remove(Path("new.wnp")));
        }
    }
    EXPECT_TRUE(script.Unexpected().isEmpty()) << script.Unexpected().join(u'\n').toStdString();
}

TEST_F(WrenProjectCommands, ModelDialogChoicesAndCancel)
{
    WriteFile(Path("Wren.SPE"), "TYPE:Wren-2P2-H;\r\n"
                                "first line\r\n"
                                "abc\r\n" // four characters or fewer: dropped
                                "second line\r\n"
                                "  TYPE:Wren-203-H;\r\n"
                                "third line\r\n"
                                "last line, no line feed");
    frame->m_strAppDir = dir.path() + u'/';
    CModelSelectDlg dlg(frame);
    script.AnswerDialog(kModelSelect, [&](QWidget*) {
        EXPECT_EQ(dlg.m_Names, (std::vector<QString> {"Wren-2P2-H", "Wren-203-H"}));
        EXPECT_EQ(dlg.GetDlgItemText(CModelSelectDlg::kFrequency), "50.00");
        EXPECT_EQ(dlg.m_strDescription, "first line\r\nsecond line\r\n");
        ModalScript::Fill(&dlg, {{CModelSelectDlg::kModelCombo, 1}, {CModelSelectDlg::kFrequency, 1}});
        EXPECT_EQ(dlg.m_nModel, 1);
        EXPECT_EQ(dlg.GetDlgItemText(CModelSelectDlg::kDescription), "third line\nlast line, no line feed\n");
        return script.Press(&dlg, IDOK);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_strModel, "Wren-203-H");
    EXPECT_EQ(frame->m_strModel, "Wren-203-H");
    EXPECT_EQ(frame->m_nFreqIndex, 1);

    // Without a model list the dialog offers nothing and OK gives no model.
    frame->m_strAppDir = dir.filePath(QStringLiteral("nowhere/"));
    script.AnswerDialog(kModelSelect, IDOK);
    frame->m_strAppDir = QStringLiteral(WREN_APP_DIR "/");
    SavedProject("kept.wnp");

    // Cancel in the model dialog keeps the open project and its path.
    wren::CWrenDoc* open = Doc();
    script.AnswerDialog(kModelSelect, IDCANCEL);
    ASSERT_TRUE(frame->RunCommand(wren::ID_FILE_NEW));
    EXPECT_EQ(Doc(), open);
    EXPECT_EQ(frame->m_strProjectPath, Path("kept.wnp"));
}

// A save that does not happen stops New, Open and the close, and the
// project stays open and modified.
TEST_F(WrenProjectCommands, SaveQuestionsStopWhenNothingWasSaved)
{
    NewProject(0, Model101);
    wren::CWrenDoc* open = Doc();
    open->SetModifiedFlag();
    script.Clear();

    script.AnswerMessageBox(IDCANCEL);
    ASSERT_TRUE(frame->RunCommand(wren::ID_FILE_NEW));
    script.AnswerMessageBox(IDYES);
    script.AnswerFileDialog(IDD_FILESAVE, QString());
    ASSERT_TRUE(frame->RunCommand(wren::ID_FILE_OPEN));
    script.AnswerMessageBox(IDYES);
    script.AnswerFileDialog(IDD_FILESAVE, QString());
    frame->MDIGetActive()->close();
    EXPECT_EQ(Doc(), open);
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_EQ(script.Messages(), QStringList(3, kModified));
    EXPECT_EQ(script.Dialogs(), (std::vector<int> {IDD_FILESAVE, IDD_FILESAVE}));

    // The main window: Cancel keeps it; No lets it go.
    script.AnswerMessageBox(IDCANCEL);
    EXPECT_FALSE(frame->OnClose());
    script.AnswerMessageBox(IDNO);
    EXPECT_TRUE(frame->OnClose());

    // Yes with a path saves, and New goes on.
    Doc()->SetModifiedFlag();
    script.AnswerMessageBox(IDYES);
    script.AnswerFileDialog(IDD_FILESAVE, Path("saved.wnp"));
    script.AnswerDialog(kModelSelect, IDOK);
    ASSERT_TRUE(frame->RunCommand(wren::ID_FILE_NEW));
    EXPECT_NE(Doc(), open);
    EXPECT_TRUE(QFile::exists(Path("saved.wnp")));
    EXPECT_TRUE(frame->m_strProjectPath.isEmpty());

    // Closing the project window of an unmodified project asks nothing.
    script.Clear();
    frame->MDIGetActive()->close();
    EXPECT_EQ(Doc(), nullptr);
    EXPECT_TRUE(script.Messages().isEmpty());
    EXPECT_EQ(Menus(), QStringList({"&File", "&View", "&INV", "&Help"}));
}

// A file that cannot be read is refused: the open project stays, with its
// path and its unsaved changes.
TEST_F(WrenProjectCommands, FilesThatDoNotFitAreRefused)
{
    SavedProject("good.wnp");
    const QByteArray good = ReadFile(Path("good.wnp"));
    const ParamTable saved = Doc()->m_Groups;
    Doc()->m_Groups[0].entries[0].value = QStringLiteral("1");
    Doc()->SetModifiedFlag();
    wren::CWrenDoc* open = Doc();

    const QString damaged = QStringLiteral("The project file is damaged or incomplete and cannot be opened!");
    const QString tooLarge = QStringLiteral("The project file holds more parameters than PARAM.DAT and cannot be opened!");
    const auto int32 = [](qint32 v) { return QByteArray(reinterpret_cast<const char*>(&v), 4); };
    const QByteArray header = int32(2) + int32(1) + "M";
    QByteArray fifteenGroups = header + int32(15);
    for (int g = 0; g < 15; ++g)
        fifteenGroups += int32(0);
    QByteArray longGroup = header + int32(1) + int32(21);
    for (int k = 0; k < 21; ++k)
        longGroup += int32(1) + "0";
    const struct {
        const char* name;
        QByteArray bytes;
        QString message;
    } cases[] = {
        {"cut.wnp", good.left(good.size() - 3), damaged},
        {"count.wnp", header + int32(1) + int32(1) + int32(15) + QByteArray(15, 'x'), damaged},
        {"groups.wnp", fifteenGroups, tooLarge},
        {"values.wnp", longGroup, tooLarge},
        // Every value of the saved project made of one byte: texts no page holds.
        {"ff-values.wnp", WithValueTextsOf(good, saved, 0, '\xff'), damaged},
        {"nul-values.wnp", WithValueTextsOf(good, saved, 0, '\0'), damaged},
        {"nul.wnp", QByteArray(good.size(), '\0'), damaged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(Path(c.name), c.bytes);
        script.Clear();
        script.AnswerMessageBox(IDNO);
        EXPECT_FALSE(app->OpenRecentProject(Path(c.name)));
        EXPECT_EQ(script.Messages(), QStringList({kModified, c.message}));
        EXPECT_EQ(Doc(), open);
        EXPECT_EQ(frame->m_strProjectPath, Path("good.wnp"));
        EXPECT_EQ(Value(0, 0), "1");
    }
}

TEST_F(WrenProjectCommands, FilesThatHoldLessOpenOverTheDataFile)
{
    // Version 1: one value fewer in group 07, which reads as "0".
    const auto int32 = [](qint32 v) { return QByteArray(reinterpret_cast<const char*>(&v), 4); };
    const auto text = [&](const QByteArray& t) { return int32(qint32(t.size())) + t; };
    QByteArray v1 = int32(1) + text("Wren-201-H") + int32(8);
    for (int g = 0; g < 7; ++g)
        v1 += int32(1) + text("7");
    v1 += int32(9);
    for (int k = 0; k < 9; ++k)
        v1 += text("1");
    WriteFile(Path("v1.wnp"), v1);
    ASSERT_TRUE(app->OpenRecentProject(Path("v1.wnp")));
    EXPECT_EQ(frame->m_strModel, "Wren-201-H");
    EXPECT_EQ(Value(7, 8), "1");
    EXPECT_EQ(Value(7, 9), "0");
    EXPECT_EQ(Value(6, 0), "7");
    EXPECT_EQ(Value(6, 1), "0.00") << "the data file's value";
    EXPECT_EQ(Value(10, 4), "1.00");
    EXPECT_EQ(frame->PaneText(CMainFrame::PaneFileName), "File name:v1.wnp");
    EXPECT_EQ(frame->PaneText(CMainFrame::PaneModel), "Model:Wren-201-H");

    // An empty file holds nothing: the data file's values, and no model.
    WriteFile(Path("empty.wnp"), QByteArray());
    ASSERT_TRUE(app->OpenRecentProject(Path("empty.wnp")));
    EXPECT_EQ(frame->m_strModel, "");
    EXPECT_EQ(Value(7, 9), "0");
    EXPECT_EQ(Value(0, 0), "0");
}

TEST_F(WrenProjectCommands, ListOpensTheGroupEditorAndShowsEachRowsHelp)
{
    NewProject(0, Model2P2);
    auto& list = View()->m_wndList;
    list.resize(1000, 600);
    std::vector<std::pair<int, int>> opened;
    wren::CParamListCtrl::SetGroupEditor([&](int group, int entry) {
        opened.emplace_back(group, entry);
        Doc()->m_Groups[size_t(group)].entries[size_t(entry)].value = QStringLiteral("7"); // stored by the editor
        return IDOK;
    });
    const auto at = [&](int row) {
        QRect rect;
        list.GetItemRect(row, &rect, LVIR_BOUNDS);
        return QPoint(50, rect.center().y());
    };
    for (int row : {0, 21, 24})
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at(row));
    wren::CParamListCtrl::SetGroupEditor({});
    EXPECT_EQ(opened, (std::vector<std::pair<int, int>> {{1, 2}}));
    EXPECT_TRUE(Doc()->IsModified());

    // Entry 3 of group 00, then entry 3 of group 01: each its own help.
    const auto& groups = Doc()->m_Groups;
    QTest::mouseMove(list.viewport(), at(4));
    EXPECT_EQ(list.TipText(), groups[0].entries[3].help);
    QTest::mouseMove(list.viewport(), at(25));
    EXPECT_EQ(list.TipText(), groups[1].entries[3].help);
    QTest::mouseMove(list.viewport(), at(21));
    EXPECT_EQ(list.TipText(), "");
    EXPECT_EQ(list.m_nTipEntry, -1);

    // The editor's OK rewrites its group's rows from the document.
    Doc()->m_Groups[1].entries[2].value = QStringLiteral("55.00");
    View()->RefreshGroupRows(1);
    View()->RefreshGroupRows(14);
    EXPECT_EQ(list.GetItemText(24, 0).mid(82).trimmed(), "55.00");
    EXPECT_EQ(list.GetItemCount(), 198 + 14);
}

// Each text starts at its own character and a longer one runs on into the
// next, which overwrites it there; a row ends after character 109.
TEST(WrenView, RowTextsKeepTheirCharacterPositions)
{
    const QString longLabel = QStringLiteral("00-01 ") + QString(70, u'L');
    const QString row = wren::CWrenView::EntryRowText({longLabel, QStringLiteral("50.00"), QString(40, u'V'), QString()});
    EXPECT_EQ(row.size(), 110);
    EXPECT_EQ(row.left(2), "  ");
    EXPECT_EQ(row.mid(2, 60), longLabel.left(60));
    EXPECT_EQ(row.mid(62, 5), "50.00");
    EXPECT_EQ(row.mid(67, 15), longLabel.mid(65) + "    ") << "the label's tail between the texts";
    EXPECT_EQ(row.mid(82), QString(28, u'V'));
}

// Started as the system starts a program, the tool stays up through a save
// beyond the file-size limit (ulimit -f): the save says why, and the old file
// and the modified project stay, with no temporary file beside them.
TEST_F(WrenProjectCommands, ASaveBeyondTheFileSizeLimitSaysWhy)
{
    Stop();
    DefaultFileSizeSignal();
    Start();
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("projects")));
    const QString path = Path("projects/pump.wnp");
    NewProject(0, Model2P2);
    script.AnswerFileDialog(IDD_FILESAVE, path);
    ASSERT_TRUE(frame->RunCommand(wren::ID_FILE_SAVE));
    Doc()->m_Groups[2].entries[3].value = QStringLiteral("1500");
    Doc()->SetModifiedFlag();
    ExpectASaveBeyondTheLimitKeepsTheFile(path, [&] {
        script.Clear();
        frame->RunCommand(wren::ID_FILE_SAVE);
        return script.Messages() == QStringList {FileTooLargeMessage("Can't save the file!", path)}
               && Doc()->IsModified();
    });
}

} // namespace
