#include "orca/plcframe.h"
#include "orca/plcview.h"

namespace orca {

CPlcFrame::CPlcFrame(CMainFrame* mainFrame)
    : ProjectFrame(mainFrame, LadderFrame)
    , m_view(new CPlcView)
{
    SetView(m_view);
}

void CPlcFrame::StopSimulatorAndMonitor()
{
    if (m_view->m_bMonitoring)
        m_view->OnOperationMonitor();
    if (m_view->m_bSimulating)
        m_view->OnOperationSimulator();
}

} // namespace orca
