#pragma once
// The launcher's tests: the launcher in a program folder of its own (its
// bundle beside it), with stand-ins for the tools that record the hand-over
// they find, and its own profile and hand-over folder.
#include "kiv/kivapp.h"
#include "kiv/mainframe.h"
#include "platform/command.h"
#include "support/testtimeouts.h"
#include "support/toolappfixture.h"

class KivFixture : public ToolAppFixture {
protected:
    KivFixture()
        : ToolAppFixture(QStringLiteral(KIV_APP_DIR "/Kivsrc.rcc"))
    {
    }
    void SetUp() override
    {
        ToolAppFixture::SetUp();
        ASSERT_TRUE(QDir().mkpath(AppDir()));
        ASSERT_TRUE(QFile::link(QStringLiteral(KIV_APP_DIR "/Kivsrc.rcc"), AppDir() + QStringLiteral("/Kivsrc.rcc")));
        m_savedRecord = qgetenv("KIV_STANDIN_RECORD");
        qputenv("KIV_STANDIN_RECORD", RecordFile().toLocal8Bit());
        kiv::g_Serial.SetupReadTimeouts(kTestReplyTimeoutMs, kTestCharacterGapMs);
    }
    void TearDown() override
    {
        Stop();
        kiv::g_Serial.Close();
        kiv::g_Serial.SetupReadTimeouts(500, 50);
        qputenv("KIV_STANDIN_RECORD", m_savedRecord);
        ToolAppFixture::TearDown();
    }

    QString AppDir() const { return dir.filePath(QStringLiteral("app")); }
    QString RecordFile() const { return dir.filePath(QStringLiteral("starts.txt")); }
    // A stand-in where the launcher looks for the tool.
    void InstallTool(const QString& name)
    {
        ASSERT_TRUE(QDir(AppDir()).mkpath(name));
        ASSERT_TRUE(QFile::link(QStringLiteral(KIV_STANDIN), AppDir() + u'/' + name + u'/' + name));
    }
    void InstallTools()
    {
        for (const char* name : {"Orca-Paramate", "Lynx-Paramate", "Wren-Paramate"})
            InstallTool(QString::fromLatin1(name));
    }
    // The tools started so far: "<tool>|<argument count>|<hand-over lines
    // joined by ';', or '-'>".
    QStringList Starts() const
    {
        return QString::fromUtf8(ReadFile(RecordFile())).split(u'\n', Qt::SkipEmptyParts);
    }

    void Start(const QStringList& arguments = {})
    {
        app = std::make_unique<kiv::CKivApp>(AppDir());
        ASSERT_TRUE(app->InitInstance(arguments));
        frame = app->MainFrame();
    }
    void Stop()
    {
        if (app)
            app->ExitInstance();
        app.reset();
        frame = nullptr;
        LoadBundle();
    }
    bool Run(UINT command) { return frame->Commands().RunCommand(command); }

    std::unique_ptr<kiv::CKivApp> app;
    kiv::CMainFrame* frame = nullptr;

private:
    QByteArray m_savedRecord;
};
