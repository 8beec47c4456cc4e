#pragma once
// What a write that sent 00-31 says of each drive's frequency unit: what
// was read from the drive. Definite where the drive answered the frame or a
// broadcast's read-back found the unit, "may" where that answer or
// read-back was lost, nothing where the drive was found without it.
#include "common/broadcastreadback.h"
#include "orca/groupwrite.h"

#include <QStringList>
#include <span>
#include <vector>

namespace orca {

// The drives a write moves the unit (00-31) of, and the unit it moves them to.
struct UnitMove {
    std::vector<int> stations;
    int unit = 0;
};

// The closing lines of a write to the station (0: a broadcast) that sent
// all it had to: movedId (0: none) for each drive of the move found holding
// the unit, a station by its answer, a broadcast's drive by its read-back
// (readBack: the drives that do not hold it all; null: none was read back,
// and each drive may hold it). A drive whose read-back went unanswered may
// hold it; one found without it is named only where it took frequencies
// sent for the new unit (the F blocks of a program it holds whole among
// them), with what they mean in the unit it has.
QStringList MovedUnitLines(unsigned movedId, int station, const UnitMove& move,
                           const std::vector<BroadcastMiss>* readBack);
// The closing lines of a write to the station that stopped after its 00-31
// frame, before the values that count in it, for each drive of the move:
// where the drive answered the frame, IDS_UNIT_MOVED when the program went
// whole before the stop (programWent: its F blocks in the new unit), else
// IDS_UNIT_MOVED_UNDER_ALL, which names the F blocks of any program it
// holds (the write did not read whether it holds one); IDS_UNIT_MAYBE_MOVED
// where the answer was lost; a broadcast that stopped read nothing back:
// each may hold it.
QStringList StoppedUnitLines(UnitFrame frame, int station, const UnitMove& move, bool programWent = false);

} // namespace orca
