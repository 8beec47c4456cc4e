// The tabs of the 14 Wren parameter groups: page template, tab text, the
// entries that bring the tab to the front.
#include "params/wren/wrengroupdlg.h"

namespace wren {

namespace {
// Short name for the open lower end of a group's first tab. Later tabs give their first entry as a
// number, which equals the third member of that page's PageDef. Both ends of a range are included.
constexpr int S = kFromStart;

constexpr GroupTab kGroup00[] = {{134, "-> 00-01 - 00-10 ", S, 9}, {135, "    00-11 - 00-20    ", 10, 19}};
constexpr GroupTab kGroup01[] = {{141, "-> 01-01 - 01-09 ", S, 9}, {143, "    01-10 - 01-11    ", 10, 11}};
constexpr GroupTab kGroup02[] = {{173, "-> 02-00 - 02-03 ", S, 3}};
// Entries count the parameters that exist, not their numbers: 03-05, 03-10 and 03-12 are absent,
// so 03-13 is entry 13 - 3 = 10 and 03-19 is entry 16.
constexpr GroupTab kGroup03[] = {{174, "-> 03-00 - 03-11 ", S, 9}, {175, "    03-13 - 03-19    ", 10, 16}};
constexpr GroupTab kGroup04[] = {{176, "-> 04-00 - 04-09 ", S, 9}, {177, "    04-10 - 04-15    ", 10, 15}};
// Eight numbers are absent before 05-17, which makes it entry 9 and 05-32 entry 24.
constexpr GroupTab kGroup05[] = {
    {262, "-> 05-00 - 05-17 ", S, 9}, {264, "    05-18 - 05-27    ", 10, 19}, {265, "    05-28 - 05-32    ", 20, 24}};
// Two gaps of eight numbers add up here: 06-18 is entry 10, and 06-39 is entry 39 - 16 = 23.
constexpr GroupTab kGroup06[] = {{266, "-> 06-00 - 06-17 ", S, 9},
                                 {267, "    06-18 - 06-35    ", 10, 19},
                                 {268, "    06-36 - 06-39    ", 20, 23}};
constexpr GroupTab kGroup07[] = {{269, "-> 07-00 - 07-09 ", S, 9}};
constexpr GroupTab kGroup08[] = {{270, "-> 08-00 - 08-09 ", S, 9}};
constexpr GroupTab kGroup09[] = {{271, "-> 09-00 - 09-09 ", S, 9}};
constexpr GroupTab kGroup10[] = {
    {272, "-> 10-00 - 10-09 ", S, 9}, {273, "    10-10 - 10-19    ", 10, 19}, {274, "    10-20 - 10-22    ", 20, 22}};
constexpr GroupTab kGroup11[] = {{275, "-> 11-00 - 11-09 ", S, 9}, {276, "    11-10 - 11-11    ", 10, 11}};
constexpr GroupTab kGroup12[] = {{277, "-> 12-00 - 12-05 ", S, 5}};
constexpr GroupTab kGroup13[] = {{278, "-> 13-00 - 13-08 ", S, 8}};

// Every group has its writer.
const GroupDef kGroups[CWrenGroupDlg::kGroupCount] = {
    {kGroup00, true}, {kGroup01, true}, {kGroup02, true}, {kGroup03, true}, {kGroup04, true},
    {kGroup05, true}, {kGroup06, true}, {kGroup07, true}, {kGroup08, true}, {kGroup09, true},
    {kGroup10, true}, {kGroup11, true}, {kGroup12, true}, {kGroup13, true},
};
} // namespace

// The group number is the index into kGroups, so that table must stay in group order. Numbers such
// as -1 or 14 give an empty GroupDef instead of reading past the array.
GroupDef CWrenGroupDlg::Tabs(int group)
{
    return group >= 0 && group < kGroupCount ? kGroups[group] : GroupDef {};
}

} // namespace wren
