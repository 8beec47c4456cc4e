#pragma once
// What the ladder view needs of the tool that shows it. The Orca and Lynx
// tools host the same view: each tool's frame answers these questions and
// gives its own command ids and counts.
#include "ladder/blockconstants.h"
#include "ladder/ladderedit.h"
#include "ladder/laddersimulator.h"
#include "ladder/logicknown.h"
#include "ladder/ladderstrings.h"
#include "monitor/invstatusdlg.h"
#include "platform/wintypes.h"

#include <QString>

#include <array>
#include <set>
#include <utility>
#include <vector>

class CDriveSerial;
class CElemNote;
class LadderProgram;
class PrintTitle;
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
    // The unit the program's F blocks count in: 0 for 0.01 Hz, 1 for 0.1 Hz.
    virtual int FreqResolution() const { return 0; }
    // The decimals of a frequency in that unit, as the F page shows it.
    int FrequencyDecimals() const { return FreqResolution() == 1 ? 1 : 2; }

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

    // The title block of the printout; null when the document has none.
    virtual const PrintTitle* LadderPrintTitle() const { return nullptr; }
    // Set while the view prints or previews its pages.
    virtual void SetPrinting(bool printing) { (void)printing; }
    // The ladder program password the drive reported (0: none), and
    // whether a read from the drive is under way, when it is checked.
    virtual int PlcPassword() const { return 0; }
    virtual bool IsReadingDrive() const { return false; }

    // The online monitor's. The link's port; null while there is none.
    virtual CDriveSerial* LinkPort() const { return nullptr; }
    // The linked stations. A command that names no station acts on the only
    // one, else asks with the station dialog (false on Cancel); no Read,
    // Compare or Write chooses it for a later command.
    virtual std::vector<int> LinkedStations() const { return {}; }
    bool SelectStation(int* station) { return SelectStation(station, 0, {}); }
    // The same offering a station first, with a line saying why.
    virtual bool SelectStation(int* station, int offered, const QString& note)
    {
        (void)station;
        (void)offered;
        (void)note;
        return false;
    }
    // The station the online monitor acts on, in place of the link's list
    // (0: the monitor ended, the link's stations again).
    virtual void ShowMonitoredStation(int station) { (void)station; }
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
    // What the tool knows of the drives' logic, from the last read of each
    // (the monitor's polls, a Write's check) or what it took (a start, a
    // stop), and where an answer went wrong, what may run. The tool keeps
    // it, as the view may be rebuilt.
    virtual const LogicKnown& Logic() const { return m_logic; }
    // Notes what a station's logic was seen doing: every read of its run
    // state and every start or stop comes here. The tool's status pane
    // follows at once.
    virtual void NoteLogic(int station, LogicSeen seen) { m_logic.Note(station, seen); }

private:
    LogicKnown m_logic;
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
    // The editor's tool windows and printing; 0 where the tool leaves the
    // command to others.
    UINT symbol;
    UINT find;
    UINT replace;
    UINT print;
    UINT printPreview;
    UINT monitor;
};

// The framework's Print Preview command, which the ladder view takes in
// both tools: Orca's menu sends it, and the Print Content dialog's Preview
// posts it to the view (Lynx's menu has a Print Preview of its own number
// that the frame passes to the shown view).
inline constexpr UINT kViewPrintPreview = 57609;

// The Orca and Lynx tools name these commands alike in their command-id
// enums (Ids), with other numbers: the ids of one tool. Print reaches the
// view as a command only where the tool routes it there.
template <class Ids>
LadderCommandIds LadderCommandIdsOf(int popupMenu, std::array<int, 3> toolBars, bool viewPrints)
{
    return {
        Ids::ID_VIEW_IO,
        Ids::ID_VIEW_CAPACITY,
        Ids::ID_VIEW_FUNCTION,
        Ids::ID_VIEW_LADDER_TOOLBAR,
        Ids::ID_EDIT_CLEAR_COMMENTS,
        Ids::ID_EDIT_UNDO,
        Ids::ID_EDIT_REDO,
        Ids::ID_EDIT_COPY,
        Ids::ID_EDIT_CUT,
        Ids::ID_EDIT_PASTE,
        Ids::ID_BLOCK_START,
        Ids::ID_BLOCK_END,
        Ids::ID_TOOL_DELETE,
        {
            {Ids::ID_TOOL_I, TOOL_I},
            {Ids::ID_TOOL_Q, TOOL_Q},
            {Ids::ID_TOOL_M, TOOL_M},
            {Ids::ID_TOOL_T, TOOL_T},
            {Ids::ID_TOOL_C, TOOL_C},
            {Ids::ID_TOOL_G, TOOL_G},
            {Ids::ID_TOOL_F, TOOL_F},
            {Ids::ID_TOOL_D, TOOL_D},
            {Ids::ID_TOOL_AS, TOOL_AS},
            {Ids::ID_TOOL_MD, TOOL_MD},
            {Ids::ID_TOOL_LINE, TOOL_LINE},
            {Ids::ID_TOOL_LINK, TOOL_LINK},
            {Ids::ID_TOOL_DELETE, TOOL_DELETE},
            {Ids::ID_TOOL_INSERT, TOOL_INSERT},
            {Ids::ID_TOOL_COMMENT, TOOL_COMMENT},
        },
        {Ids::ID_SYMBOLS_I, Ids::ID_SYMBOLS_M, Ids::ID_SYMBOLS_T, Ids::ID_SYMBOLS_C, Ids::ID_SYMBOLS_G,
         Ids::ID_SYMBOLS_F},
        popupMenu,
        toolBars,
        Ids::ID_OPERATION_SIMULATOR,
        Ids::ID_OPERATION_RUN,
        Ids::ID_OPERATION_STOP,
        Ids::ID_OPERATION_QUIT,
        Ids::ID_VIEW_INPUT_TOOL,
        Ids::ID_VIEW_INV_STATUS_TOOL,
        Ids::ID_VIEW_ANALOG_TOOL,
        Ids::ID_EDIT_SYMBOL,
        Ids::ID_EDIT_FIND,
        Ids::ID_EDIT_REPLACE,
        viewPrints ? UINT(Ids::ID_FILE_PRINT) : 0,
        kViewPrintPreview,
        Ids::ID_OPERATION_MONITOR,
    };
}

