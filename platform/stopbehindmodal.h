#pragma once
// While a failure's message shows, its modality keeps the user's presses
// from the windows behind it. A press there on a STOP (its control or
// picture key), or a STOP's shortcut typed in the message, is not lost:
// it is handed to the one who says the failure, who can give it to the
// STOP. The message itself appears where it covers no STOP, so that a
// press meant for a STOP as it appears still finds the STOP.
#include "platform/stopinput.h"

#include <QPoint>

#include <functional>

class QWidget;
class QWindow;

// While one lives, pressed gets each STOP pressed behind a modal window:
// what the STOP stops, and take, which gives the STOP the press as the
// user made it. Anything else stays held back by the modal window. The one
// made last of those alive gets the presses.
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
// A press of the left button that the window system brought to window, at
// the screen point global, while a modal window kept it from there (read
// from the window system's own events; tests call it as one).
void PressBehindModal(QWindow* window, const QPoint& global);
// The window (a failure's message) is placed, each time it appears and
// now if it shows (it grew), where it covers no STOP shown.
void KeepStopsUncovered(QWidget* window);
} // namespace StopInput
