#include "testing/driveseries.h"
#include "testing/lynxfactorysettings.h"
#include "testing/orcafactorysettings.h"
#include "testing/wrenfactorysettings.h"

namespace {

constexpr int kGroup14 = 0x0E00;
constexpr int kGroup15 = 0x0F00;
constexpr int kBlockEntries = 48; // 14-00 to 14-47
constexpr int kResultEntries = 32; // 15-00 to 15-31

// Parameters 14-00 to 14-47 are the set values in the ladder function-block
// area: two of each timer T1-T8, the set value of counters C1-C8, three
// values of AS1-AS4 and of MD1-MD4.
int SetValueRegister(int k)
{
    if (k < 16)
        return 0xA201 + 5 * (k / 2) + k % 2;
    if (k < 24)
        return 0xA22A + 4 * (k - 16);
    if (k < 36)
        return 0xA291 + 5 * ((k - 24) / 3) + (k - 24) % 3;
    return 0xA2A5 + 5 * ((k - 36) / 3) + (k - 36) % 3;
}

int OrcaStorage(int reg)
{
    if (reg < kGroup14 || reg >= kGroup14 + kBlockEntries)
        return reg;
    return SetValueRegister(reg - kGroup14);
}

// A Lynx drive keeps group 14 as an Orca drive does, and 15-00 to 15-31 are
// the blocks' current values: two of each timer, one of each counter, the
// results of AS1-AS4 and MD1-MD4.
int LynxStorage(int reg)
{
    if (reg < kGroup15 || reg >= kGroup15 + kResultEntries)
        return OrcaStorage(reg);
    const int k = reg - kGroup15;
    if (k < 16)
        return 0xA203 + 5 * (k / 2) + k % 2;
    if (k < 24)
        return 0xA22B + 4 * (k - 16);
    if (k < 28)
        return 0xA294 + 5 * (k - 24);
    return 0xA2A8 + 5 * (k - 28);
}

int SameRegister(int reg) { return reg; }

} // namespace

const SeriesProfile& ProfileOf(DriveSeries series)
{
    // Jog frequency 00-18 (Lynx; an Orca drive's command word has no jog
    // bits); fault 53 "Modbus external fault" / 14 "EFO"; DC bus in 0.1 V
    // (Orca) or 1 V; an Orca drive shows its output torque in 12-27, the
    // others in the status block.
    static const SeriesProfile orca {0x0300, 36 /* Orca-4005-H3 */, 15, OrcaFactorySettings, OrcaStorage, 8,
                                     {-1, 53, 10, false}, 3, -1, false, 0x0C1B};
    static const SeriesProfile lynx {0x0200, 1205 /* Lynx-1205-S */, 1020, LynxFactorySettings, LynxStorage, 6,
                                     {0x0012, 14, 1}, 5, 0x0D07, true};
    static const SeriesProfile wren {0x0100, 1202 /* Wren-2P2-H */, 1000, WrenFactorySettings, SameRegister, 0,
                                     {-1, 14, 1}, 5, 0x0D07};
    switch (series) {
    case DriveSeries::Lynx: return lynx;
    case DriveSeries::Wren: return wren;
    case DriveSeries::Orca: break;
    }
    return orca;
}

std::uint16_t SeriesCode(DriveSeries series) { return ProfileOf(series).code; }
