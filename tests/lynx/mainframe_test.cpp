#include "common/toolbarex.h"
#include "ladder/printcontentdlg.h"
#include "ladder/plcview.h"
#include "lynx/commandids.h"
#include "lynx/grouplistctrl.h"
#include "lynx/parameterframe.h"
#include "lynx/parameterview.h"
#include "lynx/plcframe.h"
#include "platform/filedialog.h"
#include "platform/listctrl.h"
#include "platform/printview.h"
#include "support/laddertext.h"
#include "support/lynxappfixture.h"

#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

using lynx::CMainFrame;

class LynxFrame : public LynxFixture {
protected:
    void SetUp() override
    {
        LynxFixture::SetUp();
        Start();
        frame->resize(1000, 700);
    }

    // A new project shown in the view of the kind, as the launcher's
    // connect makes it.
    void NewProject(int kind)
    {
        frame->AttachDocument(frame->MakeDocument(), kind);
        frame->BuildWorkspaceTree();
        frame->SelectCurrentTreeItem();
    }

    // Clicks the tree item with that item data.
    void ClickTree(int data)
    {
        for (QTreeWidgetItemIterator it(frame->m_wndTree); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toInt() == data) {
                frame->m_wndTree->setCurrentItem(*it);
                frame->OnTreeSelect();
                return;
            }
        FAIL() << "no tree item " << data;
    }

    CListCtrl* List() const { return frame->GetParameterFrame()->GetActiveView()->m_pList; }
    CPlcView* LadderView() const { return frame->GetPlcFrame()->GetActiveView(); }
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
};

// The tree names the project, its program, the ladder view, the parameter
// list and its sixteen groups; its items switch and scroll the views.
TEST_F(LynxFrame, TreeSwitchesBetweenTheTwoViewsAndScrollsToAGroup)
{
    NewProject(CMainFrame::ViewLadder);
    QStringList items;
    for (QTreeWidgetItemIterator it(frame->m_wndTree); *it; ++it)
        items << QStringLiteral("%1 %2").arg((*it)->text(0)).arg((*it)->data(0, Qt::UserRole).toInt());
    ASSERT_EQ(items.size(), 20);
    EXPECT_EQ(items.mid(0, 5), (QStringList {"工程 0", "程序 1", "PLC程序 1000", "参数列表 1001", "00-XX 1002"}));
    EXPECT_EQ(items.last(), "15-XX 1017");
    EXPECT_EQ(frame->m_wndTree->currentItem()->text(0), "PLC程序");
    lynx::CPlcFrame* ladder = frame->GetPlcFrame();
    ASSERT_NE(ladder, nullptr);
    EXPECT_EQ(frame->PaneText(CMainFrame::PaneFile), " PLC程序");

    // The ladder item while the ladder view is shown keeps its frame.
    ClickTree(1000);
    EXPECT_EQ(frame->GetPlcFrame(), ladder);
    EXPECT_EQ(frame->GetParameterFrame(), nullptr);

    // A group item switches to the list with the group's header on top,
    // a collapsed group counting as its header row alone.
    ClickTree(1002 + 5);
    EXPECT_EQ(frame->GetPlcFrame(), nullptr);
    ASSERT_NE(frame->GetParameterFrame(), nullptr);
    EXPECT_EQ(frame->m_nViewMode, CMainFrame::ViewParameters);
    EXPECT_EQ(frame->m_nShownView, CMainFrame::ViewParameters);
    EXPECT_EQ(List()->GetTopIndex(), 21 + 13 + 11 + 27 + 17 + 5);
    EXPECT_EQ(List()->GetItemText(List()->GetTopIndex(), 1).trimmed(), Doc()->m_Params[5].name);
    Doc()->m_Params[2].collapsed = 1;
    frame->GetParameterFrame()->GetActiveView()->FillList();
    ClickTree(1002 + 5);
    EXPECT_EQ(List()->GetItemText(List()->GetTopIndex(), 1).trimmed(), Doc()->m_Params[5].name);
    ClickTree(1002);
    EXPECT_EQ(List()->GetTopIndex(), 0);
    EXPECT_FALSE(Doc()->IsModified()) << "the tree only shows";
}

