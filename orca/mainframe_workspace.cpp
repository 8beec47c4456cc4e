// The main frame's workspace tree and its one child frame at a time: the
// ladder frame or the parameter frame.
#include "common/toolbarex.h"
#include "common/workspacebar.h"
#include "ladder/plcview.h"
#include "orca/mainframe.h"
#include "orca/orcadoc.h"
#include "orca/parameterframe.h"
#include "orca/plcframe.h"
#include "orca/strings.h"
#include "platform/stringtable.h"

#include <QMdiArea>
#include <QMenuBar>
#include <QTreeWidget>

namespace orca {

namespace {
constexpr int kMenuNoProject = 128;
constexpr int kMenuProject = 129;
// Item data of the tree: 2000 + view mode for the views, 2002 + 2g for group g.
constexpr int kTreeLadder = 2000;
constexpr int kTreeParameters = 2001;
constexpr int kTreeFirstGroup = 2002;
constexpr int kTreeGroups = 23; // 00 to 22
// OnTreeSelect counts k as group + 1, so the last group built here, 22 with item data 2046,
// already matches at k = 23.
constexpr int kTreeLastK = 26;

} // namespace

// The document must not be null. It becomes the current one before CreateChildFrame runs, because
// a new parameter frame fills its rows from m_pCurrentDoc.
BOOL CMainFrame::AttachDocument(COrcaDoc* doc, int kind)
{
    m_Context.m_pCurrentDoc = doc;
    doc->OnNewDocument();
    SetPaneText(PaneFileName, LoadString(IDS_NEW_FILE));
    SetPaneText(PaneModel, m_strModel);
    CreateChildFrame(kind);
    // Both numbers are set here directly, so a later SwitchView to the same kind sees no change of
    // mode.
    m_nViewMode = m_nShownView = kind != 0 ? 1 : 0;
    return TRUE;
}

void CMainFrame::ShowMenu(int menuId)
{
    // The number is stored only after SetMenuResource succeeds, so a menu that failed to load is
    // tried again on the next call.
    if (menuId == m_nShownMenu || !SetMenuResource(menuId))
        return;
    m_nShownMenu = menuId;
    // Shown at once, so that a frame maximized next puts its buttons there;
    // before the frame shows, the menu bar simply shows with it.
    if (isVisible())
        menuBar()->show();
}

void CMainFrame::ShowNewFrame(ProjectFrame* frame, UINT untitledId)
{
    // The menu first: a maximized frame puts its buttons into the menu bar.
    ShowMenu(kMenuProject);
    m_mdiArea->addSubWindow(frame);
    frame->showMaximized();
    QString title = GetProjectFileName();
    if (title.isEmpty())
        title = LoadString(untitledId);
    frame->setWindowTitle(title);
    SetPaneText(PaneFileName, title);
}

void CMainFrame::SetChildTitle(const QString& title)
{
    // The casts give both pointers one type, which the braced list needs; a frame that does not
    // exist is null and is skipped.
    for (ProjectFrame* frame : {static_cast<ProjectFrame*>(m_pPlcFrame), static_cast<ProjectFrame*>(m_pParamFrame)}) {
        if (frame)
            frame->setWindowTitle(title);
    }
}

// An existing frame of this kind is kept as it is and counts as success. The other kind's frame is
// not removed here; ShowChildFrame does that first.
BOOL CMainFrame::CreateChildFrame(int kind)
{
    if (kind == 0) {
        if (m_pPlcFrame)
            return TRUE;
        m_pPlcFrame = new CPlcFrame(this);
        ShowNewFrame(m_pPlcFrame, IDS_PLC_TITLE);
        CPlcView* view = m_pPlcFrame->GetActiveView();
        view->RefreshUsedElements();
        view->PushUndo();
        view->update();
    } else if (kind == 1) {
        if (m_pParamFrame)
            return TRUE;
        m_pParamFrame = new CParameterFrame(this);
        if (!m_pParamFrame)
            return FALSE;
        ShowNewFrame(m_pParamFrame, IDS_INV_TITLE);
        if (const COrcaDoc* doc = m_Context.m_pCurrentDoc) {
            for (int group = 0; group < int(doc->m_Params.size()); ++group)
                m_pParamFrame->RefreshGroupRows(group);
        }
    }
    return TRUE;
}

// Returns FALSE when there is nothing to delete, so callers may ask for either kind without
// checking first.
BOOL CMainFrame::DestroyChildFrame(int kind)
{
    ProjectFrame* frame = kind == 0 ? static_cast<ProjectFrame*>(m_pPlcFrame)
                        : kind == 1 ? static_cast<ProjectFrame*>(m_pParamFrame)
                                    : nullptr;
    if (!frame)
        return FALSE;
    delete frame; // its destructor clears the pointer
    return TRUE;
}

// The other frame is deleted before the new one is made. m_nViewMode is left alone, so callers set
// it themselves.
BOOL CMainFrame::ShowChildFrame(int kind)
{
    // Only one child frame exists at a time.
    if (kind == 0) {
        DestroyChildFrame(1);
        CreateChildFrame(0);
    } else if (kind == 1) {
        DestroyChildFrame(0);
        CreateChildFrame(1);
    }
    m_nShownView = kind;
    return TRUE;
}

void CMainFrame::CloseDocument()
{
    // The frames go while the document still exists, and the plain pointer is cleared before
    // m_document is reset.
    DestroyChildFrame(0);
    DestroyChildFrame(1);
    m_Context.m_pCurrentDoc = nullptr;
    m_document.reset();
    m_wndTree->clear();
    // -1 matches neither view, so SwitchView cannot take the closed state for a view already
    // chosen.
    m_nViewMode = m_nShownView = -1;
    m_strProjectPath.clear();
    ShowMenu(kMenuNoProject);
}

void CMainFrame::BuildWorkspaceTree()
{
    m_wndTree->clear();
    auto* root = new QTreeWidgetItem(m_wndTree, {LoadString(IDS_PROJECT)});
    root->setData(0, Qt::UserRole, 0);
    AddTreeItem(root, QStringLiteral("PLC"), kTreeLadder);
    QTreeWidgetItem* parameters = AddTreeItem(root, LoadString(IDS_TREE_PARAMETER), kTreeParameters);
    // Group 5, for example, becomes "05-XX" with item data 2012. OnTreeSelect relies on both the
    // "XX" ending and the number.
    for (int group = 0; group < kTreeGroups; ++group)
        AddTreeItem(parameters, QStringLiteral("%1-XX").arg(group, 2, 10, QChar(u'0')), kTreeFirstGroup + 2 * group);
    m_wndTree->expandAll();
}

void CMainFrame::SelectTreeItem()
{
    // Mode 0 looks for 2000 and mode 1 for 2001. After CloseDocument the mode is -1, and 1999
    // belongs to no item of the tree.
    if (QTreeWidgetItem* item = FindTreeItem(m_wndTree, kTreeLadder + m_nViewMode))
        m_wndTree->setCurrentItem(item);
}

void CMainFrame::OnTreeSelect()
{
    const QTreeWidgetItem* item = m_wndTree->currentItem();
    if (!item)
        return;
    const QString text = item->text(0);
    const int data = item->data(0, Qt::UserRole).toInt();
    // Group items are told apart by their data, the others by their text, which must therefore
    // stay equal to the labels given in BuildWorkspaceTree.
    if (data >= kTreeFirstGroup) {
        SwitchView(1);
        // A PLC whose stop did not reach it is never shown stopped.
        ShowPlcState();
        if (!text.endsWith(QStringLiteral("XX")))
            return;
    } else {
        int view;
        if (text == QStringLiteral("PLC"))
            view = kTreeLadder;
        else if (text == LoadString(IDS_TREE_PARAMETER))
            view = kTreeParameters;
        else
            return;
        // This comes before the switch, which may delete the ladder frame and its view with it.
        StopLadderActivity();
        SwitchView(view - kTreeLadder);
        // The "Parameter" item shows the list without scrolling it.
        return;
    }
    // SwitchView changes nothing when the mode differs and no document is open, so the parameter
    // view may still not be shown.
    if (m_nShownView != 1)
        return;
    // Turns the item data back into a group: 2012 matches at k = 6, which gives group 5.
    for (int k = 0; k <= kTreeLastK; ++k) {
        if (kTreeLadder + 2 * k == data) {
            ScrollToGroup(k - 1);
            return;
        }
    }
}

void CMainFrame::ScrollToGroup(int group)
{
    // A group the working set does not hold has no rows to go to.
    if (m_pParamFrame)
        m_pParamFrame->ScrollToGroup(group);
}

// A new mode is taken only with a document open, and the frames are swapped only on entering or
// leaving mode 1. With the mode unchanged, a missing frame is created again.
void CMainFrame::SwitchView(int kind)
{
    if (m_nViewMode != kind && m_Context.m_pCurrentDoc) {
        const bool wasParameters = m_nViewMode == 1;
        m_nViewMode = kind;
        if (wasParameters != (kind == 1))
            ShowChildFrame(kind == 1 ? 1 : 0);
    } else if (m_nViewMode == kind) {
        if (kind == 1 && !m_pParamFrame)
            CreateChildFrame(1);
        else if (kind == 0 && !m_pPlcFrame)
            CreateChildFrame(0);
    }
}

void CMainFrame::StopLadderActivity()
{
    if (m_pPlcFrame)
        m_pPlcFrame->GetActiveView()->StopSimulatorAndMonitor();
}

void CMainFrame::OnViewInv()
{
    if (m_pParamFrame)
        return;
    // Must run before ShowChildFrame, which deletes the ladder frame; afterwards there would be no
    // view left to stop.
    StopLadderActivity();
    if (m_Context.m_pCurrentDoc)
        m_Context.m_pCurrentDoc->SetModifiedFlag();
    ShowChildFrame(1);
    // Set before SelectTreeItem, which finds its item through m_nViewMode.
    m_nShownView = m_nViewMode = 1;
    SelectTreeItem();
    m_bPlcToolbars = 0;
    for (CToolBarEx* bar : m_wndToolBar)
        bar->hide();
}

void CMainFrame::OnViewPlc()
{
    // Past this check no ladder frame exists, so unlike OnViewInv there is no ladder activity to
    // stop.
    if (m_pPlcFrame)
        return;
    if (m_Context.m_pCurrentDoc)
        m_Context.m_pCurrentDoc->SetModifiedFlag();
    ShowChildFrame(0);
    m_nShownView = m_nViewMode = 0;
    SelectTreeItem();
    m_bPlcToolbars = 1;
    for (CToolBarEx* bar : m_wndToolBar)
        bar->show();
}

} // namespace orca
