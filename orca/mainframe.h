#pragma once
// The Orca tool's main window: it owns the drive link, the values read from
// the drive, the project's place and the window furniture (main toolbar,
// three ladder toolbars, status bar with six panes, workspace bar with the
// project tree).
#include "common/driveserial.h"
#include "orca/drivelink.h"
#include "orca/paramtable.h"
#include "platform/command.h"

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class CCoolTabCtrl;
class CProgressDlg;
class CToolBarEx;
class QDockWidget;
class QLabel;
class QMdiArea;
class QToolBar;
class QTreeWidget;

namespace orca {

class CCompareDlg;
class CParameterFrame;
class CPlcFrame;
class COrcaApp;
class ProjectDocument;

// The creation context of the child frames; its current document is the
// project every command works on.
struct CCreateContext {
    ProjectDocument* m_pCurrentDoc = nullptr;
};

class CMainFrame : public QMainWindow, public CDriveLink {
    Q_OBJECT
public:
    enum Pane { PaneFileName, PaneVersion, PaneStatus, PaneLink, PaneModel, PaneStation, PaneCount };

    explicit CMainFrame(COrcaApp* app = nullptr);
    ~CMainFrame() override;

    // Builds the window from its resources: menu, toolbars, status bar,
    // workspace bar. False when the bundle lacks one of them.
    bool LoadFrame(int resourceId);
    // Shows menu 128 (no project) or 129 (a project open).
    bool SetMenuResource(int menuId);

    CommandRegistry& Commands() { return *m_commands; }
    bool RunCommand(UINT id) { return m_commands->RunCommand(id); }

    // Pane 0 "FileName:" + text, 1 "Version:" + text, 2 "Status:" + text,
    // 3 the text alone, 4 "Model:" + text, 5 "Station Num:" + text; other
    // numbers change nothing.
    void SetPaneText(int pane, const QString& text);
    QString PaneText(int pane) const;
    QLabel* PaneLabel(int pane) const;

    // The project commands; their work waits for the project document.
    BOOL SaveProject();
    BOOL OpenProject(const QString& path);

    void OnViewWorkspace();
    void OnUpdateViewWorkspace(CCmdUI* cmdUI);
    // The close sequence: asks to save a modified project; false keeps the
    // window open.
    bool OnClose();

    // Drive connection
    void RegisterLinkCommands();
    void OnOperationConnect();
    void OnUpdateOperationConnect(CCmdUI* cmdUI);
    void OnUpdateLinkedCommands(CCmdUI* cmdUI);
    // The link's port object: made on first use, kept until Unlink.
    CDriveSerial& CreatePort();
    // Identifies every station of m_Stations and reads its values; on a
    // failure reports it, closes the port and returns FALSE.
    BOOL IdentifyStations();
    // Closes and drops the port; the status bar shows the link is down.
    void Unlink();
    // Run after a successful link: rebuilds the parameter view's list when
    // the parameter frame exists. Set at start-up by whoever builds that view.
    std::function<void()> m_fillParameterList;

    // Members, with the values the frame starts with.
    int m_nParam1306 = -1;
    CDriveSerial m_CopyPort;
    int m_nStopBits = 0;
    int m_nParity = 0;
    int m_nDataBits = 0;
    int m_nBaud = 0;
    QString m_strPort;
    int m_bRefreshFromDoc = 0;
    CCompareDlg* m_pCompareDlg = nullptr; // made by the Compare command's window
    int m_nRunSource = 0;
    int m_nModelIndex = 33;
    CParameterFrame* m_pParamFrame = nullptr;
    int m_nShownView = -1;
    int m_nPlcPassword = 0;
    int m_nViewMode = -1;
    int m_bPlcToolbars = 1;
    std::array<CToolBarEx*, 3> m_wndToolBar {};
    int m_nStation = 0;
    int m_bPlcWasRunning = 0;
    QString m_strFaultText = QStringLiteral("-");
    int m_bClearNotesOnUpload = 1;
    int m_bLadderPrinting = 0;
    int m_bTransferring = 0;
    CPlcFrame* m_pPlcFrame = nullptr;
    CCreateContext m_Context;
    int m_nVoltageClass = 4;
    int m_nFreqResolution = 0;
    int m_nControlMode = -1;
    int m_nFreqBase = -1;
    QString m_strError;
    QString m_strModel;
    std::unique_ptr<CProgressDlg> m_pProgressDlg;
    int m_bDriveRead = 0;
    ParamTable m_DriveParams; // values read from the drive, groups 00-22
    int m_nRWStation = -1;
    std::vector<int> m_StationVersions;
    std::vector<int> m_Stations;
    int m_bLinked = 0;
    QString m_strProjectPath;
    QTreeWidget* m_wndTree = nullptr;
    QString m_strAppDir;
    QStatusBar* m_wndStatusBar = nullptr;
    QToolBar* m_wndMainToolBar = nullptr;
    QDockWidget* m_wndWorkspaceBar = nullptr;
    CCoolTabCtrl* m_wndTabCtrl = nullptr;

    // Commands of the shown view (printing, export and import, copy module)
    void RegisterViewCommands();

    // Copy module: the device path m_CopyPort was last opened on.
    QString m_strCopyPort;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    bool OnCreate();
    bool CreateToolBar(QToolBar* toolBar, int resourceId);
    void CreateStatusBar();
    void CreateWorkspaceBar();
    void RegisterCommands();
    // Pane 0 takes 2/7 of the width, every other pane 1/7.
    void LayoutPanes();

    COrcaApp* m_app;
    CommandRegistry* m_commands;
    QMdiArea* m_mdiArea = nullptr;
    QWidget* m_paneHost = nullptr;
    std::array<QLabel*, PaneCount> m_panes {};
    QString m_paneZeroText; // pane 0 while a command's prompt covers it
};

} // namespace orca
