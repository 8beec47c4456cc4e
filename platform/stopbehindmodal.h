#pragma once
// While a failure is met, from its first take-in to its message's close, a
// modal window (the failure's message, or one already open) keeps the
// user's presses from the windows behind it. A press there on a STOP (its
// control or picture key, by a click or a touch), or a STOP's shortcut
// typed in the modal window, is not lost: it is handed to the one who
// meets the failure, who can give it to the STOP. Input is read as the
// window system brings it, where its own window says it landed, so any
// desktop scale, screen and window system is read alike. A modal window
// shown meanwhile takes no key or press made before it could be seen: till
// a moment after it appears, such input is judged as in the wait. The
// message itself appears where it covers no STOP (nor, where the screen has
// room, the controls beside it) and stays on the screen, so that a press
// meant for a STOP as it appears still finds the STOP.
#include "platform/stopinput.h"

#include <QPointF>

#include <functional>

class QWidget;
class QWindow;

// While one lives, pressed gets each STOP pressed behind a modal window, or
// chosen by a key made before a modal window shown since could be seen:
// what the STOP stops, and take, which gives the STOP the press as the
// user made it. Anything else stays held back by the modal window, or is
// dropped. The one made last of those alive gets the presses.
class StopsBehindModal {
public:
    using Pressed = std::function<void(StopInput::Stops stops, const std::function<void()>& take)>;
    explicit StopsBehindModal(Pressed pressed);
    ~StopsBehindModal();
    StopsBehindModal(const StopsBehindModal&) = delete;
    StopsBehindModal& operator=(const StopsBehindModal&) = delete;
    const Pressed& Taker() const { return m_pressed; }

private:
    Pressed m_pressed;
};

namespace StopInput {
// A press of the left button (or a touch) that the window system brought
// to window, at the point pressed of it (the window's own coordinates, in
// the toolkit's units), while a modal window kept it from there.
void PressBehindModal(QWindow* window, const QPointF& pressed);
// The window (a failure's message) is placed, each time it appears and
// now if it shows (it grew), on its screen where it covers no STOP shown.
void KeepStopsUncovered(QWidget* window);
} // namespace StopInput
