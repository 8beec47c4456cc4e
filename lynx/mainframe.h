#pragma once
// The Lynx tool's main window and the holder of what several of its windows
// share: the link state and the linked stations, the transfer station, the
// project's model code and frequency base, the drive's ladder password, the
// current document and which of its two child frames is shown, the progress
// window and the transfer flags. It builds the window furniture (five
// toolbars, six status panes, the project bar with the tree).
#include "common/handover.h"
#include "common/linkdlg.h"
#include "common/stationlist.h"
#include "common/stationlistdlg.h"
#include "common/toolframe.h"
#include "ladder/logicknown.h"
#include "lynx/modbusbuilder.h"
#include "lynx/strings.h"
#include "platform/command.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class CCmdUI;
class CCoolTabCtrl;
class LadderHost;
class CProgressDlg;
class CToolBarEx;
class QDockWidget;
class QMdiArea;
class QMdiSubWindow;
class QStatusBar;
class QTreeWidget;

class ParamValueRule;
struct PasswordRun;

namespace lynx {

class CLynxApp;
class CLynxDoc;
class CParameterFrame;
class CPlcFrame;

// The creation context of the child frames; its current document is the
// project every command works on.
struct CCreateContext {
    CLynxDoc* m_pCurrentDoc = nullptr;
};

class CMainFrame : public CToolFrame, public CModbusBuilder {
    Q_OBJECT
public:
    enum Pane { PaneFile, PaneVersion, PaneStatus, PaneLink, PaneModel, PaneStation, PaneCount };
    // Which child frame: the ladder view or the parameter list.
    enum ViewKind { ViewLadder = 0, ViewParameters = 1 };

    explicit CMainFrame(CLynxApp* app = nullptr);
    ~CMainFrame() override;

    // Builds the window from its resources: menus, the five toolbars, the
    // status bar and the project bar. False when the bundle lacks one.
    bool LoadFrame(int resourceId);

    CommandRegistry& Commands() { return *m_commands; }
    bool RunCommand(UINT id) { return m_commands->RunCommand(id); }

    // Panes 0, 1, 2 and 4: a blank, the pane's label up to its last ':' and
    // the value; pane 3: a blank and the value; pane 5: its label up to the
    // ':' and the value. Other numbers change nothing.
    void SetPaneText(int pane, const QString& value);
    QString PaneText(int pane) const;

    // F1 and Help Topics: the help page, at the anchor of the ladder element
    // under the cursor where there is one.
    void OnHelpTopics();
    // The help anchor of the selected ladder cell; "" for the start page.
    QString HelpAnchor() const;
    // The close sequence: asks to save a modified project; false keeps the
    // window open.
    bool OnClose() override;
    // A link lost while the ladder view monitored (posted by the monitor
    // after it cleared m_bLinked): monitoring ends, pane 3 shows the link.
    void OnOnlineState();
    void OnViewWorkspace();
    CPlcFrame* GetPlcFrame() const { return m_pPlcFrame; }
    CParameterFrame* GetParameterFrame() const { return m_pParamFrame; }
    void ClearPlcFrame() { m_pPlcFrame = nullptr; }
    void ClearParamFrame() { m_pParamFrame = nullptr; }

    // Drive link (mainframe_link.cpp)
    void OnOperationConnect();
    // Identifies each station of m_Stations (version, model, series); on a
    // failure shows why, closes the port and returns FALSE.
    BOOL IdentifyStations(std::vector<int>* modelCodes);
    // The launcher's link: opens the port with the handed-over settings and
    // identifies the station as Connect does; the frame takes the drive's
    // model code. FALSE (after saying why) when there is no link.
    BOOL ConnectHandedOver(const HandOverFile& handOver);
    // The panes of a link up: the stations linked, the first version, the
    // project's model.
    void ShowLink();
    // The Link dialog's Unlink: the port closes, and only once it is closed
    // does the tool count as offline.
    void Unlink();
    // Appends the stations of a list such as "1,3,5-12"; on a refusal shows
    // why, empties the list and returns FALSE.
    static constexpr StationListTexts kStationListTexts {IDS_STATION_TOO_BIG, IDS_STATION_RANGE_ORDER,
                                                        IDS_STATION_REPEAT, IDS_STATION_LIST_FORM};
    static BOOL ParseStationList(std::vector<int>* stations, const QString& text);
    // The model table's name of the code; "" for a code it does not hold.
    static QString ModelNameFromCode(int code);
    // The station dialog of every command that talks to one drive.
    static constexpr StationDialogTemplate kStationDialog {284, "站号选择", "站号:", 1316, 0};

