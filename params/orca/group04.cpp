/*
 * Describes two pages of analog parameters as constant rows; filter times, gains and biases each
 * share one range, and the bias rows add a filter that accepts a minus sign.
 */
#include "params/orca/group04.h"

namespace orca {

namespace {
constexpr Limits kFilterTime {0.0, 2.0, 2};
constexpr Limits kGain {0.0, 1000.0, 1};
// The third number is the count of decimals: -100.0 is -1000 tenths, or FC18 as a 16-bit two's
// complement value.
constexpr Limits kBias {-100.0, 100.0, 1};

// A bias: '-' may be typed anywhere; sent in two's complement.
constexpr ParamRow BiasRow(int reg, int id) { return DecimalRow(reg, id, kBias).Typing(D(-100.0, 100.0, 1)); }

constexpr ParamRow kRows04a[] = {
    ComboRow(0x0400, 1025),               // 04-00
    DecimalRow(0x0401, 1034, kFilterTime), // 04-01
    DecimalRow(0x0402, 1035, kGain),       // 04-02
    BiasRow(0x0403, 1036),                 // 04-03
    ComboRow(0x0405, 1026),               // 04-05
    DecimalRow(0x0406, 1037, kFilterTime), // 04-06
    DecimalRow(0x0407, 1038, kGain),       // 04-07
    BiasRow(0x0408, 1039),                 // 04-08
    ComboRow(0x040B, 1027),               // 04-11
    DecimalRow(0x040C, 1040, kGain),       // 04-12
};

constexpr ParamRow kRows04b[] = {
    BiasRow(0x040D, 1034),           // 04-13
    ComboRow(0x0410, 1025),          // 04-16
    DecimalRow(0x0411, 1035, kGain), // 04-17
    BiasRow(0x0412, 1036),           // 04-18
};
} // namespace

// 04a has ten rows, so 04b counts from 10 and 115 although its first parameter is 04-13.
const PageDef COrcaPage04a {136, 4, 0, 105, kRows04a};
const PageDef COrcaPage04b {138, 4, 10, 115, kRows04b};

} // namespace orca
