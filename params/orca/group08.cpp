/*
 * Describes the protection pages as constant rows, with two local builders for whole numbers.
 * LevelRow keeps an int and tests it during the exchange; WholeRow keeps text and leaves the range
 * to OK and the write button. Both builders write their range twice, once as Limits and once for
 * the exchange or filter.
 */
#include "params/orca/group08.h"
#include "params/orca/orcarows.h"
#include "orca/strings.h"

namespace orca {

namespace {
// A level in percent, an int member whose exchange tests the same range.
constexpr ParamRow LevelRow(int reg, int id, int hi)
{
    // The cast is needed because braces refuse to narrow a non-constant int to double.
    return WholeMemberRow(reg, id, Limits {30, double(hi), 0}).ExchangeBounds(30, hi);
}

// A whole number held as text, typed as any number; OK and the write
// button judge its range.
constexpr ParamRow WholeRow(int reg, int id, int lo, int hi)
{
    // In 08-22, whose range is 2 to 100, a 1 can be typed and is refused only when checked.
    return WholeTextRow(reg, id, Limits {double(lo), double(hi), 0}).Typing(RangeFilter(lo, hi));
}

// 08-02 has no ExchangeBounds: a fixed test of 330 to 425 would refuse 700, which is valid in the
// higher voltage class.
constexpr ParamRow kRows08a[] = {
    ComboRow(0x0800, 1025),         // 08-00
    LevelRow(0x0801, 1034, 200),    // 08-01
    ClassLimited(WholeMemberRow(0x0802, 1035, Limits {330, 425, 0}), Limits {660, 850, 0}, 1076, IDS_RANGE_330_425,
                 IDS_RANGE_660_850), // 08-02
    LevelRow(0x0803, 1036, 220),    // 08-03
    ComboRow(0x0805, 1026),         // 08-05
    ComboRow(0x0806, 1027),         // 08-06
    ComboRow(0x0808, 1028),         // 08-08
    ComboRow(0x0809, 1029),         // 08-09
    ComboRow(0x080A, 1030),         // 08-10
    ComboRow(0x080D, 1031),         // 08-13
};

constexpr ParamRow kRows08b[] = {
    ComboRow(0x080E, 1025),                          // 08-14
    WholeRow(0x080F, 1034, 0, 300),                  // 08-15
    DecimalRow(0x0810, 1035, Limits {0.0, 10.0, 1}), // 08-16
    ComboRow(0x0811, 1026),                          // 08-17
    ComboRow(0x0812, 1027),                          // 08-18
    WholeRow(0x0813, 1036, 0, 300),                  // 08-19
    DecimalRow(0x0814, 1037, Limits {0.0, 10.0, 1}), // 08-20
    WholeRow(0x0815, 1038, 0, 100),                  // 08-21
    WholeRow(0x0816, 1039, 2, 100),                  // 08-22
    ComboRow(0x0817, 1028),                          // 08-23
};

constexpr ParamRow kRows08c[] = {
    ComboRow(0x0818, 1025), // 08-24
    ComboRow(0x0819, 1026), // 08-25
};
} // namespace

// The first numbers run downwards here, so they can't be derived from the page order.
const PageDef COrcaPage08a {168, 8, 0, 222, kRows08a};
const PageDef COrcaPage08b {167, 8, 10, 232, kRows08b};
const PageDef COrcaPage08c {143, 8, 20, 242, kRows08c};

} // namespace orca
