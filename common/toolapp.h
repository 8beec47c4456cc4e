#pragma once
// What the tools' application objects share: the program folder, the
// resource bundle, the profile with the framework's recent-file list and the
// tool's own recent-project list, the command line, the launcher's hand-over
// file, the help page and the About box. Each tool gives its names as
// settings and acts on the project and the hand-over itself.
#include "common/handover.h"
#include "platform/recentfilelist.h"

#include <QString>
#include <QStringList>
#include <memory>

class CCmdUI;
class CommandRegistry;
class QWidget;

// Id of the text shown when the help page is there but no browser shows it
// ("%1" the page) in the running tool's string table.
enum ToolAppStringId : unsigned {
    IDS_HELP_NO_BROWSER = 62925,
};

class CToolApp {
public:
    struct Settings {
        QString bundleName;         // "Orca_Res.rcc", beside the program
        QString registryKey;        // the profile's key, when no string gives it
        unsigned registryKeyString; // string id of the profile's key, 0 for none
        int standardRecentFiles;    // the framework's list, kept but not shown
        QString projectListSection; // "Orca File List"
        QString projectListEntry;   // "OrcaFile%d"
        UINT firstProjectCommand;   // the menu's recent-project command
        QString helpPage;           // the help page in the bundle
        int errorTemplate;          // the error dialog's template; 0: a message box
        unsigned helpMissingString; // its text when the help page is missing
    };

    // programFolder: where the bundle lies; the program's own folder when
    // empty.
    CToolApp(const Settings& settings, const QString& programFolder);
    virtual ~CToolApp();
    CToolApp(const CToolApp&) = delete;
    CToolApp& operator=(const CToolApp&) = delete;

    // Start-up: the program folder, the bundle, the profile and the recent
    // lists, the main window, the project named on the command line, the
    // window shown, then the launcher's hand-over. False ends the program: no
    // bundle (without a message) or no main window.
    bool InitInstance(const QStringList& arguments);
    int ExitInstance();
    BOOL LoadResourceDll();

    // The recent-project commands and About in the main window's registry.
    void RegisterCommands(CommandRegistry& commands);
    void OnFileMruProject(UINT id);
    void OnUpdateFileMruProject(CCmdUI* cmdUI);
    // The own list first, then the framework's.
    virtual void AddToRecentFileList(const QString& path);
    void OnAppAbout();

    // The project named on the command line: the first argument, without
    // a trailing "/dde".
    static QString CommandLineFile(const QStringList& arguments);

    QString m_strAppDir; // with its trailing '/'
    std::unique_ptr<CRecentFileList> m_pProjectList;

protected:
    // Makes the main window and loads it from its resources; null when it
    // cannot be loaded.
    virtual QWidget* CreateMainWindow() = 0;
    // Hand-over mode 2: link to the drive the launcher identified.
    virtual void ConnectFromHandOver(const HandOverFile& handOver) = 0;
    // Shows the help page of the bundle at the anchor (its start when empty)
    // with the desktop's browser; the error dialog (or message box) when it
    // cannot.
    void ShowHelp(const QString& anchor = QString());
    // The main frame's open of a project by path; FALSE when it did not open.
    virtual BOOL OpenProject(const QString& path) = 0;

private:
    // The program folder, the bundle, then the profile and both recent
    // lists. False (nothing shown) when the bundle is missing.
    bool InitApplication();
    // Acts once on the launcher's hand-over file and removes it: opens the
    // project it names, or links to the drive it hands over.
    void ProcessHandOverFile();

    Settings m_settings;
    std::unique_ptr<CRecentFileList> m_pRecentFileList;
};
