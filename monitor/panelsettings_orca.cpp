// The Orca tool's keypad, control panel and status panel.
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
constexpr unsigned kFinerThanSteps = 62231;

// The keypad's first two reads; the monitor block and the reads after it
// end silently on results above 3.
constexpr ExchangeTexts kSourceReadTexts {61614, 61615, 61616, 61616, 61857};
constexpr ExchangeTexts kMonitorReadTexts {61614, 61615, 61616, 0, 61616};

// STOP, of the keypad and of the control panel, clears the run bit: an Orca
// drive's command word has no jog bits (bits 4 and 5 mean nothing to it).
constexpr std::uint16_t kStopClears = 0x0001;

KeypadSettings MakeKeypad()
{
    KeypadSettings s;
    s.templateId = 293;
    s.caption = QStringLiteral("KeyPad");
    s.fontFamily = QStringLiteral("Tahoma");
    s.pictureBitmap = 290;
    s.picture = QSize(300, 421);
    s.stationCombo = 1316;
    s.stationLabel = QStringLiteral("Station:");
    s.monitorLabel = QStringLiteral("Monitor");
    s.buttons = {{1075, QStringLiteral("RUN")},    {1076, QStringLiteral("STOP")},    {1348, QStringLiteral("ENTER")},
                 {1008, QStringLiteral("DOWN")},   {1080, QStringLiteral("RESET")},   {1345, QStringLiteral("FWD/REV")},
                 {1006, QStringLiteral("UP")},     {1346, QStringLiteral("DSP/FUN")}, {1045, QStringLiteral("Set")}};
    s.registers = &OrcaMonitorRegisters();
    s.items = {0x2523, 0x2524, 0x2526, 0x2527, 0x2529, 0x252C, 0x252D, 0x0C13, 0x0C1B, 0x0C26, 0x0C27};
    s.firstDisplayItem = 0;
    s.firstLineItems = {0, 1, 2, 3};
    s.upDownCycle = 7;
    s.poll = {
        {0x0002, 1, kSourceReadTexts},
        {0x0005, 1, kSourceReadTexts},
        {0x2523, 11, kMonitorReadTexts, true},
        {0x2501, 1, kMonitorReadTexts},
        {0x0C13, 1, kMonitorReadTexts},
        {0x0C1B, 1, kMonitorReadTexts},
        {0x0C26, 2, kMonitorReadTexts},
    };
    s.repaint = {QRect(QPoint(330, 70), QPoint(360, 120)), QRect(0, 0, 300, 421)};
    s.hotAreas = {
        {{78, 331, 131, 365}, 1075, true},   {{168, 331, 219, 365}, 1076, true}, {{124, 218, 175, 253}, 1006},
        {{124, 273, 175, 310}, 1008},        {{75, 218, 123, 253}, 1345},
    };
    s.runSourceError = 61847;
    s.keys = {{1075, KeyAction::Run, 61849, Send::Direct},
              {1076, KeyAction::Stop, 61849, Send::Direct},
              {1345, KeyAction::FwdRev, 61848, Send::Paused},
              {1006, KeyAction::Up},
              {1008, KeyAction::Down}};
    s.keyRead = kSourceReadTexts;
    s.stopClears = kStopClears;
    s.stopFailure = kStopFailure;
    s.requestFailed = kRequestFailed;
    s.display = {{191, 164, 138, 112, 85}, 111, QSize(20, 30), {184, 157, 130, 105}, 130, QSize(8, 8), 306, 308, 292};
    // The SEQ and REF LEDs; FAULT, FWD and REV stay dark.
    s.lampBitmap = 291;
    s.lampSize = QSize(11, 7);
    s.lamps = {{QPoint(168, 65), LampWhen::RunSourceComm}, {QPoint(195, 65), LampWhen::FreqSourceComm}};
    s.sourceLamps = {QPoint(338, 78), QPoint(338, 98)};
    s.sourceLampOff = 288;
    s.sourceLampOn = 289;

    s.freqSourceComm = 3;
    s.limits = FrequencyLimitSource::PercentOfMaximum;
    s.limitTexts = kMonitorReadTexts;
    s.readCurrentAtOpen = true;
    s.currentTexts = {61614, 61615, 61616, 61616, 61616};
    s.freqSend = Send::Direct;
    s.freqSourceError = 61846;
    s.beyondRange = 61608;
    s.finerThanSteps = kFinerThanSteps;
    s.setFreqFailed = 61850;
    s.setButton = 1045;
    s.setSuccess = 61605;
    s.setTexts = kMonitorReadTexts;
    return s;
}

