/*
 * Passes short text files between programs of the same user through a folder that must belong to
 * that user. Reading, writing and removing each work out the path anew, so an unusable folder or a
 * name with a slash ends them before a file is touched. Parsing and formatting handle lists of
 * lines only: a caller reads and then parses, or formats and then writes.
 */
#include "common/handover.h"

#include "platform/safesave.h"

#include <QDir>

#include <algorithm>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool IsPrivateFolder(const QByteArray& path, bool requireMode0700)
{
    struct stat st {};
    // lstat looks at a link itself, so a link to a folder fails the S_ISDIR test below.
    if (::lstat(path.constData(), &st) != 0)
        return false;
    // 077 picks the rights of group and others: mode 0700 leaves 0 and passes, 0755 leaves 055 and
    // does not.
    return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (!requireMode0700 || (st.st_mode & 077) == 0);
}

QString FilePath(const QString& name)
{
    const QString folder = HandOverFolder();
    if (folder.isEmpty() || name.contains(u'/'))
        return {};
    return folder + u'/' + name;
}

} // namespace

QString HandOverFolder()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    // The runtime folder need only be this user's; the mode is demanded of the folder below the
    // shared temporary folder.
    if (!runtime.isEmpty() && IsPrivateFolder(runtime, false))
        return QString::fromLocal8Bit(runtime);

    const QByteArray own = QDir::tempPath().toLocal8Bit() + "/paramate-" + QByteArray::number(::getuid());
    // A folder left by an earlier call is fine here, as the check that follows decides whether it
    // is used.
    if (::mkdir(own.constData(), 0700) != 0 && errno != EEXIST)
        return {};
    // mkdir never follows a link; lstat makes sure what is there is ours.
    return IsPrivateFolder(own, true) ? QString::fromLocal8Bit(own) : QString();
}

bool ReadHandOverFile(const QString& name, QStringList* lines)
{
    const QString path = FilePath(name);
    if (path.isEmpty())
        return false;
    // O_NOFOLLOW makes the open fail on a link, and O_NONBLOCK keeps it from waiting when the name
    // is a pipe without a writer. The tests that follow use the open descriptor, so they concern
    // the very file that is read, whatever happens to the name meanwhile.
    const int fd = ::open(path.toLocal8Bit().constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::getuid() || st.st_size > 64 * 1024) {
        ::close(fd);
        return false;
    }
    QFile file;
    // From a successful open on, the QFile closes the descriptor; until then each way out closes
    // it by hand.
    if (!file.open(fd, QIODevice::ReadOnly | QIODevice::Text, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    lines->clear();
    const QString text = QString::fromLocal8Bit(file.readAll());
    *lines = text.split(u'\n');
    // Splitting "1\n" gives "1" and an empty string; only that last empty piece goes, and empty
    // lines before it keep their place.
    if (!lines->isEmpty() && lines->last().isEmpty())
        lines->removeLast();
    for (QString& line : *lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    return true;
}

bool WriteHandOverFile(const QString& name, const QStringList& lines)
{
    const QString path = FilePath(name);
    if (path.isEmpty())
        return false;
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toLocal8Bit() + '\n';
    return SafeSave(path, bytes, LinkPolicy::Replace) == SaveResult::Saved;
}

void RemoveHandOverFile(const QString& name)
{
    const QString path = FilePath(name);
    if (!path.isEmpty())
        ::unlink(path.toLocal8Bit().constData());
}

bool ParseHandOverFile(const QStringList& lines, HandOverFile* file)
{
    // Filled apart from *file, which stays as it was when the parse fails.
    HandOverFile parsed;
    // value(0) of an empty list is an empty string, so a file without lines parses as mode 0.
    const QString mode = lines.value(0).trimmed();
    if (mode == u'1') {
        parsed.mode = HandOverOpenProject;
        parsed.projectPath = lines.value(1);
        if (parsed.projectPath.isEmpty())
            return false;
    } else if (mode == u'2') {
        parsed.mode = HandOverConnect;
        if (lines.size() < 5)
            return false;
        parsed.port = lines[1].trimmed();
        const QString bits = lines[3].trimmed();
        // freqOk starts true so that a missing sixth line passes, while one that is present must
        // be a number.
        bool baudOk = false, stationOk = false, freqOk = true;
        parsed.baud = lines[2].trimmed().toInt(&baudOk);
        parsed.station = lines[4].trimmed().toInt(&stationOk);
        // Without its last line the link is still whole: 50 Hz.
        if (lines.size() > 5)
            parsed.freqIndex = lines[5].trimmed().toInt(&freqOk);
        if (parsed.port.isEmpty() || !baudOk || !stationOk || !freqOk || parsed.station < 1 || parsed.station > 32
            || bits.size() != 3 || !std::all_of(bits.begin(), bits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
            return false;
        // "801" gives 8 data bits, parity 0 and 1 stop bit; which of these values a port supports
        // is not checked here.
        parsed.dataBits = bits[0].digitValue();
        parsed.parity = bits[1].digitValue();
        parsed.stopBits = bits[2].digitValue();
    }
    *file = parsed;
    return true;
}

QStringList FormatHandOverFile(const HandOverFile& file)
{
    switch (file.mode) {
    case HandOverOpenProject:
        return {QStringLiteral("1"), file.projectPath};
    case HandOverConnect:
        return {QStringLiteral("2"),
                file.port,
                QString::number(file.baud),
                QString::asprintf("%d%d%d", file.dataBits, file.parity, file.stopBits),
                QString::number(file.station),
                QString::number(file.freqIndex)};
    case HandOverNone:
        break;
    }
    return {QStringLiteral("0")};
}
