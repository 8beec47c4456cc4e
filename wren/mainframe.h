#pragma once
// The Wren tool's main window and the holder of what several of its windows
// share: the project's model text, frequency base and path, the program
// folder, the link state, the table read from the drive and the progress
// window. It shows the toolbar, five status panes, the workspace bar with
// the project tree, and the one project window.
#include "common/handover.h"
#include "common/judgeddrives.h"
#include "common/paramtable.h"
#include "common/stationlistdlg.h"
#include "common/stationlist.h"
#include "common/toolframe.h"
#include "monitor/graphhost.h"
#include "platform/command.h"
#include "wren/strings.h"

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class BroadcastRecord;
class CDriveSerial;
class CProgressDlg;
class CWorkspaceBar;
class QMdiArea;
class QTreeWidget;

class ParamValueRule;

namespace wren {

class CChildFrame;
class CWrenApp;
class CWrenDoc;
class CWrenView;

// The station dialog of Read and Compare.
inline constexpr StationDialogTemplate kReadStationDialog {172, "Read", "Station Num:", 1025, 0};

// The refusals of a station list in the tool's words.
inline constexpr StationListTexts kStationListTexts {IDS_STATION_OVER_32, IDS_STATION_RANGE_ORDER,
                                                     IDS_STATION_REPEATED, IDS_STATION_LIST_FORM};

// The password commands: Register on a drive without a password, Register
// on one with it, Disable.
enum class PasswordCommand { Set, Change, Disable };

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

    // The link (mainframe_link.cpp). The port object, made when there is
    // none.
    CDriveSerial& CreatePort();
    // Opens the port with the settings and queues of 2048 bytes; FALSE,
    // after saying why, with the port object deleted.
    BOOL OpenPort(const QString& port, int baud, int dataBits, int parity, int stopBits);
    void ClosePort();
    void DeletePort();
    // The series word of every station of m_Stations; FALSE, the port
    // closed, when one does not answer or the user refuses another series.
    BOOL CheckSeries();
    // Run source, model and version of every station of m_Stations into
    // the link lists; FALSE, after naming the stations that did not answer,
    // with the port deleted.
    BOOL IdentifyStations();
    // The one way a link comes up (Link, the hand-over), on the open port:
    // the series and identification of every station of m_Stations, then
    // linked with the station list in the panes.
    BOOL LinkStations();
    // The stations of a link that succeeded, as a list, into the panes and
    // m_strStations.
    void ShowLinked();
    // Ends the link: port closed and deleted, panes back to unlinked.
    void Unlink();
    // Links to the station the launcher handed over; the frame takes the
    // drive's model.
    void ConnectFromHandover();
    // 1 running, 0 stopped, 2 unknown (the reason in *why, nothing shown).
    int ReadRunState(int station, QString* why);
    // "Station Num n " before a text about that station.
    static QString AboutStation(int station, const QString& text);
    // The station as a write's closing message names it: "Station Num n",
    // a broadcast (station 0) "All Inverter".
    static QString StationName(int station);
    // One function-03 request for count registers through the link; the
    // send result (ERR_NONE with the reply in reply, 5 + 2 x count bytes),
    // or kWrongReply for a reply that is not this read's. Station 0 is never
    // read: nobody answers a broadcast.
    int ReadRegisters(int station, int reg, int count, BYTE* reply);
    static QString ModelNameFromCode(int code);
    // The text of a failed send result: CRC, time-out or communication
    // (a wrong reply too).
    static QString SendResultText(int result);
    // Whether group 07 holds 07-09 on the station (by its own software
    // version); for a broadcast only when every linked drive does.
    bool HasLongGroup07(int station) const;
    // One broadcast cannot write group 07 whole to linked drives that hold
    // it of two lengths: the refusal naming those without 07-09; empty
    // when they hold it alike.
    QString MixedGroup07Refusal() const;
    // After a broadcast's frames, every linked drive read back for what
    // they wrote: empty when each holds it, else the closing message naming
    // the drives and what they do not hold, and the stations that hold it.
    // The tool's copy of the pages' drive follows what it was found holding.
    QString BroadcastNotHeld(const BroadcastRecord& record, const QStringList& heldBack);
    // A read-back found the station holding the value: 00-02 of the pages'
    // drive becomes the tool's copy.
    void FollowReadBack(int station, int reg, int value);
    // How a register a write's judgement went by is named: "GG-NN", the run
    // state.
    static QString JudgedSettingName(int reg);
    // The tool's texts of drives changed under a write's last dialog.
    static JudgedAgainTexts JudgedTexts();

