/*
 * Answers Modbus requests for several simulated drives from registers kept per station. A request
 * passes from Answer to Reply, which asks the handlers and applies fault rules, then to
 * BuildReply, which brings the drives up to the present, and to Serve, which reads or stores
 * registers. The bench port enters at BuildReply and so meets the same stations without handlers,
 * faults or dropped answers. One mutex guards stations, rules and handlers; it is taken in stages,
 * and handlers and drop callbacks run without it.
 */
#include "testing/virtualdrive.h"
#include "testing/modbusframing.h"
#include "testing/plcarea.h"

#include <algorithm>

namespace {

constexpr int kIllegalFunction = 1;
constexpr int kIllegalAddress = 2;
constexpr int kIllegalValue = 3;
// One past the last register, so first register plus count may equal it.
constexpr int kRegisterSpace = 0x10000;

int Word(const VirtualDrive::Frame& f, int at) { return (f[at] << 8) | f[at + 1]; }

// The high bit of the function marks an exception: a refused 0x03 comes back as 0x83.
VirtualDrive::Frame ExceptionReply(int station, int function, int code)
{
    return {std::uint8_t(station), std::uint8_t(function | 0x80), std::uint8_t(code)};
}

// Registers a request of function 03, 06 or 16 touches, for fault rules.
std::pair<int, int> RegisterSpan(const VirtualDrive::Frame& request)
{
    const int function = request[1];
    // Other functions count as touching every register, so a rule for any range can hit them.
    if (function != 0x03 && function != 0x06 && function != 0x10)
        return {0, 0xFFFF};
    const int first = Word(request, 2);
    // Function 06 has its value where the others have a count. A count of zero is taken as one, so
    // that the span is never reversed; 100 with count 3 gives 100 to 102.
    const int count = function == 0x06 ? 1 : std::max(Word(request, 4), 1);
    return {first, first + count - 1};
}

} // namespace

VirtualDrive::VirtualDrive(DriveSeries series, std::vector<int> stations)
    : m_server(ModbusRequestLength, [this](const Frame& request) { return Answer(request); })
{
    const SeriesProfile& profile = ProfileOf(series);
    for (int number : stations) {
        Station& s = m_stations[number];
        s.profile = &profile;
        FactoryReset(s, profile.defaultModel, profile.defaultVersion);
    }
    // Must stay last: the stations are filled above without the mutex.
    m_server.Start();
}

VirtualDrive::~VirtualDrive() = default;

const std::string& VirtualDrive::OpenBenchPort()
{
    // Later calls find the port open and return the same path.
    if (!m_bench) {
        m_bench = std::make_unique<PtyFrameServer>(ModbusRequestLength, [this](const Frame& request) {
            // Broadcasts are neither acted on nor answered here. BuildReply does not check
            // switchedOff for a single station, so a drive switched off on the main line still
            // answers on this port.
            return PtyFrameServer::Response {request[0] == 0 ? Frame() : BuildReply(request[0], request), {}};
        });
        m_bench->Start();
    }
    return m_bench->PortPath();
}

void VirtualDrive::FactoryReset(Station& s, int modelIndex, int version)
{
    std::fill(s.registers.begin(), s.registers.end(), 0);
    s.registers[kVersionRegister] = std::uint16_t(version); // unless the factory settings name one
    NewLogic(s);
    if (s.plc)
        for (const auto& [reg, value] : PlcArea::Cleared())
            s.At(reg) = value;
    // Parameters kept in the logic's registers (group 14) take their factory values.
    for (const auto& [reg, value] : s.profile->factorySettings(modelIndex))
        s.At(reg) = value;
    // Written after the factory settings, so that series, status and model hold whatever those
    // settings name.
    s.registers[kSeriesRegister] = s.profile->code;
    s.registers[kStatusRegister] = DriveDynamics::kIdleStatus;
    s.registers[kModelRegister] = std::uint16_t(modelIndex);
    s.password.reset();
    s.newPassword.reset();
}

