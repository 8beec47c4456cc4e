#pragma once
// The Orca tool's application: start-up, the recent-project list, help,
// About and the exit clean-up.
#include "platform/recentfilelist.h"

#include <QString>
#include <QStringList>
#include <memory>

class CCmdUI;
class CommandRegistry;

namespace orca {

class CMainFrame;
class COrcaDoc;

class COrcaApp {
public:
    // programFolder: where the bundle lies; the program's own folder when
    // empty.
    explicit COrcaApp(const QString& programFolder = QString());
    ~COrcaApp();
    COrcaApp(const COrcaApp&) = delete;
    COrcaApp& operator=(const COrcaApp&) = delete;

    // False ends the program: no bundle (without a message) or no main
    // window.
    bool InitInstance(const QStringList& arguments);
    int ExitInstance();
    BOOL LoadResourceDll();

    // The application's commands in the main window's registry.
    void RegisterCommands(CommandRegistry& commands);
    void OnFileMruProject(UINT id);
    void OnUpdateFileMruProject(CCmdUI* cmdUI);
    void AddToRecentFileList(const QString& path);
    void OnHelpHowTo();
    void OnAppAbout();
    // Opens a project by path; the current document afterwards.
    COrcaDoc* OpenDocumentFile(const QString& path);
    // File Open is the main frame's.
    void OnFileOpen();

    // The project named on the command line: the first argument, without
    // a trailing "/dde".
    static QString CommandLineFile(const QStringList& arguments);

    CMainFrame* MainFrame() const { return m_pMainWnd.get(); }

    QString m_strAppDir; // with its trailing '/'
    std::unique_ptr<CRecentFileList> m_pProjectList;

private:
    // Acts once on the launcher's hand-over file and removes it: opens the
    // project it names, or makes a new project and connects with the link
    // settings it hands over.
    void ProcessHandOverFile();

    std::unique_ptr<CRecentFileList> m_pRecentFileList; // the framework's 4, kept but not shown
    std::unique_ptr<CMainFrame> m_pMainWnd;
};

} // namespace orca
