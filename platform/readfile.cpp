#include "platform/readfile.h"

#include <QFile>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd)
        : m_fd(fd)
    {
    }
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

FileRead ReadRegularFile(const QString& path, qint64 maxBytes, QByteArray* bytes)
{
    bytes->clear();
    // Not blocking: opening a pipe would wait for a writer.
    const FileDescriptor fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    struct stat st {};
    if (fd.Get() < 0 || ::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode))
        return FileRead::CannotOpen;
    // A size that says too much is believed; one that says too little is not.
    if (st.st_size > maxBytes)
        return FileRead::TooLarge;
    QByteArray data;
    data.reserve(qsizetype(st.st_size) + 1);
    char chunk[64 * 1024];
    while (data.size() <= maxBytes) {
        const ssize_t n = ::read(fd.Get(), chunk, size_t(std::min<qint64>(sizeof chunk, maxBytes + 1 - data.size())));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return FileRead::CannotOpen;
        if (n == 0)
            break;
        data.append(chunk, n);
    }
    if (data.size() > maxBytes)
        return FileRead::TooLarge;
    *bytes = std::move(data);
    return FileRead::Read;
}

bool ReadWholeFile(const QString& path, QByteArray* bytes, qint64 maxBytes)
{
    return ReadRegularFile(path, maxBytes, bytes) == FileRead::Read;
}
