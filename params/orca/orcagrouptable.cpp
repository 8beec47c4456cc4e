// The tabs of the 26 Orca parameter groups: page template, tab text, the
// entries that bring the tab to the front, whether Transmit Group exchanges
// and checks the page.
#include "params/orca/orcagroupdlg.h"

namespace orca {

namespace {
// Open ends of a tab's entry range. S stands in the first tab of every group, E only in a last
// tab; some last tabs give a number instead.
constexpr int E = kToEnd;
constexpr int S = kFromStart;

// Template, text, first entry and last entry. Entries count positions in the group, not parameter
// numbers: 00-14 opens the second tab as entry 10. Neighbouring ranges must join without gap or
// overlap, as 9 and 10 do here, or an entry would belong to no tab or to two.
constexpr GroupTab kGroup00[] = {
    {134, "-> 00-00 - 00-13 ", S, 9}, {135, "  00-14 - 00-23 ", 10, 19}, {145, " 00-24 - 00-32 ", 20, E}};
// The texts pass over 01-11, so 01-12 is entry 10 and a parameter's number cannot serve as its
// entry.
constexpr GroupTab kGroup01[] = {
    {146, "-> 01-00 - 01-10 ", S, 9}, {147, "  01-12 - 01-21 ", 10, 19}, {148, " 01-22 - 01-25 ", 20, E}};
// The last tab is closed at 29: 02-23 to 02-32 are ten numbers, as many as the entries 20 to 29.
constexpr GroupTab kGroup02[] = {
    {149, "-> 02-00 - 02-11 ", S, 9}, {150, "  02-12 - 02-22 ", 10, 19}, {151, " 02-23 - 02-32 ", 20, 29}};
// The second text spans 21 numbers, 03-10 to 03-30, but the tab has ten entries: the bounds follow
// the entries, never the text.
constexpr GroupTab kGroup03[] = {
    {153, "-> 03-00 - 03-09 ", S, 9}, {154, "  03-10 - 03-30 ", 10, 19}, {155, " 03-31 - 03-38 ", 20, E}};
constexpr GroupTab kGroup04[] = {{136, "-> 04-00 - 04-12 ", S, 9}, {138, "  04-13 - 04-18 ", 10, E}};
// 05-25 is entry 10 here, since the first tab covers the numbers up to 05-24 with its entries up
// to 9.
constexpr GroupTab kGroup05[] = {{156, "-> 05-00 - 05-24 ", S, 9},
                                 {157, "  05-25 - 05-34 ", 10, 19},
                                 {158, " 05-35 - 05-44 ", 20, 29},
                                 {159, " 05-45 - 05-48 ", 30, E}};
// Entry and parameter number run together at the tab starts of this group: 06-40 opens the tab
// that begins at entry 40.
constexpr GroupTab kGroup06[] = {{160, "-> 06-00 - 06-09 ", S, 9},
                                 {161, "  06-10 - 06-19 ", 10, 19},
                                 {162, " 06-20 - 06-29 ", 20, 29},
                                 {163, " 06-30 - 06-39 ", 30, 39},
                                 {164, " 06-40 - 06-47 ", 40, E}};
// The last tab shows 07-27 alone, and its template number lies outside the run of the others.
constexpr GroupTab kGroup07[] = {
    {165, "-> 07-00 - 07-15 ", S, 9}, {166, "  07-16 - 07-26 ", 10, 19}, {5778, "  07-27 - 07-27 ", 20, E}};
// Template numbers need not rise along the tabs (168, 167, 143): the order of the tabs is that of
// this array.
constexpr GroupTab kGroup08[] = {
    {168, "-> 08-00 - 08-13 ", S, 9}, {167, "  08-14 - 08-23 ", 10, 19}, {143, "  08-24 - 08-25 ", 20, E}};
constexpr GroupTab kGroup09[] = {{169, "-> 09-00 - 09-09 ", S, 9}};
constexpr GroupTab kGroup10[] = {
    {170, "-> 10-00 - 10-10 ", S, 9}, {171, "  10-11 - 10-24 ", 10, 19}, {172, "  10-25 - 10-29 ", 20, E}};
// 11-24 is followed by 11-29 in the texts, yet the entries go on from 19 to 20 without a break.
constexpr GroupTab kGroup11[] = {{173, "-> 11-00 - 11-09 ", S, 9},
                                 {174, "  11-10 - 11-24 ", 10, 19},
                                 {175, "  11-29 - 11-38 ", 20, 29},
                                 {176, "  11-39 - 11-48 ", 30, 39},
                                 {177, "  11-49 - 11-58 ", 40, E}};
// Transmit Group exchanges and checks page 12a alone; the monitor pages keep
// the texts they were opened with.
constexpr GroupTab kGroup12[] = {{178, "-> 12-00 - 12-16 ", S, 9},
                                 {179, "  12-17 - 12-26 ", 10, 19, false},
                                 {180, "  12-27 - 12-37 ", 20, 29, false},
                                 {181, "  12-38 - 12-47 ", 30, 39, false},
                                 {182, "  12-48 - 12-57 ", 40, 49, false},
                                 {183, "  12-58 - 12-66 ", 50, E, false}};
constexpr GroupTab kGroup13[] = {{184, "-> 13-00 - 13-09 ", S, 9}};
// Groups 14 and 15: their exchange is their only check.
constexpr GroupTab kGroup14[] = {{214, "-> 14-00 - 14-09 ", S, 9},
                                 {215, "  14-10 - 14-19 ", 10, 19},
                                 {216, "  14-20 - 14-29 ", 20, 29},
                                 {217, "  14-30 - 14-39 ", 30, 39},
                                 {218, "  14-40 - 14-47 ", 40, 47}};
// The last tab ends at 32 by number, the entry of 15-32, the last parameter its text names.
constexpr GroupTab kGroup15[] = {{219, "-> 15-00 - 15-09 ", S, 9},
                                 {220, "  15-10 - 15-19 ", 10, 19},
                                 {221, "  15-20 - 15-29 ", 20, 29},
                                 {222, "  15-30 - 15-32 ", 30, 32}};
constexpr GroupTab kGroup16[] = {{185, "-> 16-00 - 16-09 ", S, 9}};
constexpr GroupTab kGroup17[] = {{186, "-> 17-00 - 17-09 ", S, 9}, {187, "  17-10 - 17-11 ", 10, E}};
constexpr GroupTab kGroup18[] = {{188, "-> 18-00 - 18-06 ", S, 9}};
constexpr GroupTab kGroup19[] = {{189, "-> 19-00 - 19-07 ", S, 9}};
constexpr GroupTab kGroup20[] = {{190, "-> 20-00 - 20-09 ", S, 9},
                                 {191, "  20-10 - 20-19 ", 10, 19},
                                 {192, "  20-20 - 20-29 ", 20, 29},
                                 {193, "  20-30 - 20-31 ", 30, E}};
// The templates jump from 194 to 233 after the first tab, so a template cannot be worked out from
// the tab's position.
constexpr GroupTab kGroup21[] = {{194, "-> 21-00 - 21-09 ", S, 9},
                                 {233, " 21-10 - 21-19 ", 10, 19},
                                 {234, " 21-20 - 21-29 ", 20, 29},
                                 {235, " 21-30 - 21-39 ", 30, 39},
                                 {236, " 21-40 - 21-41 ", 40, 41}};
constexpr GroupTab kGroup22[] = {{231, "-> 22-00 - 22-17 ", S, 9}, {232, "  22-18 - 22-18 ", 10, 18}};
// Group 23 has no group writer and its entries are the parameter numbers themselves: 23-70 is
// entry 70.
constexpr GroupTab kGroup23[] = {{195, "-> 23-00 - 23-09 ", S, 9},   {196, "  23-10 - 23-19 ", 10, 19},
                                 {197, " 23-20 - 23-29 ", 20, 29},   {198, "  23-30 - 23-39 ", 30, 39},
                                 {199, "  23-40 - 23-49 ", 40, 49},  {200, " 23-50 - 23-59 ", 50, 59},
                                 {201, "  23-60 - 23-69 ", 60, 69},  {202, "  23-70 - 23-78 ", 70, E}};
constexpr GroupTab kGroup24[] = {{203, "-> 24-00 - 24-02 ", S, 9}};
// The first page has eleven rows, so its tab ends at 10 and the later ones start at 11, 21 and so
// on to 71. These starts must match the first parameters given to the page definitions of group
// 25.
constexpr GroupTab kGroup25[] = {{224, "-> 25-00 - 25-10 ", S, 10},  {225, "  25-11 - 25-20 ", 11, 20},
                                 {226, "  25-21 - 25-30 ", 21, 30},  {227, "  25-31 - 25-40 ", 31, 40},
                                 {228, "  25-41 - 25-50 ", 41, 50},  {229, "  25-51 - 25-60 ", 51, 60},
                                 {230, "  25-61 - 25-70 ", 61, 70},  {223, "  25-71 - 25-79 ", 71, E}};

// Groups 15 and 23 to 25 have no group writer: their pages write row by row.
const GroupDef kGroups[COrcaGroupDlg::kGroupCount] = {
    {kGroup00, true},  {kGroup01, true},  {kGroup02, true},  {kGroup03, true},  {kGroup04, true},
    {kGroup05, true},  {kGroup06, true},  {kGroup07, true},  {kGroup08, true},  {kGroup09, true},
    {kGroup10, true},  {kGroup11, true},  {kGroup12, true},  {kGroup13, true},  {kGroup14, true},
    {kGroup15, false}, {kGroup16, true},  {kGroup17, true},  {kGroup18, true},  {kGroup19, true},
    {kGroup20, true},  {kGroup21, true},  {kGroup22, true},  {kGroup23, false}, {kGroup24, false},
    {kGroup25, false},
};
} // namespace

// A group's number is its position in kGroups, so the order of that table must be kept. Group -1
// or 26 gets a definition without tabs, not a read outside the array.
GroupDef COrcaGroupDlg::Tabs(int group)
{
    return group >= 0 && group < kGroupCount ? kGroups[group] : GroupDef {};
}

} // namespace orca
