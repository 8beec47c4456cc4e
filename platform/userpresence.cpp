#include "platform/userpresence.h"
#include "platform/desktopfocus.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <fcntl.h>
#include <map>
#include <memory>
#include <mutex>
#include <poll.h>
#include <set>
#include <thread>
#include <unistd.h>

namespace {
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// A window manager activates the window chosen by a key chord (Alt+Tab) as
// the chord is let go.
constexpr auto kChordActivates = 300ms;
// The server's raw report of input the toolkit brings has come by then, or
// never comes (a program's own synthetic event).
constexpr auto kRawReportAwaited = 50ms;
// Judged input kept for the toolkit to ask about.
constexpr std::size_t kJudgedKept = 128;

template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

std::optional<bool> g_answerForTests;
bool g_keysFollowPointerForTests = false;

// The server's times wrap.
bool NotBefore(std::uint32_t time, std::uint32_t than) { return std::int32_t(time - than) >= 0; }

class Watch final : public UserPresence::X11Watch {
public:
    Watch(xcb_connection_t* connection, std::uint32_t oursBase, std::uint8_t inputOpcode,
          const std::vector<std::int64_t>& related)
        : m_connection(connection)
        , m_root(xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root)
        , m_oursBase(oursBase)
        , m_inputOpcode(inputOpcode)
        , m_atoms(DesktopFocus::X11Atoms::Intern(connection))
        , m_related(related.begin(), related.end())
    {
        ReadChordModifiers();
        if (pipe2(m_wake, O_CLOEXEC | O_NONBLOCK) != 0)
            m_wake[0] = m_wake[1] = -1;
        LookAtManager();
        LookAtFocusMode();
        LookAtPointer();
        if (const Place keys = KeysNow(); keys.where == Where::Other)
            m_elsewhere = keys.keyboard;
        m_thread = std::thread([this] { Run(); });
    }
    ~Watch() override
    {
        m_stop = true;
        Wake();
        m_thread.join();
        for (const int fd : m_wake) {
            if (fd >= 0)
                close(fd);
        }
        xcb_disconnect(m_connection);
    }

    bool AtTool() override
    {
        const std::lock_guard lock(m_mutex);
        // Where keys follow the pointer, a warp of it since tells too, and
        // makes no input to wake the watch.
        if (m_focusMode == FocusMode::PointerRoot || m_pointerRootTaken) {
            LookAtPointer();
            Wake();
        }
        return m_atTool;
    }
    bool KeyIsUsers(std::uint32_t time, std::uint32_t keycode, bool press) override
    {
        return Verdict(press ? Input::Key : Input::KeyRelease, time, keycode);
    }
    bool PressIsUsers(std::uint32_t time, std::uint32_t button) override { return Verdict(Input::Press, time, button); }
    bool KeysFollowPointer() override
    {
        const std::lock_guard lock(m_mutex);
        return m_managerBase == 0 && (m_focusMode == FocusMode::PointerRoot || m_pointerRootTaken);
    }

    std::uint32_t KeyboardWindow() override
    {
        const std::lock_guard lock(m_mutex);
        return m_keyboardByPointer || m_keyboardTaken || m_departing ? XCB_WINDOW_NONE : m_keyboardAt;
    }

    // From the toolkit's thread, before the window is mapped: its moves of
    // the keyboard are watched from then on.
    void Shown(std::uint32_t window, bool popup) override
    {
        const std::lock_guard lock(m_mutex);
        m_windows[window] = {popup, std::nullopt};
        const std::uint32_t events = XCB_EVENT_MASK_FOCUS_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, window, XCB_CW_EVENT_MASK, &events);
        // The pointer moved in it, a warp too (which makes no raw input); the
        // toolkit takes the pointer's events there by XInput 2, which then
        // tells no other client the core ones.
        struct {
            xcb_input_event_mask_t head;
            std::uint32_t mask;
        } motion {{XCB_INPUT_DEVICE_ALL_MASTER, 1}, XCB_INPUT_XI_EVENT_MASK_MOTION};
        xcb_input_xi_select_events(m_connection, window, 1, &motion.head);
        xcb_flush(m_connection);
        m_appeared.push_back(window);
        Wake();
    }
    void AddRelated(std::int64_t pid) override
    {
        const std::lock_guard lock(m_mutex);
        m_related.insert(pid);
    }

