/*
 * Runs a ladder program held in a drive's registers. A start write decodes that program, builds an
 * engine around m_states and m_program and scans once; Advance later makes up the scans that have
 * fallen due. Each scan copies registers into m_states, lets the engine work on it and writes the
 * results back. An empty m_engine is the mark of stopped logic, so stopping just drops the engine.
 */
#include "testing/virtualplc.h"
#include "ladder/coilcheck.h"
#include "ladder/laddercodec.h"
#include "ladder/laddersimulator.h"
#include "testing/plcarea.h"

#include <vector>

namespace {
// Each register carries two program bytes, the high byte first.
constexpr int kBlockRegisters = kLadderBlockBytes / 2;
constexpr int kInputs = 0xA401;  // I1-I8 in the high byte
constexpr int kTimers = 0xA402;  // then C, M, F, G, Q
constexpr int kRelays = 0xA404;  // M1-M8 high, M9-M15 in bits 0-6 of the low byte
constexpr int kOutputs = 0xA407; // Q1-Q2 in bits 0-1 of the high byte
constexpr int kMaxFrequency = 0x0102; // 01-02, 0.1 Hz
constexpr int kFrequencyLimits = 0x000C; // 00-12, 00-13, 0.1 %

// Where the drive shows the current values of its blocks.
constexpr int kTimerValues = 0xA203;   // + 5 (n - 1): current, stage-2 value
constexpr int kCounterValues = 0xA22B; // + 4 (n - 1)
constexpr int kAsValues = 0xA294;      // + 5 (n - 1)
constexpr int kMdValues = 0xA2A8;      // + 5 (n - 1)

// The drive status the analog references V1-V6 read: register and scale;
// V7 is the output torque, in 0.1 %.
struct AnalogSource {
    int reg;
    float scale;
};
// Index 0 feeds V1. A raw 5000 in the first register reads as 5000 * 0.01 = 50.0.
constexpr AnalogSource kAnalogSources[6] = {
    {0x2523, 0.01f}, {0x2524, 0.01f}, {0x252C, 0.01f}, {0x252D, 0.01f}, {0x252E, 0.01f}, {0x2527, 0.1f},
};
constexpr int kTorqueReference = 6;

// Packs count elements from number first upwards, the first in bit 0: Bits(s, 'M', 7, 9) puts M9
// in bit 0 and M15 in bit 6.
std::uint16_t Bits(const LadderStates& states, char letter, int count, int first = 1)
{
    std::uint16_t bits = 0;
    for (int k = 0; k < count; ++k)
        bits = std::uint16_t(bits | (states.GetElementState(letter, first + k) << k));
    return bits;
}
} // namespace

VirtualPlc::VirtualPlc(int inputCount, int torqueRegister)
    : m_inputCount(inputCount)
    , m_torqueRegister(torqueRegister)
{
}

// Defined here because unique_ptr needs the complete LadderSimulator to delete it, and the header
// only declares it.
VirtualPlc::~VirtualPlc() = default;

void VirtualPlc::Written(int reg, std::uint16_t value, Clock::time_point now, const RegisterAt& at)
{
    if (reg == PlcArea::kRunState && value == 1) {
        // The old engine goes before the states and program it works on are replaced; a failed
        // load thus leaves the logic stopped.
        m_engine.reset();
        if (!Load(at))
            return;
        SimulatorSettings settings;
        // For the limits below, 500 (50.0 Hz) and 1000 (100.0 %) give 500 * 1000 / 100 = 5000,
        // that is 50.00 Hz.
        settings.inputCount = m_inputCount;
        // 0.1 Hz times 0.1 % in 0.01 Hz, as the tools take the range.
        settings.limits = {at(kMaxFrequency) * at(kFrequencyLimits) / 100,
                           at(kMaxFrequency) * at(kFrequencyLimits + 1) / 100};
        m_states = LadderStates();
        m_engine = std::make_unique<LadderSimulator>(m_states, m_program, settings);
        m_engine->Start();
        // The first scan runs at once, so the next falls due a full period from now.
        m_lastScan = now;
        Scan(at);
    } else if ((reg == PlcArea::kRunState && value == 0) || (reg == PlcArea::kProgramLoad && value == 1)) {
        m_engine.reset();
    }
}

void VirtualPlc::Advance(Clock::time_point now, const RegisterAt& at)
{
    if (!m_engine)
        return;
    // Only whole periods count: after 250 ms two scans run and m_lastScan moves 200 ms, keeping 50
    // ms for the next call.
    int due = int((now - m_lastScan) / kScanPeriod);
    // Time beyond the limit is dropped: after 90 s, 600 scans run instead of 900 and none stay
    // owed.
    if (due > kMaxCatchUp) {
        m_lastScan = now - kMaxCatchUp * kScanPeriod;
        due = kMaxCatchUp;
    }
    for (int k = 0; k < due; ++k) {
        m_lastScan += kScanPeriod;
        Scan(at);
    }
}

