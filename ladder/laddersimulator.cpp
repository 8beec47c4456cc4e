/*
 * Runs the ladder program scan by scan against a LadderStates object, without a drive. Start
 * prepares the states, each tick runs one scan and then moves the timers on, and Stop puts the
 * states back. A scan refreshes the cells, lets power flow through the three columns, evaluates
 * the coils from the first line to the last and derives the output frequency. Function blocks
 * first load their operands from the program's byte records into the simulation records, then
 * compute. Because blocks read each other's records directly, a block sees this scan's values of
 * blocks on earlier lines and the last scan's values of later ones.
 */
#include "ladder/laddersimulator.h"
#include "ladder/blockconstants.h"

#include "common/modbus.h"

#include <algorithm>

namespace {

// Cap of a two-byte preset, which holds four decimal digits. The other cap bounds counts,
// arithmetic results and three-byte operands.
constexpr int kMaxPreset = 9999;
constexpr int kMaxValue = 65535;

int NumberOf(const LadderLine& line, int letterAt) { return SlotNumber(line[size_t(letterAt + 1)], line[size_t(letterAt + 2)]); }

// Block numbers count from 1 and their arrays from 0, so this test has to pass before number - 1
// is used as an index.
bool InRange(int number, int count) { return number >= 1 && number <= count; }

// A time value in the unit its time base compares in: tenths for base 1.
int Scaled(float value, int base) { return base == 1 ? int(value * 10 + 0.1f) : int(value); }

// A preset of a time base in tenths of a second.
float PresetTenths(int preset, int base)
{
    // A preset of 2 gives 1200 tenths in base 3 (minutes), 20 in base 2 (seconds) and 2 in the
    // other bases.
    switch (base) {
    case 3: return float(preset) * 600;
    case 2: return float(preset) * 10;
    default: return float(preset);
    }
}

} // namespace

LadderSimulator::LadderSimulator(LadderStates& states, const LadderProgram& program, const SimulatorSettings& settings)
    : m_states(states)
    , m_program(program)
    , m_settings(settings)
{
}

// Clears the element states but not the timer, counter and arithmetic records; those are emptied
// by Stop, so a Start without a Stop before it continues from their old contents.
void LadderSimulator::Start()
{
    // While this is set, a powered pulse coil toggles even without an edge, and counters note
    // their input without counting.
    m_states.m_bFirstScan = 1;
    m_states.m_ElementStates.fill(0);
    // An edge contact starts dark, its input neither powered nor not.
    for (int line = 0; line < kProgramLines; ++line) {
        for (int slot = 0; slot < 3; ++slot) {
            if (m_program.m_Program[size_t(line)][size_t(4 * slot)] == 'd') {
                m_states.m_ElemState[line][slot] = 0;
                m_states.m_CoilState[line][slot][0] = 0;
            }
        }
    }
    m_states.FindFCoil(m_program);
    m_bHasFrequency = false;
}

void LadderSimulator::Stop()
{
    LadderStates& s = m_states;
    s.m_bFirstScan = 1;
    // I, Q, M, AS and MD; the block outputs start over with the next start.
    std::fill(s.m_ElementStates.begin() + STATE_I, s.m_ElementStates.begin() + STATE_T, 0);
    std::fill(s.m_ElementStates.begin() + STATE_AS, s.m_ElementStates.end(), 0);
    // Entry 0 is overwritten with the output frequency while scanning, so the whole set of
    // defaults is put back.
    s.m_fAnalogValues = m_settings.analogDefaults;
    s.m_SimTimers.fill({});
    s.m_SimCounters.fill({});
    s.m_SimCompares.fill({});
    s.m_SimAs.fill({});
    s.m_SimMd.fill({});
    s.m_SimF.fill({});
    s.m_fInvStatus.fill(0);
    s.ResetCells(m_program);
    s.m_bStage2Active = 0;
    s.m_nLastFCoil = -1;
    s.m_bFDirection = 0;
    s.m_bFRunning = 0;
    m_bHasFrequency = false;
}

// Time is added after the scan: a timer started in this scan already receives this tick's time,
// but is compared with its preset in the next scan.
void LadderSimulator::tick()
{
    SimulateScan();
    AdvanceTimers();
}

