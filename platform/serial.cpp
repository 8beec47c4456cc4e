#include "platform/serial.h"
#include "platform/stringtable.h"

#include <cerrno>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <map>

namespace {

bool BaudConstant(int baud, speed_t* speed)
{
    switch (baud) {
    case 1200: *speed = B1200; return true;
    case 2400: *speed = B2400; return true;
    case 4800: *speed = B4800; return true;
    case 9600: *speed = B9600; return true;
    case 19200: *speed = B19200; return true;
    case 38400: *speed = B38400; return true;
    case 57600: *speed = B57600; return true;
    case 115200: *speed = B115200; return true;
    default: return false;
    }
}

using Clock = std::chrono::steady_clock;

int MillisecondsLeft(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? int(left) : 0;
}

// Sleeps to an absolute time of the monotonic clock (steady_clock's on
// Linux): no time spent between reading the clock and sleeping is added,
// and the kernel's usual 50 us of timer slack is not either.
void SleepUntil(Clock::time_point until)
{
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(until.time_since_epoch()).count();
    if (ns <= 0 || Clock::now() >= until)
        return;
    const timespec at {time_t(ns / 1000000000), long(ns % 1000000000)};
    const int slack = ::prctl(PR_GET_TIMERSLACK);
    ::prctl(PR_SET_TIMERSLACK, 1UL);
    while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
    }
    if (slack > 0)
        ::prctl(PR_SET_TIMERSLACK, (unsigned long)slack);
}

// The group that owns the device, by name where it has one.
QString OwningGroup(const QByteArray& path)
{
    struct stat info {};
    if (::stat(path.constData(), &info) != 0)
        return QStringLiteral("dialout");
    group entry {};
    group* found = nullptr;
    char buffer[1024];
    if (::getgrgid_r(info.st_gid, &entry, buffer, sizeof buffer, &found) == 0 && found)
        return QString::fromLocal8Bit(found->gr_name);
    return QString::number(info.st_gid);
}

QString InUseText(const QString& port)
{
    return ToolText(IDS_SERIAL_PORT_IN_USE, "Port %1 is in use by another program or link.\n"
                                            "Close the link that holds it, then try again.")
        .arg(port);
}

QString NoPermissionText(const QString& port, const QString& group)
{
    return ToolText(IDS_SERIAL_NO_PERMISSION,
                    "You may not open port %1.\n"
                    "Users of serial ports need to be members of the group \"%2\" that owns it:\n"
                    "sudo usermod -aG %2 $USER, then log in again.")
        .arg(port, group);
}

constexpr int kExceptionLength = 5; // station, function | 0x80, code, CRC

// Every live port by the link it holds. Never destroyed: a port of static
// storage may go after it would.
struct Links {
    std::mutex mutex;
    std::map<CSerial::LinkId, CSerial*> ports;
    CSerial::LinkId last = 0;
};

Links& AllLinks()
{
    static auto* links = new Links;
    return *links;
}

} // namespace

CSerial::CSerial() { TakeNewLink(); }

CSerial::~CSerial()
{
    Close();
    Links& links = AllLinks();
    std::lock_guard lock(links.mutex);
    links.ports.erase(m_link);
}

void CSerial::TakeNewLink()
{
    Links& links = AllLinks();
    std::lock_guard lock(links.mutex);
    links.ports.erase(m_link);
    m_link = ++links.last;
    links.ports[m_link] = this;
}

CSerial* CSerial::Holding(LinkId link)
{
    Links& links = AllLinks();
    std::lock_guard lock(links.mutex);
    const auto found = links.ports.find(link);
    return found == links.ports.end() ? nullptr : found->second;
}

void CSerial::EndLink()
{
    Close();
    TakeNewLink();
}