// Series without logic inputs have no logic; the other methods test the pointer for that.
void VirtualDrive::NewLogic(Station& s)
{
    s.plc = s.profile->plcInputs > 0 ? std::make_unique<VirtualPlc>(s.profile->plcInputs, s.profile->torqueRegister) : nullptr;
}

void VirtualDrive::Store(Station& s, int reg, std::uint16_t value)
{
    // The written password itself never lands in a register; StorePassword puts only the lock
    // state there.
    if (reg == s.profile->passwordRegister) {
        StorePassword(s, value);
        return;
    }
    s.At(reg) = value;
    if (!s.plc)
        return;
    // These follow-up values are stored directly and not through Store, so they set off no further
    // changes. The logic hears of the write last, when all registers are up to date.
    for (const auto& [changed, newValue] : PlcArea::AfterWrite(reg, value))
        s.At(changed) = newValue;
    s.plc->Written(reg, value, DriveDynamics::Clock::now(), s.Registers());
}

void VirtualDrive::StorePassword(Station& s, std::uint16_t value)
{
    constexpr std::uint16_t kPasswordSet = 2;
    // Without a password, two equal writes in a row set one: after 1234, 1234 the register reads
    // 2. A third 1234 lifts it and the register reads 0. A different second value becomes the new
    // candidate, so 1234, 5678, 5678 sets 5678. With a password set, a wrong value changes
    // nothing.
    if (s.password) {
        if (*s.password == value)
            s.password.reset();
    } else if (s.newPassword == value) {
        s.password = value;
        s.newPassword.reset();
    } else {
        s.newPassword = value;
    }
    s.At(s.profile->passwordRegister) = s.password ? kPasswordSet : 0;
}

// Returns the exception code, or 0 when the write may go ahead. The password register stays
// writable under the lock, as the password is lifted by writing it there.
int VirtualDrive::RefusedWrite(const Station& s, int reg, std::uint16_t value)
{
    constexpr int kParameters = 0x1000; // groups 00 to 15
    constexpr int kDeviceFailure = 4;
    if (s.password && s.profile->passwordLocksParameters && reg < kParameters && reg != s.profile->passwordRegister)
        return kDeviceFailure;
    return s.plc ? PlcArea::RefusedWrite(reg, value) : 0;
}

// The caller holds the mutex. An unknown station is created with a default profile but without
// factory settings, and from then on it is present on the line.
VirtualDrive::Station& VirtualDrive::StationAt(int station)
{
    Station& s = m_stations[station];
    if (!s.profile) {
        s.profile = &ProfileOf(DriveSeries::Orca);
        NewLogic(s);
    }
    return s;
}

std::uint16_t VirtualDrive::Register(int station, int reg) const
{
    std::lock_guard lock(m_mutex);
    // Looks up without creating, so reading an unknown station gives 0 and does not add a drive.
    const auto it = m_stations.find(station);
    return it == m_stations.end() ? 0 : it->second.Value(reg);
}

// Sets the register directly: no password check, no refusal, no follow-up values, and neither
// logic nor dynamics is told.
void VirtualDrive::SetRegister(int station, int reg, std::uint16_t value)
{
    std::lock_guard lock(m_mutex);
    StationAt(station).At(reg) = value;
}

void VirtualDrive::SetSeries(int station, DriveSeries series)
{
    std::lock_guard lock(m_mutex);
    Station& s = StationAt(station);
    // The other registers keep their values; only the series code and the logic are renewed.
    s.profile = &ProfileOf(series);
    s.registers[kSeriesRegister] = s.profile->code;
    NewLogic(s);
}

void VirtualDrive::SetModelIndex(int station, int modelIndex) { SetRegister(station, kModelRegister, std::uint16_t(modelIndex)); }

void VirtualDrive::RestoreFactorySettings(int station)
{
    std::lock_guard lock(m_mutex);
    Station& s = StationAt(station);
    // Model and version are passed as copies, so they outlast the zeroing of the registers they
    // come from.
    FactoryReset(s, s.registers[kModelRegister], s.registers[kVersionRegister]);
}

