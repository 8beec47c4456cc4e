// What the online monitor reads on the view's thread every 800 ms: the
// drive status for the INV Status panel and the V references, the current
// values of the program's timers, counters and arithmetic blocks, and the
// operands of every function block; and the F blocks' frequency range read
// at the start. A failed request only counts: the poll timer then drops the
// link.
#include "common/driveserial.h"
#include "common/modbus.h"
#include "ladder/blockconstants.h"
#include "ladder/plcview.h"

#include <algorithm>
#include <map>

namespace {
constexpr int kStatusRegister = 0x2520;
constexpr int kStatusWords = 15;
constexpr int kMaxFrequencyRegister = 0x0102; // 01-02, 0.1 Hz
constexpr int kFrequencyLimitRegister = 0x000C; // 00-12 upper, 00-13 lower

// Where the drive keeps each block's current value.
constexpr int kTimerValues = 0xA203;   // + 5 (n - 1): current, stage-2 value
// Counter blocks lie four registers apart where the other kinds lie five: C3's count is at 0xA22B
// + 4 * 2 = 0xA233.
constexpr int kCounterValues = 0xA22B; // + 4 (n - 1)
constexpr int kAsValues = 0xA294;      // + 5 (n - 1)
constexpr int kMdValues = 0xA2A8;      // + 5 (n - 1)

constexpr int kMaxPreset = 9999;
constexpr int kMaxValue = 65535;

// PollDriveStatus hands ReadCurrentValue a coil kind, and that switch compares it with these
// values. kTimer, kCounter, kAs and kMd must therefore stay equal to COIL_T, COIL_C, COIL_AS and
// COIL_MD.
enum OperandKind { kConstant = 0, kTimer = 4, kCounter = 5, kAs = 13, kMd = 14, kAnalog = 16 };

bool InRange(int number, int count) { return number >= 1 && number <= count; }
} // namespace

// Runs before the monitor is on, so it takes its station as an argument and reports failure by
// returning 0, which StartMonitor turns into a message. The limits are stored in 0.01 Hz, and only
// after the requests have succeeded, so a failed start keeps the earlier pair.
int CPlcView::ReadFreqLimits(int station)
{
    CDriveSerial* port = m_pHost->LinkPort();
    if (!port)
        return 0;
    std::uint16_t maximum = 0;
    if (m_settings.freqLimitsInPercent && !ReadHoldingRegisters(*port, station, kMaxFrequencyRegister, 1, &maximum))
        return 0;
    std::uint16_t limits[2] = {};
    if (!ReadHoldingRegisters(*port, station, kFrequencyLimitRegister, 2, limits))
        return 0;
    if (!m_settings.freqLimitsInPercent) {
        m_nFreqUpperLimit = limits[0];
        m_nFreqLowerLimit = limits[1];
        return 1;
    }
    // 0.1 Hz times 0.1 % is 0.01 Hz once divided by 100.
    m_nFreqUpperLimit = maximum * limits[0] / 100;
    // A maximum of 600 (60.0 Hz) with a lower limit of 50 (5.0 %) gives 600 * 50 / 100 = 300,
    // which is 3.00 Hz.
    m_nFreqLowerLimit = maximum * limits[1] / 100;
    return 1;
}

// The one way this file reads the drive while the monitor runs. A false return means the failure
// has already been handed to MeetFailure, so a caller only has to stop or use a default, and shows
// no message itself.
bool CPlcView::ReadMonitored(int reg, int count, std::uint16_t* values)
{
    CDriveSerial* port = m_pHost->LinkPort();
    if (port && ReadHoldingRegisters(*port, m_nMonitorStation, reg, count, values, CSerial::Watch::Yes))
        return true;
    ReadFailed(CSerial::LinkOf(port));
    return false;
}

// MeetFailure only sets the failure flag and queues the decision, so the monitor does not end
// inside the loop that made the request. Further failures before that decision are not queued
// again.
void CPlcView::ReadFailed(LinkWatch::LinkId link) { MeetFailure(link); }

