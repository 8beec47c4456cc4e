#pragma once
// An F block keeps its Set and Seg frequencies as digits of a unit the
// record does not hold (0.01 Hz or 0.1 Hz): the project's, or the drive's a
// transfer talks to. Moving the records to another unit rewrites the digits
// so that each constant stays the frequency it was, and lists those that
// cannot.
#include "ladder/blockconstants.h"
#include "ladder/ladderprogram.h"

#include <QString>

#include <bitset>
#include <vector>

using FBlocks = std::array<FBlock, 8>;
// Which of the eight records (bit n-1: Fn).
using FBlockSet = std::bitset<8>;
constexpr FBlockSet kEveryFBlock {0xFF};
// The F blocks the program's used-block flags name.
FBlockSet UsedFBlocks(const LadderProgram& program);

// A constant frequency a move of unit does not carry as it is: rounded to
// the new unit's step, or beyond what a record holds there.
struct MovedFrequency {
    int block; // 1..8
    BlockField field; // Set or Seg
    int before; // hundredths of a hertz
    int after;  // hundredths of a hertz in the new unit; -1: beyond what it holds
    bool Holdable() const { return after >= 0; }
};

// The most digits a record keeps.
constexpr int kMostFBlockDigits = 99999;

// The records of `which` with their constant frequencies moved from a unit
// of fromDecimals to toDecimals (1: 0.1 Hz, 2: 0.01 Hz), rounded to the
// nearest step where the new unit is coarser; *changed gets every constant
// that does not stay the frequency it was, and every one beyond toMost
// digits of the new unit (such a record keeps its old digits). References,
// digits that are no number and the other records stay as they are.
FBlocks MoveFrequencyUnit(const FBlocks& blocks, int fromDecimals, int toDecimals,
                          std::vector<MovedFrequency>* changed = nullptr, FBlockSet which = kEveryFBlock,
                          int toMost = kMostFBlockDigits);

// "50.05 Hz": hundredths of a hertz in the decimals of a unit.
QString FrequencyInUnit(int hundredths, int decimals);
// "F1 Set: 50.05 Hz -> 50.1 Hz", one line per constant, the field named by
// the tool's text firstFieldName + field; "F1 Set: 50.05 Hz" alone for a
// constant beyond five digits, or when the new value is not to be shown.
QString MovedFrequencyLines(const std::vector<MovedFrequency>& moved, int fromDecimals, int toDecimals,
                            unsigned firstFieldName, bool showNew = true);
