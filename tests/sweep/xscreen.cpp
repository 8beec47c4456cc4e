/*
 * Acts as a second X11 client beside the tool: it asks the server, over an xcb connection of its
 * own, where windows lie, what shows at a point and who holds the keyboard, and it moves the
 * pointer and types by running xdotool. A widget's point goes through SpotOf and Native to become
 * screen pixels, which the clicking calls take. WindowAt is the shared test for what is visible,
 * used to find uncovered points and to tell who gets keys sent by pointer. Two windows made on
 * this connection, m_other and m_aside, stand for another program; ShowOtherProgram has to come
 * before the calls that move, focus or read the first. Waits are polls with a limit, so a missing
 * effect ends in false or an empty result.
 */
#include "xscreen.h"

#include "platform/desktopfocus.h"

#include <QWindow>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

extern char** environ;

WindowSpot SpotOf(const QWidget* widget) { return SpotOf(widget, widget->rect().center()); }

// The handle is fetched before winId(), which creates the native window if there is none yet. On
// such a first call the handle is null and the widget's own ratio is used instead.
WindowSpot SpotOf(const QWidget* widget, const QPoint& local)
{
    const QWidget* top = widget->window();
    const QWindow* native = top->windowHandle();
    return {top->winId(), QPointF(widget->mapTo(top, local)), native ? native->devicePixelRatio() : top->devicePixelRatio()};
}

XScreen::XScreen()
{
    int screen = 0;
    // Fills in the number of the screen that the display setting names, which the loop below steps
    // to.
    m_connection = xcb_connect(nullptr, &screen);
    // xcb_connect gives back an object even on failure, and it still has to be released. The null
    // left behind is what IsOpen and the guards in the other methods test.
    if (xcb_connection_has_error(m_connection)) {
        xcb_disconnect(m_connection);
        m_connection = nullptr;
        return;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
    for (int i = 0; i < screen; ++i)
        xcb_screen_next(&it);
    m_root = it.data->root;
    // The tool's windows, a hidden one of the toolkit's too, by their ids.
    if (xcb_connection_t* tool = DesktopFocus::QtConnection())
        m_toolClient = xcb_get_setup(tool)->resource_id_base;
}

XScreen::~XScreen()
{
    // Closing the connection also makes the server destroy the windows created on it, so m_other
    // and m_aside need no call of their own.
    if (m_connection)
        xcb_disconnect(m_connection);
}

// The window's own (0, 0) translated to the root gives its origin in pixels, whatever frames lie
// between. Only the offset inside the window is scaled: with origin (100, 50), logical (10.5, 20)
// and ratio 1.5 the offset is (15.75, 30), rounded to (16, 30), and the result is (116, 80).
std::optional<QPoint> XScreen::Native(const WindowSpot& spot) const
{
    if (!m_connection || !spot.window)
        return std::nullopt;
    xcb_translate_coordinates_reply_t* reply = xcb_translate_coordinates_reply(
        m_connection, xcb_translate_coordinates(m_connection, xcb_window_t(spot.window), m_root, 0, 0), nullptr);
    if (!reply)
        return std::nullopt;
    const QPoint origin(reply->dst_x, reply->dst_y);
    std::free(reply);
    return origin + QPoint(int(std::lround(spot.logical.x() * spot.ratio)), int(std::lround(spot.logical.y() * spot.ratio)));
}

unsigned XScreen::WindowAt(const QPoint& native) const
{
    if (!m_connection)
        return 0;
    // Down through a window manager's frame to the window inside it.
    xcb_window_t at = m_root;
    // Each round asks which mapped child of the current window holds the point, always giving the
    // point in root coordinates. Root, then frame, then client, then no child ends with the
    // client. A native child window inside the client is followed too, so the result can be deeper
    // than a top-level window. The limit bounds the number of round trips.
    for (int depth = 0; depth < 8; ++depth) {
        xcb_translate_coordinates_reply_t* reply = xcb_translate_coordinates_reply(
            m_connection,
            xcb_translate_coordinates(m_connection, m_root, at, std::int16_t(native.x()), std::int16_t(native.y())),
            nullptr);
        if (!reply)
            return 0;
        const xcb_window_t child = reply->child;
        std::free(reply);
        if (child == XCB_WINDOW_NONE)
            break;
        at = child;
    }
    // Still at the root means that no window lies at the point. A failed query also gives 0.
    return at == m_root ? 0 : at;
}

namespace {
bool HasProperty(xcb_connection_t* connection, xcb_window_t window, const char* name)
{
    // The 1 asks for the atom only if it exists already. If nobody has ever named it, no window
    // can carry such a property, and the second query is spared.
    xcb_intern_atom_reply_t* atom
        = xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, std::uint16_t(std::strlen(name)), name), nullptr);
    if (!atom)
        return false;
    const xcb_atom_t property = atom->atom;
    std::free(atom);
    if (property == XCB_ATOM_NONE)
        return false;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1), nullptr);
    // A property that is not set still brings a reply, with type None, so the reply alone proves
    // nothing. One unit is requested because only the type matters.
    const bool has = reply && reply->type != XCB_ATOM_NONE;
    std::free(reply);
    return has;
}
} // namespace

