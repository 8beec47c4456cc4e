#pragma once
// The Lynx tool's tests: its bundle loaded while they run (the Orca bundle
// back afterwards), its profile and hand-over folder in a fresh temporary
// folder, and the application started as a user starts it.
#include "common/driveserial.h"
#include "lynx/lynxapp.h"
#include "lynx/lynxdoc.h"
#include "lynx/mainframe.h"
#include "platform/desktop.h"
#include "platform/profile.h"
#include "platform/stringtable.h"
#include "testing/modalscript.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class LynxFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ResourceBundle::Load(QStringLiteral(LYNX_APP_DIR "/ResDll.rcc")));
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
        if (app)
            app->ExitInstance();
        app.reset();
        lynx::g_DriveSerial.Close();
        SetDesktopOpener({});
        qputenv("XDG_RUNTIME_DIR", m_savedRuntime);
        qputenv("XDG_CACHE_HOME", m_savedCache);
        AppProfile::UseFile(QString());
        ResourceBundle::Load(QStringLiteral(ORCA_APP_DIR "/Orca_Res.rcc"));
    }

    // Starts the application; frame is its main window.
    void Start(const QStringList& arguments = {})
    {
        app = std::make_unique<lynx::CLynxApp>(QStringLiteral(LYNX_APP_DIR));
        ASSERT_TRUE(app->InitInstance(arguments));
        frame = app->MainFrame();
    }

    QString RuntimeDir() const { return dir.filePath(QStringLiteral("runtime")); }
    QString CurFile() const { return RuntimeDir() + QStringLiteral("/curfile.ini"); }
    lynx::CLynxDoc* Doc() const { return frame->m_Context.m_pCurrentDoc; }

    // A document of the shipped PARAM.DAT for the model and frequency base.
    static std::unique_ptr<lynx::CLynxDoc> MakeDoc(int modelCode = 1205, int freqBase = 0)
    {
        return std::make_unique<lynx::CLynxDoc>(QStringLiteral(LYNX_APP_DIR), modelCode, freqBase);
    }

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
    std::unique_ptr<lynx::CLynxApp> app;
    lynx::CMainFrame* frame = nullptr;

private:
    QByteArray m_savedRuntime;
    QByteArray m_savedCache;
};
