// Who holds the keyboard, asked of a real X server: an X server of the
// test's own (Xvfb, where it is installed), with windows of "ours", of
// another program and of a window manager, each on a connection of its own.
#include "platform/desktopfocus.h"
#include "platform/userpresence.h"

#include <gtest/gtest.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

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

// A client of the X server, with a top-level window of its own.
struct XClient {
    explicit XClient(const std::string& display, int x)
        : connection(xcb_connect(display.c_str(), nullptr))
    {
        screen = xcb_setup_roots_iterator(xcb_get_setup(connection.get())).data;
        window = xcb_generate_id(connection.get());
        const uint32_t mask = XCB_CW_OVERRIDE_REDIRECT;
        const uint32_t values[] = {1};
        xcb_create_window(connection.get(), XCB_COPY_FROM_PARENT, window, screen->root, int16_t(x), 0, 100, 100, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, mask, values);
        xcb_map_window(connection.get(), window);
        Sync();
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
    xcb_window_t FocusNow() const
    {
        xcb_get_input_focus_reply_t* reply
            = xcb_get_input_focus_reply(connection.get(), xcb_get_input_focus(connection.get()), nullptr);
        const xcb_window_t focus = reply ? reply->focus : xcb_window_t(XCB_WINDOW_NONE);
        std::free(reply);
        return focus;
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

// The user's own keys, clicks and pointer moves, as a hand makes them
// (XTEST), judged by a watch of the X server for the client "ours".
class XPresence : public XFocus {
protected:
    void SetUp() override
    {
        XFocus::SetUp();
        if (IsSkipped())
            return;
        watch.reset(UserPresence::X11Watch::Start(server.display.c_str(),
                                                  xcb_get_setup(ours->connection.get())->resource_id_base));
        ASSERT_TRUE(watch) << "the X server has no XInput 2.2";
    }

    // Where the hand is: its input goes through the server as a device's.
    void Fake(uint8_t type, uint8_t detail, int x = 0, int y = 0) const
    {
        xcb_test_fake_input(hand->connection.get(), type, detail, XCB_CURRENT_TIME, hand->screen->root, int16_t(x),
                            int16_t(y), 0);
        hand->Sync();
    }
    void Key(uint8_t keycode) const
    {
        Fake(XCB_KEY_PRESS, keycode);
        Fake(XCB_KEY_RELEASE, keycode);
    }
    void MoveTo(int x, int y) const { Fake(XCB_MOTION_NOTIFY, 0, x, y); }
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
    void Click() const
    {
        Fake(XCB_BUTTON_PRESS, 1);
        Fake(XCB_BUTTON_RELEASE, 1);
    }

    static constexpr uint8_t kReturn = 36, kTab = 23, kAlt = 64;
    std::optional<XClient> hand {std::in_place, server.display, 560};
    std::unique_ptr<UserPresence::X11Watch> watch;
};

// Each step is something the user (or the window system) does; after it
// the watch says whether the user is at the tool. Ours spans x 0-100, the
// other program 200-300 (y 0-100); a second window of ours appears over the
// other program's.
TEST_F(XPresence, TheUsersLastKeyOrClickTellsWhereTheUserIs)
{
    const xcb_window_t ourWindow = ours->window;
    const xcb_window_t otherWindow = other->window;
    xcb_connection_t* connection = ours->connection.get();
    const xcb_window_t appearing = xcb_generate_id(connection);
    const uint32_t overrideRedirect = 1;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, appearing, ours->screen->root, 200, 0, 100, 100, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, ours->screen->root_visual, XCB_CW_OVERRIDE_REDIRECT,
                      &overrideRedirect);
    // Shown where the pointer rests: the watch has seen every move before.
    const auto appear = [&] {
        watch->AtTool();
        watch->Shown(appearing);
        xcb_map_window(connection, appearing);
        ours->Sync();
    };
    const struct Step {
        const char* what;
        std::function<void()> act;
        bool atTool;
    } steps[] = {
        {"a key typed at the tool", [&] { ours->Focus(ourWindow); Key(kReturn); }, true},
        {"the keyboard turned to another program", [&] { other->Focus(otherWindow); }, false},
        {"a key typed there", [&] { Key(kReturn); }, false},
        {"a window of ours takes the keyboard itself", [&] {
             watch->ActivationRequested(ourWindow);
             ours->Focus(ourWindow);
         }, false},
        {"keys reach it", [&] { Key(kReturn); }, false},
        {"the keyboard given back", [&] { ours->Focus(otherWindow); }, false},
        {"the window takes it again itself", [&] { ours->Focus(ourWindow); }, false},
        {"and gives it back", [&] { ours->Focus(otherWindow); }, false},
        {"a click on our window", [&] { MoveTo(50, 50); Click(); }, true},
        {"a click on the other program", [&] { MoveTo(250, 50); Click(); }, false},
        {"a window of ours appears under the pointer at rest", appear, false},
        {"a click there, the pointer unmoved: the toolkit activates the window", [&] {
             std::this_thread::sleep_for(std::chrono::milliseconds(1600)); // its own request long met
             Click();
             ours->Focus(appearing);
         }, false},
        {"and the keyboard given back", [&] { ours->Focus(otherWindow); }, false},
        {"a move to where the pointer is, and a click", [&] { MoveTo(250, 50); Click(); }, false},
        {"keys follow the pointer there", [&] { other->Focus(XCB_INPUT_FOCUS_POINTER_ROOT); Key(kReturn); }, false},
        {"the pointer moved on it", [&] { MoveTo(251, 50); }, true},
        {"and off it, over the other program", [&] {
             xcb_unmap_window(connection, appearing);
             ours->Sync();
             watch->Hidden(appearing);
             MoveTo(250, 60);
         }, false},
        {"a click on our window", [&] { other->Focus(otherWindow); MoveTo(50, 50); Click(); }, true},
        {"away by a click there", [&] { MoveTo(250, 50); Click(); }, false},
        {"back by Alt+Tab", [&] {
             Fake(XCB_KEY_PRESS, kAlt);
             Key(kTab);
             Fake(XCB_KEY_RELEASE, kAlt);
             watch->Shown(ourWindow);
             ours->Focus(ourWindow);
         }, true},
        {"away by the keyboard's move alone (a pager)", [&] { other->Focus(otherWindow); }, false},
        {"back by a click", [&] { MoveTo(50, 50); Click(); }, true},
        {"the keyboard given back by the window manager as a window of ours closed", [&] {
             manager->SetWindowProperty(ours->screen->root, "_NET_SUPPORTING_WM_CHECK", manager->window);
             other->Focus(otherWindow);
             watch->AtTool();
             MoveTo(50, 50);
             Click();
             ours->Focus(ourWindow);
             watch->AtTool();
             watch->Hidden(ourWindow);
             other->Focus(otherWindow);
         }, true},
        {"back by a pager", [&] { PagerActivates(ourWindow); ours->Focus(ourWindow); }, true},
        {"away by a pager as a window of ours closed", [&] {
             watch->Hidden(ourWindow);
             PagerActivates(otherWindow);
             other->Focus(otherWindow);
         }, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(watch->AtTool(), step.atTool);
    }
}

// What a window of ours gives the keyboard back to is where it was last
// held elsewhere.
TEST_F(XPresence, TheKeyboardIsGivenBackWhereTheUserLeftIt)
{
    other->Focus(other->window);
    Key(kReturn);
    EXPECT_FALSE(watch->AtTool());
    ours->Focus(ours->window);
    const UserPresence::Elsewhere elsewhere = watch->LastElsewhere();
    EXPECT_TRUE(elsewhere.known);
    EXPECT_EQ(elsewhere.focus, other->window);
}
} // namespace