    void Sync() override
    {
        std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
        {
            const std::lock_guard lock(m_mutex);
            Process(&xcb_poll_for_queued_event);
        }
        m_judgedNow.notify_all();
    }

private:
    enum class Where { Nobody, Ours, Family, Other };
    enum class FocusMode { Window, PointerRoot, None };
    enum class Input { Key, KeyRelease, Press };
    struct Place {
        Where where = Where::Nobody;
        xcb_window_t window = XCB_WINDOW_NONE;
        DesktopFocus::Keyboard keyboard;
    };
    struct Judged {
        Input input;
        std::uint32_t time;
        std::uint32_t detail;
        bool users;
    };

    void Wake() const
    {
        if (m_wake[1] >= 0) {
            const char byte = 0;
            [[maybe_unused]] const ssize_t written = write(m_wake[1], &byte, 1);
        }
    }

    // Waits on the server's events, or a word from the toolkit's thread.
    void Run()
    {
        const int fd = xcb_get_file_descriptor(m_connection);
        while (!m_stop) {
            {
                const std::lock_guard lock(m_mutex);
                Process(&xcb_poll_for_event);
                if (xcb_connection_has_error(m_connection))
                    m_broken = true;
            }
            m_judgedNow.notify_all();
            if (m_broken)
                return;
            pollfd waits[2] = {{fd, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
            poll(waits, m_wake[0] >= 0 ? 2 : 1, -1);
            char drained[64];
            while (m_wake[0] >= 0 && read(m_wake[0], drained, sizeof drained) > 0) {
            }
        }
    }

    void Process(xcb_generic_event_t* (*next)(xcb_connection_t*))
    {
        for (const xcb_window_t window : std::exchange(m_appeared, {}))
            Appeared(window);
        while (xcb_generic_event_t* event = next(m_connection)) {
            Handle(event);
            std::free(event);
        }
        // The batch's end: what it left to look at.
        ResolveDeparture();
        if (m_focusModeUnknown)
            LookAtFocusMode();
        if (m_pointerUnlooked)
            LookAtPointer();
    }

    void Handle(const xcb_generic_event_t* event)
    {
        const std::uint8_t type = event->response_type & 0x7f;
        if (type == XCB_FOCUS_IN || type == XCB_FOCUS_OUT) {
            FocusMoved(*reinterpret_cast<const xcb_focus_in_event_t*>(event), type == XCB_FOCUS_IN);
            return;
        }
        // Anything else comes after a departure of the keyboard; a move off
        // PointerRoot comes with its arrival, if at all.
        m_leftPointerRoot = false;
        ResolveDeparture();
        switch (type) {
        case XCB_GE_GENERIC: {
            const auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(event);
            if (generic->extension != m_inputOpcode)
                break;
            if (generic->event_type == XCB_INPUT_MOTION) {
                const auto* motion = reinterpret_cast<const xcb_input_motion_event_t*>(event);
                PointerMovedIn(motion->event, {std::int16_t(motion->root_x >> 16), std::int16_t(motion->root_y >> 16)});
            } else {
                RawInput(generic->event_type, *reinterpret_cast<const xcb_input_raw_key_press_event_t*>(event));
            }
            break;
        }
        case XCB_CLIENT_MESSAGE:
            PagerRequest(*reinterpret_cast<const xcb_client_message_event_t*>(event));
            break;
        case XCB_PROPERTY_NOTIFY: {
            const auto* property = reinterpret_cast<const xcb_property_notify_event_t*>(event);
            if (property->window == m_root && property->atom == m_atoms.supportingWmCheck)
                LookAtManager();
            break;
        }
        case XCB_DESTROY_NOTIFY: {
            const auto* destroyed = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
            if (destroyed->window == m_managerCheck)
                LookAtManager();
            if (destroyed->window == destroyed->event)
                m_windows.erase(destroyed->window);
            break;
        }
        default:
            break;
        }
    }

    void RawInput(std::uint16_t type, const xcb_input_raw_key_press_event_t& raw)
    {
        if (!m_timeKnown || NotBefore(raw.time, m_latestTime))
            m_latestTime = raw.time;
        m_timeKnown = true;
        switch (type) {
        case XCB_INPUT_RAW_KEY_PRESS:
            KeyMade(raw.time, raw.detail, true);
            break;
        case XCB_INPUT_RAW_KEY_RELEASE:
            KeyMade(raw.time, raw.detail, false);
            break;
        case XCB_INPUT_RAW_BUTTON_PRESS:
            PressMade(raw.time, raw.detail, false);
            break;
        case XCB_INPUT_RAW_TOUCH_BEGIN:
            PressMade(raw.time, 1, true);
            break;
        case XCB_INPUT_RAW_MOTION:
            // A hand's device reports a move where the pointer stays too:
            // its place tells, looked at once a batch.
            m_pointerUnlooked = true;
            break;
        default:
            break;
        }
    }

    // A key goes where the keyboard is: a window of ours the user turned
    // to, the user is at the tool; another program, the user is there; a
    // window of ours that took the keyboard without the user, nothing
    // changes and the key is not the user's at the tool.
    void KeyMade(std::uint32_t time, std::uint32_t keycode, bool press)
    {
        if (!press) {
            if (m_chordHeld.erase(keycode) && m_chordHeld.empty() && std::exchange(m_chordUsed, false))
                m_chordLetGo = Clock::now();
            // A release goes where its press went.
            const auto down = m_keysDown.find(keycode);
            Record(Input::KeyRelease, time, keycode, down == m_keysDown.end() || down->second);
            if (down != m_keysDown.end())
                m_keysDown.erase(down);
            return;
        }
        if (m_chordModifiers.contains(keycode))
            m_chordHeld.insert(keycode);
        else if (!m_chordHeld.empty())
            m_chordUsed = true;
        bool users = !(m_keyboardAt != XCB_WINDOW_NONE && m_keyboardTaken);
        // Keys a grab of another program's holds (a window manager's chord)
        // go there; keys by the pointer go where it is now.
        if (m_grabbedElsewhere) {
        } else if (m_keyboardAt != XCB_WINDOW_NONE && !m_keyboardByPointer) {
            if (!m_keyboardTaken)
                m_atTool = true;
        } else {
            const Place keys = KeysNow();
            switch (keys.where) {
            case Where::Ours:
                if (!keys.keyboard.byPointer && m_windows.contains(keys.window)) {
                    // It came to ours since the key, as told next: the key
                    // went where the keyboard was, not to us.
                    m_atTool = false;
                    break;
                }
                // By the pointer, into a window of ours.
                LookAtPointer();
                users = m_atTool || MovedSinceShown(keys.window);
                m_atTool = m_atTool || users;
                break;
            case Where::Family:
                m_atTool = true;
                break;
            case Where::Other:
                m_atTool = false;
                m_elsewhere = keys.keyboard;
                break;
            case Where::Nobody:
                break;
            }
        }
        m_keysDown[keycode] = users;
        Record(Input::Key, time, keycode, users);
    }

    // A click is where it lands: on a window of ours (its frame too) the
    // user is at the tool, but where the window appeared under a pointer at
    // rest; on another program's window that takes the keyboard the user
    // is there; on one that takes none, or the bare desktop, nothing
    // changes. A touch lands where it was aimed.
    void PressMade(std::uint32_t time, std::uint32_t button, bool touch)
    {
        // A warp of the pointer since is a move too: it tells no raw input.
        LookAtPointer();
        const xcb_window_t window = DesktopFocus::TopLevelUnderPointerX11(m_connection, m_managerBase);
        if (const auto shown = m_windows.find(window); touch && shown != m_windows.end())
            shown->second.movedIn = true;
        const Where where = WhereIs(window);
        const bool aimed = where != Where::Ours || MovedSinceShown(window);
        Record(Input::Press, time, button, aimed);
        // The wheel scrolls, it chooses nothing.
        if (button < 1 || button > 3)
            return;
        switch (where) {
        case Where::Ours:
            if (aimed) {
                m_atTool = true;
                m_keyboardTaken = false;
                TakeKeyboardOnClick(window);
            }
            break;
        case Where::Family:
            m_atTool = true;
            break;
        case Where::Other:
            if (DesktopFocus::TakesKeyboardX11(m_connection, window, m_atoms))
                m_atTool = false;
            break;
        case Where::Nobody:
            break;
        }
    }

    // Where keys follow the pointer no window manager gives a window the
    // keyboard on a click, and the toolkit takes a window as active only
    // with it: the window clicked gets it, till the pointer leaves our
    // windows for another program's (PointerRoot is given back then).
    void TakeKeyboardOnClick(xcb_window_t window)
    {
        if (m_managerBase != 0 || m_focusMode != FocusMode::PointerRoot || m_keyboardAt == window
            || !DesktopFocus::TakesKeyboardX11(m_connection, window, m_atoms))
            return;
        xcb_set_input_focus(m_connection, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
        xcb_flush(m_connection);
    }

    // A pager's (a task bar's) request to activate a window is the user's
    // choice of it.
    void PagerRequest(const xcb_client_message_event_t& message)
    {
        constexpr std::uint32_t kFromPager = 2;
        if (message.type != m_atoms.activeWindow || message.format != 32 || message.data.data32[0] != kFromPager)
            return;
        switch (WhereIs(message.window)) {
        case Where::Ours:
            m_keyboardTaken = false;
            [[fallthrough]];
        case Where::Family:
            m_atTool = true;
            break;
        case Where::Other:
            m_atTool = false;
            break;
        case Where::Nobody:
            break;
        }
    }

    void FocusMoved(const xcb_focus_in_event_t& focus, bool in)
    {
        if (focus.event == m_root) {
            // Only a move to or from PointerRoot (or none) is told here.
            m_focusModeUnknown = true;
            if (!in && focus.detail == XCB_NOTIFY_DETAIL_POINTER_ROOT)
                m_leftPointerRoot = true;
            return;
        }
        if (!m_windows.contains(focus.event) || focus.detail == XCB_NOTIFY_DETAIL_INFERIOR)
            return;
        switch (focus.mode) {
        case XCB_NOTIFY_MODE_GRAB:
            // A grab of the keyboard: ours (a menu), or another program's
            // (a window manager's chord) that takes the keys meanwhile.
            if (in) {
                m_grabbedElsewhere = false;
                KeyboardArrived(focus.event, focus.detail, focus.mode);
            } else {
                m_grabbedElsewhere = true;
            }
            return;
        case XCB_NOTIFY_MODE_UNGRAB:
            if (in)
                m_grabbedElsewhere = false;
            break;
        default:
            break;
        }
        if (in)
            KeyboardArrived(focus.event, focus.detail, focus.mode);
        else if (focus.event == m_keyboardAt)
            m_departing = true;
    }

    // Only the user moves the keyboard to a window of ours: the user at the
    // tool (the tool's own request, a window manager's choice for the tool
    // the user works in), the user's key chord, the pointer moved onto it
    // where keys follow the pointer. Any other move took it without the
    // user: it goes back where it was. A move among our windows keeps its
    // verdict.
    void KeyboardArrived(xcb_window_t window, std::uint8_t detail, std::uint8_t mode)
    {
        // Where keys followed the pointer till now, its place (after a warp
        // too, which makes no raw input) tells where the user is.
        const bool wasPointerRoot = std::exchange(m_leftPointerRoot, false);
        LookAtPointer(wasPointerRoot);
        const bool byPointer = detail == XCB_NOTIFY_DETAIL_POINTER;
        // X tells no move of the pointer off a window it gave the keys to
        // by the pointer: such a tenure tells nothing of the next.
        const bool fromOurs = (m_keyboardAt != XCB_WINDOW_NONE || m_departing) && !m_keyboardByPointer;
        m_departing = false;
        m_keyboardAt = window;
        m_keyboardByPointer = byPointer;
        if (!fromOurs) {
            const bool users = m_atTool || ChordActivates() || (byPointer && MovedSinceShown(window));
            m_keyboardTaken = !users;
            m_atTool = m_atTool || users;
        }
        if (!m_keyboardTaken) {
            // Where keys followed the pointer they do again once it leaves.
            m_pointerRootTaken = m_pointerRootTaken || (wasPointerRoot && m_managerBase == 0);
            return;
        }
        // Nothing to give back where the keys follow the pointer, or while
        // a menu of ours holds them.
        if (byPointer || mode == XCB_NOTIFY_MODE_GRAB)
            return;
        DesktopFocus::GiveBackX11(m_connection, wasPointerRoot ? PointerRoot() : m_elsewhere);
    }

    static DesktopFocus::Keyboard PointerRoot()
    {
        return {DesktopFocus::Holder::Nobody, XCB_INPUT_FOCUS_POINTER_ROOT, XCB_INPUT_FOCUS_POINTER_ROOT, true};
    }

    // The keyboard left our windows: where to is learnt, to give it back
    // there; the user's key chord took it (Alt+Tab) where it went. Back at
    // one of ours already, that arrival is judged as it comes.
    void ResolveDeparture()
    {
        if (!std::exchange(m_departing, false))
            return;
        m_keyboardAt = XCB_WINDOW_NONE;
        m_keyboardByPointer = false;
        m_keyboardTaken = false;
        const Place keys = KeysNow();
        // A window of ours that took the keyboard from PointerRoot closed:
        // X leaves it at the root (the toolkit's revert), the keys follow
        // the pointer again as they did.
        if (std::exchange(m_pointerRootTaken, false) && keys.keyboard.focus == m_root)
            DesktopFocus::GiveBackX11(m_connection, PointerRoot());
        if (keys.where != Where::Other)
            return;
        m_elsewhere = keys.keyboard;
        if (ChordActivates())
            m_atTool = false;
    }

    // A window of ours just shown: where the pointer rests as it appears,
    // and whether it holds the keyboard already.
    void Appeared(xcb_window_t window)
    {
        LookAtPointer();
        if (const auto shown = m_windows.find(window); shown != m_windows.end() && m_pointerKnown)
            shown->second.pointerAt = m_pointerAt;
        const ReplyPtr<xcb_get_input_focus_reply_t> focus(
            xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr), &std::free);
        if (focus && focus->focus == window && m_keyboardAt != window)
            KeyboardArrived(window, XCB_NOTIFY_DETAIL_NONLINEAR, XCB_NOTIFY_MODE_NORMAL);
    }

    bool ChordActivates() const
    {
        return (m_chordUsed && !m_chordHeld.empty()) || Clock::now() - m_chordLetGo < kChordActivates;
    }

    // The pointer moved in a window of ours (onto it, or within it), a warp
    // too: the server tells each such move there.
    // A warp to where the pointer is tells a move too: one that leaves it
    // where it rested as the window showed is none.
    void PointerMovedIn(xcb_window_t window, std::pair<std::int16_t, std::int16_t> at)
    {
        const auto shown = m_windows.find(window);
        if (shown == m_windows.end())
            return;
        const std::optional<std::pair<std::int16_t, std::int16_t>> rested
            = shown->second.pointerAt ? shown->second.pointerAt
                                      : m_pointerKnown ? std::optional(m_pointerAt) : std::nullopt;
        if (at != rested)
            shown->second.movedIn = true;
    }

    // The pointer moved in the window since it showed, or rests elsewhere
    // than it did then (on its frame's title bar, say), as last looked at.
    bool MovedSinceShown(xcb_window_t window) const
    {
        const auto shown = m_windows.find(window);
        return shown == m_windows.end() || shown->second.movedIn
               || (shown->second.pointerAt && m_pointerKnown && *shown->second.pointerAt != m_pointerAt);
    }

    // The pointer's place; where keys follow the pointer, a move is a move
    // of the keyboard. Looked at on the user's raw moves and input, and as
    // the keyboard comes to a window of ours, so a warp is seen too.
    // keysFollowed: they did till now, though the toolkit's explicit focus
    // came with the same look.
    void LookAtPointer(bool keysFollowed = false)
    {
        m_pointerUnlooked = false;
        const ReplyPtr<xcb_query_pointer_reply_t> pointer(
            xcb_query_pointer_reply(m_connection, xcb_query_pointer(m_connection, m_root), nullptr), &std::free);
        if (!pointer)
            return;
        const std::pair at {pointer->root_x, pointer->root_y};
        const bool moved = m_pointerKnown && at != m_pointerAt;
        m_pointerAt = at;
        m_pointerKnown = true;
        if (moved && (keysFollowed || m_focusMode == FocusMode::PointerRoot || m_pointerRootTaken))
            PointerMovedOnto(DesktopFocus::TopLevelUnderPointerX11(m_connection, m_managerBase));
    }

    // Where keys follow the pointer, onto a window of ours the user is at
    // the tool; onto another program's that takes the keyboard, there (and
    // an explicit focus a window of ours took from PointerRoot is given
    // back); onto one that takes none, or the bare desktop, nothing changes.
    // A move that ends on a window of ours the pointer has not moved in
    // since it appeared went to what lay there before.
    void PointerMovedOnto(xcb_window_t window)
    {
        const Where where = WhereIs(window);
        if (where == Where::Family || (where == Where::Ours && MovedSinceShown(window))) {
            m_atTool = true;
            m_keyboardTaken = false;
            return;
        }
        if (where == Where::Nobody
            || (where == Where::Other && !DesktopFocus::TakesKeyboardX11(m_connection, window, m_atoms)))
            return;
        m_atTool = false;
        if (std::exchange(m_pointerRootTaken, false) && m_keyboardAt != XCB_WINDOW_NONE)
            DesktopFocus::GiveBackX11(m_connection, PointerRoot());
    }

    void LookAtFocusMode()
    {
        m_focusModeUnknown = false;
        const ReplyPtr<xcb_get_input_focus_reply_t> focus(
            xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr), &std::free);
        if (!focus)
            return;
        if (focus->focus == XCB_WINDOW_NONE) {
            m_focusMode = FocusMode::None;
        } else if (focus->focus == XCB_INPUT_FOCUS_POINTER_ROOT || focus->focus == m_root) {
            m_focusMode = FocusMode::PointerRoot;
            m_elsewhere = PointerRoot();
        } else {
            m_focusMode = FocusMode::Window;
        }
    }

    // The window manager as its check window says, followed till it ends.
    void LookAtManager()
    {
        m_managerCheck = DesktopFocus::ManagerCheckX11(m_connection, m_atoms);
        m_managerBase = DesktopFocus::ClientBaseX11(m_connection, m_managerCheck);
        if (m_managerBase == m_oursBase)
            m_managerBase = 0;
        if (m_managerCheck != XCB_WINDOW_NONE) {
            const std::uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
            xcb_change_window_attributes(m_connection, m_managerCheck, XCB_CW_EVENT_MASK, &events);
            xcb_flush(m_connection);
        }
    }

    Place KeysNow()
    {
        Place place;
        place.keyboard = DesktopFocus::AskX11(m_connection, m_oursBase, m_atoms, m_managerBase);
        place.window = place.keyboard.window;
        switch (place.keyboard.holder) {
        case DesktopFocus::Holder::Ours:
            place.where = Where::Ours;
            break;
        case DesktopFocus::Holder::OtherProgram:
            place.where = WhereIs(place.window);
            break;
        case DesktopFocus::Holder::Nobody:
            break;
        }
        return place;
    }

    Where WhereIs(xcb_window_t window) const
    {
        if (window == XCB_WINDOW_NONE || window == m_root)
            return Where::Nobody;
        const std::uint32_t base = DesktopFocus::ClientBaseX11(m_connection, window);
        if (base == m_oursBase)
            return Where::Ours;
        if (m_managerBase != 0 && base == m_managerBase)
            return Where::Nobody;
        if (!m_related.empty()) {
            const std::optional<std::uint32_t> pid
                = DesktopFocus::CardinalPropertyX11(m_connection, window, m_atoms.wmPid, XCB_ATOM_CARDINAL);
            if (pid && m_related.contains(*pid))
                return Where::Family;
        }
        return Where::Other;
    }

    void Record(Input input, std::uint32_t time, std::uint32_t detail, bool users)
    {
        m_judged.push_back({input, time, detail, users});
        if (m_judged.size() > kJudgedKept)
            m_judged.pop_front();
    }

    // The verdict on input the toolkit brings, once the watch has judged
    // the server's report of it; with no report (a program's synthetic
    // event), where the keyboard is now.
    bool Verdict(Input input, std::uint32_t time, std::uint32_t detail)
    {
        std::unique_lock lock(m_mutex);
        if (time != XCB_CURRENT_TIME) {
            m_judgedNow.wait_for(lock, kRawReportAwaited,
                                 [&] { return m_broken || (m_timeKnown && NotBefore(m_latestTime, time)); });
        }
        const auto matches = [&](const Judged& judged) {
            if (judged.input != input || judged.time != time)
                return false;
            return detail == 0 && input == Input::Press ? judged.detail >= 4 : judged.detail == detail;
        };
        const auto found = std::find_if(m_judged.rbegin(), m_judged.rend(), matches);
        if (found != m_judged.rend())
            return found->users;
        return input == Input::Press || !(m_keyboardAt != XCB_WINDOW_NONE && m_keyboardTaken);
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
    const xcb_window_t m_root;
    const std::uint32_t m_oursBase;
    const std::uint8_t m_inputOpcode;
    const DesktopFocus::X11Atoms m_atoms;
    std::thread m_thread;
    std::atomic<bool> m_stop = false;
    int m_wake[2] = {-1, -1};

    std::mutex m_mutex;
    std::condition_variable m_judgedNow;
    bool m_broken = false;
    std::set<std::int64_t> m_related;
    std::vector<xcb_window_t> m_appeared;

    // The start counts as the user's input at the tool.
    bool m_atTool = true;
    // Our window that holds the keyboard, whether it took it without the
    // user, and a move off it not yet followed by the next event.
    xcb_window_t m_keyboardAt = XCB_WINDOW_NONE;
    bool m_keyboardByPointer = false;
    bool m_keyboardTaken = false;
    bool m_departing = false;
    bool m_grabbedElsewhere = false;
    // Where the keyboard was last held elsewhere, to give it back to.
    DesktopFocus::Keyboard m_elsewhere;

    FocusMode m_focusMode = FocusMode::Window;
    bool m_focusModeUnknown = false;
    bool m_leftPointerRoot = false;
    // A window of ours took an explicit focus where keys followed the
    // pointer, with no window manager.
    bool m_pointerRootTaken = false;

    xcb_window_t m_managerCheck = XCB_WINDOW_NONE;
    std::uint32_t m_managerBase = 0;

    // Our windows watched: whether the pointer moved in each since it
    // showed (a popup, a menu or a list, opens where the user's own input
    // opened it), and where it rested as it did.
    struct ShownWindow {
        bool movedIn = false;
        std::optional<std::pair<std::int16_t, std::int16_t>> pointerAt;
    };
    std::map<xcb_window_t, ShownWindow> m_windows;
    bool m_pointerUnlooked = false;
    bool m_pointerKnown = false;
    std::pair<std::int16_t, std::int16_t> m_pointerAt;

    std::set<std::uint32_t> m_chordModifiers;
    std::set<std::uint32_t> m_chordHeld;
    bool m_chordUsed = false;
    Clock::time_point m_chordLetGo;

    std::deque<Judged> m_judged;
    std::map<std::uint32_t, bool> m_keysDown;
    bool m_timeKnown = false;
    std::uint32_t m_latestTime = 0;
};

std::vector<std::int64_t> LauncherOfThisTool()
{
    bool ok = false;
    const qint64 pid = qEnvironmentVariable(UserPresence::kLauncherPidVariable).toLongLong(&ok);
    return ok && pid > 0 && pid != getpid() ? std::vector<std::int64_t> {pid} : std::vector<std::int64_t> {};
}

// The tool's watch, started with the application where it runs on X11.
UserPresence::X11Watch* ToolWatch()
{
    static bool tried = false;
    static std::unique_ptr<UserPresence::X11Watch> watch;
    if (!tried) {
        if (xcb_connection_t* qt = DesktopFocus::QtConnection()) {
            tried = true;
            const QByteArray display = qgetenv("DISPLAY");
            watch.reset(UserPresence::X11Watch::Start(display.isEmpty() ? nullptr : display.constData(),
                                                      xcb_get_setup(qt)->resource_id_base, LauncherOfThisTool()));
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

// The windows of ours that belong to window (its tool windows, its
// dialogs), shown: the modal ones last.
std::vector<QWidget*> OwnedWindows(const QWidget* window)
{
    const QWindow* owner = window->windowHandle();
    const auto owned = [&](const QWidget* top) {
        if (top == window || !top->isVisible() || top->windowType() == Qt::Popup || top->windowType() == Qt::ToolTip)
            return false;
        if (top->parentWidget() && top->parentWidget()->window() == window)
            return true;
        for (const QWindow* parent = top->windowHandle() ? top->windowHandle()->transientParent() : nullptr; parent;
             parent = parent->transientParent()) {
            if (parent == owner)
                return true;
        }
        return false;
    };
    std::vector<QWidget*> windows;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (owned(top))
            windows.push_back(top);
    }
    std::ranges::stable_partition(windows, [](const QWidget* top) { return !top->isModal(); });
    return windows;
}
} // namespace

namespace UserPresence {
X11Watch* X11Watch::Start(const char* display, std::uint32_t oursBase, const std::vector<std::int64_t>& related)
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
    // grab: every key, click and touch the user makes.
    struct {
        xcb_input_event_mask_t head;
        std::uint32_t mask;
    } raw {{XCB_INPUT_DEVICE_ALL_MASTER, 1},
           XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_KEY_RELEASE
               | XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_MOTION
               | XCB_INPUT_XI_EVENT_MASK_RAW_TOUCH_BEGIN};
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_input_xi_select_events(connection, root, 1, &raw.head);
    // A pager's requests to activate a window reach the root's watchers;
    // the root tells the window manager's coming and going, and moves of
    // the keyboard to and from PointerRoot.
    const std::uint32_t rootEvents
        = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_FOCUS_CHANGE;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &rootEvents);
    xcb_flush(connection);
    return new Watch(connection, oursBase, input->major_opcode, related);
}

void Start() { ToolWatch(); }

bool AtTool()
{
    if (g_answerForTests)
        return *g_answerForTests;
    if (X11Watch* watch = ToolWatch())
        return watch->AtTool();
    return DesktopFocus::HolderNow() != DesktopFocus::Holder::OtherProgram;
}

bool KeyIsUsers(std::uint32_t time, std::uint32_t keycode, bool press)
{
    if (g_answerForTests)
        return *g_answerForTests;
    X11Watch* watch = ToolWatch();
    return !watch || watch->KeyIsUsers(time, keycode, press);
}

bool PressIsUsers(std::uint32_t time, std::uint32_t button)
{
    if (g_answerForTests)
        return *g_answerForTests;
    X11Watch* watch = ToolWatch();
    return !watch || watch->PressIsUsers(time, button);
}

bool KeysFollowPointer()
{
    if (g_answerForTests)
        return g_keysFollowPointerForTests;
    X11Watch* watch = ToolWatch();
    return watch && watch->KeysFollowPointer();
}

QWindow* KeyboardWindow()
{
    X11Watch* watch = g_answerForTests ? nullptr : ToolWatch();
    const std::uint32_t held = watch ? watch->KeyboardWindow() : 0;
    if (!held)
        return nullptr;
    const QWindowList windows = QGuiApplication::topLevelWindows();
    const auto found = std::ranges::find_if(windows, [held](const QWindow* window) {
        return window->handle() && window->winId() == held;
    });
    return found == windows.end() ? nullptr : *found;
}

void Activate(QWidget* window)
{
    if (!window || !AtTool())
        return;
    window->raise();
    for (QWidget* owned : OwnedWindows(window))
        owned->raise();
    if (!KeysFollowPointer())
        window->activateWindow();
}

void Shown(const QWindow* window)
{
    if (X11Watch* watch = ToolWatch(); watch && XWindowOf(window))
        watch->Shown(XWindowOf(window), window->type() == Qt::Popup);
}

void AddRelated(std::int64_t pid)
{
    if (X11Watch* watch = ToolWatch())
        watch->AddRelated(pid);
}

void SetAnswerForTests(std::optional<bool> atTool, bool keysFollowPointer)
{
    g_answerForTests = atTool;
    g_keysFollowPointerForTests = keysFollowPointer;
}
} // namespace UserPresence
