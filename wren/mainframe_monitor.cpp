// The INV menu's commands that open the drive panels and the graph
// monitor, each run modally; enabled while linked.
#include "monitor/graphmonitordlg.h"
#include "monitor/keypaddlg.h"
#include "monitor/linkhosts.h"
#include "monitor/monitorcontroldlg.h"
#include "monitor/monitorstatusdlg.h"
#include "wren/commandids.h"
#include "wren/drivetables.h"
#include "wren/mainframe.h"

namespace wren {

namespace {

// Gives the drive panels and the graph monitor their way to the link and runs them as modal
// dialogs. Link hands out callbacks, not the port itself: each call tests m_bLinked again, so the
// answer turns to null once the frame is no longer linked, and the callbacks hold the frame by
// reference and must not outlive it. The panel hosts and the graph host are both built on it. Each
// command makes its host anew, while the graph settings and recording stay in the frame.
LinkAccess Link(const CMainFrame& frame)
{
    return {[&frame]() -> CDriveSerial* { return frame.m_bLinked ? frame.m_pPort.get() : nullptr; },
            [&frame] { return frame.m_Stations; }};
}

// The frame keeps the graph set-up and recording between the monitor's
// openings.
std::unique_ptr<KeptGraphHost> GraphHostOf(CMainFrame& frame)
{
    return std::make_unique<KeptGraphHost>(Link(frame), frame.m_GraphSettings, frame.m_GraphRecording);
}

// The last callback makes a new graph host at every call, on the same frame members that
// OnInvGraphWatch uses.
LinkPanelHost PanelHostOf(CMainFrame& frame)
{
    return LinkPanelHost(
        Link(frame),
        [](int code) {
            FaultTexts texts;
            texts.description = FaultTextFromCode(code, &texts.display);
            return texts;
        },
        WrenGraphSettings(), [&frame] { return GraphHostOf(frame); });
}

} // namespace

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
    // Declared before the dialog that works through it: locals are destroyed in reverse order, so
    // the host outlives the dialog.
    LinkPanelHost host = PanelHostOf(*this);
    CKeyPadDlg dlg(WrenPanelSettings().keypad, host);
    dlg.DoModal();
}

void CMainFrame::OnInvGraphWatch()
{
    const std::unique_ptr<KeptGraphHost> host = GraphHostOf(*this);
    CGraphMonitorDlg dlg(WrenGraphSettings(), *host);
    dlg.DoModal();
}

void CMainFrame::OnInvStatus()
{
    LinkPanelHost host = PanelHostOf(*this);
    CMonitorStatusDlg dlg(WrenPanelSettings(), host);
    dlg.DoModal();
}

void CMainFrame::OnInvControl()
{
    LinkPanelHost host = PanelHostOf(*this);
    CMonitorControlDlg dlg(WrenPanelSettings(), host);
    dlg.DoModal();
}

} // namespace wren
