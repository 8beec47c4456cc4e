#pragma once
// While a failed request of the drive link is being decided, the user's
// input reaches only a STOP: the controls and commands marked as one where
// they are built. Any other press, key, shortcut, wheel turn, context menu
// or window close is dropped, as the failure's message would drop it, so no
// command runs inside the failure. Paint, timers and queued calls are no
// input and still run; input a program sends itself is let through.
#include <QPoint>

class QObject;

namespace StopInput {
// A STOP's button, picture or command action: its input is let through.
void Mark(QObject* control);
bool IsMarked(const QObject* control);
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
