/*
 * Builds a bar docked at the left of the main window, with a tree as a page of its tab control,
 * and gives tree items an int tag to be found by. The constructor fills the tab control, derives
 * the minimum width from the title, and docks and sizes the bar last. The tag lives in column 0
 * under Qt::UserRole.
 */
#include "common/workspacebar.h"

#include "common/cooltabctrl.h"

#include <QMainWindow>
#include <QStyle>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <algorithm>

namespace {
constexpr DWORD kTabStyle = 2; // tabs along the bottom edge
}

CWorkspaceBar::CWorkspaceBar(const Settings& settings, QMainWindow* window)
    : QDockWidget(settings.title, window)
    , m_tabCtrl(new CCoolTabCtrl)
    , m_tree(new QTreeWidget)
{
    // QMainWindow recognises docks by object name when it saves and restores its layout, so barId
    // must be unique within the window.
    setObjectName(QString::number(settings.barId));
    setAllowedAreas(Qt::AllDockWidgetAreas);

    m_tabCtrl->Create(kTabStyle, QRect(0, 0, 100, 100), this, settings.tabCtrlId);
    m_tabCtrl->setMinimumSize(40, 60);
    setWidget(m_tabCtrl);

    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(true);
    m_tree->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    m_tree->setGeometry(0, 0, 50, 50);
    m_tabCtrl->AddPage(m_tree, settings.treeTitle, 0);
    m_tabCtrl->UpdateWindow();

    // The caption reads whole: the bar is never narrower than its title
    // beside the float and close buttons.
    const QStyle* look = style();
    const int button = look->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this)
                       + 2 * look->pixelMetric(QStyle::PM_DockWidgetTitleBarButtonMargin, nullptr, this);
    // With a title of 60, a title margin of 4 and buttons of 20, this gives 60 + 8 + 40 + 8 = 116.
    const int titleWidth = fontMetrics().horizontalAdvance(settings.title)
                           + 2 * look->pixelMetric(QStyle::PM_DockWidgetTitleMargin, nullptr, this) + 2 * button + 8;
    setMinimumWidth(titleWidth);
    const QSize size(std::max(settings.size.width(), titleWidth), settings.size.height());

    window->addDockWidget(Qt::LeftDockWidgetArea, this);
    window->resizeDocks({this}, {size.width()}, Qt::Horizontal);
    resize(size);
}

QTreeWidgetItem* AddTreeItem(QTreeWidgetItem* parent, const QString& text, int data)
{
    auto* item = new QTreeWidgetItem(parent, {text});
    item->setData(0, Qt::UserRole, data);
    return item;
}

int TreeItemData(const QTreeWidgetItem* item) { return item->data(0, Qt::UserRole).toInt(); }

// Visits parents before their children and returns the first match, so a duplicate tag hides later
// items. An item without a tag reads as 0 and matches a search for 0.
QTreeWidgetItem* FindTreeItem(QTreeWidget* tree, int data)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (TreeItemData(*it) == data)
            return *it;
    return nullptr;
}
