#pragma once
// The Wren tool's main window and the holder of what several of its windows
// share: the project's model text, frequency base and path, the program
// folder, the link state, the table read from the drive and the progress
// window. It shows the toolbar, five status panes, the workspace bar with
// the project tree, and the one project window.
#include "common/handover.h"
#include "common/paramtable.h"
#include "common/stationlist.h"
#include "common/toolframe.h"
#include "platform/command.h"

#include <memory>
#include <vector>

class CProgressDlg;
class CWorkspaceBar;
class QMdiArea;
class QTreeWidget;

namespace wren {

class CChildFrame;
class CWrenApp;
class CWrenDoc;
class CWrenView;

// The refusals of a station list in the tool's words.
extern const StationListTexts kStationListTexts;

class CMainFrame : public CToolFrame {
    Q_OBJECT
public:
    enum Pane { PaneFileName, PaneVersion, PaneStation, PaneModel, PaneLink, PaneCount };

    explicit CMainFrame(CWrenApp* app = nullptr);
    ~CMainFrame() override;

    // Builds the window from its resources: menu, toolbar, status bar and
    // workspace bar. False when the bundle lacks one of them.
    bool LoadFrame(int resourceId);

    CommandRegistry& Commands() { return *m_commands; }
    bool RunCommand(UINT id) { return m_commands->RunCommand(id); }

    // Pane 0 "File name:" + text, 1 "Version:" + text, 2 "Station Num:" +
    // text, 3 "Model:" + text, 4 the text alone; other numbers change nothing.
    void SetPaneText(int pane, const QString& text);
    QString PaneText(int pane) const;
    // Pixels of a pane in a window of that width.
    static int PaneWidth(int pane, int windowWidth);

    // The project tree: "Project", "Parameter" and one item per group.
    void BuildWorkspaceTree();
    // Scrolls the list to the group chosen in the tree.
    void OnTreeSelect();
    QTreeWidget* Tree() const { return m_wndTree; }
    void OnViewWorkspace();
    void OnUpdateViewWorkspace(CCmdUI* cmdUI);

    // The project file dialogs; OK puts the path into m_strProjectPath.
    BOOL AskSavePath();
    BOOL AskOpenPath();
    // The file name of the project path (the whole path without a folder).
    QString GetProjectTitle() const;
    // A station list such as "1,3,5-12" into stations, in text order; FALSE
    // (after saying why, stations emptied) for a number above 32, a range
    // that runs backwards or a station given twice. An empty text leaves
    // stations as they were.
    BOOL ParseStationList(std::vector<int>* stations, const QString& text);

    // The project window: shows the document in a new child window (which
    // then owns it), maximized, with its list filled.
    CChildFrame* CreateChildFrame(std::unique_ptr<CWrenDoc> doc);
    // The newest project window still open; null for none.
    CChildFrame* MDIGetActive() const;
    CWrenDoc* GetActiveDocument() const;
    CWrenView* GetActiveView() const;
    // Closes a project window without asking.
    void DestroyChildFrame(CChildFrame* child);
    void SetActiveChildTitle(const QString& title);
    // A project window has gone.
    void OnChildDestroyed(CChildFrame* child);

    void AddToRecentFileList(const QString& path);
    // Takes the link settings of a connect hand-over.
    void ReadHandoverFile(const HandOverFile& handOver);

    // The close sequence: the open project's save question; false keeps the
    // window open.
    bool OnClose() override;

    // Members, with the values the frame starts with.
    int m_bLinked = 0;
    std::vector<int> m_Stations;
    std::vector<int> m_StationVersions;
    int m_bReading = 0;
    ParamTable m_DriveParams; // the values read from the drive
    std::unique_ptr<CProgressDlg> m_pProgressDlg;
    QString m_strModel;
    int m_nFreqIndex = 0;
    QString m_strProjectPath;
    QString m_strAppDir; // the program folder with its trailing '/'
    QString m_strPort;
    int m_nBaud = 0;
    int m_nDataBits = 0;
    int m_nParity = 0;
    int m_nStopBits = 0;
    int m_nStation = 0;

protected:
    void OpenDroppedFile(const QString& path) override;

private:
    bool OnCreate();
    void RegisterCommands();
    void SetMenuResource(int menuId);

    CWrenApp* m_app;
    CommandRegistry* m_commands;
    QMdiArea* m_mdiArea = nullptr;
    CWorkspaceBar* m_wndWorkspaceBar = nullptr;
    QTreeWidget* m_wndTree = nullptr;
    CChildFrame* m_pActiveChild = nullptr;
    int m_nShownMenu = 0;
};

} // namespace wren