BOOL CSerial::InitComm(const QString& port, int baud, int dataBits, int parity, double stopBits, int, int)
{
    std::lock_guard lock(m_mutex);
    Close();
    TakeNewLink();
    m_openError = OpenError::Other;
    m_openFailure.clear();
    m_openReason.clear();
    if (port.isEmpty())
        return FALSE;
    // Any other failure names the port and the system's reason.
    const auto fail = [this, &port](int error) {
        m_openReason = port + QStringLiteral(": ") + qt_error_string(error);
        return FALSE;
    };
    speed_t speed;
    if (!BaudConstant(baud, &speed) || (dataBits != 7 && dataBits != 8) || parity < 0 || parity > 2
        || (stopBits != 1.0 && stopBits != 2.0))
        return fail(EINVAL);

    const QByteArray path = port.toLocal8Bit();
    const int fd = ::open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (error == EACCES || error == EPERM) {
            m_openError = OpenError::NoPermission;
            m_openFailure = NoPermissionText(port, OwningGroup(path));
        } else if (error == EBUSY) {
            m_openError = OpenError::InUse;
            m_openFailure = InUseText(port);
        }
        return fail(error);
    }
    // One program per port: two that share a line steal each other's reply
    // bytes. The lock holds against every program that asks for it (root
    // included); the exclusive mode refuses other openers outright.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        m_openError = OpenError::InUse;
        m_openFailure = InUseText(port);
        return FALSE;
    }
    termios tio {};
    if (::tcgetattr(fd, &tio) != 0) {
        const int error = errno;
        ::close(fd);
        return fail(error);
    }
    ::cfmakeraw(&tio);
    tio.c_cflag |= CLOCAL | CREAD;
    tio.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
    tio.c_cflag |= dataBits == 7 ? CS7 : CS8;
    if (parity != 0)
        tio.c_cflag |= PARENB | (parity == 1 ? PARODD : 0);
    if (stopBits == 2.0)
        tio.c_cflag |= CSTOPB;
    tio.c_iflag &= ~(IXON | IXOFF | IXANY);
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    ::cfsetispeed(&tio, speed);
    ::cfsetospeed(&tio, speed);
    if (::tcsetattr(fd, TCSANOW, &tio) != 0) {
        const int error = errno;
        ::close(fd);
        return fail(error);
    }
    ::ioctl(fd, TIOCEXCL);
    ::tcflush(fd, TCIOFLUSH);
    m_fd = fd;
    m_settings = {port, baud, dataBits, parity, int(stopBits)};
    m_openError = OpenError::None;
    m_lineDirty = false;
    m_lostResult = ERR_NONE;
    m_lastActivity = Clock::now();

    const int bitsPerChar = 1 + dataBits + (parity ? 1 : 0) + int(stopBits);
    // Four character times of silence end a reply, never less than 50 ms:
    // USB adapters deliver in bursts.
    m_gapMs = std::max(50, 4 * bitsPerChar * 1000 / baud + 1);
    // Modbus RTU: 3.5 character times between frames, fixed at 1.75 ms
    // above 19200 baud.
    m_frameSilence = baud > 19200 ? std::chrono::microseconds(1750)
                                  : std::chrono::microseconds((35 * bitsPerChar * 1000000LL / baud + 9) / 10);
    return TRUE;
}

QString CSerial::OpenFailureText(const QString& usualText) const
{
    if (!m_openFailure.isEmpty())
        return m_openFailure;
    return m_openReason.isEmpty() ? usualText : usualText + u'\n' + m_openReason;
}

void CSerial::Close()
{
    std::lock_guard lock(m_mutex);
    if (m_fd >= 0) {
        // The exclusive mode outlives the descriptor while others hold the
        // device open (a pseudo-terminal's other end): end it ourselves.
        ::ioctl(m_fd, TIOCNXCL);
        ::close(m_fd);
    }
    m_fd = -1;
}

bool CSerial::IsOpen() const
{
    std::lock_guard lock(m_mutex);
    return m_fd >= 0;
}

CSerial::LineSettings CSerial::OpenSettings() const
{
    std::lock_guard lock(m_mutex);
    return m_fd >= 0 ? m_settings : LineSettings {};
}

