#include "params/orca/group13.h"
#include "params/orca/orcapolicy.h"
#include "orca/mainframe.h"

namespace orca {

namespace {
constexpr int kShownRows = 4; // 13-00, 13-01, 13-03, 13-04

// Shown as the project holds it, never stored or sent.
constexpr ParamRow ShownOnlyRow(int reg, int id)
{
    ParamRow r;
    r.reg = reg;
    r.id = id;
    r.showRule = TextRule::Unchanged;
    return r.ReadOnly().WritesBy(OrcaPolicy::kReadOnlyPlan);
}

// A password: digits as typed, checked at OK, stored and sent as their
// number (an emptied edit as 0); the write button checks no range of its own.
constexpr ParamRow PasswordRow(int reg, int id)
{
    return WholeTextRow(reg, id, Limits {0, 9999, 0})
        .ShownAs(TextRule::Unchanged)
        .ValidateCheck(Tested(Limits {0, 9999, 0}))
        .WriteCheck(Tested(Limits {-32768, 65535, 0}));
}

constexpr ParamRow kRows13a[] = {
    ShownOnlyRow(0x0D00, 1034), // 13-00
    ShownOnlyRow(0x0D01, 1035), // 13-01
    ShownOnlyRow(0x0D03, 1036), // 13-03
    ShownOnlyRow(0x0D04, 1037), // 13-04
    ComboRow(0x0D05, 1025), // 13-05
    ComboRow(0x0D06, 1026), // 13-06
    PasswordRow(0x0D07, 1038), // 13-07
    ComboRow(0x0D08, 1027), // 13-08
    ComboRow(0x0D09, 1028), // 13-09
    PasswordRow(0x0D0A, 1039), // 13-10
};
} // namespace

const PageDef COrcaPage13a::kPage {184, 13, 0, 384, kRows13a};

COrcaPage13a::COrcaPage13a(OrcaPolicy& policy)
    : CParamPage(kPage, policy)
    , m_orca(policy)
{
}

std::optional<QString> COrcaPage13a::StoreText(int row) const
{
    if (row < kShownRows)
        return std::nullopt;
    return CParamPage::StoreText(row);
}

void COrcaPage13a::AfterWrite(int, const QString&, int station)
{
    // The frame's copy is of the drive the pages go by, read back from it
    // (nobody answers a broadcast). Only a valid reply replaces it; the
    // write itself stands either way.
    CMainFrame& frame = m_orca.Frame();
    if (station == 0 || station != frame.PagesStation())
        return;
    int value = 0;
    if (frame.ReadRegister(station, kParam1306Register, &value))
        frame.m_nParam1306 = value;
}

} // namespace orca