    // Read and Write (mainframe_transfer.cpp)
    void OnOperationRead();
    void OnOperationWrite();
    // Read, Write and the password commands: linked, no transfer under way,
    // a child frame shown and, in the ladder view, no monitoring.
    void OnUpdateOperationReadWrite(CCmdUI* cmdUI);
    // Before Write sends anything: the program's double coils and what the
    // drive cannot hold; the project's values by the pages' rule. FALSE
    // after saying why.
    BOOL CheckLadderForWrite();
    BOOL CheckParamsForWrite();
    // The station Write goes to, what it found there before it changed
    // anything, and the password the user gave for a locked drive.
    struct WriteTarget {
        int station = 0;
        bool plcRunning = false; // the program is written and the logic runs
        bool locked = false;     // the parameters are written and locked
        int password = 0;
    };
    // Reads what the chosen parts need: the logic's state for the program,
    // the run state and the lock for the parameters. FALSE after one
    // message: a read that failed, or a running motor.
    BOOL ReadStationForWrite(bool ladder, bool params, WriteTarget* target);
    // Write's questions: stop the logic, unlock (and the password), the loss
    // of what the drive holds; then the drive read again, a question its
    // new state needs asked, until the read after the last question needs
    // none. FALSE when the user declined one, or after the read's message
    // (a failure, a running motor).
    BOOL AskForWrite(bool ladder, bool params, WriteTarget* target);
    // The program part of Write: the logic stopped where it ran (then
    // m_bPlcWasRunning is set), the load announced, the download. FALSE
    // with the failure's text in *failure.
    BOOL WriteLadderToDrive(const WriteTarget& target, QString* failure);
    // The parameter part of Write: every group. FALSE with the failure's
    // text in *failure.
    // *whole gets the number of groups written whole.
    BOOL WriteParamsToDrive(const WriteTarget& target, QString* failure, int* whole);
    // The closing message of a Write that stopped at the failure: the
    // station, what it got whole, what must be written again.
    static QString StoppedWriteMessage(int station, const QString& failure, bool ladder, bool programWhole, bool params,
                                    int groupsWhole);
    // Before the ladder monitor starts at the station: the Read/Write choice
    // and the reads it asks for, from that station. FALSE when the start
    // must end (a read that failed has said why).
    BOOL ReadForMonitor(int station, const QWidget* placeBy);
    // Group 14 of the project as its program's blocks hold it, the list's
    // rows with it: after the program changed (an edit, an undo, a Read).
    void ShowProgramSetValues();
    // The ladder monitor lost the drive: offline, the port closed (the link
    // kept for the Link dialog), and OnOnlineState once the monitor's tick
    // is done.
    void DropLink();
    // Recomputes the document's used-block flags from its coils.
    void MarkUsedBlocks();
    // Notes what a station's PLC was seen doing (LadderHost::NoteLogic);
    // the status pane shows the change.
    void NoteLogic(int station, LogicSeen seen);
    // The status pane's PLC state: the ladder view's where it is shown,
    // else as m_Logic has it of the linked stations.
    void ShowPlcState();
    // The mnemonic of a drive fault code; "" for a code the table lacks.
    static QString FaultTextFromCode(int code);

    // The drive's passwords (mainframe_password.cpp)
    // Reads the parameter lock (0x0D07) of the station: *locked is 1 while
    // it reads 2. FALSE after showing why it could not.
    BOOL ReadPasswordLock(int station, int* locked);
    // TRUE when the station's parameters may be written: unlocked, or
    // unlocked now with the password the user gave. judgeAgain runs after
    // the unlock's dialogs, before the password goes: the write reads and
    // judges the drive again, and FALSE from it (it said why) sends
    // nothing. *lifted is set once this call lifted the password.
    BOOL CheckParameterLock(int station, const std::function<bool()>& judgeAgain = {}, bool* lifted = nullptr);
    // The unlock offer of a locked drive and its password dialog; FALSE
    // when the user declined either.
    BOOL AskParameterPassword(int* password);
    // A message's note of what became of the station's parameter password
    // (noteId, "%d" the station), with the way to set it again from the
    // view shown: the password commands act on it only in the parameter list.
    QString ParameterPasswordNote(unsigned noteId, int station) const;
    // Set or change, and remove, the ladder password (ladder view shown) or
    // the parameter password (parameter list shown).
    void OnPasswordSet();
    void OnPasswordClear();
    void OnUpdatePassword(CCmdUI* cmdUI);
    // The ladder password question of a program read: TRUE once the user
    // entered m_nPlcPassword, FALSE when he cancelled.
    BOOL ConfirmPlcPassword();

