#include "platform/stopinput.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QPropertyAnimation>
#include <QThread>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>
#include <private/qhighdpiscaling_p.h>
#include <qpa/qplatformwindow.h>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {
const char* kStopProperty = "stopControl";
// What the STOPs that presses landed on stop, since input was first held.
std::optional<StopInput::Stops> g_landed;
// Qt's buttons that show what a toolbar, or a menu bar, has no room for.
const char* kOverflowButton = "qt_toolbar_ext_button";
const char* kMenuBarOverflowButton = "qt_menubar_ext_button";

// What the user does to a window; the rest is the program's own.
bool IsUserInput(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::Shortcut: // sent by the key map, never marked spontaneous
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ContextMenu:
    case QEvent::Close:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return event->spontaneous();
    default:
        return false;
    }
}

bool IsMouse(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return true;
    default:
        return false;
    }
}

// A STOP command's key pressed in a window: the window may be left
// inactive (no window manager after a dialog), when its widgets run their
// window's keys themselves.
const QAction* StopKeyOf(const QWidget* widget, const QEvent* event)
{
    if (!widget || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
        return nullptr;
    const QKeySequence pressed(static_cast<const QKeyEvent*>(event)->keyCombination());
    const QList<QAction*> keys = widget->window()->actions();
    const auto found = std::find_if(keys.begin(), keys.end(), [&pressed](const QAction* key) {
        return StopInput::IsMarked(key) && key->shortcut() == pressed;
    });
    return found == keys.end() ? nullptr : *found;
}

bool IsStopKey(const QWidget* widget, const QEvent* event) { return StopKeyOf(widget, event) != nullptr; }

std::optional<StopInput::Stops> MarkOf(const QObject* control)
{
    if (!control)
        return std::nullopt;
    switch (control->property(kStopProperty).toInt()) {
    case 1: return StopInput::Stops::Motor;
    case 2: return StopInput::Stops::Logic;
    default: return std::nullopt;
    }
}

// What a STOP's control stops, or a tool button's STOP command; none for
// any other control.
std::optional<StopInput::Stops> StopOf(const QObject* control)
{
    if (const std::optional<StopInput::Stops> stops = MarkOf(control))
        return stops;
    const auto* button = qobject_cast<const QToolButton*>(control);
    return button ? MarkOf(button->defaultAction()) : std::nullopt;
}

bool IsStopControl(const QObject* control) { return StopOf(control).has_value(); }

// The input is aimed at a STOP: its control, a tool button or key of a
// STOP command, or a STOP key of a picture.
bool AimedAtStop(QObject* receiver, const QEvent* event)
{
    if (IsStopControl(receiver) || IsStopKey(qobject_cast<const QWidget*>(receiver), event))
        return true;
    if (const auto* areas = dynamic_cast<const StopAreas*>(receiver))
        return IsMouse(event) && areas->IsStopAt(static_cast<const QMouseEvent*>(event)->position().toPoint());
    return false;
}

// What a menu item or menu bar title does when chosen: nothing (none, a
// separator, a disabled item), opens its menu, or runs a command; only a
// STOP's command may run.
bool RunsNoneButStop(const QAction* item)
{
    return !item || item->isSeparator() || !item->isEnabled() || item->menu() || StopInput::IsMarked(item);
}

// The menu or menu bar a menu was opened from.
const QWidget* OpenedFrom(const QMenu* menu)
{
    for (QObject* holder : menu->menuAction()->associatedObjects()) {
        if (holder != menu && (qobject_cast<QMenu*>(holder) || qobject_cast<QMenuBar*>(holder)))
            return static_cast<const QWidget*>(holder);
    }
    return nullptr;
}

// The item under the pointer: a release outside a menu is passed on to the
// menu or menu bar it was opened from.
const QAction* ItemUnder(const QMenu* menu, const QPoint& global)
{
    for (const QWidget* widget = menu; widget;) {
        const QPoint at = widget->mapFromGlobal(global);
        const auto* open = qobject_cast<const QMenu*>(widget);
        if (widget->rect().contains(at))
            return open ? open->actionAt(at) : static_cast<const QMenuBar*>(widget)->actionAt(at);
        widget = open ? OpenedFrom(open) : nullptr;
    }
    return nullptr;
}

using StopInput::ByMnemonic;

using StopInput::MovesInMenu;

using StopInput::ChoosesCurrent;

// A letter typed in a menu or in the menu bar picks an item by its
// mnemonic (as Alt+letter would); with Ctrl or Meta it is no letter.
std::optional<QKeySequence> TypedMnemonic(const QKeyEvent* key)
{
    const Qt::KeyboardModifiers held = key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier | Qt::AltModifier);
    if (held != Qt::NoModifier || key->text().size() != 1 || !key->text().front().isPrint())
        return std::nullopt;
    return QKeySequence::mnemonic(u'&' + key->text());
}

