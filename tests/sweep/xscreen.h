#pragma once
// The screen as the window system has it: where a widget lies in the
// screen's own pixels, worked out apart from the tools' code (the widget's
// place in its window times the window's pixel ratio, plus where the
// window system has put the window), and the user's hand there, through
// XTEST (xdotool).
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>
#include <vector>

struct xcb_connection_t;

// A point of a widget, as its window sees it (user-interface thread).
struct WindowSpot {
    WId window = 0; // the native top-level window
    QPointF logical; // in the window, device-independent
    qreal ratio = 1;
};
// The centre of the widget, or a point of it.
WindowSpot SpotOf(const QWidget* widget);
WindowSpot SpotOf(const QWidget* widget, const QPoint& local);

class XScreen {
public:
    XScreen();
    ~XScreen();
    XScreen(const XScreen&) = delete;
    XScreen& operator=(const XScreen&) = delete;

    bool IsOpen() const { return m_connection != nullptr; }
    // Where the spot is on the screen, in its pixels; none when the
    // window is gone.
    std::optional<QPoint> Native(const WindowSpot& spot) const;
    // The window shown at a point of the screen, inside any frame of the
    // window manager's (0: none, the root).
    unsigned WindowAt(const QPoint& native) const;
    // That window, told apart for a report: its id and title.
    QString DescribeWindowAt(const QPoint& native) const;
    // The window is where it stays: under a window manager, once taken in
    // by it (it moves a new window to a place of its own choosing).
    bool Placed(unsigned window) const;
    // A popup (a menu, a list: a window the window manager leaves alone)
    // shows at the point; a dialog appearing there is none.
    bool PopupAt(const QPoint& native) const;

    // The user's hand: a left click at a point of the screen, keys as
    // xdotool names them, the pointer moved away.
    static bool Click(const QPoint& native);
    // A hand reaching for a button it sees moves onto it, also where the
    // pointer rests on that spot already.
    static bool ClickAimed(const QPoint& native);
    static bool Keys(const QStringList& keys);
    // Text typed as it reads.
    static bool Type(const QString& text);
    // Keys, then more keys gapMs later (0: at once, as one hand's chord
    // after another).
    static bool KeysApart(const QStringList& first, const QStringList& then, int gapMs);
    static bool MoveTo(const QPoint& native);

    // A window of another program (this connection's, not the tool's) is
    // shown in a corner of the screen, or hidden again. It records the
    // keys it receives.
    bool ShowOtherProgram(bool show);
    // How the user's keys go to that program: the user clicks it and the X
    // focus is set on its window, or the pointer moves over it with the X
    // focus at PointerRoot (X gives the keys to the window under the
    // pointer).
    enum class KeysBy { Focus, Pointer };
    // The keys go there now; false when they do not (no window, or one of
    // the tool's covers every point of it). Any thread: the connection
    // orders its requests.
    bool FocusOtherProgram(KeysBy how);
    // Keys typed now reach that program's window.
    bool OtherProgramHoldsKeyboard() const;
    // The keys that window received since the last call (a chord once:
    // modifiers are not counted).
    int OtherProgramKeys();
    // The other program's window (0: not made yet), and a point of it no
    // window of the tool's covers.
    unsigned OtherProgramWindow() const { return m_other; }
    std::optional<QPoint> OtherProgramSpot() const;
    // The other program's window brought above every other window, as a
    // user keeps a small window in sight where no window manager does.
    bool RaiseOtherProgram();
    // The other program's window moved so that its centre lies at the
    // point (clipped to the screen).
    bool MoveOtherProgram(const QPoint& centre);
    // The X focus set on the other program's window alone, the pointer
    // left where it is.
    bool FocusOtherProgramWindow();
    // The window manager makes the other program's window active, as a
    // pager or a task bar asks it (xdotool windowactivate).
    bool ActivateOtherProgram();
    // A window manager runs (it says so on the root window).
    bool WindowManagerRuns() const;
    // Its name, as it gives it; empty where none runs.
    QString WindowManagerName() const;
    // The window manager's active window (_NET_ACTIVE_WINDOW); 0: none.
    unsigned ActiveWindow() const;
    // The window a dialog says it belongs to (WM_TRANSIENT_FOR); 0: none.
    unsigned TransientFor(unsigned window) const;
    // The middle of the title bar the window manager framed the window
    // with; none without a frame.
    std::optional<QPoint> TitleBarSpot(unsigned window) const;
    // Where the X focus is: a window (the other program's, the tool's, the
    // window manager's own, another client's), PointerRoot or none (0).
    enum class FocusHolder { PointerRoot, None, OtherProgram, Tool, WindowManager, Other };
    FocusHolder FocusIsWith() const;
    // Where the X focus is, for a report: the window and whose it is.
    QString DescribeFocus() const;
    QString DescribeWindow(unsigned window) const { return Describe(window); }
    bool FocusAtPointerRoot() const;
    // The keyboard focus goes to a window of the tool's (a native top-level
    // window).
    static bool Focus(unsigned window);
    // Keys follow the pointer from now: the X focus at PointerRoot, the
    // pointer left where it is.
    bool FocusByPointer();

    // A small window of another program's that never takes the keyboard,
    // as an on-screen keyboard or a dock: override-redirect, or managed by
    // the window manager with WM_HINTS input False. Shown in the screen's
    // lower left corner above the tool's windows: a point of it no other
    // window covers; none where it does not show so.
    enum class Aside { Override, NoInput };
    std::optional<QPoint> ShowAside(Aside kind);
    void HideAside();
    unsigned AsideWindow() const { return m_aside; }
    // A point where no window lies, the bare desktop; none where windows
    // cover the whole screen.
    std::optional<QPoint> BareDesktopSpot() const;
    // Whether the upper window is stacked above the lower one, each by the
    // root's child that holds it (a window manager's frame); none where
    // either is not on the screen.
    std::optional<bool> StackedAbove(unsigned upper, unsigned lower) const;

private:
    // Where the window's corner lies on the root; none where X does not say.
    std::optional<QPoint> OriginOf(unsigned window) const;
    static bool Xdotool(const QStringList& arguments);
    QString Describe(unsigned window) const;
    // Whose the window is, for a report: the tool's, the other program's,
    // the window manager's, or another program's.
    QString OwnerOf(unsigned window) const;
    // The root's child that holds the window; 0 where it is gone.
    unsigned TopOf(unsigned window) const;

    xcb_connection_t* m_connection = nullptr;
    unsigned m_root = 0;
    unsigned m_other = 0; // the other program's window, once made
    unsigned m_aside = 0; // the window that takes no keyboard, while shown
    unsigned m_toolClient = 0; // the client part of the tool's window ids
    std::vector<unsigned char> m_modifiers; // the keycodes of modifiers, once asked
};
