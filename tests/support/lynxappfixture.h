#pragma once
// The Lynx tool's tests: the application started as a user starts it, with
// its own bundle, profile and hand-over folder.
#include "common/driveserial.h"
#include "lynx/lynxapp.h"
#include "lynx/lynxdoc.h"
#include "lynx/mainframe.h"
#include "support/toolappfixture.h"

class LynxFixture : public ToolAppFixture {
protected:
    LynxFixture()
        : ToolAppFixture(QStringLiteral(LYNX_APP_DIR "/ResDll.rcc"))
    {
    }
    void TearDown() override
    {
        if (app)
            app->ExitInstance();
        app.reset();
        lynx::g_DriveSerial.Close();
        ToolAppFixture::TearDown();
    }

    // Starts the application; frame is its main window.
    void Start(const QStringList& arguments = {})
    {
        app = std::make_unique<lynx::CLynxApp>(QStringLiteral(LYNX_APP_DIR));
        ASSERT_TRUE(app->InitInstance(arguments));
        frame = app->MainFrame();
    }

    lynx::CLynxDoc* Doc() const { return frame->m_Context.m_pCurrentDoc; }

    // A document of the shipped PARAM.DAT for the model and frequency base.
    static std::unique_ptr<lynx::CLynxDoc> MakeDoc(int modelCode = 1205, int freqBase = 0)
    {
        return std::make_unique<lynx::CLynxDoc>(QStringLiteral(LYNX_APP_DIR), modelCode, freqBase);
    }

    std::unique_ptr<lynx::CLynxApp> app;
    lynx::CMainFrame* frame = nullptr;
};
