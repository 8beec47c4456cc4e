/*
 * Connects the drive panels and the graph monitor to the main frame and the parameter view. Both
 * hosts fetch their port through LinkPort and copy the frame's stations at each call, so they
 * follow the frame's current state. The graph set-up and recording live in the view, which is why
 * NewGraphMonitor needs an active view first.
 */
#include "lynx/monitorhosts.h"

#include "lynx/lynxapp.h"
#include "lynx/mainframe.h"
#include "lynx/parameterframe.h"
#include "lynx/parameterview.h"
#include "monitor/graphmonitordlg.h"
#include "monitor/graphsettings.h"

namespace lynx {

namespace {
// Null while the frame is not linked, so callers must test the port before using it.
CDriveSerial* LinkPort(const CMainFrame& frame) { return frame.m_bLinked ? &g_DriveSerial : nullptr; }
} // namespace

GraphMonitorHost::GraphMonitorHost(CMainFrame& frame, CParameterView& view)
    : m_frame(frame)
    , m_view(view)
{
}

CDriveSerial* GraphMonitorHost::GraphPort() { return LinkPort(m_frame); }

std::vector<int> GraphMonitorHost::GraphStations() const { return m_frame.m_Stations; }

GraphSetup GraphMonitorHost::LoadGraphSetup() const { return m_view.m_GraphSettings; }

void GraphMonitorHost::StoreGraphSetup(const GraphSetup& setup) { m_view.m_GraphSettings = setup; }

// Hands out the view's own recording by reference, so whatever the caller changes stays there.
GraphRecording& GraphMonitorHost::GraphRecordingCopy() { return m_view.m_GraphRecording; }

MonitorPanelHost::MonitorPanelHost(CMainFrame& frame)
    : m_frame(frame)
{
}

MonitorPanelHost::~MonitorPanelHost() = default;

CDriveSerial* MonitorPanelHost::PanelPort() { return LinkPort(m_frame); }

std::vector<int> MonitorPanelHost::PanelStations() const { return m_frame.m_Stations; }

FaultTexts MonitorPanelHost::FaultText(int code) const { return {CMainFrame::FaultTextFromCode(code), QString()}; }

std::unique_ptr<CGraphMonitorDlg> MonitorPanelHost::NewGraphMonitor()
{
    CParameterView* view = m_frame.m_pParamFrame ? m_frame.m_pParamFrame->GetActiveView() : nullptr;
    if (!view)
        return nullptr;
    if (!m_graphHost)
        m_graphHost = std::make_unique<GraphMonitorHost>(m_frame, *view);
    return std::make_unique<CGraphMonitorDlg>(LynxGraphSettings(), *m_graphHost);
}

} // namespace lynx
