/*
 * Builds the one page of group 24 from two list rows, registers 0x1800 and 0x1801.
 */
#include "params/orca/group24.h"
#include "params/orca/wholerows.h"

namespace orca {

namespace {
constexpr ParamRow kRows24a[] = {
    ComboRow(0x1800, 1025), // 24-00
    ComboRow(0x1801, 1026), // 24-01
};
} // namespace

const PageDef COrcaPage24a = WholeNumberPage(203, 24, 0, 676, kRows24a);

} // namespace orca
