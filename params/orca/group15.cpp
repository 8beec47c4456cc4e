/*
 * Describes four pages of values that are displayed but not sent. Reported builds each row with a
 * range for the exchange and the read-only mark, and the PageDefs replace the usual write steps
 * with kShownOnly, whose single step ends every press of a write button in a message.
 */
#include "params/orca/group15.h"
#include "params/orca/orcarows.h"

namespace orca {

namespace {
// Read-only while linked, not connected otherwise; no dialog, no exchange.
constexpr WritePlan kShownOnly = Plan({WriteStep::ReadOnly});

// A value the drive reports: an unsigned number whose exchange tests its
// range, with no typing limits.
constexpr ParamRow Reported(int parameter, int id, int hi)
{
    // The empty filter replaces the typing limits, which leaves ExchangeBounds to catch a bad
    // number: 10000 in 15-00 is refused there, as hi is 9999.
    return WholeMemberRow(0x0F00 + parameter, id, Limits {0, double(hi), 0}, ControlKind::UIntEdit)
        .ExchangeBounds(0, hi)
        .Typing(Filter {})
        .ReadOnly();
}

// The upper bound is 9999 up to 15-15 and 65535 from 15-16 on, the same split as in group 14's
// tables.
constexpr ParamRow kRows15a[] = {
    Reported(0, 1034, 9999), Reported(1, 1035, 9999), Reported(2, 1036, 9999), Reported(3, 1037, 9999),
    Reported(4, 1038, 9999), Reported(5, 1039, 9999), Reported(6, 1040, 9999), Reported(7, 1041, 9999),
    Reported(8, 1042, 9999), Reported(9, 1043, 9999),
};
constexpr ParamRow kRows15b[] = {
    Reported(10, 1034, 9999),  Reported(11, 1035, 9999),  Reported(12, 1036, 9999),  Reported(13, 1037, 9999),
    Reported(14, 1038, 9999),  Reported(15, 1039, 9999),  Reported(16, 1040, 65535), Reported(17, 1041, 65535),
    Reported(18, 1042, 65535), Reported(19, 1043, 65535),
};
constexpr ParamRow kRows15c[] = {
    Reported(20, 1034, 65535), Reported(21, 1035, 65535), Reported(22, 1036, 65535), Reported(23, 1037, 65535),
    Reported(24, 1038, 65535), Reported(25, 1039, 65535), Reported(26, 1040, 65535), Reported(27, 1041, 65535),
    Reported(28, 1042, 65535), Reported(29, 1043, 65535),
};
constexpr ParamRow kRows15d[] = {Reported(30, 1034, 65535), Reported(31, 1035, 65535), Reported(32, 1036, 65535)};
} // namespace

// The fourth number runs on across pages and groups by row count: 442 + 10 = 452 here, and 472 + 3
// = 475 opens group 16.
const PageDef COrcaPage15a {219, 15, 0, 442, kRows15a, kRowOneTenFirst, &kShownOnly, Availability::Always};
const PageDef COrcaPage15b {220, 15, 10, 452, kRows15b, kRowOneTenFirst, &kShownOnly, Availability::Always};
const PageDef COrcaPage15c {221, 15, 20, 462, kRows15c, kRowOneTenFirst, &kShownOnly, Availability::Always};
const PageDef COrcaPage15d {222, 15, 30, 472, kRows15d, {}, &kShownOnly, Availability::Always};

} // namespace orca
