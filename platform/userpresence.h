#pragma once
// Whether the user is at the tool, and whether input the window system
// brings to a window of ours is the user's, told by the user's own input as
// the X server reports it: a key goes where X's keyboard is, a click where
// the pointer is. The server's raw input (every key, click and touch, made
// wherever) is read on a connection and a thread of their own, in order
// with the keyboard's moves to and from our windows, so that each is judged
// as it is made, also while the tool blocks on the drive.
//  - Input X delivers to a window of ours is the user's, unless that window
//    took the keyboard without the user since the user's last input went
//    elsewhere (the keyboard is then given back where it was), or it is a
//    click on a window that appeared under a resting pointer. A click on a
//    window that takes no keyboard (an on-screen keyboard, a dock) or on
//    the bare desktop leaves the keyboard, and the user, where they were.
//  - Only the user moves the keyboard to a window of ours: a click on it,
//    the pointer moved onto it where keys follow the pointer, the window
//    manager's activation after the user's key chord (Alt+Tab) or a
//    pager's request, or the tool while the user's last input was at it.
//  - The launcher and the tool it started are one tool to the user.
#include <cstdint>
#include <optional>
#include <vector>

class QWidget;
class QWindow;

namespace UserPresence {
// Watched from the program's start, which counts as the user's input at
// the tool until the user makes input elsewhere.
void Start();

// True while the user's last input was at the tool. Where the window
// system does not tell (no X11, no XInput 2.2), the keyboard held by
// another program as now counts as away.
bool AtTool();

// Whether input X delivered to a window of ours at the server's time is
// the user's: a key pressed or let go (its keycode), a press of a button
// (1-3, 4-7 the wheel's; 0 any wheel's).
bool KeyIsUsers(std::uint32_t time, std::uint32_t keycode, bool press);
bool PressIsUsers(std::uint32_t time, std::uint32_t button);

// No window manager runs and X gives the keys to the window under the
// pointer: the tool takes no explicit focus then.
bool KeysFollowPointer();

// The window of ours that holds X's keyboard, given to it by the user or
// the tool while the user was at it; none where none does so.
QWindow* KeyboardWindow();

// Raises a window of ours that the tool brings up itself, its own tool
// windows kept above it, and gives it the keyboard, only while the user is
// at the tool; where keys follow the pointer it takes no explicit focus.
void Activate(QWidget* window);

// What the platform tells the watch of our top-level windows as they show,
// before they are mapped: a pointer at rest since never aimed at one, but
// a popup (a menu, a list), which the user's own input opened there.
void Shown(const QWindow* window);

// A program of the family (the launcher that started this one, a tool it
// started): input at its windows is input at the tool.
void AddRelated(std::int64_t pid);
// The launcher's process id, in the environment of the tools it starts.
inline constexpr char kLauncherPidVariable[] = "PARAMATE_LAUNCHER_PID";

// Tests: the user's place in place of the window system's (none: ask), and
// whether keys follow the pointer. Input reaching a window of ours is the
// user's where the user is at the tool.
void SetAnswerForTests(std::optional<bool> atTool, bool keysFollowPointer = false);

// A watch of the X server on a connection of its own, for the client whose
// resource ids have the base given: what the functions above ask. Tests run
// one against an X server of their own.
class X11Watch {
public:
    // Null where the server has no XInput 2.2.
    static X11Watch* Start(const char* display, std::uint32_t oursBase, const std::vector<std::int64_t>& related = {});
    virtual ~X11Watch() = default;
    virtual bool AtTool() = 0;
    virtual bool KeyIsUsers(std::uint32_t time, std::uint32_t keycode, bool press) = 0;
    virtual bool PressIsUsers(std::uint32_t time, std::uint32_t button) = 0;
    virtual bool KeysFollowPointer() = 0;
    virtual std::uint32_t KeyboardWindow() = 0;
    virtual void Shown(std::uint32_t window, bool popup = false) = 0;
    virtual void AddRelated(std::int64_t pid) = 0;
    // Tests: every event the server had sent when asked is judged.
    virtual void Sync() = 0;
};
} // namespace UserPresence
