/*
 * Hands a tool's link, stations, fault texts and kept graph set-up to the panels; what the hosts
 * take by reference or pointer must outlive them.
 */
#include "monitor/linkhosts.h"

#include "monitor/graphmonitordlg.h"

KeptGraphHost::KeptGraphHost(LinkAccess link, GraphSetup& setup, GraphRecording& recording, int* station)
    : m_link(std::move(link))
    , m_setup(setup)
    , m_recording(recording)
    , m_station(station)
{
}

GraphSetup KeptGraphHost::LoadGraphSetup() const
{
    GraphSetup setup = m_setup;
    // The station kept apart wins over the one in the set-up.
    if (m_station)
        setup.station = *m_station;
    return setup;
}

void KeptGraphHost::StoreGraphSetup(const GraphSetup& setup)
{
    m_setup = setup;
    if (m_station)
        *m_station = setup.station;
}

LinkPanelHost::LinkPanelHost(LinkAccess link, std::function<FaultTexts(int)> faultText,
                             const GraphToolSettings& graph, GraphHostMaker graphHost)
    : m_link(std::move(link))
    , m_faultText(std::move(faultText))
    , m_graph(graph)
    , m_makeGraphHost(std::move(graphHost))
{
}

LinkPanelHost::~LinkPanelHost() = default;

std::unique_ptr<CGraphMonitorDlg> LinkPanelHost::NewGraphMonitor()
{
    // The maker is asked again at each call until it gives a host, which then serves every later
    // monitor.
    if (!m_graphHost)
        m_graphHost = m_makeGraphHost();
    if (!m_graphHost)
        return nullptr;
    return std::make_unique<CGraphMonitorDlg>(m_graph, *m_graphHost);
}