// In an open menu: hovering, pressing and moving go; a release or key
// that would choose an item goes only when the item is a STOP or runs
// nothing. A letter that is no item's passes on to the menu bar, whose
// letters only open menus.
bool MenuInputGoes(const QMenu* menu, const QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyRelease:
        return true;
    case QEvent::MouseButtonRelease:
        return RunsNoneButStop(
            ItemUnder(menu, static_cast<const QMouseEvent*>(event)->globalPosition().toPoint()));
    case QEvent::KeyPress: {
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (MovesInMenu(key->key()))
            return true;
        if (ChoosesCurrent(key->key()))
            return RunsNoneButStop(menu->activeAction());
        const std::optional<QKeySequence> letter = TypedMnemonic(key);
        return letter && RunsNoneButStop(ByMnemonic(menu->actions(), *letter));
    }
    default:
        return false;
    }
}

// On the menu bar: a title opens its menu, by a click, its Alt+letter or
// the keys; a title that is a command of its own runs only as a STOP.
bool MenuBarInputGoes(const QMenuBar* bar, const QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::KeyRelease:
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
        return RunsNoneButStop(bar->actionAt(static_cast<const QMouseEvent*>(event)->position().toPoint()));
    case QEvent::Shortcut: {
        const QAction* title = ByMnemonic(bar->actions(), static_cast<const QShortcutEvent*>(event)->key());
        return title && RunsNoneButStop(title);
    }
    case QEvent::KeyPress: {
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (ChoosesCurrent(key->key()))
            return RunsNoneButStop(bar->activeAction());
        return MovesInMenu(key->key()) || TypedMnemonic(key).has_value();
    }
    default:
        return false;
    }
}

// A popup that is no menu (a combo box's list, a completer) closes on a
// press outside it or Escape, as it would without a failure; moving the
// pointer or the highlight over it changes nothing. What would pick an
// item (a click in it, Enter) is dropped.
bool PopupInputGoes(const QWidget* popup, const QWidget* receiver, const QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::KeyRelease:
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
        return !popup->rect().contains(
            receiver->mapTo(popup, static_cast<const QMouseEvent*>(event)->position().toPoint()));
    case QEvent::KeyPress:
        return MovesInMenu(static_cast<const QKeyEvent*>(event)->key());
    default:
        return false;
    }
}

bool Within(const QWidget* widget, const QWidget* window)
{
    for (; widget; widget = widget->parentWidget()) {
        if (widget == window)
            return true;
    }
    return false;
}

// The popup open that is no menu, when the input goes to it.
const QWidget* OpenPopupOf(const QObject* receiver)
{
    const QWidget* popup = QApplication::activePopupWidget();
    if (!popup || qobject_cast<const QMenu*>(popup) || !receiver->isWidgetType())
        return nullptr;
    return Within(static_cast<const QWidget*>(receiver), popup) ? popup : nullptr;
}

bool IsOverflowButton(const QObject* receiver)
{
    return qobject_cast<const QToolButton*>(receiver)
           && (receiver->objectName() == QLatin1String(kOverflowButton)
               || receiver->objectName() == QLatin1String(kMenuBarOverflowButton));
}

// The input reaches its target: it is aimed at a STOP, or it only opens,
// moves through or closes a menu or an overflow on the way to one.
bool LetThrough(QObject* receiver, const QEvent* event)
{
    if (AimedAtStop(receiver, event))
        return true;
    if (const auto* menu = qobject_cast<const QMenu*>(receiver))
        return MenuInputGoes(menu, event);
    if (const auto* bar = qobject_cast<const QMenuBar*>(receiver))
        return MenuBarInputGoes(bar, event);
    if (const QWidget* popup = OpenPopupOf(receiver))
        return PopupInputGoes(popup, static_cast<const QWidget*>(receiver), event);
    return IsMouse(event) && IsOverflowButton(receiver);
}

