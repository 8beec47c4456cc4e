#pragma once
// The Wren tool's tests: the application started as a user starts it, with
// its own bundle, profile and hand-over folder.
#include "support/toolappfixture.h"
#include "wren/childframe.h"
#include "wren/mainframe.h"
#include "wren/wrenapp.h"
#include "wren/wrendoc.h"
#include "wren/wrenview.h"

class WrenFixture : public ToolAppFixture {
protected:
    WrenFixture()
        : ToolAppFixture(QStringLiteral(WREN_APP_DIR "/ResDll.rcc"))
    {
    }
    void TearDown() override
    {
        Stop();
        ToolAppFixture::TearDown();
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
        LoadBundle();
    }

    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    wren::CWrenDoc* Doc() const { return frame->GetActiveDocument(); }
    wren::CWrenView* View() const { return frame->GetActiveView(); }
    // Field [2] of an entry of the open project.
    QString Value(int group, int entry) const { return Doc()->m_Groups[size_t(group)].entries[size_t(entry)].value; }

    std::unique_ptr<wren::CWrenApp> app;
    wren::CMainFrame* frame = nullptr;
};