MonitorControlSettings MakeControl()
{
    MonitorControlSettings s;
    s.templateId = 212;
    s.caption = QStringLiteral("Monitor Control");
    s.fontFamily = QStringLiteral("Tahoma");
    s.stationLabel = QStringLiteral("Station Num:");
    // STOP and FWD clear their own bits only: the Comm terminals and the
    // drive mode stay as the drive has them.
    s.commands = {{1075, QStringLiteral("RUN"), CommandOp::Set, 0x0001},
                  {1076, QStringLiteral("STOP"), CommandOp::Clear, kStopClears},
                  {1077, QStringLiteral("FWD"), CommandOp::Clear, 0x0002},
                  {1078, QStringLiteral("REV"), CommandOp::Set, 0x0002},
                  {1079, QStringLiteral("External Fault"), CommandOp::Set, 0x0004},
                  {1080, QStringLiteral("Fault Reset"), CommandOp::Set, 0x0008}};
    // A Comm switch is named by the drive's bit once read; till then, and
    // whenever nothing is known of the word, by its terminal alone.
    const int commIds[8] = {1081, 1083, 1084, 1085, 1086, 1087, 1088, 1090};
    for (int k = 0; k < 8; ++k)
        s.commands.push_back({commIds[k], QStringLiteral("Comm S%1").arg(k + 1), CommandOp::Switch,
                              std::uint16_t(0x0040 << k), 61837u + unsigned(k), 61829u + unsigned(k)});
    s.commands.push_back({1091, QStringLiteral("Drive Mode ON"), CommandOp::Set, 0x4000});
    // The output settings have no range of their own: any value of their
    // register, hundredths in 16 bits, never a wrapped one.
    s.values = {{1082, 1177, QStringLiteral("Frequency Setting"), 0x2502, true},
                {1093, 1179, QStringLiteral("AO1 Setting"), 0x2505},
                {1092, 1178, QStringLiteral("AO2 Setting"), 0x2506},
                {1094, 1180, QStringLiteral("DO Setting"), 0x2507}};
    s.setCaption = QStringLiteral("Set");
    // The keypad's scaling: the limits in hundredths of a hertz.
    s.limits = FrequencyLimitSource::PercentOfMaximum;
    // A failure names the panel's station: "Station NO: 2 TimeOut !".
    s.texts = {61614, 61615, 61616, 0, 61616, 61623};
    s.stopFailure = kStopFailure;
    s.requestFailed = kRequestFailed;
    s.beyondRange = 61608;
    s.finerThanSteps = kFinerThanSteps;
    s.writeSuccess = 61605;
    s.graphCaption = QStringLiteral("Graph");
    s.showStatusCaption = QStringLiteral("Show Status");
    s.exitCaption = QStringLiteral("Exit");
    return s;
}

MonitorStatusSettings MakeStatus()
{
    MonitorStatusSettings s;
    s.templateId = 295;
    s.caption = QStringLiteral("Monitor Status");
    s.fontFamily = QStringLiteral("Tahoma");
    s.statusTab = 61854;
    s.terminalTab = 61855;
    s.startCaption = QStringLiteral("Start");
    s.stopButton = 1076;
    s.stopCaption = QStringLiteral("Stop");
    s.showControlCaption = QStringLiteral("Show Control");
    s.cancelCaption = QStringLiteral("Cancel");

    StatusPageSettings& status = s.status;
    status.templateId = 294;
    status.background = 296;
    status.stationLabel = 61856;
    status.stationLabelAt = QPoint(176, 17);
    status.stationCombo = QRect(262, 8, 64, 22);
    status.pollCount = 14;
    // Green while set; red (bits 0-2) or orange while clear.
    for (int bit = 0; bit < 16; ++bit)
        status.lamps.push_back({bit, QPoint(bit < 8 ? 143 : 338, 80 + 24 * (bit % 8)), 195, bit < 3 ? 194 : 298});
    status.registers = &OrcaMonitorRegisters();
    status.values = {{0x2523, QPoint(566, 80)},  {0x2524, QPoint(566, 105)}, {0x2526, QPoint(566, 131)},
                     {0x2527, QPoint(566, 154)}, {0x2528, QPoint(566, 179)}, {0x2529, QPoint(566, 203)},
                     {0x252C, QPoint(566, 226)}, {0x252D, QPoint(566, 249)}};
    status.labelLeft = 386;
    status.faultAt = QPoint(74, 373);

    TerminalPageSettings& terminal = s.terminal;
    terminal.templateId = 210;
    terminal.background = 297;
    terminal.stationLabel = 61856;
    terminal.stationLabelAt = QPoint(176, 17);
    terminal.stationCombo = status.stationCombo;
    terminal.litBitmap = 195;
    terminal.lamps = {{0, 243}, {1, 275}, {2, 305}, {3, 335}, {4, 365}, {5, 395}, {6, 425}, {7, 453}};
    terminal.repaint = QRect(QPoint(243, 311), QPoint(475, 350));
    s.texts = {61614, 61615, 61616, 0, 61616};
    return s;
}

} // namespace

const PanelToolSettings& OrcaPanelSettings()
{
    static const PanelToolSettings settings {MakeKeypad(), MakeControl(), MakeStatus()};
    return settings;
}