// Decodes into a local program, so m_program changes only when every block has decoded.
bool VirtualPlc::Load(const RegisterAt& at)
{
    LadderProgram program;
    program.InitFunctionBlockDefaults();
    for (LadderLine& line : program.m_Program)
        line.fill(0);
    for (int block = 0; block < kLadderBlocks; ++block) {
        LadderBlock data {};
        for (int r = 0; r < kBlockRegisters; ++r) {
            const std::uint16_t word = at(PlcArea::kProgram + kBlockRegisters * block + r);
            data[size_t(2 * r)] = BYTE(word >> 8);
            data[size_t(2 * r + 1)] = BYTE(word & 0xFF);
        }
        QString bad;
        if (!DecodeLadderBlock(data.data(), program, block, m_inputCount, &bad))
            return false;
    }
    // Needs the decoded ladder lines; blocks they leave unused are not decoded below and keep
    // their defaults.
    MarkUsedBlocks(program);
    const std::uint16_t mask = at(kTimerMaskRegister);
    for (const BlockTable& table : kBlockTables) {
        for (int n = 1; n <= table.count; ++n) {
            if (!program.m_UsedBlocks[size_t(table.usedIndex + n - 1)])
                continue;
            std::vector<BYTE> data;
            for (int r = 0; r < table.stride; ++r) {
                const std::uint16_t word = at(table.firstRegister + table.stride * (n - 1) + r);
                data.push_back(BYTE(word >> 8));
                data.push_back(BYTE(word & 0xFF));
            }
            QString bad;
            // Block n takes bit n - 1 of the mask, whichever table it belongs to.
            const bool maskBit = (mask >> (n - 1)) & 1;
            if (!DecodeBlock(table.kind, data.data(), maskBit, m_inputCount, BlockRecord(program, table.kind, n), &bad))
                return false;
        }
    }
    m_program = std::move(program);
    return true;
}

void VirtualPlc::Scan(const RegisterAt& at)
{
    const std::uint16_t inputs = at(kInputs) >> 8;
    for (int n = 1; n <= m_inputCount; ++n)
        m_states.SetState('I', n, (inputs >> (n - 1)) & 1);
    const std::uint16_t relays = at(kRelays);
    // M3 comes from bit 10 and M12 from bit 3.
    for (int n = 1; n <= 15; ++n)
        m_states.SetState('M', n, n <= 8 ? (relays >> (n + 7)) & 1 : (relays >> (n - 9)) & 1);
    for (size_t v = 0; v < std::size(kAnalogSources); ++v)
        m_states.m_fAnalogValues[v] = at(kAnalogSources[v].reg) * kAnalogSources[v].scale;
    m_states.m_fAnalogValues[kTorqueReference] = at(m_torqueRegister) * 0.1f;
    m_engine->SimulateScan();
    // Must agree with kScanPeriod, or timers would run at the wrong speed.
    m_engine->AdvanceTimers(1.0f); // tenths of a second per scan
    Publish(at);
}

void VirtualPlc::Publish(const RegisterAt& at) const
{
    const LadderStates& s = m_states;
    at(kTimers) = std::uint16_t(Bits(s, 'T', 8) << 8);
    at(kTimers + 1) = std::uint16_t(Bits(s, 'C', 8) << 8);
    // The next scan reads this word back, so relays carry over from scan to scan unless a master
    // overwrites them.
    at(kRelays) = std::uint16_t(Bits(s, 'M', 8) << 8 | Bits(s, 'M', 7, 9));
    at(kTimers + 3) = std::uint16_t(Bits(s, 'F', 8) << 8);
    at(kTimers + 4) = std::uint16_t(Bits(s, 'G', 8) << 8);
    at(kOutputs) = std::uint16_t(Bits(s, 'Q', 2) << 8);
    // Timer 2 lands at 0xA208 and 0xA209, counter 2 at 0xA22F.
    for (int n = 1; n <= 8; ++n) {
        const SimTimer& timer = s.m_SimTimers[size_t(n - 1)];
        at(kTimerValues + 5 * (n - 1)) = std::uint16_t(timer.value);
        at(kTimerValues + 5 * (n - 1) + 1) = std::uint16_t(timer.value2);
        at(kCounterValues + 4 * (n - 1)) = std::uint16_t(s.m_SimCounters[size_t(n - 1)].count);
    }
    for (int n = 1; n <= 4; ++n) {
        at(kAsValues + 5 * (n - 1)) = std::uint16_t(s.m_SimAs[size_t(n - 1)].result);
        at(kMdValues + 5 * (n - 1)) = std::uint16_t(s.m_SimMd[size_t(n - 1)].result);
    }
}
