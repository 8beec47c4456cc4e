/*
 * Gives the drive panels what they need from the main frame: its port, stations and fault texts,
 * and new graph monitors.
 */
#include "orca/monitorpanelhost.h"

#include "monitor/graphmonitordlg.h"
#include "orca/drivetables.h"
#include "orca/graphmonitorhost.h"
#include "orca/mainframe.h"
#include "orca/parameterframe.h"
#include "orca/parameterview.h"

namespace orca {

MonitorPanelHost::MonitorPanelHost(CMainFrame& frame)
    : m_frame(frame)
{
}

MonitorPanelHost::~MonitorPanelHost() = default;

// Null while unlinked, so a caller must check it. The frame keeps ownership of the port.
CDriveSerial* MonitorPanelHost::PanelPort() { return m_frame.m_bLinked ? m_frame.m_pPort.get() : nullptr; }

std::vector<int> MonitorPanelHost::PanelStations() const { return m_frame.m_Stations; }

FaultTexts MonitorPanelHost::FaultText(int code) const { return {FaultTextFromCode(code), QString()}; }

std::unique_ptr<CGraphMonitorDlg> MonitorPanelHost::NewGraphMonitor()
{
    CParameterView* view = m_frame.m_pParamFrame ? m_frame.m_pParamFrame->GetActiveView() : nullptr;
    if (!view)
        return nullptr;
    // Made on the first call and then kept, because each monitor gets the host by reference and
    // does not own it.
    if (!m_graphHost)
        m_graphHost = std::make_unique<GraphMonitorHost>(m_frame, *view);
    return std::make_unique<CGraphMonitorDlg>(OrcaGraphSettings(), *m_graphHost);
}

} // namespace orca
