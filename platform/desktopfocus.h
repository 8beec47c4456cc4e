#pragma once
// Who holds the desktop's keyboard focus: a window of ours, no program at
// all (a dialog of ours closed while a request blocked, and the window
// system left it nowhere), or another program. Keys typed while another
// program held it were meant for that program, even where a window of
// ours takes the focus as they are typed.
#include <optional>

namespace DesktopFocus {
enum class Holder { Ours, Nobody, OtherProgram };

// Asked of the window system where it can tell (X11); elsewhere a focus
// none of our windows holds counts as held by no program.
Holder Now();

// Tests: the window system's answer in place of asking it (none: ask).
void SetAnswerForTests(std::optional<Holder> answer);
} // namespace DesktopFocus
