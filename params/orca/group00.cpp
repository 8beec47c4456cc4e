#include "params/orca/group00.h"
#include "params/orca/orcapolicy.h"
#include "params/valuetext.h"
#include "orca/mainframe.h"
#include "orca/strings.h"

#include <QComboBox>

#include <algorithm>
#include <utility>

namespace orca {

namespace {
constexpr int kRunDirectionRow = 1; // 00-01
constexpr int kRunSourceRow = 2;    // 00-02
constexpr int kFreqResolutionRow = 6; // 00-31 on the third page

constexpr Limits kFreqTenths {0.0, 1200.0, 1};     // 0.1 Hz mode
constexpr Limits kFreqHundredths {0.0, 400.0, 2};  // 0.01 Hz mode
constexpr Check kFreqCheck = Tested(ByDrive(kFreqStrict, kFreqTenths, kFreqHundredths)).SinglePrecision();
// 00-08 and 00-18 show two decimals in any mode but 0.1 Hz.
constexpr Keyed<int> kFreqShown = ByDrive(kFreqIsOne, 1, 2);

constexpr ParamRow kRows00a[] = {
    ComboRow(0x0000, 1025), // 00-00
    ComboRow(0x0001, 1026).OnlyWhileZero(kRunSourceRegister), // 00-01
    ComboRow(0x0002, 1027), // 00-02
    ComboRow(0x0005, 1028), // 00-05
    ComboRow(0x0006, 1029), // 00-06
    ComboRow(0x0007, 1030), // 00-07
    DecimalRow(0x0008, 1034, kFreqTenths) // 00-08
        .Shown(kFreqShown)
        .Typing(DF(D(0.0, 1200.0, 1), D(0.0, 400.0, 2)))
        .WriteCheck(kFreqCheck)
        .ValidateCheck(kFreqCheck)
        .WithRangeText(RangeOfRow(1075, "0.00~400.00")),
    ComboRow(0x0009, 1031), // 00-09
    DecimalRow(0x000C, 1035, Limits {0.1, 109.0, 1}).Typing(D(0.1, 109.0, 1)), // 00-12
    DecimalRow(0x000D, 1036, Limits {0.0, 109.0, 1}), // 00-13
};

constexpr Limits kTime {0.1, 6000.0, 1};
constexpr Limits kJogTime {0.1, 600.0, 1};

constexpr ParamRow kRows00b[] = {
    DecimalRow(0x000E, 1034, kTime), // 00-14
    DecimalRow(0x000F, 1035, kTime), // 00-15
    DecimalRow(0x0010, 1036, kTime), // 00-16
    DecimalRow(0x0011, 1037, kTime), // 00-17
    DecimalRow(0x0012, 1038, kFreqTenths) // 00-18
        .Shown(kFreqShown)
        .Typing(DF(D(0.0, 1200.0, 1), D(0.0, 400.0, 2)))
        .WriteCheck(kFreqCheck)
        .ValidateCheck(kFreqCheck)
        .Stored(kFreqShown)
        .WithRangeText(RangeOfRow(1079, "0.00~400.00")),
    DecimalRow(0x0013, 1039, kJogTime), // 00-19
    DecimalRow(0x0014, 1040, kJogTime), // 00-20
    DecimalRow(0x0015, 1041, kTime), // 00-21
    DecimalRow(0x0016, 1042, kTime).Typing(D(0.0, 6000.0, 1)), // 00-22
    DecimalRow(0x0017, 1043, kTime), // 00-23
};

// 00-25: tenths in both modes. The write button takes only the modes 1 and 0
// and 0.0 as the lowest value; the check any non-zero mode as 0.1 Hz with
// 0.1 as the lowest.
constexpr Limits kSwitchTenths {0.0, 1200.0, 1};
constexpr Limits kSwitchHundredths {0.0, 400.0, 1};

constexpr ParamRow kRows00c[] = {
    DecimalRow(0x0018, 1034, kTime).ShownAs(TextRule::Unchanged).Typing(D(0.1, 6000.0, 1)), // 00-24
    DecimalRow(0x0019, 1035, kSwitchTenths) // 00-25
        .ShownAs(TextRule::Unchanged)
        .Typing(D(0.0, 1200.0, 1))
        .WriteCheck(Tested(ByDrive(kFreqStrict, kSwitchTenths, kSwitchHundredths)).SinglePrecision())
        .ValidateCheck(Tested(ByDrive(kFreqNonZero, Limits {0.1, 1200.0, 1}, kSwitchHundredths))),
    DecimalRow(0x001A, 1036, kTime).ShownAs(TextRule::Unchanged), // 00-26
    ComboRow(0x001B, 1025), // 00-27
    ComboRow(0x001C, 1026), // 00-28
    ComboRow(0x001D, 1027), // 00-29
    ComboRow(0x001F, 1028), // 00-31
    ComboRow(0x0020, 1029), // 00-32
};
} // namespace

const PageDef COrcaPage00a::kPage {134, 0, 0, 0, kRows00a};
const PageDef COrcaPage00b {135, 0, 10, 10, kRows00b};
const PageDef COrcaPage00c::kPage {145, 0, 20, 20, kRows00c};

COrcaPage00a::COrcaPage00a(OrcaPolicy& policy)
    : CParamPage(kPage, policy)
    , m_orca(policy)
{
    // A broadcast's 00-02 reaches the tool's copy with its read-back, after
    // the frames.
    connect(this, &CParamPage::DriveWritten, this, [this] { EnableRunDirection(); });
}

void COrcaPage00a::EnableRunDirection()
{
    // Decides the combo even on a row the drive does not offer; its write
    // button stays as the availability left it.
    ComboOf(kRunDirectionRow)->setEnabled(m_orca.PagesSettings().runSource == 0);
}

void COrcaPage00a::OnPageInit() { EnableRunDirection(); }

void COrcaPage00a::AfterWrite(int row, const QString&, int)
{
    // The frame's copy of 00-02 follows the write (OrcaPolicy::SendWrite).
    if (row == kRunSourceRow)
        EnableRunDirection();
}

COrcaPage00c::COrcaPage00c(OrcaPolicy& policy)
    : CParamPage(kPage, policy)
    , m_orca(policy)
{
}

bool COrcaPage00c::CrossCheck(int row, const QString&, int station)
{
    if (row != kFreqResolutionRow)
        return true;
    int unit = 0;
    if (!m_orca.ReadRegister(station, Row(row).reg, &unit))
        return false;
    m_unitBefore[station] = unit;
    return true;
}

QString COrcaPage00c::WrittenNote(int row, const QString& text, std::span<const int> written, int unanswered,
                                  const std::vector<BroadcastMiss>* readBack)
{
    const std::map<int, int> before = std::exchange(m_unitBefore, {});
    const std::optional<int> unit = RegisterValue(row, text);
    if (row != kFreqResolutionRow || !unit)
        return QString();
    // The drives among these whose unit the row moves.
    const auto moved = [&before, unit](std::span<const int> stations) {
        UnitMove move {{}, *unit};
        for (const int station : stations)
            if (const auto it = before.find(station); it != before.end() && it->second != *unit)
                move.stations.push_back(station);
        return move;
    };
    QStringList lines;
    for (const int station : written) {
        // A broadcast reached every linked drive; its read-back tells which took it.
        const std::vector<int> reached = station == 0 ? m_orca.LinkedStations() : std::vector<int> {station};
        lines << MovedUnitLines(IDS_UNIT_MOVED_BY_ROW, station, moved(reached), readBack);
    }
    if (unanswered > 0)
        lines << StoppedUnitLines(UnitFrame::Lost, unanswered, moved(std::vector<int> {unanswered}));
    return lines.join(u'\n');
}

} // namespace orca