// Reads everything first and stores afterwards: if any status or panel request fails, m_fInvStatus
// and the run flags keep their previous values. ReadBlockValues and the F block frequencies later
// take their V values from m_fInvStatus without a request of their own.
void CPlcView::PollDriveStatus()
{
    std::array<std::uint16_t, kStatusWords> w {};
    if (!ReadMonitored(kStatusRegister, kStatusWords, w.data()))
        return;
    // The panel's items the status block does not hold, one read each.
    std::map<int, std::uint16_t> words;
    for (int i = 0; i < kStatusWords; ++i)
        words[kStatusRegister + i] = w[size_t(i)];
    for (const int reg : m_settings.invStatus.items) {
        // The lookup comes first, so registers 0x2520 to 0x252E are taken from the block already
        // read. A panel register listed twice is requested once, because words[reg] creates its
        // entry on the first read.
        if (!words.contains(reg) && !ReadMonitored(reg, 1, &words[reg]))
            return;
    }
    m_bFRunning = w[0] & 1;
    m_bFDirection = (w[0] >> 1) & 1;
    m_pHost->SetDriveFault(w[1]);
    m_fInvStatus = InvStatusValues(m_settings.invStatus, [&](int reg) { return words[reg]; });

    // The current value of every timer, counter, AS and MD coil's block.
    const LadderProgram* doc = GetDocument();
    if (!doc)
        return;
    for (const LadderLine& line : doc->m_Program) {
        // A line with no coil letter in the second place, or with both number places blank, names
        // no block. One blank number place alone does not skip the line.
        if (line[kCoilSlot + 1] == ' ' || (line[kCoilSlot + 2] == ' ' && line[kCoilSlot + 3] == ' '))
            continue;
        const int n = SlotNumber(line[kCoilSlot + 2], line[kCoilSlot + 3]);
        const ECoilKind block = CoilKindOf(line[kCoilSlot], line[kCoilSlot + 1]);
        // Each matching coil line costs one request, even when two lines name the same block. The
        // first failure ends the walk and leaves the later blocks with their old values.
        if ((block == COIL_T || block == COIL_C || block == COIL_AS || block == COIL_MD) && !ReadCurrentValue(block, n))
            return;
    }
}

// Sends nothing: OnPollTimer calls it when it starts a poll, and it repeats what PollDriveStatus
// stored last.
void CPlcView::ShowDriveStatus(CInvStatusDlg& panel) const
{
    // The keypad input too: a window that shows a register shows its word.
    for (unsigned item = 0; item < CInvStatusDlg::kItems; ++item)
        panel.ShowValue(item, m_fInvStatus[item]);
    panel.SetText(m_pHost->DriveFaultText());
}

// False means a failed request and nothing else. An unknown kind or a number outside the table
// returns true with nothing read, so one odd coil does not stop the caller's walk.
bool CPlcView::ReadCurrentValue(int kind, int number)
{
    const LadderProgram* doc = GetDocument();
    std::uint16_t values[2] = {};
    switch (kind) {
    case kTimer: {
        if (!doc || !InRange(number, 8))
            return true;
        if (!ReadMonitored(kTimerValues + 5 * (number - 1), 2, values))
            return false;
        SimTimer& timer = m_SimTimers[size_t(number - 1)];
        timer.value = values[0];
        // A high nibble of 7 in byte 1 marks the two-stage timer. For other timers the second word
        // is read but not kept.
        if (doc->m_TimerBlocks[size_t(number - 1)][1] >> 4 == 7)
            timer.value2 = values[1];
        return true;
    }
    case kCounter:
        if (!InRange(number, 8))
            return true;
        if (!ReadMonitored(kCounterValues + 4 * (number - 1), 1, values))
            return false;
        m_SimCounters[size_t(number - 1)].count = values[0];
        return true;
    case kAs:
    case kMd:
        if (!InRange(number, 4))
            return true;
        if (!ReadMonitored((kind == kAs ? kAsValues : kMdValues) + 5 * (number - 1), 1, values))
            return false;
        (kind == kAs ? m_SimAs : m_SimMd)[size_t(number - 1)].result = values[0];
        return true;
    default:
        return true;
    }
}

