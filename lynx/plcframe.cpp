#include "lynx/plcframe.h"
#include "common/progressdlg.h"
#include "ladder/plcview.h"
#include "lynx/commandids.h"
#include "lynx/lynxapp.h"
#include "lynx/lynxdoc.h"
#include "lynx/mainframe.h"
#include "lynx/lynxladderhost.h"
#include "lynx/strings.h"

namespace lynx {

FrequencyLimits LynxFrequencyLimits(const ParamTable& params)
{
    // The upper and lower frequency limits (00-12, 00-13), the 13th and
    // 14th entries of group 00, in 0.01 Hz.
    const auto value = [&params](size_t entry) {
        return !params.empty() && entry < params[0].entries.size() ? params[0].entries[entry].value.trimmed().toDouble()
                                                                    : 0.0;
    };
    return {int(value(12) * 100 + 0.1), int(value(13) * 100 + 0.1)};
}

const LadderSettings& LynxLadderSettings()
{
    static const LadderSettings settings = [] {
        LadderSettings s {
            6,
            {0, 0, 0, 0, 0, 0.1f, 0.1f},
            true,
            // The main frame passes Print and its Print Preview to the
            // shown view; the view's own preview command is the framework's,
            // which the Print Content dialog's Preview posts.
            LadderCommandIdsOf<CommandId>(kLadderPopupMenu, {130, 154, 156}, false),
        };
        s.errorDialog = kErrorTemplate;
        s.timerModeTexts = 61460;
        s.counterModeTexts = 61468;
        s.compareModeTexts = 61494;
        // Frequencies 0.00 to 650.00 Hz in 0.01 Hz only, times up to 3600.0 s.
        s.fBlockLimits = {0, 65000, 65000, 36000};
        s.usedLabel = IDS_USED_LABEL;
        s.onLabel = IDS_ON_LABEL;
        s.plcRunText = IDS_PLC_STATE_RUN;
        s.plcStopText = IDS_PLC_STATE_STOP;
        s.editTexts = {IDS_KIND_TITLE_INPUT, IDS_COIL_REUSED, IDS_DOUBLE_COIL, IDS_ERROR_CAPTION, IDS_OUT_OF_RANGE,
                       IDS_LADDER_FIELD_SET};
        s.inputToolFirstButton = 1145;
        s.invStatusFirstY = 330;
        s.invStatus.caption = QStringLiteral("变频器状态");
        s.invStatus.registers = &LynxMonitorRegisters();
        s.invStatus.items = {0x2523, 0x2524, 0x2525, 0x2526, 0x2527, 0x2529, 0x252C, 0x252D, 0x252E};
        s.invStatus.errorLabel = QStringLiteral("错误:");
        s.invStatus.run = IDS_INV_RUN;
        s.invStatus.stop = IDS_INV_STOP;
        s.invStatus.forward = IDS_INV_FORWARD;
        s.invStatus.reverse = IDS_INV_REVERSE;
        // Find: down from the cursor first; Next names what it missed
        // between quotes, without blanks.
        s.findDialog = 217;
        s.search.label = IDS_FIND_COIL;
        s.search.line = IDS_FIND_LINE;
        s.search.contact = IDS_FIND_CONTACT;
        s.search.notFound = IDS_FIND_NOT_FOUND;
        s.search.symbol = IDS_FIND_SYMBOL;
        s.search.caption = IDS_FIND_CAPTION;
        s.search.blanksOnNext = false;
        s.search.findDirection = 1;
        s.search.input = IDS_REPLACE_INPUT;
        s.search.cannotFind = IDS_REPLACE_CANNOT_FIND;
        s.search.dataError = IDS_REPLACE_DATA_ERROR;
        s.search.confirm = IDS_REPLACE_CONFIRM;
        s.search.refused = IDS_REPLACE_REFUSED;
        s.search.reused = IDS_COIL_REUSED;
        s.findCaptions = {QStringLiteral("查找"), QStringLiteral("内容"),   QStringLiteral("接点/线圈:"),
                          QStringLiteral("记号:"), QStringLiteral("方向"),   QStringLiteral("向上"),
                          QStringLiteral("向下"), QStringLiteral("下一个"), QStringLiteral("全部"),
                          QStringLiteral("退出")};
        s.replaceDialog = 218;
        s.replaceCaptions = {QStringLiteral("替换"), QStringLiteral("查找接点/线圈:"), QStringLiteral("新接点/线圈:"),
                             QStringLiteral("方向"), QStringLiteral("向上"),         QStringLiteral("向下"),
                             QStringLiteral("全部范围"), QStringLiteral("下一个/确定"), QStringLiteral("全部"),
                             QStringLiteral("退出")};
        s.symbolDialog = 135;
        s.symbolTexts = {IDS_FIND_COIL, IDS_SYMBOL_LABEL, IDS_USED_LABEL, IDS_ON_LABEL};
        s.symbolCaptions = {QStringLiteral("接点/线圈记号"), QStringLiteral("元件类型:"), QStringLiteral("显示"),
                            QStringLiteral("接点/线圈"),     QStringLiteral("记号"),     QStringLiteral("两者")};
        s.analogToolDialog = 214;
        s.analogFrequency = {0, 650.0, "Hz (0.10~650.00)", false};
        // The program password dialogs' refusals; a wrong current password
        // says so.
        s.password = {IDS_PASSWORD_EMPTY, IDS_PASSWORD_NOT_DECIMAL, IDS_PASSWORD_RANGE_9999, IDS_PASSWORD_WRONG,
                      IDS_PLC_PASSWORD_MISMATCH, QStringLiteral("密码输入")};
        // The printout's labels, in the roles of the Orca texts.
        s.print.titleLabels = {61546, 61547, 61548, 61549, 61550, 61551, 61552};
        s.print.program = 61553;
        s.print.line = 61554;
        s.print.function = 61555;
        s.print.funBlock = 61556;
        s.print.label = 61557;
        s.print.mode = 61558;
        s.print.preset = 61559;
        s.print.used = 61560;
        s.print.clock = 61561;
        s.print.timer = 61562;
        s.print.counter = 61563;
        s.print.control = 61564;
        s.print.analog = 61565;
        s.print.addSub = 61566;
        s.print.mulDiv = 61493;
        s.print.reset = 61567;
        s.print.direction = 61568;
        s.print.yes = 61570;
        s.print.no = 61571;
        s.print.fLabels = {61479, 61480, 61481, 61482, 61483, 61484};
        s.print.asLabels = {61487, 61488, 61489};
        s.print.mdLabels = {61490, 61491, 61492};
        s.print.errorCoil = 61478;
        s.print.contactType = IDS_PRINT_CONTACT_TYPE;
        s.print.noMode = IDS_PRINT_NO_MODE;
        s.plcRunningText = IDS_PLC_RUNNING_WRITE;
        // 00-12 and 00-13 are the limits themselves.
        s.freqLimitsInPercent = false;
        s.commErrorText = IDS_COMM_ERROR;
        s.notPlcModeText = IDS_RUN_SOURCE_NOT_PLC;
        s.readProgramText = IDS_READ_PROGRAM_FIRST;
        // Stop ends the simulator only; the drive's PLC is left alone.
        s.stopWritesAfterSimulator = false;
        return s;
    }();
    return settings;
}

CPlcFrame::CPlcFrame(CMainFrame* mainFrame)
    : CViewFrame(mainFrame, CMainFrame::ViewLadder)
    , m_host(std::make_unique<LynxLadderHost>(mainFrame))
    , m_view(new CPlcView(m_host.get(), LynxLadderSettings()))
{
    setWidget(m_view);
}

// The view goes with the frame's widgets, before the host it asks, and
// only after its simulator and monitor stopped.
CPlcFrame::~CPlcFrame()
{
    m_view->StopSimulatorAndMonitor();
    delete widget();
}

} // namespace lynx
