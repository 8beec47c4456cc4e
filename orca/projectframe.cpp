#include "orca/projectframe.h"
#include "orca/mainframe.h"
#include "orca/orcadoc.h"

#include <QCloseEvent>

namespace orca {

ProjectFrame::ProjectFrame(CMainFrame* mainFrame, Kind kind)
    : m_mainFrame(mainFrame)
    , m_kind(kind)
    , m_document(mainFrame->m_Context.m_pCurrentDoc)
{
    setAttribute(Qt::WA_DeleteOnClose);
}

ProjectFrame::~ProjectFrame()
{
    if (m_kind == LadderFrame)
        m_mainFrame->ClearPlcFrame();
    else
        m_mainFrame->ClearParamFrame();
}

void ProjectFrame::SetView(QWidget* view) { setWidget(view); }

void ProjectFrame::closeEvent(QCloseEvent* event)
{
    if (m_document && !m_document->SaveModified([this] { return m_mainFrame->SaveProject(); })) {
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
}

} // namespace orca
