// The Lynx tool's keypad, control panel and status panel.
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

// Data errors and other results share a text; station stays 0, so these messages name no station.
constexpr ExchangeTexts kTexts {61575, 61576, 61577, 61577, 61586};

// STOP, of the keypad and of the control panel, ends a run and a jog alike:
// the run bit and both jog bits (0x0010 forward, 0x0020 reverse).
constexpr std::uint16_t kStopClears = 0x0031;

KeypadSettings MakeKeypad()
{
    KeypadSettings s;
    s.templateId = 146;
    s.caption = QStringLiteral("KeyPad");
    s.fontFamily = QStringLiteral("Tahoma");
    s.pictureBitmap = 317;
    s.picture = QSize(300, 421);
    s.stationCombo = 1316;
    s.stationLabel = QStringLiteral("站号:");
    s.monitorLabel = QStringLiteral("监控");
    // The first four stay hidden: the picture's hot areas post their ids. FWD/REV is both a
    // visible button and a hot area.
    s.buttons = {{1005, QStringLiteral("RUN")},
                 {1006, QStringLiteral("UP")},
                 {1007, QStringLiteral("STOP")},
                 {1008, QStringLiteral("DOWN")},
                 {1345, QStringLiteral("FWD/REV"), true},
                 {1346, QStringLiteral("DSP/FUN"), true},
                 {1348, QStringLiteral("ENTER"), true},
                 {1347, QStringLiteral("RESET"), true}};
    s.registers = &LynxMonitorRegisters();
    s.items = {0x2523, 0x2524, 0x2525, 0x2526, 0x2527, 0x2529, 0x252A, 0x252B, 0x252C, 0x252D, 0x252E};
    // The first choices are indexes into items, not registers: the display starts with 0x2523 and
    // the lines with 0x2524 to 0x2527.
    s.firstDisplayItem = 0;
    s.firstLineItems = {1, 2, 3, 4};
    // Equals the number of items above, so the cycle covers the whole list; change both together.
    s.upDownCycle = 11;
    // Five registers from 0x0002 reach 0x0006 and so hold both the run source and the frequency
    // source (0x0005). Fifteen from 0x2520 end at 0x252E, the last of the items; an item beyond it
    // needs a longer read.
    s.poll = {
        {0x0002, 5, kTexts},
        {0x2523, 1, kTexts, false, true},
        {0x000C, 2, kTexts},
        {0x2520, 15, kTexts, true},
    };
    s.pollSend = Send::Direct;
    // Rectangles made from two points include both corners. The first covers the source lamps
    // right of the 300-pixel picture, the last is the knob's area.
    s.repaint = {QRect(QPoint(330, 70), QPoint(360, 120)), QRect(0, 0, 300, 421), QRect(QPoint(190, 219), QPoint(277, 304))};
    // Bounds are inclusive and no two areas overlap, so their order does not matter: at y 230, x
    // 71 is FWD/REV and x 72 is UP.
    s.hotAreas = {
        {{44, 330, 96, 366}, 1005, true}, {{98, 330, 348, 366}, 1007, true}, {{72, 218, 123, 253}, 1006},
        {{72, 273, 123, 310}, 1008},      {{25, 218, 71, 253}, 1345},
    };
    s.runSourceError = 61572;
    // Each id is also a hot area's command and a button above, so the three tables change
    // together.
    s.keys = {{1005, KeyAction::Run, 61662, Send::Direct},
              {1007, KeyAction::Stop, 61662, Send::Direct},
              {1345, KeyAction::FwdRev, 61667, Send::Direct},
              {1006, KeyAction::Up},
              {1008, KeyAction::Down}};
    s.keyRead = kTexts;
    // With the default 0x0001 STOP would leave the jog bits set, and would write nothing while
    // only a jog is on.
    s.stopClears = kStopClears;
    s.stopFailure = kStopFailure;
    s.requestFailed = kRequestFailed;
    // Cells run from right to left. The point with one digit to its right is at 184, where the
    // cell at 164 ends (164 + 20). Digit bitmaps follow on from 308 for "1", so "9" is 316.
    s.display = {{191, 164, 138, 112, 85}, 111, QSize(20, 30), {184, 157, 130, 105}, 130, QSize(8, 8), 306, 308, 321};
    s.lampBitmap = 320;
    s.lampSize = QSize(11, 7);
    s.lamps = {{QPoint(162, 142), LampWhen::Reverse},
               {QPoint(129, 142), LampWhen::Forward},
               {QPoint(96, 142), LampWhen::FrequencyShown}};
    s.sourceLamps = {QPoint(338, 78), QPoint(338, 98)};
    s.sourceLampOff = 318;
    s.sourceLampOn = 319;
    // The pointer rests at the lower-left stop: its first point is 30 left of and 29 below the
    // centre, about the tip radius of 42. placesFromDrive stays false, so after a typed frequency
    // the pointer follows the typed text.
    s.knob = KeypadKnob {QPoint(233, 261), 42, 30, 31, QRect(QPoint(190, 219), QPoint(277, 304)),
                         {QPoint(203, 290), QPoint(206, 280), QPoint(212, 288)}, true};

    // The value held in 00-05, not the parameter's number.
    s.freqSourceComm = 5;
    s.limits = FrequencyLimitSource::Hundredths;
    // Relies on the poll's read of 0x000C and 0x000D, which must stay in the table; limitTexts is
    // left unset for the same reason.
    s.limitsFromPoll = true;
    s.freqBoxFollowsSource = true;
    s.freqSend = Send::Direct;
    s.freqSourceError = 61668;
    s.beyondRange = 61501;
    s.finerThanSteps = kFinerThanSteps;
    s.setFreqFailed = 61503;
    return s;
}

