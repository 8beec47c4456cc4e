#pragma once
// The pages of parameter group 20 (speed control); no page has hooks of its
// own.
#include "params/parampage.h"

namespace orca {

// 20-00 to 20-09. The gains and integral times 20-00 to 20-03 are shown,
// checked and stored but never written from the page: their buttons check
// the value, then answer that the parameter is read only. A text of 20-00
// or 20-02 beginning with '-' is kept.
extern const PageDef COrcaPage20a;
// 20-10 to 20-19: speed estimation, excitation and overspeed; 20-18 takes
// -10 to 10.
extern const PageDef COrcaPage20b;
// 20-20 to 20-29: speed deviation and the encoder; its whole numbers are
// exchanged before its decimals.
extern const PageDef COrcaPage20c;
// 20-30 and 20-31: the encoder gear ratio denominators.
extern const PageDef COrcaPage20d;

} // namespace orca
