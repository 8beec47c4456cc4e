#pragma once
// A lost link is met once by all the live windows that watch it. Each window
// that polls a link (graph, keypad, panels, the ladder monitor) registers
// its poll; the first failure on the link stops every one of them before
// its one message, and the link is watched afresh once the message is gone.
//
// A failure is also the one path of a STOP pressed while a request waited:
// every window's request blocks the user-interface thread (or, the ladder
// monitor's, ends in a failure the view meets later), so a press made
// meanwhile is still queued when the failure is met. Before anything is
// dropped or said, that input is let in and each STOP in it goes out; any
// other input is dropped (StopOnlyInput), so no command runs inside a
// failure.
//
// A failure carries the link it happened on (CSerial::Link) and acts only
// on it: a link the user ended or made since is never stopped, told of the
// failure or cleared by it, and no port is kept past the event loop.
// User-interface thread only; the serial object keeps other threads off a
// lost link (CSerial::Watch).
#include "platform/serial.h"
#include "platform/stopinput.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class CDriveSerial;
class StopsBehindModal;

// What a failure's message says a command may have left running (a motor,
// a drive's logic) and how to stop it; a STOP of that kind the drive takes
// while the message shows makes it untrue, and it goes.
struct LinkMayRun {
    LinkMayRun() = default;
    LinkMayRun(QString text, StopInput::Stops stops = StopInput::Stops::Motor)
        : text(std::move(text))
        , stops(stops)
    {
    }
    QString text;
    StopInput::Stops stops = StopInput::Stops::Motor;
};

class LinkWatch {
public:
    using LinkId = CSerial::LinkId;

    using MayRun = LinkMayRun;

    // What stopping the poll means to its window, and what polling again
    // means (none: a stopped poll stays stopped).
    explicit LinkWatch(std::function<void()> stop, std::function<void()> resume = {});
    ~LinkWatch();
    LinkWatch(const LinkWatch&) = delete;
    LinkWatch& operator=(const LinkWatch&) = delete;

    // The window polls port (null while no link is up), or no longer does.
    // The port is only told apart from others, never used.
    void Start(CDriveSerial* port);
    void Stop();
    // The window's own request on the link was answered: a poll that a
    // failure stopped goes on, once that failure's message closes where it
    // still shows (a later failure said there keeps it stopped).
    void Answered();

    // A failure being met, from its first take-in to its message: while one
    // lives, a press that landed on a STOP and sent none waits for the
    // failure's message, however long that takes (a popup the user keeps
    // open), and a STOP pressed behind a modal window (one open when the
    // request failed) reaches its STOP, or lands and is said. Each window's
    // way into a failure holds one, across the event loop too where it
    // decides there; when the last ends, a note no message took is said
    // alone, never on a later failure's message.
    class Failure {
    public:
        Failure();
        ~Failure();
        Failure(const Failure&) = delete;
        Failure& operator=(const Failure&) = delete;

    private:
        std::unique_ptr<StopsBehindModal> m_behindModal;
    };

    // The one way a live window meets a failure of its link: the STOPs
    // pressed meanwhile go out first (TakeInStops). One the drive answered:
    // the link lives, nothing stops and nothing is said. One not answered
    // has said its own failure: every poll stops, nothing more is said.
    // Otherwise every poll of the link stops, then say() shows the message
    // (Say), and the link is watched afresh. A failure met while the loss
    // is being said or the input let in only stops its poll: it is the same
    // loss, and a STOP its input brought that sent none is said in the
    // message showing. A link gone meanwhile (LinkGone) is left alone, and
    // nothing is said. mayRun: what the failed request may have started.
    static void Fail(LinkId link, const std::function<void()>& say, const MayRun& mayRun = {});
    // The same, mayRun asked once the polls have stopped (a read there may
    // tell it).
    static void Fail(LinkId link, const std::function<void()>& say, const std::function<MayRun()>& mayRun);
    // A command's own request failed (the start of a drive's logic, a read
    // it needed): as Fail, but its failure is said whatever the STOPs pressed
    // meanwhile came to, after them; a STOP the drive took leaves the link
    // and its polls alone. mayRun is asked once the STOPs went: what the
    // command may have left running then.
    static void FailCommand(LinkId link, const std::function<void()>& say,
                            const std::function<MayRun()>& mayRun = {});
    // A STOP's own failure: every poll of the link stops and say() shows
    // the message, ending with mayRun (what may still run), unless the loss
    // is being said already and the STOP was not pressed while it is.
    static void FailStop(LinkId link, const std::function<void()>& say, const MayRun& mayRun = {});

