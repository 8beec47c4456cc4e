#pragma once
// Every window of ours as the window system brings it input: what the
// watch of the user's input (UserPresence) says the user did not make at
// it (keys reaching a window that took the keyboard without the user, a
// click on a window that appeared under a pointer at rest) reaches none.
// A window shown while the user is elsewhere asks for no keyboard; every
// dialog is transient for the window it belongs to. Every modal window as
// it appears (a question, a result, a failure, a dialog, a file chooser, a
// print dialog): whether the user was at the tool, and from when it could
// be seen. One minimised comes back at once: the tool waits on it. Watched
// from the application's start, in every program.
#include <QPointer>
#include <QWindow>
#include <qpa/qwindowsysteminterface_p.h>

namespace ModalWindows {
// How long after a window can be seen input that reaches it may still have
// been made before anyone saw it: a hand takes longer to answer.
constexpr int kUnseenMs = 300;

struct Appearance {
    QPointer<QWindow> window;
    // The window of ours that had the focus as it appeared.
    QPointer<QWindow> focusBefore;
    // The user was at another program as it appeared.
    bool typedElsewhere = false;
};

// The modal window shown, while input that reaches it may have been made
// before it could be seen; none after.
const Appearance* Unseen();
// How the window appeared last; none if it was never a modal window shown.
const Appearance* AppearanceOf(const QWindow* window);

// Sees the window system's input before the toolkit does, after the watch
// has dropped what was typed elsewhere: one at a time (a link failure's).
class InputJudge {
public:
    virtual ~InputJudge() = default;
    // True when the event goes no further.
    virtual bool Dropped(const QWindowSystemInterfacePrivate::WindowSystemEvent* event) = 0;
};
void SetInputJudge(InputJudge* judge);
} // namespace ModalWindows
