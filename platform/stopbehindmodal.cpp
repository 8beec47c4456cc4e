#include "platform/stopbehindmodal.h"
#include "platform/modalwindows.h"
#include "platform/screenfit.h"

#include <QAction>
#include <QApplication>
#include <QEventPoint>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QToolButton>
#include <QWidget>
#include <QWindow>
#include <private/qhighdpiscaling_p.h>
#include <qpa/qplatformwindow.h>
#include <qpa/qwindowsysteminterface_p.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

namespace {
// Qt's button that shows what a menu bar has no room for.
const char* kMenuBarOverflow = "qt_menubar_ext_button";
// The presses' takers alive, the last made last.
std::vector<StopsBehindModal*> g_behindModal;

// A window of ours that the modal window shown keeps input from.
bool BlockedByModal(const QWindow* window)
{
    const QWindow* modal = QGuiApplication::modalWindow();
    if (!window || !modal)
        return false;
    for (const QWindow* own = window; own; own = own->transientParent()) {
        if (own == modal)
            return false;
    }
    return true;
}

QWidget* WidgetOf(const QWindow* window)
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    const auto found
        = std::ranges::find_if(windows, [window](const QWidget* top) { return top->windowHandle() == window; });
    return found == windows.end() ? nullptr : *found;
}

// A press and release sent to the widget, then what its click posted.
void ClickAsTheUser(QWidget* widget, const QPoint& local, const QPoint& global)
{
    const QPointer<QWidget> target(widget);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    if (target)
        QApplication::sendEvent(target, &release);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

// Gives a STOP pressed behind the modal window to the taker made last.
void GiveToTaker(StopInput::Stops stops, const std::function<void()>& take)
{
    if (g_behindModal.empty())
        return;
    // A copy: the taker may end while it takes.
    const StopsBehindModal::Pressed pressed = g_behindModal.back()->Taker();
    pressed(stops, take);
}

// The same from the event loop, not inside the window system's delivery.
void GiveToTakerLater(StopInput::Stops stops, std::function<void()> take)
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [stops, take = std::move(take)] { GiveToTaker(stops, take); },
        Qt::QueuedConnection);
}

// The STOP command whose shortcut is the key, in any window behind the
// modal one, enabled or not: a key pressed on a STOP is one of its presses.
QAction* StopKeyBehindModal(const QKeySequence& pressed)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!BlockedByModal(window->windowHandle()))
            continue;
        for (QAction* action : window->actions()) {
            if (StopInput::IsMarked(action) && action->shortcut() == pressed)
                return action;
        }
    }
    return nullptr;
}

// The STOP's command run as the user's press would run it: not at all
// while it is disabled (then no stop was sent, and its taker says so).
void TriggerLater(QAction* stop, StopInput::Stops stops)
{
    GiveToTakerLater(stops, [stop = QPointer<QAction>(stop)] {
        if (stop)
            stop->trigger();
    });
}

using SystemEvent = QWindowSystemInterfacePrivate::WindowSystemEvent;

// The user's input as the window system brings it, before the toolkit's
// modality drops what a modal window keeps from the windows behind it; a
// press is read where its own window says it landed (the screen's scale
// undone), on any screen, whatever the window system, the device (mouse,
// touch) or the desktop's scale: global positions do not run on across
// screens of different scales, and a window has none on Wayland.
//  - A press on a window the modal one blocks is a STOP's when it lands on
//    one: handed to the taker.
//  - A STOP's shortcut typed while a modal window shows: handed on.
//  - A modal window shown since the gate opened (a failure's message) takes
//    no input made before it could be seen: till a moment after it appears,
//    what reaches it, or the windows it blocks, is judged as in the wait,
//    for the window that had the focus (Tab moves the focus there, a key
//    that chooses the focused STOP or its shortcut is handed on), and the
//    rest dropped. It never answers or closes the message.
class BehindModal : public QObject, public ModalWindows::InputJudge {
public:
    BehindModal()
    {
        for (QWindow* window : QGuiApplication::topLevelWindows()) {
            if (window->isVisible() && window->isModal())
                m_modalBefore.emplace_back(window);
        }
        ModalWindows::SetInputJudge(this);
    }
    ~BehindModal() override { ModalWindows::SetInputJudge(nullptr); }

