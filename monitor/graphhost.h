#pragma once
// What the graph monitor needs of the tool it runs in: the drive link, the
// linked stations, and a home for the channel set-up and the recording's
// time stamps, which outlive the window (the project's view or the frame).
#include <QString>

#include <array>
#include <vector>

class CDriveSerial;

constexpr int kGraphChannels = 4;

// The channel set-up as the set-up dialog leaves it.
struct GraphSetup {
    // The station the user chose (0: none yet, the link's first is polled).
    int station = 0;
    std::array<int, kGraphChannels> itemSel {};
    std::array<QString, kGraphChannels> item;
    std::array<QString, kGraphChannels> maxText;
    std::array<QString, kGraphChannels> minText;
    std::array<std::array<QString, 5>, kGraphChannels> scaleLabel;
    std::array<float, kGraphChannels> min {};
    std::array<double, kGraphChannels> scale {};

    // The set-up of a fresh project: every channel on the "no item" text,
    // 0.00 to 10.00.
    static GraphSetup Defaults(const QString& noneText);
};

// The time stamp of every sample since the last Start (seconds since local
// midnight), per channel, never trimmed to the window.
struct GraphRecording {
    double newestTime = 0;
    std::array<std::vector<double>, kGraphChannels> times;
};

class GraphHost {
public:
    virtual ~GraphHost() = default;
    // The drive link's port; null while no link is up.
    virtual CDriveSerial* GraphPort() = 0;
    // The linked stations in the link's order.
    virtual std::vector<int> GraphStations() const = 0;
    virtual GraphSetup LoadGraphSetup() const = 0;
    virtual void StoreGraphSetup(const GraphSetup& setup) = 0;
    virtual GraphRecording& GraphRecordingCopy() = 0;
};
