/*
 * Finds out over xcb which client gets the keys, and can set the focus back. Now takes Qt's
 * connection where there is one and calls AskX11, whose overloads each fill in what the next one
 * needs: our resource base, then the atoms and the window manager's base. The last overload reads
 * the input focus and sorts it into ours, another program's or nobody's. Windows are matched to
 * clients by the upper bits of their ids. The queries wait for the server's reply, and a missing
 * reply counts as an unknown or negative answer.
 */
#include "platform/desktopfocus.h"

#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>

namespace {
// xcb allocates replies with malloc and leaves them to the caller, so they are released with free,
// not delete; a null reply is left alone.
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

// The root of the first screen in the setup data.
xcb_window_t RootOf(const xcb_setup_t* setup) { return xcb_setup_roots_iterator(setup).data->root; }

bool IsRoot(const xcb_setup_t* setup, xcb_window_t window)
{
    for (auto screen = xcb_setup_roots_iterator(setup); screen.rem; xcb_screen_next(&screen)) {
        if (window == screen.data->root)
            return true;
    }
    return false;
}

// The server gives each client a range of ids that share the bits outside the mask. With a mask of
// 0x1fffff, window 0x3a00007 belongs to base 0x3a00000.
std::uint32_t BaseOf(const xcb_setup_t* setup, xcb_window_t window) { return window & ~setup->resource_id_mask; }

// The child of window under the pointer; none where the pointer is on
// another screen or over window itself.
xcb_window_t ChildUnderPointer(xcb_connection_t* connection, xcb_window_t window)
{
    const ReplyPtr<xcb_query_pointer_reply_t> pointer(
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, window), nullptr), &std::free);
    return pointer && pointer->same_screen ? pointer->child : xcb_window_t(XCB_WINDOW_NONE);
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
    // The server lists children from bottom to top, so counting down meets the topmost first.
    // Direct children are checked before any of them is searched deeper.
    for (int i = count - 1; i >= 0; --i) {
        if (BaseOf(setup, children[i]) != manager)
            return children[i];
    }
    // Bounds the search, since each window visited costs a round trip: windows up to four levels
    // below the outer frame are looked at.
    if (depth >= 3)
        return XCB_WINDOW_NONE;
    for (int i = count - 1; i >= 0; --i) {
        if (const xcb_window_t inner = ClientInFrame(connection, setup, children[i], manager, depth + 1))
            return inner;
    }
    return XCB_WINDOW_NONE;
}
} // namespace

namespace DesktopFocus {
X11Atoms X11Atoms::Intern(xcb_connection_t* connection)
{
    // The order must match the fields of X11Atoms, which are filled by position at the end.
    const char* names[] = {"_NET_SUPPORTING_WM_CHECK", "_NET_ACTIVE_WINDOW", "_NET_WM_PID", "WM_PROTOCOLS",
                           "WM_TAKE_FOCUS"};
    xcb_intern_atom_cookie_t cookies[std::size(names)];
    // All requests go out before the first reply is awaited, so the five names cost about one
    // round trip instead of five.
    for (std::size_t i = 0; i < std::size(names); ++i)
        cookies[i] = xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(names[i])), names[i]);
    std::uint32_t interned[std::size(names)] = {};
    for (std::size_t i = 0; i < std::size(names); ++i) {
        const ReplyPtr<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(connection, cookies[i], nullptr), &std::free);
        // A failed request leaves 0, the same as XCB_ATOM_NONE, which CardinalPropertyX11 answers
        // with none.
        interned[i] = atom ? atom->atom : 0;
    }
    return {interned[0], interned[1], interned[2], interned[3], interned[4]};
}

