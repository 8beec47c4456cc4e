/*
 * Lists serial ports by taking candidate names from the tty class folder, dropping those without a
 * device entry or a node, and sorting the remaining paths. Legacy ports under the real /dev are
 * also opened and queried. The path check is separate: it judges the text alone and never touches
 * the file system.
 */
#include "platform/serialports.h"

#include <QRegularExpression>
#include <QDir>
#include <QFileInfo>

#include <fcntl.h>
#include <linux/serial.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// Legacy ttyS nodes exist for every possible UART; only those that report a
// port type are real.
bool IsRealLegacyPort(const QString& path)
{
    // O_NONBLOCK keeps the open from waiting for a carrier; O_NOCTTY keeps the port from becoming
    // our controlling terminal.
    const int fd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return true; // not ours to open, but present: the user may fix access
    serial_struct info {};
    // A failed query counts as real, so only a definite PORT_UNKNOWN hides a port.
    const bool real = ::ioctl(fd, TIOCGSERIAL, &info) != 0 || info.type != PORT_UNKNOWN;
    ::close(fd);
    return real;
}

// ttyS2 before ttyS10: the trailing number compares as a number.
bool NaturalLess(const QString& a, const QString& b)
{
    // The lazy first group leaves all trailing digits to the second: ttyS10 gives ttyS and 10.
    static const QRegularExpression trailingNumber(QStringLiteral("^(.*?)(\\d*)$"));
    const auto ma = trailingNumber.match(a);
    const auto mb = trailingNumber.match(b);
    if (ma.captured(1) != mb.captured(1))
        return ma.captured(1) < mb.captured(1);
    return ma.captured(2).toULongLong() < mb.captured(2).toULongLong();
}

} // namespace

QStringList EnumerateSerialPorts(const QString& classRoot, const QString& devRoot)
{
    QStringList ports;
    const QStringList names = QDir(classRoot).entryList({"ttyS*", "ttyUSB*", "ttyACM*"},
                                                        QDir::Dirs | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        if (!QFileInfo::exists(classRoot + u'/' + name + QStringLiteral("/device")))
            continue;
        const QString path = devRoot + u'/' + name;
        if (!QFileInfo::exists(path))
            continue;
        // Any other devRoot skips the probe, since its nodes may be plain files.
        if (name.startsWith(u"ttyS") && devRoot == u"/dev" && !IsRealLegacyPort(path))
            continue;
        ports << path;
    }
    std::sort(ports.begin(), ports.end(), NaturalLess);
    return ports;
}

QStringList EnumerateSerialPorts()
{
    return EnumerateSerialPorts(QStringLiteral("/sys/class/tty"), QStringLiteral("/dev"));
}

bool IsSerialDevicePath(const QString& path)
{
    if (!path.startsWith(QStringLiteral("/dev/")))
        return false;
    // Empty parts are kept, so "/dev/" and "/dev//ttyS0" are both refused below.
    const QStringList parts = path.mid(5).split(u'/');
    for (const QString& part : parts) {
        if (part.isEmpty() || part == u"." || part == u"..")
            return false;
        for (const QChar c : part)
            if (c.category() == QChar::Other_Control)
                return false;
    }
    return true;
}
