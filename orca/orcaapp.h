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
class ProjectDocument;

class COrcaApp {
public:
    // programFolder: where the bundle lies; the program's own folder when
    // empty.
    explicit COrcaApp(const QString& programFolder = QString());
    ~COrcaApp();
    COrcaApp(const COrcaApp&) = delete;
    COrcaApp& operator=(const COrcaApp&) = delete;

    // False ends the program: no bundle (without a message), no main
    // window, or a command-line project that does not open.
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
    ProjectDocument* OpenDocumentFile(const QString& path);

    // The project named on the command line: the first argument, without
    // a trailing "/dde".
    static QString CommandLineFile(const QStringList& arguments);

    CMainFrame* MainFrame() const { return m_pMainWnd.get(); }

    QString m_strAppDir; // with its trailing '/'
    std::unique_ptr<CRecentFileList> m_pProjectList;

private:
    // Acts on the launcher's hand-over file; built with the hand-over.
    void ProcessHandOverFile();

    std::unique_ptr<CRecentFileList> m_pRecentFileList; // the framework's 4, kept but not shown
    std::unique_ptr<CMainFrame> m_pMainWnd;
};

} // namespace orca