// Without a connection or a window manager nobody will move the window, so there is nothing to
// wait for. Otherwise the sign is WM_STATE, which a window manager sets on a client window once it
// manages it.
bool XScreen::Placed(unsigned window) const
{
    if (!m_connection)
        return true;
    if (!HasProperty(m_connection, m_root, "_NET_SUPPORTING_WM_CHECK"))
        return true;
    return HasProperty(m_connection, xcb_window_t(window), "WM_STATE");
}

QString XScreen::DescribeWindowAt(const QPoint& native) const { return Describe(WindowAt(native)); }

namespace {
// Declared ahead because Describe uses it before the definition further down; both unnamed
// namespaces are the same one within a source file.
QString TextProperty(xcb_connection_t* connection, xcb_window_t window, const char* name);
} // namespace

// Needs an open connection for any window other than 0.
QString XScreen::Describe(unsigned window) const
{
    if (!window)
        return QStringLiteral("the root");
    // The title as UTF-8 where the window gives it so.
    QString title = TextProperty(m_connection, xcb_window_t(window), "_NET_WM_NAME");
    if (title.isEmpty())
        title = TextProperty(m_connection, xcb_window_t(window), "WM_NAME");
    // Title and owner go in through one arg call, so a title that itself contains "%3" is not
    // taken for a placeholder. A window 0x3a00007 titled Editor, of process 512, reads: 0x3a00007
    // "Editor" (process 512's).
    return QStringLiteral("0x%1 \"%2\" (%3)").arg(window, 0, 16).arg(title, OwnerOf(window));
}

// Runs xdotool without a shell and blocks until it ends, so the input has been sent when this
// returns. True means exit status 0; it does not show that a window reacted.
bool XScreen::Xdotool(const QStringList& arguments)
{
    std::vector<std::string> words {"xdotool"};
    for (const QString& argument : arguments)
        words.push_back(argument.toStdString());
    std::vector<char*> argv;
    // The pointers go straight into the strings in words, so they are taken only after the list is
    // complete: a later push_back could move the strings and leave them dangling.
    for (std::string& word : words)
        argv.push_back(word.data());
    // The argument array has to end with a null pointer.
    argv.push_back(nullptr);
    pid_t pid = 0;
    // Searches PATH and returns an error number rather than -1, hence the comparison with 0. The
    // environment is passed on so that xdotool finds the same display.
    if (posix_spawnp(&pid, "xdotool", nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    // A signal can interrupt the wait while the child still runs; only then is it tried again.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return false;
    }
    // The exit code has a meaning only when the process ended by itself, not when a signal killed
    // it.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool XScreen::Click(const QPoint& native)
{
    // Move and click are one command chain in one process, so the click follows the move without
    // another program being started between them.
    return Xdotool({QStringLiteral("mousemove"), QString::number(native.x()), QString::number(native.y()),
                    QStringLiteral("click"), QStringLiteral("1")});
}

bool XScreen::ClickAimed(const QPoint& native)
{
    const auto at = [](const QPoint& point) { return QStringList {QString::number(point.x()), QString::number(point.y())}; };
    // The detour by three pixels makes the last move a real motion, which a move to the pointer's
    // present place would not be. For (200, 100) the chain is: mousemove 203 103, sleep 0.05,
    // mousemove 200 100, click 1.
    return Xdotool(QStringList {QStringLiteral("mousemove")} + at(native + QPoint(3, 3)) + QStringList {QStringLiteral("sleep"), QStringLiteral("0.05"), QStringLiteral("mousemove")} + at(native)
                   + QStringList {QStringLiteral("click"), QStringLiteral("1")});
}

bool XScreen::MoveTo(const QPoint& native)
{
    return Xdotool({QStringLiteral("mousemove"), QString::number(native.x()), QString::number(native.y())});
}

bool XScreen::Keys(const QStringList& keys) { return Xdotool(QStringList {QStringLiteral("key")} + keys); }

bool XScreen::Type(const QString& text)
{
    // The delay is in milliseconds between keystrokes.
    return Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text});
}