MonitorControlSettings MakeControl()
{
    MonitorControlSettings s;
    s.templateId = 171;
    s.caption = QStringLiteral("监控控制");
    s.fontFamily = QStringLiteral("Tahoma");
    s.stationLabel = QStringLiteral("站号:");
    s.controlLabel = QStringLiteral("控制");
    // STOP clears only its own bits: 0x0013 becomes 0x0002, keeping the direction. The forward
    // button also clears, but its mask lacks the run bit, so IsStop is false for it. Forward and
    // reverse share bit 0x0002.
    s.commands = {{1005, QStringLiteral("运行"), CommandOp::Set, 0x0001},
                  {1007, QStringLiteral("停止"), CommandOp::Clear, kStopClears},
                  {1077, QStringLiteral("正转"), CommandOp::Clear, 0x0002},
                  {1078, QStringLiteral("反转"), CommandOp::Set, 0x0002},
                  {1079, QStringLiteral("异常"), CommandOp::Set, 0x0004},
                  {1347, QStringLiteral("异常复归"), CommandOp::Set, 0x0008}};
    // Both bits are part of kStopClears; a further jog bit has to be added there too, or STOP
    // would leave it set.
    s.jogs = {{1081, 0x0010, 61590, 61591}, {1468, 0x0020, 61573, 61574}};
    // A frequency takes its limits from the drive, so the entry gives no range of its own.
    s.values = {{1082, 1177, QStringLiteral("设定频率:"), 0x2502, true}};
    s.setCaption = QStringLiteral("设定");
    s.initialFrequency = QStringLiteral("50.00");
    s.limits = FrequencyLimitSource::Hundredths;
    s.texts = {61575, 61576, 61577, 61577, 61577, 62220}; // "站号2 超时!"
    s.stopFailure = kStopFailure;
    s.requestFailed = kRequestFailed;
    s.beyondRange = 61501;
    s.finerThanSteps = kFinerThanSteps;
    s.graphCaption = QStringLiteral("图形监控");
    s.statusOnPanelStation = true;
    s.showStatusCaption = QStringLiteral("显示状态");
    s.exitCaption = QStringLiteral("退出");
    return s;
}

MonitorStatusSettings MakeStatus()
{
    MonitorStatusSettings s;
    s.templateId = 189;
    s.caption = QStringLiteral("监控状态");
    s.fontFamily = QStringLiteral("Tahoma");
    s.statusTab = 61632;
    s.terminalTab = 61669;
    s.startCaption = QStringLiteral("启动");
    s.stopButton = 1007;
    s.stopCaption = QStringLiteral("停止");
    s.showControlCaption = QStringLiteral("显示控制");
    s.cancelCaption = QStringLiteral("退出");

    StatusPageSettings& status = s.status;
    status.templateId = 145;
    status.background = 325;
    status.stationLabel = 61603;
    status.stationLabelAt = QPoint(176, 17);
    status.stationCombo = QRect(262, 8, 64, 22);
    // Eight registers from 0x2520 end at 0x2527, the highest one among the values below.
    status.pollCount = 8;
    // Bits 0 and 1 have two lamps each, one drawn while set and one while clear, so exactly one of
    // each pair is lit. Bit 3 is shown in two places.
    status.lamps = {{2, QPoint(143, 117), 322, 0}, {3, QPoint(143, 141), 324, 0}, {0, QPoint(143, 165), 0, 323},
                    {0, QPoint(143, 189), 324, 0}, {1, QPoint(143, 213), 0, 322}, {1, QPoint(143, 237), 322, 0},
                    {3, QPoint(497, 117), 324, 0}};
    status.registers = &LynxMonitorRegisters();
    status.values = {{0x2523, QPoint(372, 119)},
                     {0x2524, QPoint(372, 142)},
                     {0x2527, QPoint(372, 167)},
                     {0x2525, QPoint(372, 191)},
                     {0x2526, QPoint(372, 215)}};
    status.labelLeft = 218;
    // faultDescriptionAt stays empty, so this page has a place for the display text alone.
    status.faultAt = QPoint(608, 142);

    TerminalPageSettings& terminal = s.terminal;
    terminal.templateId = 187;
    terminal.background = 326;
    terminal.stationLabel = 61603;
    terminal.stationLabelAt = QPoint(176, 17);
    // Copied so that the combo keeps its place on both pages; the status page's rectangle must be
    // set before this.
    terminal.stationCombo = status.stationCombo;
    terminal.litBitmap = 322;
    terminal.lamps = {{0, 305}, {1, 335}, {2, 365}, {3, 395}, {4, 425}, {5, 453}, {6, 251}, {7, 222}};
    // Spans the lamps from x 222 to the right end of the last one, 453 + 22 = 475; a lamp outside
    // it would not be repainted after a poll.
    terminal.repaint = QRect(QPoint(222, 311), QPoint(475, 350));
    // The 0 makes results other than 1 to 3 end silently, and the poll goes on.
    s.texts = {61575, 61576, 61577, 0, 61577};
    return s;
}

} // namespace

const PanelToolSettings& LynxPanelSettings()
{
    // Built once, at the first call, and kept until the program ends, so pointers into it, such as
    // those HotAreaAt returns, stay valid.
    static const PanelToolSettings settings {MakeKeypad(), MakeControl(), MakeStatus()};
    return settings;
}
