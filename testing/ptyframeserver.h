#pragma once
// The line side of a simulated serial slave: serves the master end of a
// pseudo-terminal on its own thread, cuts the byte stream into requests,
// ignores those that fail their CRC and sends each reply with its CRC.
#include "testing/pty.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class PtyFrameServer {
public:
    using Frame = std::vector<std::uint8_t>;

    struct Fault {
        enum Kind { None, NoReply, BadCrc, WrongFunction, Exception, Slow };
        Kind kind = None;
        int exceptionCode = 0; // Exception
        int delayMs = 0;       // Slow
    };

    struct LogEntry {
        Frame request;
        Frame reply; // as sent, CRC included; empty when nothing was answered
    };

    // Length of the request at the front of the buffer; 0 while more bytes
    // are needed to tell.
    using RequestLength = std::function<int(const Frame& buffer)>;
    // The reply to a request (without CRC; empty answers nothing) and the
    // fault to send it with. The server applies NoReply, Slow and BadCrc; the
    // kinds that change the reply's content are the replier's.
    struct Response {
        Frame reply;
        Fault fault;
    };
    using Replier = std::function<Response(const Frame& request)>;

    PtyFrameServer(RequestLength requestLength, Replier replier);
    ~PtyFrameServer();
    PtyFrameServer(const PtyFrameServer&) = delete;
    PtyFrameServer& operator=(const PtyFrameServer&) = delete;

    // Starts serving; the owner calls it once the state the replier reads is
    // ready.
    void Start();
    bool IsRunning() const { return m_thread.joinable(); }
    // The device path the tool opens.
    const std::string& PortPath() const { return m_pty.SlavePath(); }

    std::vector<LogEntry> Log() const;
    void ClearLog();

private:
    void Serve();
    // Splits a complete request off the front of the buffer; false when more
    // bytes are needed.
    bool TakeFrame(Frame& buffer, Frame* frame);
    void Answer(const Frame& request);

    PtyPair m_pty;
    RequestLength m_requestLength;
    Replier m_replier;
    mutable std::mutex m_logMutex;
    std::vector<LogEntry> m_log;
    std::atomic<bool> m_stop {false};
    std::thread m_thread;
};
