#pragma once
// Who holds the desktop's keyboard: a window of ours, no program at all (a
// dialog of ours closed while a request blocked, and the window system left
// it nowhere), or another program. Keys typed while another program held it
// were meant for that program, even where a window of ours takes the focus
// as they are typed.
#include <cstdint>
#include <optional>

class QWindow;
struct xcb_connection_t;

namespace DesktopFocus {
enum class Holder { Ours, Nobody, OtherProgram };

// Where the keyboard goes now, and to whom: enough to give it back.
struct Keyboard {
    Holder holder = Holder::Nobody;
    // The window system's own focus (an X window, or PointerRoot), and where
    // it reverts to; none where the window system does not tell.
    std::uint32_t focus = 0;
    std::uint8_t revertTo = 0;
    bool known = false;
    // The top-level window that gets the keys (by the pointer where X
    // focuses by it); none where no client's window gets them.
    std::uint32_t window = 0;
    // X focuses by the pointer (PointerRoot, or a root window).
    bool byPointer = false;
};

// Asked of the window system where it can tell (X11: its focus window, the
// window manager's active one, and where X focuses by the pointer the
// window under it); elsewhere a focus none of our windows holds counts as
// held by no program.
Keyboard Now();
inline Holder HolderNow() { return Now().holder; }

// The keyboard set back where it was, from a window of ours that took it
// since: false where it cannot be (the window is gone, or unknown).
bool GiveBack(const Keyboard& before);

// Whether the window can be seen: mapped with every window around it (its
// window manager's frame too), not only told it is exposed.
bool OnScreen(const QWindow* window);
bool OnScreenX11(xcb_connection_t* connection, std::uint32_t window);

// The X answer for the client of that connection as "ours" (tests with an X
// server of their own ask it so), or for the client whose resource ids have
// the base given (a connection of our own watching for another).
Keyboard AskX11(xcb_connection_t* ours);
Keyboard AskX11(xcb_connection_t* connection, std::uint32_t oursBase);
// The client's top-level window under the pointer, looked for inside a
// window manager's frame (its title bar included); none over a root or a
// window of the manager's own.
std::uint32_t TopLevelUnderPointerX11(xcb_connection_t* connection);
// A property of a window that holds one window; none where it is not set.
std::uint32_t WindowPropertyX11(xcb_connection_t* connection, std::uint32_t window, const char* name);
bool GiveBackX11(xcb_connection_t* ours, const Keyboard& before);

// The toolkit's own X connection; none where it does not run on X11.
xcb_connection_t* QtConnection();

// Tests: the window system's answer in place of asking it (none: ask), and
// what is told when the keyboard is given back.
void SetAnswerForTests(std::optional<Holder> answer);
void SetGiveBackForTests(bool (*giveBack)(const Keyboard& before));
} // namespace DesktopFocus