    // Read, Write and Compare of all parameters (mainframe_transfer.cpp).
    void OnInvRead();
    // Every group of m_nRWStation into m_DriveParams; 0 at the first
    // failure, with its text in m_strError.
    int ReadAllParameters();
    void OnInvWrite();
    void OnUpdateInvWrite(CCmdUI* cmdUI);
    // What Write sends: per station of its list, per group, the frames,
    // and the closing line of what they hold back.
    struct WritePlan {
        std::vector<std::vector<std::vector<std::vector<BYTE>>>> frames;
        std::vector<QString> heldBack;
    };
    // Write's judgement before any frame: every drive the stations reach
    // unlocked and standing, then each station's frames by its drives' own
    // 00-02; FALSE after saying why, nothing sent.
    BOOL PlanWrite(const std::vector<int>& stations, const std::vector<std::vector<QString>>& values, WritePlan* plan);
    // The project's values, group by group, as the project holds them.
    std::vector<std::vector<QString>> CollectDocValues() const;
    // One function-16 request of a group write.
    using Frame = std::vector<BYTE>;
    // The frames of one group's values (entry order, as the project holds
    // them) to a station, 0 for every drive: group 00 by the 00-02 of each
    // drive it reaches; every value checked, nothing sent. The parameters
    // the frames hold back go to *heldBack ("00-01"). FALSE at the first
    // failure or refusal, with its text in m_strError.
    BOOL PlanGroupWrite(int group, std::span<const QString> values, int station, std::vector<Frame>* frames,
                        QStringList* heldBack);
    // Sends a group's frames to one station or, as station 0, to all; 0 at
    // the first failure, with its text in m_strError.
    int SendGroupFrames(int group, const std::vector<Frame>& frames, std::span<const QString> values, int station);
    // The closing line of what the frames held back from the station
    // (HeldBackLine); a broadcast's 00-01 names the drives whose 00-02
    // held it back. Empty when nothing was.
    QString HeldBackText(int station, const QStringList& heldBack) const;

    // The drive password (mainframe_password.cpp).
    // Whether the station's parameters are locked; FALSE after saying why
    // when the password register cannot be read.
    BOOL QueryStationPassword(int station, int* locked);
    // The same before a write: FALSE after saying why, naming the station,
    // when the password register cannot be read or the station is locked.
    BOOL CheckStationUnlocked(int station);
    void OnPasswordRegister();
    void OnPasswordDisable();
    void OnUpdateLinked(CCmdUI* cmdUI);

    // The drive panels and the graph monitor (mainframe_monitor.cpp).
    // The description of a fault code, its display text into *display; ""
    // (display untouched) for a code without a row.
    static QString FaultTextFromCode(int code, QString* display);
    void OnInvKeyPad();
    void OnInvGraphWatch();
    void OnInvStatus();
    void OnInvControl();

    // The close sequence: the open project's save question; false keeps the
    // window open.
    bool OnClose() override;

    // Members, with the values the frame starts with.
    std::unique_ptr<CDriveSerial> m_pPort;
    int m_bLinked = 0;
    std::vector<int> m_Stations;
    // The station the pages go by: the first of the link, whose settings
    // the tool keeps (0 while nothing is linked).
    int PagesStation() const { return m_Stations.empty() ? 0 : m_Stations.front(); }
    // The drives a write to the station reaches: every linked one for a
    // broadcast (0).
    std::vector<int> DrivesReached(int station) const { return station == 0 ? m_Stations : std::vector<int> {station}; }
    QString m_strStations; // the station text of the last link
    std::vector<int> m_StationModels;
    std::vector<int> m_StationVersions;
    int m_nRunSource = 0; // 00-02 as last known
    // The pages' rule of a parameter's value (installed with the group
    // editor); null: the parameters' text rule alone.
    const ParamValueRule* m_pValueRule = nullptr;
    int m_nRWStation = 1;
    int m_bReading = 0;
    int m_bCompare = 0;
    ParamTable m_DriveParams; // the values read from the drive
    QString m_strError;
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
    // The graph monitor's channel set-up and recording, kept between its
    // openings.
    GraphSetup m_GraphSettings;
    GraphRecording m_GraphRecording;

protected:
    void OpenDroppedFile(const QString& path) override;

private:
    bool OnCreate();
    void RegisterCommands();
    // The Edit menu's editor on a group.
    void EditGroup(int group);
    void RegisterDriveCommands();
    void RegisterMonitorCommands();
    void SetMenuResource(int menuId);
    // A password write of one station: the send result, kWrongReply where
    // the drive refused it (JudgedResult).
    int SendPassword(int station, int value);
    // Set (on a drive without one), change or Disable: the password sent
    // clears the drive's, the new one sent twice in a row sets it (the
    // lock read after the clear and after the pair); a stop's message says
    // what the drive was left with.
    void RunPasswordCommand(int station, PasswordCommand command, int password, int newPassword = 0);
    // A password command's dialog chosen by the station's lock, read before
    // it and again after it (AskByPasswordState): the lock read after the
    // last dialog; none when the command ends.
    std::optional<bool> AskByPasswordLock(int station, const std::function<bool(bool locked)>& ask);
    // The password register of the station: the send result, *locked only
    // on ERR_NONE.
    int ReadPasswordState(int station, int* locked);
    // 00-02 of the drives a write to the station reaches (a broadcast: of
    // every linked drive); FALSE with the failure, naming the drive that
    // did not answer and that nothing was written, in m_strError.
    BOOL ReadRunSources(int station, std::vector<int>* sources);
    // A group's frames to the station for drives of these run sources (00-01
    // only to a drive whose 00-02 is 0, else named in *heldBack), every value
    // they carry a value of its parameter; FALSE with the refusal in
    // m_strError, nothing sent.
    BOOL GroupFrames(int group, std::span<const QString> values, int station, std::span<const int> runSources,
                     std::vector<Frame>* frames, QStringList* heldBack);

    CWrenApp* m_app;
    CommandRegistry* m_commands;
    QMdiArea* m_mdiArea = nullptr;
    CWorkspaceBar* m_wndWorkspaceBar = nullptr;
    QTreeWidget* m_wndTree = nullptr;
    CChildFrame* m_pActiveChild = nullptr;
    int m_nShownMenu = 0;
};

} // namespace wren
