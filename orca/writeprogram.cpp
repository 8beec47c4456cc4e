/*
 * Lists, for each parameter group, the steps that write it, each with the control modes it applies
 * to and the range of parameters it covers. WriteProgram hands out a group's steps in table order,
 * and WritesParameter searches the same steps to tell whether a parameter is written in a mode. A
 * change to a table therefore changes both what is listed for writing and what counts as written.
 * The tables are constant and share no state.
 */
#include "orca/writeprogram.h"

namespace orca {

namespace {

using K = StepKind;
// The digits in a mask's name are the modes it holds. k01 and k2345 do not overlap, so a parameter
// listed once under each still has one step per mode.
constexpr std::uint8_t kAll = kAllModes;
constexpr std::uint8_t k01 = ModeMask(0, 1);
constexpr std::uint8_t k2345 = ModeMask(2, 3, 4, 5);

// Each control mode hides or locks other parameters, so each writes its own
// subset; the order within a mode is the drive's.

constexpr WriteStep kGroup00[] = {
    {kAll, K::RunSource, 1, 2},   {kAll, K::DistinctRun, 5, 2}, {kAll, K::Single, 7},    {kAll, K::Single, 8},
    {kAll, K::Run, 9, 1},         {kAll, K::Run, 12, 1},        {kAll, K::Single, 13},   {kAll, K::Run, 14, 3},
    {kAll, K::Run, 17, 8},        {kAll, K::Single, 25},        {kAll, K::Single, 26},   {k01, K::Run, 27, 2},
    {k01, K::Run, 31, 2},
};

// Modes 0 and 1 take the group mostly in runs, modes 2 to 5 pick single parameters out of the same
// ranges: 01-08 is inside the run 7 to 10 for the former and a step of its own for the latter.
constexpr WriteStep kGroup01[] = {
    {k01, K::Run, 0, 1},      {kAll, K::Run, 2, 1},     {k01, K::Run, 3, 3},      {k01, K::Single, 6},
    {k01, K::Run, 7, 4},      {k01, K::Run, 12, 5},     {k01, K::Run, 17, 9},     {k2345, K::Single, 8},
    {k2345, K::Single, 12},   {k2345, K::Single, 14},   {k2345, K::Single, 16},   {k2345, K::Single, 22},
    {k2345, K::Single, 24},
};

constexpr std::uint8_t k0123 = ModeMask(0, 1, 2, 3);
// Modes 4 and 5 appear in no step, so nothing of this group is written in them.
constexpr WriteStep kGroup02[] = {
    {k0123, K::Single, 4},  {k0123, K::Single, 6},  {k0123, K::Run, 7, 1},
    {k0123, K::Single, 23}, {k0123, K::Single, 25}, {k0123, K::Run, 26, 1},
};

// The gaps between steps, 03-15 to 03-18 and 03-20 to 03-26, are the parameters that the format
// table skips.
constexpr WriteStep kGroup03[] = {
    {kAll, K::Run, 0, 15}, {kAll, K::Single, 19}, {kAll, K::Single, 27, 5}, {kAll, K::Single, 32, 7},
};

constexpr WriteStep kGroup04[] = {
    {kAll, K::Run, 0, 2},   {kAll, K::Single, 2, 2}, {kAll, K::Run, 5, 2},   {kAll, K::Single, 7, 2},
    {kAll, K::Run, 11, 1},  {kAll, K::Single, 12, 2}, {kAll, K::Run, 16, 1}, {kAll, K::Single, 17, 2},
};

constexpr WriteStep kGroup05[] = {
    {kAll, K::Run, 0, 2}, {kAll, K::Run, 17, 19}, {kAll, K::Run, 36, 13},
};

constexpr std::uint8_t k0125 = ModeMask(0, 1, 2, 5);
// 06-01 to 06-15 go in every mode; 06-00 is left out in modes 3 and 5, and 06-16 to 06-47 in modes
// 3 and 4.
constexpr WriteStep kGroup06[] = {
    {ModeMask(0, 1, 2, 4), K::Run, 0, 1},
    {kAll, K::Run, 1, 3},
    {kAll, K::Run, 4, 4},
    {kAll, K::Run, 8, 4},
    {kAll, K::Run, 12, 4},
    {k0125, K::Run, 16, 1},
    {k0125, K::Run, 17, 19},
    {k0125, K::Run, 36, 12},
};

// 07-09 goes in the run of modes 0 to 3 and alone in modes 4 and 5.
constexpr WriteStep kGroup07[] = {
    {kAll, K::Run, 0, 3},
    {k0123, K::Run, 6, 4},
    {ModeMask(4, 5), K::Single, 9},
    {kAll, K::Single, 13},
    {ModeMask(2), K::Run, 14, 2},
    {kAll, K::Single, 16},
    {ModeMask(5), K::Single, 18},
    {ModeMask(0, 2, 5), K::Run, 19, 6},
    {ModeMask(1, 3, 4), K::Single, 22, 2},
    {ModeMask(1), K::Single, 24},
    {kAll, K::Run, 25, 1},
    {ModeMask(2, 5), K::Single, 26, 2},
};

// 08-23 to 08-25 are reached in every mode, but by two routes: within the run 20 to 25 in modes 0,
// 1, 2 and 5, and by the last step in modes 3 and 4.
constexpr WriteStep kGroup08[] = {
    {kAll, K::Single, 0},      {k0125, K::Single, 1, 3}, {kAll, K::Run, 5, 2},   {kAll, K::Run, 8, 3},
    {kAll, K::Run, 13, 2},     {kAll, K::Single, 15},    {kAll, K::Single, 16},  {kAll, K::Run, 17, 2},
    {kAll, K::Single, 19},     {k0125, K::Run, 20, 6},   {ModeMask(3, 4), K::Single, 23, 3},
};

// 09-00 and 09-02 to 09-04 have a text format but no step, so they are never written from here.
constexpr WriteStep kGroup09[] = {
    {kAll, K::Single, 6}, {kAll, K::Single, 7}, {kAll, K::Single, 9},
};

constexpr WriteStep kGroup10[] = {
    {kAll, K::Run, 0, 4}, {kAll, K::Single, 4, 4}, {kAll, K::Run, 9, 6}, {kAll, K::Run, 17, 4}, {kAll, K::Run, 23, 7},
};

// The run 2 to 10 of modes 0 and 1 is broken up for modes 2 to 5, which leave out 11-03.
constexpr WriteStep kGroup11[] = {
    {kAll, K::Single, 0},
    {k01, K::Run, 2, 9},
    {k2345, K::Single, 2},
    {k2345, K::Run, 4, 7},
    {kAll, K::Single, 11},
    {k01, K::Single, 12},
    {ModeMask(0), K::Run, 18, 6},
    {ModeMask(0), K::Run, 29, 1},
    {k01, K::Single, 33},
    {k01, K::Run, 34, 3},
    {k01, K::Single, 37, 4},
    {kAll, K::Single, 41, 2},
    {kAll, K::Run, 43, 6},
    {ModeMask(0), K::Single, 51},
    {ModeMask(3, 4), K::Single, 52, 2},
    {kAll, K::Single, 54, 3},
    {kAll, K::Single, 58},
};

constexpr WriteStep kGroup12[] = {
    {kAll, K::Run, 1, 2},
};

// 13-06 appears twice: first among the parameters 5 and 6, then as a ReadBack step after the run 7
// to 9. Keep that order, since the read-back concerns a parameter listed before it.
constexpr WriteStep kGroup13[] = {
    {kAll, K::Single, 5, 2}, {kAll, K::Run, 7, 3}, {kAll, K::ReadBack, 6}, {kAll, K::Single, 10},
};

constexpr WriteStep kGroup14[] = {
    {kAll, K::Run, 0, 16}, {kAll, K::Run, 16, 16}, {kAll, K::Run, 32, 16},
};

// Mode 5 starts its run at 16-05 and so leaves out 16-04, which the other modes write.
constexpr WriteStep kGroup16[] = {
    {kAll, K::Run, 0, 3},     {kAll, K::Single, 3}, {ModeMask(0, 1, 2, 3, 4), K::Run, 4, 2},
    {ModeMask(5), K::Run, 5, 1}, {kAll, K::Single, 6}, {kAll, K::Run, 7, 2},
    {kAll, K::Single, 9},
};

// 17-07 is written only in modes 1 and 3, whose run is one longer; modes 4 and 5 write nothing
// here.
constexpr WriteStep kGroup17[] = {
    {k0123, K::Run, 0, 1}, {ModeMask(0, 2), K::Run, 3, 4}, {ModeMask(1, 3), K::Run, 3, 5},
};

// Modes 1, 4 and 5 have no step in this group.
constexpr WriteStep kGroup18[] = {
    {ModeMask(0), K::Run, 1, 4}, {ModeMask(2), K::Run, 0, 3}, {ModeMask(3), K::Run, 0, 1},
};

constexpr WriteStep kGroup19[] = {
    {k01, K::Run, 0, 8},
};

// 20-01 to 20-03 are written in no mode.
constexpr WriteStep kGroup20[] = {
    {ModeMask(1), K::Run, 5, 3},       {ModeMask(1), K::Single, 15},  {ModeMask(1), K::Run, 19, 13},
    {k2345, K::Single, 4},             {k2345, K::Run, 7, 1},         {ModeMask(2, 5), K::Run, 8, 11},
    {ModeMask(3, 4), K::Run, 8, 1},    {ModeMask(3, 4), K::Run, 19, 11},
};

// Mode 3 covers the group in a fixed split of six runs.
constexpr WriteStep kGroup21[] = {
    {ModeMask(3), K::Run, 0, 5},   {ModeMask(2, 3, 5), K::Run, 5, 4}, {ModeMask(3), K::Run, 9, 1},
    {ModeMask(3), K::Run, 10, 9},  {ModeMask(3), K::Run, 19, 8},      {ModeMask(3), K::Run, 27, 15},
};

constexpr WriteStep kGroup22[] = {
    {ModeMask(4, 5), K::Run, 1, 1}, {ModeMask(4, 5), K::Run, 3, 4}, {ModeMask(4, 5), K::Run, 13, 1},
};

} // namespace

// The spans point at constants of static storage, so they stay valid for the whole run. Group 15
// and numbers outside 0 to 22 give an empty span, which a loop simply passes over.
std::span<const WriteStep> WriteProgram(int group)
{
    switch (group) {
    case 0: return kGroup00;
    case 1: return kGroup01;
    case 2: return kGroup02;
    case 3: return kGroup03;
    case 4: return kGroup04;
    case 5: return kGroup05;
    case 6: return kGroup06;
    case 7: return kGroup07;
    case 8: return kGroup08;
    case 9: return kGroup09;
    case 10: return kGroup10;
    case 11: return kGroup11;
    case 12: return kGroup12;
    case 13: return kGroup13;
    case 14: return kGroup14;
    case 16: return kGroup16;
    case 17: return kGroup17;
    case 18: return kGroup18;
    case 19: return kGroup19;
    case 20: return kGroup20;
    case 21: return kGroup21;
    case 22: return kGroup22;
    default: return {};
    }
}

bool WritesParameter(int group, int parameter, int controlMode)
{
    // Also keeps the shift below within the mask's mode bits.
    if (controlMode < 0 || controlMode > 5)
        return false;
    for (const WriteStep& step : WriteProgram(group)) {
        // The range is half open: first 6 with count 4 covers 6 to 9. For 07-09 in mode 4 that run
        // fails on its mask, and the single step for modes 4 and 5 matches instead. The step's
        // kind is not looked at.
        if ((step.modes & (1u << controlMode)) && parameter >= step.first && parameter < step.first + step.count)
            return true;
    }
    return false;
}

} // namespace orca