std::optional<std::uint32_t> CardinalPropertyX11(xcb_connection_t* connection, std::uint32_t window, std::uint32_t atom,
                                                 std::uint32_t type)
{
    if (atom == XCB_ATOM_NONE)
        return std::nullopt;
    // Asks for one 32-bit unit without deleting the property. If the type differs, the server
    // reports the actual type and sends no value, hence the checks on type and on the length in
    // bytes.
    const ReplyPtr<xcb_get_property_reply_t> property(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, atom, type, 0, 1), nullptr),
        &std::free);
    if (!property || property->type != type || xcb_get_property_value_length(property.get()) < 4)
        return std::nullopt;
    return *static_cast<const std::uint32_t*>(xcb_get_property_value(property.get()));
}

std::uint32_t ManagerCheckX11(xcb_connection_t* connection, const X11Atoms& atoms)
{
    const std::optional<std::uint32_t> check
        = CardinalPropertyX11(connection, RootOf(xcb_get_setup(connection)), atoms.supportingWmCheck, XCB_ATOM_WINDOW);
    if (!check || *check == XCB_WINDOW_NONE)
        return XCB_WINDOW_NONE;
    const std::optional<std::uint32_t> itself
        = CardinalPropertyX11(connection, *check, atoms.supportingWmCheck, XCB_ATOM_WINDOW);
    // check holds a value here and an empty optional does not equal it, so a window that is gone
    // or lacks the property fails as well.
    return itself == check ? *check : std::uint32_t(XCB_WINDOW_NONE);
}

std::uint32_t ClientBaseX11(xcb_connection_t* connection, std::uint32_t window)
{
    return window == XCB_WINDOW_NONE ? 0 : BaseOf(xcb_get_setup(connection), window);
}

Keyboard AskX11(xcb_connection_t* connection)
{
    return AskX11(connection, xcb_get_setup(connection)->resource_id_base);
}

// Interns the atoms and looks up the manager on each call; a caller that asks repeatedly can keep
// both and use the overload below.
Keyboard AskX11(xcb_connection_t* connection, std::uint32_t oursBase)
{
    const X11Atoms atoms = X11Atoms::Intern(connection);
    return AskX11(connection, oursBase, atoms, ClientBaseX11(connection, ManagerCheckX11(connection, atoms)));
}

// known is set as soon as the focus is read, while holder stays Nobody until a client's window is
// found. The early returns therefore still carry what GiveBackX11 needs.
Keyboard AskX11(xcb_connection_t* connection, std::uint32_t oursBase, const X11Atoms& atoms, std::uint32_t managerBase)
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
    // A base of 0 means that no manager runs, and then no window counts as the manager's.
    const auto managers = [&](xcb_window_t window) { return managerBase != 0 && BaseOf(setup, window) == managerBase; };
    xcb_window_t holder = focus->focus;
    if (focus->focus == XCB_INPUT_FOCUS_POINTER_ROOT || IsRoot(setup, focus->focus)) {
        // X gives the keys to the window under the pointer.
        keyboard.byPointer = true;
        holder = TopLevelUnderPointerX11(connection, managerBase);
        if (holder == XCB_WINDOW_NONE || managers(holder))
            return keyboard;
    } else if (managers(focus->focus)) {
        // A window manager that focuses no client holds the focus in a
        // window of its own: then the client it names active, if any.
        holder = CardinalPropertyX11(connection, RootOf(setup), atoms.activeWindow, XCB_ATOM_WINDOW).value_or(0);
        if (holder == XCB_WINDOW_NONE)
            return keyboard;
    }
    keyboard.window = holder;
    // oursBase is compared with a masked id, so it has to be a resource base and not a window id.
    keyboard.holder = BaseOf(setup, holder) == oursBase ? Holder::Ours : Holder::OtherProgram;
    return keyboard;
}

