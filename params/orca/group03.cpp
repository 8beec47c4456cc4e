/*
 * Constant row tables describe three pages, and the PageDefs at the end join each table to its
 * page. A row ties a register to a control id; the register's high byte is the group and its low
 * byte the parameter, so 0x031F is 03-31.
 */
#include "params/orca/group03.h"

namespace orca {

namespace {
// The tenth list has the id 1040, not 1034, so an id can't be worked out from the row's position.
constexpr ParamRow kRows03a[] = {
    ComboRow(0x0300, 1025), ComboRow(0x0301, 1026), ComboRow(0x0302, 1027), ComboRow(0x0303, 1028), // 03-00..03-03
    ComboRow(0x0304, 1029), ComboRow(0x0305, 1030), ComboRow(0x0306, 1031), ComboRow(0x0307, 1032), // 03-04..03-07
    ComboRow(0x0308, 1033), ComboRow(0x0309, 1040), // 03-08, 03-09
};

constexpr ParamRow kRows03b[] = {
    ComboRow(0x030A, 1025), // 03-10
    ComboRow(0x030B, 1026), // 03-11
    ComboRow(0x030C, 1027), // 03-12
    DecimalRow(0x030D, 1034, Limits {0.0, 400.0, 1}), // 03-13
    DecimalRow(0x030E, 1035, Limits {0.1, 25.5, 1}), // 03-14
    ComboRow(0x0313, 1028), // 03-19
    ComboRow(0x031B, 1029), // 03-27
    ComboRow(0x031C, 1030), // 03-28
    ComboRow(0x031D, 1031), // 03-29
    ComboRow(0x031E, 1032), // 03-30
};

constexpr Limits kTimer {0.0, 6000.0, 1};

constexpr ParamRow kRows03c[] = {
    WholeTextRow(0x031F, 1034, Limits {50, 32000, 0}).Typing(I(50, 32000)), // 03-31
    DecimalRow(0x0320, 1035, Limits {0.0, 1000.0, 1}), // 03-32
    DecimalRow(0x0321, 1036, Limits {-100.0, 100.0, 1}), // 03-33
    DecimalRow(0x0322, 1037, Limits {0.0, 2.0, 2}), // 03-34
    ComboRow(0x0323, 1025, ComboMap {1, 1, -1}), // 03-35: item k is k + 1
    DecimalRow(0x0324, 1038, kTimer), // 03-36
    DecimalRow(0x0325, 1039, kTimer), // 03-37
    DecimalRow(0x0326, 1040, kTimer), // 03-38
};
} // namespace

// The third number counts the rows on the group's earlier pages; the fourth rises with it and runs
// on through the groups, so adding a row shifts both on later pages.
const PageDef COrcaPage03a {153, 3, 0, 77, kRows03a};
const PageDef COrcaPage03b {154, 3, 10, 87, kRows03b};
const PageDef COrcaPage03c {155, 3, 20, 97, kRows03c};

} // namespace orca
