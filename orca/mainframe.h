#pragma once
// The Orca tool's main window: it owns the drive link, the values read from
// the drive, the project's place and the window furniture (main toolbar,
// three ladder toolbars, status bar with six panes, workspace bar with the
// project tree).
#include "common/broadcastreadback.h"
#include "common/driveserial.h"
#include "common/handover.h"
#include "common/linkdlg.h"
#include "ladder/logicknown.h"
#include "orca/drivelink.h"
#include "orca/groupwrite.h"
#include "orca/paramtable.h"
#include "orca/unitlines.h"
#include "platform/command.h"

#include "common/toolframe.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <vector>

class CCoolTabCtrl;
class ParamValueRule;
class CProgressDlg;
class CStatusPanes;
class CToolBarEx;
class QDockWidget;
class QLabel;
class QMdiArea;
class QToolBar;
class QTreeWidget;

namespace orca {

class CCompareDlg;
class CPlcFrame;
class COrcaApp;
class COrcaDoc;
class CParameterFrame;
class ProjectFrame;

// The creation context of the child frames; its current document is the
// project every command works on.
struct CCreateContext {
    COrcaDoc* m_pCurrentDoc = nullptr;
};

class CMainFrame : public CToolFrame, public CDriveLink {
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

    // Saves the project (asking for a path when it has none); FALSE when
    // nothing was saved.
    BOOL SaveProject();
    // Opens a project file (recent list, command line, dropped file,
    // hand-over). TRUE when it opened or the user kept the open project.
    BOOL OpenProject(const QString& path);

    // Project commands, workspace tree, child frames and launcher hand-over
    void OnFileNew();
    void OnFileOpen();
    void OnFileSave();
    void OnFileSaveAs();
    void OnFilePrintTitle();
    BOOL PromptOpenPath();
    BOOL PromptSavePath();
    // The file name of the project path; "" when it has no folder part.
    QString GetProjectFileName() const;
    // 0 (after saying which) when a timer, counter, comparator or block
    // coil is driven twice; else 1.
    int CheckDoubleCoils();
    // Recomputes the current document's used function-block flags.
    void MarkUsedBlocks();
    // Notes what a station's PLC was seen doing (LadderHost::NoteLogic);
    // the status pane shows the change.
    void NoteLogic(int station, LogicSeen seen);
    // The status pane's PLC state: the ladder view's where it is shown,
    // else as m_Logic has it of the linked stations.
    void ShowPlcState();

    // Makes doc the current document as a new project and shows it in the
    // frame of kind (0 ladder, 1 parameters).
    BOOL AttachDocument(COrcaDoc* doc, int kind);
    BOOL CreateChildFrame(int kind);
    BOOL DestroyChildFrame(int kind);
    BOOL ShowChildFrame(int kind);
    // Destroys the child frames and the document, empties the tree.
    void CloseDocument();
    CPlcFrame* GetPlcFrame() const { return m_pPlcFrame; }
    void ClearPlcFrame() { m_pPlcFrame = nullptr; }
    void ClearParamFrame() { m_pParamFrame = nullptr; }
    void BuildWorkspaceTree();
    void SelectTreeItem();
    void OnTreeSelect();
    void SwitchView(int kind);
    void OnViewPlc();
    void OnViewInv();

    // Takes the link settings of a connect hand-over.
    void ReadHandoverFile(const HandOverFile& handOver);
    // The hand-over's new project, after its connect: of the model the link
    // found, or of the frame's when it failed.
    void NewProjectForHandover();
    // Links the handed-over station as Connect links its stations.
    BOOL ConnectFromHandover();
    // Control mode (00-00) of the first station of the link; unchanged when
    // it cannot be read. The Link dialog uses it too.
    void ReadControlMode();
    // The tool's copy of a drive setting follows a value the tool wrote to
    // the pages' drive or read from it: 00-00 the control mode, 00-02 the
    // run source, 00-31 the frequency unit of the pages. It decides what the
    // pages show, never what a drive gets. Other registers change nothing.
    void FollowDriveSetting(int reg, int value);
    // The same for the settings of a group 00 read from a drive.
    void FollowDriveSettings(const ParamGroup& group00);
    // "0.1 Hz" or "0.01 Hz": the frequency unit a drive of this 00-31 counts in.
    static QString FrequencyUnitText(int freqResolution);

    void OnViewWorkspace();
    void OnUpdateViewWorkspace(CCmdUI* cmdUI);
    // The close sequence: asks to save a modified project; false keeps the
    // window open.
    bool OnClose() override;

