#pragma once
// The page of parameter group 09 (the serial link).
#include "params/parampage.h"

namespace lynx {

// 09-00 to 09-09: the station, protocol, baud rate and framing as the
// project holds them (shown, never written: their buttons ask for the
// station and then refuse), then the link-loss time and action, the reply
// delay and the frame gap, written whether the drive runs or not.
extern const PageDef CLynxPage09a;

} // namespace lynx