    bool Dropped(const SystemEvent* event) override
    {
        switch (event->type) {
        case QWindowSystemInterfacePrivate::Mouse: {
            const auto* mouse = static_cast<const QWindowSystemInterfacePrivate::MouseEvent*>(event);
            if (OpenedMenuOf(mouse->window))
                return MenuMouseDropped(mouse);
            const bool pressed = mouse->buttonType == QEvent::MouseButtonPress && mouse->button == Qt::LeftButton
                                 && !mouse->nonClientArea;
            if (pressed)
                Pressed(mouse->window, mouse->localPos);
            // Moving over the window is no answer.
            if (mouse->buttonType == QEvent::MouseMove || !Unseen())
                return false;
            if (pressed)
                OpenMenuAsInTheWait(mouse->window, mouse->localPos);
            return true;
        }
        case QWindowSystemInterfacePrivate::Touch: {
            const auto* touch = static_cast<const QWindowSystemInterfacePrivate::TouchEvent*>(event);
            if (touch->touchType == QEvent::TouchBegin && !touch->points.isEmpty() && touch->window)
                Pressed(touch->window, TouchedIn(touch->window, touch->points.front()));
            return Unseen();
        }
        case QWindowSystemInterfacePrivate::Key:
            return KeyDropped(static_cast<const QWindowSystemInterfacePrivate::KeyEvent*>(event));
        case QWindowSystemInterfacePrivate::Wheel:
        case QWindowSystemInterfacePrivate::ContextMenu:
        case QWindowSystemInterfacePrivate::Tablet:
            return Unseen();
        default:
            return false;
        }
    }

private:
    using Appearance = ModalWindows::Appearance;

    bool IsModalBefore(const QWindow* window) const
    {
        return std::ranges::find(m_modalBefore, window) != m_modalBefore.end();
    }

    // The modal window shown since the gate opened, while input that
    // reaches it may have been made before it could be seen.
    const Appearance* Unseen() const
    {
        const Appearance* unseen = ModalWindows::Unseen();
        return unseen && !IsModalBefore(unseen->window) ? unseen : nullptr;
    }
    const Appearance* AppearanceOf(const QWindow* window) const
    {
        const Appearance* appeared = ModalWindows::AppearanceOf(window);
        return appeared && !IsModalBefore(appeared->window) ? appeared : nullptr;
    }

    // A touch comes with no position in its window yet, only a global one
    // that the toolkit made of the window system's pixels by its window's
    // scale (not by the scale of the screen under it, as a mapping from
    // global would take it back): in those pixels again, less the window's
    // own, it is where the window system says it landed in the window.
    static QPointF TouchedIn(const QWindow* window, const QEventPoint& point)
    {
        const QPointF pixels = QHighDpi::toNativePixels(point.globalPosition(), window)
                               - QPointF(window->handle()->geometry().topLeft());
        return QHighDpi::fromNativeLocalPosition(pixels, window);
    }