    // Drive connection
    void RegisterLinkCommands();
    void OnOperationConnect();
    void OnUpdateOperationConnect(CCmdUI* cmdUI);
    void OnUpdateLinkedCommands(CCmdUI* cmdUI);
    // The link's port object: made on first use, kept until Unlink.
    CDriveSerial& CreatePort();
    // The one way a link comes up (Connect, the hand-over): identifies the
    // stations, then the frame is linked with the drive's model and the
    // panes show it (pane 5: the stations linked, as a list). *unitNote, when
    // given, gets the note on stations of another frequency unit (empty
    // when they all agree), for the caller's message.
    BOOL LinkStations(QString* unitNote = nullptr);
    // Identifies every station of m_Stations and reads the settings the
    // pages and writers depend on (control mode aside), the first station's
    // kept (13-06 too); *modelIndex gets the first station's model. On a failure reports
    // it, closes the port and returns FALSE. *unitNote says which stations
    // count frequencies in another unit than the first, empty when none.
    BOOL IdentifyStations(int* modelIndex, QString* unitNote);
    // Closes and drops the port; the status bar shows the link is down.
    void Unlink();
    // The online monitor's link drop after a failed request: no longer
    // linked, the port closed (kept for the next link), the link kept for
    // the Link dialog.
    void DropLink();

