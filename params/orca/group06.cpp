/*
 * Lays out the step program as consecutive runs of frequencies, times and directions, cut into
 * pages of ten rows without regard to where a run ends. FreqRow and TimeRow build the edits and
 * ComboRow the lists. The registers have no gap from 0x0600 to 0x062F, so a row's place in the
 * group equals its parameter number.
 */
#include "params/orca/group06.h"
#include "params/orca/orcarows.h"

namespace orca {

namespace {
// A step's operation time in seconds.
constexpr ParamRow TimeRow(int reg, int id) { return DecimalRow(reg, id, Limits {0.0, 6000.0, 1}); }

constexpr ParamRow kRows06a[] = {
    ComboRow(0x0600, 1025), // 06-00
    FreqRow(0x0601, 1034), FreqRow(0x0602, 1035), FreqRow(0x0603, 1036), FreqRow(0x0604, 1037), // 06-01..06-04
    FreqRow(0x0605, 1038), FreqRow(0x0606, 1039), FreqRow(0x0607, 1040), FreqRow(0x0608, 1041), // 06-05..06-08
    FreqRow(0x0609, 1042),                                                                      // 06-09
};

// The change from frequencies to times falls between 0x060F (06-15) and 0x0610 (06-16). A time of
// 0.0 is in range here, unlike in group 05, whose TimeRow starts at 0.1.
constexpr ParamRow kRows06b[] = {
    FreqRow(0x060A, 1034), FreqRow(0x060B, 1035), FreqRow(0x060C, 1036), FreqRow(0x060D, 1037), // 06-10..06-13
    FreqRow(0x060E, 1038), FreqRow(0x060F, 1039),                                               // 06-14, 06-15
    TimeRow(0x0610, 1040), TimeRow(0x0611, 1041), TimeRow(0x0612, 1042), TimeRow(0x0613, 1043), // 06-16..06-19
};

constexpr ParamRow kRows06c[] = {
    TimeRow(0x0614, 1034), TimeRow(0x0615, 1035), TimeRow(0x0616, 1036), TimeRow(0x0617, 1037), // 06-20..06-23
    TimeRow(0x0618, 1038), TimeRow(0x0619, 1039), TimeRow(0x061A, 1040), TimeRow(0x061B, 1041), // 06-24..06-27
    TimeRow(0x061C, 1042), TimeRow(0x061D, 1043),                                               // 06-28, 06-29
};

// Edits and lists have separate id series, so the third row, 06-32, starts the lists at 1025.
constexpr ParamRow kRows06d[] = {
    TimeRow(0x061E, 1034), TimeRow(0x061F, 1035), // 06-30, 06-31
    ComboRow(0x0620, 1025), ComboRow(0x0621, 1026), ComboRow(0x0622, 1027), ComboRow(0x0623, 1028), // 06-32..06-35
    ComboRow(0x0624, 1029), ComboRow(0x0625, 1030), ComboRow(0x0626, 1031), ComboRow(0x0627, 1032), // 06-36..06-39
};

constexpr ParamRow kRows06e[] = {
    ComboRow(0x0628, 1025), ComboRow(0x0629, 1026), ComboRow(0x062A, 1027), ComboRow(0x062B, 1028), // 06-40..06-43
    ComboRow(0x062C, 1029), ComboRow(0x062D, 1030), ComboRow(0x062E, 1031), ComboRow(0x062F, 1032), // 06-44..06-47
};
} // namespace

// The last page has eight rows, which is why group 07 continues at 201 after 193.
const PageDef COrcaPage06a {160, 6, 0, 153, kRows06a};
const PageDef COrcaPage06b {161, 6, 10, 163, kRows06b};
const PageDef COrcaPage06c {162, 6, 20, 173, kRows06c};
const PageDef COrcaPage06d {163, 6, 30, 183, kRows06d};
const PageDef COrcaPage06e {164, 6, 40, 193, kRows06e};

} // namespace orca
