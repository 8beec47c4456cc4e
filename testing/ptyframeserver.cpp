#include "testing/ptyframeserver.h"
#include "common/modbus.h"

#include <chrono>
#include <poll.h>
#include <unistd.h>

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
    return m_log;
}

void PtyFrameServer::ClearLog()
{
    std::lock_guard lock(m_logMutex);
    m_log.clear();
}

void PtyFrameServer::Serve()
{
    using Clock = std::chrono::steady_clock;
    Frame buffer;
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

bool PtyFrameServer::TakeFrame(Frame& buffer, Frame* frame)
{
    const int length = m_requestLength(buffer);
    if (length < 3 || int(buffer.size()) < length)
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

void PtyFrameServer::Answer(const Frame& request)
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
        // its request returns.
        std::lock_guard lock(m_logMutex);
        m_log.push_back({request, reply});
    }
    if (!reply.empty()) {
        std::size_t sent = 0;
        while (sent < reply.size()) {
            const ssize_t n = ::write(m_pty.MasterFd(), reply.data() + sent, reply.size() - sent);
            if (n <= 0)
                break;
            sent += n;
        }
    }
}
