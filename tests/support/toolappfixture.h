#pragma once
// What the tests of a tool's application share: the tool's bundle loaded
// while they run (the Orca bundle back afterwards), the profile and the
// hand-over folder in a fresh temporary folder, the desktop's opener
// recorded, and every dialog answered by the script.
#include "platform/desktop.h"
#include "platform/profile.h"
#include "platform/stringtable.h"
#include "testing/modalscript.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class ToolAppFixture : public ::testing::Test {
protected:
    explicit ToolAppFixture(const QString& bundle)
        : m_bundle(bundle)
    {
    }
    void SetUp() override
    {
        ASSERT_TRUE(LoadBundle());
        AppProfile::UseFile(dir.filePath(QStringLiteral("profile.ini")));
        m_savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        m_savedCache = qgetenv("XDG_CACHE_HOME");
        ASSERT_TRUE(QDir().mkdir(RuntimeDir()));
        QFile::setPermissions(RuntimeDir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", RuntimeDir().toLocal8Bit());
        qputenv("XDG_CACHE_HOME", dir.filePath(QStringLiteral("cache")).toLocal8Bit());
        SetDesktopOpener([this](const QUrl& url) {
            opened << url;
            return true;
        });
    }
    void TearDown() override
    {
        SetDesktopOpener({});
        qputenv("XDG_RUNTIME_DIR", m_savedRuntime);
        qputenv("XDG_CACHE_HOME", m_savedCache);
        AppProfile::UseFile(QString());
        ResourceBundle::Load(QStringLiteral(ORCA_APP_DIR "/Orca_Res.rcc"));
    }

    // The tool's bundle again (an application's exit unloads it).
    bool LoadBundle() const { return ResourceBundle::Load(m_bundle); }
    QString RuntimeDir() const { return dir.filePath(QStringLiteral("runtime")); }
    QString CurFile() const { return RuntimeDir() + QStringLiteral("/curfile.ini"); }

    static QByteArray ReadFile(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static void WriteFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir dir;
    ModalScript script; // before the app: no modal box may wait for a user
    QList<QUrl> opened;  // what the desktop was asked to show

private:
    QString m_bundle;
    QByteArray m_savedRuntime;
    QByteArray m_savedCache;
};
