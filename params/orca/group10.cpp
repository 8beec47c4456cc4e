/*
 * Describes the PID pages as constant rows; the first page is a class because it needs a hook when
 * it opens. That hook reads 00-05 from the drive and enables or disables the list of 10-00 to
 * match. The two source rows also guard each other when written, so target and feedback don't end
 * up on the same source.
 */
#include "params/orca/group10.h"
#include "params/orca/orcapolicy.h"
#include "orca/mainframe.h"
#include "orca/strings.h"

#include <QComboBox>

namespace orca {

namespace {
// An index into kRows10a, which must follow 10-00 if the rows are reordered.
constexpr int kTargetSourceRow = 0; // 10-00
constexpr int kMainSourceRegister = 0x0005; // 00-05
constexpr int kCommunicationSource = 4;     // 00-05: communication

// The source lists start at source 1.
constexpr ComboMap kSources {1, 1, -1};
constexpr std::array<const char*, 4> kSameSource {"10-00", "10-01", "Ai1", "Ai2"};

// Each source row names the other's register, so the guard works whichever is written first. With
// 10-01 at source 2 in the drive, the second item of 10-00 (k = 1, source 2) is refused.
constexpr ParamRow kRows10a[] = {
    ComboRow(0x0A00, 1025, kSources).DiffersFrom(0x0A01, IDS_SAME_DATA_SOURCE, kSameSource), // 10-00
    ComboRow(0x0A01, 1026, kSources).DiffersFrom(0x0A00, IDS_SAME_DATA_SOURCE, kSameSource), // 10-01
    DecimalRow(0x0A02, 1034, Limits {0.0, 100.0, 1}), // 10-02
    ComboRow(0x0A03, 1027), // 10-03
    DecimalRow(0x0A04, 1035, Limits {0.01, 10.0, 2}), // 10-04
    DecimalRow(0x0A05, 1036, Limits {0.0, 10.0, 2}), // 10-05
    DecimalRow(0x0A06, 1037, Limits {0.0, 100.0, 2}), // 10-06
    DecimalRow(0x0A07, 1038, Limits {0.0, 10.0, 2}), // 10-07
    DecimalRow(0x0A09, 1039, Limits {-100.0, 100.0, 1}).Typing(D(-100.0, 100.0, 1)), // 10-09
    DecimalRow(0x0A0A, 1040, Limits {0.0, 10.0, 2}), // 10-10
};

constexpr Limits kSleepTime {0.0, 180.0, 2};
// Used with DecimalRow, not FreqRow, so these frequencies keep one decimal whatever unit the drive
// uses.
constexpr Limits kSleepFreq {0.0, 255.5, 1};

constexpr ParamRow kRows10b[] = {
    ComboRow(0x0A0B, 1025), // 10-11
    WholeMemberRow(0x0A0C, 1034, Limits {0, 100, 0}), // 10-12
    DecimalRow(0x0A0D, 1035, Limits {0.0, 10.0, 1}), // 10-13
    DecimalRow(0x0A0E, 1036, Limits {0.0, 100.0, 1}), // 10-14
    DecimalRow(0x0A11, 1037, kSleepTime), // 10-17
    DecimalRow(0x0A12, 1038, kSleepFreq), // 10-18
    DecimalRow(0x0A13, 1039, kSleepTime), // 10-19
    DecimalRow(0x0A14, 1040, kSleepFreq), // 10-20
    DecimalRow(0x0A17, 1041, Limits {0.0, 100.0, 1}), // 10-23
    // 10-24: a '-' text is never sent; OK keeps it as it stands.
    DecimalRow(0x0A18, 1042, Limits {0.0, 25.0, 1})
        .WriteCheck(Tested(Limits {0.0, 25.0, 1}).DashRefused())
        .StoredAs(TextRule::KeepDash),
};

// 10-27 needs its own filter so that a minus sign can be typed.
constexpr ParamRow kRows10c[] = {
    ComboRow(0x0A19, 1025), // 10-25
    DecimalRow(0x0A1A, 1034, Limits {0.0, 25.5, 1}), // 10-26
    DecimalRow(0x0A1B, 1035, Limits {-99.99, 99.99, 2}).Typing(D(-99.99, 99.99, 2)), // 10-27
    DecimalRow(0x0A1C, 1036, Limits {0.0, 100.0, 2}), // 10-28
    ComboRow(0x0A1D, 1026), // 10-29
};
} // namespace

const PageDef COrcaPage10a::kPage {170, 10, 0, 251, kRows10a};
const PageDef COrcaPage10b {171, 10, 10, 261, kRows10b};
const PageDef COrcaPage10c {172, 10, 20, 271, kRows10c};

// m_orca is the same policy under its full type, kept for Frame(); the page doesn't own it, so the
// policy must outlive the page.
COrcaPage10a::COrcaPage10a(OrcaPolicy& policy)
    : CParamPage(kPage, policy)
    , m_orca(policy)
{
}

void COrcaPage10a::OnPageInit()
{
    // 10-00 is chosen only while the drive takes its frequency from the
    // link; a failed read has said why and leaves it disabled. Its write
    // button stays as the availability left it.
    if (!Policy().IsLinked())
        return;
    // Starts at -1, which matches no source.
    int source = -1;
    const bool read = Policy().ReadRegister(m_orca.Frame().m_nStation, kMainSourceRegister, &source);
    // The read result is tested first, so a failed read disables the list whatever source holds.
    ComboOf(kTargetSourceRow)->setEnabled(read && source == kCommunicationSource);
}

} // namespace orca
