#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The program without its resource bundle beside it ends at once, with a
// failure status and no window.
TEST(OrcaStartup, EndsAtOnceWithoutItsBundle)
{
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("Orca-Paramate"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ORCA_APP_DIR "/Orca-Paramate"), program));
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    process.setProcessEnvironment(env);
    QElapsedTimer clock;
    clock.start();
    process.start(program, {});
    ASSERT_TRUE(process.waitForFinished(5000));
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(process.exitCode(), 0);
}

} // namespace
