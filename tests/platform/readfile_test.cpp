#include "platform/readfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Only a regular file is read, and never more than the limit and a byte:
// a device, a pipe (which no one writes to) or a folder is refused at once,
// and a file whose size says less than it holds is still bounded.
TEST(ReadRegularFile, ReadsRegularFilesUpToTheLimitOnly)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("ten.bin"));
    QFile ten(file);
    ASSERT_TRUE(ten.open(QIODevice::WriteOnly) && ten.write("0123456789") == 10);
    ten.close();
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), dir.filePath(QStringLiteral("zero"))));
    ASSERT_TRUE(QFile::link(file, dir.filePath(QStringLiteral("link-to-ten"))));
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("fifo"))).constData(), 0600), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    const struct {
        QString path;
        qint64 limit;
        FileRead result;
        QByteArray bytes;
    } cases[] = {
        {file, 10, FileRead::Read, "0123456789"},
        {dir.filePath(QStringLiteral("link-to-ten")), 10, FileRead::Read, "0123456789"},
        {file, 9, FileRead::TooLarge, {}},
        {dir.filePath(QStringLiteral("zero")), 1 << 20, FileRead::CannotOpen, {}},
        {dir.filePath(QStringLiteral("fifo")), 1 << 20, FileRead::CannotOpen, {}},
        {dir.filePath(QStringLiteral("folder")), 1 << 20, FileRead::CannotOpen, {}},
        {dir.filePath(QStringLiteral("missing")), 1 << 20, FileRead::CannotOpen, {}},
        // A regular file whose size says 0 while it holds more.
        {QStringLiteral("/proc/self/status"), 64, FileRead::TooLarge, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        QByteArray bytes("left over");
        EXPECT_EQ(ReadRegularFile(c.path, c.limit, &bytes), c.result);
        EXPECT_EQ(bytes, c.bytes);
    }
}

} // namespace
