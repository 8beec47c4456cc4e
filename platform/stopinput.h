#pragma once
// While a failed request of the drive link is being decided, the user's
// input reaches only a STOP: the controls and commands marked as one where
// they are built. A menu opened from the menu bar (a click or its key), a
// toolbar's or the menu bar's overflow, any other popup open (a list, a
// completer) and Tab are ways to a STOP: what only opens, moves through or
// closes them goes, of their items only a STOP triggers, and Tab moves the
// focus without reaching the widget. Any other press, key, shortcut, wheel
// turn, context menu or window close is dropped, as the failure's message
// would drop it, so no command runs inside the failure. Paint, timers and
// queued calls are no input and still run; input a program sends itself is
// let through. A press that landed on a STOP is remembered, so that one the
// STOP did not get can be said.
#include <QPoint>
#include <QRegion>

#include <functional>
#include <optional>

class QObject;
class QWidget;
class QWindow;

namespace StopInput {
// What a STOP stops: a drive's motor (a panel's or keypad's STOP) or the
// logic a drive runs (a ladder's Stop).
enum class Stops { Motor, Logic };
// A STOP's button, picture or command action: its input is let through.
void Mark(QObject* control, Stops stops = Stops::Motor);
bool IsMarked(const QObject* control);
// A popup is open (a menu, a list, a toolbar's overflow shown): the user
// may be on the way to a STOP in it or past it.
bool PopupOpen();
// Since input was first held, or this was last asked: what the STOPs stop
// that a press, click or key landed on (a STOP's control, a STOP item of an
// open menu, the focused STOP's key, a STOP's shortcut), whether or not the
// STOP got it; none when no press landed on one. Forgotten once read: a
// STOP sent has taken what landed.
std::optional<Stops> TakeLandedOnStop();
// A STOP button is pressed and not yet released: its click is on the way.
bool StopHeldDown();
// A timer that opens, moves or closes a menu, a list or an overflow, Qt's
// animations of them and the short one-shot pauses Qt's widgets wait out
// in a loop of their own (a list flashing the item it closes on) included:
// it runs while others are held.
bool IsMenuTimer(const QObject* receiver);
// A press of the left button that the window system brought to window, at
// the screen point global, while a modal window kept it from there (read
// from the window system's own events; tests call it as one).
void PressBehindModal(QWindow* window, const QPoint& global);
// The window (a failure's message) is placed, each time it appears and
// now if it shows (it grew), where it covers no STOP shown: a press meant
// for a STOP as the message appears finds the STOP, not the message.
void KeepStopsUncovered(QWidget* window);
} // namespace StopInput

// A widget that draws STOP keys of its own (a keypad's picture): a click
// there is a STOP's.
class StopAreas {
public:
    virtual bool IsStopAt(const QPoint& point) const = 0;
    // Where the STOP keys are drawn, in the widget's coordinates.
    virtual QRegion StopRegion() const = 0;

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

// While a failure's message shows, its modality keeps the user's presses
// from the windows behind it. A press there on a STOP (its control or
// picture key), or a STOP's shortcut typed in the message, is not lost:
// pressed gets what the STOP stops and take, which gives the STOP the
// press as the user made it. Anything else stays held back by the
// message. The one made last of those alive gets the presses.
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