// The order matters: the coils need the finished power flow, the frequency needs the enable flags
// the F coils set, and the first-scan flag may fall only after the coils have read it.
void LadderSimulator::SimulateScan()
{
    m_states.UpdateCellStates(m_program, 1, m_settings.inputCount);
    for (int column = 1; column <= 3; ++column)
        m_states.PowerFlow(m_program, column, PowerFlowRule::Simulator);
    EvaluateCoils();
    m_states.UpdateCellStates(m_program, 2, m_settings.inputCount);
    ComputeOutputFrequency();
    m_states.m_bFirstScan = 0;
}

void LadderSimulator::AdvanceTimers(float tenths)
{
    // The walk goes over the lines and not over the timer records, so a timer without a coil in
    // the program stands still.
    for (const LadderLine& line : m_program.m_Program) {
        const int number = NumberOf(line, kCoilSlot + 1);
        if (line[kCoilSlot + 1] != 'T' || !InRange(number, 8))
            continue;
        SimTimer& timer = m_states.m_SimTimers[size_t(number - 1)];
        if (timer.running)
            timer.elapsed1 += tenths;
        const int mode = m_program.m_TimerBlocks[size_t(number - 1)][1] >> 4;
        // In stage 2 of mode 7 EvaluateTimer holds running at 0, so elapsed1 rests while elapsed2
        // grows.
        if (mode == 7 && timer.stage2 && m_states.m_bStage2Active)
            timer.elapsed2 += tenths;
    }
}

// Works through the coils in line order, with the power now and before as on and wasOn. Each block
// case stores the new input in the block's record before EvaluateBlock reads it, and then writes
// the returned value as the block's state.
void LadderSimulator::EvaluateCoils()
{
    LadderStates& s = m_states;
    for (int line = 0; line < kProgramLines; ++line) {
        const LadderLine& bytes = m_program.m_Program[size_t(line)];
        const BYTE kind = bytes[kCoilSlot];
        const char letter = char(bytes[kCoilSlot + 1]);
        const int number = NumberOf(bytes, kCoilSlot + 1);
        const int on = s.m_CoilState[line][3][0] == 1 ? 1 : 0;
        const int wasOn = s.m_CoilState[line][3][1] == 1 ? 1 : 0;
        switch (letter) {
        case 'Q':
        case 'M':
            if (kind == kCoilPulse) {
                // Toggles once per rising edge; a coil that stays powered leaves the output alone
                // in later scans.
                if (on && (!wasOn || s.m_bFirstScan))
                    s.SetState(letter, number, !s.GetElementState(letter, number));
            } else if (kind == kCoilSet) {
                if (on)
                    s.SetState(letter, number, 1);
            } else if (kind == kCoilReset) {
                if (on)
                    s.SetState(letter, number, 0);
            } else {
                // A normal coil writes its output in every scan, on or off, so of two normal coils
                // for the same output the later line decides.
                s.SetState(letter, number, on);
            }
            break;
        case 'T':
            if (InRange(number, 8)) {
                SimTimer& timer = s.m_SimTimers[size_t(number - 1)];
                // The previous input is kept so that EvaluateTimer can tell edges from levels.
                // Shifting after the evaluation would show it an edge one scan late.
                timer.inputBefore = timer.inputNow;
                timer.inputNow = on;
                s.SetState('T', number, EvaluateBlock(kind, 'T', number));
            }
            break;
        case 'C':
            if (InRange(number, 8)) {
                SimCounter& counter = s.m_SimCounters[size_t(number - 1)];
                counter.inputBefore = counter.inputNow;
                counter.inputNow = on;
                // The input is recorded in the first scan too, so one that is already on at the
                // start is no rising edge in the second scan and is not counted.
                if (!s.m_bFirstScan)
                    s.SetState('C', number, EvaluateBlock(kind, 'C', number));
            }
            break;
        case 'G':
            if (InRange(number, 8)) {
                s.m_SimCompares[size_t(number - 1)].enable = on;
                s.SetState('G', number, EvaluateBlock(kind, 'G', number));
            }
            break;
        case 'F':
            if (InRange(number, 8)) {
                s.m_SimF[size_t(number - 1)].enable = on;
                // A later F coil without power leaves 0 here; ComputeOutputFrequency sets the flag
                // again from the block that is still enabled.
                s.m_bFRunning = on;
                s.SetState('F', number, EvaluateBlock(kind, 'F', number));
                // At most one drive-function block runs: the last one enabled.
                if (on) {
                    for (int other = 1; other <= 8; ++other) {
                        if (other != number && s.m_SimF[size_t(other - 1)].enable) {
                            // The enable flag has to fall first, since EvaluateBlock returns it as
                            // the state of an F block.
                            s.m_SimF[size_t(other - 1)].enable = 0;
                            s.SetState('F', other, EvaluateBlock(kind, 'F', other));
                        }
                    }
                }
            }
            break;
        case 'S':
        case 'D':
            // Letter S is an arithmetic block only with kind 'A', while D is taken with whatever
            // kind byte it has.
            if ((letter == 'D' || kind == 'A') && InRange(number, 4)) {
                SimArith& block = (letter == 'S' ? s.m_SimAs : s.m_SimMd)[size_t(number - 1)];
                block.enableBefore = block.enableNow;
                block.enableNow = on;
                s.SetState(letter, number, EvaluateBlock(kind, letter, number));
            }
            break;
        default:
            break;
        }
    }
}