    // A press where a modal window keeps it from: a STOP's is handed on,
    // from the event loop.
    static void Pressed(QWindow* window, const QPointF& local)
    {
        if (!BlockedByModal(window))
            return;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [window = QPointer<QWindow>(window), local] {
                if (window)
                    StopInput::PressBehindModal(window, local);
            },
            Qt::QueuedConnection);
    }

    // The menu a submenu shows from: the shown menu that holds its title
    // (a menu bar's menu in its overflow's list is no child of that list),
    // else the menu it is a child of.
    static QMenu* ShownFrom(const QMenu* submenu)
    {
        for (QObject* holder : submenu->menuAction()->associatedObjects()) {
            auto* menu = qobject_cast<QMenu*>(holder);
            if (menu && menu != submenu && menu->isVisible())
                return menu;
        }
        return qobject_cast<QMenu*>(submenu->parentWidget());
    }

    // The menu this opened as in the wait, or its submenu, shown as window.
    QMenu* OpenedMenuOf(const QWindow* window) const
    {
        auto* shown = window ? qobject_cast<QMenu*>(WidgetOf(window)) : nullptr;
        for (QMenu* menu = shown; menu && m_openedMenu; menu = ShownFrom(menu)) {
            if (menu == m_openedMenu)
                return shown->isVisible() ? shown : nullptr;
        }
        return nullptr;
    }
    QMenu* OpenedMenu() const
    {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return popup ? OpenedMenuOf(popup->windowHandle()) : nullptr;
    }

    // A press on a menu bar's title before the modal window could be seen
    // opens its menu, as in the wait, where it holds a STOP: a menu is no
    // window the modal one blocks. So does a press on the menu bar's
    // overflow: its list of the titles the bar has no room for, where one
    // of their menus holds a STOP.
    void OpenMenuAsInTheWait(QWindow* window, const QPointF& local)
    {
        QWidget* top = BlockedByModal(window) ? WidgetOf(window) : nullptr;
        QWidget* under = top ? top->childAt(local.toPoint()) : nullptr;
        if (auto* bar = qobject_cast<QMenuBar*>(under))
            OpenMenuLater(bar, bar->actionAt(bar->mapFrom(top, local.toPoint())));
        else if (auto* overflow = qobject_cast<QToolButton*>(under);
                 overflow && overflow->objectName() == QLatin1String(kMenuBarOverflow))
            OpenOverflowLater(overflow);
    }
    // The list opens as the overflow's press opens it, in a loop of its own
    // that ends as the list closes.
    void OpenOverflowLater(QToolButton* overflow)
    {
        if (!StopInput::MenuHoldsStop(overflow->menu()))
            return;
        QMetaObject::invokeMethod(
            this,
            [this, overflow = QPointer<QToolButton>(overflow)] {
                if (!overflow || !overflow->isVisible() || !overflow->menu() || !QGuiApplication::modalWindow())
                    return;
                Opened(overflow->menu());
                overflow->showMenu();
            },
            Qt::QueuedConnection);
    }
    // The menu opened as in the wait, till it hides.
    void Opened(QMenu* menu)
    {
        m_openedMenu = menu;
        m_menuByLetter = nullptr; // the menu itself takes the next letter
        connect(
            menu, &QMenu::aboutToHide, this, [this] { m_openedMenu = nullptr; }, Qt::SingleShotConnection);
    }
    // By its letter, it opens only while no next letter has chosen in it.
    void OpenMenuLater(QMenuBar* bar, QAction* title, bool byLetter = false)
    {
        if (!title || !StopInput::MenuHoldsStop(title->menu()))
            return;
        QMetaObject::invokeMethod(
            this,
            [this, bar = QPointer<QMenuBar>(bar), title = QPointer<QAction>(title), byLetter] {
                if (!bar || !title || !QGuiApplication::modalWindow() || (byLetter && m_menuByLetter != title->menu()))
                    return;
                Opened(title->menu());
                bar->setActiveAction(title);
            },
            Qt::QueuedConnection);
    }

    // In a menu opened as in the wait only a STOP item is chosen, and given
    // to the taker; what only moves through the menu, opens a submenu or
    // closes it goes as usual.
    bool MenuMouseDropped(const QWindowSystemInterfacePrivate::MouseEvent* mouse)
    {
        if (mouse->buttonType != QEvent::MouseButtonRelease)
            return false;
        return ChoseInMenu(ItemUnder(mouse->window, mouse->localPos));
    }
    // The item a release of the opened menus lets go on. The window system
    // brings it to the menu that holds the pointer, which need not be the
    // one under it (the list a submenu shows from holds it still), as the
    // toolkit hands it to the menu shown there: read where it landed, in the
    // window system's pixels, it is on the last menu shown on the way that
    // lies there; none where it is on none of them.
    QAction* ItemUnder(const QWindow* to, const QPointF& local) const
    {
        const QPointF pixel = StopInput::NativeOrigin(to) + QHighDpi::toNativeLocalPosition(local, to);
        for (QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()); menu && m_openedMenu;
             menu = ShownFrom(menu)) {
            const QWindow* shown = menu->windowHandle();
            const QPoint at = shown ? QHighDpi::fromNativeLocalPosition(pixel - StopInput::NativeOrigin(shown), shown).toPoint()
                                    : QPoint();
            if (shown && menu->rect().contains(at))
                return menu->actionAt(at);
            if (menu == m_openedMenu)
                break;
        }
        return nullptr;
    }
    bool MenuKeyDropped(QMenu* menu, const QWindowSystemInterfacePrivate::KeyEvent* key)
    {
        if (key->keyType != QEvent::KeyPress)
            return false;
        m_menuByLetter = nullptr;
        if (StopInput::ChoosesCurrent(key->key))
            return ChoseInMenu(menu->activeAction());
        if (const std::optional<QKeySequence> letter = StopInput::MenuLetter(key->key, key->modifiers, false))
            return ChoseInMenu(StopInput::ByMnemonic(menu->actions(), *letter));
        return !StopInput::MovesInMenu(key->key);
    }
    // True when the choice is taken from the menu: a STOP item (to the
    // taker) or an item that would run anything else (dropped).
    bool ChoseInMenu(QAction* item)
    {
        if (!item || item->isSeparator() || item->menu())
            return false;
        if (const std::optional<StopInput::Stops> stops = StopInput::WhatStops(item)) {
            TriggerLater(item, *stops);
            QMetaObject::invokeMethod(
                this,
                [menu = m_openedMenu] {
                    if (menu)
                        menu->close();
                },
                Qt::QueuedConnection);
        }
        return true;
    }

    bool KeyDropped(const QWindowSystemInterfacePrivate::KeyEvent* key)
    {
        if (QMenu* menu = OpenedMenu())
            return MenuKeyDropped(menu, key);
        if (!QGuiApplication::modalWindow())
            return false;
        const bool press = key->keyType == QEvent::KeyPress;
        const Appearance* unseen = Unseen();
        // Typed at another program: neither the tool's nor the message's.
        if (unseen && unseen->typedElsewhere) {
            m_menuByLetter = nullptr;
            m_altHeldInTheWait = false;
            return true;
        }
        if (press) {
            if (QAction* stop = StopKeyBehindModal(QKeySequence(QKeyCombination(key->modifiers, Qt::Key(key->key))))) {
                m_menuByLetter = nullptr;
                TriggerLater(stop, *StopInput::WhatStops(stop));
                return true;
            }
        }
        if (key->key == Qt::Key_Alt)
            m_altHeldInTheWait = press && unseen;
        // A way begun before the message could be seen ends as it began,
        // however late its next key comes: Alt held from then, or a menu
        // title's letter whose menu has not shown yet.
        const bool begun = m_menuByLetter || (m_altHeldInTheWait && key->modifiers.testFlag(Qt::AltModifier));
        if (!unseen && !begun)
            return false;
        if (!press)
            return unseen;
        const Appearance* appeared = unseen ? unseen : AppearanceOf(QGuiApplication::modalWindow());
        JudgeAsInTheWait(appeared ? ShownWindowOf(appeared->focusBefore) : nullptr, key->key, key->modifiers);
        return true;
    }

    // The window that had the focus, while it is shown: none when none of
    // ours had it (the window system left it nowhere, as when a dialog
    // closed while a request blocked) or it has gone since.
    static QWidget* ShownWindowOf(QWindow* focused)
    {
        QWidget* window = focused ? WidgetOf(focused) : nullptr;
        return window && window->isVisible() ? window : nullptr;
    }

    // A key made before the modal window could be seen, in the window that
    // had the focus (none: none of ours had it): Tab moves it, a key that
    // chooses a STOP with the focus gives it the press, and a menu's
    // letters (Alt and its title's, then its item's) reach a STOP item of
    // that menu as they would in the wait.
    void JudgeAsInTheWait(QWidget* window, int key, Qt::KeyboardModifiers modifiers)
    {
        // A modifier alone goes with the next key.
        if (key == Qt::Key_Alt || key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Meta
            || key == Qt::Key_AltGr)
            return;
        const QPointer<QMenu> menu = std::exchange(m_menuByLetter, nullptr);
        if (menu) {
            if (const std::optional<QKeySequence> letter = StopInput::MenuLetter(key, modifiers, false))
                ChoseInMenu(StopInput::ByMnemonic(menu->actions(), *letter));
            return;
        }
        if (const std::optional<QKeySequence> title = StopInput::MenuLetter(key, modifiers, true)) {
            const StopInput::MenuTitle opens = StopInput::StopMenuTitle(window, *title);
            m_menuByLetter = opens.title ? opens.title->menu() : nullptr;
            if (opens.title)
                OpenMenuLater(opens.bar, opens.title, true);
            return;
        }
        if (!window)
            return;
        if (const std::optional<bool> forward = StopInput::TabDirection(key, modifiers)) {
            StopInput::MoveFocusAsTab(window, *forward);
            return;
        }
        QWidget* focused = window->focusWidget();
        const std::optional<StopInput::Stops> stops = focused ? StopInput::WhatStops(focused) : std::nullopt;
        if (!stops || !StopInput::ChoosesCurrent(key))
            return;
        GiveToTakerLater(*stops, [target = QPointer<QWidget>(focused)] {
            if (target)
                ClickAsTheUser(target, target->rect().center(), target->mapToGlobal(target->rect().center()));
        });
    }

    std::vector<QPointer<QWindow>> m_modalBefore;
    // The menu a menu title's letter would have opened in the wait, till
    // it shows.
    QPointer<QMenu> m_menuByLetter;
    // Alt went down before the modal window could be seen, and is held.
    bool m_altHeldInTheWait = false;
    // The menu opened so, while the modal window shows.
    QPointer<QMenu> m_openedMenu;
};