void CSerial::SetupReadTimeouts(int replyTimeoutMs, int characterGapMs)
{
    std::lock_guard lock(m_mutex);
    m_replyTimeoutMs = replyTimeoutMs;
    m_gapMs = characterGapMs;
}

void CSerial::PurgeReceive()
{
    std::lock_guard lock(m_mutex);
    if (m_fd >= 0)
        ::tcflush(m_fd, TCIFLUSH);
}

void CSerial::SetSendObserver(SendObserver observer)
{
    std::lock_guard lock(m_mutex);
    m_sendObserver = std::move(observer);
}

bool CSerial::SendFrame(const BYTE* data, unsigned long length, unsigned long* written, unsigned long timeoutMs,
                        std::chrono::microseconds pause)
{
    // A frame that follows the last one too closely merges with it on the
    // line. Counted from the last byte, not from when we got round to it.
    const auto quiet = m_frameSilence + std::max(pause, std::chrono::microseconds::zero());
    SleepUntil(m_lastActivity + quiet);
    if (m_sendObserver)
        m_sendObserver(data, length, quiet);

    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    unsigned long sent = 0;
    while (sent < length) {
        const ssize_t n = ::write(m_fd, data + sent, length - sent);
        if (n > 0) {
            sent += n;
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            break;
        pollfd pfd {m_fd, POLLOUT, 0};
        if (::poll(&pfd, 1, MillisecondsLeft(deadline)) <= 0)
            break;
    }
    if (written)
        *written = sent;
    // The reply time-out starts once the request has left the line: a long
    // frame at a low rate takes hundreds of milliseconds.
    ::tcdrain(m_fd);
    m_lastActivity = Clock::now();
    if (sent != length)
        return false;
    FrameSent(data, length);
    return true;
}

void CSerial::FrameSent(const BYTE*, unsigned long) {}

BOOL CSerial::Write(const BYTE* data, unsigned long length, unsigned long* written, void*, unsigned long timeoutMs)
{
    std::lock_guard lock(m_mutex);
    if (written)
        *written = 0;
    if (m_fd < 0)
        return FALSE;
    return SendFrame(data, length, written, timeoutMs) ? TRUE : FALSE;
}

bool CSerial::WaitReadable(int timeoutMs) const
{
    pollfd pfd {m_fd, POLLIN, 0};
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const int r = ::poll(&pfd, 1, MillisecondsLeft(deadline));
        if (r > 0)
            return (pfd.revents & POLLIN) != 0;
        if (r == 0 || errno != EINTR)
            return false;
    }
}

int CSerial::ReadSome(BYTE* buffer, unsigned long length, int firstTimeoutMs,
                      const std::function<bool(unsigned long)>& complete)
{
    unsigned long got = 0;
    while (got < length) {
        if (!WaitReadable(got == 0 ? firstTimeoutMs : m_gapMs))
            break;
        const ssize_t n = ::read(m_fd, buffer + got, length - got);
        if (n > 0) {
            got += n;
            m_lastActivity = Clock::now();
        } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
            break;
        }
        if (complete && complete(got))
            break;
    }
    return int(got);
}

int CSerial::Read(BYTE* buffer, unsigned long length)
{
    std::lock_guard lock(m_mutex);
    if (m_fd < 0)
        return 0;
    return ReadSome(buffer, length, m_replyTimeoutMs);
}

int CSerial::CheckReplyCrc(const BYTE*, unsigned) const { return 1; }

void CSerial::DiscardLateBytes()
{
    if (m_lineDirty) {
        // Wait for a short silence, however long a babbling line keeps on.
        const int quietMs = std::max(m_gapMs, m_replyTimeoutMs / 2);
        const auto giveUp = Clock::now() + std::chrono::milliseconds(2 * m_replyTimeoutMs);
        BYTE scrap[256];
        while (WaitReadable(std::min(quietMs, std::max(1, MillisecondsLeft(giveUp))))) {
            if (::read(m_fd, scrap, sizeof scrap) > 0)
                m_lastActivity = Clock::now();
            if (Clock::now() >= giveUp)
                break;
        }
        m_lineDirty = false;
    }
    ::tcflush(m_fd, TCIFLUSH);
}

