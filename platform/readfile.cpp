#include "platform/readfile.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include <utility>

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
    int Release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

// The file opened for reading when it is a regular file of at most
// maxBytes (the size it says in *size); *result says why not otherwise.
FileDescriptor OpenRegular(const QString& path, qint64 maxBytes, FileRead* result, qint64* size = nullptr)
{
    // Not blocking: opening a pipe would wait for a writer.
    FileDescriptor fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    struct stat st {};
    *result = FileRead::Read;
    if (fd.Get() < 0 || ::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode))
        *result = FileRead::CannotOpen;
    else if (st.st_size > maxBytes) // a size that says too much is believed
        *result = FileRead::TooLarge;
    if (size)
        *size = st.st_size;
    return FileDescriptor(*result == FileRead::Read ? fd.Release() : -1);
}

} // namespace

FILE* OpenRegularFile(const QString& path, qint64 maxBytes, FileRead* result)
{
    FileDescriptor fd = OpenRegular(path, maxBytes, result);
    if (fd.Get() < 0)
        return nullptr;
    FILE* file = ::fdopen(fd.Get(), "rb");
    if (!file) {
        *result = FileRead::CannotOpen;
        return nullptr;
    }
    fd.Release();
    return file;
}

FileRead ReadRegularFile(const QString& path, qint64 maxBytes, QByteArray* bytes)
{
    bytes->clear();
    FileRead opened;
    qint64 size = 0;
    const FileDescriptor fd = OpenRegular(path, maxBytes, &opened, &size);
    if (fd.Get() < 0)
        return opened;
    // One that says too little is not: no more than maxBytes and one is read.
    QByteArray data;
    data.reserve(qsizetype(size) + 1);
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