    // What the STOPs pressed while a request waited came to. LinkGone: the
    // link the request failed on was ended or made anew meanwhile, so the
    // failure is not the link's now in use, and nothing more is done of it.
    enum class Stops { None, Taken, NotTaken, LinkGone };
    // Before a failure on link is acted on: the input that came while the
    // request waited, and for a moment after it, is let in, no timer
    // running but a menu's (another window's poll would meet the loss
    // first) and only STOPs taken (StopOnlyInput). While a popup is open
    // (a menu, a list, an overflow), or a STOP button is held down, input
    // goes on coming in till it closes, the button is let go, or a STOP is
    // taken; on a link already dropped, for a popup holding a STOP. A STOP
    // pressed then is kept (KeepStop) or sent at once (NoteStop); the kept
    // ones go out after the input, in the order pressed. Taken: each answered, the
    // link's lost mark goes. Nested calls let nothing in and answer None.
    // None after a press that landed on a STOP: the failure's message
    // (Say) ends with the tool's words that no stop was sent, what may
    // still run and how to stop it. The caller holds a Failure.
    static Stops TakeInStops(LinkId link);
    // Input is being let in: a STOP is kept, any other press that would
    // exchange is dropped, as the failure's message would drop it.
    static bool LettingInput();
    // A STOP pressed while input is let in; send() runs once the input is
    // in and says its own failure, true when the drive answered. One press
    // per key: a window's STOP pressed twice goes once.
    static void KeepStop(const void* key, std::function<bool()> send);
    // The window of key is gone: its kept STOP with it.
    static void ForgetStop(const void* key);
    // Every STOP sent tells whether the drive answered: one sent while
    // input is let in (or its stops are being sent) or while a failure's
    // message shows. One that could not go and said so in its own words
    // tells it as not answered.
    static void NoteStop(bool answered);

    // The link was ended or made anew since the failure on it: the port no
    // longer holds it. A failure without a port (0) is never gone.
    static bool IsGone(LinkId link);

    // Shows the message of a failure on link (say), ending with what may
    // still run (mayRun) and a STOP's note. A STOP pressed while
    // it shows is taken: sent while the link is up, its outcome awaited
    // (answered, the polls the failure stopped go on once the message
    // closes, and what it made untrue goes from the message; not, its own
    // failure is said), else said in the message.
    static void Say(LinkId link, const std::function<void()>& say, const MayRun& mayRun = {});

private:
    // Fail, and FailCommand (command): a command's failure is said after a
    // STOP the drive took too, and after one not taken, in its own words.
    static void Meet(LinkId link, const std::function<void()>& say, const std::function<MayRun()>& mayRun,
                     bool command);
    static void StopPolls(LinkId link);
    // A failure met while its link's loss is said: its notes join that message.
    static void SayInMessageShowing(LinkId link, const MayRun& mayRun);
    static void ResolvePolls(LinkId link, bool resume);

    std::function<void()> m_stop;
    std::function<void()> m_resume;
    const CDriveSerial* m_port = nullptr;
    bool m_watching = false;
    // The link whose failure stopped the poll, till its message closed.
    std::optional<LinkId> m_stoppedBy;
    // A request of the window was answered while that message showed.
    bool m_answered = false;
};
