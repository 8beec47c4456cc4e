/*
 * Writes one parameter group in two stages: Planner turns the group's program into a list of
 * exchanges with every value converted, then WriteGroupToDrive sends them in order. A text that
 * cannot be converted thus stops the group before its first register goes out. CheckGroupValues
 * runs the first stage alone and can hand out the plan as numbers. The context brings in link,
 * control mode and frequency unit, and takes back the error text, the codes not written and the
 * confirmed registers. A failed send ends the group with the earlier exchanges already made,
 * unless the action may fail.
 */
#include "orca/groupwrite.h"
#include "common/driveserial.h"
#include "common/registerruns.h"
#include "orca/drivelink.h"
#include "orca/strings.h"
#include "orca/valueformat.h"
#include "orca/valuerules.h"
#include "params/valuecheck.h"
#include "orca/writeprogram.h"
#include "platform/stringtable.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

namespace orca {

namespace {

constexpr int kRunCommandParameter = 1; // 00-01
constexpr int kRunSourceParameter = 2;  // 00-02
constexpr unsigned long kBroadcastTimeoutMs = 800;
constexpr auto kBroadcastPause = std::chrono::milliseconds(100);

// One exchange of a group write, its values already converted.
struct Action {
    // The numbers of these kinds go into the plan that CheckGroupValues hands out, so a new order
    // changes the plans.
    enum Kind { Single, Run, LeftOut, ReadBack };
    Kind kind;
    // The first register of a Run; 0 for LeftOut, which sends nothing.
    int reg = 0;
    // One value for Single, one per consecutive register for Run, none for the other kinds.
    std::vector<int> values;
    bool mayFail = false;        // 00-01: its failure does not end the group
    std::vector<int> skipped {}; // LeftOut: the parameters a rule leaves out
    bool equalPair = false;      // LeftOut: equal 00-05 and 00-06
};

// "Station NO: 3:write parameter group 6 " followed by the detail.
QString GroupErrorText(int station, int group, const QString& detail)
{
    return FormatString(IDS_STATION_NO, station) + FormatString(IDS_WRITE_GROUP, group) + u' ' + detail;
}

// Expands the mode's steps into exchanges, converting every value first.
class Planner {
public:
    // Keeps a reference to the context and a view of the values, so both must outlive the planner.
    Planner(const GroupWriteContext& context, int group, std::span<const QString> values, int station)
        : m_context(context), m_group(group), m_entries(EntryParameters(group)), m_values(values), m_station(station)
    {
    }

    // Bit n of a step's modes stands for control mode n: mode 2 gives 0x04, so a step with modes
    // 0x03 is passed over. Callers ask ModeWritesGroup first, which holds the shift within 0 to 5.
    // After a failure the list may already hold earlier steps and must not be sent.
    bool Plan(std::span<const WriteStep> program, std::vector<Action>* actions)
    {
        const unsigned modeBit = 1u << m_context.controlMode;
        for (const WriteStep& step : program) {
            if (!(step.modes & modeBit))
                continue;
            if (!PlanStep(step, actions))
                return false;
        }
        return true;
    }

    const QString& Error() const { return m_error; }

private:
    bool Convert(int parameter, int* value)
    {
        // Values lie in entry order, not by parameter number, hence the search. A parameter
        // without an entry gives the end position, which the next test catches as long as there
        // are no more values than entries; the same test catches a value list that is too short.
        const auto entry = std::size_t(std::find(m_entries.begin(), m_entries.end(), parameter) - m_entries.begin());
        if (entry >= m_values.size()) {
            m_error = GroupErrorText(m_station, m_group,
                                     FormatString(IDS_WRITE_NO_VALUE, ParameterCode(m_group, parameter).toUtf8().constData()));
            return false;
        }
        const QString& text = m_values[entry];
        // A text has to convert and, when a rule is given, also be accepted by it. The resolution
        // is an argument so that this same judgement can be handed to IsFinerThanFrequencySteps.
        // The number converted here is thrown away.
        const auto isValue = [&](const QString& judged, int freqResolution) {
            const OrcaValueRules rules(freqResolution, m_context.voltageClass, m_context.controlMode);
            int unused = 0;
            return ParameterTextToRegister(m_group, parameter, judged, freqResolution, &unused)
                   && (!m_context.valueRule || m_context.valueRule->IsValue(m_group, int(entry), judged, rules));
        };
        if (isValue(text, m_context.freqResolution))
            return ParameterTextToRegister(m_group, parameter, text, m_context.freqResolution, value);
        const QString name = m_context.names ? ParameterName(*m_context.names, m_group, parameter)
                                             : ParameterCode(m_group, parameter);
        // A frequency finer than the drive's steps is refused for those.
        m_error = m_station != 0 && IsFinerThanFrequencySteps(m_group, parameter, text, m_context.freqResolution, isValue)
                      ? FinerThanStepText(m_station, m_context.freqResolution, name, text)
                      : GroupErrorText(m_station, m_group, BadValueText(name, text));
        return false;
    }

