/*
 * Gives a main window its title, menu and toolbars from the resource bundle and routes window
 * events to the derived tool. Closing is decided by OnClose, dropped files go to OpenDroppedFile,
 * and resizes and command prompts go to the status panes. m_statusPanes is null until a derived
 * class sets it, so each use tests it first.
 */
#include "common/toolframe.h"

#include "common/statuspanes.h"
#include "platform/stringtable.h"
#include "platform/uiresource.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusTipEvent>
#include <QToolBar>

void CToolFrame::SetFrameTitle(int resourceId)
{
    setWindowTitle(LoadString(resourceId).section(u'\n', 0, 0));
    setWindowIcon(QIcon(ResourceBundle::Path(QStringLiteral("icon%1.png").arg(resourceId))));
}

bool CToolFrame::LoadToolBar(QToolBar* toolBar, int resourceId, CommandRegistry& commands)
{
    // Qt's saveState and restoreState recognise a toolbar by its object name, so the id has to
    // stay the same between runs.
    toolBar->setObjectName(QString::number(resourceId));
    ToolBarResource resource;
    return UiResource::LoadToolBar(resourceId, &resource) && UiResource::BuildToolBar(toolBar, resource, commands);
}

bool CToolFrame::LoadMenuBar(int menuId, CommandRegistry& commands)
{
    // Loaded before a new bar is made, so a failure leaves the present menu bar in place.
    MenuItem menu;
    if (!UiResource::LoadMenu(menuId, &menu))
        return false;
    auto* bar = new QMenuBar(this);
    UiResource::BuildMenuBar(bar, menu, commands, this);
    // QMainWindow takes ownership of the new bar and deletes the previous one.
    setMenuBar(bar);
    // A window already shown shows its new menu at once.
    if (isVisible())
        bar->show();
    return true;
}

void CToolFrame::closeEvent(QCloseEvent* event)
{
    if (OnClose())
        event->accept();
    else
        event->ignore();
}

void CToolFrame::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (m_statusPanes)
        m_statusPanes->Layout(width());
}

bool CToolFrame::event(QEvent* event)
{
    switch (event->type()) {
    // Handled here without the base class, whose temporary status bar message would hide the
    // panes. An empty tip gives pane 0 its own text back.
    case QEvent::StatusTip:
        // A command's prompt shows in the first pane while the pointer is on it.
        if (m_statusPanes)
            m_statusPanes->ShowPrompt(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    case QEvent::DragEnter: {
        auto* drag = static_cast<QDragEnterEvent*>(event);
        // Any URL is accepted at this point; the drop itself passes on local files only, one call
        // for each.
        if (drag->mimeData()->hasUrls())
            drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        for (const QUrl& url : drop->mimeData()->urls())
            if (url.isLocalFile())
                OpenDroppedFile(url.toLocalFile());
        drop->acceptProposedAction();
        return true;
    }
    default:
        return QMainWindow::event(event);
    }
}
