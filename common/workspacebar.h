#pragma once
// The docking project bar of the tools' main windows: a tab strip inside a
// dock window, with the project tree as its one page. The tools differ in
// caption, size and ids; each reacts to a click in the tree itself.
#include "platform/wintypes.h"

#include <QSize>
#include <QString>

class CCoolTabCtrl;
class QDockWidget;
class QMainWindow;
class QTreeWidget;
class QTreeWidgetItem;

struct WorkspaceBarSettings {
    QString caption;
    int barId;
    QSize size;
    DWORD tabStyle;
    UINT tabId;
    QString pageTitle;
};

struct WorkspaceBar {
    QDockWidget* bar = nullptr;
    CCoolTabCtrl* tabs = nullptr;
    QTreeWidget* tree = nullptr;
};

// Builds the bar docked at the left of the frame.
WorkspaceBar CreateWorkspaceBar(QMainWindow* frame, const WorkspaceBarSettings& settings);

// A tree item appended to parent, carrying its item data.
QTreeWidgetItem* AddTreeItem(QTreeWidgetItem* parent, const QString& text, int data);
int TreeItemData(const QTreeWidgetItem* item);
// The first item in tree order whose item data is data; null when none.
QTreeWidgetItem* FindTreeItem(QTreeWidget* tree, int data);
