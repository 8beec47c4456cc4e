#include "params/orca/group11.h"
#include "params/orca/orcapolicy.h"
#include "params/orca/orcarows.h"
#include "orca/strings.h"

namespace orca {

namespace {
// A jump frequency, in the drive's unit: its filter stops at 400 in the
// mode's decimals; checked (and so typed) up to 1200.0 in the 0.1 Hz mode
// and 400.00 in the 0.01 Hz mode, in single precision, and refused in any
// other mode. The write buttons of 11-08 and 11-09 take up to 400 in any
// mode besides.
constexpr Limits kJumpTenths {0.0, 400.0, 1};
constexpr Limits kJumpHundredths {0.0, 400.0, 2};
constexpr Check kJumpByMode
    = Tested(ByDrive(kFreqStrict, Limits {0.0, 1200.0, 1}, kJumpHundredths)).SinglePrecision();
constexpr Check kJumpUpTo400 = Tested(ByDrive(kFreqNonZero, kJumpTenths, kJumpHundredths));

constexpr ParamRow JumpRow(int reg, int id)
{
    return DecimalRow(reg, id, kJumpTenths)
        .Typing(DF(D(0.0, 400.0, 1), D(0.0, 400.0, 2)))
        .WriteCheck(kJumpUpTo400)
        .ValidateCheck(kJumpByMode);
}

// A whole number that OK checks and its write button sends unchecked.
constexpr ParamRow SentUncheckedRow(int reg, int id, int hi)
{
    return WholeMemberRow(reg, id, Limits {0, double(hi), 0}).WriteCheck(Untested());
}

constexpr Limits kSCurve {0.0, 2.5, 2};

constexpr ParamRow kRows11a[] = {
    ComboRow(0x0B00, 1025), // 11-00
    ComboRow(0x0B01, 1026), // 11-01
    ComboRow(0x0B02, 1027), // 11-02
    ComboRow(0x0B03, 1028), // 11-03
    DecimalRow(0x0B04, 1034, kSCurve), // 11-04
    DecimalRow(0x0B05, 1035, kSCurve), // 11-05
    DecimalRow(0x0B06, 1036, kSCurve), // 11-06
    DecimalRow(0x0B07, 1037, kSCurve), // 11-07
    JumpRow(0x0B08, 1038), // 11-08
    JumpRow(0x0B09, 1039), // 11-09
};

constexpr Limits kCoefficient {0.0, 655.35, 2};

constexpr ParamRow kRows11b[] = {
    JumpRow(0x0B0A, 1034).WriteCheck(kJumpByMode), // 11-10
    DecimalRow(0x0B0B, 1035, Limits {0.0, 25.5, 1}), // 11-11
    SentUncheckedRow(0x0B0C, 1036, 100), // 11-12
    JumpRow(0x0B12, 1037).WriteCheck(kJumpByMode), // 11-18
    ComboRow(0x0B13, 1025), // 11-19
    SentUncheckedRow(0x0B14, 1038, 200), // 11-20
    SentUncheckedRow(0x0B15, 1039, 100), // 11-21
    SentUncheckedRow(0x0B16, 1040, 5000), // 11-22
    SentUncheckedRow(0x0B17, 1041, 100), // 11-23
    // 11-24: a '-' text is shown, passes OK and is kept, but never sent.
    DecimalRow(0x0B18, 1042, kCoefficient)
        .ShownAs(TextRule::KeepDash)
        .ValidateCheck(Tested(kCoefficient).SkipDash())
        .WriteCheck(Tested(kCoefficient).DashRefused())
        .StoredAs(TextRule::KeepDash),
};

constexpr Limits kCarrier {2, 16, 0};
constexpr Limits kRecovery {0.1, 10.0, 1};

constexpr ParamRow kRows11c[] = {
    ComboRow(0x0B1D, 1025), // 11-29
    WholeMemberRow(0x0B1E, 1034, kCarrier), // 11-30
    WholeMemberRow(0x0B1F, 1035, kCarrier), // 11-31
    // 11-32: one or two digits, kept as typed ("07"), sent as their number.
    WholeTextRow(0x0B20, 1036, Limits {0, 99, 0})
        .ShownAs(TextRule::Unchanged)
        .Typing(I(0, 99).MaxLength(2))
        .StoredAs(TextRule::Unchanged),
    DecimalRow(0x0B21, 1037, kRecovery), // 11-33
    DecimalRow(0x0B22, 1038, kRecovery), // 11-34
    DecimalRow(0x0B23, 1039, Limits {0.0, 99.0, 1}), // 11-35
    DecimalRow(0x0B24, 1040, Limits {0.0, 1.0, 3}), // 11-36
    DecimalRow(0x0B25, 1041, Limits {0.0, 10.0, 2}), // 11-37
    ClassLimited(WholeMemberRow(0x0B26, 1042, Limits {200, 400, 0}), Limits {400, 800, 0}, 1004, IDS_RANGE_200_400,
                 IDS_RANGE_400_800), // 11-38
};

constexpr ParamRow kRows11d[] = {
    // 11-39: its write button takes up to 600 (200 V) or 1200 (400 V).
    ClassLimited(WholeMemberRow(0x0B27, 1034, Limits {300, 400, 0}), Limits {600, 800, 0}, 1075, IDS_RANGE_300_400,
                 IDS_RANGE_600_800)
        .WriteCheck(Tested(ByDrive(kClassStrict, Limits {300, 600, 0}, Limits {600, 1200, 0}))),
    ComboRow(0x0B28, 1025), // 11-40
    ComboRow(0x0B29, 1026), // 11-41
    DecimalRow(0x0B2A, 1035, Limits {0.0, 100.0, 1}), // 11-42
    DecimalRow(0x0B2B, 1036, Limits {0.0, 400.0, 1}), // 11-43
    DecimalRow(0x0B2C, 1037, Limits {0.0, 10.0, 1}), // 11-44
    DecimalRow(0x0B2D, 1038, Limits {0.0, 400.0, 1}), // 11-45
    DecimalRow(0x0B2E, 1039, Limits {0.0, 10.0, 1}), // 11-46
    DecimalRow(0x0B2F, 1040, Limits {0.0, 25.5, 1}), // 11-47
    // 11-48: digits as typed, stored as their number.
    ClassLimited(WholeTextRow(0x0B30, 1041, Limits {190, 210, 0}).ShownAs(TextRule::Unchanged).Typing(I(190, 210)),
                 Limits {380, 420, 0}, 1003, IDS_RANGE_190_210, IDS_RANGE_380_420),
};

constexpr ParamRow kRows11e[] = {
    WholeMemberRow(0x0B31, 1034, Limits {0, 50, 0}), // 11-49
    WholeMemberRow(0x0B32, 1035, Limits {0, 4096, 0}), // 11-50
    ComboRow(0x0B33, 1025), // 11-51
    DecimalRow(0x0B34, 1036, Limits {0.0, 100.0, 1}), // 11-52
    DecimalRow(0x0B35, 1037, Limits {0.01, 2.0, 2}), // 11-53
    ComboRow(0x0B36, 1026), // 11-54
    ComboRow(0x0B37, 1027), // 11-55
    ComboRow(0x0B38, 1028), // 11-56
    ComboRow(0x0B3A, 1029), // 11-58
};

constexpr int kCarrierRows[] = {1, 2}; // 11-30, 11-31
} // namespace

const PageDef COrcaPage11a {173, 11, 0, 276, kRows11a};
const PageDef COrcaPage11b {174, 11, 10, 286, kRows11b};
const PageDef COrcaPage11c::kPage {175, 11, 20, 296, kRows11c};
const PageDef COrcaPage11d {176, 11, 30, 306, kRows11d};
const PageDef COrcaPage11e {177, 11, 40, 316, kRows11e};

COrcaPage11c::COrcaPage11c(OrcaPolicy& policy)
    : CParamPage(kPage, policy)
{
}

void COrcaPage11c::OnPageInit()
{
    // A '-' text of the project opens as -1, which OK and the write button
    // refuse until a number is entered.
    bool dash = false;
    for (const int row : kCarrierRows) {
        if (!HasEntry(row) || !Policy().EntryValue(Group(), EntryBase() + row).startsWith(u'-'))
            continue;
        NumberOf(row) = -1;
        dash = true;
    }
    if (dash)
        UpdateData(FALSE);
}

} // namespace orca
