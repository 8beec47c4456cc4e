#include "platform/modalwindows.h"
#include "platform/desktopfocus.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace {
using SystemEvent = QWindowSystemInterfacePrivate::WindowSystemEvent;

// A modal window's first activation that comes this long after it appeared
// is taken as the user's own (the window manager refused the window's own
// request, and the user chose it since).
constexpr int kOwnActivationMs = 2000;
// How often a window just shown is asked whether it can be seen yet.
constexpr int kOnScreenPollMs = 10;

struct Shown : ModalWindows::Appearance {
    // Where the keyboard was as it appeared.
    DesktopFocus::Keyboard keyboard;
    QElapsedTimer appeared;
    // From when it could be seen.
    QElapsedTimer seen;
    // Typed elsewhere: the window took the keyboard without the user, and
    // kept it (it could not be given back).
    QElapsedTimer tookKeyboard;
    // Its own request for the keyboard met (given back or kept).
    bool activationMet = false;
    // The user pressed on a window of ours once it could be seen.
    bool userChose = false;

    bool IsUnseen()
    {
        if (!seen.isValid() && DesktopFocus::OnScreen(window))
            seen.start();
        return !seen.isValid() || !seen.hasExpired(ModalWindows::kUnseenMs);
    }
    // Keys that reach it were typed elsewhere: before it could be seen, or
    // just after it took the keyboard from the program they were typed at.
    bool KeysTypedElsewhere()
    {
        return typedElsewhere
               && (IsUnseen() || (tookKeyboard.isValid() && !tookKeyboard.hasExpired(ModalWindows::kUnseenMs)));
    }
};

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
            if (auto* window = qobject_cast<QWindow*>(watched); window && window->isModal())
                Appeared(window);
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
    // Shown, it takes the keyboard only later: whoever holds it now had
    // the keys typed till then. The window system tells, the toolkit's own
    // focus being as old as its last events.
    void Appeared(QWindow* window)
    {
        std::erase_if(m_shown, [window](const Shown& shown) { return !shown.window || shown.window == window; });
        Shown shown;
        shown.window = window;
        shown.keyboard = DesktopFocus::Now();
        shown.typedElsewhere = shown.keyboard.holder == DesktopFocus::Holder::OtherProgram;
        if (!shown.typedElsewhere) {
            QWindow* focus = QGuiApplication::focusWindow();
            shown.focusBefore = focus && focus != window ? focus : window->transientParent();
        }
        shown.appeared.start();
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

    // The window's own request for the keyboard, met while another program
    // held it: the keyboard goes back there. So is any activation before
    // it could be seen (a click meant for what lay there). Later, one is
    // the user's choice.
    bool KeyboardGivenBack(const QWindowSystemInterfacePrivate::ActivatedWindowEvent* activated)
    {
        QWindow* window = activated->activated;
        Shown* shown = window ? AppearanceOf(window) : nullptr;
        if (!shown || !shown->typedElsewhere || shown->userChose)
            return false;
        const bool own = !shown->activationMet && !shown->appeared.hasExpired(kOwnActivationMs);
        shown->activationMet = true;
        // It asks for no attention: openbox crashes when a window closes
        // while its frame's flash for attention winds down.
        if ((own || shown->IsUnseen()) && DesktopFocus::GiveBack(shown->keyboard))
            return true;
        shown->tookKeyboard.start();
        return false;
    }

    bool Dropped(const SystemEvent* event)
    {
        if (event->type == QWindowSystemInterfacePrivate::ActivatedWindow
            && KeyboardGivenBack(static_cast<const QWindowSystemInterfacePrivate::ActivatedWindowEvent*>(event)))
            return true;
        if (judge && judge->Dropped(event))
            return true;
        Shown* modal = Modal();
        if (!modal || !modal->typedElsewhere)
            return false;
        switch (event->type) {
        case QWindowSystemInterfacePrivate::Key:
            return modal->KeysTypedElsewhere();
        case QWindowSystemInterfacePrivate::Mouse: {
            const auto* mouse = static_cast<const QWindowSystemInterfacePrivate::MouseEvent*>(event);
            if (mouse->buttonType == QEvent::MouseMove)
                return false;
            if (modal->IsUnseen())
                return true;
            if (mouse->buttonType == QEvent::MouseButtonPress)
                modal->userChose = true;
            return false;
        }
        case QWindowSystemInterfacePrivate::Touch:
        case QWindowSystemInterfacePrivate::Wheel:
        case QWindowSystemInterfacePrivate::ContextMenu:
        case QWindowSystemInterfacePrivate::Tablet:
            return modal->IsUnseen();
        default:
            return false;
        }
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
