/*
 * Plays a motor drive on a table of registers. A write to the command register settles the run,
 * direction and fault bits and the jog frequency; each advance of the clock then reads the run bit
 * and ramps the output frequency towards its target. The electrical readings are all worked out
 * anew from that one frequency, which is kept between calls with the jog frequency and the last
 * time.
 */
#include "testing/drivedynamics.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kBaseHz = 50.0;
constexpr double kRatedVolts = 380.0;
constexpr double kDcBusVolts = 540.0;
constexpr double kNoLoadAmps = 1.5;
constexpr double kAmpsPerHz = 0.05;
constexpr double kAccelerationAmps = 2.0;
constexpr double kPowerFactor = 0.85;
constexpr double kAmbientCelsius = 30.0;
// Settings of a drive whose ramp registers hold nothing.
constexpr double kDefaultRampSeconds = 10.0;
constexpr double kDefaultMaximumHz = 60.0;
constexpr double kDefaultJogHz = 6.0;

// Negative values become 0 and large ones stay at 65535 instead of wrapping round.
std::uint16_t Word(double value) { return std::uint16_t(std::clamp(std::lround(value), 0L, 0xFFFFL)); }
} // namespace

void DriveDynamics::Advance(Clock::time_point now, const RegisterAt& reg, const CommandResponse& series)
{
    const double seconds = m_last ? std::chrono::duration<double>(now - *m_last).count() : 0.0;
    // Stored before the early return, so that time spent at rest does not count towards the first
    // step of the next start.
    m_last = now;
    const bool running = reg(kStatusRegister) & 1;
    if (!running && m_outputHz <= 0)
        return;
    const double targetHz = running ? m_jogHz.value_or(reg(kFrequencyCommandRegister) * 0.01) : 0.0;
    // At the default 60 Hz in 10 s the rate is 6 Hz per second, so half a second moves the output
    // by 3 Hz at most; a nearer target is met exactly.
    const double step = std::clamp(targetHz - m_outputHz, -Rate(reg, false) * seconds, Rate(reg, true) * seconds);
    m_outputHz += step;
    Publish(reg, series, running, targetHz, step);
}

void DriveDynamics::Written(int first, int last, const RegisterAt& reg, const CommandResponse& series)
{
    const auto covers = [first, last](int r) { return first <= r && r <= last; };
    // The command goes first because it sets or clears the jog frequency, which decides below
    // whether a frequency written in the same block shows on the monitor.
    if (covers(kCommandRegister))
        Command(reg, series);
    if (covers(kFrequencyCommandRegister) && !m_jogHz)
        reg(kFrequencyMonitor) = reg(kFrequencyCommandRegister);
}

void DriveDynamics::Command(const RegisterAt& reg, const CommandResponse& series)
{
    std::uint16_t& command = reg(kCommandRegister);
    std::uint16_t& status = reg(kStatusRegister);
    bool faulted = status & kFaulted;
    if (command & kExternalFaultCommand) {
        faulted = true;
        reg(kFaultCodeRegister) = series.externalFaultCode;
    } else if (command & kFaultResetCommand) {
        faulted = false;
        reg(kFaultCodeRegister) = 0;
    }
    // Fault and reset act once and are taken out of the register; a run bit beside a reset stays
    // and starts the drive.
    command &= std::uint16_t(~(kExternalFaultCommand | kFaultResetCommand));

    const bool run = command & kRunCommand;
    const bool jogForward = series.jogBits && (command & kJogForwardCommand);
    // Run wins over jog, and forward over reverse when both jog bits are set.
    const bool jogging = !run && (jogForward || (series.jogBits && (command & kJogReverseCommand)));
    const bool running = !faulted && (run || jogging);
    const bool reverse = jogging ? !jogForward : bool(command & kReverseCommand);
    m_jogHz.reset();
    if (jogging)
        m_jogHz = series.jogFrequencyRegister >= 0 ? reg(series.jogFrequencyRegister) * 0.01 : kDefaultJogHz;
    // Stored before publishing, which reads this register back to add its own bits.
    status = std::uint16_t((status & ~(kRunning | kReverse | kReady | kFaulted)) | (running ? kRunning : 0)
                           | (reverse ? kReverse : 0) | (faulted ? kFaulted : kReady));
    // A fault cuts the output at once: the motor coasts.
    if (faulted && m_outputHz > 0) {
        m_outputHz = 0;
        Publish(reg, series, false, 0.0, 0.0);
    }
}

double DriveDynamics::Rate(const RegisterAt& reg, bool accelerating)
{
    const int time = reg(accelerating ? kAccelerationTime : kDecelerationTime);
    const int maximum = reg(kMaximumFrequency);
    // Registers hold tenths: 500 and 50 give 50 Hz in 5 s, or 10 Hz per second. The fallback for
    // zero also keeps the divisor above zero.
    return (maximum > 0 ? maximum * 0.1 : kDefaultMaximumHz) / (time > 0 ? time * 0.1 : kDefaultRampSeconds);
}

void DriveDynamics::Publish(const RegisterAt& reg, const CommandResponse& series, bool running, double targetHz,
                            double stepHz)
{
    const double hz = m_outputHz;
    // Voltage rises in proportion up to 50 Hz and then stays: 190 V at 25 Hz, 380 V at 60 Hz.
    const double volts = kRatedVolts * std::min(hz / kBaseHz, 1.0);
    const bool turning = hz > 0;
    double amps = turning ? kNoLoadAmps + kAmpsPerHz * hz : 0.0;
    if (stepHz > 0)
        amps += kAccelerationAmps;
    // The bus rises while the motor feeds energy back.
    const double busVolts = kDcBusVolts + (stepHz < 0 && turning ? 30.0 : 0.0);
    // Three-phase power: a steady 50 Hz draws 4 A at 380 V, about 2.24 kW, stored as 22.
    const double kilowatts = std::sqrt(3.0) * volts * amps * kPowerFactor / 1000.0;

    // While the drive ramps down, the monitor keeps its last frequency rather than the target of
    // zero.
    if (running)
        reg(kFrequencyMonitor) = Word(targetHz * 100);
    reg(kOutputFrequency) = Word(hz * 100);
    reg(kOutputVoltage) = Word(volts * 10);
    reg(kMonitorVoltage) = Word(volts * 10);
    reg(kDcVoltage) = Word(busVolts * series.dcBusPerVolt);
    reg(kOutputCurrent) = Word(amps * 10);
    reg(kOutputPower) = Word(kilowatts * 10);
    reg(kMotorSpeed) = Word(hz * 30 * 10); // four poles
    reg(kPowerFactor) = Word(turning ? kPowerFactor * 100 : 0);
    reg(kTemperature) = Word(kAmbientCelsius + hz / 5);

    std::uint16_t status = reg(kStatusRegister) & std::uint16_t(~(kZeroSpeed | kFrequencyAgree | kNoOutput));
    if (!turning)
        status |= kZeroSpeed | kNoOutput;
    // Half of the hundredth of a hertz that the registers resolve.
    if (running && std::abs(hz - targetHz) < 0.005)
        status |= kFrequencyAgree;
    reg(kStatusRegister) = status;
}
