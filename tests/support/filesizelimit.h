#pragma once
// Runs a piece of a test as if the disk were full: in a child process whose
// files cannot grow past a size, so that a write beyond it comes short
// (EFBIG) as it does with ENOSPC, without mounting anything.
#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// What the signal of a write beyond the limit does in the child: ignored
// there (a short write, not a killed process), or left as the program under
// test set it at its start.
enum class FileSizeSignal { IgnoredByTheTest, AsTheProgramSetIt };

// True when step returned true in the child.
inline bool RunWithFileSizeLimit(rlim_t limit, const std::function<bool()>& step,
                                 FileSizeSignal signal = FileSizeSignal::IgnoredByTheTest)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (signal == FileSizeSignal::IgnoredByTheTest)
            ::signal(SIGXFSZ, SIG_IGN);
        rlimit size {};
        ::getrlimit(RLIMIT_FSIZE, &size);
        size.rlim_cur = limit;
        const bool passed = ::setrlimit(RLIMIT_FSIZE, &size) == 0 && step();
        ::_exit(passed ? 0 : 1);
    }
    int status = 0;
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A program's start as the system gives it: SIGXFSZ ends the process.
inline void DefaultFileSizeSignal() { ::signal(SIGXFSZ, SIG_DFL); }
