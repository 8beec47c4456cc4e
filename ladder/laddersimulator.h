#pragma once
// The ladder simulator: runs a program on the PC, one scan per tick, with
// no drive and no window. It works on the state tables the view draws;
// inputs and analog values are whatever the tables hold when a scan starts.
#include "ladder/ladderstates.h"

// The drive-function blocks' frequency range, in 0.01 Hz.
struct FrequencyLimits {
    int upper = 0;
    int lower = 0;
};

struct SimulatorSettings {
    int inputCount = 8;
    // V1-V7 after a stop.
    std::array<float, 7> analogDefaults {};
    FrequencyLimits limits;
    // The drive's frequency unit, in which F-block operands count: 2 for
    // 0.01 Hz, 1 for 0.1 Hz.
    int frequencyDecimals = 2;
};

class LadderSimulator {
public:
    // The timer clock advances this many tenths of a second per tick.
    static constexpr float kTickTenths = 4.0f;

    LadderSimulator(LadderStates& states, const LadderProgram& program, const SimulatorSettings& settings);

    const LadderProgram& Program() const { return m_program; }

    // Element states off, edge contacts dark, the last F coil found; the
    // next scan is the first.
    void Start();
    // Everything the simulator computed goes back to rest; inputs, V1-V7
    // and the cells too.
    void Stop();

    // One 400 ms tick: a scan, then the timers' clock.
    void tick();
    // One scan of the whole program: power flow, coils, function blocks.
    void SimulateScan();
    // The timers' clock: running timers advance by one tick (a drive's
    // logic may tick in other steps).
    void AdvanceTimers(float tenths = kTickTenths);

    // The new output of a coil's function block ('T', 'C', 'G', 'F', 'S'
    // with kind 'A', 'D'); number from 1.
    int EvaluateBlock(BYTE kind, char letter, int number);
    // A block's operands from its record: type 4 timer, 5 counter,
    // 6 comparator, 13 AS, 14 MD, 18 F.
    void LoadBlockOperands(int type, int number);
    // A timer (digits 2), counter, comparator or F-block operand.
    int BlockOperandValue(BYTE b0, BYTE b1, BYTE b2, int digits) const;
    // An AS or MD operand.
    int SignedOperandValue(BYTE b0, BYTE b1, BYTE b2) const;
    // Elapsed tenths of a second in the unit of a time base.
    static float TimeBaseValue(float elapsed, int base);

    // The output frequency of the active drive-function block after the
    // last scan, in Hz; false when the program has no F coil.
    bool OutputFrequency(float* hertz) const;

private:
    void EvaluateCoils();
    void ComputeOutputFrequency();
    int EvaluateTimer(int number);
    int EvaluateCounter(int number);
    int EvaluateCompare(int number);
    int EvaluateArith(bool multiply, int number);
    // A V operand: V1-V5 in hundredths, V6 and V7 in tenths.
    int AnalogValue(int number) const;
    int TimerReference(int number, int variant) const;
    int ResultOf(bool multiply, int number) const;
    // A block's contact operand: device letter and number, or "Lo".
    int InputState(BYTE letter, BYTE number) const;
    // The frequency that a Set or Seg operand of an F block gives.
    int FrequencyOperand(BYTE b0, BYTE b1, BYTE b2, bool limited) const;

    LadderStates& m_states;
    const LadderProgram& m_program;
    SimulatorSettings m_settings;
    bool m_bHasFrequency = false;
    float m_fFrequency = 0;
};
