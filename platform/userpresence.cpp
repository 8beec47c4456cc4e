#include "platform/userpresence.h"
#include "platform/desktopfocus.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <poll.h>
#include <set>
#include <thread>

namespace {
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// How often the pointer and the keyboard's holder are looked at between
// the user's inputs.
constexpr auto kLookEvery = 20ms;
// A window manager moves the keyboard this soon after a window of ours
// closed (a busy one too): its choice, not the user's. Without a window
// manager X moves it to no program's window.
constexpr auto kManagerMovesAfterHide = 500ms;
// A window manager activates the window chosen by a key chord (Alt+Tab)
// as the chord is let go.
constexpr auto kChordActivates = 300ms;
// Our own request for the keyboard is met this soon, or not at all.
constexpr auto kOwnRequestMet = 1500ms;

template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

std::optional<bool> g_answerForTests;

class Watch final : public UserPresence::X11Watch {
public:
    Watch(xcb_connection_t* connection, std::uint32_t oursBase, std::uint8_t inputOpcode)
        : m_connection(connection)
        , m_oursBase(oursBase)
        , m_inputOpcode(inputOpcode)
    {
        ReadChordModifiers();
        m_activeWindowAtom = Atom("_NET_ACTIVE_WINDOW");
        Look(false);
        m_thread = std::thread([this] { Run(); });
    }
    ~Watch() override
    {
        m_stop = true;
        m_thread.join();
        xcb_disconnect(m_connection);
    }

    bool AtTool() override
    {
        const std::lock_guard lock(m_mutex);
        Sync();
        return m_atTool;
    }
    void Shown(std::uint32_t window) override
    {
        const std::lock_guard lock(m_mutex);
        m_shown[window] = Clock::now();
        OwnRequest(window);
    }
    void ActivationRequested(std::uint32_t window) override
    {
        const std::lock_guard lock(m_mutex);
        OwnRequest(window);
    }
    void Hidden(std::uint32_t window) override
    {
        const std::lock_guard lock(m_mutex);
        m_shown.erase(window);
        m_ownRequests.erase(window);
        m_lastHidden = Clock::now();
        const auto returnsTo = m_returnsTo.find(window);
        m_lastHiddenReturnsTo = returnsTo == m_returnsTo.end() ? std::uint32_t(XCB_WINDOW_NONE) : returnsTo->second;
        m_returnsTo.erase(window);
    }
    UserPresence::Elsewhere LastElsewhere() override
    {
        const std::lock_guard lock(m_mutex);
        Sync();
        return m_elsewhere;
    }

private:
    void Run()
    {
        const pollfd readable {xcb_get_file_descriptor(m_connection), POLLIN, 0};
        while (!m_stop && !xcb_connection_has_error(m_connection)) {
            pollfd wait = readable;
            poll(&wait, 1, int(std::chrono::milliseconds(kLookEvery).count()));
            const std::lock_guard lock(m_mutex);
            Judge(&xcb_poll_for_event);
            Look();
        }
    }

    // Every input the server had made when asked is judged.
    void Sync()
    {
        std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
        Judge(&xcb_poll_for_queued_event);
        Look();
    }

    void Judge(xcb_generic_event_t* (*next)(xcb_connection_t*))
    {
        while (xcb_generic_event_t* event = next(m_connection)) {
            const std::uint8_t type = event->response_type & 0x7f;
            if (type == XCB_GE_GENERIC) {
                const auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(event);
                if (generic->extension == m_inputOpcode)
                    JudgeInput(generic->event_type, reinterpret_cast<const xcb_input_raw_key_press_event_t*>(event)->detail);
            } else if (type == XCB_CLIENT_MESSAGE) {
                JudgeActivation(*reinterpret_cast<const xcb_client_message_event_t*>(event));
            }
            std::free(event);
        }
    }

