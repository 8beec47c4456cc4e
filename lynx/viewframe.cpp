#include "lynx/viewframe.h"
#include "lynx/lynxdoc.h"
#include "lynx/mainframe.h"
#include "lynx/parameterframe.h"
#include "lynx/plcframe.h"

#include <QCloseEvent>

namespace lynx {

CViewFrame::CViewFrame(CMainFrame* mainFrame, int kind)
    : m_mainFrame(mainFrame)
    , m_kind(kind)
{
    setAttribute(Qt::WA_DeleteOnClose);
}

CViewFrame::~CViewFrame() { Detach(); }

void CViewFrame::Detach()
{
    // A new frame may have taken this one's place meanwhile.
    if (m_kind == CMainFrame::ViewLadder && static_cast<CViewFrame*>(m_mainFrame->GetPlcFrame()) == this)
        m_mainFrame->ClearPlcFrame();
    else if (m_kind == CMainFrame::ViewParameters
             && static_cast<CViewFrame*>(m_mainFrame->GetParameterFrame()) == this)
        m_mainFrame->ClearParamFrame();
}

void CViewFrame::closeEvent(QCloseEvent* event)
{
    CLynxDoc* doc = m_mainFrame->m_Context.m_pCurrentDoc;
    if (doc && !doc->SaveModified(m_mainFrame->GetProjectFileName(), [this] { return m_mainFrame->SaveProject(); })) {
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
    // It goes later; the main frame has no such frame from now on.
    if (event->isAccepted())
        Detach();
}

} // namespace lynx