BehindModal* g_behindModalInput = nullptr;

// Where a rectangle of a widget lies in the window system's own pixels: its
// window's place there and that window's scale, as a press on it is read
// (a global position does not run on across screens of different scales).
std::optional<QRectF> NativeRect(const QWidget* widget, const QRect& rect)
{
    const QWidget* top = widget->window();
    const QWindow* window = top->windowHandle();
    if (!window || !window->handle())
        return std::nullopt;
    const QPointF at = QHighDpi::toNativeLocalPosition(QPointF(widget->mapTo(top, rect.topLeft())), window);
    const QSizeF size = QHighDpi::toNativeLocalPosition(QSizeF(rect.size()), window);
    return QRectF(at + QPointF(window->handle()->geometry().topLeft()), size);
}

// A STOP shown (its control, the tool button of its command, the key of a
// picture) and the controls it lies among (its group, its toolbar, the
// picture), in the coordinates of a screen.
struct ShownStop {
    QRect stop;
    QRect among;
};

std::vector<ShownStop> ShownStops(const QWidget* except, const QScreen* screen)
{
    std::vector<ShownStop> stops;
    const auto onScreen = [screen](const QWidget* widget, const QRect& rect) -> std::optional<QRect> {
        if (const std::optional<QRectF> native = NativeRect(widget, rect))
            return QHighDpi::fromNativePixels(*native, screen).toAlignedRect();
        return std::nullopt;
    };
    const auto place = [&stops, &onScreen](const QWidget* widget, const QRect& rect, const QWidget* among) {
        if (const std::optional<QRect> stop = onScreen(widget, rect))
            stops.push_back({*stop, onScreen(among, among->rect()).value_or(*stop)});
    };
    const auto add = [&place](const QWidget* widget) {
        if (StopInput::WhatStops(widget)) {
            const QWidget* parent = widget->parentWidget();
            place(widget, widget->rect(), parent && !parent->isWindow() ? parent : widget);
        }
        if (const auto* areas = dynamic_cast<const StopAreas*>(widget)) {
            for (const QRect& key : areas->StopRegion())
                place(widget, key, widget);
        }
    };
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (window == except || !window->isVisible())
            continue;
        add(window);
        for (const QWidget* widget : window->findChildren<QWidget*>()) {
            if (widget->isVisible())
                add(widget);
        }
    }
    return stops;
}

