/*
 * Shows the project's groups and parameters as a tree and turns closing the window into closing
 * the project. The items hold copies of the document's texts, so later changes to the document
 * appear only after Refresh.
 */
#include "lynx/projectwindow.h"

#include "lynx/lynxdoc.h"
#include "lynx/mainframe.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QTreeWidget>

namespace lynx {

ProjectWindow::ProjectWindow(CMainFrame* mainFrame, CLynxDoc* doc)
    : m_mainFrame(mainFrame)
    , m_doc(doc)
    , m_table(new QTreeWidget(this))
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowIcon(mainFrame->windowIcon());
    m_table->setColumnCount(3);
    m_table->setHeaderLabels({QStringLiteral("参数名称"), QStringLiteral("出厂值"), QStringLiteral("设定值")});
    m_table->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_table->setUniformRowHeights(true);
    setWidget(m_table);
    Refresh();
}

void ProjectWindow::Refresh()
{
    // Clearing deletes the old items; the new ones belong to the tree through their parents.
    m_table->clear();
    for (const ParamGroup& group : m_doc->m_Params) {
        auto* groupItem = new QTreeWidgetItem(m_table, {group.name});
        for (const ParamEntry& entry : group.entries)
            new QTreeWidgetItem(groupItem, {entry.description, entry.factory, entry.value});
    }
    m_table->expandAll();
}

// The event is ignored on both paths; only CloseProject ends the window. That call stays last,
// because nothing here may touch the window afterwards.
void ProjectWindow::closeEvent(QCloseEvent* event)
{
    if (!m_doc->SaveModified(m_mainFrame->GetProjectFileName(), [this] { return m_mainFrame->SaveProject(); })) {
        event->ignore();
        return;
    }
    event->ignore(); // the frame closes the project and this window with it
    m_mainFrame->CloseProject();
}

} // namespace lynx