    void JudgeInput(std::uint16_t type, std::uint32_t detail)
    {
        switch (type) {
        case XCB_INPUT_RAW_KEY_PRESS:
            if (m_chordModifiers.contains(detail))
                m_chordHeld.insert(detail);
            else if (!m_chordHeld.empty())
                m_chordUsed = true;
            KeyMade();
            break;
        case XCB_INPUT_RAW_KEY_RELEASE:
            if (m_chordHeld.erase(detail) && m_chordHeld.empty() && std::exchange(m_chordUsed, false))
                m_chordLetGo = Clock::now();
            break;
        case XCB_INPUT_RAW_BUTTON_PRESS:
            // The wheel's buttons scroll, they choose nothing.
            if (detail >= 1 && detail <= 3)
                ClickMade();
            break;
        case XCB_INPUT_RAW_MOTION:
            // A hand's device reports a move where the pointer stays too.
            LookAtPointer();
            break;
        default:
            break;
        }
    }

    // The tool asks for the keyboard: what that brings is the tool's doing
    // only while the user is elsewhere (at the tool the user has it).
    void OwnRequest(std::uint32_t window)
    {
        if (!m_atTool)
            m_ownRequests[window] = Clock::now();
    }

    // A pager's (or a task bar's) request to activate a window is the
    // user's choice of it, also where the window manager's own move of the
    // keyboard as a window of ours closed would not tell.
    void JudgeActivation(const xcb_client_message_event_t& message)
    {
        constexpr std::uint32_t kFromPager = 2;
        if (message.type == m_activeWindowAtom && message.format == 32 && message.data.data32[0] == kFromPager)
            m_atTool = Ours(message.window);
    }

