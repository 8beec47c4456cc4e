// The tool windows of the simulator and the online monitor: the Input
// Status tool, the INV Status panel and the Analog Tool, their View
// commands, and where they open.
#include "ladder/analogtooldlg.h"
#include "ladder/inputstatusdlg.h"
#include "ladder/plcview.h"

namespace {
// Below the view's client top, in screen coordinates.
constexpr QPoint kInputToolFirst {10, 200};
constexpr QPoint kAnalogToolFirst {216, 359};
constexpr int kInvStatusFirstX = 10;
} // namespace

void CPlcView::BuildToolWindows()
{
    // Each Setup gets the place for a tool's first opening and a factory that makes its window. In
    // the factories Create comes first; the Input Status tool then has its buttons filled, so it
    // shows the view's present state without waiting for the next scan.
    ToolWindow(InputStatusTool).Setup(kInputToolFirst, [this]() -> CDialog* {
        auto* tool = new CInputStatusDlg(this);
        tool->Create(this);
        tool->RefreshButtons(this);
        return tool;
    });
    ToolWindow(InvStatusTool).Setup(QPoint(kInvStatusFirstX, m_settings.invStatusFirstY), [this]() -> CDialog* {
        auto* panel = new CInvStatusDlg(*this, m_settings.invStatus);
        panel->Create(this);
        return panel;
    });
    ToolWindow(AnalogTool).Setup(kAnalogToolFirst, [this]() -> CDialog* {
        auto* tool = new CAnalogToolDlg(this);
        tool->Create(this);
        return tool;
    });
}

void CPlcView::OnViewInputStatusTool() { ToolWindow(InputStatusTool).Toggle(true); }

// The three commands differ in the condition handed to Toggle: Input Status passes true in any
// state, this one asks IsRunning(), the Analog Tool wants the simulator itself.
void CPlcView::OnViewInvStatusTool() { ToolWindow(InvStatusTool).Toggle(IsRunning()); }

void CPlcView::OnViewSimulatorAnalogTool() { ToolWindow(AnalogTool).Toggle(m_bSimulating != 0); }

// Reopening goes through the View commands, so their conditions hold here too. StartSimulator
// therefore sets m_bSimulating before it calls this; otherwise the Analog Tool would get false.
void CPlcView::ReopenToolWindows(std::initializer_list<ToolWindowKind> kinds)
{
    for (const ToolWindowKind kind : kinds) {
        if (!ToolWindow(kind).m_bReopen)
            continue;
        switch (kind) {
        case InputStatusTool: OnViewInputStatusTool(); break;
        case InvStatusTool: OnViewInvStatusTool(); break;
        case AnalogTool: OnViewSimulatorAnalogTool(); break;
        default: break;
        }
    }
}

void CPlcView::CloseToolWindows(std::initializer_list<ToolWindowKind> kinds, bool keepReopen)
{
    for (const ToolWindowKind kind : kinds) {
        LadderToolWindow& tool = ToolWindow(kind);
        // A kind without a window keeps the m_bReopen it had.
        if (!tool.Window())
            continue;
        // Must be read before Close, while IsShown still tells what the user had open. A window
        // that exists but is hidden clears the mark and is not brought back by ReopenToolWindows.
        if (keepReopen)
            tool.m_bReopen = tool.IsShown() ? 1 : 0;
        tool.Close();
    }
}

CInputStatusDlg* CPlcView::InputStatusDlg() const
{
    // Null while the tool has no window, which is why the refreshing methods below test the
    // result.
    return qobject_cast<CInputStatusDlg*>(m_ToolWindows[InputStatusTool].Window());
}

CAnalogToolDlg* CPlcView::AnalogToolDlg() const
{
    return qobject_cast<CAnalogToolDlg*>(m_ToolWindows[AnalogTool].Window());
}

CInvStatusDlg* CPlcView::InvStatusDlg() const
{
    return qobject_cast<CInvStatusDlg*>(m_ToolWindows[InvStatusTool].Window());
}

const InvDriveState* CPlcView::InvState() const
{
    // The one shared m_InvState is filled afresh on each call, so a pointer kept from earlier sees
    // new values only after InvState() runs again.
    m_InvState.m_afInvValue = m_fInvStatus;
    m_InvState.m_bInvRunning = m_bFRunning;
    m_InvState.m_bInvReverse = m_bFDirection;
    return &m_InvState;
}

void CPlcView::RefreshInputTool()
{
    if (CInputStatusDlg* tool = InputStatusDlg())
        tool->RefreshButtons(this);
}

void CPlcView::ShowOutputFrequency(float hertz)
{
    // Stored even with both windows closed, so that InvState() hands on the last frequency.
    m_fInvStatus[0] = hertz;
    if (CAnalogToolDlg* tool = AnalogToolDlg())
        tool->ShowFrequency(hertz);
    if (CInvStatusDlg* panel = InvStatusDlg())
        panel->ShowValue(0, hertz);
}
