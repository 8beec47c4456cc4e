/*
 * Builds the five pages of the automatic run from three small helpers, one each for a step's
 * frequency, time and direction. The helpers fix the range, the text and the stop rule, so the
 * tables list only registers and controls. The registers run on across the pages, and a page may
 * therefore begin or end in the middle of a kind.
 */
#include "params/lynx/group06.h"
#include "params/lynx/lynxrows.h"

namespace lynx {

namespace {
constexpr Limits kFrequency {0.0, 650.0, 2};
constexpr Limits kTime {0.0, 3600.0, 1};

// A step's frequency or time: written only while the drive stands.
constexpr ParamRow Frequency(int reg, int id) { return DecimalEdit(reg, id, kFrequency, "0.00~650.00").NeedsStop(); }
// A time of 0.0 is within range here, unlike the times of group 05, which start at 0.1.
constexpr ParamRow Time(int reg, int id) { return DecimalEdit(reg, id, kTime, "0.0~3600.0").NeedsStop(); }

// A step's direction (stop, forward, reverse), written while the drive runs too.
constexpr ParamRow Direction(int reg, int id) { return ComboRow(reg, id); }

// Register 0x0600 is taken by the run mode, so only fifteen frequencies follow, 0x0601 to 0x060F,
// against sixteen times and sixteen directions.
constexpr ParamRow kRows06a[] = {
    ComboRow(0x0600, 1025), // 06-00
    Frequency(0x0601, 1491), Frequency(0x0602, 1492), Frequency(0x0603, 1493),
    Frequency(0x0604, 1494), Frequency(0x0605, 1495), Frequency(0x0606, 1496),
    Frequency(0x0607, 1497), Frequency(0x0608, 1498), Frequency(0x0609, 1499),
};
// The kind changes at 0x0610: the times fill 0x0610 to 0x061F, that is 06-16 to 06-31.
constexpr ParamRow kRows06b[] = {
    Frequency(0x060A, 1491), Frequency(0x060B, 1492), Frequency(0x060C, 1493), Frequency(0x060D, 1494),
    Frequency(0x060E, 1495), Frequency(0x060F, 1496), // 06-10 to 06-15
    Time(0x0610, 1497),      Time(0x0611, 1498),      Time(0x0612, 1499),      Time(0x0613, 1500),
};
constexpr ParamRow kRows06c[] = {
    Time(0x0614, 1491), Time(0x0615, 1492), Time(0x0616, 1493), Time(0x0617, 1494), Time(0x0618, 1495),
    Time(0x0619, 1496), Time(0x061A, 1497), Time(0x061B, 1498), Time(0x061C, 1499), Time(0x061D, 1500),
};
// From 0x0620 the rows are lists, which restart at 1025 and carry no stop rule, so this page mixes
// both kinds of writing.
constexpr ParamRow kRows06d[] = {
    Time(0x061E, 1491),      Time(0x061F, 1492), // 06-30, 06-31
    Direction(0x0620, 1025), Direction(0x0621, 1026), Direction(0x0622, 1027), Direction(0x0623, 1028),
    Direction(0x0624, 1029), Direction(0x0625, 1030), Direction(0x0626, 1031), Direction(0x0627, 1032),
};
constexpr ParamRow kRows06e[] = {
    Direction(0x0628, 1025), Direction(0x0629, 1026), Direction(0x062A, 1027), Direction(0x062B, 1028),
    Direction(0x062C, 1029), Direction(0x062D, 1030), Direction(0x062E, 1031), Direction(0x062F, 1032),
};
} // namespace

const PageDef CLynxPage06a {294, 6, 0, -1, kRows06a};
const PageDef CLynxPage06b {267, 6, 10, -1, kRows06b};
const PageDef CLynxPage06c {295, 6, 20, -1, kRows06c};
const PageDef CLynxPage06d {296, 6, 30, -1, kRows06d};
// Only lists: a click on the page leaves the small keyboard as it was.
const PageDef CLynxPage06e {.templateId = 5783, .group = 6, .entryBase = 40, .rows = kRows06e, .keyTargets = false};

} // namespace lynx
