#include "testing/virtualdrive.h"
#include "common/modbus.h"

#include <chrono>
#include <poll.h>
#include <unistd.h>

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

} // namespace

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
{
    for (int number : stations)
        InitStation(m_stations[number], series);
    if (m_pty.IsOpen())
        m_thread = std::thread(&VirtualDrive::Serve, this);
}

VirtualDrive::~VirtualDrive()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
}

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
    return it == m_stations.end() ? 0 : it->second.registers[reg & 0xFFFF];
}

void VirtualDrive::SetRegister(int station, int reg, std::uint16_t value)
{
    std::lock_guard lock(m_mutex);
    m_stations[station].registers[reg & 0xFFFF] = value;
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

std::vector<VirtualDrive::LogEntry> VirtualDrive::Log() const
{
    std::lock_guard lock(m_mutex);
    return m_log;
}

void VirtualDrive::ClearLog()
{
    std::lock_guard lock(m_mutex);
    m_log.clear();
}

void VirtualDrive::Serve()
{
    using Clock = std::chrono::steady_clock;
    std::vector<std::uint8_t> buffer;
    auto lastByte = Clock::now();
    while (!m_stop) {
        pollfd pfd {m_pty.MasterFd(), POLLIN, 0};
        if (::poll(&pfd, 1, 20) > 0 && (pfd.revents & POLLIN)) {
            std::uint8_t chunk[512];
            const ssize_t n = ::read(m_pty.MasterFd(), chunk, sizeof chunk);
            if (n > 0) {
                buffer.insert(buffer.end(), chunk, chunk + n);
                lastByte = Clock::now();
            }
        } else if (!buffer.empty() && Clock::now() - lastByte > std::chrono::milliseconds(100)) {
            buffer.clear(); // silence ends a frame; a fragment is line noise
        }
        Frame frame;
        while (TakeFrame(buffer, &frame))
            Answer(frame);
    }
}

bool VirtualDrive::TakeFrame(std::vector<std::uint8_t>& buffer, Frame* frame)
{
    const int length = RequestLength(buffer);
    if (length == 0 || int(buffer.size()) < length)
        return false;
    const std::uint16_t crc = ModbusCrc16(length - 2, buffer.data());
    if (buffer[length - 2] != (crc & 0xFF) || buffer[length - 1] != (crc >> 8)) {
        buffer.clear(); // a slave ignores a frame that fails its CRC
        return false;
    }
    frame->assign(buffer.begin(), buffer.begin() + length);
    buffer.erase(buffer.begin(), buffer.begin() + length);
    return true;
}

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

void VirtualDrive::Answer(const Frame& request)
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
        case Fault::Slow: std::this_thread::sleep_for(std::chrono::milliseconds(fault->delayMs)); break;
        default: break;
        }
    }
    if (!reply->empty()) {
        AppendModbusCrc(*reply);
        if (fault && fault->kind == Fault::BadCrc)
            reply->back() ^= 0xFF;
    }
    {
        // Logged before the reply goes out: a test reads the log as soon as
        // its request returns.
        std::lock_guard lock(m_mutex);
        m_log.push_back({request, *reply});
    }
    if (!reply->empty()) {
        std::size_t sent = 0;
        while (sent < reply->size()) {
            const ssize_t n = ::write(m_pty.MasterFd(), reply->data() + sent, reply->size() - sent);
            if (n <= 0)
                break;
            sent += n;
        }
    }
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

    switch (function) {
    case 0x03: {
        const int count = Word(request, 4);
        if (count < 1 || count > 125)
            return ExceptionReply(station, function, 3);
        Frame reply {std::uint8_t(station), 0x03, std::uint8_t(2 * count)};
        for (int i = 0; i < count; ++i) {
            const std::uint16_t value = targets.front()->registers[(reg + i) & 0xFFFF];
            reply.push_back(std::uint8_t(value >> 8));
            reply.push_back(std::uint8_t(value & 0xFF));
        }
        return reply;
    }
    case 0x06:
        for (Station* s : targets)
            s->registers[reg] = std::uint16_t(Word(request, 4));
        return Frame(request.begin(), request.begin() + 6);
    case 0x10: {
        const int count = Word(request, 4);
        if (count < 1 || count > 123 || request[6] != 2 * count)
            return ExceptionReply(station, function, 3);
        for (Station* s : targets)
            for (int i = 0; i < count; ++i)
                s->registers[(reg + i) & 0xFFFF] = std::uint16_t(Word(request, 7 + 2 * i));
        return Frame(request.begin(), request.begin() + 6);
    }
    default:
        return ExceptionReply(station, function, 1);
    }
}
