/*
 * Exercises the hand-over file functions on a real folder on disk. The fixture points
 * XDG_RUNTIME_DIR, which is process-wide state, at a temporary folder before each test and writes
 * the saved value back afterwards. The tests then cover a round trip by bare file name, entries
 * that must be refused, and the folder chosen when the variable is empty.
 */
#include "common/handover.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

// Points the hand-over folder at a fresh runtime folder for one test.
class HandOver : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_saved = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", m_runtime.path().toLocal8Bit());
    }
    void TearDown() override { qputenv("XDG_RUNTIME_DIR", m_saved); }

    // Built anew with the fixture for each test and deleted with its contents on destruction, so
    // no file carries over.
    QTemporaryDir m_runtime;
    QByteArray m_saved;
};

TEST_F(HandOver, WritesReadsAndRemoves)
{
    EXPECT_EQ(HandOverFolder(), m_runtime.path());
    ASSERT_TRUE(WriteHandOverFile("curfile.ini", {"2", "/dev/ttyUSB0", "19200", "812", "5", "1"}));
    QStringList lines;
    ASSERT_TRUE(ReadHandOverFile("curfile.ini", &lines));
    EXPECT_EQ(lines, QStringList({"2", "/dev/ttyUSB0", "19200", "812", "5", "1"}));
    RemoveHandOverFile("curfile.ini");
    EXPECT_FALSE(ReadHandOverFile("curfile.ini", &lines));
}

TEST_F(HandOver, IgnoresLinksFoldersAndPaths)
{
    QFile target(m_runtime.filePath("elsewhere.ini"));
    ASSERT_TRUE(target.open(QIODevice::WriteOnly));
    target.write("1\n/home/user/project.ocp\n");
    // Closing flushes the text to disk, so the link leads to a filled, readable file.
    target.close();
    ASSERT_TRUE(QFile::link(target.fileName(), m_runtime.filePath("curfile.ini")));
    QStringList lines;
    EXPECT_FALSE(ReadHandOverFile("curfile.ini", &lines)) << "a symbolic link is never read";
    EXPECT_FALSE(ReadHandOverFile("../elsewhere.ini", &lines));
    ASSERT_EQ(::mkdir(m_runtime.filePath("comfile.ini").toLocal8Bit().constData(), 0700), 0);
    EXPECT_FALSE(ReadHandOverFile("comfile.ini", &lines));
}

TEST_F(HandOver, FallsBackToAPrivateFolder)
{
    qputenv("XDG_RUNTIME_DIR", "");
    const QString folder = HandOverFolder();
    ASSERT_FALSE(folder.isEmpty());
    // lstat does not follow a symbolic link, so a link to a folder would fail the S_ISDIR check.
    struct stat st {};
    ASSERT_EQ(::lstat(folder.toLocal8Bit().constData(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    // The mask drops the file type bits: 040700 & 0777 gives 0700, owner access only.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

} // namespace