int CSerial::CommandSend(const BYTE* request, unsigned long requestLength, BYTE* reply, unsigned long expectedLength)
{
    return CommandSendAfter({}, request, requestLength, reply, expectedLength);
}

int CSerial::LostResult() const
{
    std::lock_guard lock(m_mutex);
    return m_lostResult;
}

bool CSerial::Sends(Watch watch) const { return IsOpen() && (watch == Watch::No || LostResult() == ERR_NONE); }

void CSerial::ClearLost()
{
    std::lock_guard lock(m_mutex);
    m_lostResult = ERR_NONE;
}

int CSerial::CommandSendAfter(std::chrono::microseconds pause, const BYTE* request, unsigned long requestLength,
                              BYTE* reply, unsigned long expectedLength, Watch watch, Exchanged* exchanged)
{
    Exchanged none;
    if (!exchanged)
        exchanged = &none;
    *exchanged = {};
    std::lock_guard lock(m_mutex);
    if (watch == Watch::No)
        return Exchange(pause, request, requestLength, reply, expectedLength, exchanged);
    if (m_lostResult != ERR_NONE)
        return m_lostResult;
    const int result = Exchange(pause, request, requestLength, reply, expectedLength, exchanged);
    if (result == ERR_CRC || result == ERR_TIMEOUT || result == ERR_DATA)
        m_lostResult = result;
    return result;
}

namespace {
CSerial::FarEndBehind& FarEndBehindHook()
{
    static CSerial::FarEndBehind behind;
    return behind;
}
} // namespace

void CSerial::SetFarEndBehind(FarEndBehind behind) { FarEndBehindHook() = std::move(behind); }

int CSerial::Exchange(std::chrono::microseconds pause, const BYTE* request, unsigned long requestLength, BYTE* reply,
                      unsigned long expectedLength, Exchanged* exchanged)
{
    if (m_fd < 0)
        return ERR_TIMEOUT;
    DiscardLateBytes();
    const auto sendingBegan = Clock::now();
    if (!SendFrame(request, requestLength, nullptr, 800, pause))
        return ERR_DATA;
    exchanged->sent = true;

    const auto isException = [&](unsigned long got) {
        return got == kExceptionLength && got < expectedLength && requestLength >= 2 && reply[0] == request[0]
            && reply[1] == (request[1] | 0x80) && CheckReplyCrc(reply, kExceptionLength);
    };
    unsigned long got = ReadSome(reply, expectedLength, m_replyTimeoutMs, isException);
    // A far end that has not yet taken the request up has not left it
    // unanswered.
    constexpr auto kLongestBehind = std::chrono::seconds(20);
    const FarEndBehind& behind = FarEndBehindHook();
    while (got == 0 && behind && Clock::now() - sendingBegan < kLongestBehind && behind(m_settings.port, sendingBegan))
        got = ReadSome(reply, expectedLength, m_gapMs, isException);
    exchanged->received = got;
    if (isException(got))
        return ERR_NONE;
    // Whatever went wrong, more bytes of it may still be on their way.
    m_lineDirty = true;
    if (got == 0)
        return ERR_TIMEOUT;
    if (got < expectedLength)
        return ERR_DATA;
    if (!CheckReplyCrc(reply, unsigned(expectedLength)))
        return ERR_CRC;
    // A sound frame of another station or function answers some other
    // request (a late reply): it is no answer to this one.
    if (requestLength >= 2 && (reply[0] != request[0] || reply[1] != request[1]))
        return ERR_DATA;
    m_lineDirty = false;
    return ERR_NONE;
}
