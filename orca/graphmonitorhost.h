#pragma once
// The graph monitor's place in the Orca tool: the main frame's link,
// stations and chosen station, the parameter view's keeping of the channel
// set-up and of the recording's time stamps.
#include "monitor/graphhost.h"

namespace orca {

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

} // namespace orca