bool XScreen::KeysApart(const QStringList& first, const QStringList& then, int gapMs)
{
    // One xdotool: its own sleep keeps the gap, no program started between.
    QStringList arguments = QStringList {QStringLiteral("key")} + first;
    // The sleep command takes seconds, so 250 becomes "0.250", and it ends the key list, so "key"
    // has to be said again. With a gap of 0 the second list simply continues the first.
    if (gapMs > 0)
        arguments << QStringLiteral("sleep") << QString::number(gapMs / 1000.0, 'f', 3) << QStringLiteral("key");
    return Xdotool(arguments + then);
}

bool XScreen::PopupAt(const QPoint& native) const
{
    const unsigned window = WindowAt(native);
    if (!window)
        return false;
    xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
        m_connection, xcb_get_window_attributes(m_connection, xcb_window_t(window)), nullptr);
    if (!attributes)
        return false;
    // Override-redirect is the flag that tells a window manager to leave a window alone. Menus and
    // lists set it, while a managed dialog does not.
    const bool popup = attributes->override_redirect != 0;
    std::free(attributes);
    return popup;
}

// The window is made at the first showing and then kept, so its id stays the same while it is
// hidden and shown again. Hiding it before it was ever made succeeds with nothing to do.
bool XScreen::ShowOtherProgram(bool show)
{
    if (!m_connection)
        return false;
    if (!m_other) {
        if (!show)
            return true;
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        m_other = xcb_generate_id(m_connection);
        // The values must stand in the order of their mask bits: background pixel first, event
        // mask second. Without the key-press mask no keys would arrive for OtherProgramKeys to
        // count.
        const std::uint32_t values[] = {screen->white_pixel, XCB_EVENT_MASK_KEY_PRESS};
        // Near the lower right corner: on a 1920 by 1080 screen the corner is at (1660, 920),
        // which leaves 20 pixels free to the right and 40 below. The size 240 by 120 is relied on
        // by OtherProgramSpot and MoveOtherProgram.
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_other, m_root, std::int16_t(screen->width_in_pixels - 260),
                          std::int16_t(screen->height_in_pixels - 160), 240, 120, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
        const char title[] = "another program";
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_other, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                            sizeof title - 1, title);
    }
    if (show) {
        // Kept above the tool's windows by a window manager, as a small
        // window a user keeps in sight: a click on it always finds it. Set
        // at each showing: a window manager drops it from a window hidden.
        const auto atom = [this](const char* name) {
            xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
                m_connection, xcb_intern_atom(m_connection, 0, std::uint16_t(std::strlen(name)), name), nullptr);
            const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
            std::free(reply);
            return found;
        };
        const xcb_atom_t above = atom("_NET_WM_STATE_ABOVE");
        // Set before the map request, because a window manager reads the wanted state when it
        // takes the window in.
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_other, atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 32, 1,
                            &above);
        xcb_map_window(m_connection, m_other);
        // Where no window manager keeps it above, it is raised.
        const std::uint32_t stack = XCB_STACK_MODE_ABOVE;
        xcb_configure_window(m_connection, m_other, XCB_CONFIG_WINDOW_STACK_MODE, &stack);
    } else {
        xcb_unmap_window(m_connection, m_other);
    }
    // Shown (or gone) once the server, or the window manager, has done it.
    for (int tries = 0; tries < 100; ++tries) {
        // Waiting for this reply also sends the requests queued above, so no separate flush is
        // needed. Viewable means that the window and all its ancestors are mapped, a frame
        // included. The polls sleep for about two seconds in all before giving up.
        xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
            m_connection, xcb_get_window_attributes(m_connection, m_other), nullptr);
        const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(attributes);
        if (viewable == show)
            return true;
        usleep(20000);
    }
    return false;
}

// Gives the position on the root even for a framed window, whose geometry would be relative to the
// frame. The connection must be open.
std::optional<QPoint> XScreen::OriginOf(unsigned window) const
{
    xcb_translate_coordinates_reply_t* origin = xcb_translate_coordinates_reply(
        m_connection, xcb_translate_coordinates(m_connection, window, m_root, 0, 0), nullptr);
    if (!origin)
        return std::nullopt;
    const QPoint at(origin->dst_x, origin->dst_y);
    std::free(origin);
    return at;
}

