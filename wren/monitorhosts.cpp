/*
 * Answers the panels' and the graph monitor's requests straight from the main frame and caches
 * nothing. Both hosts hold only a reference to the frame, so the frame must outlive them.
 */
#include "wren/monitorhosts.h"

#include "monitor/graphmonitordlg.h"
#include "wren/drivetables.h"
#include "wren/mainframe.h"

namespace wren {

GraphMonitorHost::GraphMonitorHost(CMainFrame& frame)
    : m_frame(frame)
{
}

// The pointer is lent, since m_pPort keeps ownership. An unlinked frame gives null even if a port
// object exists.
CDriveSerial* GraphMonitorHost::GraphPort() { return m_frame.m_bLinked ? m_frame.m_pPort.get() : nullptr; }

std::vector<int> GraphMonitorHost::GraphStations() const { return m_frame.m_Stations; }

GraphSetup GraphMonitorHost::LoadGraphSetup() const { return m_frame.m_GraphSettings; }

void GraphMonitorHost::StoreGraphSetup(const GraphSetup& setup) { m_frame.m_GraphSettings = setup; }

// This is a reference to the frame's own recording, so what the caller changes in it stays in the
// frame.
GraphRecording& GraphMonitorHost::GraphRecordingCopy() { return m_frame.m_GraphRecording; }

MonitorPanelHost::MonitorPanelHost(CMainFrame& frame)
    : m_frame(frame)
    , m_graphHost(frame)
{
}

MonitorPanelHost::~MonitorPanelHost() = default;

CDriveSerial* MonitorPanelHost::PanelPort() { return m_frame.m_bLinked ? m_frame.m_pPort.get() : nullptr; }

std::vector<int> MonitorPanelHost::PanelStations() const { return m_frame.m_Stations; }

FaultTexts MonitorPanelHost::FaultText(int code) const
{
    FaultTexts texts;
    texts.description = FaultTextFromCode(code, &texts.display);
    return texts;
}

std::unique_ptr<CGraphMonitorDlg> MonitorPanelHost::NewGraphMonitor()
{
    // The caller owns the dialog, while the graph host passed to it remains a member of this
    // object.
    return std::make_unique<CGraphMonitorDlg>(WrenGraphSettings(), m_graphHost);
}

} // namespace wren
