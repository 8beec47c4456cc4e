#include "orca/projectframe.h"
#include "orca/mainframe.h"
#include "orca/orcadoc.h"
#include "orca/parameterframe.h"
#include "orca/plcframe.h"

#include <QCloseEvent>

namespace orca {

ProjectFrame::ProjectFrame(CMainFrame* mainFrame, Kind kind)
    : m_mainFrame(mainFrame)
    , m_kind(kind)
    , m_document(mainFrame->m_Context.m_pCurrentDoc)
{
    setAttribute(Qt::WA_DeleteOnClose);
}

ProjectFrame::~ProjectFrame() { Detach(); }

void ProjectFrame::Detach()
{
    // A frame closed by its own close goes later; a new frame may have
    // taken its place by then.
    if (m_kind == LadderFrame && m_mainFrame->m_pPlcFrame == this)
        m_mainFrame->ClearPlcFrame();
    else if (m_kind == ParameterFrame && m_mainFrame->m_pParamFrame == this)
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
    if (event->isAccepted())
        Detach();
}

} // namespace orca