std::optional<QPoint> XScreen::OtherProgramSpot() const
{
    if (!m_connection || !m_other)
        return std::nullopt;
    const std::optional<QPoint> origin = OriginOf(m_other);
    if (!origin)
        return std::nullopt;
    const QPoint corner = *origin;
    // Offsets inside the 240 by 120 window: the centre first, then four points 30 pixels in from
    // the edges. If the centre is covered, WindowAt names the covering window there and (30, 30)
    // is tried next.
    const QPoint spots[] = {{120, 60}, {30, 30}, {210, 30}, {30, 90}, {210, 90}};
    const auto uncovered = std::ranges::find_if(spots, [&](const QPoint& spot) { return WindowAt(corner + spot) == m_other; });
    if (uncovered == std::end(spots))
        return std::nullopt;
    return corner + *uncovered;
}

bool XScreen::MoveOtherProgram(const QPoint& centre)
{
    if (!m_connection || !m_other)
        return false;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    // Half the size is taken off to get the corner, then kept on the screen: a centre of (50, 50)
    // gives (-70, -10), which becomes (0, 0). The upper bounds need a screen at least as large as
    // the window.
    const int x = std::clamp(centre.x() - 120, 0, screen->width_in_pixels - 240);
    const int y = std::clamp(centre.y() - 60, 0, screen->height_in_pixels - 120);
    const std::uint32_t values[] = {std::uint32_t(x), std::uint32_t(y)};
    xcb_configure_window(m_connection, m_other, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
    xcb_flush(m_connection);
    for (int tries = 0; tries < 50; ++tries) {
        // An origin that could not be read is an empty optional, which equals no point, so the
        // loop just tries again. A window manager that puts the window elsewhere makes this end in
        // false after about a second.
        if (OriginOf(m_other) == QPoint(x, y))
            return true;
        usleep(20000);
    }
    return false;
}

bool XScreen::RaiseOtherProgram()
{
    if (!m_connection || !m_other)
        return false;
    const std::uint32_t stack = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(m_connection, m_other, XCB_CONFIG_WINDOW_STACK_MODE, &stack);
    // The answer is thrown away; waiting for it ensures that the server has taken in the raise
    // request before this returns.
    std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    return true;
}

bool XScreen::FocusOtherProgramWindow()
{
    if (!m_connection || !m_other)
        return false;
    // Should the window stop being viewable, the focus falls back to its parent. The server
    // refuses the focus for a window that is not viewable, so the result is read back instead of
    // assumed.
    xcb_set_input_focus(m_connection, XCB_INPUT_FOCUS_PARENT, m_other, XCB_CURRENT_TIME);
    xcb_flush(m_connection);
    return FocusIsWith() == FocusHolder::OtherProgram;
}

bool XScreen::ActivateOtherProgram()
{
    return m_other && Xdotool({QStringLiteral("windowactivate"), QString::number(m_other)});
}

namespace {
// Unlike the lookup in HasProperty, this one creates the atom when it does not exist, so it also
// serves for setting properties. None comes back only when the query fails.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* atom
        = xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t found = atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(atom);
    return found;
}

// The first 32-bit value of a property; none when it is not set.
std::optional<std::uint32_t> Cardinal(xcb_connection_t* connection, xcb_window_t window, const char* name)
{
    // Any type is accepted, so the same helper reads process ids and window ids. The length of 1
    // counts four-byte units.
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, Atom(connection, name), XCB_GET_PROPERTY_TYPE_ANY, 0, 1),
        nullptr);
    std::optional<std::uint32_t> value;
    // The value length is in bytes. A property that is unset, empty or of another format fails
    // here and gives no value.
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 4)
        value = *static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
    std::free(reply);
    return value;
}

// None stands for both the root, which has no parent, and a window that is gone. The root is
// written only when a reply came, so callers set it beforehand.
xcb_window_t ParentOf(xcb_connection_t* connection, xcb_window_t window, xcb_window_t* root)
{
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr);
    const xcb_window_t parent = tree ? tree->parent : xcb_window_t(XCB_WINDOW_NONE);
    if (tree && root)
        *root = tree->root;
    std::free(tree);
    return parent;
}

