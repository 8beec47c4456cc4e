#pragma once
// A virtual drive on a pty with a tool-side port open on it.
#include "common/driveserial.h"
#include "support/testtimeouts.h"
#include "testing/virtualdrive.h"

#include <QStringList>

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

class LinkFixture : public ::testing::Test {
protected:
    explicit LinkFixture(std::vector<int> stations = {1}, DriveSeries series = DriveSeries::Orca)
        : drive(series, std::move(stations))
    {
    }

    void SetUp() override { ASSERT_TRUE(OpenPort(port)); }

    // The port of the code under test takes the line over from the
    // fixture's: one program per port.
    bool TakeOverLink(CSerial& serial)
    {
        port.Close();
        return OpenPort(serial);
    }

    bool OpenPort(CSerial& serial)
    {
        if (!serial.InitComm(QString::fromStdString(drive.PortPath()), 9600, 8, 0, 1.0))
            return false;
        serial.SetupReadTimeouts(kReplyTimeoutMs, kTestCharacterGapMs);
        return true;
    }

    // Waits (5 s at most) until the drive has logged this many requests: its
    // thread may lag far behind the port's on a loaded machine.
    bool DriveLogged(std::size_t requests) const
    {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (drive.Log().size() < requests) {
            if (std::chrono::steady_clock::now() > giveUp)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    // The values the drive was sent for a register (function 06), in order.
    std::vector<int> Written(int reg) const
    {
        std::vector<int> values;
        for (const auto& entry : drive.Log())
            if (entry.request[1] == 0x06 && ((entry.request[2] << 8) | entry.request[3]) == reg)
                values.push_back((entry.request[4] << 8) | entry.request[5]);
        return values;
    }

    // Function-06 requests in the order the drives got them: "station:register=value".
    QStringList Writes() const
    {
        QStringList writes;
        for (const auto& entry : drive.Log())
            if (entry.request[1] == 0x06)
                writes << QStringLiteral("%1:%2=%3")
                              .arg(entry.request[0])
                              .arg((entry.request[2] << 8) | entry.request[3], 4, 16, QChar(u'0'))
                              .arg((entry.request[4] << 8) | entry.request[5]);
        return writes;
    }

    static constexpr int kReplyTimeoutMs = kTestReplyTimeoutMs;
    VirtualDrive drive;
    CDriveSerial port;
};
