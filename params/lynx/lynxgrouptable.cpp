// The tabs of the 16 Lynx parameter groups: page template, tab text, the
// entries that bring the tab to the front, whether Transmit Group exchanges
// and checks it; which groups
// Transmit Group writes and which only to a stopped drive.
#include "params/lynx/lynxgroupdlg.h"

namespace lynx {

namespace {
// Transmit Group neither exchanges nor checks these pages: they hold only
// lists, or rows the page shows read-only.
constexpr bool kNotExchanged = false;

constexpr GroupTab kGroup00[] = {{134, "-> 00-00 - 00-09 ", 0, 9, kNotExchanged},
                                 {5775, "    00-10 - 00-19    ", 10, 19},
                                 {5776, "      00-20      ", 20, 20}};
constexpr GroupTab kGroup01[] = {{141, "-> 01-00 - 01-09 ", 0, 9}, {143, "    01-10 - 01-12    ", 10, 12}};
constexpr GroupTab kGroup02[] = {{5778, "-> 02-00 - 02-15 ", 0, 9}, {5779, "     02-16     ", 10, 10}};
constexpr GroupTab kGroup03[] = {{174, "-> 03-00 - 03-09 ", 0, 9},
                                 {175, "    03-10 - 03-19    ", 10, 19},
                                 {5777, "    03-20 - 03-26    ", 20, 26}};
constexpr GroupTab kGroup04[] = {{176, "-> 04-00 - 04-09 ", 0, 9},
                                 {177, "   04-10 - 04-16   ", 10, 16}};
constexpr GroupTab kGroup05[] = {{262, "-> 05-00 - 05-09 ", 0, 9},
                                 {264, "   05-10 - 05-19   ", 10, 19},
                                 {5780, "   05-20 - 05-29   ", 20, 29},
                                 {5781, "   05-30 - 05-39   ", 30, 39},
                                 {5782, "   05-40 - 05-48   ", 40, 48}};
constexpr GroupTab kGroup06[] = {{294, "-> 06-00 - 06-09 ", 0, 9},
                                 {267, "   06-10 - 06-19   ", 10, 19},
                                 {295, "   06-20 - 06-29   ", 20, 29},
                                 {296, "   06-30 - 06-39   ", 30, 39},
                                 {5783, "   06-40 - 06-47   ", 40, 47, kNotExchanged}};
constexpr GroupTab kGroup07[] = {{269, "-> 07-00 - 07-09 ", 0, 9}, {5784, "   07-10 - 07-14   ", 10, 14}};
constexpr GroupTab kGroup08[] = {{270, "-> 08-00 - 08-09 ", 0, 9}, {5785, "   08-10 - 08-18   ", 10, 18}};
constexpr GroupTab kGroup09[] = {{271, "-> 09-00 - 09-09 ", 0, 9}};
constexpr GroupTab kGroup10[] = {{298, "-> 10-00 - 10-09 ", 0, 9},
                                 {299, "   10-10 - 10-19   ", 10, 19},
                                 {300, "   10-20 - 10-22   ", 20, 22}};
constexpr GroupTab kGroup11[] = {{275, "-> 11-00 - 11-09 ", 0, 9}, {276, "   11-10 - 11-17   ", 10, 17}};
// 12b shows 12-11 to 12-15; 12-10 brings the first tab to the front.
constexpr GroupTab kGroup12[] = {{277, "-> 12-00 - 12-10 ", 0, 10},
                                 {5791, "   12-11 - 12-15   ", 11, 15, kNotExchanged}};
constexpr GroupTab kGroup13[] = {{278, "-> 13-00 - 13-08 ", 0, 8}};
constexpr GroupTab kGroup14[] = {{302, "-> 14-00 - 14-09 ", 0, 9},
                                 {303, "   14-10 - 14-19   ", 10, 19},
                                 {304, "   14-20 - 14-29   ", 20, 29},
                                 {305, "   14-30 - 14-39   ", 30, 39},
                                 {5786, "   14-40 - 14-47   ", 40, 47}};
constexpr GroupTab kGroup15[] = {{5787, "-> 15-00 - 15-09 ", 0, 9},
                                 {5788, "   15-10 - 15-19   ", 10, 19},
                                 {5789, "   15-20 - 15-29   ", 20, 29},
                                 {5790, "   15-30 - 15-32   ", 30, 32}};

// Group 15 has no group writer.
const GroupDef kGroups[CLynxGroupDlg::kGroupCount] = {
    {kGroup00, true}, {kGroup01, true}, {kGroup02, true}, {kGroup03, true},  {kGroup04, true}, {kGroup05, true},
    {kGroup06, true}, {kGroup07, true}, {kGroup08, true}, {kGroup09, true},  {kGroup10, true}, {kGroup11, true},
    {kGroup12, true}, {kGroup13, true}, {kGroup14, true}, {kGroup15, false},
};

// Groups 02, 07, 09, 13 and 14 go to a drive whether it runs or not.
constexpr bool kNeedsStop[CLynxGroupDlg::kGroupCount] = {true, true,  false, true, true,  true,  true,  false,
                                                         true, false, true,  true, true,  false, false, false};
} // namespace

GroupDef CLynxGroupDlg::Tabs(int group) { return group >= 0 && group < kGroupCount ? kGroups[group] : GroupDef {}; }

bool CLynxGroupDlg::NeedsStoppedDrive(int group) { return group >= 0 && group < kGroupCount && kNeedsStop[group]; }

} // namespace lynx
