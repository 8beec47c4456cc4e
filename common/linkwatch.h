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
// dropped or said, that input is let in and each STOP in it goes out.
// User-interface thread only; the serial object keeps other threads off a
// lost link (CSerial::Watch).
#include <functional>

class CDriveSerial;

class LinkWatch {
public:
    // What stopping the poll means to its window.
    explicit LinkWatch(std::function<void()> stop);
    ~LinkWatch();
    LinkWatch(const LinkWatch&) = delete;
    LinkWatch& operator=(const LinkWatch&) = delete;

    // The window polls port (null while no link is up), or no longer does.
    void Start(CDriveSerial* port);
    void Stop();

    // The one way a live window meets a failure of its link: the STOPs
    // pressed meanwhile go out first (TakeInStops). One the drive answered:
    // the link lives, nothing stops and nothing is said. One not answered
    // has said its own failure: every poll stops, nothing more is said.
    // Otherwise every poll of port stops, then say() shows the message, and
    // the link is watched afresh. A failure met while the loss is being said
    // or the input let in only stops its poll: it is the same loss.
    static void Fail(CDriveSerial* port, const std::function<void()>& say);
    // A STOP's own failure: every poll of port stops and say() shows the
    // message, unless the loss is being said already.
    static void FailStop(CDriveSerial* port, const std::function<void()>& say);

    // What the STOPs pressed while a request waited came to.
    enum class Stops { None, Taken, NotTaken };
    // Before a failure on port is acted on: the input that came while the
    // request waited is let in, no timer running (another window's poll
    // would meet the loss first). A STOP pressed then is kept (KeepStop) or
    // sent at once (NoteStop); the kept ones go out after the input, in the
    // order pressed. Taken: each answered, the link's lost mark goes.
    // Nested calls let nothing in and answer None.
    static Stops TakeInStops(CDriveSerial* port);
    // Input is being let in: a STOP is kept, any other press that would
    // exchange is dropped, as the failure's message would drop it.
    static bool LettingInput();
    // A STOP pressed while input is let in; send() runs once the input is
    // in and says its own failure, true when the drive answered. One press
    // per key: a window's STOP pressed twice goes once.
    static void KeepStop(const void* key, std::function<bool()> send);
    // The window of key is gone: its kept STOP with it.
    static void ForgetStop(const void* key);
    // A STOP sent while input is let in (or its stops are being sent):
    // whether the drive answered.
    static void NoteStop(bool answered);

private:
    static void StopPolls(CDriveSerial* port);
    static void Say(CDriveSerial* port, const std::function<void()>& say);

    std::function<void()> m_stop;
    CDriveSerial* m_port = nullptr;
    bool m_watching = false;
};
