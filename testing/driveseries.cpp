#include "testing/driveseries.h"
#include "testing/orcafactorysettings.h"

namespace {

constexpr int kGroup14 = 0x0E00;
constexpr int kGroup14Entries = 48;

// An Orca drive's parameters 14-00 to 14-47 are the set values in its
// ladder function-block area: two of each timer T1-T8, the set value of
// counters C1-C8, three values of AS1-AS4 and of MD1-MD4.
int OrcaStorage(int reg)
{
    if (reg < kGroup14 || reg >= kGroup14 + kGroup14Entries)
        return reg;
    const int k = reg - kGroup14;
    if (k < 16)
        return 0xA201 + 5 * (k / 2) + k % 2;
    if (k < 24)
        return 0xA22A + 4 * (k - 16);
    if (k < 36)
        return 0xA291 + 5 * ((k - 24) / 3) + (k - 24) % 3;
    return 0xA2A5 + 5 * ((k - 36) / 3) + (k - 36) % 3;
}

int SameRegister(int reg) { return reg; }

// The series whose tools have no data files here yet start with zeros.
RegisterValues NoFactorySettings(int) { return {}; }

} // namespace

const SeriesProfile& ProfileOf(DriveSeries series)
{
    // Jog frequency 00-18; fault 53 "Modbus external fault" / 14 "EFO".
    static const SeriesProfile orca {0x0300, 36 /* Orca-4005-H3 */, 15, OrcaFactorySettings, OrcaStorage, 8,
                                     {0x0012, 53}, 3};
    static const SeriesProfile lynx {0x0200, 36, 15, NoFactorySettings, SameRegister, 6, {-1, 14}, 5};
    static const SeriesProfile wren {0x0100, 36, 15, NoFactorySettings, SameRegister, 0, {-1, 14}, 5};
    switch (series) {
    case DriveSeries::Lynx: return lynx;
    case DriveSeries::Wren: return wren;
    case DriveSeries::Orca: break;
    }
    return orca;
}

std::uint16_t SeriesCode(DriveSeries series) { return ProfileOf(series).code; }
