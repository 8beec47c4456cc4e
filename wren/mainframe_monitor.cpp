// The INV menu's commands that open the drive panels and the graph
// monitor, each run modally; enabled while linked.
#include "monitor/graphmonitordlg.h"
#include "monitor/keypaddlg.h"
#include "monitor/monitorcontroldlg.h"
#include "monitor/monitorstatusdlg.h"
#include "wren/commandids.h"
#include "wren/drivetables.h"
#include "wren/mainframe.h"
#include "wren/monitorhosts.h"

namespace wren {

void CMainFrame::RegisterMonitorCommands()
{
    const auto linked = [this](CCmdUI* cmdUI) { OnUpdateLinked(cmdUI); };
    m_commands->On(ID_INV_KEYPAD, [this] { OnInvKeyPad(); }, linked);
    m_commands->On(ID_INV_GRAPH_WATCH, [this] { OnInvGraphWatch(); }, linked);
    m_commands->On(ID_INV_STATUS, [this] { OnInvStatus(); }, linked);
    m_commands->On(ID_INV_CONTROL, [this] { OnInvControl(); }, linked);
}

QString CMainFrame::FaultTextFromCode(int code, QString* display) { return wren::FaultTextFromCode(code, display); }

void CMainFrame::OnInvKeyPad()
{
    MonitorPanelHost host(*this);
    CKeyPadDlg dlg(WrenPanelSettings().keypad, host);
    dlg.DoModal();
}

void CMainFrame::OnInvGraphWatch()
{
    GraphMonitorHost host(*this);
    CGraphMonitorDlg dlg(WrenGraphSettings(), host);
    dlg.DoModal();
}

void CMainFrame::OnInvStatus()
{
    MonitorPanelHost host(*this);
    CMonitorStatusDlg dlg(WrenPanelSettings(), host);
    dlg.DoModal();
}

void CMainFrame::OnInvControl()
{
    MonitorPanelHost host(*this);
    CMonitorControlDlg dlg(WrenPanelSettings(), host);
    dlg.DoModal();
}

} // namespace wren
