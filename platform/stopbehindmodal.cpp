#include "platform/stopbehindmodal.h"

#include <QAbstractNativeEventFilter>
#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

namespace {
// A left button's press as the window system tells it: the native window
// it came to, and where on the screen.
struct WindowSystemPress {
    WId window;
    QPoint global;
    std::uint32_t time;
};

#if QT_CONFIG(xcb)
// XInput 2's device event as xcb hands it on (the full sequence number
// inserted after the first 32 bytes); positions are 16.16 fixed point.
struct XiDeviceEvent {
    std::uint8_t responseType;
    std::uint8_t extension;
    std::uint16_t sequence;
    std::uint32_t length;
    std::uint16_t eventType;
    std::uint16_t deviceId;
    std::uint32_t time;
    std::uint32_t detail;
    std::uint32_t root;
    std::uint32_t event;
    std::uint32_t child;
    std::uint32_t fullSequence;
    std::int32_t rootX;
    std::int32_t rootY;
};
static_assert(offsetof(XiDeviceEvent, rootX) == 36);
constexpr std::uint16_t kXiButtonPress = 4;
constexpr std::uint32_t kLeftButton = 1;

// The major opcode of XInput on the display; -1 without it.
int XInputOpcode(xcb_connection_t* connection)
{
    static const int opcode = [connection] {
        static const char name[] = "XInputExtension";
        xcb_query_extension_reply_t* reply = xcb_query_extension_reply(
            connection, xcb_query_extension(connection, sizeof name - 1, name), nullptr);
        const int found = reply && reply->present ? reply->major_opcode : -1;
        std::free(reply);
        return found;
    }();
    return opcode;
}

std::optional<WindowSystemPress> LeftPressOf(const QByteArray& type, const void* message)
{
    if (type != "xcb_generic_event_t")
        return std::nullopt;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    switch (event->response_type & 0x7F) {
    case XCB_BUTTON_PRESS: {
        const auto* press = static_cast<const xcb_button_press_event_t*>(message);
        if (press->detail != kLeftButton)
            return std::nullopt;
        return WindowSystemPress {press->event, QPoint(press->root_x, press->root_y), press->time};
    }
    case XCB_GE_GENERIC: {
        const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        const auto* press = static_cast<const XiDeviceEvent*>(message);
        if (!x11 || press->extension != XInputOpcode(x11->connection()) || press->eventType != kXiButtonPress
            || press->detail != kLeftButton)
            return std::nullopt;
        return WindowSystemPress {press->event, QPoint(press->rootX >> 16, press->rootY >> 16), press->time};
    }
    default:
        return std::nullopt;
    }
}
#else
std::optional<WindowSystemPress> LeftPressOf(const QByteArray&, const void*) { return std::nullopt; }
#endif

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

// The STOP command whose shortcut is the key, in any window behind the modal one.
QAction* StopKeyBehindModal(const QKeyEvent* key)
{
    const QKeySequence pressed(key->keyCombination());
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!BlockedByModal(window->windowHandle()))
            continue;
        for (QAction* action : window->actions()) {
            if (StopInput::IsMarked(action) && action->isEnabled() && action->shortcut() == pressed)
                return action;
        }
    }
    return nullptr;
}

// What the window system brings while a failure's message shows: a left
// press on a window the message blocks (Qt drops it before any event
// filter could see it), and a STOP's key typed in the message.
class BehindModal : public QObject, public QAbstractNativeEventFilter {
public:
    BehindModal()
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~BehindModal() override
    {
        if (QCoreApplication* app = QCoreApplication::instance()) {
            app->removeNativeEventFilter(this);
            app->removeEventFilter(this);
        }
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        const std::optional<WindowSystemPress> press = LeftPressOf(type, message);
        // One press comes as the pointer's and as its device's.
        if (!press || (m_last && m_last->window == press->window && m_last->time == press->time))
            return false;
        m_last = press;
        const QList<QWindow*> windows = QGuiApplication::allWindows();
        const auto window = std::ranges::find_if(windows, [&press](const QWindow* own) {
            return own->handle() && own->winId() == press->window;
        });
        if (window != windows.end() && BlockedByModal(*window)) {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [window = QPointer<QWindow>(*window), global = press->global] {
                    if (window)
                        StopInput::PressBehindModal(window, global);
                },
                Qt::QueuedConnection);
        }
        return false; // Qt drops it as the modality has it
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !event->spontaneous() || !receiver->isWidgetType())
            return false;
        const QWidget* modal = QApplication::activeModalWidget();
        const auto* widget = static_cast<const QWidget*>(receiver);
        if (!modal || (widget != modal && !modal->isAncestorOf(widget)))
            return false;
        QAction* stop = StopKeyBehindModal(static_cast<const QKeyEvent*>(event));
        if (!stop)
            return false;
        // Taken from the event loop, not inside the message's own handling.
        const auto take = [stop = QPointer<QAction>(stop)] {
            if (stop)
                stop->trigger();
        };
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [stops = *StopInput::WhatStops(stop), take] { GiveToTaker(stops, take); },
            Qt::QueuedConnection);
        return true;
    }

