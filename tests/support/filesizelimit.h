#pragma once
// Runs a piece of a test as if the disk were full: in a child process whose
// files cannot grow past a size, so that a write beyond it comes short
// (EFBIG) as it does with ENOSPC, without mounting anything.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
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

// A save's message beyond the limit: the tool's text, the file and the reason.
inline QString FileTooLargeMessage(const QString& cantSave, const QString& path)
{
    return cantSave + u'\n' + path + QStringLiteral(": ") + qt_error_string(EFBIG);
}

// A started tool saves over the file at path beyond a limit, in a child:
// save runs the save and answers whether the tool said why and kept its
// project. The file keeps its bytes and stays alone in its folder, no
// temporary file beside it. Code tested without a started tool has the
// signal ignored by the test.
inline void ExpectASaveBeyondTheLimitKeepsTheFile(const QString& path, const std::function<bool()>& save,
                                                  FileSizeSignal signal = FileSizeSignal::AsTheProgramSetIt)
{
    const auto read = [&path] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray old = read();
    ASSERT_FALSE(old.isEmpty());
    EXPECT_TRUE(RunWithFileSizeLimit(512, save, signal));
    EXPECT_EQ(read(), old);
    const QFileInfo file(path);
    EXPECT_EQ(file.dir().entryList(QDir::Files | QDir::Hidden), QStringList {file.fileName()});
}
