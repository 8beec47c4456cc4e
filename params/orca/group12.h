#pragma once
// The pages of parameter group 12 (monitor parameters): one page whose first
// two rows are written, and five pages of values the drive reports.
#include "params/parampage.h"

namespace orca {

// 12-00 to 12-16: 12-00 as five decimal digits (stored as the digits,
// written as their number, refused beyond 65535) and 12-01 are written; the
// other rows are shown and stored, and their write buttons refuse them.
extern const PageDef COrcaPage12a;

// 12-17 to 12-66 (no 12-34): the texts the project holds, stored back as
// they stand; every write button refuses its row.
extern const PageDef COrcaPage12b;
extern const PageDef COrcaPage12c;
extern const PageDef COrcaPage12d;
extern const PageDef COrcaPage12e;
extern const PageDef COrcaPage12f;

} // namespace orca