    // Projects (mainframe_project.cpp)
    void OnFileNew();
    void OnFileOpen();
    void OnFileSave();
    void OnFileSaveAs();
    // Opens a project file (recent list, command line, hand-over). TRUE when
    // it opened with a model of the table, or when the user kept the open
    // project; FALSE for an empty path, a file that could not be read (the
    // open project and its path stay) and a model the table does not hold.
    BOOL OpenProject(const QString& path);
    // Saves the project, asking for a path when it has none; FALSE (the
    // project stays modified) when nothing was saved.
    BOOL SaveProject();
    // FALSE (after saying which) when a T, C, G, F, AS or MD output is
    // driven by two coils.
    BOOL CheckDoubleCoils();
    // A new document for the frame's model code and frequency base; a
    // missing PARAM.DAT is reported.
    std::unique_ptr<CLynxDoc> MakeDocument() const;
    // The one new project (File New, the hand-over): of the frame's model
    // code and frequency base, shown in the view of the kind.
    void NewProject(int kind);
    // The file name of the project path; "" when it has no folder part.
    QString GetProjectFileName() const;

    // The parameter list's live-drive windows (mainframe_monitor.cpp)
    void OnOperationGraph();
    void OnOperationKeypad();
    void OnOperationControl();
    void OnOperationStatus();

    // Tree and views (mainframe_workspace.cpp)
    void BuildWorkspaceTree();
    void SelectCurrentTreeItem();
    // A click in the tree; -1 when the item asks for nothing.
    int OnTreeSelect();
    void SelectTreeItem(int kind);
    // Creates the frame of the kind unless it exists; 0 when it cannot.
    int ShowView(int kind);
    int SwitchView(int kind);
    // Destroys the frame of the kind; the document stays.
    void CloseViewFrame(int kind);
    // Makes the document current (the frame owns it), runs its
    // OnNewDocument and shows it in the frame of the kind.
    BOOL AttachDocument(std::unique_ptr<CLynxDoc> doc, int kind);
    void CloseProject();
    void OnViewPlc();
    void OnViewInv();
    // Ends the ladder view's simulation and monitoring where they run.
    void StopLadderActivity();
    // Shows or hides the three ladder toolbars.
    void ShowLadderToolbars(bool show);

