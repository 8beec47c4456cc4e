#pragma once
// What the coils of a program tell before it is saved or written and after
// it was read: an output that must be unique (T, C, G, F, AS, MD) driven by
// two coils, and the function blocks the program uses.
#include "ladder/ladderprogram.h"

#include <QString>

// The text of the first coil that repeats an earlier one ("AS01", " T03"),
// in program-line order; "" when none does. Q and M coils may repeat.
QString FindReusedCoil(const LadderProgram& program);

// Recomputes m_UsedBlocks from the coils of the 80 lines. A coil whose
// number lies outside its table marks nothing.
void MarkUsedBlocks(LadderProgram& program);