// Takes the frequency from the first enabled F block. Without an F coil there is no frequency at
// all; with one but no enabled block it is 0 Hz.
void LadderSimulator::ComputeOutputFrequency()
{
    LadderStates& s = m_states;
    m_bHasFrequency = s.m_nLastFCoil >= 0;
    if (!m_bHasFrequency)
        return;
    m_fFrequency = 0;
    for (int number = 1; number <= 8; ++number) {
        const SimFBlock& block = s.m_SimF[size_t(number - 1)];
        if (!block.enable)
            continue;
        const FBlock& record = m_program.m_FBlocks[size_t(number - 1)];
        // The input named in bytes 15 and 16 selects seg over set. Both are in hundredths, so 5000
        // becomes 50.00 Hz.
        m_fFrequency = float((InputState(record[15], record[16]) ? block.seg : block.set) * 0.01);
        s.m_bFDirection = InputState(record[13], record[14]);
        s.m_bFRunning = block.enable;
        break;
    }
    // The frequency doubles as analog value 1. It is stored after the coils have run, so blocks
    // that use it as an operand see it in the next scan.
    s.m_fAnalogValues[0] = m_fFrequency;
}

// Leaves *hertz untouched when it returns false.
bool LadderSimulator::OutputFrequency(float* hertz) const
{
    if (m_bHasFrequency)
        *hertz = m_fFrequency;
    return m_bHasFrequency;
}

// Returns the block's new output and leaves storing it to the caller. An F block has no logic of
// its own: its operands are loaded and its enable flag is the output.
int LadderSimulator::EvaluateBlock(BYTE kind, char letter, int number)
{
    switch (letter) {
    case 'T': return InRange(number, 8) ? EvaluateTimer(number) : 0;
    case 'C': return InRange(number, 8) ? EvaluateCounter(number) : 0;
    case 'G': return InRange(number, 8) ? EvaluateCompare(number) : 0;
    case 'F':
        if (!InRange(number, 8))
            return 0;
        LoadBlockOperands(COIL_F, number);
        return m_states.m_SimF[size_t(number - 1)].enable;
    case 'S': return kind == 'A' && InRange(number, 4) ? EvaluateArith(false, number) : 0;
    case 'D': return InRange(number, 4) ? EvaluateArith(true, number) : 0;
    default: return 0;
    }
}

