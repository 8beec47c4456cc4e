/*
 * Builds the constant tables that fit the one graph monitor to three tools. Each Make function
 * pairs the register reads of a poll tick with the items shown from them, then adds text ids,
 * layout and commands; whatever it leaves unset keeps the default in GraphToolSettings. Items and
 * requests have to be changed together, because an item's value comes out of the merged reply. The
 * accessors at the end hand out one shared table per tool.
 */
#include "monitor/graphsettings.h"

namespace {

// Items of a run of registers read one after another.
std::vector<GraphItem> RegisterRun(int first, int last)
{
    // Both ends belong to the run: 0x2523 to 0x2527 gives five items. A first above last gives
    // none.
    std::vector<GraphItem> items;
    for (int reg = first; reg <= last; ++reg)
        items.push_back({reg});
    return items;
}

// Joins runs in argument order behind the "no item" item, which is therefore number 0. An item's
// number is its position, so a register put in the middle renumbers all items after it.
template <typename... Runs>
std::vector<GraphItem> Items(Runs... runs)
{
    std::vector<GraphItem> items {{-1}};
    (items.insert(items.end(), runs.begin(), runs.end()), ...);
    return items;
}

// Each mergeAt is the one before plus two bytes per register: 3 + 5 * 2 = 13, then 13 + 10 * 2 =
// 33. A changed count moves every later request.
GraphToolSettings MakeOrca()
{
    GraphToolSettings s;
    // Three reads a tick: 0x2523-0x2527, 0x0C15-0x0C1E and 0x0C20-0x0C2C,
    // merged behind one another from byte 3 on.
    s.requests = {{0x2523, 5, 3}, {0x0C15, 10, 13}, {0x0C20, 13, 33}};
    // 0x2525 belongs to no item; 0x0C1F is not read.
    std::vector<GraphItem> block = RegisterRun(0x0C15, 0x0C1E);
    // The subtraction gives index 6 in the block, and holds only while the run starts at 0x0C15.
    block[0x0C1B - 0x0C15].formerName = "Torque Command";
    s.items = Items(std::vector<GraphItem> {{0x2523, "Setting Freq."}, {0x2524}, {0x2526}, {0x2527}}, block,
                    RegisterRun(0x0C20, 0x0C2C));
    s.registers = &OrcaMonitorRegisters();
    // Designated initializers must keep the order in which GraphTexts declares its fields. The
    // importFilter of 0 selects the built-in filter.
    s.texts = {.none = 61801,
               .crcError = 61614,
               .timeout = 61615,
               .dataError = 61616,
               .wrongFunction = 61616,
               .maxNotAboveMin = 61797,
               .exportFilter = 61863,
               .importFilter = 0,
               .openFailed = 61865,
               .formatError = 61866,
               .fileLine = 62158,
               .exportSuccess = 61873,
               .exportFailed = 61687,
               .databaseError = 61871,
               .importSuccess = 61872,
               .bitmapFailed = 61796,
               .timeWindow = 62150,
               .tooManySamples = 62155,
               .degreeLabel = 61799,
               .valueLabel = 61800,
               .station = 61448};
    // With R = 900 and w = 60, box 0 starts at 60 + 900 / 9 + 0 = 160 and box 1 at 600 + 60 - 10 =
    // 650; their names start at 41 and 526.
    s.valueLayout = {9, 0, -10, 20, {119, 124}};
    s.caption = QStringLiteral("Graph Monitor");
    s.fontFamily = QStringLiteral("Tahoma");
    s.size = QSize(446, 319);
    s.plotTop = 18;
    s.toolBarId = 157;
    s.lineIds = {1046, 1047};
    s.contextMenuId = 143;
    // Two ids lead to Stop, so both have to stay in the table.
    s.commands = {{32851, GraphAction::Start},      {32852, GraphAction::Stop},        {32854, GraphAction::Stop},
                  {32853, GraphAction::SaveBitmap}, {32855, GraphAction::SetChannels}, {32818, GraphAction::DimTime},
                  {32826, GraphAction::Export},     {32827, GraphAction::Import}};
    s.setupCancelText = QStringLiteral("EXIT");
    return s;
}

GraphToolSettings MakeLynx()
{
    GraphToolSettings s;
    // One read covers all twelve registers up to 0x252E. It also brings in 0x2528, whose two bytes
    // at 13 are passed over, so 0x2529 stands at byte 15.
    s.requests = {{0x2523, 12, 3}};
    // 0x2528 belongs to no item.
    s.items = Items(RegisterRun(0x2523, 0x2527), RegisterRun(0x2529, 0x252B),
                    std::vector<GraphItem> {{0x252C, "AI1输入量"}, {0x252D, "AI2输入量"}, {0x252E, "电位器输入值"}});
    s.registers = &LynxMonitorRegisters();
    s.recheckReply = true;
    // Export then skips the format choice and import offers and accepts CSV only, which is why the
    // workbook texts below can be 0.
    s.workbooks = false;
    s.texts = {.none = 61500,
               .crcError = 61575,
               .timeout = 61576,
               .dataError = 61577,
               .wrongFunction = 61577,
               .maxNotAboveMin = 61688,
               .exportFilter = 61761,
               .importFilter = 61760,
               .openFailed = 61763,
               .formatError = 61764,
               .fileLine = 62158,
               .exportSuccess = 0,
               .exportFailed = 0,
               .databaseError = 0,
               .importSuccess = 0,
               .bitmapFailed = 61670,
               .timeWindow = 62150,
               .tooManySamples = 62155,
               .degreeLabel = 0,
               .valueLabel = 0,
               .station = 61603};
    s.valueLayout = {7, 10, -15, 40, {130, 133}};
    s.caption = QStringLiteral("图形监控");
    s.fontFamily = QStringLiteral("SimSun");
    s.size = QSize(448, 259);
    s.plotTop = 0;
    s.toolBarId = 136;
    s.lineIds = {1352, 1353};
    s.contextMenuId = 319;
    s.menuBarId = 174;
    s.commands = {{32881, GraphAction::Start},      {32882, GraphAction::Stop},        {32819, GraphAction::Stop},
                  {32815, GraphAction::SaveBitmap}, {32905, GraphAction::SetChannels}, {32883, GraphAction::DimTime},
                  {32884, GraphAction::Export},     {32885, GraphAction::Import}};
    s.setupCancelText = QStringLiteral("EXIT");
    return s;
}

GraphToolSettings MakeWren()
{
    GraphToolSettings s;
    // Eleven registers reach from 0x2523 to 0x252D, the last item's register.
    s.requests = {{0x2523, 11, 3}};
    // 0x2528 belongs to no item.
    s.items = Items(RegisterRun(0x2523, 0x2527), RegisterRun(0x2529, 0x252D));
    s.registers = &WrenMonitorRegisters();
    s.noneText = "0.00";
    s.recheckReply = true;
    s.redrawTimer = false;
    s.stretchOnOpen = false;
    // Workbooks stay on by default here, so databaseError is needed; importSuccess is 0, and a
    // workbook import ends without a message.
    s.texts = {.none = 61491,
               .crcError = 61477,
               .timeout = 61478,
               .dataError = 61479,
               .wrongFunction = 61479,
               .maxNotAboveMin = 61502,
               .exportFilter = 61565,
               .importFilter = 61564,
               .openFailed = 61563,
               .formatError = 61570,
               .fileLine = 62158,
               .exportSuccess = 61561,
               .exportFailed = 61566,
               .databaseError = 61559,
               .importSuccess = 0,
               .bitmapFailed = 61503,
               .timeWindow = 62150,
               .tooManySamples = 62155,
               .degreeLabel = 61490,
               .valueLabel = 0,
               .station = 61453};
    s.valueLayout = {9, 0, -10, 20, {70, 75}};
    s.caption = QStringLiteral("Graph");
    s.fontFamily = QStringLiteral("Tahoma");
    s.size = QSize(447, 281);
    s.plotTop = 21;
    s.toolBarId = 129;
    s.lineIds = {1091, 1092};
    s.contextMenuId = 143;
    s.menuBarId = 174;
    s.commands = {{32820, GraphAction::Start},      {32819, GraphAction::Stop},        {32800, GraphAction::Stop},
                  {32815, GraphAction::SaveBitmap}, {32822, GraphAction::SetChannels}, {32801, GraphAction::DimTime},
                  {32802, GraphAction::Export},     {32803, GraphAction::Import}};
    s.setupCancelText = QStringLiteral("Cancel");
    return s;
}

} // namespace

// The table is built on the first call and lives until the program ends, so the reference a graph
// monitor keeps to it stays valid.
const GraphToolSettings& OrcaGraphSettings()
{
    static const GraphToolSettings settings = MakeOrca();
    return settings;
}

const GraphToolSettings& LynxGraphSettings()
{
    static const GraphToolSettings settings = MakeLynx();
    return settings;
}

const GraphToolSettings& WrenGraphSettings()
{
    static const GraphToolSettings settings = MakeWren();
    return settings;
}