    // Members, with the values the frame starts with.
    int m_bCompare = 0;
    QString m_strFault = QStringLiteral("-");
    int m_nFreqBase = 0;
    int m_nPlcPassword = 0;
    int m_bPlcWasRunning = 0;
    int m_bPlcPasswordOk = 0;
    int m_bTransferring = 0;
    std::unique_ptr<CProgressDlg> m_pProgressDlg;
    int m_bClearNotesOnRead = 1;
    int m_nModelCode = 1205;
    // The pages' rule of a parameter's value (installed with the group
    // editor); null: the parameters' text rule alone.
    const ParamValueRule* m_pValueRule = nullptr;
    QString m_strProjectPath;
    int m_bLinked = 0;
    int m_nViewMode = -1;
    CCreateContext m_Context;
    std::vector<int> m_Stations;
    // The station the graph monitor polls, as the user chose it (0: none):
    // kept here, as the parameter view that keeps the rest of its set-up
    // is built anew at each switch of the views.
    int m_nGraphStation = 0;
    std::vector<int> m_StationVersions;
    LostLink m_LostLink;
    // What is known of the drives' PLC while no monitor watches it
    // (LadderHost::Logic); changed only by NoteLogic, which the status pane
    // follows, and anew at each link.
    LogicKnown m_Logic;
    int m_nSeriesCode = 0;
    QStatusBar* m_wndStatusBar = nullptr;
    // [0] main bar, [1]-[3] the ladder bars, [4] the monitor bar
    std::array<CToolBarEx*, 5> m_wndToolBar {};
    int m_bPrinting = 0;
    int m_bPlcToolbars = 1;
    int m_nShownView = -1;
    CPlcFrame* m_pPlcFrame = nullptr;
    CParameterFrame* m_pParamFrame = nullptr;
    QTreeWidget* m_wndTree = nullptr;
    CCoolTabCtrl* m_wndTabCtrl = nullptr;
    QDockWidget* m_wndWorkspaceBar = nullptr;
    QString m_strAppDir; // the program folder with its trailing '/'

protected:
    void OpenDroppedFile(const QString& path) override;

private:
    void RegisterTransferCommands();
    void RegisterMonitorCommands();
    // No transfer and no monitor stand in the way of a drive command.
    bool DriveCommandsAllowed() const;
    void InvalidateActiveView();
    // The chosen parts of the drive at the station into the document, the
    // progress window placed by the widget; FALSE after saying why not.
    BOOL ReadDriveIntoDocument(CLynxDoc* doc, int station, const QWidget* placeBy);
    // Offers to start the logic that Write stopped at the station, where
    // its 00-02 is 3: "" when it started, else what the closing message
    // adds: that it stays stopped, after why when it could not be started
    // or was not offered.
    QString RestartPlc(int station);
    // Writes the password once and reads the lock again: FALSE after a
    // message when it could not, or when the drive stays locked. forWrite:
    // lifted for a write, whose failure after the password went says that
    // the drive may be left without one, as it was never read without it.
    BOOL UnlockParameters(int station, int password, bool forWrite = false);
    // What a stopped set (change: a change) of the parameter password, or
    // a clear refused, left the drive with: the failure, then the note.
    QString StoppedPasswordText(int station, const PasswordRun& run, bool change) const;
    BOOL WritePlcPassword(int station, int password);
    // The ladder password of the station into m_nPlcPassword; FALSE after
    // a message when it could not be read.
    BOOL ReadPlcPassword(int station);
    // Set when the drive has none, else change it (the current one asked).
    void SetPlcPassword(int station);
    // Remove it, once the user gave the current one.
    void ClearPlcPassword(int station);
    // The same of the parameter password.
    void SetParamPassword(int station);
    void ClearParamPassword(int station);
    // A password command's dialog chosen by the drive's ladder password
    // (set or not) or its parameter lock, read before it and again after it
    // (AskByPasswordState); false (none) when the command ends.
    // m_nPlcPassword, the lock given: as read after the last dialog.
    bool AskByPlcPassword(int station, const std::function<bool(bool set)>& ask);
    std::optional<bool> AskByParameterLock(int station, const std::function<bool(bool locked)>& ask);
    // The station dialog, then the ladder password's part of a password
    // command (ladder view shown) or the parameter password's (parameter
    // list shown).
    void RunPasswordCommand(void (CMainFrame::*ladder)(int station), void (CMainFrame::*parameters)(int station));

    bool CreateToolBars();
    void CreateWorkspaceBar();
    bool SetMenuResource(int menuId);
    void RegisterCommands();
    void RegisterLadderCommands();
    void RegisterViewCommands();
    // The active child frame's view, null without one.
    QWidget* ActiveView() const;
    // Offers to save a modified project (Yes, No, Cancel); false when the
    // command must stop: Cancel, or a save that failed.
    bool OfferSave();
    // Reads a project into a new document; only then does it replace the
    // open one. FALSE (after saying why) when the file cannot be read.
    BOOL LoadProject(const QString& path);
    BOOL PromptSavePath();
    // The child frame's title and pane 0.
    void SetViewTitle(const QString& title);
    // Scrolls the parameter list so that the group's header row is on top.
    void ScrollToGroup(int group);

    CLynxApp* m_app;
    CommandRegistry* m_commands;
    QMdiArea* m_mdiArea = nullptr;
    std::unique_ptr<CLynxDoc> m_document;
    // What the ladder password dialogs ask of the frame.
    std::unique_ptr<LadderHost> m_passwordHost;
    int m_nShownMenu = 0;
};

} // namespace lynx
