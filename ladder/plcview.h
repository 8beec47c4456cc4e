#pragma once
// The ladder view: the ladder program of the current document drawn as a
// grid of view rows (program lines and comment rows), edited with the mouse,
// the keys and the editing tools, with undo and a block clipboard. The
// simulator and the online monitor colour it through its state tables.
// Its tool's frame hosts it through LadderHost.
#include "common/driveserial.h"
#include "common/linkwatch.h"
#include "ladder/ladderclipboard.h"
#include "ladder/ladderedit.h"
#include "ladder/ladderhost.h"
#include "ladder/ladderstates.h"
#include "ladder/laddertoolwindow.h"
#include "ladder/ladderundo.h"
#include "ladder/ladderviewcontext.h"
#include "ladder/mythread.h"
#include "monitor/invstatusdlg.h"
#include "platform/command.h"
#include "platform/printview.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QRect>
#include <QString>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class CDC;
class CDriveSerial;
class CFindDlg;
class CInputPasswordDlg;
class CAnalogToolDlg;
class CInputStatusDlg;
class CPasswordDlg;
class CReplaceDlg;
class CSymbolDlg;
class LadderSimulator;
class QMenu;
class QPushButton;

// The state tables it draws are its own (LadderStates): the simulator and
// the online monitor fill them, and the INV Status panel shows the drive's.
// Its dialogs and tool windows see it as their LadderViewContext.
class CPlcView : public QAbstractScrollArea,
                 public LadderStates,
                 public InvStatusSource,
                 public CPrintView,
                 public LadderViewContext {
    Q_OBJECT
public:
    // Geometry: rows of 62 pixels from y = 20, seven columns of 62 pixels.
    static constexpr int kRowHeight = 62;
    static constexpr int kTop = 20;

    CPlcView(LadderHost* host, const LadderSettings& settings, QWidget* parent = nullptr);
    ~CPlcView() override;

    LadderProgram* GetDocument() const override { return m_pHost->LadderDocument(); }
    LadderHost* Host() const override { return m_pHost; }
    const LadderSettings& Settings() const override { return m_settings; }
    LadderStates& States() override { return *this; }
    bool IsSimulating() const override { return m_bSimulating != 0; }
    bool IsMonitoring() const override { return m_bMonitoring != 0; }
    bool ShiftHeld() const override { return m_bShiftHeld != 0; }
    bool ShowsElementNames() const override { return m_bShowElemText != 0; }
    bool ShowsSymbols() const override { return m_bShowSymbols != 0; }
    void ShowElementTexts(bool names, bool symbols) override
    {
        m_bShowElemText = names ? 1 : 0;
        m_bShowSymbols = symbols ? 1 : 0;
    }

    // Commands of the view, by the tool's ids: the frame routes them here.
    std::vector<UINT> CommandIds() const;
    // Runs the command; false when it is not the view's or is disabled.
    bool OnCmdMsg(UINT id);
    // Enables and checks the command; false when it is not the view's.
    bool OnUpdateCmdUI(CCmdUI* cmdUI);
    // A view's command while no ladder view is shown: off, and a check it
    // showed before (Run, Monitor) gone, as no state is shown.
    static void UpdateWithoutView(CCmdUI* cmdUI);

    // Layout and scrolling (a row of 62 pixels is the scroll unit)
    void OnInitialUpdate();
    // OnInitialUpdate, keeping the vertical scroll position.
    void ReinitKeepScroll();
    // Scrolls so that the view row is visible; the caller repaints.
    void ScrollToLine(int row);
    enum ScrollCode { SB_LINEUP, SB_LINEDOWN, SB_PAGEUP, SB_PAGEDOWN, SB_THUMBTRACK, SB_TOP, SB_BOTTOM };
    void OnVScroll(int code, int trackPos = 0);
    // The wheel scrolls one row per message; false when not handled.
    bool OnMouseWheel(Qt::KeyboardModifiers modifiers, int delta, const QPoint& clientPoint);
    void OnViewIo();
    void OnViewCapacity();
    void OnViewFunction();
    void OnViewLadderToolbar();

    // Drawing (plcview_draw.cpp, plcview_blocks.cpp)
    void OnDraw(CDC* dc);
    void DrawLadder(CDC* dc);
    void DrawCells(CDC* dc);
    void DrawFunctionBlocks(CDC* dc);
    // The symbol of the element whose letter is at that program byte.
    QString ElementText(int pos) const;
    // A block operand as the function-block column shows it: digits 4, 5
    // or 6, form 1 unsigned or 2 signed.
    static QString FormatOperand(BYTE b0, BYTE b1, BYTE b2, int digits, int form);
    void InvalidateLadder() override;
    void InvalidateBlocks();
    // x0: a third of the widest client width seen; all x derive from it. In
    // a narrow view it keeps the row numbers (60 pixels left of it) clear of
    // the usage pane and its buttons while the pane shows.
    static constexpr int kUsagePaneWidth = 200;
    int X0() const
    {
        return m_rcView.left() + std::max(m_rcView.width() / 3, m_bShowIoPane ? kUsagePaneWidth + 60 : 0);
    }

    // Editing (plcview_edit.cpp)
    int PositionFromPoint(int x, int y) const;
    int LinkPositionFromPoint(int x, int y) const;
    // Applies the current tool at a logical point.
    void EditAt(int x, int y);
    // The element editors of a slot (pos: its program byte offset), and of
    // a comment row. With a tool (1 and up) the editor proposes the tool's
    // element; otherwise it opens on the slot as it stands.
    void EditContact(int pos) { EditContact(pos, m_nTool); }
    void EditCoil(int pos) { EditCoil(pos, m_nTool); }
    void EditContact(int pos, int tool);
    void EditCoil(int pos, int tool);
    void EditComment(int row);
    BOOL IsLineEmpty(int row) const;
    void RefreshUsedElements() override;
    void OnSelectTool(int tool);
    void OnToolDelete();
    void OnEditClearComments();

    // Undo and redo (plcview_edit.cpp)
    void PushUndo() override;
    void OnEditUndo();
    void OnEditRedo();

    // Blocks (plcview_clipboard.cpp)
    void OnBlockStart();
    void OnBlockEnd();
    void OnEditCopy();
    void OnEditCut();
    void OnEditPaste();
    // Deletes the marked block's rows.
    void DeleteBlock();
    // Whether the right-button menu offers the item.
    bool PopupItemEnabled(UINT id) const;

    // Input (plcview_input.cpp); points in client coordinates.
    void OnKeyDown(int key, Qt::KeyboardModifiers modifiers);
    void OnKeyUp();
    void OnLButtonDown(const QPoint& point);
    void OnMouseMove(const QPoint& point, bool leftButtonDown);
    void OnLButtonUp(const QPoint& point);
    void OnLButtonDblClk(const QPoint& point);
    void OnRButtonDown(const QPoint& point);
    void OnRButtonUp(const QPoint& point);

    // The cursor cell; false when no cell is marked.
    bool FindCursor(int* column, int* row) const override;
    void SetCursor(int column, int row) override;
    // The cursor on that cell, scrolled into sight and drawn.
    void ShowCursorAt(int column, int row) override;
    // Client point to logical point and back.
    QPoint ToLogical(const QPoint& client) const;

    // The editor's tool windows (plcview_search.cpp): the symbol table of
    // a type, shown or, when shown, hidden again; Find and Replace.
    void OnEditSymbol();
    void OnShowSymbols(ESymbolType type);
    void OnEditFind();
    void OnEditReplace();
    CSymbolDlg* SymbolDlg() const { return m_pSymbolDlg; }
    CFindDlg* FindDlg() const { return m_pFindDlg; }
    CReplaceDlg* ReplaceDlg() const { return m_pReplaceDlg; }

    // Printing (plcview_print.cpp): Print asks what to print in the Print
    // Content dialog first; the pages are A4 portrait, laid out in mm.
    void OnFilePrint() override;
    // The last row (or program line, without comment rows) that holds
    // something: the range a printout offers until one is confirmed.
    int DefaultPrintLastRow() const;
    // Pages of the program; the function-block pages follow them.
    int PrintProgramPages() const;
    // Which rows a vertical wire reaches from above, by printed row.
    void BuildPrintLinks();
    BOOL OnPreparePrinting(CPrintInfo* info) override;
    void OnBeginPrinting(CDC* dc, CPrintInfo* info) override;
    void OnPrint(CDC* dc, CPrintInfo* info) override;
    void OnEndPrinting(CDC* dc, CPrintInfo* info) override;

    // The simulator (plcview_sim.cpp): started and stopped by its commands;
    // editing tools go back to select while it or the online monitor runs.
    void OnOperationSimulator();
    void OnOperationRun();
    // Run, linked, on the station the caller names (a Write starting the
    // logic it stopped): the monitor starts there without asking. True once
    // it monitors that station.
    bool RunOnStation(int station);
    void OnOperationStop();
    // The station a command that names none acts on: the link's only one,
    // else the one the user chooses; false on Cancel.
    bool ChooseStation(int* station);
    void OnOperationQuit();
    // One scan of the program and what the tool windows show of it (timer 1).
    void SimulateScan();
    LadderSimulator* Simulator() const { return m_pSimulator.get(); }

    // The online monitor (plcview_monitor.cpp): Monitor starts it (after its
    // checks) or stops it. A thread per tick of timer 6 reads the drive's
    // element states; the view takes them on its own thread.
    void OnOperationMonitor();
    // Ends the monitor, then the simulator, where they run.
    void StopSimulatorAndMonitor();
    // The status pane: RUN, STOP or nothing, as LogicState.
    void ShowPlcState();
    // 1 when the online monitor does not run; otherwise a Write to the
    // monitored drive is refused after saying so, the poll slows to 400 ms,
    // and 0.
    int CheckNotMonitoring();
    // A poll's result: the power flow of the program from the drive's
    // states, drawn; a failure or a stopped logic only noted.
    void OnMonitorPoll(const MonitorPoll& poll);
    // Forces an input ("I03") or M relay ("M12") in the monitored drive. A
    // lost link ends the monitor as a failed poll does; a refusal of the
    // drive is said at once.
    void ForceInput(const QString& element, int state) override;
    // A click's forced state, which polls begun before it keep.
    void NoteForced(char letter, int number, int state) override;
    // Waits until the poll thread, if any, has ended: before the link's
    // port goes.
    void WaitForPollThread();
    // The user unlinks: the poll thread ends, and a monitor under way ends
    // with the link, sending nothing. The station whose logic it left
    // running, if any, for SayUnlinkedWhileRunning once the link is gone.
    std::optional<int> EndMonitorForUnlink();
    void SayUnlinkedWhileRunning(int station);
    CMyThread* MonitorThread() const { return m_pMonitorThread.get(); }

    // The drive status and block values while monitoring
    // (plcview_monitorvalues.cpp), on the view's thread: timer 100 and 101.
    void PollDriveStatus();
    // What the last status poll read, into the INV Status panel: every
    // item and the drive's fault text.
    void ShowDriveStatus(CInvStatusDlg& panel) const;
    void PollBlockValues();
    // The current value of a referenced element: T (kind 4; variant 1 the
    // stage-2 value), C (5), AS (13), MD (14) read from the drive; V (16)
    // from the drive status.
    int ReadBlockValues(int kind, int variant, int number);
    // A block operand: its kind (0 a constant) and in *value the constant
    // or the element number. Form 1 for timers, counters, comparators and
    // F blocks, 2 for AS and MD.
    static int DecodeOperand(BYTE b0, BYTE b1, BYTE b2, int* value, int form);
    // The F blocks' frequency range of the station; 1 when it was read.
    int ReadFreqLimits(int station);

    // Window timers by id: 1 the simulator's scan, 2 its timers' clock;
    // the monitor's 15 (start-up), 6 (poll), 100 (drive status) and 101
    // (block operands). None runs while the coil dialog is open.
    void SetTimer(int id, int intervalMs);
    void KillTimer(int id);
    bool HasTimer(int id) const;
    void OnTimer(int id);

    // The tool windows of the simulator and monitor (plcview_tools.cpp):
    // each command shows a hidden window, closes a shown one, and otherwise
    // opens it.
    enum ToolWindowKind { InputStatusTool, InvStatusTool, AnalogTool, ToolWindowCount };
    void OnViewInputStatusTool();
    void OnViewInvStatusTool();
    void OnViewSimulatorAnalogTool();
    LadderToolWindow& ToolWindow(ToolWindowKind kind) { return m_ToolWindows[size_t(kind)]; }
    CInputStatusDlg* InputStatusDlg() const;
    CInvStatusDlg* InvStatusDlg() const override;
    CAnalogToolDlg* AnalogToolDlg() const;
    // The drive's state for the INV Status panel.
    const InvDriveState* InvState() const override;
    // The monitored values are the drive's status registers, which count
    // in 0.01 Hz whatever its 00-31; the simulated ones are in the
    // program's unit.
    int FreqResolution() const override { return m_bMonitoring ? 0 : m_pHost->FreqResolution(); }
    // The Input Status tool's faces follow the element states.
    void RefreshInputTool();
    // The active drive-function block's frequency, where the tool windows
    // show it.
    void ShowOutputFrequency(float hertz);

    // Members, with the values the view starts with.
    int m_bShiftHeld = 0;
    QRect m_rcView;
    int m_bShowIoPane = 1;
    int m_bShowCapacity = 1;
    int m_bShowFunction = 1;
    int m_nAnchorCol = -1;
    int m_nAnchorRow = -1;
    int m_nPointerRow = -1;
    int m_bMonitoring = 0;
    int m_bSimulating = 0;
    int m_bCoilDialogOpen = 0;
    // The online monitor: the monitored station, whether its logic ran at
    // the last read (its start or its last poll), whether it dropped the
    // link, the states last polled, and the F blocks' range in 0.01 Hz.
    int m_nMonitorStation = 0;
    int m_bPlcRunning = 0;
    int m_bLinkDropped = 0;
    PolledStates m_PolledStates {};
    int m_nFreqUpperLimit = 0;
    int m_nFreqLowerLimit = 0;
    int m_bShowElemText = 1;
    int m_bShowSymbols = 1;
    int m_nScreenW = 0;
    int m_nScreenH = 0;
    int m_bSelectMode = 1;
    std::array<int, kViewRows> m_HoverRow {};
    std::array<int, kViewRows> m_ShowBlockRow {};
    std::array<int, kViewRows> m_HoverSuppressRow {};
    int m_bLargeFonts = 0;
    int m_bBlockStart = 0;
    int m_bBlockEnd = 0;
    int m_nBlockStart = -1;
    int m_nBlockEnd = -1;
    LadderBlockClipboard m_Clip;
    LadderGrid m_Grid {};
    // The usage pane: I, Q, M, T, C, G, F, AS, MD marks of used and of on elements.
    std::array<QString, UsedMarks::Count> m_UsedMarks;
    int m_nFreeSpace = 4 * kProgramLines;
    int m_nDiffCount = 0;
    LadderUndoRing m_Undo;
    // The frequency unit the undo snapshots' F blocks count in (the host's
    // decimals when they were taken; 0 before any): they follow the
    // program's when that moved since.
    int m_nUndoFrequencyDecimals = 0;
    void FollowFrequencyUnit();
    int m_nTool = TOOL_SELECT;
    // The usage pane's buttons, in the order of LadderCommandIds::capacityButtons.
    std::array<QPushButton*, 6> m_pCapacityButtons {};
    QFont m_ButtonFont;
    // What a printout holds and which rows it prints.
    int m_bPrintTitle = 1;
    int m_bPrintSymbol = 1;
    int m_bPrintComments = 1;
    int m_bPrintBlocks = 1;
    int m_bPrintSymbolList = 1;
    int m_bPrintRangeSet = 0;
    int m_nPrintFrom = 1;
    int m_nPrintTo = kProgramLines;
    int m_nPrintRowsPerPage = 14;
    int m_PrintLinks[kViewRows][3] {};
    // The program password dialogs, kept for the view's life.
    std::unique_ptr<CPasswordDlg> m_PasswordDlg;
    std::unique_ptr<CInputPasswordDlg> m_InputPasswordDlg;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Runs the window's menu command of a command key; false when none has it.
    bool RunMenuKey(const QKeyEvent* event);
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    struct Command {
        UINT id;
        std::function<void()> run;
        std::function<void(CCmdUI*)> update;
    };
    void BuildCommands();
    const Command* FindCommand(UINT id) const;
    void CreateCapacityButtons();
    void PlaceCapacityButtons();

    // Editing helpers (plcview_edit.cpp)
    void FinishEdit();
    void MoveCursorRight(int columns);
    void ApplyRowMove(const LadderEdit::RowMove& move);
    // Asks before a row goes; false where the user declined.
    bool AskDeleteRow(int row);
    // After Undo or Redo: the restored program shown at its cursor.
    void ShowRestoredState();
    // Input helpers (plcview_input.cpp)
    void ApplyKeyAction(int key, Qt::KeyboardModifiers modifiers, int column, int row);
    void OpenEditorAt(int column, int row);
    void UpdateCursorShape(const QPoint& logical);
    void ShowBlockMenu(const QPoint& client);
    bool InLadderArea(const QPoint& logical) const;
    int RowAt(int y) const { return (y - kTop) / kRowHeight; }
    int ColumnAt(int x) const;
    // Drawing helpers (plcview_draw.cpp)
    void DrawHeader(CDC* dc, const QRect& visible);
    void DrawUsagePane(CDC* dc, const QRect& visible);
    void DrawProgramRow(CDC* dc, int row, int line);
    // Blocks
    int ClampRow(int row) const;
    // Marks the pointer row as the block's start or end.
    void MarkBlockRow(int* row, int* flag);
    void ClearBlockMarks();
    // Cuts the marked rows into the block clipboard, or deletes them.
    void RemoveMarkedRows(bool cut);
    void ScrollAfterBlockChange(int top, int bottom, int rows);
    // Leaves editing when the simulator or the monitor starts.
    void LeaveTool();
    // Simulator (plcview_sim.cpp)
    void StartSimulator();
    void StopSimulator();
    void BuildToolWindows();
    // Opens the tool windows whose reopen flags are set.
    void ReopenToolWindows(std::initializer_list<ToolWindowKind> kinds);
    // Closes the tool windows; the simulator's and the monitor's stops keep
    // whether each was shown.
    void CloseToolWindows(std::initializer_list<ToolWindowKind> kinds, bool keepReopen);
    // Monitor (plcview_monitor.cpp): on the station given, else on the one
    // the user chooses.
    void StartMonitor(std::optional<int> station = std::nullopt);
    // Reads the station's run source (00-02): true when it is the PLC, else
    // false after the message (a failed read, or another source).
    bool CheckRunSource(int station);
    // Ends the monitor; the drive's logic stops when the monitor started it,
    // or always with stopLogic (the Stop command), in one request once the
    // poll under way has ended, whatever the polls met. A stop the drive
    // answers ends it as a normal stop. A monitor ending over its own
    // failure sends nothing; it and an unanswered stop drop the link with
    // one message, naming a station whose logic may still run.
    void StopMonitor(bool stopLogic = false);
    void QuitMonitor();
    // Element states and block tables at rest, cells and power as drawn
    // while editing.
    void ResetMonitorStates();
    void OnMonitorTimer(int id);
    void OnPollTimer();
    void StartPollThread();
    // Waits for the poll thread and deletes it.
    void EndPollThread();
    // Writes the drive's logic run state, unwatched: a lost mark of the
    // port does not refuse it.
    WriteOutcome WriteRunState(int station, int state);
    // The user's stop of a station's logic: sent once more when the drive
    // does not take it, and told to the link's STOP path (LinkWatch). What
    // it did (WriteOutcome).
    WriteOutcome StopLogic(int station);
    // The words of a stop not taken: refused, or not answered.
    unsigned StopFailureText(WriteOutcome stopped) const;
    void ShowError(const QString& text);
    void ShowCommError();
    // "Communication Error." and the text of the station below it.
    QString CommErrorAt(unsigned textId, int station) const;
    // The error dialog: why, then how the user stops the logic.
    void SayLogicMayRun(const QString& why);
    // What the status pane, Run and Stop show: running with the simulator;
    // else the logic of the linked drives (the monitored one while the
    // monitor runs) as last read or taken, the monitor's polls included
    // (LogicKnown::State).
    std::optional<bool> LogicState();
    // A failed request of a poll on link: MeetFailure.
    void ReadFailed(LinkWatch::LinkId link);
    // A request of the monitor's start on station failed: the communication
    // error, after the STOPs pressed while it waited (LinkWatch::
    // FailCommand). mayHaveStarted: the start went out and its answer was
    // lost; the station's logic may run, and the message says so.
    void SayStartFailed(int station, bool mayHaveStarted = false);
    // A request of the monitor on link failed. Once the handler under way
    // has returned, the input that came while it waited is let in and a
    // STOP pressed meanwhile goes (LinkWatch::TakeInStops), before the link
    // is dropped or anything said (DecideFailure). Till then input is held
    // to the STOPs, and a link ended or made meanwhile is not this
    // failure's: the monitor goes on over the link now in use.
    void MeetFailure(LinkWatch::LinkId link);
    void DecideFailure(LinkWatch::Stops stops, int session);
    // The link failed under the monitor: its polls stop, the link drops,
    // and the monitor ends once the handler under way has returned, saying
    // so unless another window of the link has.
    void LoseLink();
    void OnLinkLostElsewhere();
    // The link of the host's port now, and whether the host's link is still
    // link (the one a failure met): only that one is dropped.
    LinkWatch::LinkId HostLink() const;
    bool HostHolds(LinkWatch::LinkId link) const;
    // Reads count registers from the monitored station; a failure counts.
    bool ReadMonitored(int reg, int count, std::uint16_t* values);
    // Reads the drive's current value of a T (4), C (5), AS (13) or MD (14)
    // block into its table; false when the request failed.
    bool ReadCurrentValue(int kind, int number);

    QWidget* PrintParent() override { return this; }
    // Printing helpers (plcview_print.cpp)
    void PrintTitleBlock(CDC* dc, int page, int lastPage) const;
    void PrintProgramPage(CDC* dc, int page, int top) const;
    void PrintTimerPage(CDC* dc, int top) const;
    void PrintControlPage(CDC* dc, int top) const;
    // The rows the printed range can hold: view rows in use with comment
    // rows, else the program lines.
    int PrintRowLimit() const;
    // Centres a tool window on the main window.
    void CentreOnMainWindow(QWidget* window) const;

    LadderHost* m_pHost;
    LadderSettings m_settings;
    std::vector<Command> m_commands;
    QMenu* m_pBlockMenu = nullptr;
    std::unique_ptr<LadderSimulator> m_pSimulator;
    std::unique_ptr<CMyThread> m_pMonitorThread;
    int m_nMonitorSession = 0;
    // Forced elements: the count of clicks, and the click that last forced
    // each polled state.
    int m_nForceSerial = 0;
    std::array<int, kPolledStates> m_ForcedAt {};
    // The monitor's poll of the link among the live windows'.
    LinkWatch m_linkWatch {[this] { OnLinkLostElsewhere(); }};
    // Another window of the link has said its loss.
    int m_bLossSaid = 0;
    // A failure waits for its STOPs to be taken in.
    int m_bDeciding = 0;
    // The link of the failure being met: the one it drops and speaks of.
    LinkWatch::LinkId m_nFailedLink = 0;
    std::map<int, QBasicTimer> m_timers;
    std::array<LadderToolWindow, ToolWindowCount> m_ToolWindows;
    mutable InvDriveState m_InvState;
    // Made on first use; children of the view.
    CSymbolDlg* m_pSymbolDlg = nullptr;
    CFindDlg* m_pFindDlg = nullptr;
    CReplaceDlg* m_pReplaceDlg = nullptr;
};

// Takes an uploaded program into the project's: the parts the drive holds
// and, with clearNotes, no symbols and no comment rows (cleared through the
// view that shows the program, where there is one). True when comment rows
// went without a view: the caller marks the project modified.
bool TakeUploadedProgram(const LadderProgram& uploaded, LadderProgram& project, bool clearNotes, CPlcView* view);

// On a way out that sends no stop (Unlink, Exit): the stations kept as ones
// whose logic may run before it began (before) and still (now) are named,
// with how to stop it; nothing is said when there are none.
void SayLogicLeftRunning(const LadderSettings& settings, const std::set<int>& before, const std::set<int>& now);

// The view the online monitor polls for; null while there is none.
extern CPlcView* thePlcView;
// The monitor's failure flags, used on the views' thread only: a request
// failed (reported when the monitor stops), and the link was dropped for it.
extern int g_bCommFailure;
extern int g_bLinkDropped;
