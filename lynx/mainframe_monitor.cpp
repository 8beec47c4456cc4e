// The parameter list's live-drive commands: graph monitor, keypad, monitor
// control and monitor status, each run modally; enabled while linked with
// the parameter list shown. The parameter view keeps the graph set-up and
// recording between the monitor's openings, the main frame its station.
#include "lynx/commandids.h"
#include "lynx/lynxapp.h"
#include "lynx/mainframe.h"
#include "lynx/parameterframe.h"
#include "lynx/parameterview.h"
#include "monitor/graphmonitordlg.h"
#include "monitor/graphsettings.h"
#include "monitor/keypaddlg.h"
#include "monitor/linkhosts.h"
#include "monitor/monitorcontroldlg.h"
#include "monitor/monitorstatusdlg.h"
#include "platform/command.h"

namespace lynx {

namespace {

// Both callbacks hold the frame by reference and read it when called, so the frame must outlive
// whatever keeps the returned access. A link dropped while a dialog is open gives a null port from
// the next call on, not the closed one.
LinkAccess Link(const CMainFrame& frame)
{
    return {[&frame]() -> CDriveSerial* { return frame.m_bLinked ? &g_DriveSerial : nullptr; },
            [&frame] { return frame.m_Stations; }};
}

// Null without a parameter frame or an active view in it, so callers must test the result. The
// chosen graph station goes in by pointer to the frame's own member.
std::unique_ptr<KeptGraphHost> GraphHostOf(CMainFrame& frame)
{
    CParameterView* view = frame.m_pParamFrame ? frame.m_pParamFrame->GetActiveView() : nullptr;
    return view ? std::make_unique<KeptGraphHost>(Link(frame), view->m_GraphSettings, view->m_GraphRecording,
                                                  &frame.m_nGraphStation)
                : nullptr;
}

// The graph host is made only when the panel asks for one, from the parameter view active at that
// moment. Fault texts carry the frame's text first and leave the second empty.
LinkPanelHost PanelHostOf(CMainFrame& frame)
{
    return LinkPanelHost(
        Link(frame), [](int code) { return FaultTexts {CMainFrame::FaultTextFromCode(code), QString()}; },
        LynxGraphSettings(), [&frame] { return GraphHostOf(frame); });
}

} // namespace

void CMainFrame::RegisterMonitorCommands()
{
    // Evaluated at each update of a command, so the four follow the link and the parameter frame
    // as they come and go.
    const auto linked = [this](CCmdUI* cmdUI) { cmdUI->Enable(m_pParamFrame && m_bLinked); };
    m_commands->On(ID_OPERATION_GRAPH, [this] { OnOperationGraph(); }, linked);
    m_commands->On(ID_OPERATION_KEYPAD, [this] { OnOperationKeypad(); }, linked);
    m_commands->On(ID_OPERATION_CONTROL, [this] { OnOperationControl(); }, linked);
    m_commands->On(ID_OPERATION_STATUS, [this] { OnOperationStatus(); }, linked);
}

void CMainFrame::OnOperationGraph()
{
    // Declared before the dialog, which works on it by reference, so it is destroyed after the
    // dialog.
    const std::unique_ptr<KeptGraphHost> host = GraphHostOf(*this);
    if (!host)
        return;
    CGraphMonitorDlg dlg(LynxGraphSettings(), *host);
    dlg.DoModal();
}

void CMainFrame::OnOperationKeypad()
{
    LinkPanelHost host = PanelHostOf(*this);
    CKeyPadDlg dlg(LynxPanelSettings().keypad, host);
    dlg.DoModal();
}

void CMainFrame::OnOperationControl()
{
    LinkPanelHost host = PanelHostOf(*this);
    CMonitorControlDlg dlg(LynxPanelSettings(), host);
    dlg.DoModal();
}

void CMainFrame::OnOperationStatus()
{
    LinkPanelHost host = PanelHostOf(*this);
    CMonitorStatusDlg dlg(LynxPanelSettings(), host);
    dlg.DoModal();
}

} // namespace lynx
