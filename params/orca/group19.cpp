/*
 * Defines the wobble frequency page as one table of eight range-checked rows, with the builders'
 * default behaviour throughout.
 */
#include "params/orca/group19.h"

namespace orca {

namespace {
// Shared by 19-06 and 19-07, so a change here moves the limits of both.
constexpr Limits kDelay {0.0, 20.0, 1};

constexpr ParamRow kRows19a[] = {
    DecimalRow(0x1300, 1034, Limits {5.0, 100.0, 2}),  // 19-00
    DecimalRow(0x1301, 1035, Limits {0.1, 20.0, 1}),   // 19-01
    DecimalRow(0x1302, 1036, Limits {0.0, 50.0, 1}),   // 19-02
    WholeMemberRow(0x1303, 1037, Limits {0, 50, 0}),   // 19-03
    DecimalRow(0x1304, 1038, Limits {0.0, 1000.0, 1}), // 19-04
    DecimalRow(0x1305, 1039, Limits {0.1, 10.0, 1}),   // 19-05
    DecimalRow(0x1306, 1040, kDelay),                  // 19-06
    DecimalRow(0x1307, 1041, kDelay),                  // 19-07
};
} // namespace

const PageDef COrcaPage19a {189, 19, 0, 504, kRows19a};

} // namespace orca
