// The Wren tool's keypad, control panel and status panel.
#include "monitor/panelsettings.h"

namespace {

// STOP not taken, or sent and not answered (the drive may have taken it or
// not), or a run sent and not answered: the station whose motor may still
// run, and how to stop it.
constexpr StopFailureTexts kStopFailure {62330, 62484, 62485, 62486, 62487};
// A request that failed before a STOP the drive took: named, not STOP's;
// the command word's read back after a write whose outcome is unknown.
constexpr RequestFailureTexts kRequestFailed {62332, 62488, 62489};
// A frequency finer than the drive's steps.
constexpr unsigned kFinerThanSteps = 62331;

constexpr ExchangeTexts kTexts {61477, 61478, 61479, 0, 61479};

// STOP, of the keypad and of the control panel, ends a run and a jog alike:
// the run bit and both jog bits (0x0010 forward, 0x0020 reverse).
constexpr std::uint16_t kStopClears = 0x0031;

KeypadSettings MakeKeypad()
{
    KeypadSettings s;
    s.templateId = 146;
    s.caption = QStringLiteral("KeyPad");
    s.fontFamily = QStringLiteral("Tahoma");
    s.pictureBitmap = 155;
    s.picture = QSize(300, 400);
    s.stationCombo = 1074;
    s.stationLabel = QStringLiteral("Station Num:");
    s.monitorLabel = QStringLiteral("Monitor");
    s.buttons = {{1005, QStringLiteral("RUN")},
                 {1006, QStringLiteral("UP")},
                 {1007, QStringLiteral("STOP/RESET")},
                 {1008, QStringLiteral("DOWN")}};
    s.registers = &WrenMonitorRegisters();
    s.items = {0x2523, 0x2524, 0x2525, 0x2526, 0x2527, 0x252A, 0x252B, 0x252C, 0x252D};
    s.firstDisplayItem = 0;
    s.firstLineItems = {1, 2, 3, 4};
    s.upDownCycle = 9;
    s.lineOneRestoresCombos = true;
    s.poll = {
        {0x2520, 1, kTexts},
        {0x0002, 5, kTexts},
        {0x000C, 2, kTexts},
        {0x2523, 11, kTexts, true},
    };
    s.repaint = {QRect(QPoint(330, 80), QPoint(360, 120)), QRect(0, 0, 300, 400), QRect(QPoint(206, 168), QPoint(255, 213))};
    s.hotAreas = {
        {{43, 253, 110, 295}, 1005, true},
        {{112, 253, 179, 295}, 1007, true},
        {{43, 137, 110, 179}, 1006},
        {{43, 195, 110, 237}, 1008},
    };
    s.runSourceError = 61516;
    s.keys = {{1005, KeyAction::Run, 61517, Send::Paused},
              {1007, KeyAction::Stop, 61518, Send::Paused},
              {1006, KeyAction::Up},
              {1008, KeyAction::Down}};
    s.keyRead = kTexts;
    s.stopClears = kStopClears;
    s.stopFailure = kStopFailure;
    s.requestFailed = kRequestFailed;
    s.display = {{205, 170, 135, 100, 65}, 60, QSize(25, 39), {195, 160, 125, 90}, 87, QSize(10, 10), 156, 158, 168};
    s.lampBitmap = 170;
    s.lampSize = QSize(15, 9);
    s.lamps = {{QPoint(165, 101), LampWhen::Reverse},
               {QPoint(120, 101), LampWhen::Forward},
               {QPoint(77, 101), LampWhen::FrequencyShown}};
    s.sourceLamps = {QPoint(338, 80), QPoint(338, 100)};
    s.sourceLampOff = 190;
    s.sourceLampOn = 191;
    s.knob = KeypadKnob {QPoint(232, 193), 22, 30, 72, QRect(QPoint(206, 168), QPoint(255, 213)),
                         {QPoint(216, 208), QPoint(219, 198), QPoint(225, 206)}, false, true};

    s.freqSourceComm = 5;
    s.limits = FrequencyLimitSource::Hundredths;
    s.limitsFromPoll = true;
    s.freqSend = Send::Paused;
    s.freqSourceError = 61514;
    s.beyondRange = 61515;
    s.finerThanSteps = kFinerThanSteps;
    s.setFreqFailed = 61519;
    return s;
}

// The control and status panels are the Lynx panels with these differences.
MonitorControlSettings MakeControl()
{
    MonitorControlSettings s = LynxPanelSettings().control;
    s.caption = QStringLiteral("Monitor Control");
    s.stationLabel = QStringLiteral("Station Num:");
    s.controlLabel = QStringLiteral("Control");
    s.commands = {{1075, QStringLiteral("RUN"), CommandOp::Set, 0x0001},
                  {1076, QStringLiteral("STOP"), CommandOp::Clear, kStopClears},
                  {1077, QStringLiteral("FWD"), CommandOp::Clear, 0x0002},
                  {1078, QStringLiteral("REV"), CommandOp::Set, 0x0002},
                  {1079, QStringLiteral("Abnormal"), CommandOp::Set, 0x0004},
                  {1080, QStringLiteral("Fault Reset"), CommandOp::Set, 0x0008}};
    s.jogs = {{1081, 0x0010, 61544, 61543}, {1468, 0x0020, 61546, 61545}};
    s.values.front().label = QStringLiteral("Frequency Setting:");
    s.setCaption = QStringLiteral("Set");
    s.texts = kTexts;
    s.texts.station = 61480; // "Station Num 2 TimeOut!"
    s.beyondRange = 61535;
    s.graphCaption = QStringLiteral("Graph");
    s.showStatusCaption = QStringLiteral("Show Status");
    s.exitCaption = QStringLiteral("Cancel");
    return s;
}

MonitorStatusSettings MakeStatus()
{
    MonitorStatusSettings s = LynxPanelSettings().status;
    s.caption = QStringLiteral("Monitor Status");
    s.statusTab = 61547;
    s.terminalTab = 61548;
    s.startCaption = QStringLiteral("Start");
    s.stopButton = 1076;
    s.stopCaption = QStringLiteral("Stop");
    s.showControlCaption = QStringLiteral("Show Control");
    s.cancelCaption = QStringLiteral("Cancel");

    StatusPageSettings& status = s.status;
    status.registers = &WrenMonitorRegisters();
    status.background = 186;
    status.stationLabel = 61453;
    status.stationLabelAt = QPoint(207, 17);
    status.stationCombo = QRect(300, 8, 64, 22);
    // Red: run, fault, fault code; orange: stop; green: ready, forward, reverse.
    status.lamps = {{2, QPoint(143, 117), 183, 0}, {3, QPoint(143, 141), 185, 0}, {0, QPoint(143, 165), 0, 184},
                    {0, QPoint(143, 189), 185, 0}, {1, QPoint(143, 213), 0, 183}, {1, QPoint(143, 237), 183, 0},
                    {3, QPoint(497, 117), 185, 0}};
    status.faultDescriptionAt = QPoint(42, 325);

    TerminalPageSettings& terminal = s.terminal;
    terminal.background = 188;
    terminal.stationLabel = 61453;
    terminal.stationLabelAt = QPoint(207, 17);
    terminal.stationCombo = status.stationCombo;
    terminal.litBitmap = 183;
    terminal.lamps = {{0, 305}, {1, 335}, {2, 365}, {3, 395}, {4, 425}, {6, 251}};
    terminal.repaint = QRect(QPoint(249, 311), QPoint(469, 350));
    s.texts = kTexts;
    return s;
}

} // namespace

const PanelToolSettings& WrenPanelSettings()
{
    static const PanelToolSettings settings {MakeKeypad(), MakeControl(), MakeStatus()};
    return settings;
}
