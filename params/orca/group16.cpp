#include "params/orca/group16.h"

namespace orca {

namespace {
// A monitor item: its filter stops at 64; OK and the button take 65 and 66
// too, and so does typing, by the row's range.
constexpr ParamRow MonitorItem(int reg, int id)
{
    return WholeMemberRow(reg, id, Limits {5, 66, 0}).Typing(WholeFilter(5, 64));
}

constexpr ParamRow kRows16a[] = {
    MonitorItem(0x1000, 1034),                         // 16-00
    MonitorItem(0x1001, 1035),                         // 16-01
    MonitorItem(0x1002, 1036),                         // 16-02
    WholeMemberRow(0x1003, 1037, Limits {0, 39999, 0}), // 16-03
    ComboRow(0x1004, 1025),                            // 16-04
    WholeMemberRow(0x1005, 1038, Limits {0, 7, 0}),     // 16-05
    WholeMemberRow(0x1006, 1039, Limits {0, 120, 0}),   // 16-06
    ComboRow(0x1007, 1026),                            // 16-07
    ComboRow(0x1008, 1027),                            // 16-08
    ComboRow(0x1009, 1028),                            // 16-09
};
} // namespace

const PageDef COrcaPage16a {185, 16, 0, 475, kRows16a};

} // namespace orca
