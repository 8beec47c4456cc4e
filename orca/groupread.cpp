/*
 * Turns a group number into register runs, reads them in order and makes a text of each word that
 * belongs to an entry. GroupReadRequests settles what is asked for, and ReadGroupFromDrive sends,
 * formats and gathers. The texts reach the caller's vector only after the last request has
 * succeeded. Their order follows the order of the requests, so rearranging those would shift
 * values to other entries.
 */
#include "orca/groupread.h"
#include "common/driveserial.h"
#include "common/registerruns.h"
#include "orca/drivelink.h"
#include "orca/strings.h"
#include "orca/valueformat.h"
#include "platform/stringtable.h"

namespace orca {

namespace {

constexpr int kDoubleRegister = 0x2510;     // 12-00, two registers
constexpr int kFunctionBlockArea = 0xA200;  // ladder function blocks (groups 14, 15)

// Group 14 reads the set values, group 15 the current values of the ladder's
// function blocks: timers T1-T8, counters C1-C8, AS1-AS4, MD1-MD4.
std::vector<ReadRequest> FunctionBlockRequests(bool currentValues)
{
    // A timer block takes 5 registers: for n = 2 the set value is read from 0xA20B and the current
    // value from 0xA20D, two registers each. The blocks of the last two loops give three set
    // values from offset 1, or one current value at offset 4.
    std::vector<ReadRequest> requests;
    for (int n = 0; n < 8; ++n)
        requests.push_back({0xA200 + 5 * n + (currentValues ? 3 : 1), 2});
    for (int n = 0; n < 8; ++n)
        requests.push_back({0xA228 + 4 * n + (currentValues ? 3 : 2), 1});
    for (int n = 0; n < 4; ++n)
        requests.push_back({0xA290 + 5 * n + (currentValues ? 4 : 1), currentValues ? 1 : 3});
    for (int n = 0; n < 4; ++n)
        requests.push_back({0xA2A4 + 5 * n + (currentValues ? 4 : 1), currentValues ? 1 : 3});
    // 0x0F20 lies below the function block area, so its word is formatted by FormatOf as parameter
    // 32 of group 15 and not as a plain integer.
    if (currentValues)
        requests.push_back({0x0F20, 1});
    return requests;
}

// Groups whose 32-register requests move the bar before the next request.
bool MovesBarWithinGroup(int group)
{
    return group == 0 || group == 2 || group == 3 || group == 5 || group == 6 || group == 11 || group == 12;
}

} // namespace

std::vector<ReadRequest> GroupReadRequests(int group)
{
    switch (group) {
    // The pair at 0x2510 goes first so that its single text leads the group; the other runs cover
    // 32 + 32 + 3 = 67 registers.
    case 12: return {{kDoubleRegister, 2}, {0x0C00, 32}, {0x0C20, 32}, {0x0C40, 3}};
    case 14: return FunctionBlockRequests(false);
    case 15: return FunctionBlockRequests(true);
    // Spelled out because the runs split at 11 and not at 32: 0x1500 + 11 = 0x150B.
    case 21: return {{0x1500, 11}, {0x150B, 31}};
    default: break;
    }
    // Registers per group, indexed by group; the zeros at 12, 14, 15 and 21 belong to the cases
    // answered above.
    static const int kCounts[kTransferGroupCount] = {33, 26, 33, 39, 19, 49, 48, 28, 26, 10, 30, 59,
                                                     0,  11, 0,  0,  10, 12, 7,  8,  32, 0,  19};
    if (group < 0 || group >= kTransferGroupCount)
        return {};
    // Group 5 with its 49 registers becomes 32 from 0x0500 and 17 from 0x0520.
    std::vector<ReadRequest> requests;
    // At most 32 registers a request.
    for (int first = 0; first < kCounts[group]; first += 32)
        requests.push_back({group * 256 + first, std::min(32, kCounts[group] - first)});
    return requests;
}

int ReadGroupFromDrive(CDriveSerial& port, int station, int group, int freqResolution, std::vector<QString>* values,
                       QString* error, const std::function<void(int)>& progress)
{
    const std::vector<ReadRequest> requests = GroupReadRequests(group);
    std::vector<QString> collected;
    for (std::size_t r = 0; r < requests.size(); ++r) {
        const ReadRequest& request = requests[r];
        const bool blockArea = request.firstRegister >= kFunctionBlockArea;
        // The function-block reads go back to back, without the pause.
        std::vector<std::uint16_t> words;
        const int result = ReadRegisterRun(port, station, request.firstRegister, request.count,
                                           group == 14 || group == 15 ? SendPause::None : SendPause::Pause, &words);
        if (result != ERR_NONE) {
            *error = CDriveLink::SendResultText(result);
            return 0;
        }
        const auto word = [&words](int k) { return words[size_t(k)]; };
        // Group 00 carries the drive's own 00-31: its frequencies may follow it.
        if (freqResolution == kOwnFreqResolution && request.firstRegister <= kFreqResolutionRegister
            && kFreqResolutionRegister < request.firstRegister + request.count)
            freqResolution = word(kFreqResolutionRegister - request.firstRegister);
        if (request.firstRegister == kDoubleRegister) {
            collected.push_back(FormatDoubleRegister(word(0), word(1)));
            continue;
        }
        // By now the resolution is settled: 00-31 is word 31 of group 00's first reply, so the
        // frequencies ahead of it in that reply follow it too.
        for (int k = 0; k < request.count; ++k) {
            if (blockArea) {
                collected.push_back(FormatRegister(ValueFormat::Integer, word(k), freqResolution));
                continue;
            }
            // The third argument is the parameter number: word 3 of the run at 0x0520 is 0x0523 -
            // 0x0500 = 35.
            const ValueFormat format = FormatOf(group, request.firstRegister + k - group * 256);
            if (format == ValueFormat::Skipped || format == ValueFormat::DoubleRegister)
                continue;
            collected.push_back(FormatRegister(format, word(k), freqResolution));
        }
        // Only a full run with another to follow counts, and the position is the same group + 1 as
        // in the closing call.
        if (progress && MovesBarWithinGroup(group) && request.count == 32 && r + 1 < requests.size())
            progress(group + 1);
    }
    *values = std::move(collected);
    if (progress)
        progress(group + 1);
    return 1;
}

} // namespace orca