    // Read, Write and Compare
    void RegisterTransferCommands();
    void OnOperationRead();
    void OnOperationWrite();
    void OnOperationCompare();
    void OnUpdateOperationReadWrite(CCmdUI* cmdUI);
    void OnUpdateOperationCompare(CCmdUI* cmdUI);
    // The reads the document's transfer choice asks for, the ladder program
    // and the parameters both from the station, into the project once all
    // arrived; the progress window placed by placeBy. FALSE after a failure
    // was said.
    BOOL ReadDriveIntoDocument(COrcaDoc* doc, int station, const QWidget* placeBy);
    // Group 14 of the project as its program's blocks hold it, the list's
    // rows with it: after the program changed (an edit, an undo, a Read).
    void ShowProgramSetValues();
    // The online monitor's offer before it starts: the transfer choice,
    // saving a modified project, and the reads from the monitored station.
    // FALSE when the monitor must not start (a failure was said).
    BOOL ReadForMonitor(int station, const QWidget* placeBy);
    // Reads groups 00-22 of the station into m_DriveParams; 0 at the first
    // failed group, its text in m_strError.
    int ReadAllParameters(int station);
    // A drive's own settings its parameters are written by.
    struct StationSettings {
        int controlMode = -1;   // 00-00; only 0..5 have write programs
        int freqResolution = 0; // 00-31; non-zero: frequencies in 0.1 Hz
        int runSource = 0;      // 00-02; 00-01 is written only while it is 0
        int voltageClass = 4;   // of the drive's model: the ranges its values are judged by
        // The write moves the unit of a drive it reaches: 00-31 goes alone
        // before anything that counts in it.
        bool unitFirst = false;
    };
    // 00-00, 00-02 and 00-31 of the station, and the voltage class of its
    // model (13-00; the project's for a model the tool does not know);
    // FALSE with the station and the reason in *why when they cannot be
    // read or the control mode is none of 0..5.
    BOOL ReadStationSettings(int station, StationSettings* settings, QString* why);
    // Whether the station's own 13-06 lets a Write or Transmit Group change
    // its parameters (never station 0); FALSE with the refusal, naming the
    // station, in *why.
    BOOL Allows1306Write(int station, QString* why);
    // The settings a write to one station goes by, read from the drive;
    // FALSE after saying why there are none or its 13-06 forbids the write.
    BOOL SettingsForWrite(int station, StationSettings* settings);
    // Transmit Group's check before anything is sent: every drive the
    // station reaches (a broadcast: every linked one) by its own settings and
    // every value by those; a broadcast only where every drive gets the same
    // frames. FALSE after one message naming the station and why. *settings
    // gets what the group write goes by; *equalPair is set when it leaves
    // equal 00-05 and 00-06 out.
    // *unitMove, when given, gets the drives whose unit (00-31) the group
    // moves under the frequencies of their other groups.
    BOOL CheckGroupWrite(int group, std::span<const QString> values, int station, StationSettings* settings,
                         bool* equalPair, UnitMove* unitMove = nullptr);
    // Whether the group 00 values set another 00-31 than the drive has.
    static bool SetsUnitFirst(const StationSettings& settings, std::span<const QString> group00);
    // The one message of a broadcast that the linked drives (reached, with
    // the settings found and the frames each would get) do not take alike:
    // each station whose frames differ from the first's, with the settings
    // that differ (group00: the values that may set 00-31 first); empty when
    // they all take it alike.
    static QString BroadcastDifferences(std::span<const int> reached, std::span<const StationSettings> found,
                                        std::span<const std::vector<int>> plans, std::span<const QString> group00);
    // The station the pages go by: the first of the link, whose settings the
    // tool keeps (0 while nothing is linked).
    int PagesStation() const { return m_Stations.empty() ? 0 : m_Stations.front(); }
    // A project's own settings: its 00-00, 00-02 and 00-31, and the voltage
    // class of its model (the frame's where the model names none).
    StationSettings ProjectSettings(const ParamTable& params) const;
    // What the pages go by: the tool's copy of the pages' station while
    // linked, the project's own settings once unlinked.
    StationSettings PagesSettings(const ParamTable& project) const;
    // The drives a write to the station reaches: every linked one for a
    // broadcast (0).
    std::vector<int> DrivesReached(int station) const { return station == 0 ? m_Stations : std::vector<int> {station}; }
    // The tool's copy follows a setting a station took, or was found holding
    // by a broadcast's read-back or after a Write, only where it is the
    // pages' drive; a broadcast frame (station 0) has no answer and moves
    // nothing.
    void FollowWrittenSetting(int station, int reg, int value);
    // Whether the station's PLC runs (0xA600, read at once): the send
    // result, or kWrongReply. What it read, or its failure, is noted
    // (NoteLogic).
    int ReadPlcRunning(int station, bool* running);
    // Starts the station's PLC again after a Write (00-02 must be 3), through
    // the ladder view's monitor on that station when asked; empty when it
    // runs, else why not, naming the station. *startLost: the start went out
    // and its answer was lost, and the text says the PLC may run.
    QString RestartPlc(int station, bool throughLadderView, bool* startLost);
    // A station of Write as it was found before anything was sent to any:
    // the settings its parameters go by and the PLCs it reaches that run.
    struct StationTarget {
        int station = 0;
        StationSettings settings;     // as the Write leaves the drive (with the 00-31 it writes)
        std::vector<int> runningPlcs; // the drives it reaches whose PLC runs
        StationSettings settingsNow;  // as the check found them
        std::vector<int> unitMoved;   // the drives it reaches whose unit (00-31) the Write moves
    };
    // Before Write changes any drive, every drive a station reaches (a
    // broadcast: every linked one) is read and checked for what the choice
    // sends it, as CheckStationForWrite does; a broadcast goes only where
    // every drive gets the same frames, else one message names the drives
    // that differ. FALSE after one message naming the station and why;
    // nothing that changes a drive was sent. *equalPair tells whether the
    // parameters leave equal 00-05 and 00-06 out.
    BOOL CheckStationsForWrite(const std::vector<int>& stations, bool ladder, bool params,
                               std::vector<StationTarget>* targets, bool* equalPair);
    // One drive (never station 0): its 13-06, which must not be 0; its PLC
    // state, and its frequency unit when the program has F blocks, for the
    // program; its run state, its settings, its model's voltage class and
    // every value (the project's, by group) by those for the parameters.
    // *plan gets what the drive would be sent, flattened. FALSE after one
    // message.
    BOOL CheckStationForWrite(int station, bool ladder, bool params, const std::vector<std::vector<QString>>& values,
                              StationTarget* target, bool* equalPair, std::vector<int>* plan);
    // 00-31 alone ahead of the rest, where the Write moves the unit of a
    // drive it reaches; FALSE with the failure's text in m_strError.
    // m_unitFrame tells what became of the frame.
    BOOL WriteUnitFirst(const StationTarget& target);
    // The stations whose PLC the targets found running.
    static std::vector<int> RunningPlcs(const std::vector<StationTarget>& targets);
    // The Write's question before it stops the PLCs of these stations.
    static bool AskToStopPlcs(const std::vector<int>& running);
    // The Write's questions (the PLCs to stop, the data that may be lost),
    // each followed by every drive read and judged again into *targets
    // (what the judgement went by noted in *judged), and a PLC started
    // meanwhile asked about (*agreed: the stations whose PLC the user
    // agreed to stop); false after Cancel or a refusal.
    bool AskAndJudgeAgain(const std::vector<int>& stations, bool ladder, bool params,
                          std::vector<StationTarget>* targets, std::vector<int>* agreed, JudgedDrives* judged);
    // A broadcast's confirmation, the Write's last dialog, followed by a
    // read of what the judgement went by: a drive changed meanwhile is
    // said, judged again and asked about again (a PLC started since its
    // question first). True when the frames may go by *targets.
    bool ConfirmJudgedBroadcast(const std::vector<int>& stations, bool ladder, bool params,
                                std::vector<StationTarget>* targets, std::vector<int>* agreed, JudgedDrives judged);
    // The running stations the user has not agreed to stop.
    static std::vector<int> NotAgreed(const std::vector<int>& running, const std::vector<int>& agreed);
    // After a broadcast's frames, every linked drive read back for what
    // they wrote; the tool's copy of the pages' drive follows what it holds.
    std::vector<BroadcastMiss> ReadBackBroadcast(const BroadcastRecord& record);
    // What the read-back found: empty when each drive holds it all, else
    // the closing message naming the drives and what they do not hold, and
    // the stations that hold it.
    QString BroadcastNotHeldText(const std::vector<BroadcastMiss>& misses, const QStringList& notWritten);
    // A line for each drive the read-back found without the whole program.
    static QStringList ProgramIncompleteLines(const std::vector<BroadcastMiss>& misses);
    // A line for each drive of a station written whole whose unit the Write
    // moved, by what was read from it (misses: a broadcast's read-back): of
    // the parameters alone, one found holding it has the frequencies of the
    // program it holds under it.
    QStringList UnitMovedLines(const std::vector<StationTarget>& targets, const std::vector<int>& written,
                               const std::vector<BroadcastMiss>& misses, bool ladder) const;
    // The drives the target's Write moves the unit of, and that unit.
    static UnitMove UnitMoveOf(const StationTarget& target) { return {target.unitMoved, target.settings.freqResolution}; }
    // A closing line naming the station and a frequency unit: a unit
    // (00-31) a write moved ahead of the values that count in it, the unit
    // a program went whole in.
    static QString StationUnitText(unsigned textId, int station, int freqResolution);
    // The closing lines of what rules held back from the station; a
    // broadcast's 00-01 names the drives whose 00-02 held it back.
    QString HeldBackText(int station, const QStringList& skipped) const;
    // The parameter part of Write to one checked station: every group by
    // its settings. FALSE with the failure's text in m_strError;
    // notWritten gets a line for the station when a rule left parameters
    // out.
    BOOL WriteParamsToDrive(const StationTarget& target, QStringList* notWritten);
    // Writes groups 00-14 and 16-22 of the project to the station by its
    // settings; FALSE at the first failed group with its text in
    // m_strError. The parameters a rule left out go to notWritten.
    BOOL WriteAllGroups(int station, const StationSettings& settings, QStringList* notWritten);
    // What a group write of the project to a drive of these settings goes
    // by (the pages' value rule, the project's names).
    GroupWriteContext WriteContext(const StationSettings& settings, QStringList* notWritten = nullptr);
    // The ladder part of Write checks the program before anything is sent:
    // double coils and what the drive cannot hold; FALSE after saying why.
    BOOL CheckLadderForWrite();
    // The ladder part of Write to one checked station: its PLC stopped
    // when it ran, the program-load register set and the program
    // downloaded. FALSE with the failure's text in m_strError.
    BOOL WriteLadderToDrive(const StationTarget& target);
    // After a Write that stopped PLCs, done or not: the stations found
    // holding what was written whose 00-02, read now, is 3 go to *offered;
    // the lines the closing message adds name the others, left stopped (a
    // program that went whole though the parameters did not, in
    // programOnly, is not called not done; unread: a broadcast's stations
    // that could not be read back; a drive whose 00-02 is another value,
    // with that value). The Write's record of the PLCs it stopped ends here.
    QStringList SortStoppedPlcs(const std::vector<int>& holding, const std::vector<int>& programOnly,
                                const std::vector<int>& unread, std::vector<int>* offered);
    // Offers to start the PLCs again, after the Write's closing message,
    // and starts each it can. Gives the stations whose PLC could not be
    // started, each with why; empty when there is nothing to say (Cancel
    // keeps them stopped).
    QString RestartStoppedPlcs(const std::vector<int>& offered);
    // One group through the write program of the settings' control mode
    // (group 00 in the unit of the 00-31 it writes, that 00-31 first where
    // settings.unitFirst); what the group editor's Transmit Group calls
    // after CheckGroupWrite. notWritten gets the parameters a rule left out.
    // A failure after 00-31 says in m_strError what it left of the units of
    // the drives of unitMove.
    BOOL WriteGroup(int group, std::span<const QString> values, int station, const StationSettings& settings,
                    QStringList* notWritten = nullptr, const UnitMove& unitMove = {});
    // The project's value texts of groups 00-22, one list per group.
    std::vector<std::vector<QString>> CollectDocValues() const;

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
    // The pages' rule of a parameter's value (installed with the group
    // editor); null: the parameters' text rule alone.
    const ParamValueRule* m_pValueRule = nullptr;
    int m_nModelIndex = 33;
    CParameterFrame* m_pParamFrame = nullptr;
    int m_nShownView = -1;
    int m_nPlcPassword = 0;
    int m_nViewMode = -1;
    int m_bPlcToolbars = 1;
    std::array<CToolBarEx*, 3> m_wndToolBar {};
    int m_nStation = 0;
    int m_bPlcWasRunning = 0;
    UnitFrame m_unitFrame = UnitFrame::None; // the Write under way's 00-31 frame to its station
    std::vector<int> m_PlcStoppedStations; // the PLCs the Write under way stopped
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
    std::vector<int> m_StationVersions;
    std::vector<int> m_Stations;
    int m_bLinked = 0;
    LostLink m_LostLink;
    // What is known of the drives' PLC while no monitor watches it
    // (LadderHost::Logic); changed only by NoteLogic, which the status pane
    // follows, and anew at each link.
    LogicKnown m_Logic;
    // The station the graph monitor polls, as the user chose it (0: none):
    // kept here, as the parameter view that keeps the rest of its set-up
    // is built anew at each switch of the views.
    int m_nGraphStation = 0;
    QString m_strProjectPath;
    QTreeWidget* m_wndTree = nullptr;
    QString m_strAppDir;
    QStatusBar* m_wndStatusBar = nullptr;
    QToolBar* m_wndMainToolBar = nullptr;
    QDockWidget* m_wndWorkspaceBar = nullptr;
    CCoolTabCtrl* m_wndTabCtrl = nullptr;