// Tab or Backtab outside a menu: the keyboard's way to a STOP button.
std::optional<bool> TabDirection(const QWidget* widget, const QEvent* event)
{
    if (!widget || event->type() != QEvent::KeyPress || qobject_cast<const QMenu*>(widget)
        || qobject_cast<const QMenuBar*>(widget))
        return std::nullopt;
    const auto* key = static_cast<const QKeyEvent*>(event);
    return StopInput::TabDirection(key->key(), key->modifiers());
}

using StopInput::Landing;
using StopInput::LandedIn;

// A press that a window was brought outside what it shows (a popup holding
// the pointer): it lands in the window of ours shown under it, found
// through the window system's pixels, which run on across screens of any
// scale as the toolkit's global positions do not; a menu closed since (by
// that press, its release brought to it after) too.
Landing LandedUnder(const QWindow* from, const QPointF& at)
{
    const QPointF pixel = StopInput::NativeOrigin(from) + QHighDpi::toNativeLocalPosition(at, from);
    QWidget* window = QApplication::topLevelAt(QHighDpi::fromNativeGlobalPosition(pixel, from).toPoint());
    if (!window)
        return {};
    const QWindow* to = window->windowHandle();
    return LandedIn(window, QHighDpi::fromNativeLocalPosition(pixel - StopInput::NativeOrigin(to), to));
}

// A press read where the window it was brought to says it landed: in it,
// or under it.
Landing LandedOn(const QWidget* receiver, const QMouseEvent* press)
{
    QWidget* window = receiver->window();
    const QPointF at = receiver->mapTo(window, press->position());
    return window->rect().contains(at.toPoint()) ? LandedIn(window, at) : LandedUnder(window->windowHandle(), at);
}

using StopInput::StopAt;

// What the STOP a press, click or key lands on stops: the control or item
// under a button pressed or let go, the focused STOP or a menu's current
// STOP item for a choosing key, a STOP's shortcut.
std::optional<StopInput::Stops> StopLandedOn(const QObject* receiver, const QEvent* event)
{
    switch (event->type()) {
    case QEvent::Shortcut: return StopOf(receiver);
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        const auto* widget = qobject_cast<const QWidget*>(receiver);
        return widget ? StopAt(LandedOn(widget, static_cast<const QMouseEvent*>(event))) : std::nullopt;
    }
    case QEvent::KeyPress: {
        if (const QAction* stopKey = StopKeyOf(qobject_cast<const QWidget*>(receiver), event))
            return MarkOf(stopKey);
        const int key = static_cast<const QKeyEvent*>(event)->key();
        if (!ChoosesCurrent(key))
            return std::nullopt;
        if (const auto* menu = qobject_cast<const QMenu*>(receiver))
            return MarkOf(menu->activeAction());
        return StopOf(QApplication::focusWidget());
    }
    default:
        return std::nullopt;
    }
}

// The longest pause between two presses that is waited out again.
constexpr qint64 kLongestPauseMs = 300;

class StopFilter : public QObject {
public:
    StopFilter()
        : m_modalAtStart(QApplication::activeModalWidget())
    {
        // A toolbar's overflow opens at once, not after its animation: the
        // press that follows the click on it may already be waiting. One
        // still moving ends first, or its end would lay the toolbar out
        // again after the overflow opened.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* main = qobject_cast<QMainWindow*>(window);
            if (!main || !main->isAnimated())
                continue;
            for (QToolBar* bar : main->findChildren<QToolBar*>())
                FinishMoves(bar);
            main->setAnimated(false);
            m_animated.emplace_back(main);
        }
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~StopFilter() override
    {
        if (QCoreApplication* app = QCoreApplication::instance())
            app->removeEventFilter(this);
        for (const QPointer<QMainWindow>& main : m_animated) {
            if (main)
                main->setAnimated(true);
        }
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (IsPointerCrossingNow(receiver, event))
            return true;
        if (PicksInPopup(receiver, event)) {
            event->ignore();
            return true;
        }
        if (!IsUserInput(event))
            return false;
        auto* widget = qobject_cast<QWidget*>(receiver);
        // A window's input reaches its widgets, and is judged there.
        if (!widget && event->type() != QEvent::Shortcut) {
            WaitOutPause(event);
            if (auto* popup = qobject_cast<QWindow*>(receiver); popup && IsMouse(event) && IsClosedPopup(popup)) {
                PassOnFromClosedPopup(popup, static_cast<QMouseEvent*>(event));
                return true;
            }
            return false;
        }
        if (!InNewModal(widget) && (OpenedMenuOfAnInactiveWindow(event) || RanStopKeyOfAnInactiveWindow(event))) {
            event->accept();
            return true;
        }
        if (!Judge(receiver, event))
            return false;
        if (const std::optional<bool> forward = TabDirection(widget, event))
            StopInput::MoveFocusAsTab(widget->window(), *forward);
        // Dropped, and taken as handled: no parent gets it instead. A window
        // asked to close stays open.
        event->setAccepted(event->type() != QEvent::Close);
        return true;
    }

private:
    // Whether the user's input to a widget is held back; a press that
    // lands on a STOP is noted either way.
    bool Judge(QObject* receiver, const QEvent* event) const
    {
        if (InNewModal(qobject_cast<const QWidget*>(receiver)))
            return false;
        if (const std::optional<StopInput::Stops> landed = StopLandedOn(receiver, event))
            g_landed = landed;
        return !LetThrough(receiver, event);
    }