// The View commands switch the frame, mark the project modified and show
// or hide the ladder toolbars.
TEST_F(LynxFrame, ViewCommandsSwitchAndMarkTheProject)
{
    NewProject(CMainFrame::ViewLadder);
    EXPECT_FALSE(frame->Commands().IsEnabled(lynx::ID_VIEW_PLC));
    ASSERT_TRUE(frame->RunCommand(lynx::ID_VIEW_INV));
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_EQ(frame->GetPlcFrame(), nullptr);
    ASSERT_NE(frame->GetParameterFrame(), nullptr);
    EXPECT_EQ(frame->m_wndTree->currentItem()->text(0), "参数列表");
    EXPECT_EQ(frame->m_bPlcToolbars, 0);
    for (size_t bar = 1; bar <= 3; ++bar)
        EXPECT_TRUE(frame->m_wndToolBar[bar]->isHidden()) << bar;
    EXPECT_FALSE(frame->m_wndToolBar[4]->isHidden()) << "the monitor bar stays";
    EXPECT_FALSE(frame->Commands().IsEnabled(lynx::ID_VIEW_INV));

    Doc()->SetModifiedFlag(FALSE);
    ASSERT_TRUE(frame->RunCommand(lynx::ID_VIEW_PLC));
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_NE(frame->GetPlcFrame(), nullptr);
    EXPECT_EQ(frame->GetParameterFrame(), nullptr);
    EXPECT_EQ(frame->m_wndTree->currentItem()->text(0), "PLC程序");
    EXPECT_EQ(frame->m_bPlcToolbars, 1);
    EXPECT_FALSE(frame->m_wndToolBar[1]->isHidden());
}

// One header row per group, then its parameters (none while collapsed);
// a group's values land in its own rows whatever is collapsed before it.
TEST_F(LynxFrame, ParameterListRowsFollowTheCollapsedGroups)
{
    NewProject(CMainFrame::ViewParameters);
    ParamTable& params = Doc()->m_Params;
    size_t entries = 0;
    for (const ParamGroup& group : params)
        entries += group.entries.size();
    EXPECT_EQ(List()->GetItemCount(), int(params.size() + entries));
    EXPECT_EQ(List()->GetItemText(0, 1), "  " + params[0].name);
    EXPECT_EQ(List()->GetItemText(1, 1), "    " + params[0].entries[0].description);
    EXPECT_EQ(List()->GetItemText(1, 2), "  " + params[0].entries[0].factory);
    EXPECT_EQ(List()->GetItemState(0, LVIS_SELECTED), UINT(LVIS_SELECTED));

    lynx::CParameterView* view = frame->GetParameterFrame()->GetActiveView();
    params[2].collapsed = 1;
    view->FillList();
    EXPECT_EQ(List()->GetItemCount(), int(params.size() + entries - params[2].entries.size()));
    params[5].entries[3].value = QStringLiteral("4");
    params[2].entries[0].value = QStringLiteral("9.9");
    view->RefreshGroupRows(5);
    view->RefreshGroupRows(2); // collapsed: nothing to write
    const int header5 = view->HeaderRow(5);
    EXPECT_EQ(header5, 21 + 13 + 1 + 27 + 17 + 4);
    EXPECT_EQ(List()->GetItemText(header5 + 1 + 3, 3), "  4");
    EXPECT_EQ(List()->GetItemText(view->HeaderRow(2), 1), "  " + params[2].name);
    EXPECT_EQ(List()->GetItemText(view->HeaderRow(2) + 1, 1), "  " + params[3].name);
}