    // Appends in ascending order, so values[i] belongs to parameter first + i, which PlanStep
    // relies on when it assigns registers.
    bool Values(int first, int count, std::vector<int>* values)
    {
        for (int parameter = first; parameter < first + count; ++parameter) {
            int value = 0;
            if (!Convert(parameter, &value))
                return false;
            values->push_back(value);
        }
        return true;
    }

    // Parameter 5 of group 6 is register 0x0605. WriteGroupToDrive gets the parameter back with &
    // 0xFF, which needs it below 256.
    int Register(int parameter) const { return m_group * 256 + parameter; }

    bool PlanStep(const WriteStep& step, std::vector<Action>* actions)
    {
        std::vector<int> values;
        switch (step.kind) {
        case StepKind::Single:
            if (!Values(step.first, step.count, &values))
                return false;
            // Each value becomes an exchange of its own, unlike a Run, whose values share one
            // frame.
            for (int i = 0; i < step.count; ++i)
                actions->push_back({Action::Single, Register(step.first + i), {values[i]}});
            return true;
        case StepKind::Run:
            if (!Values(step.first, step.count, &values))
                return false;
            actions->push_back({Action::Run, Register(step.first), values});
            return true;
        case StepKind::RunSource: {
            // 00-01 reaches the drive only while the station's own run source
            // is 0, and before 00-02 changes it; else it is held back.
            int source = 0;
            // Converted before the branch, so a bad 00-02 refuses the group in either case. The
            // text of 00-01 is judged only when it is going to be sent.
            if (!Convert(kRunSourceParameter, &source))
                return false;
            if (m_context.runSource == 0) {
                int command = 0;
                if (!Convert(kRunCommandParameter, &command))
                    return false;
                // The closing true is mayFail: if the drive does not take 00-01, the group still
                // goes on to 00-02.
                actions->push_back({Action::Single, Register(kRunCommandParameter), {command}, true});
            } else {
                actions->push_back({Action::LeftOut, 0, {}, false, {kRunCommandParameter}});
            }
            actions->push_back({Action::Single, Register(kRunSourceParameter), {source}});
            return true;
        }
        case StepKind::DistinctRun:
            if (!Values(step.first, step.count, &values))
                return false;
            // Compares the converted numbers, not the texts, so two spellings of one value count
            // as equal and the pair is left out whole. The step must cover at least two
            // parameters.
            if (values[0] == values[1])
                actions->push_back({Action::LeftOut, 0, {}, false, {step.first, step.first + 1}, true});
            else
                actions->push_back({Action::Run, Register(step.first), values});
            return true;
        case StepKind::ReadBack:
            // Nobody answers a broadcast: there is nothing to read back.
            if (m_station != 0)
                actions->push_back({Action::ReadBack, Register(step.first), {}});
            return true;
        }
        return true;
    }