// A window of the window manager's own client (its frames, its check
// window): the client's part of the id, as the check window's.
bool ManagersWindow(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window)
{
    const std::optional<std::uint32_t> check = Cardinal(connection, root, "_NET_SUPPORTING_WM_CHECK");
    const std::uint32_t mask = xcb_get_setup(connection)->resource_id_mask;
    return check && *check != XCB_WINDOW_NONE && window != XCB_WINDOW_NONE && window != XCB_INPUT_FOCUS_POINTER_ROOT
           && (window & ~mask) == (*check & ~mask);
}

// A text property as UTF-8 or Latin-1, whichever it is set as.
QString TextProperty(xcb_connection_t* connection, xcb_window_t window, const char* name)
{
    // Reads at most 64 units of four bytes, so a text beyond 256 bytes is cut there.
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, Atom(connection, name), XCB_GET_PROPERTY_TYPE_ANY, 0, 64),
        nullptr);
    QString text;
    if (reply && reply->format == 8)
        text = QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply)), xcb_get_property_value_length(reply));
    std::free(reply);
    return text;
}
} // namespace

QString XScreen::WindowManagerName() const
{
    if (!m_connection)
        return QString();
    const std::optional<std::uint32_t> check = Cardinal(m_connection, m_root, "_NET_SUPPORTING_WM_CHECK");
    if (!check)
        return QString();
    const QString name = TextProperty(m_connection, *check, "_NET_WM_NAME");
    // A generic name keeps the result from being empty when a manager runs but gives no name,
    // since empty means that none runs.
    return name.isEmpty() ? QStringLiteral("a window manager") : name;
}

QString XScreen::OwnerOf(unsigned window) const
{
    if (window == XCB_WINDOW_NONE || window == m_root)
        return QString();
    const std::uint32_t mask = xcb_get_setup(m_connection)->resource_id_mask;
    // Asked first because it needs no round trip and also recognises toolkit windows that carry no
    // process id.
    if (m_toolClient && (window & ~mask) == m_toolClient)
        return QStringLiteral("the tool's");
    // Climbs from the window to its ancestors, since a child window usually lacks the process id
    // that its top-level window carries. The two windows of this connection are compared by id
    // before the property is read.
    for (xcb_window_t at = window; at != XCB_WINDOW_NONE && at != m_root;) {
        if (at == m_other)
            return QStringLiteral("the other program's");
        if (at == m_aside)
            return QStringLiteral("the other program's, taking no keyboard");
        if (const std::optional<std::uint32_t> pid = Cardinal(m_connection, at, "_NET_WM_PID"))
            return *pid == std::uint32_t(getpid()) ? QStringLiteral("the tool's") : QStringLiteral("process %1's").arg(*pid);
        at = ParentOf(m_connection, at, nullptr);
    }
    if (ManagersWindow(m_connection, m_root, window))
        return QStringLiteral("the window manager's, %1").arg(WindowManagerName());
    return QStringLiteral("a client's that names no process");
}

// Returns the ancestor directly below the root: the frame for a framed window, the window itself
// for an unframed one. The root, a window that is gone and a nesting deeper than the limit all
// give 0.
unsigned XScreen::TopOf(unsigned window) const
{
    xcb_window_t at = xcb_window_t(window);
    for (int depth = 0; depth < 16 && at != XCB_WINDOW_NONE; ++depth) {
        xcb_window_t root = XCB_WINDOW_NONE;
        const xcb_window_t parent = ParentOf(m_connection, at, &root);
        if (parent == XCB_WINDOW_NONE)
            return 0;
        if (parent == root)
            return at;
        at = parent;
    }
    return 0;
}

std::optional<bool> XScreen::StackedAbove(unsigned upper, unsigned lower) const
{
    if (!m_connection)
        return std::nullopt;
    // Stacking order exists only among siblings, so both windows are first replaced by the root's
    // children that hold them.
    const unsigned top[] = {TopOf(upper), TopOf(lower)};
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, m_root), nullptr);
    if (!tree || !top[0] || !top[1]) {
        std::free(tree);
        return std::nullopt;
    }
    // The root's children, lowest first.
    const xcb_window_t* children = xcb_query_tree_children(tree);
    const int count = xcb_query_tree_children_length(tree);
    // The value -1 marks a window not found in the list, as when it went away between the queries.
    int at[2] = {-1, -1};
    for (int i = 0; i < count; ++i) {
        for (int which = 0; which < 2; ++which) {
            if (children[i] == top[which])
                at[which] = i;
        }
    }
    std::free(tree);
    if (at[0] < 0 || at[1] < 0)
        return std::nullopt;
    // A higher index lies higher on the screen. Two windows held by the same child of the root get
    // equal indexes, and the answer is false.
    return at[0] > at[1];
}

