#pragma once
// The Wren tool's tests: its bundle loaded while they run (the Orca bundle
// back afterwards), its profile and hand-over folder in a fresh temporary
// folder, and the application started as a user starts it.
#include "platform/desktop.h"
#include "platform/profile.h"
#include "platform/stringtable.h"
#include "testing/modalscript.h"
#include "wren/childframe.h"
#include "wren/mainframe.h"
#include "wren/wrenapp.h"
#include "wren/wrendoc.h"
#include "wren/wrenview.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class WrenFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ResourceBundle::Load(QStringLiteral(WREN_APP_DIR "/ResDll.rcc")));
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
        Stop();
        SetDesktopOpener({});
        qputenv("XDG_RUNTIME_DIR", m_savedRuntime);
        qputenv("XDG_CACHE_HOME", m_savedCache);
        AppProfile::UseFile(QString());
        ResourceBundle::Load(QStringLiteral(ORCA_APP_DIR "/Orca_Res.rcc"));
    }

    // Starts the application; frame is its main window.
    void Start(const QStringList& arguments = {})
    {
        app = std::make_unique<wren::CWrenApp>(QStringLiteral(WREN_APP_DIR));
        ASSERT_TRUE(app->InitInstance(arguments));
        frame = app->MainFrame();
    }
    // Ends it as the program does, keeping the bundle for the next start.
    void Stop()
    {
        if (app)
            app->ExitInstance();
        app.reset();
        frame = nullptr;
        ResourceBundle::Load(QStringLiteral(WREN_APP_DIR "/ResDll.rcc"));
    }

    QString RuntimeDir() const { return dir.filePath(QStringLiteral("runtime")); }
    QString CurFile() const { return RuntimeDir() + QStringLiteral("/curfile.ini"); }
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    wren::CWrenDoc* Doc() const { return frame->GetActiveDocument(); }
    wren::CWrenView* View() const { return frame->GetActiveView(); }
    // Field [2] of an entry of the open project.
    QString Value(int group, int entry) const { return Doc()->m_Groups[size_t(group)].entries[size_t(entry)].value; }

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
    std::unique_ptr<wren::CWrenApp> app;
    wren::CMainFrame* frame = nullptr;

private:
    QByteArray m_savedRuntime;
    QByteArray m_savedCache;
};
