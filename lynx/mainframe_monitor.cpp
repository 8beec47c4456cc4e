// The parameter list's live-drive commands: graph monitor, keypad, monitor
// control and monitor status, each run modally; enabled while linked with
// the parameter list shown.
#include "lynx/commandids.h"
#include "lynx/mainframe.h"
#include "lynx/monitorhosts.h"
#include "lynx/parameterframe.h"
#include "monitor/graphmonitordlg.h"
#include "monitor/graphsettings.h"
#include "monitor/keypaddlg.h"
#include "monitor/monitorcontroldlg.h"
#include "monitor/monitorstatusdlg.h"
#include "platform/command.h"

namespace lynx {

void CMainFrame::RegisterMonitorCommands()
{
    const auto linked = [this](CCmdUI* cmdUI) { cmdUI->Enable(m_pParamFrame && m_bLinked); };
    m_commands->On(ID_OPERATION_GRAPH, [this] { OnOperationGraph(); }, linked);
    m_commands->On(ID_OPERATION_KEYPAD, [this] { OnOperationKeypad(); }, linked);
    m_commands->On(ID_OPERATION_CONTROL, [this] { OnOperationControl(); }, linked);
    m_commands->On(ID_OPERATION_STATUS, [this] { OnOperationStatus(); }, linked);
}

void CMainFrame::OnOperationGraph()
{
    if (!m_pParamFrame)
        return;
    GraphMonitorHost host(*this, *m_pParamFrame->GetActiveView());
    CGraphMonitorDlg dlg(LynxGraphSettings(), host);
    dlg.DoModal();
}

void CMainFrame::OnOperationKeypad()
{
    MonitorPanelHost host(*this);
    CKeyPadDlg dlg(LynxPanelSettings().keypad, host);
    dlg.DoModal();
}

void CMainFrame::OnOperationControl()
{
    MonitorPanelHost host(*this);
    CMonitorControlDlg dlg(LynxPanelSettings(), host);
    dlg.DoModal();
}

void CMainFrame::OnOperationStatus()
{
    MonitorPanelHost host(*this);
    CMonitorStatusDlg dlg(LynxPanelSettings(), host);
    dlg.DoModal();
}

} // namespace lynx