    // While no window of ours is active (the window system left the focus
    // nowhere, as when a dialog closed while the request blocked), a menu
    // bar's letter comes to a window under the pointer and opens no menu:
    // it opens the one whose menu holds a STOP, as it would in the window.
    static bool OpenedMenuOfAnInactiveWindow(const QEvent* event)
    {
        if (event->type() != QEvent::KeyPress || QApplication::activeWindow() || QApplication::activePopupWidget())
            return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        const std::optional<QKeySequence> letter = StopInput::MenuLetter(key->key(), key->modifiers(), true);
        const StopInput::MenuTitle opens = letter ? StopInput::StopMenuTitle(nullptr, *letter) : StopInput::MenuTitle {};
        if (opens.title)
            opens.bar->setActiveAction(opens.title);
        return opens.title != nullptr;
    }

    // Likewise a STOP's shortcut, which no shortcut takes then: it runs the
    // STOP command of the shown window that has it (landed, and said if it
    // sends nothing).
    static bool RanStopKeyOfAnInactiveWindow(const QEvent* event)
    {
        if (event->type() != QEvent::KeyPress || QApplication::activeWindow() || QApplication::activePopupWidget())
            return false;
        const QKeySequence pressed(static_cast<const QKeyEvent*>(event)->keyCombination());
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!window->isVisible())
                continue;
            for (QAction* stop : window->actions()) {
                if (StopInput::IsMarked(stop) && stop->shortcut() == pressed) {
                    g_landed = MarkOf(stop);
                    stop->trigger();
                    return true;
                }
            }
        }
        return false;
    }

    // A popup that a held press closed: the window system sent it the
    // pointer's input that came meanwhile, as it held the pointer then.
    static bool IsClosedPopup(const QWindow* window)
    {
        return window->type() == Qt::Popup && !window->isVisible();
    }

    // Without the failure those presses would have met what lay under the
    // popup once it closed: they go there now, judged as any held input.
    // A double click's second press is a press to the widget it meets.
    void PassOnFromClosedPopup(const QWindow* popup, const QMouseEvent* event) const
    {
        const Landing under = LandedUnder(popup, event->position());
        if (!under.widget)
            return;
        const QEvent::Type type
            = event->type() == QEvent::MouseButtonDblClick ? QEvent::MouseButtonPress : event->type();
        QMouseEvent passed(type, under.at, event->globalPosition(), event->button(), event->buttons(),
                           event->modifiers(), event->pointingDevice());
        passed.setTimestamp(event->timestamp());
        if (!Judge(under.widget, &passed))
            QApplication::sendEvent(under.widget, &passed);
    }

    // The window system tells a window the pointer came in or left as it
    // happens, ahead of the held presses that brought it there: a menu told
    // so forgets the item a held press chose before that press's submenu
    // opens. The held moves bring their own crossings, in their order.
    static bool IsPointerCrossingNow(const QObject* receiver, const QEvent* event)
    {
        return (event->type() == QEvent::Enter || event->type() == QEvent::Leave) && event->spontaneous()
               && !receiver->isWidgetType();
    }

    // A list takes its keys before they are keys: Enter picks its item
    // then, Escape closes it. Only what closes it goes.
    static bool PicksInPopup(const QObject* receiver, const QEvent* event)
    {
        if (event->type() != QEvent::ShortcutOverride || !OpenPopupOf(receiver))
            return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        return !key->matches(QKeySequence::Cancel) && key->key() != Qt::Key_F4
               && !(key->key() == Qt::Key_Down && (key->modifiers() & Qt::AltModifier));
    }

    static void FinishMoves(QWidget* widget)
    {
        for (QPropertyAnimation* move : widget->findChildren<QPropertyAnimation*>(Qt::FindDirectChildrenOnly)) {
            if (move->state() == QAbstractAnimation::Running)
                move->setCurrentTime(move->totalDuration());
        }
    }

    // The input that came while the request blocked the user-interface
    // thread arrives all at once. On the way to a STOP through a menu or an
    // overflow, what the next press meets changed in between (a submenu
    // opens a moment after the pointer rests on its item): before a window
    // takes the press, the pause the user made before it passes again (up
    // to a bound), running all but the input, so the press finds what the
    // user would have seen. The window then sends it to the widget under it
    // now.
    void WaitOutPause(const QEvent* event)
    {
        if (!event->isInputEvent())
            return;
        const quint64 stamp = static_cast<const QInputEvent*>(event)->timestamp();
        const quint64 last = std::exchange(m_lastStamp, stamp);
        if (last == 0 || stamp <= last || !StopInput::PopupOpen())
            return;
        const QDeadlineTimer pause(std::min<qint64>(qint64(stamp - last), kLongestPauseMs));
        while (!pause.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            QThread::msleep(1);
        }
        // What fell due in the pause runs before the press, also where a
        // busy machine kept the loop from running till after its end.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // The window system's input that came during the pause was set
        // aside, and is handed on only once the event loop wakes again: a
        // click made then would wait for the user's next move.
        if (QAbstractEventDispatcher* dispatcher = QCoreApplication::eventDispatcher())
            dispatcher->wakeUp();
    }

    bool InNewModal(const QWidget* widget) const
    {
        const QWidget* modal = QApplication::activeModalWidget();
        return widget && modal && modal != m_modalAtStart && Within(widget, modal);
    }

    QPointer<QWidget> m_modalAtStart;
    std::vector<QPointer<QMainWindow>> m_animated;
    quint64 m_lastStamp = 0;
};

