/*
 * Turns the parameter groups 00 to 15 into runs of consecutive registers and moves a group's
 * values, held as texts, between those runs and the drive. A read fetches the group's runs in
 * order, maps each register to its entry and formats the word as text. A write takes its runs from
 * a separate table, since some registers are read but not written, then drops the runs the
 * caller's filter turns down. All remaining values are checked and converted before the first
 * frame goes out. CheckGroupValues shares that preparation with WriteGroupToDrive, so both judge a
 * group by the same steps.
 */
#include "lynx/grouptransfer.h"
#include "common/driveserial.h"
#include "lynx/strings.h"
#include "lynx/valueformat.h"
#include "lynx/valuerules.h"
#include "params/valuecheck.h"
#include "platform/stringtable.h"

namespace lynx {

namespace {

constexpr SendPause kPause = SendPause::Pause;

// The runs of the function-block area: two registers of each timer, one of
// each counter, then AS and MD blocks (three set values, or one result).
std::vector<RegisterRun> BlockRuns(bool current)
{
    // Steps of 5, 4, 5 and 5 registers separate one block from the next. The fourth timer (i = 3)
    // has its set values at 0xA201 + 15 = 0xA210 and 0xA211, and its current values at 0xA212 and
    // 0xA213. Each run stays within one block, which lets a filter drop a single block's values
    // without touching its neighbours.
    std::vector<RegisterRun> runs;
    for (int i = 0; i < 8; ++i)
        runs.push_back({(current ? 0xA203 : 0xA201) + 5 * i, 2});
    for (int i = 0; i < 8; ++i)
        runs.push_back({(current ? 0xA22B : 0xA22A) + 4 * i, 1});
    for (int i = 0; i < 4; ++i)
        runs.push_back({(current ? 0xA294 : 0xA291) + 5 * i, current ? 1 : 3});
    for (int i = 0; i < 4; ++i)
        runs.push_back({(current ? 0xA2A8 : 0xA2A5) + 5 * i, current ? 1 : 3});
    if (current)
        runs.push_back({0x0F20, 1});
    return runs;
}

QString FailureText(int result)
{
    // Called for nonzero results. Codes other than the CRC and timeout ones share the general data
    // error text.
    switch (result) {
    case ERR_CRC: return LoadString(IDS_CRC_ERROR);
    case ERR_TIMEOUT: return LoadString(IDS_TIMEOUT);
    default: return LoadString(IDS_DATA_ERROR);
    }
}

} // namespace

std::vector<RegisterRun> GroupReadRequests(int group)
{
    // Groups 05 and 06 hold 49 and 48 registers and take two requests each. The second starts
    // where the first ends: 0x0500 + 17 = 0x0511.
    switch (group) {
    case 5: return {{0x0500, 17}, {0x0511, 32}};
    case 6: return {{0x0600, 32}, {0x0620, 16}};
    case 14: return BlockRuns(false);
    case 15: return BlockRuns(true);
    default: break;
    }
    // One request from the group's first register; group 02's reaches
    // 02-16 over the six registers between its entries 7 and 8.
    static constexpr int kCounts[] = {21, 13, 17, 27, 17, 0, 0, 15, 19, 10, 23, 18, 16, 9};
    // The zeros at 5 and 6 only keep the index equal to the group number, as the switch has
    // already answered those. Groups outside the table get no requests.
    if (group < 0 || group >= int(std::size(kCounts)))
        return {};
    // The group number is the high byte of the address: group 10 starts at 10 * 256 = 0x0A00.
    return {{group * 256, kCounts[group]}};
}

std::vector<RegisterRun> GroupWriteFrames(int group)
{
    // Gaps between runs are registers a write must not send. Group 00 is read as 21 registers from
    // 0x0000, but 0x0001 and 0x0008 are missing here, which is why it takes three frames. An
    // address added here also needs an entry in the group, or GroupWords refuses the whole group.
    switch (group) {
    case 0: return {{0x0000, 1}, {0x0002, 6}, {0x0009, 12, kPause}};
    case 1: return {{0x0100, 12, kPause}};
    case 2: return {{0x0200, 8}, {0x020E, 3}};
    case 3: return {{0x0300, 27}};
    case 4: return {{0x0400, 16}};
    case 5: return {{0x0500, 32}, {0x0520, 17}};
    case 6: return {{0x0600, 32}, {0x0620, 16}};
    case 7: return {{0x0700, 15}};
    case 8: return {{0x0800, 19}};
    case 9: return {{0x0906, 4}};
    case 10: return {{0x0A00, 23}};
    case 11: return {{0x0B00, 18}};
    case 12: return {{0x0C00, 5}};
    case 13: return {{0x0D03, 4}, {0x0D08, 1}};
    case 14: return BlockRuns(false);
    default: return {};
    }
}

int ReadGroupFromDrive(CDriveSerial& port, int station, int group, std::vector<QString>* values, QString* error)
{
    // Sized by entries, not registers. An entry that no request covers keeps an empty text.
    std::vector<QString> read(size_t(GroupEntryCount(group)));
    for (const RegisterRun& request : GroupReadRequests(group)) {
        std::vector<std::uint16_t> words;
        if (const int result = ReadRegisterRun(port, station, request.first, request.count, request.pause, &words)) {
            *error = FailureText(result);
            return 0;
        }
        for (int k = 0; k < request.count; ++k) {
            // Registers in a gap have no entry and are skipped; in group 02, 0x0208 to 0x020D are
            // read and dropped.
            const int entry = EntryOfRegister(group, request.first + k);
            if (entry >= 0)
                read[size_t(entry)] = FormatRegister(EntryFormat(group, entry), words[size_t(k)]);
        }
    }
    *values = std::move(read);
    return 1;
}

namespace {

// The frames' register values, every value checked first; false with the
// refusal in error.
bool GroupWords(int group, std::span<const QString> values, QString* error, const GroupValueRule& check,
                const std::vector<RegisterRun>& runs, std::vector<std::vector<std::uint16_t>>* frames)
{
    const LynxValueRules rules(check.modelCode);
    // One vector is added per run, in the same order, so frames[f] belongs to runs[f]. After a
    // refusal the vectors already added are incomplete and must not be sent.
    for (const RegisterRun& run : runs) {
        std::vector<std::uint16_t> words;
        for (int reg = run.first; reg < run.first + run.count; ++reg) {
            // Texts are indexed by entry, not by register offset: 0x020E is offset 14 of group 02
            // but entry 8. A register without an entry, or a list that is too short, counts as a
            // missing value.
            const int entry = EntryOfRegister(group, reg);
            if (entry < 0 || size_t(entry) >= values.size()) {
                *error = FormatString(IDS_VALUE_MISSING, EntryCode(group, entry < 0 ? reg & 0xFF : entry)
                                                             .toUtf8()
                                                             .constData());
                return false;
            }
            const QString& text = values[size_t(entry)];
            // The parameter's own text rule comes first, so the page rule is asked only about
            // texts that passed it.
            if (!rules.TextToRegister(reg, text) || (check.rule && !check.rule->IsValue(group, entry, text, rules))) {
                const QString name = check.names ? ParameterName(*check.names, group, entry) : EntryCode(group, entry);
                *error = FormatString(IDS_BAD_VALUE, name.toUtf8().constData(), text.toUtf8().constData());
                return false;
            }
            const ValueFormat format = EntryFormat(group, entry);
            words.push_back(TextToRegister(format, ValueText(format, text)));
        }
        frames->push_back(std::move(words));
    }
    return true;
}

std::vector<RegisterRun> SentRuns(int group, const std::function<bool(const RegisterRun&)>& sends)
{
    std::vector<RegisterRun> runs = GroupWriteFrames(group);
    // An empty function means no filter. Erasing keeps the sending order of the remaining runs.
    if (sends)
        std::erase_if(runs, [&sends](const RegisterRun& run) { return !sends(run); });
    return runs;
}

} // namespace

int CheckGroupValues(int group, std::span<const QString> values, QString* error, const GroupValueRule& check,
                     const std::function<bool(const RegisterRun&)>& sends)
{
    std::vector<std::vector<std::uint16_t>> frames;
    // The converted frames are discarded. With no runs left, as for group 15, there is nothing to
    // refuse and the result is 1.
    return GroupWords(group, values, error, check, SentRuns(group, sends), &frames) ? 1 : 0;
}

int WriteGroupToDrive(CDriveSerial& port, int station, int group, std::span<const QString> values, QString* error,
                      const GroupValueRule& check, const std::function<bool(const RegisterRun&)>& sends,
                      std::vector<RegisterRun>* echoed)
{
    // Every value first: a missing or bad one stops the group before its first frame.
    const std::vector<RegisterRun> runs = SentRuns(group, sends);
    std::vector<std::vector<std::uint16_t>> frames;
    if (!GroupWords(group, values, error, check, runs, &frames))
        return 0;
    // The first failure ends the loop, so echoed holds an unbroken start of the run list. If the
    // second of three frames fails, it has gained one run.
    for (size_t f = 0; f < runs.size(); ++f) {
        if (const int result = WriteRegisterRun(port, station, runs[f].first, frames[f], runs[f].pause)) {
            *error = FailureText(result);
            return 0;
        }
        if (echoed)
            echoed->push_back(runs[f]);
    }
    return 1;
}

} // namespace lynx
