#pragma once
// What the drive panels of one tool differ in: the keypad's picture, hot
// areas, display, lamps, knob, items and poll; the control panel's buttons
// and command-word bits; the status panel's pages, lamps and values; the
// messages of the tool's string table. Each tool hands its table to the
// panels; the panels hold no tool's data of their own.
#include "monitor/monitorregisters.h"
#include "monitor/panelexchange.h"
#include "monitor/valuebox.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// A rectangle with both bounds inside, as the hot areas are given.
struct InclusiveRect {
    int left, top, right, bottom;
    bool Contains(const QPoint& p) const { return p.x() >= left && p.x() <= right && p.y() >= top && p.y() <= bottom; }
};

// Where the frequency limits come from: 00-12 and 00-13 (percent, tenths)
// times 01-02 (tenths of a hertz) over 100, or 00-12 and 00-13 themselves in
// hundredths of a hertz.
enum class FrequencyLimitSource { PercentOfMaximum, Hundredths };

// The limits in hundredths of a hertz; false after a failed read, the
// exchange holding its failure for the caller to say.
bool ReadFrequencyLimits(PanelExchange& exchange, FrequencyLimitSource kind, long& lower, long& upper);

// ---------------------------------------------------------------- keypad

// One read of a poll tick. What it read sets what the registers mean
// (0x0002 the run source, 0x0005 the frequency source, 0x000C/0x000D the
// limits, 0x2520 the status word); every word is kept for the items.
struct KeypadRead {
    int reg;
    int count;
    ExchangeTexts texts;
    bool showsMonitor = false; // success makes the display and lines valid
    bool fillsFreqBox = false; // fills FREQ.SET once, with the source on the link
};

enum class KeyAction { Run, Stop, FwdRev, Up, Down };

// A command the picture posts and what it does; writeFailed is the text of
// a failed command-word write.
struct KeypadKey {
    int id;
    KeyAction action;
    unsigned writeFailed = 0;
    Send send = Send::Paused;
};

// A hot area of the picture and the command it posts; RUN and STOP need the
// run command from the link.
struct KeypadHotArea {
    InclusiveRect area;
    int command;
    bool needsRunSource = false;
};

// A button of the template: the hidden ones carry the keys' commands.
struct KeypadButton {
    int id;
    QString caption;
    bool visible = false;
};

enum class LampWhen { RunSourceComm, FreqSourceComm, Reverse, Forward, FrequencyShown };
struct KeypadLamp {
    QPoint at;
    LampWhen when;
};

struct KeypadDisplay {
    std::array<int, 5> digitX; // left edges of the cells, rightmost first
    int digitY;
    QSize digitSize;
    std::array<int, 4> pointX; // a point with 1 to 4 digits to its right
    int pointY;
    QSize pointSize;
    int zeroBitmap;
    int oneBitmap; // "1" to "9" follow on
    int pointBitmap;
};

// The rotary frequency knob: its pointer turns about the centre over 270
// degrees from the lower-left stop (lower limit) to the lower-right stop.
struct KeypadKnob {
    QPoint centre;
    int tipRadius = 0;   // from the centre to the pointer's tip
    int placeRadius = 0; // the point the poll drags the pointer to
    int maxBelow = 0;    // mouse moves further below the centre change nothing
    QRect area;          // the knob's ellipse bounds, repainted after a change
    std::array<QPoint, 3> rest; // the pointer at opening
    bool restsWithoutFreqSource = false;
    // After a typed frequency the poll turns the pointer to the frequency
    // command the drive reports, else to the typed text.
    bool placesFromDrive = false;
};

struct KeypadSettings {
    int templateId = 0;
    QString caption;
    QString fontFamily;
    int pictureBitmap = 0;
    QSize picture;

    // Controls
    int stationCombo = 0;
    std::array<int, 5> itemCombos {1029, 1028, 1027, 1026, 1025}; // lines 4..1, display
    std::array<int, 4> lineStatics {1085, 1086, 1087, 1088};
    int freqEdit = 1084;
    QString stationLabel;
    QString monitorLabel;
    std::vector<KeypadButton> buttons;

    // Items: the register each entry of the item combos shows (named,
    // scaled and with the unit its family's table gives), the first choices
    // and the cycle of UP and DOWN.
    const MonitorRegisters* registers = nullptr;
    std::vector<int> items;
    int firstDisplayItem = 0;
    std::array<int, 4> firstLineItems {};
    int upDownCycle = 0;
    // Painting monitor line 1 with item 0 puts the combos back to their
    // members (UP and DOWN do not last then).
    bool lineOneRestoresCombos = false;

    // Poll: the reads of a tick, one at a time, and what is repainted after.
    std::vector<KeypadRead> poll;
    Send pollSend = Send::Paused;
    std::vector<QRect> repaint;

    // Keys
    std::vector<KeypadHotArea> hotAreas;
    unsigned runSourceError = 0; // RUN or STOP without the run source
    std::vector<KeypadKey> keys;
    ExchangeTexts keyRead; // the keys' read of the command word
    // The command-word bits STOP clears: the run bit and the jog bits where
    // the drive's word has them. STOP writes only while one of them is set.
    std::uint16_t stopClears = 0x0001;
    StopFailureTexts stopFailure;
    // A key's own failure after a STOP the drive took.
    RequestFailureTexts requestFailed;

    // Picture
    KeypadDisplay display;
    int lampBitmap = 0; // the picture's LEDs
    QSize lampSize;
    std::vector<KeypadLamp> lamps;
    std::array<QPoint, 2> sourceLamps; // beside COMM. SEQ and COMM. REF
    int sourceLampOff = 0;
    int sourceLampOn = 0;
    std::optional<KeypadKnob> knob;

