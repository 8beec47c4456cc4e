#include "platform/modalwindows.h"
#include "platform/desktopfocus.h"
#include "platform/userpresence.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <qpa/qwindowsysteminterface.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace {
using SystemEvent = QWindowSystemInterfacePrivate::WindowSystemEvent;

// How often a window just shown is asked whether it can be seen yet.
constexpr int kOnScreenPollMs = 10;
// The keyboard's move as a modal window closes has come by then.
constexpr int kActivationSettlesMs = 100;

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
// unless the watch of the user's input says it is not (UserPresence): a
// key reaching a window that took the keyboard without the user, a click
// on a window that appeared under a pointer at rest. Each window shown
// while the user is elsewhere asks for no keyboard, and every dialog is
// transient for the window it belongs to, so that a window manager gives
// the keyboard back there as it closes.
class Watch : public QObject, public QWindowSystemEventHandler {
public:
    Watch()
        : QObject(QCoreApplication::instance())
    {
        UserPresence::Start();
        QWindowSystemInterfacePrivate::installWindowSystemEventHandler(this);
        QCoreApplication::instance()->installEventFilter(this);
        m_onScreenPoll.setInterval(kOnScreenPollMs);
        connect(&m_onScreenPoll, &QTimer::timeout, this, &Watch::PollOnScreen);
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* focused) {
            if (focused && focused->type() != Qt::Popup && focused->type() != Qt::ToolTip)
                m_lastFocused = focused;
        });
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
            // Sent to a window before the window system maps it.
            if (auto* window = qobject_cast<QWindow*>(watched); window && window->isTopLevel()) {
                Showing(window);
                if (window->isModal())
                    Appeared(window);
            }
            break;
        case QEvent::Hide:
            if (auto* window = qobject_cast<QWindow*>(watched); window && window->isModal()) {
                QTimer::singleShot(0, this, &Watch::KeepActivationWithTheKeyboard);
                QTimer::singleShot(kActivationSettlesMs, this, &Watch::KeepActivationWithTheKeyboard);
            }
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

    // The keyboard can come to a window of ours while a modal window it
    // had blocked is closing: the toolkit then hands it to that modal
    // window, which is gone, and leaves no window of ours active, so that
    // none of its shortcuts works. The window X gives the keys to is the
    // active one.
    static void KeepActivationWithTheKeyboard()
    {
        if (QGuiApplication::focusWindow() || QGuiApplication::modalWindow())
            return;
        if (QWindow* held = UserPresence::KeyboardWindow(); held && held->isVisible())
            QWindowSystemInterface::handleWindowActivated(held, Qt::ActiveWindowFocusReason);
    }

    void Showing(QWindow* window)
    {
        if (window->type() == Qt::Popup || window->type() == Qt::ToolTip) {
            UserPresence::Shown(window);
            return;
        }
        // Shown while the user is elsewhere, a window manager gives it no
        // keyboard (its user time 0); without one nothing does.
        window->setProperty("_q_showWithoutActivating", !UserPresence::AtTool());
        const Qt::WindowType type = window->type();
        if (!window->transientParent() && (type == Qt::Dialog || type == Qt::Sheet || type == Qt::Tool)) {
            if (QWindow* owner = OwnerOf(window))
                window->setTransientParent(owner);
        }
        UserPresence::Shown(window);
    }

    // The window a dialog belongs to: the modal window it shows over, else
    // the window the user last worked in, else the tool's main window.
    QWindow* OwnerOf(const QWindow* dialog) const
    {
        const auto fits = [dialog](QWindow* window) {
            if (!window || window == dialog || !window->isVisible() || window->type() == Qt::Popup
                || window->type() == Qt::ToolTip)
                return false;
            for (const QWindow* above = window; above; above = above->transientParent()) {
                if (above == dialog)
                    return false;
            }
            return true;
        };
        for (QWindow* window : {QGuiApplication::modalWindow(), QGuiApplication::focusWindow(), m_lastFocused.data()}) {
            while (window && window->parent())
                window = window->parent();
            if (fits(window))
                return window;
        }
        const QWindowList windows = QGuiApplication::topLevelWindows();
        const auto main = std::ranges::find_if(windows, [&fits](QWindow* window) {
            return window->type() == Qt::Window && fits(window);
        });
        return main == windows.end() ? nullptr : *main;
    }

    // Input the user did not make at the window that received it; a
    // button's release goes where its press went.
    bool NotTheUsers(const SystemEvent* event)
    {
        switch (event->type) {
        case QWindowSystemInterfacePrivate::Key: {
            const auto* key = static_cast<const QWindowSystemInterfacePrivate::KeyEvent*>(event);
            return !UserPresence::KeyIsUsers(std::uint32_t(key->timestamp), key->nativeScanCode,
                                             key->keyType == QEvent::KeyPress);
        }
        case QWindowSystemInterfacePrivate::Mouse: {
            const auto* mouse = static_cast<const QWindowSystemInterfacePrivate::MouseEvent*>(event);
            const std::uint32_t button = XButton(mouse->button);
            if (mouse->buttonType == QEvent::MouseButtonPress || mouse->buttonType == QEvent::MouseButtonDblClick) {
                const bool dropped = !UserPresence::PressIsUsers(std::uint32_t(mouse->timestamp), button);
                m_pressDropped[button] = dropped;
                return dropped;
            }
            return mouse->buttonType == QEvent::MouseButtonRelease && std::exchange(m_pressDropped[button], false);
        }
        case QWindowSystemInterfacePrivate::Wheel: {
            const auto* wheel = static_cast<const QWindowSystemInterfacePrivate::WheelEvent*>(event);
            return !UserPresence::PressIsUsers(std::uint32_t(wheel->timestamp), 0);
        }
        default:
            return false;
        }
    }

    static std::uint32_t XButton(Qt::MouseButton button)
    {
        switch (button) {
        case Qt::LeftButton: return 1;
        case Qt::MiddleButton: return 2;
        case Qt::RightButton: return 3;
        default: return 8;
        }
    }

    bool Dropped(const SystemEvent* event)
    {
        if (NotTheUsers(event))
            return true;
        return judge && judge->Dropped(event);
    }

    std::vector<Shown> m_shown;
    QTimer m_onScreenPoll;
    QPointer<QWindow> m_lastFocused;
    std::map<std::uint32_t, bool> m_pressDropped;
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
