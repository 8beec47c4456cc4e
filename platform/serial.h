#pragma once
// A serial port driven the way the tools drive a drive: one request out,
// the reply collected by its expected length, blocking the caller. The port
// is the program's alone while it is open, and the line keeps the Modbus RTU
// rules: silence between frames, replies only from the addressed station.
#include "platform/wintypes.h"

#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>

// Ids of the open-failure texts in the running tool's string table; "%1"
// stands for the port, "%2" for the group that owns it.
enum SerialStringId : unsigned {
    IDS_SERIAL_PORT_IN_USE = 62900,
    IDS_SERIAL_NO_PERMISSION = 62901,
};

// Results of CommandSend.
enum ErrType : int {
    ERR_NONE = 0,
    ERR_CRC = 1,
    ERR_TIMEOUT = 2,
    ERR_DATA = 3,
};

// What one exchange put on the line and got back: whether the whole request
// left, and how many bytes of a reply came in (held in the reply buffer).
// What a request did is judged from these, never from the send result.
struct Exchanged {
    bool sent = false;
    unsigned long received = 0;
};

class CSerial {
public:
    // Why the last InitComm failed.
    enum class OpenError { None, InUse, NoPermission, Other };

    CSerial();
    virtual ~CSerial();
    CSerial(const CSerial&) = delete;
    CSerial& operator=(const CSerial&) = delete;

    // Opens the device (/dev/ttyUSB0) for this program alone, with the line
    // settings: baud 1200 to 115200, data bits 7 or 8, parity 0 none / 1 odd
    // / 2 even, stop bits 1.0 or 2.0. The queue sizes are accepted for the
    // callers' sake; the kernel sizes its own buffers. Non-zero when the
    // port is open.
    virtual BOOL InitComm(const QString& port, int baud, int dataBits, int parity, double stopBits,
                          int inQueue = 2048, int outQueue = 2048);
    virtual void Close();
    bool IsOpen() const;

    // Each opening of a port is a link of its own, numbered afresh the
    // process over. A failure met on a link carries its number and acts on
    // the port only while the port holds that link: a Close keeps it (a
    // link dropped over its failure is still the one the failure speaks
    // of); opening again, EndLink or the port's end give it up.
    using LinkId = std::uint64_t; // 0: no port
    LinkId Link() const { return m_link; }
    static LinkId LinkOf(const CSerial* port) { return port ? port->Link() : 0; }
    // The port that holds link, or null: never one that has gone.
    static CSerial* Holding(LinkId link);
    // Closes the port as Unlink does: a failure of its link is no longer
    // its to act on.
    void EndLink();
    // The port and the line settings it was opened with; all empty and 0
    // while it is closed.
    struct LineSettings {
        QString port;
        int baud = 0;
        int dataBits = 0;
        int parity = 0;
        int stopBits = 0;
    };
    LineSettings OpenSettings() const;
    OpenError LastOpenError() const { return m_openError; }
    // The message for a port that is in use or not permitted, in the
    // running tool's words (English where its table has none); for any
    // other failure usualText (the tool's own "cannot open" text) followed
    // by the port and the system's reason.
    QString OpenFailureText(const QString& usualText) const;

