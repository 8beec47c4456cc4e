#pragma once
// The line side of a simulated serial slave: serves the master end of a
// pseudo-terminal on its own thread, cuts the byte stream into requests,
// skips bytes that belong to no request with a valid CRC and sends each
// reply with its CRC.
#include "testing/pty.h"
#include "testing/requestframer.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

class PtyFrameServer {
public:
    using Frame = std::vector<std::uint8_t>;
    using Clock = std::chrono::steady_clock;

    // WrongEcho: a read's reply whose byte count names one register more,
    // a write's echo of the next register. CutShort: only the reply's first
    // bytes (CRC included) reach the line, as when the end of a frame is lost.
    struct Fault {
        enum Kind { None, NoReply, BadCrc, WrongFunction, Exception, Slow, WrongEcho, CutShort };
        Kind kind = None;
        int exceptionCode = 0; // Exception
        int delayMs = 0;       // Slow
        int keptBytes = 0;     // CutShort
        bool writesOnly = false; // hits only requests that write (functions 06 and 16)
    };

    struct LogEntry {
        Frame request;
        Frame reply; // as sent, CRC included; empty when nothing was answered
        Clock::time_point received; // the request's first byte came in
        Clock::time_point answered; // the reply started out (or the request
                                    // was passed over)
    };

    // Length of the request at the front of the bytes (CRC included); 0
    // while more bytes are needed to tell; kLengthByCrc (modbusframing.h)
    // when the first CRC that matches ends it.
    using RequestLength = std::function<int(std::span<const std::uint8_t> bytes)>;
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

    // Whether the server of the device path has not yet decided on a
    // request whose sending began at sent: its thread is held up, so an
    // answer may still come (CSerial::SetFarEndBehind). False for a path
    // no server serves.
    static bool Behind(const std::string& path, Clock::time_point sent);

    std::vector<LogEntry> Log() const;
    void ClearLog();
    // Keeps only the newest entries (0: all), for a server that runs long.
    void SetLogLimit(std::size_t entries);

private:
    void Serve();
    void Answer(const Frame& request, Clock::time_point received);

    PtyPair m_pty;
    Replier m_replier;
    // Bytes received and not yet taken as a request.
    RequestFramer m_framer;
    mutable std::mutex m_logMutex;
    std::deque<LogEntry> m_log;
    std::size_t m_logLimit = 0;
    std::atomic<bool> m_stop {false};
    // When the last request decided on came in.
    std::atomic<Clock::time_point> m_lastDecided {Clock::time_point {}};
    std::thread m_thread;
};