    // Frequency
    std::uint16_t freqSourceComm = 0; // 00-05 with the frequency on the link
    FrequencyLimitSource limits = FrequencyLimitSource::Hundredths;
    bool limitsFromPoll = false;  // else read when a typed frequency is checked
    ExchangeTexts limitTexts;     // reading them then
    bool freqBoxFollowsSource = false; // FREQ.SET enabled only with the source on the link
    bool readCurrentAtOpen = false; // FREQ.SET starts with the drive's frequency command
    ExchangeTexts currentTexts;
    Send freqSend = Send::Direct;
    unsigned freqSourceError = 0;
    unsigned beyondRange = 0;
    unsigned finerThanSteps = 0; // as the control panel's
    unsigned setFreqFailed = 0;
    // The hidden Set button's write (0: none) and its texts.
    int setButton = 0;
    unsigned setSuccess = 0;
    ExchangeTexts setTexts;
};

// The hot area a click of the picture falls in; null for none.
const KeypadHotArea* HotAreaAt(const KeypadSettings& tool, const QPoint& point);

// ---------------------------------------------------------- control panel

// Switch: a terminal of the word the button turns on or off; its caption,
// from the word the drive holds, names which its press does.
enum class CommandOp { Set, Clear, Switch };

// A button that reads the command word, changes its bits and writes it
// back; a switch is named by the drive's bit (string ids): captionWhileClear
// while the drive holds it clear (its press sets it), captionWhileSet while
// set (its press clears it), caption, greyed, while the bit is not known.
struct CommandButton {
    int id;
    QString caption;
    CommandOp op;
    std::uint16_t mask;
    unsigned captionWhileSet = 0;
    unsigned captionWhileClear = 0;

    // STOP: the button that clears the run bit.
    bool IsStop() const { return op == CommandOp::Clear && (mask & 0x0001); }
};

// A jog button: it toggles its bit in the command word the drive has, and
// the poll names the next press in its caption; greyed while the bit is not
// known.
struct JogButton {
    int id;
    std::uint16_t bit;
    unsigned captionWhileOn;
    unsigned captionWhileOff;
};

// An edit with its Set button writing one register: a value of the range,
// the register's own unless the frequency's limits are read from the drive.
struct ValueWrite {
    int button;
    int edit;
    QString label;
    int reg;
    bool frequency = false;
    ValueRange range {};
};

struct MonitorControlSettings {
    int templateId = 0;
    QString caption;
    QString fontFamily;
    int stationCombo = 1477;
    QString stationLabel;
    QString controlLabel; // the group of command buttons; empty: none
    std::vector<CommandButton> commands;
    std::vector<JogButton> jogs; // the panel polls the command word for them
    std::vector<ValueWrite> values;
    QString setCaption;
    QString initialFrequency;
    FrequencyLimitSource limits = FrequencyLimitSource::Hundredths;
    ExchangeTexts texts;
    StopFailureTexts stopFailure;
    RequestFailureTexts requestFailed; // as the keypad's, "%s" the button or box
    unsigned beyondRange = 0;
    // A frequency finer than the drive's steps (0: refused as no value):
    // "%d" the station, "%s" the steps, the box's name and the text.
    unsigned finerThanSteps = 0;
    unsigned writeSuccess = 0; // after a value write; 0: silent
    int graphButton = 1089;
    QString graphCaption;
    int showStatusButton = 1474;
    QString showStatusCaption;
    bool statusOnPanelStation = false; // else the status panel starts on the first station
    QString exitCaption;
};

// ----------------------------------------------------------- status panel

constexpr int kStatusLampSize = 22;

// A lamp of the status word: the bitmap drawn while the bit is set or clear
// (0: nothing, the picture shows).
struct StatusLamp {
    int bit;
    QPoint at;
    int whileSet;
    int whileClear;
};

// A value of the status word's block: its register (named, scaled and with
// the unit its family's table gives), drawn at a point with its label
// ending before it.
struct StatusValue {
    int reg;
    QPoint at;
};

struct TerminalLamp {
    int bit;
    int x;
};

// What both pages of the status panel have: a picture with the station
// label painted on it, and the station combo.
struct MonitorPageSettings {
    int templateId = 0;
    int background = 0;
    unsigned stationLabel = 0;
    QPoint stationLabelAt;
    QRect stationCombo;
};

struct StatusPageSettings : MonitorPageSettings {
    int pollCount = 0; // registers from 0x2520
    std::vector<StatusLamp> lamps;
    const MonitorRegisters* registers = nullptr;
    std::vector<StatusValue> values;
    int labelLeft = 0; // where the values' labels may start
    std::optional<QPoint> faultAt;            // the fault's display text
    std::optional<QPoint> faultDescriptionAt; // and its description
};

struct TerminalPageSettings : MonitorPageSettings {
    int litBitmap = 0;
    int lampY = 320;
    std::vector<TerminalLamp> lamps;
    QRect repaint; // after a poll
};

struct MonitorStatusSettings {
    int templateId = 0;
    QString caption;
    QString fontFamily;
    unsigned statusTab = 0;
    unsigned terminalTab = 0;
    int startButton = 1080;
    QString startCaption;
    int stopButton = 1076;
    QString stopCaption;
    int showControlButton = 1081;
    QString showControlCaption;
    QString cancelCaption;
    QSize page {711, 435};
    StatusPageSettings status;
    TerminalPageSettings terminal;
    ExchangeTexts texts;
};

// ------------------------------------------------------------------ tools

struct PanelToolSettings {
    KeypadSettings keypad;
    MonitorControlSettings control;
    MonitorStatusSettings status;
};

const PanelToolSettings& OrcaPanelSettings();
const PanelToolSettings& LynxPanelSettings();
const PanelToolSettings& WrenPanelSettings();
