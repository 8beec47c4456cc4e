#include "params/lynx/group05.h"
#include "params/lynx/lynxrows.h"

namespace lynx {

namespace {
constexpr Limits kFreq {0.0, 650.0, 2};
constexpr Limits kTime {0.1, 3600.0, 1};

constexpr ParamRow kRows05a[] = {
    ComboRow(0x0500, 1025), // 05-00
    DecimalEdit(0x0501, 1491, kFreq, "0.00~650.00").NeedsStop(), // 05-01
    DecimalEdit(0x0502, 1492, kFreq, "0.00~650.00").NeedsStop(), // 05-02
    DecimalEdit(0x0503, 1493, kFreq, "0.00~650.00").NeedsStop(), // 05-03
    DecimalEdit(0x0504, 1494, kFreq, "0.00~650.00").NeedsStop(), // 05-04
    DecimalEdit(0x0505, 1495, kFreq, "0.00~650.00").NeedsStop(), // 05-05
    DecimalEdit(0x0506, 1496, kFreq, "0.00~650.00").NeedsStop(), // 05-06
    DecimalEdit(0x0507, 1497, kFreq, "0.00~650.00").NeedsStop(), // 05-07
    DecimalEdit(0x0508, 1498, kFreq, "0.00~650.00").NeedsStop(), // 05-08
    DecimalEdit(0x0509, 1499, kFreq, "0.00~650.00").NeedsStop(), // 05-09
};

constexpr ParamRow kRows05b[] = {
    DecimalEdit(0x050A, 1491, kFreq, "0.00~650.00").NeedsStop(), // 05-10
    DecimalEdit(0x050B, 1492, kFreq, "0.00~650.00").NeedsStop(), // 05-11
    DecimalEdit(0x050C, 1493, kFreq, "0.00~650.00").NeedsStop(), // 05-12
    DecimalEdit(0x050D, 1494, kFreq, "0.00~650.00").NeedsStop(), // 05-13
    DecimalEdit(0x050E, 1495, kFreq, "0.00~650.00").NeedsStop(), // 05-14
    DecimalEdit(0x050F, 1496, kFreq, "0.00~650.00").NeedsStop(), // 05-15
    DecimalEdit(0x0510, 1497, kFreq, "0.00~650.00").NeedsStop(), // 05-16
    DecimalEdit(0x0511, 1498, kTime, "0.1~3600.0").NeedsStop(), // 05-17
    DecimalEdit(0x0512, 1499, kTime, "0.1~3600.0").NeedsStop(), // 05-18
    DecimalEdit(0x0513, 1500, kTime, "0.1~3600.0").NeedsStop(), // 05-19
};

constexpr ParamRow kRows05c[] = {
    DecimalEdit(0x0514, 1491, kTime, "0.1~3600.0").NeedsStop(), // 05-20
    DecimalEdit(0x0515, 1492, kTime, "0.1~3600.0").NeedsStop(), // 05-21
    DecimalEdit(0x0516, 1493, kTime, "0.1~3600.0").NeedsStop(), // 05-22
    DecimalEdit(0x0517, 1494, kTime, "0.1~3600.0").NeedsStop(), // 05-23
    DecimalEdit(0x0518, 1495, kTime, "0.1~3600.0").NeedsStop(), // 05-24
    DecimalEdit(0x0519, 1496, kTime, "0.1~3600.0").NeedsStop(), // 05-25
    DecimalEdit(0x051A, 1497, kTime, "0.1~3600.0").NeedsStop(), // 05-26
    DecimalEdit(0x051B, 1498, kTime, "0.1~3600.0").NeedsStop(), // 05-27
    DecimalEdit(0x051C, 1499, kTime, "0.1~3600.0").NeedsStop(), // 05-28
    DecimalEdit(0x051D, 1500, kTime, "0.1~3600.0").NeedsStop(), // 05-29
};

constexpr ParamRow kRows05d[] = {
    DecimalEdit(0x051E, 1491, kTime, "0.1~3600.0").NeedsStop(), // 05-30
    DecimalEdit(0x051F, 1492, kTime, "0.1~3600.0").NeedsStop(), // 05-31
    DecimalEdit(0x0520, 1493, kTime, "0.1~3600.0").NeedsStop(), // 05-32
    DecimalEdit(0x0521, 1494, kTime, "0.1~3600.0").NeedsStop(), // 05-33
    DecimalEdit(0x0522, 1495, kTime, "0.1~3600.0").NeedsStop(), // 05-34
    DecimalEdit(0x0523, 1496, kTime, "0.1~3600.0").NeedsStop(), // 05-35
    DecimalEdit(0x0524, 1497, kTime, "0.1~3600.0").NeedsStop(), // 05-36
    DecimalEdit(0x0525, 1498, kTime, "0.1~3600.0").NeedsStop(), // 05-37
    DecimalEdit(0x0526, 1499, kTime, "0.1~3600.0").NeedsStop(), // 05-38
    DecimalEdit(0x0527, 1500, kTime, "0.1~3600.0").NeedsStop(), // 05-39
};

constexpr ParamRow kRows05e[] = {
    DecimalEdit(0x0528, 1491, kTime, "0.1~3600.0").NeedsStop(), // 05-40
    DecimalEdit(0x0529, 1492, kTime, "0.1~3600.0").NeedsStop(), // 05-41
    DecimalEdit(0x052A, 1493, kTime, "0.1~3600.0").NeedsStop(), // 05-42
    DecimalEdit(0x052B, 1494, kTime, "0.1~3600.0").NeedsStop(), // 05-43
    DecimalEdit(0x052C, 1495, kTime, "0.1~3600.0").NeedsStop(), // 05-44
    DecimalEdit(0x052D, 1496, kTime, "0.1~3600.0").NeedsStop(), // 05-45
    DecimalEdit(0x052E, 1497, kTime, "0.1~3600.0").NeedsStop(), // 05-46
    DecimalEdit(0x052F, 1498, kTime, "0.1~3600.0").NeedsStop(), // 05-47
    DecimalEdit(0x0530, 1499, kTime, "0.1~3600.0").NeedsStop(), // 05-48
};

} // namespace

const PageDef CLynxPage05a {262, 5, 0, -1, kRows05a};
const PageDef CLynxPage05b {264, 5, 10, -1, kRows05b};
const PageDef CLynxPage05c {5780, 5, 20, -1, kRows05c};
const PageDef CLynxPage05d {5781, 5, 30, -1, kRows05d};
const PageDef CLynxPage05e {5782, 5, 40, -1, kRows05e};

} // namespace lynx
