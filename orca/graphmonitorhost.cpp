/*
 * Passes the graph monitor's requests on to the main frame, for port, stations and graph station,
 * and to the parameter view, for channel set-up and recording. It keeps no copies, so both objects
 * must outlive it.
 */
#include "orca/graphmonitorhost.h"

#include "orca/mainframe.h"
#include "orca/parameterview.h"

namespace orca {

GraphMonitorHost::GraphMonitorHost(CMainFrame& frame, CParameterView& view)
    : m_frame(frame)
    , m_view(view)
{
}

// Null while the frame is not linked, even if a port object exists; the frame keeps ownership.
CDriveSerial* GraphMonitorHost::GraphPort() { return m_frame.m_bLinked ? m_frame.m_pPort.get() : nullptr; }

std::vector<int> GraphMonitorHost::GraphStations() const { return m_frame.m_Stations; }

GraphSetup GraphMonitorHost::LoadGraphSetup() const
{
    GraphSetup setup;
    setup.station = m_frame.m_nGraphStation;
    setup.itemSel = m_view.m_nGraphColor;
    setup.item = m_view.m_strGraphItem;
    setup.maxText = m_view.m_strGraphMax;
    setup.minText = m_view.m_strGraphMin;
    setup.scaleLabel = m_view.m_strGraphAxis;
    setup.min = m_view.m_fGraphMin;
    setup.scale = m_view.m_dGraphScale;
    return setup;
}

// Mirrors LoadGraphSetup: a field handled in only one of them is lost between a store and the next
// load.
void GraphMonitorHost::StoreGraphSetup(const GraphSetup& setup)
{
    m_frame.m_nGraphStation = setup.station;
    m_view.m_nGraphColor = setup.itemSel;
    m_view.m_strGraphItem = setup.item;
    m_view.m_strGraphMax = setup.maxText;
    m_view.m_strGraphMin = setup.minText;
    m_view.m_strGraphAxis = setup.scaleLabel;
    m_view.m_fGraphMin = setup.min;
    m_view.m_dGraphScale = setup.scale;
}

GraphRecording& GraphMonitorHost::GraphRecordingCopy() { return m_view.m_GraphRecording; }

} // namespace orca