// F1 opens the help page at the anchor of the element under the cursor;
// anything else (a normally-closed contact, a link cell, a comment row, no
// cursor) opens its start page.
TEST_F(LynxFrame, HelpByTheLadderElementUnderTheCursor)
{
    NewProject(CMainFrame::ViewLadder);
    lynx::CLynxDoc& doc = *Doc();
    doc.m_Program[0] = LineOf("I01-i02-D00 7Q01");
    doc.m_Program[1] = LineOf("T03-M0F-    AS01");
    doc.m_RowKind[2] = 1; // a comment row before line 2
    doc.m_nRowCount = 81;
    doc.m_Program[2] = LineOf("G01         MD02");
    const struct {
        int column, row;
        const char* anchor;
    } cases[] = {
        {0, 0, "I"}, {2, 0, "" /* i02, normally closed */}, {4, 0, "D"}, {6, 0, "Q"}, {1, 0, ""},
        {0, 1, "T"}, {2, 1, "M"}, {6, 1, "AS"}, {0, 2, ""}, {0, 3, "G"}, {6, 3, "MD"}, {2, 3, ""},
    };
    for (const auto& c : cases) {
        LadderView()->SetCursor(c.column, c.row);
        EXPECT_EQ(frame->HelpAnchor(), QString::fromLatin1(c.anchor)) << c.column << "," << c.row;
    }
    LadderView()->SetCursor(6, 1);
    ASSERT_TRUE(frame->RunCommand(lynx::ID_HELP_CONTEXT));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.last().fragment(), "AS");
    for (auto& column : LadderView()->m_Grid)
        column.fill(0);
    ASSERT_TRUE(frame->RunCommand(lynx::ID_HELP_CONTEXT));
    EXPECT_TRUE(opened.last().fragment().isEmpty());

    frame->CloseViewFrame(CMainFrame::ViewLadder);
    frame->ShowView(CMainFrame::ViewParameters);
    EXPECT_TRUE(frame->HelpAnchor().isEmpty()) << "the list has no elements";
}

// A link lost while the ladder view monitors ends the monitor and shows
// the link's state; with no monitor (a Stop ended it) it shows the state.
TEST_F(LynxFrame, LostLinkEndsMonitoring)
{
    NewProject(CMainFrame::ViewLadder);
    frame->m_bLinked = 1;
    frame->OnOnlineState();
    EXPECT_EQ(frame->PaneText(CMainFrame::PaneLink), " 在线");

    LadderView()->m_bMonitoring = 1; // as the online monitor runs
    EXPECT_FALSE(frame->Commands().IsEnabled(lynx::ID_OPERATION_CONNECT));
    EXPECT_FALSE(frame->Commands().IsEnabled(lynx::ID_FILE_PRINT_PREVIEW));
    frame->m_bLinked = 0;
    frame->OnOnlineState();
    EXPECT_FALSE(LadderView()->m_bMonitoring);
    EXPECT_EQ(frame->PaneText(CMainFrame::PaneLink), " 离线");
    EXPECT_TRUE(frame->Commands().IsEnabled(lynx::ID_OPERATION_CONNECT));
}

// Print (Ctrl+P) asks what to print; the Print Content dialog's Preview
// opens the preview of the rows and options chosen there, as Orca's does.
TEST_F(LynxFrame, PrintContentPreviewShowsTheChosenRows)
{
    NewProject(CMainFrame::ViewLadder);
    for (size_t line = 0; line < 3; ++line)
        Doc()->m_Program[line] = LineOf("I01-   0   07Q01");
    // Rows 1-45 without the block pages: 4 pages of 14 rows (those in use,
    // with the block pages, would make 3).
    script.AnswerDialog(CPrintContentDlg::IDD, CPrintContentDlg::IDC_PREVIEW,
                        {{CPrintContentDlg::IDC_TO, QStringLiteral("45")}, {CPrintContentDlg::IDC_BLOCKS, false}});
    int pages = -1;
    script.CountPreviewPages(&pages);
    ASSERT_TRUE(frame->RunCommand(lynx::ID_FILE_PRINT));
    QCoreApplication::processEvents();
    EXPECT_EQ(pages, 4);
    EXPECT_EQ(script.Dialogs(), (std::vector<int> {CPrintContentDlg::IDD, IDD_PRINTPREVIEW}));
}

