#include "platform/desktopfocus.h"

#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {
std::optional<DesktopFocus::Holder> g_answerForTests;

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

DesktopFocus::Holder AskX11(xcb_connection_t* connection)
{
    using Holder = DesktopFocus::Holder;
    const ReplyPtr<xcb_get_input_focus_reply_t> focus(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr), &std::free);
    if (!focus || focus->focus == XCB_WINDOW_NONE || focus->focus == XCB_INPUT_FOCUS_POINTER_ROOT)
        return Holder::Nobody;
    const xcb_setup_t* setup = xcb_get_setup(connection);
    for (auto screen = xcb_setup_roots_iterator(setup); screen.rem; xcb_screen_next(&screen)) {
        if (focus->focus == screen.data->root)
            return Holder::Nobody;
    }
    // A window's id carries its client's part: ours, or another's.
    const auto client = [setup](xcb_window_t window) { return window & ~setup->resource_id_mask; };
    if (client(focus->focus) == setup->resource_id_base)
        return Holder::Ours;
    // A window manager that focuses no client holds the focus in a window
    // of its own: then the client it names active, if any, holds it.
    const xcb_window_t root = xcb_setup_roots_iterator(setup).data->root;
    const xcb_window_t manager = WindowProperty(connection, root, "_NET_SUPPORTING_WM_CHECK");
    if (manager == XCB_WINDOW_NONE || client(focus->focus) != client(manager))
        return Holder::OtherProgram;
    const xcb_window_t active = WindowProperty(connection, root, "_NET_ACTIVE_WINDOW");
    if (active == XCB_WINDOW_NONE)
        return Holder::Nobody;
    return client(active) == setup->resource_id_base ? Holder::Ours : Holder::OtherProgram;
}
} // namespace

namespace DesktopFocus {
Holder Now()
{
    if (g_answerForTests)
        return *g_answerForTests;
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    auto* x11 = app && QGuiApplication::platformName() == u"xcb"
                    ? app->nativeInterface<QNativeInterface::QX11Application>()
                    : nullptr;
    if (x11 && x11->connection())
        return AskX11(x11->connection());
    return QGuiApplication::focusWindow() ? Holder::Ours : Holder::Nobody;
}

void SetAnswerForTests(std::optional<Holder> answer) { g_answerForTests = answer; }
} // namespace DesktopFocus
