#pragma once
// The drive panels' and the graph monitor's place in the Lynx tool: the
// program-wide link while the frame is linked, the frame's stations and
// fault table, and the parameter view's keeping of the graph set-up and
// recording between the monitor's openings.
#include "monitor/graphhost.h"
#include "monitor/panelhost.h"

#include <memory>

namespace lynx {

class CMainFrame;
class CParameterView;

class GraphMonitorHost : public GraphHost {
public:
    GraphMonitorHost(CMainFrame& frame, CParameterView& view);

    CDriveSerial* GraphPort() override;
    std::vector<int> GraphStations() const override;
    GraphSetup LoadGraphSetup() const override;
    void StoreGraphSetup(const GraphSetup& setup) override;
    GraphRecording& GraphRecordingCopy() override;

private:
    CMainFrame& m_frame;
    CParameterView& m_view;
};

class MonitorPanelHost : public PanelHost {
public:
    explicit MonitorPanelHost(CMainFrame& frame);
    ~MonitorPanelHost() override;

    CDriveSerial* PanelPort() override;
    std::vector<int> PanelStations() const override;
    FaultTexts FaultText(int code) const override;
    // Null while no parameter view keeps the set-up.
    std::unique_ptr<CGraphMonitorDlg> NewGraphMonitor() override;

private:
    CMainFrame& m_frame;
    std::unique_ptr<GraphMonitorHost> m_graphHost;
};

} // namespace lynx