bool XScreen::FocusByPointer()
{
    if (!m_connection)
        return false;
    // PointerRoot is given both as the focus and as what to revert to. The read-back also waits
    // for the server to have handled the request.
    xcb_set_input_focus(m_connection, XCB_INPUT_FOCUS_POINTER_ROOT, XCB_INPUT_FOCUS_POINTER_ROOT, XCB_CURRENT_TIME);
    xcb_flush(m_connection);
    return FocusAtPointerRoot();
}

// Makes a fresh window each time, as the two kinds differ in what is set before mapping. The
// window stays until HideAside or the next call, also when no point is returned.
std::optional<QPoint> XScreen::ShowAside(Aside kind)
{
    if (!m_connection)
        return std::nullopt;
    HideAside();
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    constexpr int kWidth = 160, kHeight = 80;
    const int x = 20, y = screen->height_in_pixels - kHeight - 120;
    m_aside = xcb_generate_id(m_connection);
    // It takes clicks, as a key of an on-screen keyboard does.
    const std::uint32_t values[] = {screen->black_pixel, kind == Aside::Override ? 1u : 0u,
                                    XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE};
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_aside, m_root, std::int16_t(x), std::int16_t(y), kWidth, kHeight, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
    const char title[] = "a window that takes no keyboard";
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_aside, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, sizeof title - 1,
                        title);
    if (kind == Aside::NoInput) {
        // WM_HINTS: the input hint set, and False; nothing else.
        const std::uint32_t hints[9] = {1, 0, 0, 0, 0, 0, 0, 0, 0};
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_aside, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, 9, hints);
        // Where it asks to be (the user's position and size), above the
        // tool's windows.
        std::uint32_t sizeHints[18] = {};
        sizeHints[0] = 1 | 2; // USPosition, USSize
        sizeHints[1] = std::uint32_t(x);
        sizeHints[2] = std::uint32_t(y);
        sizeHints[3] = kWidth;
        sizeHints[4] = kHeight;
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_aside, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32, 18,
                            sizeHints);
        const xcb_atom_t above = Atom(m_connection, "_NET_WM_STATE_ABOVE");
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_aside, Atom(m_connection, "_NET_WM_STATE"), XCB_ATOM_ATOM, 32, 1,
                            &above);
    }
    // Every property is set before this, because a window manager reads the hints when the window
    // is mapped. The override-redirect kind skips them, as no manager handles it.
    xcb_map_window(m_connection, m_aside);
    xcb_flush(m_connection);
    // Running out of tries is no failure by itself here; the check of what shows at the centre
    // decides at the end.
    for (int tries = 0; tries < 100; ++tries) {
        xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
            m_connection, xcb_get_window_attributes(m_connection, m_aside), nullptr);
        const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(attributes);
        if (viewable)
            break;
        usleep(20000);
    }
    // A window manager places it a moment after it is mapped.
    usleep(200000);
    const std::optional<QPoint> origin = OriginOf(m_aside);
    if (!origin)
        return std::nullopt;
    const QPoint centre = *origin + QPoint(kWidth / 2, kHeight / 2);
    // Whatever covers the window gets one answer: a raise, a short wait for it to take effect, and
    // a second look at the same point.
    if (WindowAt(centre) != m_aside) {
        const std::uint32_t stack = XCB_STACK_MODE_ABOVE;
        xcb_configure_window(m_connection, m_aside, XCB_CONFIG_WINDOW_STACK_MODE, &stack);
        xcb_flush(m_connection);
        usleep(100000);
    }
    return WindowAt(centre) == m_aside ? std::optional(centre) : std::nullopt;
}

void XScreen::HideAside()
{
    if (!m_connection || !m_aside)
        return;
    xcb_destroy_window(m_connection, m_aside);
    xcb_flush(m_connection);
    // The id is cleared so that OwnerOf no longer matches it and a second call does nothing.
    m_aside = 0;
}

std::optional<QPoint> XScreen::BareDesktopSpot() const
{
    if (!m_connection)
        return std::nullopt;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    // From the right, where a window made narrower leaves the desktop bare.
    for (int x = screen->width_in_pixels - 40; x > 0; x -= 40) {
        for (int y = screen->height_in_pixels / 2; y > 0 && y < screen->height_in_pixels; y += 40) {
            if (WindowAt({x, y}) == 0)
                return QPoint(x, y);
        }
    }
    return std::nullopt;
}