int g_holds = 0;
StopFilter* g_filter = nullptr;
} // namespace

namespace StopInput {
void Mark(QObject* control, Stops stops)
{
    if (control)
        control->setProperty(kStopProperty, stops == Stops::Logic ? 2 : 1);
}

bool IsMarked(const QObject* control) { return MarkOf(control).has_value(); }

std::optional<Stops> WhatStops(const QObject* control) { return StopOf(control); }

QPointF NativeOrigin(const QWindow* window)
{
    if (const QPlatformWindow* native = window->handle())
        return QPointF(native->geometry().topLeft());
    return QPointF(QHighDpi::toNativeWindowGeometry(window->geometry(), window).topLeft());
}

Landing LandedIn(QWidget* window, const QPointF& at)
{
    QWidget* widget = window->childAt(at.toPoint());
    if (!widget)
        widget = window;
    return {widget, widget->mapFrom(window, at).toPoint()};
}

std::optional<Stops> StopAt(const Landing& landed)
{
    if (!landed.widget)
        return std::nullopt;
    if (const auto* menu = qobject_cast<const QMenu*>(landed.widget))
        return MarkOf(menu->actionAt(landed.at));
    if (const auto* areas = dynamic_cast<const StopAreas*>(landed.widget); areas && areas->IsStopAt(landed.at))
        return Stops::Motor;
    return StopOf(landed.widget);
}

QAction* ByMnemonic(const QList<QAction*>& items, const QKeySequence& key)
{
    QAction* found = nullptr;
    for (QAction* item : items) {
        if (!item->isVisible() || QKeySequence::mnemonic(item->text()) != key)
            continue;
        if (found)
            return nullptr;
        found = item;
    }
    return found;
}

std::optional<QKeySequence> MenuLetter(int key, Qt::KeyboardModifiers modifiers, bool withAlt)
{
    // An open menu takes its item's letter with Alt still held, as alone.
    const Qt::KeyboardModifiers held = modifiers & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (held != Qt::AltModifier && (withAlt || held != Qt::NoModifier))
        return std::nullopt;
    if (!(key >= Qt::Key_A && key <= Qt::Key_Z) && !(key >= Qt::Key_0 && key <= Qt::Key_9))
        return std::nullopt;
    return QKeySequence::mnemonic(QStringLiteral("&") + QChar(key));
}

MenuTitle StopMenuTitle(const QWidget* window, const QKeySequence& letter)
{
    const auto titleIn = [&letter](QMenuBar* bar) -> MenuTitle {
        QAction* title = bar && bar->isVisible() ? ByMnemonic(bar->actions(), letter) : nullptr;
        return title && MenuHoldsStop(title->menu()) ? MenuTitle {bar, title} : MenuTitle {};
    };
    if (window)
        return titleIn(window->findChild<QMenuBar*>());
    MenuTitle found;
    for (QWidget* shown : QApplication::topLevelWidgets()) {
        if (!shown->isVisible() || shown->windowType() == Qt::Popup)
            continue;
        for (QMenuBar* bar : shown->findChildren<QMenuBar*>()) {
            const MenuTitle title = titleIn(bar);
            if (!title.title)
                continue;
            // Two such menus: which one the keys were for is not known.
            if (found.title)
                return {};
            found = title;
        }
    }
    return found;
}

std::optional<Stops> TakeLandedOnStop() { return std::exchange(g_landed, std::nullopt); }

void NoteLandedOnStop(Stops stops) { g_landed = stops; }

std::optional<bool> TabDirection(int key, Qt::KeyboardModifiers modifiers)
{
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier))
        return std::nullopt;
    if (key == Qt::Key_Backtab || (key == Qt::Key_Tab && (modifiers & Qt::ShiftModifier)))
        return false;
    if (key == Qt::Key_Tab)
        return true;
    return std::nullopt;
}

