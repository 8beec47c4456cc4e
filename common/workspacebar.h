#pragma once
// The docking workspace bar of a tool's main window: a tab strip with the
// project tree as its page, docked at the left.
#include "platform/wintypes.h"

#include <QDockWidget>
#include <QSize>

class CCoolTabCtrl;
class QMainWindow;
class QTreeWidget;

class CWorkspaceBar : public QDockWidget {
    Q_OBJECT
public:
    struct Settings {
        QString title;     // the bar's caption
        int barId;         // the bar's control id
        UINT tabCtrlId;    // the tab strip's control id
        QString treeTitle; // the tree page's tab
        QSize size;        // the bar's default size
    };

    // Builds the bar and docks it at the window's left edge.
    CWorkspaceBar(const Settings& settings, QMainWindow* window);

    CCoolTabCtrl* TabCtrl() const { return m_tabCtrl; }
    QTreeWidget* Tree() const { return m_tree; }

private:
    CCoolTabCtrl* m_tabCtrl;
    QTreeWidget* m_tree;
};

class QTreeWidgetItem;

// A tree item appended to parent, carrying its item data.
QTreeWidgetItem* AddTreeItem(QTreeWidgetItem* parent, const QString& text, int data);
int TreeItemData(const QTreeWidgetItem* item);
// The first item in tree order whose item data is data; null when none.
QTreeWidgetItem* FindTreeItem(QTreeWidget* tree, int data);
