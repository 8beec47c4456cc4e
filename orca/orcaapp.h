#pragma once
// The Orca tool's application: start-up, the recent-project list, help,
// About and the exit clean-up.
#include "common/toolapp.h"

#include <memory>

namespace orca {

class CMainFrame;
class COrcaDoc;

class COrcaApp : public CToolApp {
public:
    // programFolder: where the bundle lies; the program's own folder when
    // empty.
    explicit COrcaApp(const QString& programFolder = QString());
    ~COrcaApp() override;

    // The application's commands in the main window's registry.
    void RegisterCommands(CommandRegistry& commands);
    void OnHelpHowTo();
    // Opens a project by path; the current document afterwards.
    COrcaDoc* OpenDocumentFile(const QString& path);
    // File Open is the main frame's.
    void OnFileOpen();

    CMainFrame* MainFrame() const { return m_pMainWnd.get(); }

protected:
    QWidget* CreateMainWindow() override;
    BOOL OpenProject(const QString& path) override;
    // A new project, then the link with the handed-over settings.
    void ConnectFromHandOver(const HandOverFile& handOver) override;

private:
    std::unique_ptr<CMainFrame> m_pMainWnd;
};

} // namespace orca
