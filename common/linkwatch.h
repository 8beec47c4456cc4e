#pragma once
// A lost link is met once by all the live windows that watch it. Each window
// that polls a link (graph, keypad, panels, the ladder monitor) registers
// its poll; the first failure on the link stops every one of them before
// its one message, and the link is watched afresh once the message is gone.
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

    // The one way a live window meets a failure of its link: every poll of
    // port stops, then say() shows the message, and the link is watched
    // afresh. A failure met while the loss is being said only stops its
    // poll: it is the same loss.
    static void Fail(CDriveSerial* port, const std::function<void()>& say);

private:
    std::function<void()> m_stop;
    CDriveSerial* m_port = nullptr;
    bool m_watching = false;
};