TEST_F(LynxFrame, ClosingWhilePrintingAsksNothing)
{
    NewProject(CMainFrame::ViewLadder);
    Doc()->SetModifiedFlag();
    frame->m_bPrinting = 1;
    EXPECT_TRUE(frame->OnClose());
    EXPECT_TRUE(script.Messages().isEmpty());
}

// A file that cannot be read leaves the open project with its own path:
// the next Save writes the project there and never over the unreadable
// file.
TEST_F(LynxFrame, FailedOpenKeepsTheProjectAndItsPath)
{
    NewProject(CMainFrame::ViewParameters);
    Doc()->m_Params[0].entries[11].value = QStringLiteral("12.00");
    script.AnswerFileDialog(IDD_FILESAVE, Path("good.lxp"));
    ASSERT_TRUE(frame->SaveProject());
    Doc()->m_Params[0].entries[11].value = QStringLiteral("13.00");
    Doc()->SetModifiedFlag();
    const QByteArray unreadable("LYNX, but not a project");
    WriteFile(Path("bad.lxp"), unreadable);
    lynx::CLynxDoc* open = Doc();

    script.Clear();
    script.AnswerMessageBox(IDNO); // the changes are not saved first
    script.AnswerFileDialog(IDD_FILEOPEN, Path("bad.lxp"));
    ASSERT_TRUE(frame->RunCommand(lynx::ID_FILE_OPEN));
    EXPECT_EQ(script.Messages().size(), 2);
    EXPECT_EQ(Doc(), open);
    EXPECT_EQ(frame->m_strProjectPath, Path("good.lxp"));
    EXPECT_NE(frame->GetParameterFrame(), nullptr);
    EXPECT_EQ(frame->m_wndTree->topLevelItemCount(), 1);

    ASSERT_TRUE(frame->RunCommand(lynx::ID_FILE_SAVE));
    EXPECT_EQ(ReadFile(Path("bad.lxp")), unreadable);
    auto reread = MakeDoc();
    int model = 0;
    int base = 0;
    ASSERT_TRUE(reread->ReadProjectFile(Path("good.lxp"), &model, &base));
    EXPECT_EQ(reread->m_Params[0].entries[11].value, "13.00");

    // A model the table does not hold: the project opens in the ladder
    // view, the model pane keeps its text and the open reports FALSE.
    ASSERT_TRUE(Doc()->WriteProjectFile(Path("odd.lxp"), 999, 0));
    const QString modelPane = frame->PaneText(CMainFrame::PaneModel);
    EXPECT_FALSE(frame->OpenProject(Path("odd.lxp")));
    ASSERT_NE(Doc(), nullptr);
    EXPECT_EQ(frame->m_nModelCode, 999);
    EXPECT_NE(frame->GetPlcFrame(), nullptr);
    EXPECT_EQ(frame->PaneText(CMainFrame::PaneModel), modelPane);
    EXPECT_EQ(frame->PaneText(CMainFrame::PaneFile), " odd.lxp");
}

// Within one menu every item has its own access key, so Alt and a letter
// never leaves the user to guess (Stop and Status once shared S).
TEST_F(LynxFrame, EachItemOfAMenuHasItsOwnAccessKey)
{
    NewProject(CMainFrame::ViewLadder);
    for (QAction* bar : frame->menuBar()->actions()) {
        ASSERT_NE(bar->menu(), nullptr);
        std::map<QChar, QString> keys;
        for (QAction* item : bar->menu()->actions()) {
            const QString text = item->text();
            const qsizetype amp = text.indexOf(u'&');
            if (amp < 0 || amp + 1 >= text.size())
                continue;
            const auto [known, added] = keys.emplace(text[amp + 1].toUpper(), text);
            EXPECT_TRUE(added) << bar->text().toStdString() << ": " << text.toStdString() << " and "
                               << known->second.toStdString();
        }
    }
}

} // namespace
