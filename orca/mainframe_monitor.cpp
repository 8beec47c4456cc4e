// The main frame's commands that open the monitoring windows.
#include "monitor/graphmonitordlg.h"
#include "monitor/keypaddlg.h"
#include "monitor/monitorcontroldlg.h"
#include "monitor/monitorstatusdlg.h"
#include "orca/commandids.h"
#include "orca/graphmonitorhost.h"
#include "orca/mainframe.h"
#include "orca/monitorpanelhost.h"
#include "orca/parameterframe.h"
#include "orca/parameterview.h"

namespace orca {

// Enabled while linked with the parameter frame shown (RegisterLinkCommands).
void CMainFrame::RegisterMonitorCommands()
{
    m_commands->On(ID_OPERATION_STATUS, [this] { OnOperationStatus(); });
    m_commands->On(ID_OPERATION_CONTROL, [this] { OnOperationControl(); });
    m_commands->On(ID_OPERATION_KEYPAD, [this] { OnOperationKeypad(); });
    m_commands->On(ID_OPERATION_GRAPH, [this] { OnOperationGraph(); });
}

void CMainFrame::OnOperationStatus()
{
    MonitorPanelHost host(*this);
    CMonitorStatusDlg dlg(OrcaPanelSettings(), host);
    dlg.DoModal();
}

void CMainFrame::OnOperationControl()
{
    MonitorPanelHost host(*this);
    CMonitorControlDlg dlg(OrcaPanelSettings(), host);
    dlg.DoModal();
}

void CMainFrame::OnOperationKeypad()
{
    MonitorPanelHost host(*this);
    CKeyPadDlg dlg(OrcaPanelSettings().keypad, host);
    dlg.DoModal();
}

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
