#include "common/toolframe.h"

#include "common/statuspanes.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QStatusTipEvent>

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
    case QEvent::StatusTip:
        // A command's prompt shows in the first pane while the pointer is on it.
        if (m_statusPanes)
            m_statusPanes->ShowPrompt(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    case QEvent::DragEnter: {
        auto* drag = static_cast<QDragEnterEvent*>(event);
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
