#pragma once
// The page of parameter group 13 (maintenance).
#include "params/parampage.h"

namespace wren {

// 13-00 to 13-08: the drive's rating, version and latest fault, shown and
// never written (the fault list's items stand for codes with gaps); the run
// time, its mode and the parameter lock; the password 13-07, masked, whose
// button sends the user to the password commands; the factory reset 13-08,
// whose items stand for 0, 1150 and 1160, stored in five digits as a Read
// shows it. Every written row needs every drive stopped.
extern const PageDef CWrenPage13a;

} // namespace wren