// Returns the operand's kind and puts either the constant or the block number in value. Form 2 is
// the layout of the AS and MD blocks; the T, C, G and F blocks use form 1. Bytes that fit no
// pattern come out as the constant 0.
int CPlcView::DecodeOperand(BYTE b0, BYTE b1, BYTE b2, int* value, int form)
{
    *value = 0;
    if (form == 2) {
        switch (b0 >> 4) {
        // The bytes 01 23 45 give 1 * 10000 + 23 * 100 + 45 = 12345.
        case 0: *value = (b0 & 0x0F) * 10000 + BcdToInt(b1) * 100 + BcdToInt(b2); return kConstant;
        case 2: *value = b1; return kTimer;
        case 3: *value = b1; return kCounter;
        case 4: *value = b1; return kAnalog;
        case 5: *value = b1; return kAs;
        case 6: *value = b1; return kMd;
        default: return kConstant;
        }
    }
    if (b0 < 0xA0) {
        *value = BcdToInt(b0) * 10000 + BcdToInt(b1) * 100 + BcdToInt(b2);
        return kConstant;
    }
    // The low nibble is the number: 0xB3 is T3. 0xC0 still belongs to this range and gives 0,
    // which the range check in ReadBlockValues turns into a value of 0.
    if (b0 >= 0xB1 && b0 <= 0xC0) {
        *value = b0 & 0x0F;
        return kTimer;
    }
    if (b0 >= 0xC1 && b0 <= 0xD0) {
        *value = b0 & 0x0F;
        return kCounter;
    }
    if (b0 >= 0xD1 && b0 <= 0xE0) {
        *value = b0 & 0x0F;
        return kAnalog;
    }
    if (b0 == 0xA0 && (b1 == 1 || b1 == 2)) {
        *value = b2;
        return b1 == 1 ? kAs : kMd;
    }
    return kConstant;
}

// Timers, counters, AS and MD are read from the drive on every call. A number out of range, or a
// failed read, gives 0.
int CPlcView::ReadBlockValues(int kind, int variant, int number)
{
    const LadderProgram* doc = GetDocument();
    switch (kind) {
    case kTimer: {
        if (!doc || !InRange(number, 8) || !ReadCurrentValue(kind, number))
            return 0;
        const SimTimer& timer = m_SimTimers[size_t(number - 1)];
        const bool twoStage = doc->m_TimerBlocks[size_t(number - 1)][1] >> 4 == 7;
        return variant == 0 ? timer.value : variant == 1 && twoStage ? timer.value2 : 0;
    }
    case kCounter:
        return InRange(number, 8) && ReadCurrentValue(kind, number) ? m_SimCounters[size_t(number - 1)].count : 0;
    case kAs:
    case kMd:
        return InRange(number, 4) && ReadCurrentValue(kind, number)
                   ? (kind == kAs ? m_SimAs : m_SimMd)[size_t(number - 1)].result
                   : 0;
    case kAnalog:
        // V1, V2: set and output frequency; V3-V5: AI1, AI2, keypad input;
        // V6, V7: output current and torque.
        if (number == 1 || number == 2)
            return int(m_fInvStatus[size_t(number - 1)] * 100 + 0.01f);
        // V3 to V5 are items 6 to 8. The small addition keeps a product that float arithmetic left
        // just under a whole number, such as 749.999, from being cut to 749.
        if (number >= 3 && number <= 5)
            return int(m_fInvStatus[size_t(number + 3)] * 100 + 0.01f);
        if (number == 6 || number == 7)
            return int(m_fInvStatus[size_t(number - 2)] * 10 + 0.01f);
        return 0;
    default:
        return 0;
    }
}

