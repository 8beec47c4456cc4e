#pragma once
// What the graph monitor of one tool differs in: the channel items and the
// requests that fetch them, the messages of its string table, the commands
// of its toolbar and menus, its layout offsets and the steps its window
// leaves out. Each tool hands its table to the graph monitor.
#include "monitor/monitorregisters.h"
#include "platform/wintypes.h"

#include <QSize>
#include <QString>

#include <array>
#include <vector>

// A quantity a channel can show: a register of the family's monitor table,
// whose name, scale and decimals it takes; -1 for the "no item" item, which
// shows nothing. A name the item had before is still taken for it from a
// graph file.
struct GraphItem {
    int reg;
    const char* formerName = nullptr;
};

// One function-03 read of a poll tick; its data bytes go to the merged reply
// from byte mergeAt on.
struct GraphRequest {
    int reg;
    int count;
    int mergeAt;
};

// What a command of the window does; a tool may give several ids one action.
enum class GraphAction { Start, Stop, SaveBitmap, SetChannels, DimTime, Export, Import };

struct GraphCommand {
    UINT id;
    GraphAction action;
};

// Texts of the tool's string table the window shows; 0 where the tool has
// none.
struct GraphTexts {
    unsigned none;           // the "no item" item
    unsigned crcError;       // poll failures
    unsigned timeout;
    unsigned dataError;
    unsigned wrongFunction;  // a reply that is not a read's
    unsigned maxNotAboveMin; // the channel set-up's refusal
    unsigned exportFilter;   // "...(%s)|%s||" formatted with the pattern twice
    unsigned importFilter;   // the same; 0: the built-in "Import File(%s)|%s||"
    unsigned openFailed;
    unsigned formatError;
    unsigned fileLine;       // "%d: %s", the line a format error names and its text
    unsigned exportSuccess;  // after a workbook export
    unsigned exportFailed;   // a workbook that cannot be written
    unsigned databaseError;  // a workbook that cannot be read, and why
    unsigned importSuccess;  // after a workbook import
    unsigned bitmapFailed;
    unsigned timeWindow;     // a time window outside what the plot can show
    unsigned tooManySamples; // a file of more samples than the plot holds (%d: how many it holds)
    unsigned degreeLabel;    // measured for the value boxes' layout
    unsigned valueLabel;
    unsigned station;        // before the polled station in the window's title ("Station Num:")
};

// Where the plot's value boxes and their names stand (with R the panel's
// right edge, w and d the widths of the two layout texts).
struct GraphValueLayout {
    int leftColumnDivisor;  // box 0 starts at w + R / divisor + leftColumnShift
    int leftColumnShift;
    int rightColumnShift;   // box 1 starts at 2R/3 + w + shift
    int rightColumnMargin;  // and ends at the strip's right - d - margin
    std::array<int, 2> nameWidth; // names start this far before the left and right boxes
};

struct GraphToolSettings {
    // Items in item order; the item number is also the kind ScaleValue gets.
    std::vector<GraphItem> items;
    const MonitorRegisters* registers = nullptr;
    // The value text of the "no item" item.
    const char* noneText = "0.0";
    std::vector<GraphRequest> requests;
    // Replies are checked once more after their values are decoded.
    bool recheckReply = false;
    // Opening starts the plot's 10 ms redraw and stretches it.
    bool redrawTimer = true;
    bool stretchOnOpen = true;
    // Export and import offer workbooks besides CSV files.
    bool workbooks = true;

    GraphTexts texts {};
    GraphValueLayout valueLayout {};

    // The window: template, caption, size in dialog units, its toolbar and
    // the two lines that frame it, the context menu (its first popup) and a
    // menu bar (0: none).
    int templateId = 102;
    QString caption;
    QString fontFamily;
    QSize size;
    int plotTop = 0; // dialog units
    int toolBarId = 0;
    std::array<int, 2> lineIds {};
    int contextMenuId = 0;
    int menuBarId = 0;
    std::vector<GraphCommand> commands;

    // The channel set-up dialog's Cancel button.
    QString setupCancelText;
};

const GraphToolSettings& OrcaGraphSettings();
const GraphToolSettings& LynxGraphSettings();
const GraphToolSettings& WrenGraphSettings();
