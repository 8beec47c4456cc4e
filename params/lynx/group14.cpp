/*
 * Defines the five pages for the set values in 14-00 to 14-47. Three helpers fix the range by kind
 * of value, and the row tables pair registers with controls. Unlike groups 10 to 13, the register
 * can't be worked out from the entry number, so the tables are the mapping here and the order of
 * rows must be kept.
 */
#include "params/lynx/group14.h"
#include "params/lynx/lynxrows.h"

namespace lynx {

namespace {
// Every value is held within its range by the exchange and typed within it.
constexpr ParamRow Timer(int reg, int id) { return CountEdit(reg, id, 0, 9999, "0~9999"); }
// Up to 65535, the largest number an unsigned 16-bit register holds.
constexpr ParamRow Value(int reg, int id) { return CountEdit(reg, id, 0, 65535, "0~65535"); }
// Starts at 1, so a divisor of zero is out of range.
constexpr ParamRow Divisor(int reg, int id) { return CountEdit(reg, id, 1, 65535, "1~65535"); }

// The ten-row pages exchange row 10 right after row 1.
constexpr int kRowTenSecond[] = {0, 9, 1, 2, 3, 4, 5, 6, 7, 8};

// Timers lie five registers apart: T1 has 0xA201 and 0xA202, T2 has 0xA206 and 0xA207. The two
// registers after each pair hold the current values, which group 15 shows.
constexpr ParamRow kRows14a[] = {
    Timer(0xA201, 1491), Timer(0xA202, 1492), Timer(0xA206, 1493), Timer(0xA207, 1494), Timer(0xA20B, 1495),
    Timer(0xA20C, 1496), Timer(0xA210, 1497), Timer(0xA211, 1498), Timer(0xA215, 1499), Timer(0xA216, 1500),
};
// From 0xA22A on the rows are counters, one set value each and four registers apart.
constexpr ParamRow kRows14b[] = {
    Timer(0xA21A, 1491), Timer(0xA21B, 1492), Timer(0xA21F, 1493), Timer(0xA220, 1494), Timer(0xA224, 1495),
    Timer(0xA225, 1496), Value(0xA22A, 1497), Value(0xA22E, 1498), Value(0xA232, 1499), Value(0xA236, 1500),
};
constexpr ParamRow kRows14c[] = {
    Value(0xA23A, 1491), Value(0xA23E, 1492), Value(0xA242, 1493), Value(0xA246, 1494), Value(0xA291, 1495),
    Value(0xA292, 1496), Value(0xA293, 1497), Value(0xA296, 1498), Value(0xA297, 1499), Value(0xA298, 1500),
};
constexpr ParamRow kRows14d[] = {
    Value(0xA29B, 1491), Value(0xA29C, 1492), Value(0xA29D, 1493), Value(0xA2A0, 1494), Value(0xA2A1, 1495),
    Value(0xA2A2, 1496), Value(0xA2A5, 1497), Value(0xA2A6, 1498), Divisor(0xA2A7, 1499), Value(0xA2AA, 1500),
};
constexpr ParamRow kRows14e[] = {
    Value(0xA2AB, 1491), Divisor(0xA2AC, 1492), Value(0xA2AF, 1493), Value(0xA2B0, 1494),
    Divisor(0xA2B1, 1495), Value(0xA2B4, 1496), Value(0xA2B5, 1497), Divisor(0xA2B6, 1498),
};
} // namespace

const PageDef CLynxPage14a {302, 14, 0, -1, kRows14a, kRowTenSecond};
const PageDef CLynxPage14b {303, 14, 10, -1, kRows14b, kRowTenSecond};
const PageDef CLynxPage14c {304, 14, 20, -1, kRows14c, kRowTenSecond};
const PageDef CLynxPage14d {305, 14, 30, -1, kRows14d, kRowTenSecond};
// Eight rows, so it can't take kRowTenSecond, whose second index, 9, would lie past the last row.
const PageDef CLynxPage14e {5786, 14, 40, -1, kRows14e};

} // namespace lynx
