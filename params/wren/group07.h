#pragma once
// The page of parameter group 07 (start and stop).
#include "params/parampage.h"

namespace wren {

// 07-00 to 07-09: restart after a power loss, reset and power-up start,
// the delay and the DC brake. Every row needs every drive stopped. 07-09 is
// shown and written whatever the drive's version: the project always holds
// it (a drive below 0.400 reads and keeps it as 0).
extern const PageDef CWrenPage07a;

} // namespace wren