// String ids of Find's and Replace's texts.
struct LadderSearchTexts {
    unsigned label = 61664;       // "Label", the result list's heads
    unsigned line = 61665;        // "Line"
    unsigned contact = 61666;     // "Contact/Coil"
    unsigned notFound = 61667;    // "Can not find."
    unsigned symbol = 61668;      // "Symbol"
    unsigned caption = 61669;     // "Search message"
    // Find Next and Replace's Next put blanks around the text they name
    // (Find All always does); without them the texts carry their own
    // separators.
    bool blanksOnNext = true;
    int findDirection = 0; // Find's first direction: 0 up, 1 down
    unsigned input = 61680;       // "Input"
    unsigned cannotFind = 61681;  // "Contact/Coil cann't find."
    unsigned dataError = 61682;   // "Data Error"
    unsigned confirm = 61685;     // "Are you sure to replace '%s' to '%s' ?"
    unsigned refused = 61686;     // "Can not to replace '%s' to '%s' !\r\nContinue?"
    unsigned reused = 61677;      // "%s\nReused"
};

// The ladder editor's own texts that the tool's string table may hold under
// other ids than the defaults.
struct LadderEditTexts {
    // The contact dialog's kind titles: Input, Output, Auxiliary, Timer,
    // Counter, Analog comparison, Operation control, Differential, Line,
    // Blank, from this id on.
    unsigned kindTitles = IDS_LADDER_KIND_INPUT;
    unsigned reused = IDS_LADDER_REUSED;         // "%s\nReused"
    unsigned doubleCoil = IDS_LADDER_DOUBLE_COIL; // "%c%c%s\n Double Coil."
    unsigned errorCaption = IDS_LADDER_ERROR;     // "Error"
    // A constant field OK refuses: the refusal's first line, and the names
    // of the block fields, one per BlockField from this id on ("Set", ...).
    unsigned beyondRange = IDS_LADDER_BEYOND_RANGE; // "Beyond the range !"
    unsigned firstFieldName = IDS_LADDER_FIELD_NAMES;
};

// The Find dialog's own captions.
struct FindDialogCaptions {
    QString title = QStringLiteral("Find");
    QString what = QStringLiteral("Find");
    QString contact = QStringLiteral("Contact/Coil:");
    QString symbol = QStringLiteral("Symbol:");
    QString direction = QStringLiteral("Direction");
    QString up = QStringLiteral("Up");
    QString down = QStringLiteral("Down");
    QString next = QStringLiteral("&Next");
    QString all = QStringLiteral("&All");
    QString quit = QStringLiteral("&Quit");
};

// The symbol dialog's own captions.
struct SymbolDialogCaptions {
    QString title = QStringLiteral("Contact/Coil Symbol");
    QString type = QStringLiteral("Elem Type:");
    QString display = QStringLiteral("Display Enable");
    QString names = QStringLiteral("Contact/Coil");
    QString symbols = QStringLiteral("Symbol");
    QString both = QStringLiteral("Both");
};

// The Replace dialog's own captions.
struct ReplaceDialogCaptions {
    QString title = QStringLiteral("Replace");
    QString find = QStringLiteral("Contact/Coil Find:");
    QString replacement = QStringLiteral("New Contact/Coil:");
    QString direction = QStringLiteral("Direction");
    QString up = QStringLiteral("Up");
    QString down = QStringLiteral("Down");
    QString allRange = QStringLiteral("All range");
    QString next = QStringLiteral("Next/&OK");
    QString all = QStringLiteral("&All");
    QString quit = QStringLiteral("&Quit");
};

// String ids of the symbol dialog's list heads.
struct LadderSymbolTexts {
    unsigned label = 61664;  // "Label"
    unsigned symbol = 61703; // "Symbol:", also the usage pane's label
    unsigned used = 61705;   // "*: Used"
    unsigned status = 61704; // "*: Status On"
};

