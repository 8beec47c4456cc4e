#pragma once
// The far end of a pseudo-terminal for the reply targets: it answers each
// whole request the tool sends with the next of the replies it was given.
#include "fuzz/fuzzsupport.h"

#include "common/modbus.h"
#include "testing/pty.h"

#include <atomic>
#include <deque>
#include <mutex>
#include <poll.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fuzz {

using Bytes = std::vector<BYTE>;

// The other end of the line: answers each whole request with the next reply.
class Responder {
public:
    Responder()
        : m_thread([this] { Serve(); })
    {
    }
    ~Responder()
    {
        m_stop = true;
        m_thread.join();
    }

    const std::string& PortPath() const { return m_pty.SlavePath(); }

    void SetReplies(std::deque<Bytes> replies)
    {
        std::lock_guard lock(m_mutex);
        BYTE drain[256];
        while (::read(m_pty.MasterFd(), drain, sizeof drain) > 0) {
        }
        m_pending.clear();
        m_replies = std::move(replies);
    }

private:
    // Requests of a drive: 8 bytes, or 9 + n for a write of n bytes; of the
    // copy module (address 0xFA, one byte more): 9, or 10 + n.
    static std::size_t RequestLength(const Bytes& b)
    {
        const std::size_t extra = !b.empty() && b[0] == 0xFA ? 1 : 0;
        if (b.size() < 2 + extra)
            return 0;
        if (b[1 + extra] != 0x10)
            return 8 + extra;
        return b.size() < 7 + extra ? 0 : 9 + extra + b[6 + extra];
    }

    void Serve()
    {
        while (!m_stop) {
            pollfd pfd {m_pty.MasterFd(), POLLIN, 0};
            if (::poll(&pfd, 1, 5) <= 0)
                continue;
            std::lock_guard lock(m_mutex);
            BYTE chunk[512];
            const ssize_t n = ::read(m_pty.MasterFd(), chunk, sizeof chunk);
            if (n > 0)
                m_pending.insert(m_pending.end(), chunk, chunk + n);
            for (std::size_t length; (length = RequestLength(m_pending)) && m_pending.size() >= length;) {
                m_pending.erase(m_pending.begin(), m_pending.begin() + std::ptrdiff_t(length));
                if (m_replies.empty())
                    continue;
                const Bytes reply = std::move(m_replies.front());
                m_replies.pop_front();
                if (!reply.empty() && ::write(m_pty.MasterFd(), reply.data(), reply.size()) < 0) {
                    // a full line drops the reply, as a noisy line would
                }
            }
        }
    }

    PtyPair m_pty;
    std::mutex m_mutex;
    Bytes m_pending;
    std::deque<Bytes> m_replies;
    std::atomic<bool> m_stop {false};
    std::thread m_thread;
};

inline std::deque<Bytes> ParseReplies(const std::uint8_t* data, std::size_t size)
{
    std::deque<Bytes> replies;
    for (std::size_t i = 0; i < size;) {
        const std::size_t length = std::min<std::size_t>(data[i] & 0x7F, size - i - 1);
        Bytes reply(data + i + 1, data + i + 1 + length);
        if ((data[i] & 0x80) && !reply.empty())
            AppendModbusCrc(reply);
        replies.push_back(std::move(reply));
        i += 1 + length;
    }
    return replies;
}

} // namespace fuzz
