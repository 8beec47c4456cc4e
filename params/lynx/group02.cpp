/*
 * Builds the two pages of group 02, whose motor ranges depend on the connected drive model. One
 * table of models is split at compile time into columns of limits, typing limits and texts, and
 * the rows for rated current and power look their range up in them by model code. The first page
 * also carries its own write plan, whose cross-check step compares a new 02-00 with the rated
 * current read from the chosen station.
 */
#include "params/lynx/group02.h"
#include "lynx/strings.h"
#include "params/lynx/lynxpolicy.h"
#include "params/lynx/lynxrows.h"
#include "params/valuetext.h"
#include "platform/messagebox.h"

#include <cmath>

namespace lynx {

namespace {
// An index into kRows02a, not a register: if 02-00 stops being the first row, this must follow, or
// CrossCheck guards the wrong entry.
constexpr int kNoLoadCurrentRow = 0; // 02-00
constexpr int kRatedCurrentReg = 0x0201;

// The ranges of the rated current (02-01) and power (02-05) by model, as
// the page shows and checks them.
struct ModelRanges {
    int code;
    Limits current;
    const char* currentText;
    Limits power;
    const char* powerText;
};
// Each range stands twice, as limits for checking and as text for display, so an edit must touch
// both. A model added here reaches 02-01 and 02-05 through the columns below, but 02-04 goes by
// the code intervals in ByRatedClass.
constexpr ModelRanges kModelRanges[] = {
    {201, {0.3, 6.8, 1}, "0.3~6.8", {0.1, 1.6, 1}, "0.1~1.6"},
    {202, {0.6, 12.2, 1}, "0.6~12.2", {0.2, 3.0, 1}, "0.2~3.0"},
    {203, {0.9, 17.4, 1}, "0.9~17.4", {0.2, 4.4, 1}, "0.2~4.4"},
    {205, {1.4, 27.0, 1}, "1.4~27.0", {0.4, 7.4, 1}, "0.4~7.4"},
    {208, {2.0, 40.0, 1}, "2.0~40.0", {0.6, 11.0, 1}, "0.6~11.0"},
    {210, {2.6, 52.0, 1}, "2.6~52.0", {0.8, 15.0, 1}, "0.8~15.0"},
    {215, {4.0, 74.0, 1}, "4.0~74.0", {1.1, 22.0, 1}, "1.1~22.0"},
    {220, {5.0, 100.0, 1}, "5.0~100.0", {1.5, 30.0, 1}, "1.5~30.0"},
    {1205, {0.2, 3.8, 1}, "0.2~3.8", {0.1, 0.8, 1}, "0.1~0.8"},
    {401, {0.2, 3.2, 1}, "0.2~3.2", {0.1, 1.6, 1}, "0.1~1.6"},
    {402, {0.3, 6.0, 1}, "0.3~6.0", {0.2, 3.0, 1}, "0.2~3.0"},
    {403, {0.4, 8.6, 1}, "0.4~8.6", {0.2, 4.4, 1}, "0.2~4.4"},
    {405, {0.7, 13.6, 1}, "0.7~13.6", {0.4, 7.4, 1}, "0.4~7.4"},
    {408, {1.0, 20.0, 1}, "1.0~20.0", {0.6, 11.0, 1}, "0.6~11.0"},
    {410, {1.3, 25.0, 1}, "1.3~25.0", {0.8, 15.0, 1}, "0.8~15.0"},
    {415, {1.9, 37.0, 1}, "1.9~37.0", {1.1, 22.0, 1}, "1.1~22.0"},
    {420, {2.5, 50.0, 1}, "2.5~50.0", {1.5, 30.0, 1}, "1.5~30.0"},
    {425, {3.6, 72.0, 1}, "3.6~72.0", {1.9, 37.0, 1}, "1.9~37.0"},
};
constexpr size_t kModels = std::size(kModelRanges);

// One column of the table as cases keyed by the model code.
template <class T, class Pick>
constexpr std::array<KeyCase<T>, kModels> ByModel(Pick pick)
{
    // Sized by the model table, so a new model lengthens every column. First and last code of a
    // case are the same, which makes each case match a single model.
    std::array<KeyCase<T>, kModels> cases {};
    for (size_t i = 0; i < kModels; ++i)
        cases[i] = {kModelRanges[i].code, kModelRanges[i].code, pick(kModelRanges[i])};
    return cases;
}

// The columns are kept at namespace scope because the rows receive them as spans, which do not own
// what they view.
constexpr auto kCurrentLimits = ByModel<Limits>([](const ModelRanges& m) { return m.current; });
// Only the maximum is the model's. For model 215 the check runs from 4.0 to 74.0, but typing runs
// from 0.0, so that the 1 of 12.5 can be entered first.
constexpr auto kCurrentTyping = ByModel<Limits>([](const ModelRanges& m) { return Limits {0.0, m.current.hi, 1}; });
constexpr auto kCurrentTexts = ByModel<RangeLabel>([](const ModelRanges& m) { return RangeLabel {0, m.currentText}; });
constexpr auto kPowerLimits = ByModel<Limits>([](const ModelRanges& m) { return m.power; });
constexpr auto kPowerTyping = ByModel<Limits>([](const ModelRanges& m) { return Limits {0.0, m.power.hi, 1}; });
constexpr auto kPowerTexts = ByModel<RangeLabel>([](const ModelRanges& m) { return RangeLabel {0, m.powerText}; });

// A row whose range is the model's: typed up to its maximum, checked
// against it, shown beside it; a model without a range is neither limited
// nor shown one (typing keeps one decimal and the point rules).
constexpr ParamRow ModelRangedRow(int reg, int id, int staticId, std::span<const KeyCase<Limits>> limits,
                                  std::span<const KeyCase<Limits>> typing, std::span<const KeyCase<RangeLabel>> texts)
{
    // One lookup serves both the write and the validate check, so a value accepted by one is not
    // refused by the other on range.
    const Keyed<Limits> check = ByTable(DriveKey::ModelCode, limits, Otherwise::Untested);
    return DecimalRow(reg, id, Limits {0.0, 0.0, 1})
        .Typing(KeyedFilter(D(0.0, 0.0, 1), ByTable(DriveKey::ModelCode, typing, Otherwise::Untested, Decimals(1))))
        .WriteCheck(Tested(check))
        .ValidateCheck(Tested(check))
        .WithRangeText(RangeStatic(staticId, ByTable(DriveKey::ModelCode, texts, Otherwise::Use, RangeLabel {0, ""}),
                                   "0.1~Static"));
}

// 02-04's classes by model code: 1205 and 201 to 220, or 401 to 425.
template <class T>
constexpr Keyed<T> ByRatedClass(T class200, T class400, Otherwise otherwise, T fallback = {})
{
    // 1205 has a case of its own because it lies outside 201 to 220. Intervals also take codes
    // without a table row: 212 gets the 200 V range here, yet no range for 02-01 or 02-05.
    return ByKey<T>(DriveKey::ModelCode, {{201, 220, class200}, {1205, 1205, class200}, {401, 425, class400}},
                    otherwise, fallback);
}

constexpr Limits kVolt200 {170.0, 264.0, 1};
constexpr Limits kVolt400 {323.0, 528.0, 1};

// The position in this table is not the entry number throughout: after 02-07 the next row, at
// index 8, is 02-14.
constexpr ParamRow kRows02a[] = {
    DecimalEdit(0x0200, 1491, Limits {0.0, 6553.5, 1}, "0.0~6553.5"), // 02-00
    ModelRangedRow(0x0201, 1492, 1336, kCurrentLimits, kCurrentTyping, kCurrentTexts), // 02-01
    DecimalEdit(0x0202, 1493, Limits {0.0, 200.0, 1}, "0.0~200.0").NeedsStop(), // 02-02
    WholeEdit(0x0203, 1494, Limits {10, 39000, 0}, "10~39000"), // 02-03
    DecimalRow(0x0204, 1495, kVolt200) // 02-04
        .Typing(KeyedFilter(D(0.0, 264.0, 1), ByRatedClass(Limits {0.0, 264.0, 1}, Limits {0.0, 528.0, 1},
                                                            Otherwise::Untested, Decimals(1))))
        .WriteCheck(Tested(ByRatedClass(kVolt200, kVolt400, Otherwise::Untested)).SinglePrecision())
        .ValidateCheck(Tested(ByRatedClass(kVolt200, kVolt400, Otherwise::Untested)).SinglePrecision())
        .WithRangeText(RangeStatic(1350, ByRatedClass(RangeLabel {0, "170.0~264.0"}, RangeLabel {0, "323.0~528.0"},
                                                      Otherwise::Use, RangeLabel {0, ""}),
                                   "1.0~528.0")),
    ModelRangedRow(0x0205, 1496, 1337, kPowerLimits, kPowerTyping, kPowerTexts), // 02-05
    DecimalEdit(0x0206, 1497, Limits {0.0, 650.0, 1}, "0.0~650.0"), // 02-06
    WholeEdit(0x0207, 1498, Limits {2, 16, 0}, "2~16"), // 02-07
    ComboRow(0x020E, 1025), // 02-14
    CountEdit(0x020F, 1499, 0, 8192, "0~8192"), // 02-15
};

constexpr ParamRow kRows02b[] = {
    CountEdit(0x0210, 1491, 0, 8192, "0~8192"), // 02-16
};

// The drive's 02-01 is read right after the station is chosen; the lock
// comes last, and its dialogs are followed by every check again.
constexpr WritePlan kPlan02a = Plan({WriteStep::Exchange, WriteStep::Value, WriteStep::Stations, WriteStep::CrossCheck,
                                     WriteStep::ReadOnly, WriteStep::Running, WriteStep::Lock, WriteStep::Send})
                                   .FirstStationOnly();
} // namespace

const PageDef CLynxPage02a::kPage {.templateId = 5778, .group = 2, .entryBase = 0, .rows = kRows02a, .plan = &kPlan02a};
const PageDef CLynxPage02b {5779, 2, 10, -1, kRows02b};

CLynxPage02a::CLynxPage02a(LynxPolicy& policy)
    : CParamPage(kPage, policy)
{
}

// Guards 02-00 alone; the other rows pass without a read from the drive. False covers both a
// failed read and a refused value, and only the refusal shows a message here. The station must
// already be chosen, which is why the plan puts this step after the stations.
bool CLynxPage02a::CrossCheck(int row, const QString& text, int station)
{
    if (row != kNoLoadCurrentRow)
        return true;
    int rated = 0;
    if (!Policy().ReadRegister(station, kRatedCurrentReg, &rated))
        return false;
    // The new value in tenths, from its single-precision value as the drive's
    // own tool takes it; equal values pass.
    const double tenths = std::trunc((double(float(CAtof(text))) + 0.001) * 10);
    // Both sides are in tenths. The text 5.1 becomes about 5.0999999 in single precision, and
    // truncating ten times that would give 50; the added 0.001 makes it 51. With a rated value of
    // 51, 5.1 therefore passes and 5.2, which gives 52, is refused.
    if (tenths <= rated)
        return true;
    AfxMessageBox(IDS_NO_LOAD_ABOVE_RATED, MB_OK);
    return false;
}

} // namespace lynx
