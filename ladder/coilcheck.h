#pragma once
// The check before a program is saved or written: an output that must be
// unique (T, C, G, F, AS, MD) driven by two coils.
#include "ladder/ladderprogram.h"

#include <QString>

// The text of the first coil that repeats an earlier one ("AS01", " T03"),
// in program-line order; "" when none does. Q and M coils may repeat.
QString FindReusedCoil(const LadderProgram& program);
