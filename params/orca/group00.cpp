#include "params/orca/group00.h"
#include "params/orca/orcapolicy.h"
#include "params/valuetext.h"
#include "orca/mainframe.h"
#include "orca/strings.h"
#include "platform/messagebox.h"

#include <QComboBox>

namespace orca {

namespace {
constexpr int kRunDirectionRow = 1; // 00-01
constexpr int kRunSourceRow = 2;    // 00-02

constexpr Limits kFreqTenths {0.0, 1200.0, 1};     // 0.1 Hz mode
constexpr Limits kFreqHundredths {0.0, 400.0, 2};  // 0.01 Hz mode
constexpr Check kFreqCheck = Tested(ByDrive(kFreqStrict, kFreqTenths, kFreqHundredths)).SinglePrecision();

constexpr ParamRow kRows00a[] = {
    ComboRow(0x0000, 1025), // 00-00
    ComboRow(0x0001, 1026), // 00-01
    ComboRow(0x0002, 1027), // 00-02
    ComboRow(0x0005, 1028), // 00-05
    ComboRow(0x0006, 1029), // 00-06
    ComboRow(0x0007, 1030), // 00-07
    DecimalRow(0x0008, 1034, kFreqTenths) // 00-08
        .Shown(ByDrive(kFreqIsOne, 1, 2))
        .Typing(DF(DZ(0.0, 1200.0, 1), DZ(0.0, 400.0, 2)))
        .WriteCheck(kFreqCheck)
        .ValidateCheck(kFreqCheck)
        .Stored(ByDrive(kFreqNonZero, 1, 2))
        .Converted(Scaled(kFreqNonZero, 10, 100))
        .WithRangeText(RangeStatic(1075, kFreqIsOne, IDS_RANGE_10_1200, 0, "0.00~400.00")),
    ComboRow(0x0009, 1031), // 00-09
    DecimalRow(0x000C, 1035, Limits {0.1, 109.0, 1}).Typing(DZ(0.1, 109.0, 1)), // 00-12
    DecimalRow(0x000D, 1036, Limits {0.0, 109.0, 1}), // 00-13
};
} // namespace

COrcaPage00a::COrcaPage00a(OrcaPolicy& policy)
    : CParamPage(IDD, PageDef {0, 0, 0, kRows00a}, policy)
    , m_orca(policy)
{
}

void COrcaPage00a::EnableRunDirection()
{
    // Decides the combo even on a row the drive does not offer; its write
    // button stays as the availability left it.
    ComboOf(kRunDirectionRow)->setEnabled(m_orca.Frame().m_nRunSource == 0);
}

void COrcaPage00a::OnPageInit() { EnableRunDirection(); }

bool COrcaPage00a::RefuseWrite(int row)
{
    if (row != kRunDirectionRow || m_orca.Frame().m_nRunSource == 0)
        return false;
    AfxMessageBox(Policy().MessageId(FamilyPolicy::Message::ReadOnly), MB_OK);
    return true;
}

void COrcaPage00a::AfterWrite(int row, const QString& text, int)
{
    if (row != kRunSourceRow)
        return;
    m_orca.Frame().m_nRunSource = CAtoi(text);
    EnableRunDirection();
}

} // namespace orca
