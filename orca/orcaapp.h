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

    // False ends the program: no bundle (without a message) or no main
    // window.
    bool InitInstance(const QStringList& arguments);

    // The application's commands in the main window's registry.
    void RegisterCommands(CommandRegistry& commands);
    void OnHelpHowTo();
    // Opens a project by path; the current document afterwards.
    COrcaDoc* OpenDocumentFile(const QString& path);
    // File Open is the main frame's.
    void OnFileOpen();

    CMainFrame* MainFrame() const { return m_pMainWnd.get(); }

protected:
    BOOL OpenProject(const QString& path) override;

private:
    // Acts once on the launcher's hand-over file and removes it: opens the
    // project it names, or makes a new project and connects with the link
    // settings it hands over.
    void ProcessHandOverFile();

    std::unique_ptr<CMainFrame> m_pMainWnd;
};

} // namespace orca
