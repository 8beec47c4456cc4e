#pragma once
// Whether the user is at the tool, told by the user's own last key or
// click, as a desktop's focus-stealing prevention tells it: in which program
// it was made, not where the focus happens to be as a window appears (a
// window manager moves it as a window closes; the tool's own windows ask
// for it). The window system's raw input (every key and click the user
// makes, wherever it goes) is read on a connection of its own, in a thread
// of its own, so that each is judged as it is made, also while the tool
// blocks on the drive.
//  - A key is the tool's where a window of ours has the keyboard and the
//    user turned to it; another program's where another program has it.
//  - A click is where it lands: on a window of ours (its frame too) that
//    the pointer moved onto since it appeared, or on another program.
//  - The pointer moved onto a window, where X focuses by the pointer.
//  - A pager's (a task bar's) request to activate a window.
//  - The keyboard moved to another program, not by the window manager as
//    a window of ours closed; or to a window of ours after a key chord of
//    the user's (Alt+Tab) or by anyone but the tool itself.
#include <cstdint>
#include <optional>

class QWidget;
class QWindow;

namespace UserPresence {
// True while the user's last input was at the tool, or the user turned to
// it since. Where the window system does not tell (no X11, no XInput 2),
// the keyboard held by another program as now counts as away.
bool AtTool();

// Raises and activates a window of ours that the tool brings up itself
// only while the user is at the tool; otherwise leaves it where it is.
void Activate(QWidget* window);

// What the platform tells the watch of our top-level windows: shown (a
// pointer that has not moved since never aimed at it), asked by the tool
// to take the keyboard, hidden (the window manager moves the keyboard
// next, not the user).
void Shown(const QWindow* window);
void ActivationRequested(const QWindow* window);
void Hidden(const QWindow* window);

// Where the keyboard was last held by another program, to give it back to.
struct Elsewhere {
    std::uint32_t focus = 0;
    std::uint8_t revertTo = 0;
    bool known = false;
};
Elsewhere LastElsewhere();

// Tests: the answer in place of the window system's (none: ask).
void SetAnswerForTests(std::optional<bool> atTool);

// A watch of the X server on a connection of its own, for the client whose
// resource ids have the base given: what AtTool() asks. Tests run one
// against an X server of their own.
class X11Watch {
public:
    // Null where the server has no XInput 2.2.
    static X11Watch* Start(const char* display, std::uint32_t oursBase);
    virtual ~X11Watch() = default;
    // Judged up to every input the server had made when asked.
    virtual bool AtTool() = 0;
    virtual void Shown(std::uint32_t window) = 0;
    virtual void ActivationRequested(std::uint32_t window) = 0;
    virtual void Hidden(std::uint32_t window) = 0;
    virtual Elsewhere LastElsewhere() = 0;
};
} // namespace UserPresence
