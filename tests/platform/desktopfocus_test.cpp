// Who holds the keyboard, asked of a real X server: an X server of the
// test's own (Xvfb, where it is installed), with windows of "ours", of
// another program and of a window manager, each on a connection of its own.
#include "platform/desktopfocus.h"
#include "platform/userpresence.h"

#include <gtest/gtest.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <thread>
#include <chrono>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {
using DesktopFocus::Holder;

// Xvfb on a display it chooses itself, stopped with the test.
class OwnXServer {
public:
    OwnXServer()
    {
        int ready[2];
        if (pipe(ready) != 0)
            return;
        const std::string fd = std::to_string(ready[1]);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, ready[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", "640x480x24", nullptr};
        if (posix_spawnp(&m_pid, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ) != 0)
            m_pid = 0;
        posix_spawn_file_actions_destroy(&actions);
        close(ready[1]);
        std::string number;
        pollfd wait {ready[0], POLLIN, 0};
        char c = 0;
        while (m_pid && poll(&wait, 1, 10000) == 1 && read(ready[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(ready[0]);
        if (!number.empty())
            display = ':' + number;
    }
    ~OwnXServer()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }
    OwnXServer(const OwnXServer&) = delete;
    OwnXServer& operator=(const OwnXServer&) = delete;

    std::string display; // empty: none started

private:
    pid_t m_pid = 0;
};

struct XDisconnect {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};
using XConnection = std::unique_ptr<xcb_connection_t, XDisconnect>;

// A client of the X server, with a top-level window of its own that
// records the keys and presses X delivers to it.
struct XClient {
    // How its window takes the keyboard: as any window does, never (an
    // on-screen keyboard or a dock: no input in its hints), or never managed.
    enum class Kind { Normal, NoInput, OverrideRedirect };

    explicit XClient(const std::string& display, int x, Kind kind = Kind::Normal)
        : connection(xcb_connect(display.c_str(), nullptr))
    {
        screen = xcb_setup_roots_iterator(xcb_get_setup(connection.get())).data;
        window = NewWindow(x, kind);
        xcb_map_window(connection.get(), window);
        Sync();
    }
    xcb_window_t NewWindow(int x, Kind kind = Kind::Normal) const
    {
        const xcb_window_t made = xcb_generate_id(connection.get());
        const uint32_t values[] = {kind == Kind::OverrideRedirect ? 1u : 0u,
                                   XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_BUTTON_PRESS};
        xcb_create_window(connection.get(), XCB_COPY_FROM_PARENT, made, screen->root, int16_t(x), 0, 100, 100, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                          XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
        if (kind == Kind::NoInput) {
            const uint32_t hints[9] = {1, 0}; // InputHint set, input False
            xcb_change_property(connection.get(), XCB_PROP_MODE_REPLACE, made, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32,
                                9, hints);
        }
        return made;
    }
    void Sync() const { std::free(xcb_get_input_focus_reply(connection.get(), xcb_get_input_focus(connection.get()), nullptr)); }
    void Focus(xcb_window_t target) const
    {
        xcb_set_input_focus(connection.get(), XCB_INPUT_FOCUS_POINTER_ROOT, target, XCB_CURRENT_TIME);
        Sync();
    }
    void Pointer(int x, int y) const
    {
        xcb_warp_pointer(connection.get(), XCB_WINDOW_NONE, screen->root, 0, 0, 0, 0, int16_t(x), int16_t(y));
        Sync();
    }
    xcb_atom_t Atom(const char* name) const
    {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection.get(), xcb_intern_atom(connection.get(), 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return atom;
    }
    void SetWindowProperty(xcb_window_t on, const char* name, std::optional<xcb_window_t> value) const
    {
        if (value)
            xcb_change_property(connection.get(), XCB_PROP_MODE_REPLACE, on, Atom(name), XCB_ATOM_WINDOW, 32, 1, &*value);
        else
            xcb_delete_property(connection.get(), on, Atom(name));
        Sync();
    }
    void SetPid(xcb_window_t on, uint32_t pid) const
    {
        xcb_change_property(connection.get(), XCB_PROP_MODE_REPLACE, on, Atom("_NET_WM_PID"), XCB_ATOM_CARDINAL, 32, 1,
                            &pid);
        Sync();
    }
    xcb_window_t FocusNow() const
    {
        xcb_get_input_focus_reply_t* reply
            = xcb_get_input_focus_reply(connection.get(), xcb_get_input_focus(connection.get()), nullptr);
        const xcb_window_t focus = reply ? reply->focus : xcb_window_t(XCB_WINDOW_NONE);
        std::free(reply);
        return focus;
    }
    // The key or press X delivered to this client since last asked, if any.
    std::optional<xcb_key_press_event_t> Delivered(uint8_t type) const
    {
        Sync();
        std::optional<xcb_key_press_event_t> delivered;
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection.get())) {
            if ((event->response_type & 0x7f) == type)
                delivered = *reinterpret_cast<const xcb_key_press_event_t*>(event);
            std::free(event);
        }
        return delivered;
    }

    XConnection connection;
    xcb_screen_t* screen = nullptr;
    xcb_window_t window = XCB_WINDOW_NONE;
};

class XFocus : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (server.display.empty())
            GTEST_SKIP() << "no X server to ask (Xvfb is not installed)";
        ours.emplace(server.display, 0);
        other.emplace(server.display, 200);
        manager.emplace(server.display, 400);
        ASSERT_FALSE(xcb_connection_has_error(ours->connection.get()));
    }

    OwnXServer server;
    std::optional<XClient> ours;
    std::optional<XClient> other;
    std::optional<XClient> manager;
};

// The focus on a window, on none, or on the root and at PointerRoot, where
// X gives the keys to the window under the pointer; a window manager that
// focuses a window of its own names the client it holds active, and its
// frame around a client is looked through.
TEST_F(XFocus, TheHolderIsWhoeverTheKeysGoTo)
{
    const xcb_window_t root = ours->screen->root;
    manager->SetWindowProperty(manager->window, "_NET_SUPPORTING_WM_CHECK", manager->window);
    const struct {
        const char* how;
        xcb_window_t focus;
        int pointerX; // the other program's window spans 200-300, ours 0-100
        bool manager;
        std::optional<xcb_window_t> active;
        Holder holder;
    } cases[] = {
        {"our window", ours->window, 550, false, {}, Holder::Ours},
        {"another program's window", other->window, 50, false, {}, Holder::OtherProgram},
        {"no window", XCB_WINDOW_NONE, 250, false, {}, Holder::Nobody},
        {"PointerRoot, over another program", XCB_INPUT_FOCUS_POINTER_ROOT, 250, false, {}, Holder::OtherProgram},
        {"PointerRoot, over ours", XCB_INPUT_FOCUS_POINTER_ROOT, 50, false, {}, Holder::Ours},
        {"PointerRoot, over no window", XCB_INPUT_FOCUS_POINTER_ROOT, 550, false, {}, Holder::Nobody},
        {"the root, over another program", root, 250, false, {}, Holder::OtherProgram},
        {"the manager's window, another active", manager->window, 50, true, other->window, Holder::OtherProgram},
        {"the manager's window, ours active", manager->window, 250, true, ours->window, Holder::Ours},
        {"the manager's window, none active", manager->window, 250, true, {}, Holder::Nobody},
        {"PointerRoot, over the manager's window", XCB_INPUT_FOCUS_POINTER_ROOT, 450, true, {}, Holder::Nobody},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        manager->SetWindowProperty(root, "_NET_SUPPORTING_WM_CHECK",
                                   c.manager ? std::optional(manager->window) : std::nullopt);
        manager->SetWindowProperty(root, "_NET_ACTIVE_WINDOW", c.active);
        manager->Pointer(c.pointerX, 50);
        manager->Focus(c.focus);
        EXPECT_EQ(DesktopFocus::AskX11(ours->connection.get()).holder, c.holder);
    }
}

// Under a window manager the pointer lies over its frame: the client inside
// holds the keys.
TEST_F(XFocus, AClientInsideAManagersFrameHoldsTheKeys)
{
    const xcb_window_t frame = manager->window;
    xcb_reparent_window(other->connection.get(), other->window, frame, 10, 10);
    other->Sync();
    manager->SetWindowProperty(frame, "_NET_SUPPORTING_WM_CHECK", frame);
    manager->SetWindowProperty(ours->screen->root, "_NET_SUPPORTING_WM_CHECK", frame);
    manager->Pointer(450, 50);
    manager->Focus(XCB_INPUT_FOCUS_POINTER_ROOT);
    EXPECT_EQ(DesktopFocus::AskX11(ours->connection.get()).holder, Holder::OtherProgram);
}

// A window of ours that took the keyboard gives it back where it was: to
// the other program's window, or to PointerRoot; not to a window that has
// gone from the screen since.
TEST_F(XFocus, TheKeyboardGoesBackWhereItWas)
{
    for (const xcb_window_t before : {other->window, xcb_window_t(XCB_INPUT_FOCUS_POINTER_ROOT)}) {
        SCOPED_TRACE(before == other->window ? "a window" : "PointerRoot");
        other->Focus(before);
        const DesktopFocus::Keyboard keyboard = DesktopFocus::AskX11(ours->connection.get());
        ours->Focus(ours->window);
        ASSERT_EQ(ours->FocusNow(), ours->window);
        EXPECT_TRUE(DesktopFocus::GiveBackX11(ours->connection.get(), keyboard));
        EXPECT_EQ(ours->FocusNow(), before);
    }
    other->Focus(other->window);
    const DesktopFocus::Keyboard keyboard = DesktopFocus::AskX11(ours->connection.get());
    ours->Focus(ours->window);
    xcb_unmap_window(other->connection.get(), other->window);
    other->Sync();
    EXPECT_FALSE(DesktopFocus::GiveBackX11(ours->connection.get(), keyboard));
    EXPECT_EQ(ours->FocusNow(), ours->window);
}

// A window can be seen once it and every window around it (a window
// manager's frame) are mapped, not when it alone is.
TEST_F(XFocus, AWindowIsOnScreenOnlyWithItsFrame)
{
    xcb_connection_t* connection = ours->connection.get();
    EXPECT_TRUE(DesktopFocus::OnScreenX11(connection, ours->window));
    const xcb_window_t frame = manager->window;
    xcb_unmap_window(manager->connection.get(), frame);
    manager->Sync();
    xcb_reparent_window(connection, ours->window, frame, 0, 0);
    xcb_map_window(connection, ours->window);
    ours->Sync();
    EXPECT_FALSE(DesktopFocus::OnScreenX11(connection, ours->window));
    xcb_map_window(manager->connection.get(), frame);
    manager->Sync();
    EXPECT_TRUE(DesktopFocus::OnScreenX11(connection, ours->window));
    xcb_unmap_window(connection, ours->window);
    ours->Sync();
    EXPECT_FALSE(DesktopFocus::OnScreenX11(connection, ours->window));
}

// A window manager runs where the root names a check window that names
// itself: one that ended leaves the root's property behind, naming a window
// gone, or one of another client that took the manager's client ids since.
TEST_F(XFocus, AWindowManagerIsKnownByACheckWindowThatNamesItself)
{
    xcb_connection_t* connection = ours->connection.get();
    const xcb_window_t root = ours->screen->root;
    const xcb_window_t gone = manager->NewWindow(0);
    xcb_destroy_window(manager->connection.get(), gone);
    manager->SetWindowProperty(manager->window, "_NET_SUPPORTING_WM_CHECK", manager->window);
    const struct {
        const char* how;
        std::optional<xcb_window_t> named;
        xcb_window_t manager;
    } cases[] = {
        {"none named", std::nullopt, XCB_WINDOW_NONE},
        {"one that names itself", manager->window, manager->window},
        {"a window gone", gone, XCB_WINDOW_NONE},
        {"a window of ours, not naming itself", ours->window, XCB_WINDOW_NONE},
    };
    const DesktopFocus::X11Atoms atoms = DesktopFocus::X11Atoms::Intern(connection);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        manager->SetWindowProperty(root, "_NET_SUPPORTING_WM_CHECK", c.named);
        EXPECT_EQ(DesktopFocus::ManagerCheckX11(connection, atoms), c.manager);
        // Our own windows are never the manager's.
        manager->Focus(ours->window);
        EXPECT_EQ(DesktopFocus::AskX11(connection).holder, Holder::Ours);
    }
}