private:
    std::optional<WindowSystemPress> m_last;
};

BehindModal* g_behindModalInput = nullptr;

// Where the STOPs are shown on the screen: their controls, the tool
// buttons of their commands, the keys of pictures.
std::vector<QRect> ShownStops(const QWidget* except)
{
    std::vector<QRect> stops;
    const auto add = [&stops](const QWidget* widget) {
        if (StopInput::WhatStops(widget))
            stops.emplace_back(widget->mapToGlobal(QPoint()), widget->size());
        if (const auto* areas = dynamic_cast<const StopAreas*>(widget)) {
            for (const QRect& key : areas->StopRegion())
                stops.emplace_back(widget->mapToGlobal(key.topLeft()), key.size());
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

// The nearest place for a window of that frame that covers none of the
// STOPs and stays on the screen; the frame itself when it covers none, or
// when no such place is beside them.
QRect Uncovering(const QRect& frame, const std::vector<QRect>& stops, const QRect& screen)
{
    const auto covers = [&stops](const QRect& place) {
        return std::ranges::any_of(stops, [&place](const QRect& stop) { return place.intersects(stop); });
    };
    if (!covers(frame))
        return frame;
    constexpr int kGap = 8;
    std::vector<QRect> places;
    for (const QRect& stop : stops) {
        if (!frame.intersects(stop))
            continue;
        places.push_back(frame.translated(0, stop.bottom() + kGap - frame.top() + 1));
        places.push_back(frame.translated(0, stop.top() - kGap - frame.bottom() - 1));
        places.push_back(frame.translated(stop.right() + kGap - frame.left() + 1, 0));
        places.push_back(frame.translated(stop.left() - kGap - frame.right() - 1, 0));
    }
    for (QRect& place : places) {
        // Kept on the screen, which may move it back over a STOP.
        const int right = std::max(screen.left(), screen.right() - place.width() + 1);
        const int bottom = std::max(screen.top(), screen.bottom() - place.height() + 1);
        place.moveTopLeft(
            QPoint(std::clamp(place.left(), screen.left(), right), std::clamp(place.top(), screen.top(), bottom)));
    }
    std::ranges::sort(places, {},
                      [&frame](const QRect& place) { return (place.topLeft() - frame.topLeft()).manhattanLength(); });
    const auto free = std::ranges::find_if(places, [&covers](const QRect& place) { return !covers(place); });
    return free == places.end() ? frame : *free;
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

    void Place()
    {
        // The window manager's frame is not known yet: room for a title bar
        // and borders.
        const QMargins frame(8, 30, 8, 8);
        const QScreen* screen = m_window->screen();
        const QRect shown = m_window->geometry() + frame;
        const QRect place = Uncovering(shown, ShownStops(m_window), screen ? screen->availableGeometry() : shown);
        if (place != shown)
            m_window->move(place.topLeft() + QPoint(frame.left(), frame.top()));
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
void PressBehindModal(QWindow* window, const QPoint& global)
{
    if (g_behindModal.empty())
        return;
    QWidget* top = WidgetOf(window);
    if (!top)
        return;
    const QPoint at = top->mapFromGlobal(global);
    QWidget* under = top->childAt(at);
    if (!under)
        under = top;
    const QPoint local = under->mapFrom(top, at);
    std::optional<Stops> stops = WhatStops(under);
    if (const auto* areas = dynamic_cast<const StopAreas*>(under); !stops && areas && areas->IsStopAt(local))
        stops = Stops::Motor;
    if (!stops)
        return;
    GiveToTaker(*stops, [target = QPointer<QWidget>(under), local, global] {
        if (target)
            ClickAsTheUser(target, local, global);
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
