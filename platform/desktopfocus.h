#pragma once
// Who holds the desktop's keyboard, and what lies under the pointer, as the
// X server tells it: a window of ours, no program at all (a dialog of ours
// closed while a request blocked, and the window system left it nowhere),
// or another program.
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

// Whether the window can be seen: mapped with every window around it (its
// window manager's frame too), not only told it is exposed.
bool OnScreen(const QWindow* window);
bool OnScreenX11(xcb_connection_t* connection, std::uint32_t window);

// The atoms these ask of a server, interned once per connection by whoever
// holds it.
struct X11Atoms {
    std::uint32_t supportingWmCheck = 0;
    std::uint32_t activeWindow = 0;
    std::uint32_t wmPid = 0;
    std::uint32_t wmProtocols = 0;
    std::uint32_t wmTakeFocus = 0;
    static X11Atoms Intern(xcb_connection_t* connection);
};

// The running window manager's check window: the one the root names that
// names itself too (a manager that ended leaves the root's property behind,
// naming a window gone or another client's); none without one.
std::uint32_t ManagerCheckX11(xcb_connection_t* connection, const X11Atoms& atoms);
// The resource id base of that window's client; 0 without a manager.
std::uint32_t ClientBaseX11(xcb_connection_t* connection, std::uint32_t window);

// The X answer for the client of that connection as "ours" (tests with an X
// server of their own ask it so), or for the client whose resource ids have
// the base given (a connection of our own watching for another).
Keyboard AskX11(xcb_connection_t* ours);
Keyboard AskX11(xcb_connection_t* connection, std::uint32_t oursBase);
Keyboard AskX11(xcb_connection_t* connection, std::uint32_t oursBase, const X11Atoms& atoms, std::uint32_t managerBase);
// The client's top-level window under the pointer, looked for inside a
// window manager's frame (its title bar included); none over a root or a
// window of the manager's own.
std::uint32_t TopLevelUnderPointerX11(xcb_connection_t* connection, std::uint32_t managerBase);
// Whether a client's top-level window takes the keyboard: not one the
// window manager never manages, nor one whose hints refuse input (an
// on-screen keyboard, a dock), unless it takes the focus itself.
bool TakesKeyboardX11(xcb_connection_t* connection, std::uint32_t window, const X11Atoms& atoms);
// A property of a window that holds one window or number; none where it is
// not set, or the window is gone.
std::optional<std::uint32_t> CardinalPropertyX11(xcb_connection_t* connection, std::uint32_t window, std::uint32_t atom,
                                                 std::uint32_t type);
// The keyboard set back where it was, from a window of ours that took it
// since: false where it cannot be (the window is gone, or unknown).
bool GiveBackX11(xcb_connection_t* connection, const Keyboard& before);

// The toolkit's own X connection; none where it does not run on X11.
xcb_connection_t* QtConnection();

} // namespace DesktopFocus