    xcb_atom_t Atom(const char* name) const
    {
        const ReplyPtr<xcb_intern_atom_reply_t> atom(
            xcb_intern_atom_reply(m_connection, xcb_intern_atom(m_connection, 0, std::uint16_t(std::strlen(name)), name),
                                  nullptr),
            &std::free);
        return atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    // A key goes where the keyboard is: another program's, the user is
    // there; a window of ours, the user was at the tool already, or it
    // took the keyboard without the user.
    void KeyMade()
    {
        const DesktopFocus::Keyboard keyboard = DesktopFocus::AskX11(m_connection, m_oursBase);
        if (keyboard.holder == DesktopFocus::Holder::OtherProgram) {
            m_atTool = false;
            m_elsewhere = {keyboard.focus, keyboard.revertTo, true};
            m_inputSinceLook = true;
        }
    }

    void ClickMade()
    {
        LookAtPointer();
        const xcb_window_t window = DesktopFocus::TopLevelUnderPointerX11(m_connection);
        if (!Ours(window))
            m_atTool = false;
        else if (PointerMovedOnto(window))
            m_atTool = true;
        else
            m_ownRequests[window] = Clock::now(); // the toolkit activates a window clicked
        m_inputSinceLook = true;
    }

    bool ManagerRuns() const
    {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        return DesktopFocus::WindowPropertyX11(m_connection, root, "_NET_SUPPORTING_WM_CHECK") != XCB_WINDOW_NONE;
    }

    bool Ours(std::uint32_t window) const
    {
        const xcb_setup_t* setup = xcb_get_setup(m_connection);
        return window != XCB_WINDOW_NONE && (window & ~setup->resource_id_mask) == m_oursBase;
    }
    // A window that appeared under a pointer at rest was not aimed at.
    bool PointerMovedOnto(std::uint32_t window) const
    {
        const auto shown = m_shown.find(window);
        return shown == m_shown.end() || m_lastMove > shown->second;
    }

    // Whether the pointer moved since it was last looked at (a warp too):
    // from when it moved.
    bool LookAtPointer()
    {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        const ReplyPtr<xcb_query_pointer_reply_t> pointer(
            xcb_query_pointer_reply(m_connection, xcb_query_pointer(m_connection, root), nullptr), &std::free);
        if (!pointer)
            return false;
        const std::pair at {pointer->root_x, pointer->root_y};
        const bool moved = m_pointerKnown && at != m_pointerAt;
        if (moved) {
            m_lastMove = Clock::now();
            m_moveUnjudged = true;
        }
        m_pointerAt = at;
        m_pointerKnown = true;
        return moved;
    }

    // The pointer, and who holds the keyboard, as they are now; judged
    // against what they were, but the first time.
    void Look(bool judge = true)
    {
        LookAtPointer();
        const DesktopFocus::Keyboard keyboard = DesktopFocus::AskX11(m_connection, m_oursBase);
        // Input made before the keyboard moved, as the toolkit activates a
        // window clicked, is judged first.
        if (judge)
            Judge(&xcb_poll_for_queued_event);
        const bool moved = std::exchange(m_moveUnjudged, false);
        // A move of the keyboard seen with the user's input since the last
        // look may have come before it: the input tells.
        const bool inputSinceLook = std::exchange(m_inputSinceLook, false);
        if (!keyboard.known)
            return;
        if (keyboard.holder != DesktopFocus::Holder::Ours)
            m_elsewhere = {keyboard.focus, keyboard.revertTo, true};
        if (keyboard.byPointer) {
            // The keys follow the pointer: where the user moved it, there
            // the user is.
            m_focusedWindow = XCB_WINDOW_NONE;
            if (!judge)
                return;
            if (moved && keyboard.holder == DesktopFocus::Holder::Ours)
                m_atTool = true;
            else if (moved && keyboard.holder == DesktopFocus::Holder::OtherProgram)
                m_atTool = false;
            return;
        }
        const std::uint32_t before = std::exchange(m_focusedWindow, keyboard.window);
        if (keyboard.window == before || !judge)
            return;
        const Clock::time_point now = Clock::now();
        if (keyboard.holder == DesktopFocus::Holder::OtherProgram) {
            // A window manager gives the keyboard back, as a window of ours
            // closes, to the window it took it from.
            const bool givenBack = now - m_lastHidden < kManagerMovesAfterHide && ManagerRuns()
                                   && keyboard.window == m_lastHiddenReturnsTo;
            if (!inputSinceLook && !givenBack)
                m_atTool = false;
        } else if (keyboard.holder == DesktopFocus::Holder::Ours) {
            if (before != XCB_WINDOW_NONE && !Ours(before))
                m_returnsTo[keyboard.window] = before;
            // The toolkit may ask more than once (as it maps the window,
            // as the window manager relays the focus to it).
            const auto own = m_ownRequests.find(keyboard.window);
            const bool ownRequest = own != m_ownRequests.end() && now - own->second < kOwnRequestMet;
            if (now - m_chordLetGo < kChordActivates || (!ownRequest && !inputSinceLook))
                m_atTool = true;
        }
    }

    // The keys held for a window manager's chords: Alt and Super.
    void ReadChordModifiers()
    {
        const ReplyPtr<xcb_get_modifier_mapping_reply_t> mapping(
            xcb_get_modifier_mapping_reply(m_connection, xcb_get_modifier_mapping(m_connection), nullptr), &std::free);
        if (!mapping)
            return;
        const xcb_keycode_t* keys = xcb_get_modifier_mapping_keycodes(mapping.get());
        const int perModifier = mapping->keycodes_per_modifier;
        for (const int modifier : {3, 6}) { // Mod1 (Alt), Mod4 (Super)
            for (int i = 0; i < perModifier; ++i) {
                if (const xcb_keycode_t key = keys[modifier * perModifier + i])
                    m_chordModifiers.insert(key);
            }
        }
    }

    xcb_connection_t* const m_connection;
    const std::uint32_t m_oursBase;
    const std::uint8_t m_inputOpcode;
    xcb_atom_t m_activeWindowAtom = XCB_ATOM_NONE;
    std::thread m_thread;
    std::atomic<bool> m_stop = false;

    std::mutex m_mutex;
    bool m_atTool = true;
    UserPresence::Elsewhere m_elsewhere;
    std::map<std::uint32_t, Clock::time_point> m_shown;
    std::map<std::uint32_t, Clock::time_point> m_ownRequests;
    Clock::time_point m_lastHidden;
    // Another program's window each window of ours took the keyboard from.
    std::map<std::uint32_t, std::uint32_t> m_returnsTo;
    std::uint32_t m_lastHiddenReturnsTo = XCB_WINDOW_NONE;
    Clock::time_point m_lastMove;
    std::pair<std::int16_t, std::int16_t> m_pointerAt;
    bool m_pointerKnown = false;
    bool m_moveUnjudged = false;
    bool m_inputSinceLook = false;
    std::uint32_t m_focusedWindow = XCB_WINDOW_NONE;
    std::set<std::uint32_t> m_chordModifiers;
    std::set<std::uint32_t> m_chordHeld;
    bool m_chordUsed = false;
    Clock::time_point m_chordLetGo;
};

// The tool's watch, started on first use where the tool runs on X11.
UserPresence::X11Watch* ToolWatch()
{
    static bool tried = false;
    static std::unique_ptr<UserPresence::X11Watch> watch;
    if (!tried) {
        if (xcb_connection_t* qt = DesktopFocus::QtConnection()) {
            tried = true;
            const QByteArray display = qgetenv("DISPLAY");
            watch.reset(UserPresence::X11Watch::Start(display.isEmpty() ? nullptr : display.constData(),
                                                      xcb_get_setup(qt)->resource_id_base));
            if (watch) {
                // Gone with the application, before the X connection.
                QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { watch.reset(); });
            }
        }
    }
    return watch.get();
}

std::uint32_t XWindowOf(const QWindow* window)
{
    return window && window->handle() ? std::uint32_t(window->winId()) : 0;
}
} // namespace

