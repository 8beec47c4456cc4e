/*
 * Describes the single tab of group 12. The five digits of 12-00 form one octal number: 0 1 2 3 4
 * is sent as 668.
 */
#include "params/wren/group12.h"
#include "params/wren/wrenrows.h"

namespace wren {

namespace {
constexpr ParamRow kRows12a[] = {
    DigitRow(0x0C00, {1025, 1029, 1030, 1031, 1032}, 5, 8),
    ComboRow(0x0C01, 1026),
    ComboRow(0x0C02, 1027),
    IntEdit(0x0C03, 1034, 0, 65535, true).WithRangeText(RangeShown(3, "0~65535")),
    ComboRow(0x0C04, 1028),
    ShownText(0x0C05, 1035),
};
} // namespace

const PageDef CWrenPage12a {277, 12, 0, -1, kRows12a};

} // namespace wren
