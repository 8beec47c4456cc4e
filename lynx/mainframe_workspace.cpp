// The main frame's project tree and its one child frame at a time: the
// ladder frame or the parameter list.
#include "common/workspacebar.h"
#include "ladder/plcview.h"
#include "lynx/lynxdoc.h"
#include "lynx/grouplistctrl.h"
#include "lynx/mainframe.h"
#include "lynx/parameterframe.h"
#include "lynx/parameterview.h"
#include "lynx/plcframe.h"
#include "lynx/strings.h"
#include "platform/listctrl.h"
#include "platform/stringtable.h"

#include <QMdiArea>
#include <QTreeWidget>

namespace lynx {

namespace {
constexpr int kMenuNoProject = 128;
constexpr int kMenuProject = 129;
// Item data of the tree: 1000 + view kind for the views, 1002 + g for group g.
constexpr int kTreeRoot = 0;
constexpr int kTreeProgram = 1;
constexpr int kTreeLadder = 1000;
constexpr int kTreeParameters = 1001;
// Group items start directly after kTreeParameters, so the 1000-based range has room for view
// kinds 0 and 1 only; a third kind would take the number of group 00.
constexpr int kTreeFirstGroup = 1002;
constexpr int kTreeGroups = 16; // 00 to 15
} // namespace

// Rebuilds the tree from nothing. The number stored under Qt::UserRole is what OnTreeSelect and
// SelectCurrentTreeItem go by, while the captions are for display: group 7 reads "07-XX" and
// carries 1009.
void CMainFrame::BuildWorkspaceTree()
{
    m_wndTree->clear();
    auto* root = new QTreeWidgetItem(m_wndTree, {QStringLiteral("工程")});
    root->setData(0, Qt::UserRole, kTreeRoot);
    QTreeWidgetItem* program = AddTreeItem(root, QStringLiteral("程序"), kTreeProgram);
    AddTreeItem(program, QStringLiteral("PLC程序"), kTreeLadder);
    QTreeWidgetItem* parameters = AddTreeItem(program, QStringLiteral("参数列表"), kTreeParameters);
    for (int group = 0; group < kTreeGroups; ++group)
        AddTreeItem(parameters, QStringLiteral("%1-XX").arg(group, 2, 10, QChar(u'0')), kTreeFirstGroup + group);
    for (QTreeWidgetItem* item : {root, program, parameters})
        item->setExpanded(true);
}

void CMainFrame::SelectCurrentTreeItem()
{
    // With no project the mode is -1, which gives 999; no item carries that number, so the
    // selection stays as it is.
    if (QTreeWidgetItem* item = FindTreeItem(m_wndTree, kTreeLadder + m_nViewMode))
        m_wndTree->setCurrentItem(item);
}

// Returns -1 when nothing is selected or the item is a mere heading, and 0 for the rest. A view
// item stops the ladder's activity first, because the switch may delete the ladder frame.
int CMainFrame::OnTreeSelect()
{
    const QTreeWidgetItem* item = m_wndTree->currentItem();
    if (!item)
        return -1;
    const int data = TreeItemData(item);
    if (data == kTreeRoot || data == kTreeProgram)
        return -1;
    if (data == kTreeLadder || data == kTreeParameters) {
        StopLadderActivity();
        SelectTreeItem(data - kTreeLadder);
        return 0;
    }
    if (data >= kTreeFirstGroup && data < kTreeFirstGroup + kTreeGroups) {
        // The list must exist before it can scroll: item 1007 opens the parameter list if needed,
        // then scrolls to group 5.
        if (!m_pParamFrame)
            SelectTreeItem(ViewParameters);
        ScrollToGroup(data - kTreeFirstGroup);
    }
    return 0;
}

void CMainFrame::ScrollToGroup(int group)
{
    // The header row as the list lays it out, collapsed groups counted as
    // one row; the group buttons follow the scroll.
    if (m_pParamFrame && m_Context.m_pCurrentDoc)
        m_pParamFrame->GetActiveView()->m_pList->ScrollToGroup(group);
}

void CMainFrame::SelectTreeItem(int kind)
{
    // The mode is already right, but its frame may have been closed; ShowView makes it again, or
    // leaves an open one as it is.
    if (kind == m_nViewMode) {
        ShowView(m_nViewMode == ViewParameters ? ViewParameters : ViewLadder);
        return;
    }
    if (!m_Context.m_pCurrentDoc)
        return;
    // A mode that is neither view counts as the ladder here, so SwitchView runs only on a real
    // change between the two.
    const int oldKind = m_nViewMode == ViewParameters ? ViewParameters : ViewLadder;
    m_nViewMode = kind;
    const int newKind = m_nViewMode == ViewParameters ? ViewParameters : ViewLadder;
    if (oldKind != newKind)
        SwitchView(newKind);
}

// Makes the frame for kind unless it is already open, fills it and titles it. The parameter branch
// reads the current document unchecked, so a project must be attached first. The mode fields are
// left to the callers, and the result is 1 either way.
int CMainFrame::ShowView(int kind)
{
    SetMenuResource(kMenuProject);
    CViewFrame* frame = nullptr;
    if (kind == ViewLadder && !m_pPlcFrame)
        frame = m_pPlcFrame = new CPlcFrame(this);
    else if (kind == ViewParameters && !m_pParamFrame)
        frame = m_pParamFrame = new CParameterFrame(this);
    if (!frame)
        return 1;
    m_mdiArea->addSubWindow(frame);
    frame->showMaximized();
    const QString name = GetProjectFileName();
    SetViewTitle(!name.isEmpty() ? name : LoadString(kind == ViewLadder ? IDS_PLC_TITLE : IDS_INV_TITLE));
    if (kind == ViewLadder) {
        CPlcView* view = m_pPlcFrame->GetActiveView();
        view->RefreshUsedElements();
        view->PushUndo();
        view->viewport()->update();
    } else {
        CParameterView* view = m_pParamFrame->GetActiveView();
        for (int group = 0; group < int(m_Context.m_pCurrentDoc->m_Params.size()); ++group)
            view->RefreshGroupRows(group);
        view->m_pList->setFocus();
        view->m_pList->SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    return 1;
}

// Closes the other frame before showing the new one, as SetViewTitle prefers the ladder frame and
// would title the wrong window with both open. m_nShownView must still hold the old view on entry,
// since it decides what is closed; m_nViewMode is the caller's to set.
int CMainFrame::SwitchView(int kind)
{
    if (kind == ViewLadder) {
        if (m_nShownView == ViewParameters && m_pParamFrame)
            CloseViewFrame(ViewParameters);
        ShowView(ViewLadder);
    } else {
        if (m_nShownView == ViewLadder && m_pPlcFrame)
            CloseViewFrame(ViewLadder);
        ShowView(ViewParameters);
        CListCtrl* list = m_pParamFrame->GetActiveView()->m_pList;
        list->setFocus();
        list->SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    }
    m_nShownView = kind;
    return 1;
}

// Deleting a null pointer does nothing, so CloseProject can call this for both kinds without
// asking which is open.
void CMainFrame::CloseViewFrame(int kind)
{
    // The frame never owns the document: it goes alone.
    if (kind == ViewLadder)
        delete m_pPlcFrame; // its destructor clears the pointer
    else if (kind == ViewParameters)
        delete m_pParamFrame;
}

void CMainFrame::SetViewTitle(const QString& title)
{
    CViewFrame* frame = m_pPlcFrame ? static_cast<CViewFrame*>(m_pPlcFrame) : m_pParamFrame;
    if (!frame)
        return;
    frame->setWindowTitle(title);
    SetPaneText(PaneFile, title);
}

// Takes ownership of the document. Kind 0 opens the ladder and any other value the parameter list,
// the opposite numbering to CModelSelectDlg::m_nProjectKind. The current document is set before
// ShowView, which reads its parameters.
BOOL CMainFrame::AttachDocument(std::unique_ptr<CLynxDoc> doc, int kind)
{
    m_document = std::move(doc);
    m_Context.m_pCurrentDoc = m_document.get();
    m_document->OnNewDocument();
    SetPaneText(PaneFile, LoadString(IDS_PANE_FILE));
    ShowView(kind != 0 ? ViewParameters : ViewLadder);
    m_nViewMode = m_nShownView = kind != 0 ? ViewParameters : ViewLadder;
    return TRUE;
}

// The order matters: the frames go while their document still exists, and the context's plain
// pointer is cleared before the document is destroyed, so it never points at a dead one.
void CMainFrame::CloseProject()
{
    CloseViewFrame(ViewLadder);
    CloseViewFrame(ViewParameters);
    m_wndTree->clear();
    m_nViewMode = m_nShownView = -1;
    m_Context.m_pCurrentDoc = nullptr;
    m_document.reset();
    m_strProjectPath.clear();
    SetMenuResource(kMenuNoProject);
}

void CMainFrame::OnViewPlc()
{
    if (m_pPlcFrame)
        return;
    if (CLynxDoc* doc = m_Context.m_pCurrentDoc)
        doc->SetModifiedFlag();
    SwitchView(ViewLadder);
    // Set before SelectCurrentTreeItem, which finds the item by m_nViewMode.
    m_nShownView = m_nViewMode = ViewLadder;
    SelectCurrentTreeItem();
    ShowLadderToolbars(true);
}

void CMainFrame::OnViewInv()
{
    if (m_pParamFrame)
        return;
    // Must come before SwitchView, which deletes the ladder frame.
    StopLadderActivity();
    if (CLynxDoc* doc = m_Context.m_pCurrentDoc)
        doc->SetModifiedFlag();
    SwitchView(ViewParameters);
    m_nShownView = m_nViewMode = ViewParameters;
    SelectCurrentTreeItem();
    ShowLadderToolbars(false);
}

} // namespace lynx