bool XScreen::WindowManagerRuns() const
{
    return m_connection && Cardinal(m_connection, m_root, "_NET_SUPPORTING_WM_CHECK").has_value();
}

unsigned XScreen::ActiveWindow() const
{
    // The 0 covers three cases alike: no connection, no such property, and a property that holds
    // 0.
    return m_connection ? Cardinal(m_connection, m_root, "_NET_ACTIVE_WINDOW").value_or(0) : 0;
}

unsigned XScreen::TransientFor(unsigned window) const
{
    return m_connection ? Cardinal(m_connection, xcb_window_t(window), "WM_TRANSIENT_FOR").value_or(0) : 0;
}

std::optional<QPoint> XScreen::TitleBarSpot(unsigned window) const
{
    if (!m_connection || !window)
        return std::nullopt;
    // The frame: the window's ancestor just below the root.
    xcb_window_t frame = xcb_window_t(window);
    for (int depth = 0; depth < 8; ++depth) {
        xcb_window_t root = XCB_WINDOW_NONE;
        const xcb_window_t parent = ParentOf(m_connection, frame, &root);
        if (parent == XCB_WINDOW_NONE || parent == root)
            break;
        frame = parent;
    }
    // No ancestor below the root means that the window has no frame, so there is no title bar to
    // find.
    if (frame == xcb_window_t(window))
        return std::nullopt;
    const std::optional<QPoint> frameAt = OriginOf(frame);
    const std::optional<QPoint> clientAt = OriginOf(xcb_window_t(window));
    xcb_get_geometry_reply_t* geometry
        = xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, xcb_window_t(window)), nullptr);
    if (!frameAt || !clientAt || !geometry) {
        // One of the origins may have failed while the geometry arrived, so it is released here as
        // well.
        std::free(geometry);
        return std::nullopt;
    }
    const int width = geometry->width;
    std::free(geometry);
    // Fewer than six pixels above the client is taken as a plain border without a title bar.
    if (clientAt->y() - frameAt->y() < 6)
        return std::nullopt;
    // Half the client's width across, and halfway between the tops of frame and client. A frame
    // top at 100 with the client at (50, 124), 800 wide, gives (450, 112).
    return QPoint(clientAt->x() + width / 2, (frameAt->y() + clientAt->y()) / 2);
}

// Climbs from the focused window, since the focus may be on a child; the first ancestor that
// matches decides. Only when none does is the focused window itself tested for being the window
// manager's. A failed query counts as no focus.
XScreen::FocusHolder XScreen::FocusIsWith() const
{
    if (!m_connection)
        return FocusHolder::None;
    xcb_get_input_focus_reply_t* focus = xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr);
    const xcb_window_t at = focus ? focus->focus : xcb_window_t(XCB_WINDOW_NONE);
    std::free(focus);
    if (at == XCB_INPUT_FOCUS_POINTER_ROOT)
        return FocusHolder::PointerRoot;
    if (at == XCB_WINDOW_NONE)
        return FocusHolder::None;
    // The window or its frame's client: the tool's windows say they are
    // this process's.
    for (xcb_window_t window = at; window != XCB_WINDOW_NONE && window != m_root;) {
        if (window == m_other)
            return FocusHolder::OtherProgram;
        if (Cardinal(m_connection, window, "_NET_WM_PID") == std::uint32_t(getpid()))
            return FocusHolder::Tool;
        window = ParentOf(m_connection, window, nullptr);
    }
    return ManagersWindow(m_connection, m_root, at) ? FocusHolder::WindowManager : FocusHolder::Other;
}

