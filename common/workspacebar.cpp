#include "common/workspacebar.h"
#include "common/cooltabctrl.h"

#include <QDockWidget>
#include <QMainWindow>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

WorkspaceBar CreateWorkspaceBar(QMainWindow* frame, const WorkspaceBarSettings& settings)
{
    WorkspaceBar result;
    result.bar = new QDockWidget(settings.caption, frame);
    result.bar->setObjectName(QString::number(settings.barId));
    result.bar->setAllowedAreas(Qt::AllDockWidgetAreas);

    result.tabs = new CCoolTabCtrl;
    result.tabs->Create(settings.tabStyle, QRect(0, 0, 100, 100), result.bar, settings.tabId);
    result.tabs->setMinimumSize(40, 60);
    result.bar->setWidget(result.tabs);

    result.tree = new QTreeWidget;
    result.tree->setHeaderHidden(true);
    result.tree->setRootIsDecorated(true);
    result.tree->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    result.tree->setGeometry(0, 0, 50, 50);
    result.tabs->AddPage(result.tree, settings.pageTitle, 0);
    result.tabs->UpdateWindow();

    frame->addDockWidget(Qt::LeftDockWidgetArea, result.bar);
    frame->resizeDocks({result.bar}, {settings.size.width()}, Qt::Horizontal);
    result.bar->resize(settings.size);
    return result;
}

QTreeWidgetItem* AddTreeItem(QTreeWidgetItem* parent, const QString& text, int data)
{
    auto* item = new QTreeWidgetItem(parent, {text});
    item->setData(0, Qt::UserRole, data);
    return item;
}

int TreeItemData(const QTreeWidgetItem* item) { return item->data(0, Qt::UserRole).toInt(); }

QTreeWidgetItem* FindTreeItem(QTreeWidget* tree, int data)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (TreeItemData(*it) == data)
            return *it;
    return nullptr;
}
