#pragma once
// While a failed request of the drive link is being decided, the user's
// input reaches only a STOP: the controls and commands marked as one where
// they are built. A menu opened from the menu bar (a click or its key), a
// toolbar's or the menu bar's overflow, and Tab are ways to a STOP: what
// only opens, moves through or closes them goes, of their items only a STOP
// triggers, and Tab moves the focus without reaching the widget. Any other
// press, key, shortcut, wheel turn, context menu or window close is
// dropped, as the failure's message would drop it, so no command runs
// inside the failure. Paint, timers and queued calls are no input and
// still run; input a program sends itself is let through.
#include <QPoint>

class QObject;

namespace StopInput {
// A STOP's button, picture or command action: its input is let through.
void Mark(QObject* control);
bool IsMarked(const QObject* control);
// A menu is open (a popup menu, or a toolbar's overflow shown): the user
// may be on the way to a STOP in it.
bool MenuOpen();
// A STOP button is pressed and not yet released: its click is on the way.
bool StopHeldDown();
// A timer that opens, moves or closes a menu or an overflow, Qt's
// animations of them included: it runs while others are held.
bool IsMenuTimer(const QObject* receiver);
} // namespace StopInput

// A widget that draws STOP keys of its own (a keypad's picture): a click
// there is a STOP's.
class StopAreas {
public:
    virtual bool IsStopAt(const QPoint& point) const = 0;

protected:
    ~StopAreas() = default;
};

// Input is held to the STOPs while one of these lives, however many
// overlap. A modal window opened since the first (a STOP's own question
// or message) takes its input as usual.
class StopOnlyInput {
public:
    StopOnlyInput();
    ~StopOnlyInput();
    StopOnlyInput(const StopOnlyInput&) = delete;
    StopOnlyInput& operator=(const StopOnlyInput&) = delete;
};
