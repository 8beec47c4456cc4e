// The main frame's commands that open the monitoring windows.
#include "monitor/graphmonitordlg.h"
#include "monitor/keypaddlg.h"
#include "monitor/linkhosts.h"
#include "monitor/monitorcontroldlg.h"
#include "monitor/monitorstatusdlg.h"
#include "orca/commandids.h"
#include "orca/drivetables.h"
#include "orca/graphmonitorhost.h"
#include "orca/mainframe.h"
#include "orca/parameterframe.h"
#include "orca/parameterview.h"

namespace orca {

namespace {

// The control panel's graph monitor keeps its set-up in the parameter view;
// none while there is no view.
LinkPanelHost PanelHostOf(CMainFrame& frame)
{
    // The lambdas read the frame each time they run, so a dialog still open when the link drops
    // gets a null port. DropLink clears m_bLinked but keeps the closed m_pPort, which is why the
    // flag is tested and not the pointer alone. The frame is captured by reference and must
    // outlive the host.
    return LinkPanelHost(
        {[&frame]() -> CDriveSerial* { return frame.m_bLinked ? frame.m_pPort.get() : nullptr; },
         [&frame] { return frame.m_Stations; }},
        [](int code) { return FaultTexts {FaultTextFromCode(code), QString()}; }, OrcaGraphSettings(),
        [&frame]() -> std::unique_ptr<GraphHost> {
            // Looked up when a graph is asked for, not when the host is built.
            CParameterView* view = frame.m_pParamFrame ? frame.m_pParamFrame->GetActiveView() : nullptr;
            return view ? std::make_unique<GraphMonitorHost>(frame, *view) : nullptr;
        });
}

} // namespace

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
    // Declared ahead of the dialog so that it is destroyed after it.
    LinkPanelHost host = PanelHostOf(*this);
    CMonitorStatusDlg dlg(OrcaPanelSettings(), host);
    dlg.DoModal();
}

void CMainFrame::OnOperationControl()
{
    LinkPanelHost host = PanelHostOf(*this);
    CMonitorControlDlg dlg(OrcaPanelSettings(), host);
    dlg.DoModal();
}

void CMainFrame::OnOperationKeypad()
{
    LinkPanelHost host = PanelHostOf(*this);
    CKeyPadDlg dlg(OrcaPanelSettings().keypad, host);
    dlg.DoModal();
}

void CMainFrame::OnOperationGraph()
{
    // The graph is built on the parameter view itself, so without a frame or an active view the
    // command ends before a dialog exists.
    CParameterView* view = m_pParamFrame ? m_pParamFrame->GetActiveView() : nullptr;
    if (!view)
        return;
    GraphMonitorHost host(*this, *view);
    CGraphMonitorDlg dlg(OrcaGraphSettings(), host);
    dlg.DoModal();
}

} // namespace orca
