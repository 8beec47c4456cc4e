#include "testing/virtualdrive.h"

namespace {

constexpr int kDefaultModelIndex = 36; // Orca-4005-H3
constexpr int kDefaultVersion = 15;

int RequestLength(const std::vector<std::uint8_t>& buffer)
{
    if (buffer.size() < 2)
        return 0;
    if (buffer[1] == 0x10)
        return buffer.size() < 7 ? 0 : 9 + buffer[6];
    return 8; // 03, 06 and the other request shapes of eight bytes
}

int Word(const VirtualDrive::Frame& f, int at) { return (f[at] << 8) | f[at + 1]; }

VirtualDrive::Frame ExceptionReply(int station, int function, int code)
{
    return {std::uint8_t(station), std::uint8_t(function | 0x80), std::uint8_t(code)};
}

// Function-block register of parameter 14-k: two set values of timers T1-T8,
// the set value of counters C1-C8, three values of AS1-AS4 and of MD1-MD4.
int FunctionBlockSetValue(int k)
{
    if (k < 16)
        return 0xA201 + 5 * (k / 2) + k % 2;
    if (k < 24)
        return 0xA22A + 4 * (k - 16);
    if (k < 36)
        return 0xA291 + 5 * ((k - 24) / 3) + (k - 24) % 3;
    return 0xA2A5 + 5 * ((k - 36) / 3) + (k - 36) % 3;
}

constexpr int kGroup14 = 0x0E00;
constexpr int kGroup14Entries = 48;

} // namespace

int VirtualDrive::Station::Storage(int reg) const
{
    reg &= 0xFFFF;
    const bool orca = registers[kSeriesRegister] == SeriesCode(DriveSeries::Orca);
    return orca && reg >= kGroup14 && reg < kGroup14 + kGroup14Entries ? FunctionBlockSetValue(reg - kGroup14) : reg;
}

std::uint16_t SeriesCode(DriveSeries series)
{
    switch (series) {
    case DriveSeries::Orca: return 0x0300;
    case DriveSeries::Lynx: return 0x0200;
    case DriveSeries::Wren: return 0x0100;
    }
    return 0;
}

VirtualDrive::VirtualDrive(DriveSeries series, std::vector<int> stations)
    : m_server(RequestLength, [this](const Frame& request) { return Answer(request); })
{
    for (int number : stations)
        InitStation(m_stations[number], series);
    m_server.Start();
}

VirtualDrive::~VirtualDrive() = default;

void VirtualDrive::InitStation(Station& s, DriveSeries series)
{
    s.registers[kSeriesRegister] = SeriesCode(series);
    s.registers[0x0D00] = kDefaultModelIndex;
    s.registers[0x0D01] = kDefaultVersion;
}

std::uint16_t VirtualDrive::Register(int station, int reg) const
{
    std::lock_guard lock(m_mutex);
    const auto it = m_stations.find(station);
    return it == m_stations.end() ? 0 : it->second.registers[size_t(it->second.Storage(reg))];
}

void VirtualDrive::SetRegister(int station, int reg, std::uint16_t value)
{
    std::lock_guard lock(m_mutex);
    m_stations[station].At(reg) = value;
}

void VirtualDrive::SetSeries(int station, DriveSeries series) { SetRegister(station, kSeriesRegister, SeriesCode(series)); }

void VirtualDrive::SetModelIndex(int station, int modelIndex) { SetRegister(station, 0x0D00, std::uint16_t(modelIndex)); }

void VirtualDrive::SetRunning(int station, bool running)
{
    std::lock_guard lock(m_mutex);
    auto& word = m_stations[station].registers[kStatusRegister];
    word = running ? (word | 1) : (word & ~1);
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
}

void VirtualDrive::AddHandler(Handler handler)
{
    std::lock_guard lock(m_mutex);
    m_handlers.push_back(std::move(handler));
}

std::vector<VirtualDrive::LogEntry> VirtualDrive::Log() const { return m_server.Log(); }

void VirtualDrive::ClearLog() { m_server.ClearLog(); }

std::optional<VirtualDrive::Fault> VirtualDrive::TakeFault(int station, int firstRegister, int lastRegister)
{
    std::lock_guard lock(m_mutex);
    for (auto it = m_faults.begin(); it != m_faults.end(); ++it) {
        if ((it->station != -1 && it->station != station) || lastRegister < it->first || firstRegister > it->last)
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
    const int station = request[0];
    const int function = request[1];
    const int first = Word(request, 2);
    const int last = function == 0x03 || function == 0x10 ? first + std::max(Word(request, 4), 1) - 1 : first;

    std::vector<Handler> handlers;
    bool present;
    {
        std::lock_guard lock(m_mutex);
        handlers = m_handlers;
        present = m_stations.count(station) > 0;
    }
    std::optional<Frame> reply;
    for (const Handler& handler : handlers)
        if ((reply = handler(station, request)))
            break;
    if (!reply)
        reply = BuildReply(station, request);

    const std::optional<Fault> fault = station == 0 || !present ? std::nullopt : TakeFault(station, first, last);
    if (station == 0 || !present || (fault && fault->kind == Fault::NoReply))
        reply = Frame();
    if (fault && !reply->empty()) {
        switch (fault->kind) {
        case Fault::Exception: *reply = ExceptionReply(station, function, fault->exceptionCode); break;
        case Fault::WrongFunction: (*reply)[1] ^= 0x08; break;
        default: break;
        }
    }
    return {*reply, fault.value_or(Fault())};
}

VirtualDrive::Frame VirtualDrive::BuildReply(int station, const Frame& request)
{
    std::lock_guard lock(m_mutex);
    const int function = request[1];
    const int reg = Word(request, 2);
    // Writes to station 0 reach every drive on the line; reads get nothing.
    std::vector<Station*> targets;
    if (station == 0) {
        for (auto& [number, s] : m_stations)
            targets.push_back(&s);
    } else if (auto it = m_stations.find(station); it != m_stations.end()) {
        targets.push_back(&it->second);
    }
    if (targets.empty())
        return {};
    const auto now = DriveDynamics::Clock::now();
    for (Station* s : targets)
        s->dynamics.Advance(now, [s](int r) -> std::uint16_t& { return s->At(r); });

    switch (function) {
    case 0x03: {
        const int count = Word(request, 4);
        if (count < 1 || count > 125)
            return ExceptionReply(station, function, 3);
        Frame reply {std::uint8_t(station), 0x03, std::uint8_t(2 * count)};
        for (int i = 0; i < count; ++i) {
            const std::uint16_t value = targets.front()->At(reg + i);
            reply.push_back(std::uint8_t(value >> 8));
            reply.push_back(std::uint8_t(value & 0xFF));
        }
        return reply;
    }
    case 0x06:
        for (Station* s : targets)
            s->At(reg) = std::uint16_t(Word(request, 4));
        return Frame(request.begin(), request.begin() + 6);
    case 0x10: {
        const int count = Word(request, 4);
        if (count < 1 || count > 123 || request[6] != 2 * count)
            return ExceptionReply(station, function, 3);
        for (Station* s : targets)
            for (int i = 0; i < count; ++i)
                s->At(reg + i) = std::uint16_t(Word(request, 7 + 2 * i));
        return Frame(request.begin(), request.begin() + 6);
    }
    default:
        return ExceptionReply(station, function, 1);
    }
}