// The pointer is on one screen at a time; the other roots answer with no child and are passed
// over. A child that is not the manager's is returned as it is, while a manager's window is
// searched for the client inside it.
std::uint32_t TopLevelUnderPointerX11(xcb_connection_t* connection, std::uint32_t managerBase)
{
    const xcb_setup_t* setup = xcb_get_setup(connection);
    for (auto screen = xcb_setup_roots_iterator(setup); screen.rem; xcb_screen_next(&screen)) {
        const xcb_window_t window = ChildUnderPointer(connection, screen.data->root);
        if (window == XCB_WINDOW_NONE)
            continue;
        if (managerBase == 0 || BaseOf(setup, window) != managerBase)
            return window;
        return ClientInFrame(connection, setup, window, managerBase);
    }
    return XCB_WINDOW_NONE;
}

// Lets a window through unless something speaks against it: missing or short hints count as taking
// input. It asks the server up to three times, so it stops at the first clear answer.
bool TakesKeyboardX11(xcb_connection_t* connection, std::uint32_t window, const X11Atoms& atoms)
{
    const ReplyPtr<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr), &std::free);
    if (!attributes || attributes->override_redirect)
        return false;
    // WM_HINTS: its flags, then whether the window takes input.
    const ReplyPtr<xcb_get_property_reply_t> hints(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 0, 2),
                               nullptr),
        &std::free);
    constexpr std::uint32_t kInputHint = 1;
    if (!hints || hints->type != XCB_ATOM_WM_HINTS || xcb_get_property_value_length(hints.get()) < 8)
        return true;
    const auto* words = static_cast<const std::uint32_t*>(xcb_get_property_value(hints.get()));
    // The second word counts only if its flag is set: flags 2 with input 0 still takes the
    // keyboard, flags 3 with input 0 goes on to the protocols.
    if (!(words[0] & kInputHint) || words[1] != 0)
        return true;
    // No input, but it may take the focus itself when the window manager
    // offers it.
    const ReplyPtr<xcb_get_property_reply_t> protocols(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, atoms.wmProtocols, XCB_ATOM_ATOM, 0, 32),
                               nullptr),
        &std::free);
    if (!protocols || protocols->type != XCB_ATOM_ATOM)
        return false;
    const auto* listed = static_cast<const xcb_atom_t*>(xcb_get_property_value(protocols.get()));
    // The length is in bytes and an atom takes four; the request above reads at most 32 atoms.
    const int count = xcb_get_property_value_length(protocols.get()) / 4;
    return std::find(listed, listed + count, atoms.wmTakeFocus) != listed + count;
}

bool GiveBackX11(xcb_connection_t* connection, const Keyboard& before)
{
    if (!before.known || before.focus == XCB_WINDOW_NONE)
        return false;
    // PointerRoot is a special value and not a window, so it has no attributes to ask for.
    if (before.focus != XCB_INPUT_FOCUS_POINTER_ROOT) {
        // Only a window still shown takes the focus (X refuses others).
        const ReplyPtr<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, before.focus), nullptr),
            &std::free);
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
            return false;
    }
    // No reply is awaited, so the flush is what sends the request off. True means that it was
    // sent, not that the server has moved the focus.
    xcb_set_input_focus(connection, before.revertTo, before.focus, XCB_CURRENT_TIME);
    xcb_flush(connection);
    return true;
}

xcb_connection_t* QtConnection()
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    // The X11 interface is asked for only on the xcb platform; elsewhere, or before the
    // application object exists, the result is null.
    auto* x11 = app && QGuiApplication::platformName() == u"xcb"
                    ? app->nativeInterface<QNativeInterface::QX11Application>()
                    : nullptr;
    return x11 ? x11->connection() : nullptr;
}

Keyboard Now()
{
    if (xcb_connection_t* connection = QtConnection())
        return AskX11(connection);
    // known stays false here, so GiveBackX11 refuses a Keyboard obtained this way.
    return {QGuiApplication::focusWindow() ? Holder::Ours : Holder::Nobody};
}

bool OnScreen(const QWindow* window)
{
    // handle() is checked first because winId() would create the native window of one that has
    // none yet.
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

} // namespace DesktopFocus