// Computes a timer's output from its elapsed time, its input edges and its previous output. The
// mode is the high half of byte 1 and the time base the low half. Setting running here is what
// makes AdvanceTimers add time.
int LadderSimulator::EvaluateTimer(int number)
{
    const TimerBlock& record = m_program.m_TimerBlocks[size_t(number - 1)];
    SimTimer& t = m_states.m_SimTimers[size_t(number - 1)];
    const int old = m_states.GetElementState('T', number);
    const int mode = record[1] >> 4;
    const int base1 = record[1] & 0x0F;
    // An unknown mode keeps the previous output.
    if (mode < 1 || mode > 7)
        return old;
    LoadBlockOperands(COIL_T, number);
    // Both sides become whole numbers of the same unit. In base 1 a preset of 15 is loaded as 1.5
    // and scaled back to 15, and 15 elapsed tenths take the same path, so they compare equal.
    const int value = Scaled(TimeBaseValue(t.elapsed1, base1), base1);
    const int preset = Scaled(t.preset1f, base1);
    const bool now = t.inputNow;
    const bool rising = t.inputNow && !t.inputBefore;
    const bool falling = !t.inputNow && t.inputBefore;
    const bool reset = (mode == 2 || mode == 3 || mode == 4 || mode == 6) && InputState(record[4], record[5]);
    // The local value is not cleared along with the record, so the comparisons further down still
    // use the time from before the clear.
    const auto clear = [&t] {
        t.elapsed1 = 0;
        t.value = 0;
    };
    // Parks the elapsed time exactly at the preset, so the next scan compares equal again and the
    // output stays on. A preset of 5 in base 2 parks at 50 tenths.
    const auto finish = [&] {
        t.running = 0;
        t.value = t.preset1;
        t.elapsed1 = PresetTenths(t.preset1, base1);
        return 1;
    };

    switch (mode) {
    case 1: // on-delay
        t.value = value;
        if (now) {
            if (value >= preset)
                return finish();
            t.running = 1;
            return 0;
        }
        clear();
        return 0;
    case 2: { // retentive on-delay with a reset input
        t.value = std::min(value, preset);
        if (reset) {
            clear();
            t.running = 0;
        } else {
            // Without input the time stops but is kept, and counting goes on from there when the
            // input returns.
            t.running = now;
        }
        if (value < preset)
            return 0;
        if (now)
            return reset ? 0 : finish();
        // Once the time is up, an output that was on holds without the input until the reset.
        return !reset && old ? 1 : 0;
    }
    case 3: { // off-delay: on with the input, off a preset after it falls
        t.value = value;
        int out = old;
        if (reset) {
            clear();
            t.running = 0;
            // Forgetting the input makes one that is still on count as a rising edge in the scan
            // after the reset ends, which switches the output on again.
            t.inputNow = t.inputBefore = 0;
            out = 0;
        } else {
            if (falling)
                t.running = 1, out = 1;
            if (rising) {
                t.running = 0, out = 1;
                clear();
            }
            if (now)
                out = 1;
        }
        // While the delay runs the output stays on; when it is up and the input is off, the time
        // is cleared for the next fall.
        if (value < preset)
            return t.running ? 1 : out;
        if (!now && !reset) {
            t.running = 0;
            clear();
            return 0;
        }
        return out;
    }
    case 4: { // a pulse of the preset's length after the input falls
        t.value = value;
        if (!reset) {
            if (falling)
                t.running = 1;
            if (rising)
                t.running = 0;
        }
        int out = now ? 0 : t.running;
        // Input or reset ends a pulse early and drops its time. With a preset of 5 in base 1 an
        // undisturbed pulse lasts half a second from the fall of the input.
        if (reset || now) {
            clear();
            t.running = 0;
            out = 0;
        }
        if (value < preset)
            return t.running ? 1 : out;
        if (!now && !reset && out == 1) {
            t.running = 0;
            clear();
            return 0;
        }
        return out;
    }
    case 5: { // flashes while the input is on
        t.value = value;
        int out = old;
        if (falling) {
            t.running = 0;
            clear();
            out = 0;
        }
        if (rising)
            t.running = 1, out = 1;
        // Each time the preset is reached the output flips and the time restarts, so the on and
        // off phases are equally long.
        if (t.running && value >= preset) {
            clear();
            out = !out;
        }
        return out;
    }
    case 6: { // flashes from the input on until the reset
        t.value = value;
        int out = old;
        // Once running, the timer ignores its input. The reset is tested afterwards and wins when
        // both are on.
        if (now && !t.running)
            t.running = 1, out = 1;
        if (reset) {
            t.running = 0;
            clear();
            out = 0;
        } else if (t.running && value >= preset) {
            clear();
            out = !out;
        }
        return out;
    }
    default: { // 7: on for preset 1, off for preset 2, while the input is on
        const int base2 = record[7] & 0x0F;
        const int value2 = Scaled(TimeBaseValue(t.elapsed2, base2), base2);
        const int preset2 = Scaled(t.preset2f, base2);
        t.value = std::min(value, preset);
        t.value2 = std::min(value2, preset2);
        if (!now) {
            t.running = 0;
            return 0;
        }
        if (!t.stage2) {
            if (value < preset) {
                t.running = 1;
                return 1;
            }
            // Stopping running freezes elapsed1 at or above the preset, which the end of stage 2
            // clears. AdvanceTimers tests both flags set below before it adds to elapsed2.
            t.running = 0;
            t.stage2 = 1;
            m_states.m_bStage2Active = 1;
            t.value = t.preset1;
            return 0;
        }
        if (value2 < preset2) {
            t.running = 0;
            return 0;
        }
        t.stage2 = 0;
        m_states.m_bStage2Active = 0;
        clear();
        t.elapsed2 = 0;
        t.value2 = 0;
        return 1;
    }
    }
}