// A click on a window that takes no keyboard leaves the keyboard where it
// was: one the window manager never manages, one whose hints refuse input
// (unless it takes the focus itself).
TEST_F(XFocus, AWindowTakesTheKeyboardUnlessItRefusesIt)
{
    xcb_connection_t* connection = other->connection.get();
    const xcb_window_t takesFocusItself = other->NewWindow(0, XClient::Kind::NoInput);
    const xcb_atom_t takeFocus = other->Atom("WM_TAKE_FOCUS");
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, takesFocusItself, other->Atom("WM_PROTOCOLS"), XCB_ATOM_ATOM,
                        32, 1, &takeFocus);
    other->Sync();
    const struct {
        const char* how;
        xcb_window_t window;
        bool takes;
    } cases[] = {
        {"a window", other->window, true},
        {"no input in its hints", other->NewWindow(0, XClient::Kind::NoInput), false},
        {"never managed", other->NewWindow(0, XClient::Kind::OverrideRedirect), false},
        {"no input, but it takes the focus itself", takesFocusItself, true},
    };
    const DesktopFocus::X11Atoms atoms = DesktopFocus::X11Atoms::Intern(ours->connection.get());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        EXPECT_EQ(DesktopFocus::TakesKeyboardX11(ours->connection.get(), c.window, atoms), c.takes);
    }
}