bool XScreen::FocusOtherProgram(KeysBy how)
{
    if (!m_connection || !m_other)
        return false;
    if (how == KeysBy::Focus) {
        // The user turns there by a click; X gives it the keyboard (a window
        // manager does on the click, none without one).
        if (const std::optional<QPoint> spot = OtherProgramSpot())
            Click(*spot);
        // Comes after the click, so the focus ends on this window even where the click did not
        // give it or no uncovered point was found.
        xcb_set_input_focus(m_connection, XCB_INPUT_FOCUS_PARENT, m_other, XCB_CURRENT_TIME);
    } else {
        // The pointer at a point of the window that no window of the tool's
        // covers.
        const std::optional<QPoint> spot = OtherProgramSpot();
        if (!spot)
            return false;
        // Moved at once, on this connection: no program started. A hand
        // turning there moves the pointer, also where it rests on that
        // spot already (an earlier click there).
        QPoint to = *spot;
        if (xcb_query_pointer_reply_t* pointer
            = xcb_query_pointer_reply(m_connection, xcb_query_pointer(m_connection, m_root), nullptr)) {
            // Moving the pointer to where it already rests would cause no motion, so (300, 200)
            // becomes (304, 204). The spots lie at least 30 pixels from the edges, so the shifted
            // point is still inside the window.
            if (QPoint(pointer->root_x, pointer->root_y) == to)
                to += QPoint(4, 4);
            std::free(pointer);
        }
        // With no source window the move is unconditional, and the coordinates are absolute on the
        // root.
        xcb_warp_pointer(m_connection, XCB_NONE, m_root, 0, 0, 0, 0, std::int16_t(to.x()), std::int16_t(to.y()));
        xcb_set_input_focus(m_connection, XCB_INPUT_FOCUS_POINTER_ROOT, XCB_INPUT_FOCUS_POINTER_ROOT, XCB_CURRENT_TIME);
    }
    xcb_flush(m_connection);
    return OtherProgramHoldsKeyboard();
}

bool XScreen::OtherProgramHoldsKeyboard() const
{
    if (!m_connection || !m_other)
        return false;
    xcb_get_input_focus_reply_t* focus = xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr);
    if (!focus)
        return false;
    const xcb_window_t at = focus->focus;
    std::free(focus);
    if (at == m_other)
        return true;
    // With the focus at PointerRoot or on the root window, keys go to the window under the
    // pointer, so the pointer's place decides below. Focus on any other window keeps the keys away
    // from this one.
    if (at != XCB_INPUT_FOCUS_POINTER_ROOT && at != m_root)
        return false;
    xcb_query_pointer_reply_t* pointer
        = xcb_query_pointer_reply(m_connection, xcb_query_pointer(m_connection, m_root), nullptr);
    if (!pointer)
        return false;
    const QPoint where(pointer->root_x, pointer->root_y);
    std::free(pointer);
    return WindowAt(where) == m_other;
}

// Empties the connection's whole event queue, including the button events of the aside window, so
// each press is counted once. A call whose result is ignored starts the count anew.
int XScreen::OtherProgramKeys()
{
    if (!m_connection)
        return 0;
    // Asked once and kept; if the query fails the list stays empty and the next call asks again.
    if (m_modifiers.empty()) {
        xcb_get_modifier_mapping_reply_t* mapping = xcb_get_modifier_mapping_reply(
            m_connection, xcb_get_modifier_mapping(m_connection), nullptr);
        if (mapping) {
            const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(mapping);
            m_modifiers.assign(codes, codes + xcb_get_modifier_mapping_keycodes_length(mapping));
            std::free(mapping);
        }
    }
    // A round trip: whatever the server did before now has come in.
    std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    int keys = 0;
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
        // The top bit only marks an event sent by another client, so it is masked off before the
        // type is compared.
        if ((event->response_type & 0x7f) == XCB_KEY_PRESS) {
            const auto* press = reinterpret_cast<const xcb_key_press_event_t*>(event);
            // For Ctrl+C two presses arrive; the Ctrl keycode is in the modifier list, so only the
            // C is counted.
            if (press->event == m_other && std::ranges::find(m_modifiers, press->detail) == m_modifiers.end())
                ++keys;
        }
        std::free(event);
    }
    return keys;
}

bool XScreen::FocusAtPointerRoot() const
{
    if (!m_connection)
        return false;
    xcb_get_input_focus_reply_t* focus = xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr);
    const bool pointerRoot = focus && focus->focus == XCB_INPUT_FOCUS_POINTER_ROOT;
    std::free(focus);
    return pointerRoot;
}

QString XScreen::DescribeFocus() const
{
    if (!m_connection)
        return QString();
    xcb_get_input_focus_reply_t* focus = xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr);
    if (!focus)
        return QString();
    const xcb_window_t at = focus->focus;
    std::free(focus);
    if (at == XCB_INPUT_FOCUS_POINTER_ROOT)
        return QStringLiteral("PointerRoot");
    if (at == XCB_WINDOW_NONE)
        return QStringLiteral("none");
    // Named here because Describe would look for a title and an owner, and the root has no owner
    // to report.
    if (at == m_root)
        return QStringLiteral("the root window");
    return Describe(at);
}

bool XScreen::Focus(unsigned window)
{
    // Sets the X focus directly, where windowactivate in ActivateOtherProgram asks the window
    // manager to do it.
    return Xdotool({QStringLiteral("windowfocus"), QString::number(window)});
}