// The nearest place on the screen for a window of that frame that covers
// none of the areas: the frame itself, or one beside an area it covers;
// none when no such place is free.
std::optional<QRect> Uncovering(const QRect& frame, const std::vector<QRect>& areas, const QRect& screen)
{
    const auto covers = [&areas](const QRect& place) {
        return std::ranges::any_of(areas, [&place](const QRect& area) { return place.intersects(area); });
    };
    if (!covers(frame))
        return frame;
    constexpr int kGap = 8;
    std::vector<QRect> places;
    for (const QRect& area : areas) {
        if (!frame.intersects(area))
            continue;
        places.push_back(frame.translated(0, area.bottom() + kGap - frame.top() + 1));
        places.push_back(frame.translated(0, area.top() - kGap - frame.bottom() - 1));
        places.push_back(frame.translated(area.right() + kGap - frame.left() + 1, 0));
        places.push_back(frame.translated(area.left() - kGap - frame.right() - 1, 0));
    }
    // Kept on the screen, which may move a place back over an area.
    for (QRect& place : places)
        place = FitInside(place, screen);
    std::ranges::sort(places, {},
                      [&frame](const QRect& place) { return (place.topLeft() - frame.topLeft()).manhattanLength(); });
    const auto free = std::ranges::find_if(places, [&covers](const QRect& place) { return !covers(place); });
    return free == places.end() ? std::nullopt : std::optional(*free);
}

