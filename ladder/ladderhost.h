#pragma once
// What the ladder view needs of the tool that shows it. The Orca and Lynx
// tools host the same view: each tool's frame answers these questions and
// gives its own command ids and counts.
#include "ladder/laddersimulator.h"
#include "ladder/ladderstrings.h"
#include "platform/wintypes.h"

#include <QString>

#include <array>
#include <utility>
#include <vector>

class CDriveSerial;
class LadderProgram;
class QWidget;

class LadderHost {
public:
    virtual ~LadderHost() = default;

    // The program of the current document; null while there is none.
    virtual LadderProgram* LadderDocument() const = 0;
    virtual void SetDocumentModified() = 0;
    // The three ladder toolbars of the main window.
    virtual bool LadderToolbarsShown() const = 0;
    virtual void ShowLadderToolbars(bool show) = 0;
    // Called after each paint of the view: a progress window that no
    // transfer uses any more goes away.
    virtual void LadderViewPainted() = 0;
    // The main window, for centring the editor's windows.
    virtual QWidget* MainWindow() const = 0;
    // The drive's frequency unit: 0 for 0.01 Hz, 1 for 0.1 Hz.
    virtual int FreqResolution() const { return 0; }

    // The simulator's and the monitor's questions. A program whose coils
    // repeat may not run (the tool says why).
    virtual bool CheckDoubleCoils() { return true; }
    virtual bool IsLinked() const { return false; }
    // A Read or Write with the drive is under way.
    virtual bool IsTransferring() const { return false; }
    // The status bar's PLC state ("RUN", "STOP").
    virtual void SetPlcStateText(const QString& text) { (void)text; }
    // The drive-function blocks' range from the project's parameters.
    virtual FrequencyLimits SimulatorFrequencyLimits() const { return {}; }

    // The online monitor's. The link's port; null while there is none.
    virtual CDriveSerial* LinkPort() const { return nullptr; }
    // The station the link's commands address, and the station dialog that
    // chooses it (false on Cancel).
    virtual int LinkStation() const { return 0; }
    virtual bool SelectStation(int* station) { (void)station; return false; }
    // The last Write stopped the drive's logic: the monitor then restarts
    // it at the link station without asking.
    virtual bool PlcWasRunning() const { return false; }
    virtual void ClearPlcWasRunning() {}
    // Before the monitor starts, on the user's OK: the Read/Write choice and
    // the reads it asks for, from the station. False when the start must
    // end (a failed read has said why).
    virtual bool ReadForMonitor(int station) { (void)station; return true; }
    // A communication failure of the monitor drops the link: no longer
    // linked, the port closed.
    virtual void DropLink() {}
    // The drive's fault, as the INV Status panel shows it.
    virtual void SetDriveFault(int code) { (void)code; }
    virtual QString DriveFaultText() const { return QStringLiteral("-"); }
};

// The ids of the tool's menu and toolbar commands that the view handles.
struct LadderCommandIds {
    // Every command id above that the view handles (not the buttons).
    std::vector<UINT> AllIds() const;

    UINT viewIo;
    UINT viewCapacity;
    UINT viewFunction;
    UINT viewLadderToolbar;
    UINT clearComments;
    UINT undo;
    UINT redo;
    UINT copy;
    UINT cut;
    UINT paste;
    UINT blockStart;
    UINT blockEnd;
    UINT deleteTool; // the delete tool, or the deletion of the marked block
    std::vector<std::pair<UINT, int>> tools; // command id, ELadderTool
    // The usage pane's buttons: inputs ("MORE..."), M, T, C, G, F.
    std::array<UINT, 6> capacityButtons;
    int popupMenu; // the right-button menu: Start, End, Cut, Copy, Paste
    // The ladder toolbars, whose button pictures the mouse cursors show.
    std::array<int, 3> toolBars;
    // The Operation menu's simulator commands and the View menu's tool windows.
    UINT simulator;
    UINT run;
    UINT stop;
    UINT quit;
    UINT inputStatusTool;
    UINT invStatusTool;
    UINT analogTool;
    UINT monitor;
};

// What the drive-function block page accepts: frequency constants in
// 0.01 Hz (in 0.1 Hz where the drive works in that unit), times in 0.1 s.
struct FBlockLimits {
    int freqMin = 1;
    int freqMax = 40000;
    int freqMaxTenths = 12000;
    int timeMax = 60000;
};

struct LadderSettings {
    int inputCount;                     // I1..I8, or I1..I6
    std::array<float, 7> analogDefaults; // V1-V7 of the simulator
    // A double-click opens comment rows and coils while the simulator runs.
    bool editCoilsWhileSimulating;
    LadderCommandIds ids;
    int errorDialog = 245; // the template of the tool's CErrorDlg
    // First string ids of the element pages' mode texts (timer 7, counter
    // 4, comparator 3).
    unsigned timerModeTexts = 61696;
    unsigned counterModeTexts = 61660;
    unsigned compareModeTexts = 61670;
    FBlockLimits fBlockLimits {};
    // String ids of the usage pane's label: "*: Used", and "*: ON" while
    // the simulator or the monitor runs.
    unsigned usedLabel = IDS_LADDER_USED;
    unsigned onLabel = IDS_LADDER_ON;
    // The status bar's PLC states.
    unsigned plcRunText = IDS_LADDER_RUN;
    unsigned plcStopText = IDS_LADDER_STOP;
    // The Input Status tool's first input button (I1).
    int inputToolFirstButton = 1005;
    // Where the INV Status panel first opens, below the view's client top.
    int invStatusFirstY = 359;
    // The online monitor's texts: "Communication Error.", "Station %d
    // communication type not PLC.", "Read program from Inverter?" and the
    // refusal of a Write while it runs.
    unsigned commErrorText = 61857;
    unsigned notPlcModeText = 61776;
    unsigned readProgramText = 61778;
    unsigned plcRunningText = IDS_LADDER_PLC_RUNNING;
    // The drive-function blocks' range: the maximum frequency (01-02, 0.1 Hz)
    // times the upper and lower limits (00-12, 00-13, 0.1 %); else the
    // limits themselves, in 0.01 Hz.
    bool freqLimitsInPercent = true;
};
