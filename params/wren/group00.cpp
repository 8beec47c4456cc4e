/*
 * Describes the two pages of group 00 as constant row tables and adds one behaviour to the first:
 * its 00-01 list is enabled only while the run source is 0. That state is refreshed when the page
 * is initialised, after a write of 00-02 to the station the pages go by, and on DriveWritten,
 * which covers broadcasts.
 */
#include "params/wren/group00.h"
#include "params/valuetext.h"
#include "params/wren/wrenpolicy.h"
#include "params/wren/wrenrows.h"
#include "wren/mainframe.h"
#include "wren/strings.h"

#include <QComboBox>

namespace wren {

namespace {
// These index kRows00a, so moving its first two rows means changing them too; the register numbers
// there run one higher than the index.
constexpr int kRunDirectionRow = 0; // 00-01
constexpr int kRunSourceRow = 1;    // 00-02
constexpr int kRunSourceRegister = 0x0002;

// DiffersFrom stands on both 00-05 and 00-06, so the pair is compared whichever of them is
// written.
constexpr ParamRow kRows00a[] = {
    ComboRow(0x0001, 1025).OnlyWhileZero(kRunSourceRegister), // 00-01: free to go to a running drive
    ComboRow(0x0002, 1026).NeedsStop(),
    ComboRow(0x0003, 1027).NeedsStop(),
    ComboRow(0x0004, 1028).NeedsStop(),
    ComboRow(0x0005, 1029).NeedsStop().DiffersFrom(0x0006, IDS_SAME_00_05_00_06),
    ComboRow(0x0006, 1030).NeedsStop().DiffersFrom(0x0005, IDS_SAME_00_05_00_06),
    ComboRow(0x0007, 1031).NeedsStop(),
    // 00-08: the drive sets it and no write sends it, so the box takes no
    // typing.
    DecimalEdit(0x0008, 1034, Limits {0.0, 650.0, 2})
        .WriteCheck(Untested())
        .ValidateCheck(Untested())
        .ReadOnly()
        .Disabled()
        .NeedsStop()
        .WithRangeText(RangeShown(7, "0.00~650.00")),
    ComboRow(0x0009, 1032).NeedsStop(),
    ComboRow(0x000A, 1033).NeedsStop(),
};

constexpr Limits kFreq {0.0, 650.0, 2};
constexpr Limits kTime {0.1, 3600.0, 1};
// Given as second limits beside kTime on the four time rows: 0.0 lies within these but below
// kTime's 0.1.
constexpr Limits kAnyTime {0.0, 3600.0, 1};

constexpr ParamRow kRows00b[] = {
    DecimalEdit(0x000B, 1034, kFreq).NeedsStop().WithRangeText(RangeShown(0, "0.00~650.00")),
    DecimalEdit(0x000C, 1035, Limits {0.01, 650.0, 2}, kFreq).NeedsStop().WithRangeText(RangeShown(1, "0.01~650.00")),
    DecimalEdit(0x000D, 1036, Limits {0.0, 649.99, 2}).NeedsStop().WithRangeText(RangeShown(2, "0.00~649.99")),
    DecimalEdit(0x000E, 1037, kTime, kAnyTime).WithRangeText(RangeShown(3, "0.1~3600.0")),
    DecimalEdit(0x000F, 1038, kTime, kAnyTime).WithRangeText(RangeShown(4, "0.1~3600.0")),
    DecimalEdit(0x0010, 1039, kTime, kAnyTime).WithRangeText(RangeShown(5, "0.1~3600.0")),
    DecimalEdit(0x0011, 1040, kTime, kAnyTime).WithRangeText(RangeShown(6, "0.1~3600.0")),
    DecimalEdit(0x0012, 1041, Limits {1.0, 25.0, 2}).WithRangeText(RangeShown(7, "1.00~25.00")),
    DecimalEdit(0x0013, 1042, Limits {0.1, 25.5, 1}).WithRangeText(RangeShown(8, "0.1~25.5")),
    DecimalEdit(0x0014, 1043, Limits {0.1, 25.5, 1}).WithRangeText(RangeShown(9, "0.1~25.5")),
};
} // namespace

const PageDef CWrenPage00a::kPage {134, 0, 0, -1, kRows00a, {}, &WrenPolicy::kReadOnlyAfterChecksPlan};
// Entries start at 10 because the ten rows of kRows00a take 0 to 9; a row added there would shift
// this base.
const PageDef CWrenPage00b {135, 0, 10, -1, kRows00b};

CWrenPage00a::CWrenPage00a(WrenPolicy& policy)
    : CParamPage(kPage, policy)
    , m_wren(policy)
{
    // A broadcast's 00-02 reaches the tool's copy with its read-back, after
    // the frames.
    connect(this, &CParamPage::DriveWritten, this, [this] { EnableRunDirection(); });
}

void CWrenPage00a::EnableRunDirection() { ComboOf(kRunDirectionRow)->setEnabled(m_wren.PagesRunSource() == 0); }

void CWrenPage00a::OnPageInit() { EnableRunDirection(); }

void CWrenPage00a::AfterWrite(int row, const QString& text, int station)
{
    // The tool's copy is of the drive the pages go by; a broadcast's
    // follows its read-back (WrenPolicy::FollowReadBack).
    if (row != kRunSourceRow || station == 0 || station != m_wren.Frame().PagesStation())
        return;
    // Must come before the call below, which goes by the run source: "0" enables the 00-01 list,
    // "2" disables it. CAtoi also gives 0 for a text with no number at its start.
    m_wren.Frame().m_nRunSource = CAtoi(text);
    EnableRunDirection();
}

} // namespace wren