namespace UserPresence {
X11Watch* X11Watch::Start(const char* display, std::uint32_t oursBase)
{
    xcb_connection_t* connection = xcb_connect(display, nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return nullptr;
    }
    const xcb_query_extension_reply_t* input = xcb_get_extension_data(connection, &xcb_input_id);
    const ReplyPtr<xcb_input_xi_query_version_reply_t> version(
        input && input->present
            ? xcb_input_xi_query_version_reply(connection, xcb_input_xi_query_version(connection, 2, 2), nullptr)
            : nullptr,
        &std::free);
    if (!version || version->major_version < 2 || (version->major_version == 2 && version->minor_version < 2)) {
        xcb_disconnect(connection);
        return nullptr;
    }
    // Raw input reaches the root's watchers whoever has the keyboard or a
    // grab: every key and click the user makes.
    struct {
        xcb_input_event_mask_t head;
        std::uint32_t mask;
    } raw {{XCB_INPUT_DEVICE_ALL_MASTER, 1},
           XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_KEY_RELEASE
               | XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_MOTION};
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_input_xi_select_events(connection, root, 1, &raw.head);
    // Requests to activate a window reach the root's watchers too.
    const std::uint32_t rootEvents = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &rootEvents);
    xcb_flush(connection);
    return new Watch(connection, oursBase, input->major_opcode);
}

bool AtTool()
{
    if (g_answerForTests)
        return *g_answerForTests;
    if (X11Watch* watch = ToolWatch())
        return watch->AtTool();
    return DesktopFocus::HolderNow() != DesktopFocus::Holder::OtherProgram;
}

void Activate(QWidget* window)
{
    if (!window || !AtTool())
        return;
    window->raise();
    ActivationRequested(window->windowHandle());
    window->activateWindow();
}

void Shown(const QWindow* window)
{
    if (X11Watch* watch = ToolWatch(); watch && XWindowOf(window))
        watch->Shown(XWindowOf(window));
}

void ActivationRequested(const QWindow* window)
{
    if (X11Watch* watch = ToolWatch(); watch && XWindowOf(window))
        watch->ActivationRequested(XWindowOf(window));
}

void Hidden(const QWindow* window)
{
    if (X11Watch* watch = ToolWatch(); watch && XWindowOf(window))
        watch->Hidden(XWindowOf(window));
}

Elsewhere LastElsewhere()
{
    X11Watch* watch = ToolWatch();
    return watch ? watch->LastElsewhere() : Elsewhere {};
}

void SetAnswerForTests(std::optional<bool> atTool) { g_answerForTests = atTool; }
} // namespace UserPresence
