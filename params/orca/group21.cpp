/*
 * Defines the torque control pages: one of mixed settings with an opening hook, and four of
 * profile points built by ProfilePoint. On opening, COrcaPage21a looks up the project's text for
 * each torque limit and turns a placeholder into a number that the checks refuse, then refreshes
 * the controls.
 */
#include "params/orca/group21.h"
#include "params/orca/orcapolicy.h"

namespace orca {

namespace {
// Indexes into kRows21a. They match the parameter numbers only because that table starts at 21-00
// and skips none.
constexpr int kFirstTorqueLimitRow = 5; // 21-05 to 21-08
constexpr int kLastTorqueLimitRow = 8;

constexpr Limits kTorqueLimit {0, 300, 0};

constexpr ParamRow kRows21a[] = {
    ComboRow(0x1500, 1025),                              // 21-00
    WholeMemberRow(0x1501, 1034, Limits {0, 1000, 0}),   // 21-01
    ComboRow(0x1502, 1026),                              // 21-02
    WholeMemberRow(0x1503, 1035, Limits {-120, 120, 0}), // 21-03
    WholeMemberRow(0x1504, 1036, Limits {0, 120, 0}),    // 21-04
    WholeMemberRow(0x1505, 1037, kTorqueLimit),          // 21-05
    WholeMemberRow(0x1506, 1038, kTorqueLimit),          // 21-06
    WholeMemberRow(0x1507, 1039, kTorqueLimit),          // 21-07
    WholeMemberRow(0x1508, 1040, kTorqueLimit),          // 21-08
    // 21-09: OK leaves the text as typed, the store formats it.
    DecimalRow(0x1509, 1041, Limits {0.1, 100.0, 1}).ValidateCheck(Tested(Limits {0.1, 100.0, 1}).KeepText()),
};

constexpr ParamRow ProfilePoint(int parameter, int id)
{
    // The bounds are given twice because the row's limits and the exchange's test are set
    // separately; change both together. ProfilePoint(41, 1035) gives register 0x1529.
    return WholeMemberRow(0x1500 + parameter, id, Limits {-9999, 9999, 0}).ExchangeBounds(-9999, 9999);
}

constexpr ParamRow kRows21b[] = {
    ProfilePoint(10, 1034), ProfilePoint(11, 1035), ProfilePoint(12, 1036), ProfilePoint(13, 1037),
    ProfilePoint(14, 1038), ProfilePoint(15, 1039), ProfilePoint(16, 1040), ProfilePoint(17, 1041),
    ProfilePoint(18, 1042), ProfilePoint(19, 1043),
};
constexpr ParamRow kRows21c[] = {
    ProfilePoint(20, 1034), ProfilePoint(21, 1035), ProfilePoint(22, 1036), ProfilePoint(23, 1037),
    ProfilePoint(24, 1038), ProfilePoint(25, 1039), ProfilePoint(26, 1040), ProfilePoint(27, 1041),
    ProfilePoint(28, 1042), ProfilePoint(29, 1043),
};
constexpr ParamRow kRows21d[] = {
    ProfilePoint(30, 1034), ProfilePoint(31, 1035), ProfilePoint(32, 1036), ProfilePoint(33, 1037),
    ProfilePoint(34, 1038), ProfilePoint(35, 1039), ProfilePoint(36, 1040), ProfilePoint(37, 1041),
    ProfilePoint(38, 1042), ProfilePoint(39, 1043),
};
constexpr ParamRow kRows21e[] = {ProfilePoint(40, 1034), ProfilePoint(41, 1035)};
} // namespace

const PageDef COrcaPage21a::kPage {194, 21, 0, 544, kRows21a};
const PageDef COrcaPage21b {233, 21, 10, 554, kRows21b};
const PageDef COrcaPage21c {234, 21, 20, 564, kRows21c};
const PageDef COrcaPage21d {235, 21, 30, 574, kRows21d};
const PageDef COrcaPage21e {236, 21, 40, 584, kRows21e};

COrcaPage21a::COrcaPage21a(OrcaPolicy& policy)
    : CParamPage(kPage, policy)
{
}

void COrcaPage21a::OnPageInit()
{
    // A placeholder such as "--" would read as 0, a valid limit.
    bool marked = false;
    // Goes by the project's text, since the number already in the row no longer tells a
    // placeholder from a real 0.
    for (int row = kFirstTorqueLimitRow; row <= kLastTorqueLimitRow; ++row) {
        // HasEntry comes first so that only rows passing it are looked up. Any leading '-' counts,
        // so "-5" is marked just like "--".
        if (!HasEntry(row) || !Policy().EntryValue(Group(), EntryBase() + row).startsWith(u'-'))
            continue;
        // Lies below kTorqueLimit's 0 to 300, so it cannot pass as a limit.
        NumberOf(row) = -1;
        marked = true;
    }
    // Copies the members to the controls; without it the edits would go on showing the old
    // numbers.
    if (marked)
        UpdateData(FALSE);
}

} // namespace orca