int LadderSimulator::EvaluateCounter(int number)
{
    const CounterBlock& record = m_program.m_CounterBlocks[size_t(number - 1)];
    SimCounter& c = m_states.m_SimCounters[size_t(number - 1)];
    const int mode = record[1] >> 4;
    const bool down = InputState(record[5], record[6]);
    const bool clearInput = InputState(record[7], record[8]);
    LoadBlockOperands(COIL_C, number);
    // The count is noted before this scan's edge, and the preset is compared with that. With a
    // preset of 3 the third edge makes the count 3, but the output comes on one scan later, when
    // old is 3 too.
    const int old = c.count;
    const int oldOut = m_states.GetElementState('C', number);
    const bool rising = c.inputNow && !c.inputBefore;
    int out = 0;
    if (mode >= 1 && mode <= 4) {
        // Modes 1 and 3 stop counting once on; 2 and 4 count up beyond.
        const bool stopsWhenOn = mode == 1 || mode == 3;
        // The count moves on rising edges and stays between 0 and 65535. Counting down stops while
        // the output is on, in all four modes.
        if (rising) {
            if (!down && (!stopsWhenOn || !oldOut))
                c.count = std::min(c.count + 1, kMaxValue);
            else if (down && !oldOut)
                c.count = std::max(c.count - 1, 0);
        }
        if (!down && old >= c.preset) {
            out = 1;
            if (stopsWhenOn)
                c.count = c.preset;
        } else if (down && old <= 0) {
            out = 1;
            c.count = 0;
        }
    }
    // Clearing comes last and overrides both the count and the output of this scan. A down counter
    // is reloaded with its preset, an up counter with 0.
    if (clearInput) {
        c.count = down ? c.preset : 0;
        out = 0;
    }
    return out;
}

int LadderSimulator::EvaluateCompare(int number)
{
    LoadBlockOperands(COIL_G, number);
    const SimCompare& g = m_states.m_SimCompares[size_t(number - 1)];
    if (!g.enable)
        return 0;
    // Mode 1 tests for at or below the lower limit, mode 2 for at or above the upper one, mode 3
    // for the range between them with both ends included.
    switch (m_program.m_AnalogBlocks[size_t(number - 1)][1] >> 4) {
    case 1: return g.value <= g.lower ? 1 : 0;
    case 2: return g.value >= g.upper ? 1 : 0;
    case 3: return g.lower <= g.value && g.value <= g.upper ? 1 : 0;
    default: return 0;
    }
}

// Computes v1 * v2 / v3 or v1 + v2 - v3. The block's own state is always 0; other blocks get the
// result through ResultOf. With byte 10 at 1, the M element numbered in byte 11 reports a result
// out of range.
int LadderSimulator::EvaluateArith(bool multiply, int number)
{
    LoadBlockOperands(multiply ? COIL_MD : COIL_AS, number);
    SimArith& a = (multiply ? m_states.m_SimMd : m_states.m_SimAs)[size_t(number - 1)];
    const BYTE* record = multiply ? m_program.m_MdBlocks[size_t(number - 1)].data()
                                  : m_program.m_AsBlocks[size_t(number - 1)].data();
    const bool hasErrorCoil = record[10] == 1;
    // A disabled block keeps its last result, so operands that refer to it still read that number.
    if (!a.enableNow) {
        if (hasErrorCoil)
            m_states.SetState('M', record[11], 0);
        return 0;
    }
    a.previous = a.result;
    const long long v1 = a.v1;
    const long long v2 = a.v2;
    const long long v3 = a.v3;
    // 64-bit values are needed because 65535 * 65535 exceeds an int. A divisor of 0 gives 0 and
    // raises no error. For example, 10 + 5 - 20 gives -5, which is stored as 0 and reported as out
    // of range.
    long long result = multiply ? (v3 == 0 ? 0 : v1 * v2 / v3) : v1 + v2 - v3;
    const bool outOfRange = result > kMaxValue || result < 0;
    result = std::clamp(result, 0LL, static_cast<long long>(kMaxValue));
    a.result = int(result);
    // A later result within range does not clear the M element; this block clears it when it is
    // disabled.
    if (outOfRange && hasErrorCoil)
        m_states.SetState('M', record[11], 1);
    return 0;
}

