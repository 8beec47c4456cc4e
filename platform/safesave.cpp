#include "platform/safesave.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace {

// The file a save writes to: a link is followed to its end when asked.
QString TargetOf(const QString& path, LinkPolicy links)
{
    const QFileInfo info(path);
    if (links == LinkPolicy::Replace || !info.isSymLink())
        return info.absoluteFilePath();
    return info.exists() ? info.canonicalFilePath() : info.symLinkTarget();
}

// The temporary files of a target are ".name.xxxxxx" beside it: a random
// number in base 36 after the target's name.
QByteArray TemporaryPrefix(const QString& target) { return '.' + QFile::encodeName(QFileInfo(target).fileName()) + '.'; }

bool IsTemporaryOf(const char* entry, const QByteArray& prefix)
{
    const QByteArrayView name(entry);
    if (!name.startsWith(prefix) || name.size() == prefix.size() || name.size() > prefix.size() + 7)
        return false;
    for (const char c : name.sliced(prefix.size()))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z')))
            return false;
    return true;
}

// A new file beside the target, created exclusively and locked while the
// save writes it; -1 when none can be.
int CreateTemporary(const QString& target, QByteArray* tempName)
{
    const QByteArray stem = QFile::encodeName(QFileInfo(target).absolutePath()) + '/' + TemporaryPrefix(target);
    for (int attempt = 0; attempt < 16; ++attempt) {
        *tempName = stem + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        const int fd = ::open(tempName->constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0)
            ::flock(fd, LOCK_EX | LOCK_NB);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Removes the temporary files of the target that a save killed on its way
// left behind: ours, and locked by no save that still runs.
void RemoveStaleTemporaries(const QString& target)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(target).absolutePath());
    const QByteArray prefix = TemporaryPrefix(target);
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        if (!IsTemporaryOf(entry->d_name, prefix))
            continue;
        const int fd = ::openat(::dirfd(dir), entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::getuid()
            && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
        ::close(fd);
    }
    ::closedir(dir);
}

bool WriteAll(int fd, QByteArrayView bytes)
{
    const char* data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        // A short write is retried: the next one names the error (ENOSPC, EFBIG, EDQUOT).
        if (n == 0)
            errno = EIO;
        if (n <= 0)
            return false;
        data += n;
        left -= n;
    }
    return true;
}

void SyncFolder(const QString& target)
{
    const int fd = ::open(QFile::encodeName(QFileInfo(target).absolutePath()).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    // The new file is in place already; a folder that cannot be synced
    // (some network file systems) leaves nothing to undo.
    ::fsync(fd);
    ::close(fd);
}

} // namespace

SaveFile::SaveFile(const QString& path, LinkPolicy links) : m_target(TargetOf(path, links))
{
    const QByteArray targetName = QFile::encodeName(m_target);
    struct stat old {};
    const bool exists = ::lstat(targetName.constData(), &old) == 0;
    // A folder, a device or a read-only file is never replaced.
    if (exists && S_ISDIR(old.st_mode)) {
        Fail(SaveResult::CannotCreate, qt_error_string(EISDIR));
        return;
    }
    if (exists && !S_ISLNK(old.st_mode) && !S_ISREG(old.st_mode)) {
        Fail(SaveResult::CannotCreate, QStringLiteral("not a regular file"));
        return;
    }
    if (exists && S_ISREG(old.st_mode) && ::access(targetName.constData(), W_OK) != 0) {
        Fail(SaveResult::CannotCreate, qt_error_string(errno));
        return;
    }
    RemoveStaleTemporaries(m_target);
    m_fd = CreateTemporary(m_target, &m_tempName);
    if (m_fd < 0) {
        Fail(SaveResult::CannotCreate, qt_error_string(errno));
        return;
    }
    if (exists && S_ISREG(old.st_mode))
        ::fchmod(m_fd, old.st_mode & 07777);
}

SaveFile::~SaveFile() { Discard(); }

QString SaveFile::TemporaryPath() const { return m_fd >= 0 ? QFile::decodeName(m_tempName) : QString(); }

bool SaveFile::Write(QByteArrayView bytes)
{
    if (m_fd < 0)
        return false;
    if (WriteAll(m_fd, bytes))
        return true;
    Fail(SaveResult::WriteFailed, qt_error_string(errno));
    return false;
}

SaveResult SaveFile::Commit()
{
    if (m_fd < 0)
        return m_result; // failed before
    // Synced before the rename: a short write or a failed sync can never
    // replace the old file.
    if (::fsync(m_fd) != 0)
        return Fail(SaveResult::WriteFailed, qt_error_string(errno));
    // The lock stays until the file has its name: it goes with the last
    // descriptor of the file.
    const int lock = ::dup(m_fd);
    const int fd = std::exchange(m_fd, -1);
    int error = ::close(fd) == 0 ? 0 : errno;
    if (error == 0 && ::rename(m_tempName.constData(), QFile::encodeName(m_target).constData()) != 0)
        error = errno;
    if (error != 0)
        ::unlink(m_tempName.constData());
    if (lock >= 0)
        ::close(lock);
    if (error != 0)
        return Fail(SaveResult::WriteFailed, qt_error_string(error));
    SyncFolder(m_target);
    return SaveResult::Saved;
}

SaveResult SaveFile::Fail(SaveResult result, const QString& why)
{
    if (!m_failed) {
        m_failed = true;
        m_reason = m_target + QStringLiteral(": ") + why;
        m_result = result;
    }
    Discard();
    return m_result;
}

// The new file goes while it is still locked, so that no other save takes
// it for a killed save's.
void SaveFile::Discard()
{
    if (m_fd < 0)
        return;
    ::unlink(m_tempName.constData());
    ::close(std::exchange(m_fd, -1));
}

SaveResult SafeSave(const QString& path, QByteArrayView bytes, LinkPolicy links, QString* reason)
{
    SaveFile file(path, links);
    file.Write(bytes);
    const SaveResult result = file.Commit();
    if (reason)
        *reason = file.Reason();
    return result;
}

void IgnoreFileSizeSignal() { ::signal(SIGXFSZ, SIG_IGN); }

QString WithReason(const QString& message, const QString& reason)
{
    return reason.isEmpty() ? message : message + u'\n' + reason;
}
