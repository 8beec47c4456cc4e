#include "testing/ptyframeserver.h"
#include "common/modbus.h"
#include "testing/modbusframing.h"

#include <poll.h>
#include <unistd.h>

namespace {

bool CrcMatches(std::span<const std::uint8_t> frame)
{
    const std::uint16_t crc = ModbusCrc16(int(frame.size() - 2), frame.data());
    return frame[frame.size() - 2] == (crc & 0xFF) && frame[frame.size() - 1] == (crc >> 8);
}

// Bytes that never became a request are dropped after this much silence.
constexpr auto kStaleBytes = std::chrono::milliseconds(100);
// Station, function and CRC.
constexpr std::size_t kMinFrame = 4;

} // namespace

PtyFrameServer::PtyFrameServer(RequestLength requestLength, Replier replier)
    : m_requestLength(std::move(requestLength))
    , m_replier(std::move(replier))
{
}

PtyFrameServer::~PtyFrameServer()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
}

void PtyFrameServer::Start()
{
    if (m_pty.IsOpen() && !m_thread.joinable())
        m_thread = std::thread(&PtyFrameServer::Serve, this);
}

std::vector<PtyFrameServer::LogEntry> PtyFrameServer::Log() const
{
    std::lock_guard lock(m_logMutex);
    return {m_log.begin(), m_log.end()};
}

void PtyFrameServer::ClearLog()
{
    std::lock_guard lock(m_logMutex);
    m_log.clear();
}

void PtyFrameServer::SetLogLimit(std::size_t entries)
{
    std::lock_guard lock(m_logMutex);
    m_logLimit = entries;
    while (m_logLimit && m_log.size() > m_logLimit)
        m_log.pop_front();
}

void PtyFrameServer::Serve()
{
    while (!m_stop) {
        pollfd pfd {m_pty.MasterFd(), POLLIN, 0};
        if (::poll(&pfd, 1, 20) > 0 && (pfd.revents & POLLIN)) {
            std::uint8_t chunk[512];
            const ssize_t n = ::read(m_pty.MasterFd(), chunk, sizeof chunk);
            if (n > 0) {
                m_buffer.insert(m_buffer.end(), chunk, chunk + n);
                m_arrival.insert(m_arrival.end(), std::size_t(n), Clock::now());
            }
        }
        Frame frame;
        Clock::time_point received;
        while (TakeFrame(&frame, &received))
            Answer(frame, received);
        if (!m_buffer.empty() && Clock::now() - m_arrival.back() > kStaleBytes) {
            m_buffer.clear(); // a fragment or line noise: no request in it
            m_arrival.clear();
        }
    }
}

std::size_t PtyFrameServer::CompleteRequest(std::span<const std::uint8_t> bytes) const
{
    const int length = m_requestLength(bytes);
    if (length == kLengthByCrc) {
        const std::size_t last = std::min<std::size_t>(bytes.size(), kMaxRtuFrame);
        for (std::size_t end = kMinFrame; end <= last; ++end)
            if (CrcMatches(bytes.first(end)))
                return end;
        return 0;
    }
    if (length < int(kMinFrame) || length > kMaxRtuFrame || std::size_t(length) > bytes.size())
        return 0;
    return CrcMatches(bytes.first(std::size_t(length))) ? std::size_t(length) : 0;
}

bool PtyFrameServer::TakeFrame(Frame* frame, Clock::time_point* received)
{
    // A slave ignores what fails its CRC: a short or damaged frame is
    // skipped byte by byte, so it never swallows the request behind it.
    const std::span<const std::uint8_t> bytes(m_buffer);
    for (std::size_t start = 0; start + kMinFrame <= bytes.size(); ++start) {
        const std::size_t length = CompleteRequest(bytes.subspan(start));
        if (!length)
            continue;
        frame->assign(m_buffer.begin() + long(start), m_buffer.begin() + long(start + length));
        *received = m_arrival[start];
        m_buffer.erase(m_buffer.begin(), m_buffer.begin() + long(start + length));
        m_arrival.erase(m_arrival.begin(), m_arrival.begin() + long(start + length));
        return true;
    }
    return false;
}

void PtyFrameServer::Answer(const Frame& request, Clock::time_point received)
{
    Response response = m_replier(request);
    Frame& reply = response.reply;
    if (response.fault.kind == Fault::NoReply)
        reply.clear();
    if (!reply.empty()) {
        if (response.fault.kind == Fault::Slow)
            std::this_thread::sleep_for(std::chrono::milliseconds(response.fault.delayMs));
        AppendModbusCrc(reply);
        if (response.fault.kind == Fault::BadCrc)
            reply.back() ^= 0xFF;
    }
    {
        // Logged before the reply goes out: a test reads the log as soon as
        // its request returns. The time stamp is taken before the write, so
        // the master cannot have seen the reply any earlier.
        std::lock_guard lock(m_logMutex);
        m_log.push_back({request, reply, received, Clock::now()});
        if (m_logLimit && m_log.size() > m_logLimit)
            m_log.pop_front();
    }
    std::size_t sent = 0;
    while (sent < reply.size()) {
        const ssize_t n = ::write(m_pty.MasterFd(), reply.data() + sent, reply.size() - sent);
        if (n <= 0)
            break;
        sent += std::size_t(n);
    }
}
