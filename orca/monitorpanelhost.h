#pragma once
// The drive panels' place in the Orca tool: the main frame's link, stations
// and fault table, and a graph monitor over the parameter view's set-up.
#include "monitor/panelhost.h"

#include <memory>

namespace orca {

class CMainFrame;
class GraphMonitorHost;

class MonitorPanelHost : public PanelHost {
public:
    explicit MonitorPanelHost(CMainFrame& frame);
    ~MonitorPanelHost() override;

    CDriveSerial* PanelPort() override;
    std::vector<int> PanelStations() const override;
    FaultTexts FaultText(int code) const override;
    // Null while the parameter view is not there to keep the set-up.
    std::unique_ptr<CGraphMonitorDlg> NewGraphMonitor() override;

private:
    CMainFrame& m_frame;
    std::unique_ptr<GraphMonitorHost> m_graphHost;
};

} // namespace orca