// String ids of the program password dialogs' refusals.
struct LadderPasswordTexts {
    unsigned empty = 61780;      // "Password cann't be null."
    unsigned notDecimal = 61781; // "Password must be Decimal."
    unsigned range = 61782;      // "Beyond the range(0-9999)"
    unsigned wrong = 61783;      // "Password Error."
    // A wrong current password when changing it; 0: the dialog stays open
    // without a message.
    unsigned wrongCurrent = 0;
    QString caption = QStringLiteral("Password"); // of the password dialog
};

// String ids of the printout's labels, in their roles.
struct LadderPrintTexts {
    std::array<unsigned, 7> titleLabels {61737, 61738, 61739, 61740, 61741, 61742, 61743}; // TITLE ... PAGE
    unsigned line = 61735;       // "Line"
    unsigned program = 61736;    // "Program"
    unsigned function = 61744;   // "Function"
    unsigned funBlock = 61745;   // "Fun-Block"
    unsigned label = 61746;      // "Label"
    unsigned mode = 61747;       // "Mode"
    unsigned preset = 61748;     // "Preset Value"
    unsigned used = 61749;       // "Used"
    unsigned timer = 61751;
    unsigned counter = 61752;
    unsigned analog = 61753;
    unsigned addSub = 61754;
    unsigned mulDiv = 61755;
    unsigned control = 61756;
    unsigned direction = 61757;  // "Direction"
    unsigned reset = 61758;      // "Reset"
    unsigned yes = 61759;
    unsigned no = 61760;
    std::array<unsigned, 6> fLabels {61763, 61764, 61765, 61766, 61767, 61768}; // Set: ... Terminal:
    std::array<unsigned, 3> asLabels {61769, 61770, 61771}; // Add_V1: Add_V2: Sub_V3:
    std::array<unsigned, 3> mdLabels {61772, 61773, 61774}; // Mul_V1: Mul_V2: Div_V3:
    unsigned errorCoil = 61775;  // "Error Coil"
    unsigned noMode = 61861;     // "No Mode."
    unsigned contactType = 61695; // "Contact Type", the mode texts' first
    // The label of a clock line (weekday, time and date of printing) on
    // the first function-block page; 0 for none.
    unsigned clock = 0;
};

// The Analog Tool's frequency inputs V1 and V2.
struct AnalogFrequency {
    double min = 0.01;
    double max = 400.0;
    const char* label = "Hz (0.01~400.00)";
    // In the drive's 0.1 Hz unit they take 0.1 to 1200.0 Hz instead.
    bool followsResolution = true;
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
    // Where the INV Status panel first opens, below the view's client top,
    // and its texts.
    int invStatusFirstY = 359;
    InvStatusSettings invStatus {};
    // Templates of the editor's tool windows.
    int symbolDialog = 238;
    int findDialog = 244;
    int replaceDialog = 239;
    int analogToolDialog = 237;
    LadderEditTexts editTexts {};
    LadderSearchTexts search {};
    FindDialogCaptions findCaptions {};
    ReplaceDialogCaptions replaceCaptions {};
    LadderSymbolTexts symbolTexts {};
    SymbolDialogCaptions symbolCaptions {};
    LadderPasswordTexts password {};
    LadderPrintTexts print {};
    AnalogFrequency analogFrequency {};
    // The online monitor's texts: "Communication Error.", "Station %d
    // communication type not PLC.", "Read program from Inverter?" and the
    // refusal of a Write while it runs.
    unsigned commErrorText = 61857;
    // A drive's logic that may run unwatched: lost while it ran, its stop
    // unanswered or unsent, Stop without a link (naming the stations), the
    // monitor ended by Unlink, and how the user stops it.
    unsigned lostWhileRunningText = IDS_LADDER_LOST_WHILE_RUNNING;
    unsigned stopNotAnsweredText = IDS_LADDER_STOP_NOT_ANSWERED;
    unsigned stopRefusedText = IDS_LADDER_STOP_REFUSED;
    unsigned stopNotLinkedText = IDS_LADDER_STOP_NOT_LINKED;
    unsigned unlinkedWhileRunningText = IDS_LADDER_UNLINKED_WHILE_RUNNING;
    // The start's run state went out and its answer was lost: "Station %d
    // ... may be running", and how to stop it.
    unsigned startNotAnsweredText = IDS_LADDER_START_NOT_ANSWERED;
    unsigned howToStopText = IDS_LADDER_HOW_TO_STOP;
    // Above Stop's station list: the stations left running.
    unsigned leftRunningText = IDS_LADDER_LEFT_RUNNING;
    unsigned notPlcModeText = 61776;
    unsigned readProgramText = 61778;
    unsigned plcRunningText = IDS_LADDER_PLC_RUNNING;
    // The drive-function blocks' range: the maximum frequency (01-02, 0.1 Hz)
    // times the upper and lower limits (00-12, 00-13, 0.1 %); else the
    // limits themselves, in 0.01 Hz.
    bool freqLimitsInPercent = true;
    // Stop, linked, also stops the drive's logic after it ended the simulator.
    bool stopWritesAfterSimulator = true;
};
