/*
 * Wraps one parameter view in a child frame; the initial update runs last, with the view already
 * in place.
 */
#include "lynx/parameterframe.h"
#include "lynx/mainframe.h"
#include "lynx/parameterview.h"

namespace lynx {

CParameterFrame::CParameterFrame(CMainFrame* mainFrame)
    : CViewFrame(mainFrame, CMainFrame::ViewParameters)
    , m_pView(new CParameterView(mainFrame->m_Context.m_pCurrentDoc))
{
    setWidget(m_pView);
    m_pView->OnInitialUpdate();
}

} // namespace lynx