void VirtualDrive::MoveOffFactorySettings(int station, int step)
{
    std::lock_guard lock(m_mutex);
    Station& s = StationAt(station);
    for (const auto& [reg, value] : s.profile->factorySettings(s.registers[kModelRegister])) {
        // A later reset reads these two to choose the factory settings, so they stay.
        if (reg == kModelRegister || reg == kVersionRegister)
            continue;
        const int moved = value + step;
        // Where the step would leave the 16-bit range it goes the other way: 65535 with step 1
        // becomes 65534, and 0 with step -1 becomes 1.
        s.At(reg) = std::uint16_t(moved >= 0 && moved <= 0xFFFF ? moved : value - step);
    }
}

void VirtualDrive::SetRunning(int station, bool running)
{
    std::lock_guard lock(m_mutex);
    Station& s = StationAt(station);
    std::uint16_t& command = s.At(DriveDynamics::kCommandRegister);
    // Only the run command changes; the register's other bits stay. The dynamics are then told, as
    // after a write from the line.
    command = running ? (command | DriveDynamics::kRunCommand) : (command & ~DriveDynamics::kRunCommand);
    s.dynamics.Written(DriveDynamics::kCommandRegister, DriveDynamics::kCommandRegister, s.Registers(),
                       s.profile->command);
}

void VirtualDrive::TakeCommandsFromLink(int station)
{
    std::lock_guard lock(m_mutex);
    Station& s = StationAt(station);
    s.At(kRunSourceRegister) = kRunSourceComm;
    s.At(kFrequencySourceRegister) = s.profile->commFrequencySource;
}

std::optional<std::uint16_t> VirtualDrive::Password(int station) const
{
    std::lock_guard lock(m_mutex);
    const auto it = m_stations.find(station);
    return it == m_stations.end() ? std::nullopt : it->second.password;
}

// Needs no pair of writes and drops one half done. A negative register number means that the
// series has no password register.
void VirtualDrive::SetPassword(int station, std::optional<std::uint16_t> password)
{
    std::lock_guard lock(m_mutex);
    Station& s = StationAt(station);
    s.password = password;
    s.newPassword.reset();
    if (s.profile->passwordRegister >= 0)
        s.At(s.profile->passwordRegister) = password ? 2 : 0;
}

void VirtualDrive::InjectFault(int station, Fault fault, int firstRegister, int lastRegister, int count)
{
    std::lock_guard lock(m_mutex);
    m_faults.push_back({station, fault, firstRegister, lastRegister, count});
}

void VirtualDrive::ClearFaults()
{
    std::lock_guard lock(m_mutex);
    m_faults.clear();
    // Pending dropped answers go as well; handlers stay.
    m_drops.clear();
}

void VirtualDrive::AddHandler(Handler handler)
{
    std::lock_guard lock(m_mutex);
    m_handlers.push_back(std::move(handler));
}

void VirtualDrive::DropAnswerOnce(Frame prefix, Dropped dropped, int keptBytes)
{
    std::lock_guard lock(m_mutex);
    m_drops.push_back({std::move(prefix), std::move(dropped), keptBytes});
}

std::vector<VirtualDrive::LogEntry> VirtualDrive::Log() const { return m_server.Log(); }

void VirtualDrive::ClearLog() { m_server.ClearLog(); }

void VirtualDrive::SetSwitchedOff(int station, bool off)
{
    std::lock_guard lock(m_mutex);
    StationAt(station).switchedOff = off;
}

// The first rule injected that fits is used. Its range need only overlap the request's: a rule for
// 100 to 110 hits a read of 108 to 112. When a kind is given, rules of other kinds are passed over
// and not used up. Only a positive count runs down.
std::optional<VirtualDrive::Fault> VirtualDrive::TakeFault(int station, int function, int firstRegister,
                                                           int lastRegister, std::optional<Fault::Kind> kind)
{
    const bool write = function == 0x06 || function == 0x10;
    std::lock_guard lock(m_mutex);
    for (auto it = m_faults.begin(); it != m_faults.end(); ++it) {
        if ((it->station != -1 && it->station != station) || lastRegister < it->first || firstRegister > it->last
            || (kind && it->fault.kind != *kind) || (it->fault.writesOnly && !write))
            continue;
        const Fault fault = it->fault;
        if (it->count > 0 && --it->count == 0)
            m_faults.erase(it);
        return fault;
    }
    return std::nullopt;
}

