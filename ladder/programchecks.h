#pragma once
// What the tools check of a ladder program before it leaves the PC or after
// it arrived: which function blocks its coils use, and coils that drive a
// block twice.
#include "ladder/ladderprogram.h"

#include <QString>

// Recomputes m_UsedBlocks from the coils of the 80 lines. A coil whose
// number lies outside its table marks nothing.
void MarkUsedBlocks(LadderProgram& program);

// The key of the first coil, in line order, that drives a timer, counter,
// comparator, F, AS or MD block already driven by an earlier line (" T03",
// "AS01"); empty when there is none. Q outputs and M relays may repeat.
QString FindReusedCoil(const LadderProgram& program);
