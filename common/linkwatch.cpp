#include "common/linkwatch.h"

#include "common/driveserial.h"

#include <QCoreApplication>
#include <QEvent>

#include <algorithm>
#include <vector>

namespace {
std::vector<LinkWatch*>& Watches()
{
    static std::vector<LinkWatch*> watches;
    return watches;
}

// The links whose loss is being said.
std::vector<const CDriveSerial*>& Saying()
{
    static std::vector<const CDriveSerial*> saying;
    return saying;
}

bool IsSaying(const CDriveSerial* port) { return std::ranges::find(Saying(), port) != Saying().end(); }

struct KeptStop {
    const void* key;
    std::function<bool()> send;
};

// One take-in at a time: its kept STOPs and what the sent ones came to.
struct TakeIn {
    bool active = false;
    bool lettingInput = false;
    std::vector<KeptStop> kept;
    bool anySent = false;
    bool allAnswered = true;
};

TakeIn& Current()
{
    static TakeIn takeIn;
    return takeIn;
}

// While input is let in no timer runs. A timer whose event is held back
// fires again at its next interval.
class TimersHeld : public QObject {
public:
    TimersHeld() { QCoreApplication::instance()->installEventFilter(this); }
    ~TimersHeld() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::Timer; }
};
} // namespace

LinkWatch::LinkWatch(std::function<void()> stop)
    : m_stop(std::move(stop))
{
    Watches().push_back(this);
}

LinkWatch::~LinkWatch() { std::erase(Watches(), this); }

void LinkWatch::Start(CDriveSerial* port)
{
    m_port = port;
    m_watching = true;
}

void LinkWatch::Stop() { m_watching = false; }

bool LinkWatch::LettingInput() { return Current().lettingInput; }

void LinkWatch::KeepStop(const void* key, std::function<bool()> send)
{
    auto& kept = Current().kept;
    if (std::ranges::none_of(kept, [key](const KeptStop& stop) { return stop.key == key; }))
        kept.push_back({key, std::move(send)});
}

void LinkWatch::ForgetStop(const void* key)
{
    std::erase_if(Current().kept, [key](const KeptStop& stop) { return stop.key == key; });
}

void LinkWatch::NoteStop(bool answered)
{
    TakeIn& takeIn = Current();
    if (!takeIn.active)
        return;
    takeIn.anySent = true;
    takeIn.allAnswered = takeIn.allAnswered && answered;
}

LinkWatch::Stops LinkWatch::TakeInStops(CDriveSerial* port)
{
    TakeIn& takeIn = Current();
    if (takeIn.active || !QCoreApplication::instance())
        return Stops::None;
    takeIn = {};
    takeIn.active = true;
    takeIn.lettingInput = true;
    {
        const TimersHeld held;
        // The window system's input, then what it posted (a key's command
        // runs after its click).
        QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
        QCoreApplication::sendPostedEvents();
    }
    takeIn.lettingInput = false;
    // A send may say its failure, and that message must not take input in;
    // a window closed by it forgets its STOP.
    while (!takeIn.kept.empty()) {
        const std::function<bool()> send = std::move(takeIn.kept.front().send);
        takeIn.kept.erase(takeIn.kept.begin());
        NoteStop(send());
    }
    const Stops stops = !takeIn.anySent ? Stops::None : takeIn.allAnswered ? Stops::Taken : Stops::NotTaken;
    takeIn = {};
    // The drive answered STOP: the link is alive.
    if (stops == Stops::Taken && port)
        port->ClearLost();
    return stops;
}

void LinkWatch::Fail(CDriveSerial* port, const std::function<void()>& say)
{
    // Met while input is let in or the STOPs go out, it is the loss the
    // take-in's own failure says.
    const bool sameLoss = IsSaying(port) || Current().active;
    const Stops stops = sameLoss ? Stops::None : TakeInStops(port);
    if (stops == Stops::Taken)
        return;
    StopPolls(port);
    if (sameLoss)
        return;
    // A STOP not taken has said the loss in its own words.
    Say(port, stops == Stops::NotTaken ? std::function<void()>() : say);
}

void LinkWatch::FailStop(CDriveSerial* port, const std::function<void()>& say)
{
    NoteStop(false);
    StopPolls(port);
    if (!IsSaying(port))
        Say(port, say);
}

void LinkWatch::StopPolls(CDriveSerial* port)
{
    // A stop may end a window and with it other watches: look again after each.
    for (;;) {
        const auto polling = std::ranges::find_if(
            Watches(), [port](const LinkWatch* watch) { return watch->m_watching && watch->m_port == port; });
        if (polling == Watches().end())
            break;
        LinkWatch* watch = *polling;
        watch->m_watching = false;
        if (watch->m_stop)
            watch->m_stop();
    }
}

void LinkWatch::Say(CDriveSerial* port, const std::function<void()>& say)
{
    Saying().push_back(port);
    if (say)
        say();
    std::erase(Saying(), port);
    if (port)
        port->ClearLost();
}
