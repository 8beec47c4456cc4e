#pragma once
// The unit of the ladder program's F block frequencies. The records keep
// digits only; what they mean is the project's 00-31, saved with the
// program: 0.1 Hz where it is non-zero, else 0.01 Hz. Whatever moves that
// unit moves the digits with it, so that a block keeps the frequency the
// user saw; a drive of another unit gets the digits of its own.
#include "ladder/frequencyunit.h"
#include "orca/paramtable.h"

#include <QString>

namespace orca {

// The F blocks' digit decimals of a 00-31: 1 (0.1 Hz) where it is non-zero.
int FrequencyDecimalsOf(int freqResolution);
// The project's 00-31 as a unit: 1 for 0.1 Hz, 0 for 0.01 Hz (also when its
// text is no value).
int ProjectFreqResolution(const ParamTable& params);

// Before F blocks move from one unit to the other (00-31 values): TRUE when
// every constant stays the frequency it was, or the user agreed to the
// rounding the move makes (asked with the constants named). FALSE after the
// refusal of a constant the new unit cannot hold (beyond the F page's range
// there), or on Cancel.
// Only the records of `which` move.
bool AgreeToFrequencyMove(const FBlocks& blocks, int fromResolution, int toResolution,
                          FBlockSet which = kEveryFBlock);
// The blocks in the new unit, as AgreeToFrequencyMove showed them.
void MoveFrequencies(FBlocks* blocks, int fromResolution, int toResolution, FBlockSet which = kEveryFBlock);

// What a Write refuses in the program whatever station it goes to: all but
// the F blocks' frequencies, which each station judges in its own unit
// (ProgramForStation). Empty when nothing.
QString ProgramRefusal(const LadderProgram& program);

// The program as a station of this 00-31 takes it: F blocks in its unit,
// every other part as it stands. Empty refusal when it goes; else why not,
// naming the station, the blocks and what to do (a constant the station's
// unit cannot carry exactly, or one beyond its range there).
struct StationProgram {
    FBlocks blocks;
    QString refusal;
};
StationProgram ProgramForStation(const LadderProgram& program, int programResolution, int station,
                                 int stationResolution);

} // namespace orca
