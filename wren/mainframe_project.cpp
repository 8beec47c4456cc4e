// The main frame's side of the open project: its window, its tree, its
// title and the project file dialogs.
#include "common/paramlistbase.h"
#include "platform/filedialog.h"
#include "platform/stringtable.h"
#include "wren/childframe.h"
#include "wren/mainframe.h"
#include "wren/strings.h"
#include "wren/wrendoc.h"
#include "wren/wrenview.h"

#include <QMdiArea>
#include <QTreeWidget>

namespace wren {

namespace {
// Ties the one active project window to the frame's menu, title, tree and file path.
// CreateChildFrame records the child in m_pActiveChild, and the document, view and title methods
// all go through that pointer and do nothing or give null without it. OnChildDestroyed clears it
// and brings back the menu without a project. The tree carries group numbers as item data, which
// OnTreeSelect turns back into a group to scroll to.
constexpr int kMenuNoProject = 128;
constexpr int kMenuProject = 129;
const char* kProjectPattern = "*.wnp";
// Item data of the tree: 2000 for "Parameter", 2002 + 2g for group g.
constexpr int kTreeParameter = 2000;
constexpr int kTreeFirstGroup = 2002;
constexpr int kTreeGroups = 14;

QTreeWidgetItem* AddTreeItem(QTreeWidgetItem* parent, const QString& text, int data)
{
    auto* item = new QTreeWidgetItem(parent, {text});
    item->setData(0, Qt::UserRole, data);
    return item;
}

QString ProjectFilter() { return FormatString(IDS_PROJECT_FILTER, kProjectPattern, kProjectPattern); }
} // namespace

// Takes over the document and passes it on to the new child. The child is made active before
// OnInitialUpdate, so code run from there already finds it through GetActiveDocument and
// GetActiveView.
CChildFrame* CMainFrame::CreateChildFrame(std::unique_ptr<CWrenDoc> doc)
{
    // The menu first: a maximized window puts its buttons into the menu bar.
    SetMenuResource(kMenuProject);
    auto* child = new CChildFrame(this, std::move(doc));
    m_pActiveChild = child;
    m_mdiArea->addSubWindow(child);
    child->showMaximized();
    child->GetView()->OnInitialUpdate();
    return child;
}

CChildFrame* CMainFrame::MDIGetActive() const { return m_pActiveChild; }

CWrenDoc* CMainFrame::GetActiveDocument() const { return m_pActiveChild ? m_pActiveChild->GetDocument() : nullptr; }

CWrenView* CMainFrame::GetActiveView() const { return m_pActiveChild ? m_pActiveChild->GetView() : nullptr; }

void CMainFrame::DestroyChildFrame(CChildFrame* child) { delete child; }

// A child that is not the active one leaves the pointer and the menu alone, so the late end of an
// old window does not disturb a newer one.
void CMainFrame::OnChildDestroyed(CChildFrame* child)
{
    if (child != m_pActiveChild)
        return;
    m_pActiveChild = nullptr;
    SetMenuResource(kMenuNoProject);
}

void CMainFrame::SetActiveChildTitle(const QString& title)
{
    if (m_pActiveChild)
        m_pActiveChild->setWindowTitle(title);
}

void CMainFrame::BuildWorkspaceTree()
{
    m_wndTree->clear();
    auto* root = new QTreeWidgetItem(m_wndTree, {LoadString(IDS_PROJECT)});
    root->setData(0, Qt::UserRole, 0);
    QTreeWidgetItem* parameters = AddTreeItem(root, LoadString(IDS_TREE_PARAMETER), kTreeParameter);
    // Group 3 becomes "03-XX" with data 2002 + 2 * 3 = 2008, and OnTreeSelect gets back (2008 -
    // 2002) / 2 = 3.
    for (int group = 0; group < kTreeGroups; ++group)
        AddTreeItem(parameters, QStringLiteral("%1-XX").arg(group, 2, 10, QChar(u'0')), kTreeFirstGroup + 2 * group);
    root->setExpanded(true);
    parameters->setExpanded(true);
}

void CMainFrame::OnTreeSelect()
{
    CWrenView* view = GetActiveView();
    const QTreeWidgetItem* item = m_wndTree->currentItem();
    if (!view || !item)
        return;
    const int data = item->data(0, Qt::UserRole).toInt();
    // The root and "Parameter" stand for no group; the root's 0 would otherwise come out as group
    // -1001.
    if (data == 0 || data == kTreeParameter)
        return;
    view->m_wndList.ScrollToGroup((data - kTreeFirstGroup) / 2);
}

BOOL CMainFrame::AskSavePath()
{
    CFileDialog dialog(FALSE, QStringLiteral("wnp"), QString(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       ProjectFilter(), this);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    m_strProjectPath = dialog.GetPathName();
    return TRUE;
}

BOOL CMainFrame::AskOpenPath()
{
    CFileDialog dialog(TRUE, QStringLiteral("wnp"), QString(),
                       OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY, ProjectFilter(), this);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    m_strProjectPath = dialog.GetPathName();
    return TRUE;
}

// Without a slash lastIndexOf gives -1, so mid starts at 0 and the whole text is the title;
// "/a/b.wnp" gives "b.wnp".
QString CMainFrame::GetProjectTitle() const { return m_strProjectPath.mid(m_strProjectPath.lastIndexOf(u'/') + 1); }

} // namespace wren