PtyFrameServer::Response VirtualDrive::Answer(const Frame& request)
{
    // The request is carried out before any drop rule is looked at.
    PtyFrameServer::Response response = Reply(request);
    std::optional<DropRule> drop;
    {
        std::lock_guard lock(m_mutex);
        // The size test comes first, so the comparison never reads past a short request.
        const auto rule = std::ranges::find_if(m_drops, [&request](const DropRule& r) {
            return r.prefix.size() <= request.size() && std::equal(r.prefix.begin(), r.prefix.end(), request.begin());
        });
        if (rule != m_drops.end()) {
            // Moved out and erased under the lock, so that the rule works once and its callback
            // can run after the lock is released.
            drop = std::move(*rule);
            m_drops.erase(rule);
        }
    }
    if (!drop)
        return response;
    // The drive acted on it; only its answer is lost, or its end.
    if (drop->dropped)
        drop->dropped(request);
    // The cut replaces any other fault of this response. With no bytes to keep, or no reply to
    // cut, the answer is silence.
    if (drop->keptBytes > 0 && !response.reply.empty()) {
        response.fault = {.kind = Fault::CutShort, .keptBytes = drop->keptBytes};
        return response;
    }
    return {};
}

PtyFrameServer::Response VirtualDrive::Reply(const Frame& request)
{
    const int station = request[0];
    const int function = request[1];

    // Copied under the lock and called without it, so a handler may itself call methods that lock.
    std::vector<Handler> handlers;
    bool present;
    bool switchedOff;
    {
        std::lock_guard lock(m_mutex);
        handlers = m_handlers;
        const auto it = m_stations.find(station);
        present = it != m_stations.end();
        switchedOff = present && it->second.switchedOff;
    }
    std::optional<Frame> reply;
    // Handlers see every request, also for absent or switched-off stations. The first that returns
    // a frame ends the search; an empty frame counts as an answer too, a silent one.
    for (const Handler& handler : handlers)
        if ((reply = handler(station, request)))
            break;
    if (switchedOff)
        return {};

    const auto [first, last] = RegisterSpan(request);
    // Station 0 is a broadcast: drives act on it and never answer. Drives
    // that answer every request with an exception refuse it as well.
    if (station == 0 || !present) {
        // A handler's answer takes the place of the drives' own action. Only for a broadcast is an
        // exception rule looked for and used up; for an absent station BuildReply finds no target
        // and does nothing.
        if (!reply && !(station == 0 && TakeFault(station, function, first, last, Fault::Exception)))
            BuildReply(station, request);
        return {};
    }
    const std::optional<Fault> fault = TakeFault(station, function, first, last);
    // A request the drive refuses changes nothing in it.
    if (!reply)
        reply = fault && fault->kind == Fault::Exception ? ExceptionReply(station, function, fault->exceptionCode)
                                                         : BuildReply(station, request);
    // Also applies to a reply from a handler, which is why the exception is put in again here.
    if (fault && !reply->empty()) {
        switch (fault->kind) {
        case Fault::Exception: *reply = ExceptionReply(station, function, fault->exceptionCode); break;
        case Fault::WrongFunction: (*reply)[1] ^= 0x08; break;
        case Fault::WrongEcho:
            // A read reply gets a byte count two too high, a write reply an echoed address with
            // its low byte one higher, so 0x0010 comes back as 0x0011.
            if (function == 0x03 && reply->size() > 2)
                (*reply)[2] = std::uint8_t((*reply)[2] + 2);
            else if ((function == 0x06 || function == 0x10) && reply->size() > 3)
                (*reply)[3] = std::uint8_t((*reply)[3] + 1);
            break;
        default: break;
        }
    }
    // Kinds not handled above go to the server together with the intact reply.
    return {*reply, fault.value_or(Fault())};
}