// The user's own keys, clicks and pointer moves, as a hand makes them
// (XTEST), judged by a watch of the X server for the client "ours"; where
// each key and click then goes, as X delivers it and as the watch judges it
// for the window of ours that receives it.
class XPresence : public XFocus {
protected:
    static constexpr uint32_t kToolPid = 4242; // a tool the launcher "ours" started

    void SetUp() override
    {
        XFocus::SetUp();
        if (IsSkipped())
            return;
        watch.reset(UserPresence::X11Watch::Start(server.display.c_str(),
                                                  xcb_get_setup(ours->connection.get())->resource_id_base, {kToolPid}));
        ASSERT_TRUE(watch) << "the X server has no XInput 2.2";
        watch->Shown(ours->window);
        Settle();
    }

    // Every event so far judged, and what the judging asked of the server
    // (a keyboard given back) done.
    void Settle() const
    {
        watch->Sync();
        watch->Sync();
    }
    // Where the hand is: its input goes through the server as a device's,
    // each judged before the next comes, as at a hand's pace.
    void Fake(uint8_t type, uint8_t detail, int x = 0, int y = 0) const
    {
        xcb_test_fake_input(hand->connection.get(), type, detail, XCB_CURRENT_TIME, hand->screen->root, int16_t(x),
                            int16_t(y), 0);
        hand->Sync();
        watch->Sync();
    }
    void Key(uint8_t keycode) const
    {
        Fake(XCB_KEY_PRESS, keycode);
        Fake(XCB_KEY_RELEASE, keycode);
    }
    void MoveTo(int x, int y) const { Fake(XCB_MOTION_NOTIFY, 0, x, y); }
    void Click() const
    {
        Fake(XCB_BUTTON_PRESS, 1);
        Fake(XCB_BUTTON_RELEASE, 1);
    }
    void AltTab() const
    {
        Fake(XCB_KEY_PRESS, kAlt);
        Key(kTab);
        Fake(XCB_KEY_RELEASE, kAlt);
    }
    // A pager asks the window manager to activate the window.
    void PagerActivates(xcb_window_t window) const
    {
        xcb_client_message_event_t message {};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = hand->Atom("_NET_ACTIVE_WINDOW");
        message.data.data32[0] = 2;
        xcb_send_event(hand->connection.get(), 0, hand->screen->root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&message));
        hand->Sync();
    }
    // A window of ours shown as the toolkit shows one: told, then mapped.
    void Show(xcb_window_t window) const
    {
        watch->Shown(window);
        xcb_map_window(ours->connection.get(), window);
        ours->Sync();
    }
    void Hide(const XClient& client, xcb_window_t window) const
    {
        xcb_unmap_window(client.connection.get(), window);
        client.Sync();
    }

    enum class Reached { Nowhere, Other, Tool, Dropped, Family };
    // Where the key or the press went: to a client of another program, or
    // to ours, the user's or not.
    Reached Went(uint8_t type) const
    {
        Settle();
        if (const std::optional<xcb_key_press_event_t> delivered = ours->Delivered(type)) {
            const bool users = type == XCB_KEY_PRESS ? watch->KeyIsUsers(delivered->time, delivered->detail, true)
                                                     : watch->PressIsUsers(delivered->time, delivered->detail);
            return users ? Reached::Tool : Reached::Dropped;
        }
        if (other->Delivered(type) || dock->Delivered(type))
            return Reached::Other;
        if (family->Delivered(type))
            return Reached::Family;
        return Reached::Nowhere;
    }
    void Forget() const
    {
        for (const XClient* client : {&*ours, &*other, &*family, &*dock}) {
            client->Delivered(XCB_KEY_PRESS);
            client->Delivered(XCB_BUTTON_PRESS);
        }
    }
    Reached KeyGoes() const
    {
        Forget();
        Key(kReturn);
        return Went(XCB_KEY_PRESS);
    }
    Reached ClickGoes() const
    {
        Forget();
        Click();
        return Went(XCB_BUTTON_PRESS);
    }

    static constexpr uint8_t kReturn = 36, kTab = 23, kAlt = 64;
    std::optional<XClient> hand {std::in_place, server.display, 560};
    std::optional<XClient> family {std::in_place, server.display, 300};
    std::optional<XClient> dock {std::in_place, server.display, 100, XClient::Kind::NoInput};
    std::unique_ptr<UserPresence::X11Watch> watch;
};

