#pragma once
// The registers of a drive's programmable logic, as the virtual drive keeps
// them: the program blocks from 0xA000, the function-block records from
// 0xA200 with the timers' reference mask 0xA2B8, the run state 0xA600 and
// the program-load register 0xA601. Storing and returning the values is
// the drive's; this says what the logic does beyond that.
#include "testing/driveseries.h"

#include <cstdint>

namespace PlcArea {

constexpr int kProgram = 0xA000;
constexpr int kProgramRegisters = 200; // 20 blocks of 10
constexpr int kBlocks = 0xA200;
constexpr int kTimerMask = 0xA2B8;
constexpr int kRunState = 0xA600;    // 1 running, 0 stopped
constexpr int kProgramLoad = 0xA601; // 1: a program is being loaded

// A logic without a program whose function blocks hold what the tools
// leave unset when they download (a timer in mode 1, preset 0, no input; a
// comparator of V1 in mode 1 with the upper limit 0.01; F blocks with 0.1 s
// ramps; MD blocks of 1 x 1 / 1), no reference mask, stopped.
RegisterValues Cleared();

// 0 when the logic takes the value for the register, else the Modbus
// exception code (the run state and the load register take 0 and 1 only).
int RefusedWrite(int reg, std::uint16_t value);

// What the logic changes after a register was written: a program load
// (1 into 0xA601) clears the program and resets every function block;
// starting the logic (1 into 0xA600) ends the load.
RegisterValues AfterWrite(int reg, std::uint16_t value);

} // namespace PlcArea
