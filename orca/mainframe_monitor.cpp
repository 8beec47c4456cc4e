// The main frame's commands that open the monitoring windows.
#include "monitor/graphmonitordlg.h"
#include "orca/commandids.h"
#include "orca/graphmonitorhost.h"
#include "orca/mainframe.h"
#include "orca/parameterframe.h"
#include "orca/parameterview.h"

namespace orca {

// Enabled while linked with the parameter frame shown (RegisterLinkCommands).
void CMainFrame::RegisterMonitorCommands() { m_commands->On(ID_OPERATION_GRAPH, [this] { OnOperationGraph(); }); }

void CMainFrame::OnOperationGraph()
{
    CParameterView* view = m_pParamFrame ? m_pParamFrame->GetActiveView() : nullptr;
    if (!view)
        return;
    GraphMonitorHost host(*this, *view);
    CGraphMonitorDlg dlg(OrcaGraphSettings(), host);
    dlg.DoModal();
}

} // namespace orca