void CPlcView::PollBlockValues()
{
    const LadderProgram* doc = GetDocument();
    if (!doc)
        return;
    // An operand's value: a constant as it stands, a reference read.
    const auto operand = [this](const BYTE* b, int form, bool* isConstant = nullptr) {
        int value = 0;
        const int kind = DecodeOperand(b[0], b[1], b[2], &value, form);
        if (isConstant)
            *isConstant = kind == kConstant;
        if (kind == kConstant)
            return value;
        // The byte that picks a timer's first or second value follows the number, so its place
        // depends on the form: B3 01 in form 1 and 20 03 01 in form 2 both mean the second value
        // of T3.
        const int variant = kind == kTimer ? (form == 1 ? b[1] : b[2]) : 0;
        return ReadBlockValues(kind, variant, value);
    };
    const auto capped = [](int value) { return std::min(value, kMaxValue); };

    for (const LadderLine& line : doc->m_Program) {
        if (line[kCoilSlot + 1] == ' ' || (line[kCoilSlot + 2] == ' ' && line[kCoilSlot + 3] == ' '))
            continue;
        const int n = SlotNumber(line[kCoilSlot + 2], line[kCoilSlot + 3]);
        switch (CoilKindOf(line[kCoilSlot], line[kCoilSlot + 1])) {
        case COIL_T:
            if (InRange(n, 8)) {
                const TimerBlock& r = doc->m_TimerBlocks[size_t(n - 1)];
                // A constant preset has four digits: the third byte is no digit pair.
                const auto preset = [&](BYTE b0, BYTE b1, BYTE b2) {
                    const BYTE bytes[3] = {b0, b1, b2};
                    bool isConstant = false;
                    const int value = operand(bytes, 1, &isConstant);
                    // The constant 12 34 05 decodes to 123405, and dividing by 100 leaves the four
                    // digits 1234. A reference is not divided.
                    return std::clamp(isConstant ? value / 100 : value, 0, kMaxPreset);
                };
                SimTimer& timer = m_SimTimers[size_t(n - 1)];
                timer.preset1 = preset(r[2], r[3], r[6]);
                if (r[1] >> 4 == 7)
                    timer.preset2 = preset(r[8], r[9], r[10]);
            }
            break;
        case COIL_C:
            if (InRange(n, 8))
                m_SimCounters[size_t(n - 1)].preset = std::max(0, operand(&doc->m_CounterBlocks[size_t(n - 1)][2], 1));
            break;
        case COIL_G:
            if (InRange(n, 8)) {
                const AnalogBlock& r = doc->m_AnalogBlocks[size_t(n - 1)];
                SimCompare& compare = m_SimCompares[size_t(n - 1)];
                compare.value = std::clamp(operand(&r[2], 1), 0, kMaxValue);
                compare.upper = capped(operand(&r[5], 1));
                compare.lower = capped(operand(&r[8], 1));
            }
            break;
        case COIL_F:
            if (InRange(n, 8)) {
                const FBlock& r = doc->m_FBlocks[size_t(n - 1)];
                // An analog input of 0-10 V spans zero to the upper limit.
                const auto frequency = [&](const BYTE* b) {
                    int number = 0;
                    int value = 0;
                    // With an upper limit of 6000 (60.00 Hz) and an input of 5 V this gives 3000,
                    // that is 30.00 Hz.
                    if (DecodeOperand(b[0], b[1], b[2], &number, 1) == kAnalog && number >= 3 && number <= 5)
                        value = int(m_nFreqUpperLimit * 0.01 * 0.1 * m_fInvStatus[size_t(number + 3)] * 100 + 0.1);
                    else
                        value = FrequencyHundredths(operand(b, 1), m_pHost->FrequencyDecimals());
                    // std::clamp needs its upper bound at or above the lower one. Should the drive
                    // hold a lower limit of 600 and an upper of 500, both bounds become 600.
                    return std::clamp(value, m_nFreqLowerLimit, std::max(m_nFreqLowerLimit, m_nFreqUpperLimit));
                };
                SimFBlock& block = m_SimF[size_t(n - 1)];
                block.set = frequency(&r[1]);
                block.seg = frequency(&r[4]);
            }
            break;
        case COIL_AS:
        case COIL_MD:
            if (InRange(n, 4)) {
                const bool as = line[kCoilSlot + 1] == 'S';
                const auto& r = as ? doc->m_AsBlocks[size_t(n - 1)] : doc->m_MdBlocks[size_t(n - 1)];
                SimArith& arith = (as ? m_SimAs : m_SimMd)[size_t(n - 1)];
                // The three operands take three bytes each, from bytes 1, 4 and 7. A constant can
                // exceed a register, so 06 99 99, or 69999, is held to 65535.
                arith.v1 = capped(operand(&r[1], 2));
                arith.v2 = capped(operand(&r[4], 2));
                arith.v3 = capped(operand(&r[7], 2));
            }
            break;
        default:
            break;
        }
    }
}
