#include "platform/desktopfocus.h"

#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {
std::optional<DesktopFocus::Holder> g_answerForTests;
bool (*g_giveBackForTests)(const DesktopFocus::Keyboard&) = nullptr;

template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

// A window property holding one window, none where it is not set.
xcb_window_t WindowProperty(xcb_connection_t* connection, xcb_window_t window, const char* name)
{
    const ReplyPtr<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, uint16_t(std::strlen(name)), name), nullptr),
        &std::free);
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return XCB_WINDOW_NONE;
    const ReplyPtr<xcb_get_property_reply_t> property(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, window, atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr),
        &std::free);
    if (!property || property->type != XCB_ATOM_WINDOW || xcb_get_property_value_length(property.get()) < 4)
        return XCB_WINDOW_NONE;
    return *static_cast<const xcb_window_t*>(xcb_get_property_value(property.get()));
}

bool IsRoot(const xcb_setup_t* setup, xcb_window_t window)
{
    for (auto screen = xcb_setup_roots_iterator(setup); screen.rem; xcb_screen_next(&screen)) {
        if (window == screen.data->root)
            return true;
    }
    return false;
}

// The child of window under the pointer; none where the pointer is on
// another screen or over window itself.
xcb_window_t ChildUnderPointer(xcb_connection_t* connection, xcb_window_t window)
{
    const ReplyPtr<xcb_query_pointer_reply_t> pointer(
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, window), nullptr), &std::free);
    return pointer && pointer->same_screen ? pointer->child : xcb_window_t(XCB_WINDOW_NONE);
}

// The window manager's (its check window's client), none without one.
std::uint32_t ManagerClient(xcb_connection_t* connection, const xcb_setup_t* setup)
{
    const xcb_window_t root = xcb_setup_roots_iterator(setup).data->root;
    const xcb_window_t manager = WindowProperty(connection, root, "_NET_SUPPORTING_WM_CHECK");
    return manager == XCB_WINDOW_NONE ? 0 : manager & ~setup->resource_id_mask;
}

// A client's window inside a window manager's frame, none where the frame
// holds none shown.
xcb_window_t ClientInFrame(xcb_connection_t* connection, const xcb_setup_t* setup, xcb_window_t frame,
                           std::uint32_t manager, int depth = 0)
{
    const ReplyPtr<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, frame), nullptr), &std::free);
    if (!tree)
        return XCB_WINDOW_NONE;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    for (int i = count - 1; i >= 0; --i) {
        if ((children[i] & ~setup->resource_id_mask) != manager)
            return children[i];
    }
    if (depth >= 3)
        return XCB_WINDOW_NONE;
    for (int i = count - 1; i >= 0; --i) {
        if (const xcb_window_t inner = ClientInFrame(connection, setup, children[i], manager, depth + 1))
            return inner;
    }
    return XCB_WINDOW_NONE;
}

// The client's top-level window under the pointer: a client's rather than
// the window manager's frame around it.
xcb_window_t WindowUnderPointer(xcb_connection_t* connection, const xcb_setup_t* setup, std::uint32_t manager)
{
    for (auto screen = xcb_setup_roots_iterator(setup); screen.rem; xcb_screen_next(&screen)) {
        const xcb_window_t window = ChildUnderPointer(connection, screen.data->root);
        if (window == XCB_WINDOW_NONE)
            continue;
        if (manager == 0 || (window & ~setup->resource_id_mask) != manager)
            return window;
        return ClientInFrame(connection, setup, window, manager);
    }
    return XCB_WINDOW_NONE;
}

} // namespace

