#pragma once
// The drive panels' and the graph monitor's place in the Wren tool: the
// main frame's link, stations and fault table, and the graph set-up and
// recording the main frame keeps between the monitor's openings.
#include "monitor/graphhost.h"
#include "monitor/panelhost.h"

#include <memory>

namespace wren {

class CMainFrame;

class GraphMonitorHost : public GraphHost {
public:
    explicit GraphMonitorHost(CMainFrame& frame);

    CDriveSerial* GraphPort() override;
    std::vector<int> GraphStations() const override;
    GraphSetup LoadGraphSetup() const override;
    void StoreGraphSetup(const GraphSetup& setup) override;
    GraphRecording& GraphRecordingCopy() override;

private:
    CMainFrame& m_frame;
};

class MonitorPanelHost : public PanelHost {
public:
    explicit MonitorPanelHost(CMainFrame& frame);
    ~MonitorPanelHost() override;

    CDriveSerial* PanelPort() override;
    std::vector<int> PanelStations() const override;
    FaultTexts FaultText(int code) const override;
    std::unique_ptr<CGraphMonitorDlg> NewGraphMonitor() override;

private:
    CMainFrame& m_frame;
    GraphMonitorHost m_graphHost;
};

} // namespace wren
