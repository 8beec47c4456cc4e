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

std::uint16_t Word(double value) { return std::uint16_t(std::clamp(std::lround(value), 0L, 0xFFFFL)); }
} // namespace

void DriveDynamics::Advance(Clock::time_point now, const RegisterAt& reg)
{
    const double seconds = m_last ? std::chrono::duration<double>(now - *m_last).count() : 0.0;
    m_last = now;
    const bool running = reg(kStatusRegister) & 1;
    if (!running && m_outputHz <= 0)
        return;
    const double targetHz = running ? reg(kFrequencyCommandRegister) * 0.01 : 0.0;
    const double step = std::clamp(targetHz - m_outputHz, -Rate(reg, false) * seconds, Rate(reg, true) * seconds);
    m_outputHz += step;
    Publish(reg, running, targetHz, step);
}

double DriveDynamics::Rate(const RegisterAt& reg, bool accelerating)
{
    const int time = reg(accelerating ? kAccelerationTime : kDecelerationTime);
    const int maximum = reg(kMaximumFrequency);
    return (maximum > 0 ? maximum * 0.1 : kDefaultMaximumHz) / (time > 0 ? time * 0.1 : kDefaultRampSeconds);
}

void DriveDynamics::Publish(const RegisterAt& reg, bool running, double targetHz, double stepHz)
{
    const double hz = m_outputHz;
    const double volts = kRatedVolts * std::min(hz / kBaseHz, 1.0);
    const bool turning = hz > 0;
    double amps = turning ? kNoLoadAmps + kAmpsPerHz * hz : 0.0;
    if (stepHz > 0)
        amps += kAccelerationAmps;
    // The bus rises while the motor feeds energy back.
    const double busVolts = kDcBusVolts + (stepHz < 0 ? 30.0 : 0.0);
    const double kilowatts = std::sqrt(3.0) * volts * amps * kPowerFactor / 1000.0;

    if (running)
        reg(kFrequencyMonitor) = Word(targetHz * 100);
    reg(kOutputFrequency) = Word(hz * 100);
    reg(kOutputVoltage) = Word(volts * 10);
    reg(kMonitorVoltage) = Word(volts * 10);
    reg(kDcVoltage) = Word(busVolts * 10);
    reg(kOutputCurrent) = Word(amps * 10);
    reg(kOutputPower) = Word(kilowatts * 100);
    reg(kMotorSpeed) = Word(hz * 30); // four poles
    reg(kPowerFactor) = Word(turning ? kPowerFactor * 100 : 0);
    reg(kTemperature) = Word(kAmbientCelsius + hz / 5);
}
