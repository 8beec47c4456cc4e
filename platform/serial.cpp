#include "platform/serial.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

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

} // namespace

CSerial::CSerial() = default;

CSerial::~CSerial() { Close(); }

BOOL CSerial::InitComm(const QString& port, int baud, int dataBits, int parity, double stopBits, int, int)
{
    std::lock_guard lock(m_mutex);
    Close();
    speed_t speed;
    if (port.isEmpty() || !BaudConstant(baud, &speed) || (dataBits != 7 && dataBits != 8) || parity < 0
        || parity > 2 || (stopBits != 1.0 && stopBits != 2.0))
        return FALSE;

    const int fd = ::open(port.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return FALSE;
    termios tio {};
    if (::tcgetattr(fd, &tio) != 0) {
        ::close(fd);
        return FALSE;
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
        ::close(fd);
        return FALSE;
    }
    ::tcflush(fd, TCIOFLUSH);
    m_fd = fd;
    // Four character times of silence end a reply, never less than 50 ms:
    // USB adapters deliver in bursts.
    const int bitsPerChar = 1 + dataBits + (parity ? 1 : 0) + int(stopBits);
    m_gapMs = std::max(50, 4 * bitsPerChar * 1000 / baud + 1);
    return TRUE;
}

void CSerial::Close()
{
    std::lock_guard lock(m_mutex);
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

bool CSerial::IsOpen() const
{
    std::lock_guard lock(m_mutex);
    return m_fd >= 0;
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

BOOL CSerial::Write(const BYTE* data, unsigned long length, unsigned long* written, void*, unsigned long timeoutMs)
{
    std::lock_guard lock(m_mutex);
    if (written)
        *written = 0;
    if (m_fd < 0)
        return FALSE;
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
    return sent == length ? TRUE : FALSE;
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
        if (n > 0)
            got += n;
        else if (n == 0 || (errno != EAGAIN && errno != EINTR))
            break;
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

int CSerial::CommandSend(const BYTE* request, unsigned long requestLength, BYTE* reply, unsigned long expectedLength)
{
    std::lock_guard lock(m_mutex);
    if (m_fd < 0)
        return ERR_TIMEOUT;
    ::tcflush(m_fd, TCIFLUSH); // a late reply to an earlier request must not pass for this one
    if (!Write(request, requestLength))
        return ERR_DATA;

    // An exception reply is five bytes: station, function | 0x80, code, CRC.
    constexpr unsigned kExceptionLength = 5;
    const auto isException = [&](unsigned long got) {
        return got == kExceptionLength && got < expectedLength && (reply[1] & 0x80)
            && CheckReplyCrc(reply, kExceptionLength);
    };
    const unsigned long got = ReadSome(reply, expectedLength, m_replyTimeoutMs, isException);
    if (isException(got))
        return ERR_NONE;
    if (got == 0)
        return ERR_TIMEOUT;
    if (got < expectedLength)
        return ERR_DATA;
    return CheckReplyCrc(reply, unsigned(expectedLength)) ? ERR_NONE : ERR_CRC;
}