// Each step is something the user (or the window system) does; after it
// the watch says whether the user is at the tool, then a click (where the
// step makes one) and a key typed go where they go. Ours spans x 0-100, a
// dock that takes no keyboard 100-200 (a window never managed below it),
// the other program 200-300, a tool of the launcher "ours" 300-400 (y
// 0-100); windows of ours appear over the other program's.
TEST_F(XPresence, WhatTheUserDidTellsWhereTheUserIsAndWhoseInputReachesUs)
{
    const xcb_window_t ourWindow = ours->window;
    const xcb_window_t otherWindow = other->window;
    const xcb_window_t root = ours->screen->root;
    const xcb_window_t unmanaged = dock->NewWindow(100, XClient::Kind::OverrideRedirect);
    xcb_configure_window(dock->connection.get(), unmanaged, XCB_CONFIG_WINDOW_Y, std::array<uint32_t, 1> {120}.data());
    xcb_map_window(dock->connection.get(), unmanaged);
    const xcb_window_t otherGoing = other->NewWindow(200);
    const xcb_window_t appearing = ours->NewWindow(200);
    family->SetPid(family->window, kToolPid);
    const auto atTheTool = [&] {
        other->Focus(otherWindow); // as a window manager holds it: not at PointerRoot
        MoveTo(50, 50);
        Click();
        ours->Focus(ourWindow);
    };
    using R = Reached;
    const struct Step {
        const char* what;
        std::function<void()> act;
        bool atTool;
        std::optional<Reached> click; // made where the pointer is after the act
        std::optional<Reached> key;
    } steps[] = {
        {"a click on our window, the keyboard set there", atTheTool, true, {}, R::Tool},
        {"a click on a dock, which takes no keyboard", [&] { MoveTo(150, 50); }, true, R::Other, R::Tool},
        {"a click on a window never managed", [&] { MoveTo(150, 150); }, true, R::Other, R::Tool},
        {"a click on the bare desktop", [&] { MoveTo(550, 300); }, true, R::Nowhere, R::Tool},
        {"a click on another program, the keyboard left with ours by X", [&] { MoveTo(250, 50); }, true, R::Other,
         R::Tool},
        {"the keyboard moved there, no input explaining it", [&] { other->Focus(otherWindow); }, true, {}, R::Other},
        {"a window of ours takes the keyboard itself: given back where it was, not where the pointer is", [&] {
             MoveTo(550, 300);
             ours->Focus(ourWindow);
         }, false, {}, R::Other},
        {"one takes it where it cannot be given back: keys reaching it are not the user's", [&] {
             xcb_map_window(other->connection.get(), otherGoing);
             xcb_set_input_focus(other->connection.get(), XCB_INPUT_FOCUS_NONE, otherGoing, XCB_CURRENT_TIME);
             other->Sync();
             Key(kReturn);
             Hide(*other, otherGoing);
             ours->Focus(ourWindow);
         }, false, {}, R::Dropped},
        {"a click on it", [&] { MoveTo(50, 50); }, false, R::Tool, R::Tool},
        {"away by a click and the window manager's move", [&] {
             MoveTo(250, 50);
             Click();
             other->Focus(otherWindow);
         }, false, {}, R::Other},
        {"a window of ours appears, a window manager focuses it: given back", [&] {
             Show(appearing);
             ours->Focus(appearing);
         }, false, {}, R::Other},
        {"a click on it, the pointer at rest since it appeared", [] {}, false, R::Dropped, R::Other},
        {"the toolkit activates it as clicked: given back", [&] { ours->Focus(appearing); }, false, {}, R::Other},
        {"the pointer moved on it (a warp, which makes no raw input), and a click", [&] { hand->Pointer(251, 50); },
         false, R::Tool, {}},
        {"the window manager focuses it, clicked", [&] { ours->Focus(appearing); }, true, {}, R::Tool},
        {"away by Alt+Tab", [&] {
             AltTab();
             other->Focus(otherWindow);
         }, false, {}, R::Other},
        {"back by Alt+Tab", [&] {
             AltTab();
             ours->Focus(ourWindow);
         }, true, {}, R::Tool},
        {"away by a pager", [&] {
             PagerActivates(otherWindow);
             other->Focus(otherWindow);
         }, false, {}, R::Other},
        {"back by a pager", [&] {
             PagerActivates(ourWindow);
             ours->Focus(ourWindow);
         }, true, {}, R::Tool},
        {"away, then back to a dialog by a click, which closes: the keyboard goes to the window it belongs to", [&] {
             other->Focus(otherWindow);
             Key(kReturn);
             MoveTo(252, 50);
             Click();
             ours->Focus(appearing);
             Hide(*ours, appearing);
             ours->Focus(ourWindow);
         }, true, {}, R::Tool},
        {"at a tool the launcher started", [&] {
             MoveTo(350, 50);
             Click();
             family->Focus(family->window);
         }, true, {}, R::Family},
        {"it ends; the launcher shown again takes the keyboard", [&] {
             Hide(*family, family->window);
             ours->Focus(ourWindow);
         }, true, {}, R::Tool},
        {"keys follow the pointer, over the other program", [&] {
             other->Focus(XCB_INPUT_FOCUS_POINTER_ROOT);
             MoveTo(250, 60);
         }, false, {}, R::Other},
        {"the pointer moved onto ours", [&] { MoveTo(50, 60); }, true, {}, R::Tool},
        {"the toolkit's explicit focus, the user at the tool", [&] { ours->Focus(ourWindow); }, true, {}, R::Tool},
        {"the pointer moved onto the other program: the keys follow it again", [&] { MoveTo(250, 60); }, false, {},
         R::Other},
        {"a window of ours appears under the pointer at rest", [&] { Show(appearing); }, false, {}, R::Dropped},
        {"the pointer moved on it", [&] { MoveTo(251, 60); }, true, {}, R::Tool},
        {"a check window left behind names a window of ours: no manager", [&] {
             Hide(*ours, appearing);
             manager->SetWindowProperty(root, "_NET_SUPPORTING_WM_CHECK", ourWindow);
             MoveTo(50, 60);
         }, true, R::Tool, R::Tool},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        Settle();
        EXPECT_EQ(watch->AtTool(), step.atTool);
        if (step.click) {
            EXPECT_EQ(ClickGoes(), *step.click);
        }
        if (step.key) {
            EXPECT_EQ(KeyGoes(), *step.key);
        }
    }
    // Where keys follow the pointer without a window manager, the tool
    // takes no explicit focus but for a window of its the user clicked,
    // till the pointer leaves for another program.
    EXPECT_EQ(ours->FocusNow(), ourWindow);
    EXPECT_EQ(watch->KeyboardWindow(), ourWindow);
    EXPECT_TRUE(watch->KeysFollowPointer());
    manager->SetWindowProperty(manager->window, "_NET_SUPPORTING_WM_CHECK", manager->window);
    manager->SetWindowProperty(root, "_NET_SUPPORTING_WM_CHECK", manager->window);
    Settle();
    EXPECT_FALSE(watch->KeysFollowPointer());
}
} // namespace
