// Replies of a drive or copy module, whatever they hold, through the tool's
// serial port (CSerial over a pseudo-terminal) and the link routines that
// read them. The input: a routine, its argument, then the replies in turn,
// each a length byte (bit 7: the responder appends the right CRC) and the
// bytes; a length of 0 leaves a request unanswered.
#include "fuzz/fuzzsupport.h"
#include "fuzz/serialroutines.h"

#include "common/modbus.h"
#include "testing/pty.h"

#include <atomic>
#include <deque>
#include <mutex>
#include <poll.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace fuzz;

namespace {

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

std::deque<Bytes> ParseReplies(const std::uint8_t* data, std::size_t size)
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

struct Line {
    Line() { link.m_pPort = std::make_unique<CDriveSerial>(); }

    Responder responder;
    orca::CDriveLink link; // the main frame's routines, on the tool's port
    CDriveSerial limitedPort {CDriveSerial::ReadLimit::Max160};

    // One port at a time, as a port may be opened exclusively.
    bool Open(CDriveSerial& p)
    {
        (&p == &limitedPort ? *link.m_pPort : limitedPort).Close();
        if (!p.IsOpen() && !p.InitComm(QString::fromStdString(responder.PortPath()), 9600, 8, 0, 1.0))
            return false;
        // Short waits: an unanswered request costs the run little.
        p.SetupReadTimeouts(20, 3);
        return true;
    }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Line* line = new Line; // lives as long as the process: its thread serves every run
    if (size < 2)
        return 0;
    const int routine = data[0] % kSerialRoutines;
    const int arg = data[1];
    line->responder.SetReplies(ParseReplies(data + 2, size - 2));
    orca::CDriveLink& link = line->link;
    CDriveSerial& port = routine == 7 ? line->limitedPort : *link.m_pPort;
    Check(line->Open(port), "the pseudo-terminal opens as a serial port");

    Outcome(RunSerialRoutine(routine, arg, link, line->limitedPort));
    return 0;
}
