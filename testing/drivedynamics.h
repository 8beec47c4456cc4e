#pragma once
// How a drive's monitor values move while it runs: the output frequency
// ramps toward the frequency command (toward zero once the drive stops), and
// the output current, voltages, speed and power follow it. The run flag is
// bit 0 of the status word, the one place that says whether the drive runs;
// a write of the command word sets it, the direction and the fault bits.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

// What a series' drive does with its command word, and shows while it
// runs, that the others do not.
struct CommandResponse {
    int jogFrequencyRegister = -1; // 0.01 Hz; -1: a fixed jog frequency
    std::uint16_t externalFaultCode = 0; // the fault code of a communication external fault
    int dcBusPerVolt = 10; // units of the DC bus voltage 0x2526 (Orca 0.1 V, Lynx and Wren 1 V)
    bool jogBits = true; // the command word's jog bits jog it; an Orca drive's word has none
};

class DriveDynamics {
public:
    using Clock = std::chrono::steady_clock;
    // The storage of a register of the drive.
    using RegisterAt = std::function<std::uint16_t&(int reg)>;

    static constexpr int kCommandRegister = 0x2501;
    static constexpr int kStatusRegister = 0x2520;
    static constexpr int kFaultCodeRegister = 0x2521;
    static constexpr int kFrequencyCommandRegister = 0x2502; // 0.01 Hz
    static constexpr int kFrequencyMonitor = 0x2523;
    static constexpr int kOutputFrequency = 0x2524;
    static constexpr int kOutputVoltage = 0x2525; // 0.1 V
    static constexpr int kDcVoltage = 0x2526;     // in the series' unit
    static constexpr int kOutputCurrent = 0x2527; // 0.1 A
    static constexpr int kMonitorVoltage = 0x0C13;
    static constexpr int kOutputPower = 0x0C15;   // 0.1 kW
    static constexpr int kMotorSpeed = 0x0C16;    // 0.1 rpm
    static constexpr int kPowerFactor = 0x0C17;   // 0.01
    static constexpr int kTemperature = 0x0C29;   // degrees C
    // The ramp: from zero to the maximum output frequency in the
    // acceleration time, back in the deceleration time (0.1 s, 0.1 Hz).
    static constexpr int kAccelerationTime = 0x000E; // 00-14
    static constexpr int kDecelerationTime = 0x000F; // 00-15
    static constexpr int kMaximumFrequency = 0x0102; // 01-02

    // Bits of the command word.
    enum : std::uint16_t {
        kRunCommand = 0x0001,
        kReverseCommand = 0x0002,
        kExternalFaultCommand = 0x0004, // acts once and clears
        kFaultResetCommand = 0x0008,    // acts once and clears
        kJogForwardCommand = 0x0010,    // the drive jogs while it is set
        kJogReverseCommand = 0x0020,
    };
    // Bits of the status word.
    enum : std::uint16_t {
        kRunning = 0x0001,
        kReverse = 0x0002,
        kReady = 0x0004,
        kFaulted = 0x0008,
        kZeroSpeed = 0x0020,
        kFrequencyAgree = 0x0080,
        kNoOutput = 0x1000,
    };
    // The status word of a drive fresh from the factory.
    static constexpr std::uint16_t kIdleStatus = kReady | kZeroSpeed | kNoOutput;

    // Brings the drive's registers up to now. A stopped drive at standstill
    // keeps whatever its registers hold.
    void Advance(Clock::time_point now, const RegisterAt& reg, const CommandResponse& series = {});

    // A master wrote registers first..last: the command word runs, stops,
    // turns, jogs, faults or resets the drive; a new frequency command shows
    // in its monitor register at once.
    void Written(int first, int last, const RegisterAt& reg, const CommandResponse& series);

    double OutputHz() const { return m_outputHz; }

private:
    void Command(const RegisterAt& reg, const CommandResponse& series);

    void Publish(const RegisterAt& reg, const CommandResponse& series, bool running, double targetHz, double stepHz);
    // Hertz per second, from the drive's ramp settings.
    static double Rate(const RegisterAt& reg, bool accelerating);

    std::optional<Clock::time_point> m_last;
    double m_outputHz = 0;
    // The jog frequency while a jog bit alone runs the drive.
    std::optional<double> m_jogHz;
};
