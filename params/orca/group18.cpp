/*
 * Defines the slip compensation page: a row table and one hook. ShowText replaces the opening text
 * of 18-00 in two control modes and leaves every other case to CParamPage.
 */
#include "params/orca/group18.h"
#include "params/orca/orcapolicy.h"

namespace orca {

namespace {
// An index into kRows18a, to be changed with it if a row is put before 18-00.
constexpr int kLowSpeedGainRow = 0; // 18-00

constexpr Limits kLowSpeedGain {0.0, 2.5, 2};

constexpr ParamRow kRows18a[] = {
    DecimalRow(0x1200, 1034, kLowSpeedGain) // 18-00
        .ShownAs(TextRule::KeepDash)
        .StoredAs(TextRule::KeepDash)
        .ValidateCheck(Tested(kLowSpeedGain).SkipDash())
        .WriteCheck(Tested(kLowSpeedGain).DashRefused()),
    DecimalRow(0x1201, 1035, Limits {-1.0, 1.0, 2}).Typing(D(-1.0, 1.0, 2)), // 18-01
    WholeMemberRow(0x1202, 1036, Limits {0, 250, 0}),                              // 18-02
    DecimalRow(0x1203, 1037, Limits {0.0, 10.0, 1}),                                // 18-03
    ComboRow(0x1204, 1025),                                                         // 18-04
    WholeMemberRow(0x1205, 1038, Limits {1, 1000, 0}),                              // 18-05
    DecimalRow(0x1206, 1039, Limits {0.0, 2.0, 2}),                                 // 18-06
};
} // namespace

const PageDef COrcaPage18a::kPage {188, 18, 0, 497, kRows18a};

COrcaPage18a::COrcaPage18a(OrcaPolicy& policy)
    : CParamPage(kPage, policy)
{
}

QString COrcaPage18a::ShowText(int row, const QString& stored) const
{
    // An optional without a value equals neither 2 nor 3, so when the mode is not known the
    // project's own text is shown.
    const std::optional<int> mode = KeyOf(DriveKey::ControlMode);
    if (row == kLowSpeedGainRow && (mode == 2 || mode == 3))
        return QStringLiteral("1.00");
    return CParamPage::ShowText(row, stored);
}

} // namespace orca
