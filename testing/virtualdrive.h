#pragma once
// A Modbus RTU slave standing for one or more drives on one line, served on a
// pseudo-terminal. Every station has a full 64 K holding-register space.
#include "testing/drivedynamics.h"
#include "testing/ptyframeserver.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

enum class DriveSeries { Orca, Lynx, Wren };

// The series word (register 0x252F) each series answers.
std::uint16_t SeriesCode(DriveSeries series);

class VirtualDrive {
public:
    using Frame = PtyFrameServer::Frame;
    using Fault = PtyFrameServer::Fault;
    using LogEntry = PtyFrameServer::LogEntry;

    // A handler sees every valid request first; a value is the reply to send
    // (without CRC; an empty frame answers nothing), no value passes it on.
    using Handler = std::function<std::optional<Frame>(int station, const Frame& request)>;

    static constexpr int kStatusRegister = 0x2520;
    static constexpr int kSeriesRegister = 0x252F;

    explicit VirtualDrive(DriveSeries series = DriveSeries::Orca, std::vector<int> stations = {1});
    ~VirtualDrive();
    VirtualDrive(const VirtualDrive&) = delete;
    VirtualDrive& operator=(const VirtualDrive&) = delete;

    bool IsRunning() const { return m_server.IsRunning(); }
    // The device path the tool opens.
    const std::string& PortPath() const { return m_server.PortPath(); }

    std::uint16_t Register(int station, int reg) const;
    void SetRegister(int station, int reg, std::uint16_t value);
    void SetSeries(int station, DriveSeries series);
    void SetModelIndex(int station, int modelIndex);
    void SetRunning(int station, bool running);

    // Fault for requests to a station (-1: every station) touching registers
    // first..last; count limits how many requests it hits (-1: all).
    void InjectFault(int station, Fault fault, int firstRegister = 0, int lastRegister = 0xFFFF, int count = -1);
    void ClearFaults();

    void AddHandler(Handler handler);

    std::vector<LogEntry> Log() const;
    void ClearLog();

private:
    struct Station {
        std::vector<std::uint16_t> registers = std::vector<std::uint16_t>(0x10000, 0);
        // The register's storage: an Orca drive's parameters 14-00 to 14-47
        // are the set values in its ladder function-block area.
        int Storage(int reg) const;
        std::uint16_t& At(int reg) { return registers[size_t(Storage(reg))]; }
        // Monitor values that move while the drive runs.
        DriveDynamics dynamics;
    };
    struct FaultRule {
        int station;
        Fault fault;
        int first;
        int last;
        int count;
    };

    PtyFrameServer::Response Answer(const Frame& request);
    Frame BuildReply(int station, const Frame& request);
    std::optional<Fault> TakeFault(int station, int firstRegister, int lastRegister);
    void InitStation(Station& s, DriveSeries series);

    mutable std::mutex m_mutex;
    std::map<int, Station> m_stations;
    std::vector<FaultRule> m_faults;
    std::vector<Handler> m_handlers;
    PtyFrameServer m_server; // last: its thread stops before the state it serves goes
};