// As Qt's own Tab moves it, but without handing the key to the control that
// has the focus: a text box would take it as text, a table as a move.
void MoveFocusAsTab(QWidget* window, bool forward)
{
    QWidget* start = window->focusWidget() ? window->focusWidget() : window;
    for (QWidget* next = start;;) {
        next = forward ? next->nextInFocusChain() : next->previousInFocusChain();
        if (!next || next == start)
            return;
        if (next->window() == window && (next->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !next->focusProxy()
            && next->isEnabled() && next->isVisibleTo(window)) {
            next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

bool MovesInMenu(int key)
{
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Escape:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
        return true;
    default:
        return false;
    }
}

bool ChoosesCurrent(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space || key == Qt::Key_Select;
}

bool PopupOpen()
{
    if (QApplication::activePopupWidget())
        return true;
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::ranges::any_of(windows, [](const QWidget* window) {
        const QList<QToolButton*> overflows = window->findChildren<QToolButton*>(QLatin1String(kOverflowButton));
        return std::ranges::any_of(overflows, [](const QToolButton* shown) { return shown->isVisible() && shown->isChecked(); });
    });
}

bool MenuHoldsStop(const QMenu* menu)
{
    return menu && std::ranges::any_of(menu->actions(), [](const QAction* item) {
               return IsMarked(item) || MenuHoldsStop(item->menu());
           });
}

bool StopPopupOpen()
{
    if (const QWidget* popup = QApplication::activePopupWidget()) {
        for (const auto* menu = qobject_cast<const QMenu*>(popup); menu;
             menu = qobject_cast<const QMenu*>(menu->parentWidget())) {
            if (MenuHoldsStop(menu))
                return true;
        }
        return false;
    }
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::ranges::any_of(windows, [](const QWidget* window) {
        const QList<QToolButton*> overflows = window->findChildren<QToolButton*>(QLatin1String(kOverflowButton));
        return std::ranges::any_of(overflows, [](const QToolButton* shown) {
            const auto* bar = qobject_cast<const QToolBar*>(shown->parentWidget());
            return shown->isVisible() && shown->isChecked() && bar
                   && std::ranges::any_of(bar->actions(), [](const QAction* tool) { return IsMarked(tool); });
        });
    });
}

bool StopHeldDown()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::ranges::any_of(windows, [](const QWidget* window) {
        const QList<QAbstractButton*> buttons = window->findChildren<QAbstractButton*>();
        return std::ranges::any_of(buttons,
                                   [](const QAbstractButton* button) { return button->isDown() && IsStopControl(button); });
    });
}

bool IsMenuTimer(const QObject* receiver)
{
    return receiver
           && (qobject_cast<const QMenu*>(receiver) || qobject_cast<const QMenuBar*>(receiver)
               || qobject_cast<const QToolBar*>(receiver) || receiver->inherits("QAnimationDriver")
               || receiver->inherits("QSingleShotTimer"));
}
} // namespace StopInput

StopOnlyInput::StopOnlyInput()
{
    if (g_holds++ == 0 && qobject_cast<QApplication*>(QCoreApplication::instance())) {
        g_landed.reset();
        g_filter = new StopFilter;
    }
}

StopOnlyInput::~StopOnlyInput()
{
    if (--g_holds > 0)
        return;
    delete g_filter;
    g_filter = nullptr;
}
