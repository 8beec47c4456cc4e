#pragma once
// A Modbus RTU slave standing for one or more drives on one line, served on a
// pseudo-terminal. Every station has a full 64 K holding-register space and
// starts as a drive fresh from the factory: every parameter of its series at
// the factory value of the model it reports.
#include "testing/drivedynamics.h"
#include "testing/driveseries.h"
#include "testing/ptyframeserver.h"
#include "testing/virtualplc.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class VirtualDrive {
public:
    using Frame = PtyFrameServer::Frame;
    using Fault = PtyFrameServer::Fault;
    using LogEntry = PtyFrameServer::LogEntry;

    // A handler sees every request first; a value is the reply to send
    // (without CRC; an empty frame answers nothing), no value passes it on.
    using Handler = std::function<std::optional<Frame>(int station, const Frame& request)>;

    static constexpr int kStatusRegister = 0x2520;
    static constexpr int kSeriesRegister = 0x252F;
    static constexpr int kModelRegister = 0x0D00;   // 13-00
    static constexpr int kVersionRegister = 0x0D01; // 13-01
    static constexpr int kRunSourceRegister = 0x0002;       // 00-02
    static constexpr int kFrequencySourceRegister = 0x0005; // 00-05
    static constexpr std::uint16_t kRunSourceComm = 2;
    static constexpr std::uint16_t kRunSourcePlc = 3;

    explicit VirtualDrive(DriveSeries series = DriveSeries::Orca, std::vector<int> stations = {1});
    ~VirtualDrive();
    VirtualDrive(const VirtualDrive&) = delete;
    VirtualDrive& operator=(const VirtualDrive&) = delete;

    bool IsRunning() const { return m_server.IsRunning(); }
    // The device path the tool opens.
    const std::string& PortPath() const { return m_server.PortPath(); }
    // A second line to the same drives for a person's own Modbus master
    // (mbpoll) beside the tool, as a technician at the drive's keypad: its
    // frames change the drives as the tool's do, and no fault, switch-off or
    // handler of the tool's line touches them. The device path.
    const std::string& OpenBenchPort();

    std::uint16_t Register(int station, int reg) const;
    void SetRegister(int station, int reg, std::uint16_t value);
    // The series the station answers as (its series word and where it keeps
    // its registers); its register values stay.
    void SetSeries(int station, DriveSeries series);
    // The model the station reports in 13-00; its other values stay.
    void SetModelIndex(int station, int modelIndex);
    // Every register back to zero, then the factory settings of the model
    // the station reports.
    void RestoreFactorySettings(int station);
    // Every parameter of the factory settings of the model the station
    // reports moved step away from its factory value (the other way where
    // that leaves 16 bits), so that a Read gives values no fresh project
    // holds; the model and version the link reads stay.
    void MoveOffFactorySettings(int station, int step);
    // Sets or clears the run bit of the command word, as a master would.
    void SetRunning(int station, bool running);
    // Run and frequency commands from the link (00-02 and 00-05).
    void TakeCommandsFromLink(int station);
    // The parameter password of a series that has one; none while cleared.
    std::optional<std::uint16_t> Password(int station) const;
    void SetPassword(int station, std::optional<std::uint16_t> password);

    // A station switched off, or on again: while off it neither acts on a
    // request (a broadcast's neither) nor answers.
    void SetSwitchedOff(int station, bool off);

    // Fault for requests to a station (-1: every station) touching registers
    // first..last; count limits how many requests it hits (-1: all). An
    // exception for every station refuses a broadcast too: no drive acts on it.
    void InjectFault(int station, Fault fault, int firstRegister = 0, int lastRegister = 0xFFFF, int count = -1);
    void ClearFaults();

    void AddHandler(Handler handler);

    // The next request whose bytes start with prefix is taken and acted on
    // as usual, but its answer is lost on the line: nothing goes back (or
    // only its first keptBytes, CRC included, where more than 0), and
    // dropped runs (on the serving thread) as it is dropped. Each call arms
    // one more drop; ClearFaults disarms them.
    using Dropped = std::function<void(const Frame& request)>;
    void DropAnswerOnce(Frame prefix, Dropped dropped = {}, int keptBytes = 0);

    std::vector<LogEntry> Log() const;
    void ClearLog();
    // Keeps only the newest entries (0: all).
    void SetLogLimit(std::size_t entries) { m_server.SetLogLimit(entries); }

private:
    struct Station {
        const SeriesProfile* profile = nullptr;
        std::vector<std::uint16_t> registers = std::vector<std::uint16_t>(0x10000, 0);
        std::uint16_t& At(int reg) { return registers[Index(reg)]; }
        std::uint16_t Value(int reg) const { return registers[Index(reg)]; }
        DriveDynamics::RegisterAt Registers()
        {
            return [this](int r) -> std::uint16_t& { return At(r); };
        }
        std::size_t Index(int reg) const { return std::size_t(profile->storage(reg & 0xFFFF)); }
        // Monitor values that move while the drive runs.
        DriveDynamics dynamics;
        // The programmable logic, where the series has one.
        std::unique_ptr<VirtualPlc> plc;
        std::optional<std::uint16_t> password;
        std::optional<std::uint16_t> newPassword; // written once, to be repeated by the next request
        bool switchedOff = false;
    };
    struct DropRule {
        Frame prefix;
        Dropped dropped;
        int keptBytes = 0;
    };
    struct FaultRule {
        int station;
        Fault fault;
        int first;
        int last;
        int count;
    };

    PtyFrameServer::Response Answer(const Frame& request);
    PtyFrameServer::Response Reply(const Frame& request);
    // A written register into the station, with what its logic does then.
    static void Store(Station& s, int reg, std::uint16_t value);
    static void StorePassword(Station& s, std::uint16_t value);
    static int RefusedWrite(const Station& s, int reg, std::uint16_t value);
    Frame BuildReply(int station, const Frame& request);
    Frame Serve(const std::vector<Station*>& targets, int station, const Frame& request);
    // The first fault rule for the request (of that kind alone, where given).
    std::optional<Fault> TakeFault(int station, int function, int firstRegister, int lastRegister,
                                   std::optional<Fault::Kind> kind = std::nullopt);
    static void FactoryReset(Station& s, int modelIndex, int version);
    // A logic of the station's series, stopped and without a program.
    static void NewLogic(Station& s);
    Station& StationAt(int station);

    mutable std::mutex m_mutex;
    std::map<int, Station> m_stations;
    std::vector<FaultRule> m_faults;
    std::vector<Handler> m_handlers;
    std::vector<DropRule> m_drops;
    PtyFrameServer m_server; // last: its thread stops before the state it serves goes
    std::unique_ptr<PtyFrameServer> m_bench;
};