    const GroupWriteContext& m_context;
    int m_group;
    std::vector<int> m_entries; // parameter of each entry
    std::span<const QString> m_values;
    int m_station;
    QString m_error;
};

// One function 16 frame; a broadcast is sent without a reply.
BOOL SendRun(const GroupWriteContext& context, int group, int station, int reg, const std::vector<int>& values)
{
    // Keeps the low 16 bits of each value, so -1 goes out as 0xFFFF.
    const std::vector<std::uint16_t> words(values.begin(), values.end());
    // Used without a test: WriteGroupToDrive has made sure of an open port before it sends
    // anything.
    CDriveSerial& port = *context.link.m_pPort;
    if (station == 0) {
        // No reply: the broadcast succeeds when it went out.
        const std::vector<BYTE> frame = RegisterRunFrame(station, reg, words);
        if (!port.Write(frame.data(), frame.size(), nullptr, nullptr, kBroadcastTimeoutMs)) {
            context.error = GroupErrorText(station, group, CDriveLink::SendResultText(ERR_TIMEOUT));
            return FALSE;
        }
        std::this_thread::sleep_for(kBroadcastPause);
        return TRUE;
    }
    const int result = WriteRegisterRun(port, station, reg, words, SendPause::Pause);
    if (result == ERR_NONE)
        return TRUE;
    context.error = GroupErrorText(station, group, CDriveLink::SendResultText(result));
    return FALSE;
}

// The caller's copy of 13-06 takes only a well-formed reply's value.
void ReadBack(const GroupWriteContext& context, int station, int reg)
{
    // A failed read is dropped without an error text, so it does not fail the group.
    int value = 0;
    if (context.link.ReadRegister(station, reg, &value) && context.read1306)
        context.read1306(station, value);
}

// Tells the caller of the registers a drive took, from reg on.
void Confirmed(const GroupWriteContext& context, int station, int reg, const std::vector<int>& values)
{
    if (!context.written)
        return;
    // A run at 0x0105 with two values reports 0x0105 and 0x0106. The mask gives each value as the
    // word that was sent.
    for (size_t i = 0; i < values.size(); ++i)
        context.written(station, reg + int(i), values[i] & 0xFFFF);
}

// Whether the control mode's program sends anything of the group.
bool ModeWritesGroup(int controlMode, int group)
{
    // The cast makes a negative mode a large number, so one test refuses both ends and keeps the
    // shift here and the one in Planner::Plan in range.
    if (unsigned(controlMode) > 5)
        return false;
    const std::span<const WriteStep> program = WriteProgram(group);
    const unsigned modeBit = 1u << controlMode;
    return std::any_of(program.begin(), program.end(), [modeBit](const WriteStep& s) { return s.modes & modeBit; });
}

} // namespace

// Needs no open port. Both outputs are cleared first, so after a refusal, or for a group the mode
// does not write, they are false and empty.
BOOL CheckGroupValues(const GroupWriteContext& context, int group, std::span<const QString> values, int station,
                      bool* equalPair, std::vector<int>* plan)
{
    if (equalPair)
        *equalPair = false;
    if (plan)
        plan->clear();
    // Such a group passes whatever its texts are, because none of them would be sent.
    if (!ModeWritesGroup(context.controlMode, group))
        return TRUE;
    Planner planner(context, group, values, station);
    std::vector<Action> actions;
    if (!planner.Plan(WriteProgram(group), &actions)) {
        context.error = planner.Error();
        return FALSE;
    }
    if (equalPair)
        *equalPair = std::any_of(actions.begin(), actions.end(), [](const Action& a) { return a.equalPair; });
    if (plan) {
        for (const Action& action : actions) {
            // Each action is laid out as kind, register, value count, values, skipped count and
            // skipped parameters. A single write of 3 to 00-02 gives 0, 2, 1, 3, 0. The counts
            // keep the borders between actions clear.
            plan->insert(plan->end(), {int(action.kind), action.reg, int(action.values.size())});
            plan->insert(plan->end(), action.values.begin(), action.values.end());
            plan->push_back(int(action.skipped.size()));
            plan->insert(plan->end(), action.skipped.begin(), action.skipped.end());
        }
    }
    return TRUE;
}

// Sends 00-31 by itself, outside a group's program. For a station Sent means that the echo came,
// for a broadcast only that the request went out.
UnitFrame WriteFrequencyUnit(const GroupWriteContext& context, int station)
{
    constexpr int kGroup = 0;
    if (!context.link.m_pPort || !context.link.m_pPort->IsOpen()) {
        context.error = GroupErrorText(station, kGroup, LoadString(IDS_WRITE_NOT_LINKED));
        return UnitFrame::None;
    }
    QString failure;
    // WriteRegister leaves this start value for a broadcast, so one that fails ends as None.
    WriteOutcome outcome = WriteOutcome::NotSent;
    if (!context.link.WriteRegister(station, kFreqResolutionRegister, context.freqResolution, &failure, &outcome)) {
        context.error = GroupErrorText(station, kGroup, failure);
        // Unknown alone becomes Lost: the drive may have taken the new unit although no echo
        // confirmed it, so the caller cannot count on the old one.
        return outcome == WriteOutcome::Unknown ? UnitFrame::Lost : UnitFrame::None;
    }
    Confirmed(context, station, kFreqResolutionRegister, {context.freqResolution});
    return UnitFrame::Sent;
}

BOOL WriteGroupToDrive(const GroupWriteContext& context, int group, std::span<const QString> values, int station)
{
    // Asked before the port is looked at, so a group with nothing to send succeeds even without a
    // link.
    if (!ModeWritesGroup(context.controlMode, group))
        return TRUE;
    if (!context.link.m_pPort || !context.link.m_pPort->IsOpen()) {
        context.error = GroupErrorText(station, group, LoadString(IDS_WRITE_NOT_LINKED));
        return FALSE;
    }

    Planner planner(context, group, values, station);
    std::vector<Action> actions;
    if (!planner.Plan(WriteProgram(group), &actions)) {
        context.error = planner.Error();
        return FALSE;
    }

    for (const Action& action : actions) {
        switch (action.kind) {
        case Action::Single: {
            QString failure;
            const BOOL ok = context.link.WriteRegister(station, action.reg, action.values[0], &failure);
            // A failure that is allowed falls through: its text is dropped, its code goes to
            // notWritten when the caller gave one, and the register is not reported as confirmed.
            if (!ok && !action.mayFail) {
                context.error = GroupErrorText(station, group, failure);
                return FALSE;
            }
            if (!ok && context.notWritten)
                context.notWritten->append(ParameterCode(group, action.reg & 0xFF));
            if (ok)
                Confirmed(context, station, action.reg, action.values);
            break;
        }
        case Action::Run:
            // SendRun has already set the error text. A run counts as a whole: after a failure
            // none of its registers is reported as confirmed.
            if (!SendRun(context, group, station, action.reg, action.values))
                return FALSE;
            Confirmed(context, station, action.reg, action.values);
            break;
        case Action::LeftOut:
            if (context.notWritten)
                for (int parameter : action.skipped)
                    context.notWritten->append(ParameterCode(group, parameter));
            break;
        case Action::ReadBack:
            ReadBack(context, station, action.reg);
            break;
        }
    }
    // TRUE may come with codes in notWritten, so a caller that has to know what the drive holds
    // must look there too.
    return TRUE;
}

} // namespace orca