const char* kUncoverStops = "uncoverStops";

// Places the window as its native window is about to appear: after the
// dialog's own placement and sizing, before the user can see it.
class UncoverStops : public QObject {
public:
    explicit UncoverStops(QWidget* window)
        : QObject(window)
        , m_window(window)
    {
        setObjectName(QLatin1String(kUncoverStops));
        window->installEventFilter(this);
    }

    // On its own screen, by the frame the screen fitting gives it, the
    // STOPs of every screen taken there from where their windows lie: clear
    // of the controls each STOP lies among (RUN beside it) where the screen
    // has room, else of the STOPs, else moved onto the screen only.
    void Place()
    {
        const QScreen* screen = m_window->screen();
        if (!screen)
            return;
        const QRect area = screen->availableGeometry();
        const QRect shown = m_window->geometry().marginsAdded(FrameMargins(m_window));
        const QRect frame = FitInside(shown, area);
        const std::vector<ShownStop> stops = ShownStops(m_window, screen);
        const auto rects = [&stops](QRect ShownStop::*part) {
            std::vector<QRect> rects;
            std::ranges::transform(stops, std::back_inserter(rects), part);
            return rects;
        };
        std::optional<QRect> free = Uncovering(frame, rects(&ShownStop::among), area);
        if (!free)
            free = Uncovering(frame, rects(&ShownStop::stop), area);
        const QRect place = free.value_or(frame);
        if (place != shown)
            MoveFrameTo(m_window, place.topLeft());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        if (watched == m_window) {
            if (QWindow* native = m_window->windowHandle())
                native->installEventFilter(this);
            return false;
        }
        watched->removeEventFilter(this);
        Place();
        return false;
    }

private:
    QWidget* m_window;
};
} // namespace

namespace StopInput {
void PressBehindModal(QWindow* window, const QPointF& pressed)
{
    if (g_behindModal.empty())
        return;
    // A popup is never blocked: its own input reaches it.
    QWidget* top = WidgetOf(window);
    if (!top || top->windowType() == Qt::Popup)
        return;
    // A window's own widget has the window's coordinates.
    const Landing landed = LandedIn(top, pressed);
    const std::optional<Stops> stops = StopAt(landed);
    if (!stops)
        return;
    GiveToTaker(*stops, [target = QPointer<QWidget>(landed.widget), local = landed.at] {
        if (target)
            ClickAsTheUser(target, local, target->mapToGlobal(local));
    });
}

void KeepStopsUncovered(QWidget* window)
{
    if (!window)
        return;
    auto* uncover = static_cast<UncoverStops*>(
        window->findChild<QObject*>(QLatin1String(kUncoverStops), Qt::FindDirectChildrenOnly));
    if (!uncover)
        uncover = new UncoverStops(window);
    if (window->isVisible())
        uncover->Place();
}
} // namespace StopInput

StopsBehindModal::StopsBehindModal(Pressed pressed)
    : m_pressed(std::move(pressed))
{
    if (g_behindModal.empty() && qobject_cast<QApplication*>(QCoreApplication::instance()))
        g_behindModalInput = new BehindModal;
    g_behindModal.push_back(this);
}

StopsBehindModal::~StopsBehindModal()
{
    std::erase(g_behindModal, this);
    if (!g_behindModal.empty())
        return;
    delete g_behindModalInput;
    g_behindModalInput = nullptr;
}
