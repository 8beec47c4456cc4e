// line-proxy: a serial line between two pseudo-terminals. A tool opens the
// port it prints; each byte reaches the drive's port (and back) one
// character time after it started on the line, as on a real wire at that
// rate. The line is half duplex: one byte at a time, in either direction, in
// the order the bytes were sent. On SIGTERM or SIGINT it writes each byte's
// times (CLOCK_MONOTONIC nanoseconds) to the log and ends:
//   "> start end XX sent written" from the tool, "< ..." from the drive:
// start and end on the line, and when the byte was handed to the line and
// when it was passed on (the proxy's own lateness).
#include "testing/pty.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sched.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {

volatile sig_atomic_t g_stop = 0;

void Stop(int) { g_stop = 1; }

std::int64_t Now()
{
    timespec t {};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return std::int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

struct Byte {
    bool fromTool;
    std::uint8_t value;
    std::int64_t sent;  // when it was handed to the line
    std::int64_t start; // on the line
    std::int64_t end;   // delivered
    std::int64_t written;
};

int Usage()
{
    std::fprintf(stderr, "usage: line-proxy --baud N [--bits N] --log FILE DRIVE-PORT\n");
    return 2;
}

bool RawPort(int fd)
{
    termios tio {};
    if (::tcgetattr(fd, &tio) != 0)
        return false;
    ::cfmakeraw(&tio);
    return ::tcsetattr(fd, TCSANOW, &tio) == 0;
}

bool WriteLog(const std::string& path, const std::vector<Byte>& line)
{
    FILE* log = std::fopen(path.c_str(), "w");
    if (!log)
        return false;
    for (const Byte& b : line)
        std::fprintf(log, "%c %lld %lld %02X %lld %lld\n", b.fromTool ? '>' : '<', (long long)b.start,
                     (long long)b.end, b.value, (long long)b.sent, (long long)b.written);
    return std::fclose(log) == 0;
}

} // namespace

int main(int argc, char* argv[])
{
    long baud = 0;
    long bits = 10;
    std::string logPath;
    std::string drivePort;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--baud" && i + 1 < argc)
            baud = std::strtol(argv[++i], nullptr, 10);
        else if (arg == "--bits" && i + 1 < argc)
            bits = std::strtol(argv[++i], nullptr, 10);
        else if (arg == "--log" && i + 1 < argc)
            logPath = argv[++i];
        else if (!arg.empty() && arg[0] != '-' && drivePort.empty())
            drivePort = arg;
        else
            return Usage();
    }
    if (baud <= 0 || bits < 7 || bits > 12 || logPath.empty() || drivePort.empty())
        return Usage();
    const std::int64_t charNs = bits * 1000000000LL / baud;

    const int drive = ::open(drivePort.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (drive < 0 || !RawPort(drive)) {
        std::fprintf(stderr, "cannot open %s: %s\n", drivePort.c_str(), std::strerror(errno));
        return 1;
    }
    PtyPair tool;
    if (!tool.IsOpen()) {
        std::fprintf(stderr, "cannot open a pseudo-terminal\n");
        return 1;
    }
    struct sigaction stop {};
    stop.sa_handler = Stop;
    ::sigaction(SIGTERM, &stop, nullptr);
    ::sigaction(SIGINT, &stop, nullptr);
    std::printf("%s\n", tool.SlavePath().c_str());
    std::fflush(stdout);

    std::deque<Byte> waiting; // in the order they were sent, both directions
    std::optional<Byte> onLine;
    std::int64_t lineFree = 0;
    std::vector<Byte> line;
    line.reserve(1 << 16);
    // False once that end has hung up.
    const auto take = [&](int fd, bool fromTool) {
        std::uint8_t chunk[512];
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR))
            return false;
        const std::int64_t t = Now();
        for (ssize_t i = 0; i < n; ++i)
            waiting.push_back({fromTool, chunk[i], t, 0, 0, 0});
        return true;
    };
    // The proxy spins instead of sleeping: a wire has no wake-up latency, and
    // a proxy that had one would count it against the tool and the drive.
    while (!g_stop) {
        take(tool.MasterFd(), true); // the tool may close and open its port
        if (!take(drive, false))
            break; // the drive has ended
        if (!onLine && !waiting.empty()) {
            onLine = waiting.front();
            waiting.pop_front();
            onLine->start = std::max(onLine->sent, lineFree);
            onLine->end = onLine->start + charNs;
        }
        if (onLine && Now() >= onLine->end) {
            const int to = onLine->fromTool ? drive : tool.MasterFd();
            if (::write(to, &onLine->value, 1) == 1) {
                onLine->written = Now();
                line.push_back(*onLine);
            }
            lineFree = onLine->end;
            onLine.reset();
        } else if (!onLine) {
            ::sched_yield();
        }
    }
    if (!WriteLog(logPath, line)) {
        std::fprintf(stderr, "cannot write %s\n", logPath.c_str());
        return 1;
    }
    return 0;
}