// Decodes a block's record into the numbers its evaluation uses. It runs again at each evaluation
// because operands may refer to timers, counters, analog values or results that change between
// scans.
void LadderSimulator::LoadBlockOperands(int type, int number)
{
    const size_t i = size_t(number - 1);
    switch (type) {
    case COIL_T: {
        const TimerBlock& r = m_program.m_TimerBlocks[i];
        SimTimer& t = m_states.m_SimTimers[i];
        t.preset1 = BlockOperandValue(r[2], r[3], r[6], 2);
        t.preset1f = (r[1] & 0x0F) == 1 ? float(t.preset1 * 0.1) : float(t.preset1);
        // The second preset and its own time base in byte 7 are read in mode 7 alone.
        if (r[1] >> 4 == 7) {
            t.preset2 = BlockOperandValue(r[8], r[9], r[10], 2);
            t.preset2f = (r[7] & 0x0F) == 1 ? float(t.preset2 * 0.1) : float(t.preset2);
        }
        break;
    }
    case COIL_C: {
        const CounterBlock& r = m_program.m_CounterBlocks[i];
        // BlockOperandValue caps its result upwards only, so a negative analog value is raised to
        // 0 here.
        m_states.m_SimCounters[i].preset = std::max(0, BlockOperandValue(r[2], r[3], r[4], 3));
        break;
    }
    case COIL_G: {
        const AnalogBlock& r = m_program.m_AnalogBlocks[i];
        SimCompare& g = m_states.m_SimCompares[i];
        g.value = std::max(0, BlockOperandValue(r[2], r[3], r[4], 3));
        g.upper = std::max(0, BlockOperandValue(r[5], r[6], r[7], 3));
        g.lower = std::max(0, BlockOperandValue(r[8], r[9], r[10], 3));
        break;
    }
    case COIL_AS:
    case COIL_MD: {
        const BYTE* r = type == COIL_AS ? m_program.m_AsBlocks[i].data() : m_program.m_MdBlocks[i].data();
        SimArith& a = (type == COIL_AS ? m_states.m_SimAs : m_states.m_SimMd)[i];
        a.v1 = SignedOperandValue(r[1], r[2], r[3]);
        a.v2 = SignedOperandValue(r[4], r[5], r[6]);
        a.v3 = SignedOperandValue(r[7], r[8], r[9]);
        break;
    }
    case COIL_F: {
        const FBlock& r = m_program.m_FBlocks[i];
        SimFBlock& f = m_states.m_SimF[i];
        f.set = FrequencyOperand(r[1], r[2], r[3], true);
        f.seg = FrequencyOperand(r[4], r[5], r[6], false);
        break;
    }
    default:
        break;
    }
}

int LadderSimulator::FrequencyOperand(BYTE b0, BYTE b1, BYTE b2, bool limited) const
{
    const FrequencyLimits& limits = m_settings.limits;
    if (b0 >= 0xD3 && b0 <= 0xD5) {
        // An analog input of 0-10 V sweeps the range up to the upper limit;
        // Set does not go below the lower one.
        const double upperHz = limits.upper * 0.01;
        // With an upper limit of 5000 (50 Hz), an input of 5 V gives 25 Hz, returned as 2500.
        double hertz = upperHz * 0.1 * m_states.m_fAnalogValues[size_t((b0 & 0x0F) - 1)];
        if (limited)
            hertz = std::max(hertz, limits.lower * 0.01);
        return int(hertz * 100 + 0.1);
    }
    const int hundredths = FrequencyHundredths(BlockOperandValue(b0, b1, b2, 3), m_settings.frequencyDecimals);
    // Other operands are held within both limits whatever limited says. The lower limit is applied
    // last and wins if the two cross.
    return std::max(std::min(hundredths, limits.upper), limits.lower);
}

