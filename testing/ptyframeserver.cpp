#include "testing/ptyframeserver.h"
#include "common/modbus.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <poll.h>
#include <unistd.h>

namespace {
// A silence this long ends a frame. The tools' own reader waits as long:
// bytes that left a sender together may come in bursts, and a request cut by
// a pause is lost. The drive does not wait for it to answer a request; only
// bytes that may still be a request make a later one wait.
constexpr auto kFrameSilence = std::chrono::milliseconds(50);
} // namespace

PtyFrameServer::PtyFrameServer(RequestLength requestLength, Replier replier)
    : m_replier(std::move(replier))
    , m_framer(std::move(requestLength))
{
}

namespace {
// The servers serving, by device path.
std::mutex g_servingMutex;
std::map<std::string, const PtyFrameServer*>& Serving()
{
    static std::map<std::string, const PtyFrameServer*> serving;
    return serving;
}
} // namespace

PtyFrameServer::~PtyFrameServer()
{
    {
        std::lock_guard lock(g_servingMutex);
        std::erase_if(Serving(), [this](const auto& served) { return served.second == this; });
    }
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
}

void PtyFrameServer::Start()
{
    if (!m_pty.IsOpen() || m_thread.joinable())
        return;
    m_thread = std::thread(&PtyFrameServer::Serve, this);
    std::lock_guard lock(g_servingMutex);
    Serving()[m_pty.SlavePath()] = this;
}

bool PtyFrameServer::Behind(const std::string& path, Clock::time_point sent)
{
    std::lock_guard lock(g_servingMutex);
    const auto served = Serving().find(path);
    return served != Serving().end() && served->second->m_lastDecided.load() < sent;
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
            if (n > 0)
                m_framer.Append(std::span<const std::uint8_t>(chunk, std::size_t(n)), Clock::now());
        } else if (m_framer.Pending() && Clock::now() - m_framer.LastArrival() >= kFrameSilence) {
            // Nothing came in since the last read, however late this thread
            // ran: the line has really been quiet that long.
            m_framer.LineQuiet();
        }
        Frame frame;
        Clock::time_point received;
        while (m_framer.Take(&frame, &received))
            Answer(frame, received);
    }
}

void PtyFrameServer::Answer(const Frame& request, Clock::time_point received)
{
    Response response = m_replier(request);
    // Decided: a reply sent late on purpose (Slow) is late, not held up.
    m_lastDecided = received;
    Frame& reply = response.reply;
    if (response.fault.kind == Fault::NoReply)
        reply.clear();
    if (!reply.empty()) {
        if (response.fault.kind == Fault::Slow)
            std::this_thread::sleep_for(std::chrono::milliseconds(response.fault.delayMs));
        AppendModbusCrc(reply);
        if (response.fault.kind == Fault::BadCrc)
            reply.back() ^= 0xFF;
        if (response.fault.kind == Fault::CutShort && reply.size() > std::size_t(std::max(0, response.fault.keptBytes)))
            reply.resize(std::size_t(std::max(0, response.fault.keptBytes)));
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
