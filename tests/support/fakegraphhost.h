#pragma once
// A tool's side of the graph monitor with the link, stations and set-up a
// test gives it.
#include "monitor/graphhost.h"
#include "platform/stringtable.h"

class FakeGraphHost : public GraphHost {
public:
    CDriveSerial* GraphPort() override { return port; }
    std::vector<int> GraphStations() const override { return stations; }
    GraphSetup LoadGraphSetup() const override { return setup; }
    void StoreGraphSetup(const GraphSetup& stored) override { setup = stored; }
    GraphRecording& GraphRecordingCopy() override { return recording; }

    CDriveSerial* port = nullptr;
    std::vector<int> stations {1};
    GraphSetup setup = GraphSetup::Defaults(LoadString(61801));
    GraphRecording recording;
};