// Decodes an operand by the range of its first byte: packed decimal digits below 0xA0, otherwise a
// reference with the number in the low half. Here digits counts the bytes of a constant: 12 34
// with 2 gives 1234, and 01 23 45 with 3 gives 12345. A byte in no known range gives 0, as does a
// reference whose number is out of range.
int LadderSimulator::BlockOperandValue(BYTE b0, BYTE b1, BYTE b2, int digits) const
{
    const int cap = digits == 2 ? kMaxPreset : kMaxValue;
    int value = 0;
    if (b0 < 0xA0)
        value = digits == 2 ? BcdToInt(b0) * 100 + BcdToInt(b1) : BcdToInt(b0) * 10000 + BcdToInt(b1) * 100 + BcdToInt(b2);
    else if (b0 >= 0xB1 && b0 <= 0xC0)
        value = TimerReference(b0 & 0x0F, b1);
    else if (b0 >= 0xC1 && b0 <= 0xD0)
        value = InRange(b0 & 0x0F, 8) ? m_states.m_SimCounters[size_t((b0 & 0x0F) - 1)].count : 0;
    else if (b0 >= 0xD1 && b0 <= 0xE0)
        value = AnalogValue(b0 & 0x0F);
    else if (b0 == 0xA0 && (b1 == 1 || b1 == 2))
        value = ResultOf(b1 == 2, b2);
    return std::min(value, cap);
}

// Here the high half of b0 names the kind of operand and a reference has its number in b1, unlike
// in BlockOperandValue. The bytes 01 23 45 give 12345.
int LadderSimulator::SignedOperandValue(BYTE b0, BYTE b1, BYTE b2) const
{
    switch (b0 >> 4) {
    case 0: return (b0 & 0x0F) * 10000 + BcdToInt(b1) * 100 + BcdToInt(b2);
    case 2: return TimerReference(b1, b2);
    case 3: return InRange(b1, 8) ? m_states.m_SimCounters[size_t(b1 - 1)].count : 0;
    case 4: return AnalogValue(b1);
    case 5: return ResultOf(false, b1);
    case 6: return ResultOf(true, b1);
    default: return 0; // negative constants are not evaluated
    }
}

// Converts elapsed tenths to minutes for base 3 and to seconds for the others: 1200 tenths give 2
// minutes, 15 give 1.5 seconds. Under 6 seconds base 3 reads 0.
float LadderSimulator::TimeBaseValue(float elapsed, int base)
{
    if (base == 3)
        return elapsed >= 60 ? float(double(elapsed) * 0.0016666667) : 0.0f;
    return float(double(elapsed) * 0.1);
}

int LadderSimulator::AnalogValue(int number) const
{
    if (!InRange(number, 7))
        return 0;
    const float value = m_states.m_fAnalogValues[size_t(number - 1)];
    // Values 1 to 5 are read in hundredths and 6 and 7 in tenths, so 7.5 gives 750 or 75. The
    // added 0.1 keeps a product such as 229.99998 from being cut to 229.
    return number <= 5 ? int(value * 100 + 0.1f) : int(value * 10 + 0.1f);
}

// Variant 0 reads the first time and variant 1 the second one, which mode 7 uses.
int LadderSimulator::TimerReference(int number, int variant) const
{
    if (!InRange(number, 8))
        return 0;
    const SimTimer& timer = m_states.m_SimTimers[size_t(number - 1)];
    return variant == 0 ? timer.value : variant == 1 ? timer.value2 : 0;
}

int LadderSimulator::ResultOf(bool multiply, int number) const
{
    if (!InRange(number, 4))
        return 0;
    return (multiply ? m_states.m_SimMd : m_states.m_SimAs)[size_t(number - 1)].result;
}

// Letter 'L' reads as off without a lookup, so a reset or direction input set to it never acts.
int LadderSimulator::InputState(BYTE letter, BYTE number) const
{
    return letter == 'L' ? 0 : m_states.GetElementState(char(letter), number);
}