    // Sends a whole buffer; false when it could not be sent within timeoutMs.
    virtual BOOL Write(const BYTE* data, unsigned long length, unsigned long* written = nullptr,
                       void* overlapped = nullptr, unsigned long timeoutMs = 800);
    // Reads up to length bytes, waiting at most the reply time-out for the
    // first and the character gap for the next; returns the count read.
    virtual int Read(BYTE* buffer, unsigned long length);
    // Sends a request and collects a reply of expectedLength bytes into reply
    // (which holds at least that many). The reply must come from the
    // request's station with its function: a shorter Modbus exception reply
    // (function | 0x80) whose check passes is handed back with ERR_NONE; a
    // frame of another station or function is ERR_DATA.
    virtual int CommandSend(const BYTE* request, unsigned long requestLength, BYTE* reply,
                            unsigned long expectedLength);
    // How an exchange meets a lost link. The live windows' exchanges (their
    // polls and the clicks in them) are watched: the first that fails marks
    // the link lost, and every watched exchange after it, from any thread,
    // is refused with that failure's result without going on the line until
    // the loss has been said (ClearLost) or the port opens again. A lost link
    // costs one time-out, not one per window and thread.
    enum class Watch { No, Yes };
    // CommandSend with a pause for the drive on top of the line's silence,
    // both counted from the last byte on the line; exchanged, where given,
    // gets what went out and came back.
    int CommandSendAfter(std::chrono::microseconds pause, const BYTE* request, unsigned long requestLength,
                         BYTE* reply, unsigned long expectedLength, Watch watch = Watch::No,
                         Exchanged* exchanged = nullptr);
    // The result of the watched exchange that lost the link; 0 while it is not lost.
    int LostResult() const;
    // A request of that watch goes on the line now: the port is open, and a
    // lost link does not refuse a watched one.
    bool Sends(Watch watch) const;
    void ClearLost();
    // Whether the far end of a port may not yet have taken up a request
    // whose sending began at sent (a simulated drive's thread held up on a
    // loaded machine): while it says so, an overdue reply is waited for on,
    // a while at most, so that a late reply is not taken for a lost one.
    // Only tests set it; process-wide.
    using FarEndBehind = std::function<bool(const QString& port, std::chrono::steady_clock::time_point sent)>;
    static void SetFarEndBehind(FarEndBehind behind);
    // The reply check: non-zero accepts a received frame. Accepts all here.
    virtual int CheckReplyCrc(const BYTE* frame, unsigned length) const;

    // First-byte time-out of a reply and the silence that ends one.
    void SetupReadTimeouts(int replyTimeoutMs, int characterGapMs);
    int ReplyTimeout() const { return m_replyTimeoutMs; }
    // Drops whatever has arrived and not been read.
    void PurgeReceive();
    // The 3.5 character times of silence kept before every frame.
    std::chrono::microseconds FrameSilence() const { return m_frameSilence; }
    // Told of every frame as it goes out, with the quiet time the link kept
    // before it (silence and pause); tests check what the link decided.
    using SendObserver = std::function<void(const BYTE* frame, unsigned long length, std::chrono::microseconds quiet)>;
    void SetSendObserver(SendObserver observer);

    // Held for every exchange, so frames of two threads never interleave.
    std::recursive_mutex& Mutex() { return m_mutex; }

protected:
    // Every whole frame that has left the line, whichever call sent it.
    virtual void FrameSent(const BYTE* data, unsigned long length);

private:
    using Clock = std::chrono::steady_clock;

    bool WaitReadable(int timeoutMs) const;
    // Collects up to length bytes; complete(count) may end the wait early.
    int ReadSome(BYTE* buffer, unsigned long length, int firstTimeoutMs,
                 const std::function<bool(unsigned long)>& complete = {});
    // Sends a frame once the line has been quiet for its silence and the
    // pause, and returns once the frame has left.
    bool SendFrame(const BYTE* data, unsigned long length, unsigned long* written, unsigned long timeoutMs,
                   std::chrono::microseconds pause = {});
    // Before a request: bytes still coming after a failed exchange (a late
    // reply) are waited out and dropped with everything unread.
    void DiscardLateBytes();
    // One request and its reply, the lock held.
    int Exchange(std::chrono::microseconds pause, const BYTE* request, unsigned long requestLength, BYTE* reply,
                 unsigned long expectedLength, Exchanged* exchanged);

    // A new link for this port; the one it held is nobody's.
    void TakeNewLink();

    int m_fd = -1;
    LinkId m_link = 0;
    LineSettings m_settings; // of the open port
    OpenError m_openError = OpenError::None;
    QString m_openFailure; // the text for InUse and NoPermission
    QString m_openReason;  // "port: the system's reason" for the others
    int m_replyTimeoutMs = 500;
    int m_gapMs = 50;
    // 3.5 character times of silence before a frame (1750 us above 19200 baud).
    std::chrono::microseconds m_frameSilence {1750};
    Clock::time_point m_lastActivity; // the last byte received, or the end of sending
    SendObserver m_sendObserver;
    bool m_lineDirty = false;         // the last exchange may still bring bytes
    int m_lostResult = ERR_NONE;      // of the watched exchange that lost the link
    mutable std::recursive_mutex m_mutex;
};