namespace DesktopFocus {
Keyboard AskX11(xcb_connection_t* connection)
{
    return AskX11(connection, xcb_get_setup(connection)->resource_id_base);
}

Keyboard AskX11(xcb_connection_t* connection, std::uint32_t oursBase)
{
    Keyboard keyboard;
    const ReplyPtr<xcb_get_input_focus_reply_t> focus(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr), &std::free);
    if (!focus)
        return keyboard;
    keyboard.focus = focus->focus;
    keyboard.revertTo = focus->revert_to;
    keyboard.known = true;
    if (focus->focus == XCB_WINDOW_NONE)
        return keyboard; // keys go nowhere
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const xcb_window_t root = xcb_setup_roots_iterator(setup).data->root;
    // A window's id carries its client's part: ours, or another's.
    const auto client = [setup](xcb_window_t window) { return window & ~setup->resource_id_mask; };
    const std::uint32_t manager = ManagerClient(connection, setup);
    const auto managers = [&](xcb_window_t window) { return manager != 0 && client(window) == manager; };
    xcb_window_t holder = focus->focus;
    if (focus->focus == XCB_INPUT_FOCUS_POINTER_ROOT || IsRoot(setup, focus->focus)) {
        // X gives the keys to the window under the pointer.
        keyboard.byPointer = true;
        holder = WindowUnderPointer(connection, setup, manager);
        if (holder == XCB_WINDOW_NONE || managers(holder))
            return keyboard;
    } else if (managers(focus->focus)) {
        // A window manager that focuses no client holds the focus in a
        // window of its own: then the client it names active, if any.
        holder = WindowProperty(connection, root, "_NET_ACTIVE_WINDOW");
        if (holder == XCB_WINDOW_NONE)
            return keyboard;
    }
    keyboard.window = holder;
    keyboard.holder = client(holder) == oursBase ? Holder::Ours : Holder::OtherProgram;
    return keyboard;
}

std::uint32_t TopLevelUnderPointerX11(xcb_connection_t* connection)
{
    const xcb_setup_t* setup = xcb_get_setup(connection);
    return WindowUnderPointer(connection, setup, ManagerClient(connection, setup));
}

bool GiveBackX11(xcb_connection_t* connection, const Keyboard& before)
{
    if (!before.known || before.focus == XCB_WINDOW_NONE)
        return false;
    if (before.focus != XCB_INPUT_FOCUS_POINTER_ROOT) {
        // Only a window still shown takes the focus (X refuses others).
        const ReplyPtr<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, before.focus), nullptr),
            &std::free);
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
            return false;
    }
    xcb_set_input_focus(connection, before.revertTo, before.focus, XCB_CURRENT_TIME);
    xcb_flush(connection);
    return true;
}

xcb_connection_t* QtConnection()
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    auto* x11 = app && QGuiApplication::platformName() == u"xcb"
                    ? app->nativeInterface<QNativeInterface::QX11Application>()
                    : nullptr;
    return x11 ? x11->connection() : nullptr;
}

Keyboard Now()
{
    if (g_answerForTests)
        return {*g_answerForTests};
    if (xcb_connection_t* connection = QtConnection())
        return AskX11(connection);
    return {QGuiApplication::focusWindow() ? Holder::Ours : Holder::Nobody};
}

bool GiveBack(const Keyboard& before)
{
    if (g_giveBackForTests)
        return g_giveBackForTests(before);
    xcb_connection_t* connection = QtConnection();
    return connection && GiveBackX11(connection, before);
}

bool OnScreen(const QWindow* window)
{
    xcb_connection_t* connection = window && window->handle() ? QtConnection() : nullptr;
    if (!connection)
        return window && window->isExposed();
    return OnScreenX11(connection, std::uint32_t(window->winId()));
}

bool OnScreenX11(xcb_connection_t* connection, std::uint32_t window)
{
    const ReplyPtr<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr), &std::free);
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

std::uint32_t WindowPropertyX11(xcb_connection_t* connection, std::uint32_t window, const char* name)
{
    return WindowProperty(connection, window, name);
}

void SetAnswerForTests(std::optional<Holder> answer) { g_answerForTests = answer; }
void SetGiveBackForTests(bool (*giveBack)(const Keyboard& before)) { g_giveBackForTests = giveBack; }
} // namespace DesktopFocus
