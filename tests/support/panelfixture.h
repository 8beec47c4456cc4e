#pragma once
// A drive panel's test: the virtual drive on a pty, a tool side that hands
// the panel the port and the stations, and a script for its message boxes.
#include "support/fakepanelhost.h"
#include "support/linkfixture.h"
#include "testing/modalscript.h"

class PanelFixture : public LinkFixture {
protected:
    explicit PanelFixture(std::vector<int> stations = {1})
        : LinkFixture(stations)
    {
        host.stations = std::move(stations);
    }
    void SetUp() override
    {
        LinkFixture::SetUp();
        host.port = &port;
    }
    void ExpectNothingUnexpected() const
    {
        EXPECT_TRUE(script.Unexpected().isEmpty()) << script.Unexpected().join(u'\n').toStdString();
    }

    ModalScript script;
    FakePanelHost host;
};
