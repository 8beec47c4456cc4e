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
        int errorTemplate;          // the error dialog's template
        unsigned helpMissingString; // its text when the help cannot be shown
    };

    // programFolder: where the bundle lies; the program's own folder when
    // empty.
    CToolApp(const Settings& settings, const QString& programFolder);
    virtual ~CToolApp();
    CToolApp(const CToolApp&) = delete;
    CToolApp& operator=(const CToolApp&) = delete;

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
    // The program folder, the bundle, then the profile and both recent
    // lists. False (nothing shown) when the bundle is missing.
    bool InitApplication();
    // Reads the launcher's hand-over file once and removes it; false when
    // there is none, or none that is sound.
    static bool TakeHandOverFile(HandOverFile* handOver);
    // Shows the help page of the bundle at the anchor (its start when empty)
    // with the desktop's browser; the error dialog when it cannot.
    void ShowHelp(const QString& anchor = QString());
    // The main frame's open of a project by path; FALSE when it did not open.
    virtual BOOL OpenProject(const QString& path) = 0;

private:
    Settings m_settings;
    std::unique_ptr<CRecentFileList> m_pRecentFileList;
};
