#pragma once
// The Orca main window with the shipped project shown, linked to virtual
// drives over a pty as Connect leaves it.
#include "support/parameterframefixture.h"
#include "support/testtimeouts.h"
#include "testing/virtualdrive.h"

class LinkedFrameFixture : public ParameterFrameFixture {
protected:
    explicit LinkedFrameFixture(std::vector<int> stations)
        : drive(DriveSeries::Orca, stations)
        , m_stations(std::move(stations))
    {
    }

    void Link()
    {
        CDriveSerial& port = frame.CreatePort();
        ASSERT_TRUE(port.InitComm(QString::fromStdString(drive.PortPath()), 9600, 8, 0, 1.0));
        port.SetupReadTimeouts(kTestReplyTimeoutMs, kTestCharacterGapMs);
        frame.m_Stations = m_stations;
        frame.m_bLinked = 1;
    }

    VirtualDrive drive;

private:
    std::vector<int> m_stations;
};
