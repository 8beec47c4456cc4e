#pragma once
// The programmable logic of a virtual drive: once started (1 written into
// 0xA600) it runs the program downloaded into its registers with the tools'
// own scan engine, one scan per 100 ms of time that has passed. Each scan
// takes the inputs I from 0xA401 and the M relays from 0xA404 as a master
// last forced them (the scan's own M results included), the analog values
// V1-V7 from the drive status, and publishes the element states
// 0xA402-0xA407 and the blocks' current values.
#include "ladder/ladderprogram.h"
#include "ladder/ladderstates.h"
#include "testing/drivedynamics.h"

#include <cstdint>
#include <memory>
#include <optional>

class LadderSimulator;

class VirtualPlc {
public:
    using Clock = DriveDynamics::Clock;
    using RegisterAt = DriveDynamics::RegisterAt;

    static constexpr auto kScanPeriod = std::chrono::milliseconds(100);
    // A drive left alone catches up on at most this many scans at once.
    static constexpr int kMaxCatchUp = 600;

    // torqueRegister: where the drive shows its output torque (0.1 %), the
    // logic's analog reference V7.
    VirtualPlc(int inputCount, int torqueRegister);
    ~VirtualPlc();

    // A master wrote the register: starting the logic loads the program
    // from the registers (a program that does not decode does not run);
    // stopping it or loading a new program stops the scans.
    void Written(int reg, std::uint16_t value, Clock::time_point now, const RegisterAt& at);
    // Runs the scans that are due by now.
    void Advance(Clock::time_point now, const RegisterAt& at);
    bool IsScanning() const { return m_engine != nullptr; }

private:
    bool Load(const RegisterAt& at);
    void Scan(const RegisterAt& at);
    void Publish(const RegisterAt& at) const;

    int m_inputCount;
    int m_torqueRegister;
    LadderProgram m_program;
    LadderStates m_states;
    std::unique_ptr<LadderSimulator> m_engine;
    Clock::time_point m_lastScan;
};
