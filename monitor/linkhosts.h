#pragma once
// The hosts of the drive panels and the graph monitor as the tools give
// them: the link and stations of the tool's frame, its fault table, and a
// set-up and recording the tool keeps between the monitor's openings.
#include "monitor/graphhost.h"
#include "monitor/panelhost.h"

#include <functional>
#include <memory>

struct GraphToolSettings;

// Where a tool's link is: its port while linked (else null) and the
// linked stations.
struct LinkAccess {
    std::function<CDriveSerial*()> port;
    std::function<std::vector<int>()> stations;
};

// A graph monitor's host over a set-up and recording that the tool keeps
// as they are; the station chosen kept apart where given (station), by a
// keeper that outlives the set-up's.
class KeptGraphHost : public GraphHost {
public:
    KeptGraphHost(LinkAccess link, GraphSetup& setup, GraphRecording& recording, int* station = nullptr);

    CDriveSerial* GraphPort() override { return m_link.port(); }
    std::vector<int> GraphStations() const override { return m_link.stations(); }
    GraphSetup LoadGraphSetup() const override;
    void StoreGraphSetup(const GraphSetup& setup) override;
    GraphRecording& GraphRecordingCopy() override { return m_recording; }

private:
    LinkAccess m_link;
    GraphSetup& m_setup;
    GraphRecording& m_recording;
    int* m_station;
};

class LinkPanelHost : public PanelHost {
public:
    // The graph host of the control panel's graph monitor; null while the
    // tool has no home for its set-up.
    using GraphHostMaker = std::function<std::unique_ptr<GraphHost>()>;

    LinkPanelHost(LinkAccess link, std::function<FaultTexts(int)> faultText, const GraphToolSettings& graph,
                  GraphHostMaker graphHost);
    ~LinkPanelHost() override;

    CDriveSerial* PanelPort() override { return m_link.port(); }
    std::vector<int> PanelStations() const override { return m_link.stations(); }
    FaultTexts FaultText(int code) const override { return m_faultText(code); }
    std::unique_ptr<CGraphMonitorDlg> NewGraphMonitor() override;

private:
    LinkAccess m_link;
    std::function<FaultTexts(int)> m_faultText;
    const GraphToolSettings& m_graph;
    GraphHostMaker m_makeGraphHost;
    std::unique_ptr<GraphHost> m_graphHost; // outlives the monitors it serves
};
