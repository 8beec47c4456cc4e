#include "testing/drivedynamics.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace std::chrono_literals;

class Dynamics : public ::testing::Test {
protected:
    void At(std::chrono::milliseconds since) { dynamics.Advance(start + since, reg); }
    std::uint16_t& R(int r) { return registers[r]; }

    std::map<int, std::uint16_t> registers;
    DriveDynamics::RegisterAt reg = [this](int r) -> std::uint16_t& { return registers[r]; };
    DriveDynamics dynamics;
    const DriveDynamics::Clock::time_point start = DriveDynamics::Clock::now();
};

TEST_F(Dynamics, AStoppedDriveAtStandstillKeepsItsRegisters)
{
    R(DriveDynamics::kOutputFrequency) = 1234;
    R(DriveDynamics::kFrequencyCommandRegister) = 5000;
    At(0ms);
    At(5000ms);
    EXPECT_EQ(R(DriveDynamics::kOutputFrequency), 1234);
    EXPECT_EQ(R(DriveDynamics::kOutputCurrent), 0);
}

TEST_F(Dynamics, OutputFrequencyRampsTowardTheCommandAndBackAfterStop)
{
    R(DriveDynamics::kMaximumFrequency) = 600;  // 60.0 Hz
    R(DriveDynamics::kAccelerationTime) = 100;  // 10.0 s: 6 Hz/s up
    R(DriveDynamics::kDecelerationTime) = 50;   // 5.0 s: 12 Hz/s down
    R(DriveDynamics::kFrequencyCommandRegister) = 5000;
    R(DriveDynamics::kStatusRegister) = 1; // running
    At(0ms);
    EXPECT_EQ(R(DriveDynamics::kOutputFrequency), 0);
    At(1000ms);
    EXPECT_EQ(R(DriveDynamics::kOutputFrequency), 600);
    EXPECT_EQ(R(DriveDynamics::kFrequencyMonitor), 5000);
    const int acceleratingAmps = R(DriveDynamics::kOutputCurrent);
    EXPECT_GT(acceleratingAmps, 0);
    At(2000ms);
    EXPECT_EQ(R(DriveDynamics::kOutputFrequency), 1200);
    At(20000ms);
    EXPECT_EQ(R(DriveDynamics::kOutputFrequency), 5000); // held at the command
    EXPECT_EQ(R(DriveDynamics::kMotorSpeed), 1500);
    EXPECT_GT(R(DriveDynamics::kOutputCurrent), 0);

    R(DriveDynamics::kStatusRegister) = 0;
    At(21000ms);
    EXPECT_EQ(R(DriveDynamics::kOutputFrequency), 3800);
    At(30000ms);
    EXPECT_EQ(R(DriveDynamics::kOutputFrequency), 0);
    EXPECT_EQ(R(DriveDynamics::kOutputCurrent), 0);
    R(DriveDynamics::kOutputFrequency) = 77; // at standstill it is left alone again
    At(31000ms);
    EXPECT_EQ(R(DriveDynamics::kOutputFrequency), 77);
}

} // namespace
