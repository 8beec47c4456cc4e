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
    EXPECT_EQ(R(DriveDynamics::kMotorSpeed), 15000); // 1500.0 rpm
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

namespace {

// The command word drives the status word: run and direction as written,
// a jog while its bit is held, an external fault until a reset.
TEST_F(Dynamics, TheCommandWordRunsTurnsJogsFaultsAndResetsTheDrive)
{
    const CommandResponse series {0x0012, 53};
    R(0x0012) = 600; // jog at 6.00 Hz
    R(DriveDynamics::kFrequencyCommandRegister) = 5000;
    R(DriveDynamics::kStatusRegister) = DriveDynamics::kIdleStatus;
    const struct {
        std::uint16_t command;
        std::uint16_t status; // bits 0-3: running, reverse, ready, fault
        std::uint16_t commandAfter;
        std::uint16_t faultCode;
    } steps[] = {
        {0x0001, 0x5, 0x0001, 0},  // run
        {0x0003, 0x7, 0x0003, 0},  // in reverse
        {0x0140, 0x4, 0x0140, 0},  // stop; the terminal bits stay
        {0x0010, 0x5, 0x0010, 0},  // jog forward while held
        {0x0020, 0x7, 0x0020, 0},  // jog reverse
        {0x0000, 0x4, 0x0000, 0},  // let go
        {0x0005, 0x8, 0x0001, 53}, // external fault: stopped, the bit acts once
        {0x0001, 0x8, 0x0001, 53}, // a fault holds the drive
        {0x0009, 0x5, 0x0001, 0},  // fault reset: runs again
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(testing::Message() << "command " << s.command);
        R(DriveDynamics::kCommandRegister) = s.command;
        dynamics.Written(DriveDynamics::kCommandRegister, DriveDynamics::kCommandRegister, reg, series);
        EXPECT_EQ(R(DriveDynamics::kStatusRegister) & 0xF, s.status);
        EXPECT_EQ(R(DriveDynamics::kCommandRegister), s.commandAfter);
        EXPECT_EQ(R(DriveDynamics::kFaultCodeRegister), s.faultCode);
    }
}

// An Orca drive's word has no jog bits: bits 4 and 5 turn nothing.
TEST_F(Dynamics, AWordWithoutJogBitsLeavesTheDriveStopped)
{
    const CommandResponse series {-1, 53, 10, false};
    R(DriveDynamics::kStatusRegister) = DriveDynamics::kIdleStatus;
    R(DriveDynamics::kCommandRegister) = DriveDynamics::kJogForwardCommand | DriveDynamics::kJogReverseCommand;
    dynamics.Written(DriveDynamics::kCommandRegister, DriveDynamics::kCommandRegister, reg, series);
    EXPECT_EQ(R(DriveDynamics::kStatusRegister) & 0xF, DriveDynamics::kReady);
    EXPECT_EQ(R(DriveDynamics::kCommandRegister), 0x0030);
}

TEST_F(Dynamics, AJogRampsToTheJogFrequencyAndAFaultCutsTheOutput)
{
    const CommandResponse series {0x0012, 53};
    R(0x0012) = 600;
    R(DriveDynamics::kFrequencyCommandRegister) = 5000;
    R(DriveDynamics::kCommandRegister) = DriveDynamics::kJogForwardCommand;
    dynamics.Written(DriveDynamics::kCommandRegister, DriveDynamics::kCommandRegister, reg, series);
    At(0ms);
    At(5000ms);
    EXPECT_EQ(R(DriveDynamics::kOutputFrequency), 600);
    EXPECT_EQ(R(DriveDynamics::kFrequencyMonitor), 600);
    EXPECT_TRUE(R(DriveDynamics::kStatusRegister) & DriveDynamics::kFrequencyAgree);

    R(DriveDynamics::kCommandRegister) = DriveDynamics::kExternalFaultCommand;
    dynamics.Written(DriveDynamics::kCommandRegister, DriveDynamics::kCommandRegister, reg, series);
    EXPECT_EQ(R(DriveDynamics::kOutputFrequency), 0);
    EXPECT_TRUE(R(DriveDynamics::kStatusRegister) & DriveDynamics::kNoOutput);

    // A new frequency command shows in its monitor register at once.
    R(DriveDynamics::kFrequencyCommandRegister) = 1234;
    dynamics.Written(DriveDynamics::kFrequencyCommandRegister, DriveDynamics::kFrequencyCommandRegister, reg, series);
    EXPECT_EQ(R(DriveDynamics::kFrequencyMonitor), 1234);
}

} // namespace
