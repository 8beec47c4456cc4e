#include "platform/modalwindows.h"
#include "platform/desktopfocus.h"
#include "platform/userpresence.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace {
using SystemEvent = QWindowSystemInterfacePrivate::WindowSystemEvent;

// How often a window just shown is asked whether it can be seen yet.
constexpr int kOnScreenPollMs = 10;

struct Shown : ModalWindows::Appearance {
    // From when it could be seen.
    QElapsedTimer seen;

    bool IsUnseen()
    {
        if (!seen.isValid() && DesktopFocus::OnScreen(window))
            seen.start();
        return !seen.isValid() || !seen.hasExpired(ModalWindows::kUnseenMs);
    }
};

// Input that the window system brings to a window of ours is the user's
// only while the user is at the tool: typed or clicked at another program,
// it reached a window of ours that took the keyboard or appeared under the
// pointer, and is dropped. A window of ours that takes the keyboard while
// the user is elsewhere gives it back.
class Watch : public QObject, public QWindowSystemEventHandler {
public:
    Watch()
        : QObject(QCoreApplication::instance())
    {
        QWindowSystemInterfacePrivate::installWindowSystemEventHandler(this);
        QCoreApplication::instance()->installEventFilter(this);
        m_onScreenPoll.setInterval(kOnScreenPollMs);
        connect(&m_onScreenPoll, &QTimer::timeout, this, &Watch::PollOnScreen);
    }
    ~Watch() override;

    Shown* AppearanceOf(const QWindow* window)
    {
        std::erase_if(m_shown, [](const Shown& shown) { return !shown.window; });
        const auto found = std::ranges::find(m_shown, window, &Shown::window);
        return found == m_shown.end() ? nullptr : &*found;
    }
    Shown* Modal()
    {
        QWindow* modal = QGuiApplication::modalWindow();
        return modal ? AppearanceOf(modal) : nullptr;
    }

    ModalWindows::InputJudge* judge = nullptr;

    bool sendEvent(SystemEvent* event) override
    {
        if (Dropped(event))
            return true;
        return QWindowSystemEventHandler::sendEvent(event);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
            if (auto* window = qobject_cast<QWindow*>(watched); window && window->isTopLevel()) {
                UserPresence::Shown(window);
                if (window->isModal())
                    Appeared(window);
            }
            break;
        case QEvent::Hide:
            if (auto* window = qobject_cast<QWindow*>(watched); window && window->isTopLevel())
                UserPresence::Hidden(window);
            break;
        case QEvent::Expose:
            if (auto* window = qobject_cast<QWindow*>(watched)) {
                if (Shown* shown = AppearanceOf(window))
                    shown->IsUnseen();
            }
            break;
        case QEvent::WindowStateChange:
            if (auto* widget = qobject_cast<QWidget*>(watched))
                ComeBackIfMinimised(widget);
            break;
        default:
            break;
        }
        return false;
    }

private:
    // Shown, it asks for the keyboard: it gets it where the user is at the
    // tool.
    void Appeared(QWindow* window)
    {
        std::erase_if(m_shown, [window](const Shown& shown) { return !shown.window || shown.window == window; });
        Shown shown;
        shown.window = window;
        shown.typedElsewhere = !UserPresence::AtTool();
        if (!shown.typedElsewhere) {
            QWindow* focus = QGuiApplication::focusWindow();
            shown.focusBefore = focus && focus != window ? focus : window->transientParent();
        }
        m_shown.push_back(shown);
        m_onScreenPoll.start();
    }

    // From when each window shown could be seen, as near as the window
    // system tells: a window manager maps its frame a moment after the
    // window itself says it is exposed.
    void PollOnScreen()
    {
        bool waiting = false;
        for (Shown& shown : m_shown) {
            if (shown.window && shown.window->isVisible() && !shown.seen.isValid())
                waiting |= shown.IsUnseen();
        }
        if (!waiting)
            m_onScreenPoll.stop();
    }

    static void ComeBackIfMinimised(QWidget* widget)
    {
        if (!widget->isWindow() || !widget->isModal() || !widget->isMinimized())
            return;
        QTimer::singleShot(0, widget, [widget] {
            if (widget->isVisible() && widget->isMinimized())
                widget->setWindowState(widget->windowState() & ~Qt::WindowMinimized);
        });
    }

    // A window of ours that took the keyboard while the user is elsewhere
    // (its own request met, the window manager's choice) gives it back to
    // the program the user is at. It asks for no attention: openbox
    // crashes when a window closes while its frame's flash for attention
    // winds down.
    static bool KeyboardGivenBack(const QWindowSystemInterfacePrivate::ActivatedWindowEvent* activated)
    {
        if (!activated->activated || UserPresence::AtTool())
            return false;
        const UserPresence::Elsewhere elsewhere = UserPresence::LastElsewhere();
        DesktopFocus::Keyboard keyboard;
        keyboard.focus = elsewhere.focus;
        keyboard.revertTo = elsewhere.revertTo;
        keyboard.known = elsewhere.known;
        return DesktopFocus::GiveBack(keyboard);
    }

    // Input the user made elsewhere that a window of ours received.
    static bool MadeElsewhere(const SystemEvent* event)
    {
        switch (event->type) {
        case QWindowSystemInterfacePrivate::Mouse: {
            // Moving over the window is no input made at it.
            const auto* mouse = static_cast<const QWindowSystemInterfacePrivate::MouseEvent*>(event);
            return mouse->buttonType != QEvent::MouseMove && !UserPresence::AtTool();
        }
        case QWindowSystemInterfacePrivate::Key:
        case QWindowSystemInterfacePrivate::Touch:
        case QWindowSystemInterfacePrivate::Wheel:
        case QWindowSystemInterfacePrivate::ContextMenu:
        case QWindowSystemInterfacePrivate::Tablet:
            return !UserPresence::AtTool();
        default:
            return false;
        }
    }

    bool Dropped(const SystemEvent* event)
    {
        if (event->type == QWindowSystemInterfacePrivate::ActivatedWindow
            && KeyboardGivenBack(static_cast<const QWindowSystemInterfacePrivate::ActivatedWindowEvent*>(event)))
            return true;
        if (MadeElsewhere(event))
            return true;
        return judge && judge->Dropped(event);
    }

    std::vector<Shown> m_shown;
    QTimer m_onScreenPoll;
};

Watch* g_watch = nullptr;

Watch::~Watch()
{
    QWindowSystemInterfacePrivate::removeWindowSystemEventhandler(this);
    g_watch = nullptr;
}

void StartWatching()
{
    if (!g_watch && qobject_cast<QApplication*>(QCoreApplication::instance()))
        g_watch = new Watch;
}
Q_COREAPP_STARTUP_FUNCTION(StartWatching)
} // namespace

namespace ModalWindows {
const Appearance* Unseen()
{
    Shown* modal = g_watch ? g_watch->Modal() : nullptr;
    return modal && modal->IsUnseen() ? modal : nullptr;
}

const Appearance* AppearanceOf(const QWindow* window) { return g_watch ? g_watch->AppearanceOf(window) : nullptr; }

void SetInputJudge(InputJudge* judge)
{
    StartWatching();
    if (g_watch)
        g_watch->judge = judge;
}
} // namespace ModalWindows
