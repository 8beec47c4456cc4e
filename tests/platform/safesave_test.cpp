/*
 * Exercises SafeSave on real files in a temporary folder that is new for each scenario. The tests
 * first save a starting file, then save over it under some hindrance: a file-size limit, a
 * symbolic link, a read-only mode or leftovers of earlier saves. They check the returned
 * SaveResult together with what the disk then holds, since a failed save must leave both the old
 * bytes and the folder's list of files as they were.
 */
#include "platform/safesave.h"
#include "support/filesizelimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A file that can't be opened reads as empty, so the tests compare against non-empty contents
// only.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Hidden is needed because the temporaries' names start with a dot; without it a leftover would go
// unnoticed.
QStringList FilesIn(const QTemporaryDir& dir)
{
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

// More than the 16 KB a buffered writer holds back until its last flush.
const QByteArray kNewBytes = QByteArray(20000, 'n');

TEST(SafeSave, ShortWriteKeepsTheOldFile)
{
    // No byte fits, then only a part, then all but the last of the 20000.
    for (const rlim_t room : {rlim_t(0), rlim_t(4096), rlim_t(19999)}) {
        QTemporaryDir dir;
        const QString path = dir.filePath("project.ocp");
        ASSERT_EQ(SafeSave(path, "old contents"), SaveResult::Saved);
        EXPECT_TRUE(RunWithFileSizeLimit(room, [&] { return SafeSave(path, kNewBytes) == SaveResult::WriteFailed; }))
            << room;
        EXPECT_EQ(ReadAll(path), "old contents") << room;
        EXPECT_EQ(FilesIn(dir), QStringList{"project.ocp"}) << "no temporary file left with room " << room;
    }
    QTemporaryDir dir;
    // The limit itself is still allowed: 20000 bytes fit in a room of 20000.
    EXPECT_TRUE(RunWithFileSizeLimit(20000, [&] { return SafeSave(dir.filePath("new"), kNewBytes) == SaveResult::Saved; }));
    EXPECT_EQ(ReadAll(dir.filePath("new")), kNewBytes);
}

TEST(SafeSave, KeepsModeAndLinks)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("target.csv");
    const QString link = dir.filePath("link.csv");
    ASSERT_EQ(SafeSave(target, "1"), SaveResult::Saved);
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0640), 0);
    ASSERT_TRUE(QFile::link(target, link));

    ASSERT_EQ(SafeSave(link, "2"), SaveResult::Saved);
    EXPECT_TRUE(QFileInfo(link).isSymLink()) << "a document's link is followed";
    EXPECT_EQ(ReadAll(target), "2");
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &st), 0);
    // The mask drops the file type bits of st_mode and leaves the permissions, which must outlast
    // the replaced contents.
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    ASSERT_EQ(SafeSave(link, "3", LinkPolicy::Replace), SaveResult::Saved);
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadAll(link), "3");
    EXPECT_EQ(ReadAll(target), "2");
}

TEST(SafeSave, RefusesWhatIsNoWritableFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    EXPECT_EQ(SafeSave(dir.filePath("folder"), "x"), SaveResult::CannotCreate);
    EXPECT_EQ(SafeSave(dir.filePath("missing/file"), "x"), SaveResult::CannotCreate);
    const QString readOnly = dir.filePath("read-only");
    ASSERT_EQ(SafeSave(readOnly, "kept"), SaveResult::Saved);
    ASSERT_EQ(::chmod(QFile::encodeName(readOnly).constData(), 0444), 0);
    if (::geteuid() != 0) { // root may write anything
        EXPECT_EQ(SafeSave(readOnly, "x"), SaveResult::CannotCreate);
    }
    EXPECT_EQ(ReadAll(readOnly), "kept");
}

// A save killed on its way leaves its temporary file; the next save of the
// same file removes it, but not the file of a save still running (it holds
// its lock) nor files that are not its own.
TEST(SafeSave, RemovesTheTemporariesOfKilledSavesOfTheSameFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("project.ocp");
    // All of these must survive: the first by its lock, the others by names that differ in ending,
    // stem or leading dot.
    const QStringList others {".project.ocp.running", ".project.ocp.X1", ".project.ocp.a.b", ".other.ocp.1x2",
                              "project.ocp.1x2", ".project.ocp.12345678"};
    for (const QString& name : others + QStringList {".project.ocp.1x2", ".project.ocp.zz9"})
        ASSERT_EQ(SafeSave(dir.filePath(name), "left"), SaveResult::Saved) << name.toStdString();
    // flock belongs to the open file description, so this lock holds against SafeSave even within
    // one process, but only until the descriptor is closed; hence the close after the save.
    const int running = ::open(QFile::encodeName(dir.filePath(".project.ocp.running")).constData(), O_RDONLY);
    ASSERT_GE(running, 0);
    ASSERT_EQ(::flock(running, LOCK_EX), 0);

    ASSERT_EQ(SafeSave(path, "saved"), SaveResult::Saved);
    ::close(running);
    QStringList expected = others + QStringList {"project.ocp"};
    QStringList kept = FilesIn(dir);
    // Both lists are sorted so that only the names count, not the order of the listing.
    expected.sort();
    kept.sort();
    EXPECT_EQ(kept, expected);
    EXPECT_EQ(ReadAll(path), "saved");
}

} // namespace