VirtualDrive::Frame VirtualDrive::BuildReply(int station, const Frame& request)
{
    std::lock_guard lock(m_mutex);
    const int function = request[1];
    // Writes to station 0 reach every drive on the line.
    std::vector<Station*> targets;
    if (station == 0) {
        for (auto& [number, s] : m_stations)
            if (!s.switchedOff)
                targets.push_back(&s);
    } else if (auto it = m_stations.find(station); it != m_stations.end()) {
        targets.push_back(&it->second);
    }
    if (targets.empty())
        return {};
    // One time for all targets. They are brought up to it before the request is served, so a read
    // sees present values and a write acts from now on.
    const auto now = DriveDynamics::Clock::now();
    for (Station* s : targets) {
        s->dynamics.Advance(now, s->Registers(), s->profile->command);
        if (s->plc)
            s->plc->Advance(now, s->Registers());
    }
    const auto [first, last] = RegisterSpan(request);
    // A new password is taken from two writes of it in a row: any other
    // request the drive acts on between them breaks the pair.
    const bool write = function == 0x06 || function == 0x10;
    for (Station* s : targets) {
        const int reg = s->profile->passwordRegister;
        // A write whose span includes the password register keeps the pair alive; a series without
        // one has a number below any span.
        if (!write || reg < first || reg > last)
            s->newPassword.reset();
    }
    Frame reply = Serve(targets, station, request);
    // A write that was taken acts on the drive.
    if ((function == 0x06 || function == 0x10) && !reply.empty() && reply[1] == function)
        for (Station* s : targets)
            s->dynamics.Written(first, last, s->Registers(), s->profile->command);
    return reply;
}

VirtualDrive::Frame VirtualDrive::Serve(const std::vector<Station*>& targets, int station, const Frame& request)
{
    const int function = request[1];

    switch (function) {
    case 0x03: {
        const int reg = Word(request, 2);
        const int count = Word(request, 4);
        if (count < 1 || count > 125)
            return ExceptionReply(station, function, kIllegalValue);
        // The last register may be 0xFFFF but not beyond: 0xFFFF with count 1 passes, with count 2
        // it is refused.
        if (reg + count > kRegisterSpace)
            return ExceptionReply(station, function, kIllegalAddress);
        Frame reply {std::uint8_t(station), 0x03, std::uint8_t(2 * count)};
        for (int i = 0; i < count; ++i) {
            const std::uint16_t value = targets.front()->At(reg + i);
            reply.push_back(std::uint8_t(value >> 8));
            reply.push_back(std::uint8_t(value & 0xFF));
        }
        return reply;
    }
    case 0x06: {
        const int reg = Word(request, 2);
        const auto value = std::uint16_t(Word(request, 4));
        // On a broadcast the first target decides for all, and Reply discards the answer.
        if (const int code = RefusedWrite(*targets.front(), reg, value))
            return ExceptionReply(station, function, code);
        for (Station* s : targets)
            Store(*s, reg, value);
        // Station, function and both words, as the request had them.
        return Frame(request.begin(), request.begin() + 6);
    }
    case 0x10: {
        const int reg = Word(request, 2);
        const int count = Word(request, 4);
        if (count < 1 || count > 123 || request[6] != 2 * count)
            return ExceptionReply(station, function, kIllegalValue);
        if (reg + count > kRegisterSpace)
            return ExceptionReply(station, function, kIllegalAddress);
        // Every value is checked before the first is stored, so a refused block leaves no part of
        // itself behind. Value i starts at byte 7 + 2 * i, the third one at byte 11.
        for (int i = 0; i < count; ++i)
            if (const int code = RefusedWrite(*targets.front(), reg + i, std::uint16_t(Word(request, 7 + 2 * i))))
                return ExceptionReply(station, function, code);
        // Stored in register order, so a later value of the block overrides what an earlier one
        // set off in the same register.
        for (Station* s : targets)
            for (int i = 0; i < count; ++i)
                Store(*s, reg + i, std::uint16_t(Word(request, 7 + 2 * i)));
        return Frame(request.begin(), request.begin() + 6);
    }
    default:
        return ExceptionReply(station, function, kIllegalFunction);
    }
}