    // Commands of the shown view (printing, export and import, copy module)
    void RegisterViewCommands();
    // The ladder view's commands, routed to the view while it is shown.
    void RegisterLadderCommands();

    // The monitoring windows
    void RegisterMonitorCommands();
    void OnOperationStatus();
    void OnOperationControl();
    void OnOperationKeypad();
    void OnOperationGraph();

    // Copy module: the device path m_CopyPort was last opened on.
    QString m_strCopyPort;

protected:
    void OpenDroppedFile(const QString& path) override;

private:
    bool OnCreate();
    void CreateStatusBar();
    void CreateWorkspaceBar();
    void RegisterCommands();

    COrcaApp* m_app;
    CommandRegistry* m_commands;
    QMdiArea* m_mdiArea = nullptr;

    // Project commands, workspace tree, child frames and launcher hand-over
    void RegisterProjectCommands();
    // A new document of the current voltage class, not yet current.
    std::unique_ptr<COrcaDoc> MakeDocument() const;
    // Empties the drive's values, offers to save a modified project and
    // closes it; false when the user keeps it.
    bool ClearForNewProject();
    // The project's model: its name, voltage class and the open project's
    // 13-00 change together.
    void SetProjectModel(int modelIndex);
    // 13-00 of doc takes the model's code; false when it has none.
    bool PutModelCode(COrcaDoc& doc) const;
    // The one new project (File New, the hand-over): of the model, shown in
    // the frame of kind (0 ladder, 1 parameters).
    void NewProject(int modelIndex, int kind);
    // Makes doc the current document, owned by the frame.
    void SetCurrentDocument(std::unique_ptr<COrcaDoc> doc);
    // Offers to save a modified project; false when the command must stop.
    bool OfferSave(UINT question);
    // Reads a project into a new document; only then does it replace the
    // open one. FALSE (after saying so) when the file cannot be read.
    BOOL LoadProject(const QString& path);
    void ShowMenu(int menuId);
    void ShowNewFrame(ProjectFrame* frame, UINT untitledId);
    void StopLadderActivity();
    void SetChildTitle(const QString& title);
    void ScrollToGroup(int group);
    std::unique_ptr<COrcaDoc> m_document; // the current document, when the frame made it
    int m_nShownMenu = 128; // the menu OnCreate shows
};

} // namespace orca
