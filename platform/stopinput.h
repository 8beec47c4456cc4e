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
#include <QList>
#include <QPoint>
#include <QPointF>
#include <QRegion>

#include <optional>

class QAction;
class QKeySequence;
class QMenu;
class QMenuBar;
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
// Such a popup holding a STOP: a menu with a STOP item (or a submenu with
// one), a toolbar's overflow showing a STOP.
bool StopPopupOpen();
// A menu with a STOP item, or a submenu with one.
bool MenuHoldsStop(const QMenu* menu);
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
// What a STOP's control (its button, command or a tool button of its
// command) stops; none for any other control.
std::optional<Stops> WhatStops(const QObject* control);
// A press that landed on a STOP the input hold never saw (a window a modal
// one blocks): noted as one the hold saw.
void NoteLandedOnStop(Stops stops);
// The widget a press landed on, and where on it.
struct Landing {
    QWidget* widget = nullptr;
    QPoint at;
};
// A press at a point of a window of ours, in its own coordinates: the
// widget there, or the window.
Landing LandedIn(QWidget* window, const QPointF& at);
// Where a window lies in the window system's pixels, which run on across
// screens of any scale as the toolkit's global positions do not; a menu
// closed since has no native window: where its own geometry puts it there.
QPointF NativeOrigin(const QWindow* window);
// What the STOP a press landed on stops: a STOP's control or picture key,
// or a STOP item of a menu shown there; none elsewhere.
std::optional<Stops> StopAt(const Landing& landed);
// Tab (forward) or Backtab (back) outside a menu; none for any other key.
std::optional<bool> TabDirection(int key, Qt::KeyboardModifiers modifiers);
// Tab's way through the controls of window, without the key reaching one:
// the focus moves to the next (or previous) control that Tab reaches.
void MoveFocusAsTab(QWidget* window, bool forward);
// The keys that choose the focused control or a menu's current item.
bool ChoosesCurrent(int key);
// The keys that only move through, open or close menus.
bool MovesInMenu(int key);
// The item of a menu or menu bar whose mnemonic is key; several or none:
// no item, and the key only moves among them.
QAction* ByMnemonic(const QList<QAction*>& items, const QKeySequence& key);
// A menu's letter: a letter or digit with Alt (a menu bar's title) or
// alone or with Alt (an item of an open menu), as its mnemonic; none for
// other keys.
std::optional<QKeySequence> MenuLetter(int key, Qt::KeyboardModifiers modifiers, bool withAlt);
// The title a menu bar's letter opens on the way to a STOP, and its bar.
struct MenuTitle {
    QMenuBar* bar = nullptr;
    QAction* title = nullptr;
};
// For keys meant for window: the title of its menu bar. With no window
// (none of ours had the keys: the window system left the focus nowhere, as
// when a dialog closed while a request blocked, or gave it to a window now
// gone), the title of the one shown menu bar that has it. None where its
// menu holds no STOP.
MenuTitle StopMenuTitle(const QWidget* window, const QKeySequence& letter);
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
