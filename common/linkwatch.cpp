#include "common/linkwatch.h"

#include "common/driveserial.h"
#include "platform/messagebox.h"
#include "platform/stopinput.h"
#include "platform/stringtable.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QEventLoop>
#include <QThread>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {
std::vector<LinkWatch*>& Watches()
{
    static std::vector<LinkWatch*> watches;
    return watches;
}

// The links whose loss is being said.
std::vector<LinkWatch::LinkId>& Saying()
{
    static std::vector<LinkWatch::LinkId> saying;
    return saying;
}

bool IsSaying(LinkWatch::LinkId link) { return std::ranges::find(Saying(), link) != Saying().end(); }

// The lost mark goes from the port that still holds the link.
void ClearLost(LinkWatch::LinkId link)
{
    if (CSerial* port = CSerial::Holding(link))
        port->ClearLost();
}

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

// How long input made as a request ran out may take to reach the tool.
constexpr int kLateInputMs = 100;

// Every tool's words for a STOP pressed while a request waited that was
// not sent: what may still run and how to stop it.
constexpr unsigned kMotorStopNotSent = 62480;
constexpr unsigned kLogicStopNotSent = 62481;
constexpr int kStopNotSentSaidWithinMs = 2000;

// What the STOP pressed and not sent would have stopped, till the
// failure's message says it. That message follows the take-in at once: a
// note none took within a moment was the note of a failure left unsaid
// (the link ended meanwhile), never of a later one.
struct StopNotSentNote {
    std::optional<StopInput::Stops> stops;
    QDeadlineTimer until;
};

StopNotSentNote& StopNotSent()
{
    static StopNotSentNote note;
    return note;
}

std::optional<StopInput::Stops> TakeStopNotSent()
{
    const StopNotSentNote note = std::exchange(StopNotSent(), {});
    return note.until.hasExpired() ? std::nullopt : note.stops;
}

// While input is let in no timer runs but a menu's own. A timer whose
// event is held back fires again at its next interval.
class TimersHeld : public QObject {
public:
    TimersHeld() { QCoreApplication::instance()->installEventFilter(this); }
    ~TimersHeld() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        return event->type() == QEvent::Timer && !StopInput::IsMenuTimer(receiver);
    }
};

// The window system's input, then what it posted (a key's command runs
// after its click).
void LetInputIn(QEventLoop::ProcessEventsFlags wait = QEventLoop::AllEvents)
{
    QCoreApplication::processEvents(wait | QEventLoop::ExcludeSocketNotifiers);
    QCoreApplication::sendPostedEvents();
}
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
    // A STOP sent while input is held before a take-in took what landed.
    StopInput::TakeLandedOnStop();
    StopNotSent() = {};
    if (!takeIn.active)
        return;
    takeIn.anySent = true;
    takeIn.allAnswered = takeIn.allAnswered && answered;
}

LinkWatch::Stops LinkWatch::TakeInStops(LinkId link)
{
    TakeIn& takeIn = Current();
    if (takeIn.active || !QCoreApplication::instance())
        return Stops::None;
    takeIn = {};
    takeIn.active = true;
    takeIn.lettingInput = true;
    std::optional<StopInput::Stops> landed;
    {
        const StopOnlyInput stopsOnly;
        const TimersHeld held;
        LetInputIn();
        // Keys and clicks the user made as the request ran out may still be
        // on their way from the window system: they come in a moment more.
        for (const QDeadlineTimer late(kLateInputMs); !late.hasExpired() && takeIn.kept.empty() && !takeIn.anySent;) {
            QThread::msleep(2);
            LetInputIn();
        }
        // A popup open, or a STOP button pressed and not yet released, is
        // the user's way to a STOP: input goes on coming in until it closes
        // or a STOP is taken.
        const auto onTheWay = [&takeIn] {
            return (StopInput::PopupOpen() || StopInput::StopHeldDown()) && takeIn.kept.empty() && !takeIn.anySent;
        };
        if (onTheWay()) {
            do
                LetInputIn(QEventLoop::WaitForMoreEvents);
            while (onTheWay());
            LetInputIn();
        }
        landed = StopInput::TakeLandedOnStop();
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
    // A press that landed on a STOP and sent none is said with the failure.
    if (stops == Stops::None && landed)
        StopNotSent() = {landed, QDeadlineTimer(kStopNotSentSaidWithinMs)};
    // A STOP not taken has said its failure, whatever link it went on.
    if (stops != Stops::NotTaken && IsGone(link)) {
        StopNotSent() = {};
        return Stops::LinkGone;
    }
    // The drive answered STOP: the link is alive.
    if (stops == Stops::Taken)
        ClearLost(link);
    return stops;
}

bool LinkWatch::IsGone(LinkId link) { return link != 0 && !CSerial::Holding(link); }

void LinkWatch::Fail(LinkId link, const std::function<void()>& say)
{
    // Met while input is let in or the STOPs go out, it is the loss the
    // take-in's own failure says.
    const bool sameLoss = IsSaying(link) || Current().active;
    const Stops stops = sameLoss ? Stops::None : TakeInStops(link);
    if (stops == Stops::Taken || stops == Stops::LinkGone || IsGone(link))
        return;
    StopPolls(link);
    if (sameLoss)
        return;
    // A STOP not taken has said the loss in its own words.
    Say(link, stops == Stops::NotTaken ? std::function<void()>() : say);
}

void LinkWatch::FailStop(LinkId link, const std::function<void()>& say)
{
    NoteStop(false);
    if (IsGone(link))
        return;
    StopPolls(link);
    if (!IsSaying(link))
        Say(link, say);
}

void LinkWatch::StopPolls(LinkId link)
{
    // The polls of the port that holds the link; none of a link gone.
    const CSerial* port = CSerial::Holding(link);
    if (link != 0 && !port)
        return;
    // A stop may end a window and with it other watches: look again after each.
    for (;;) {
        const auto polling = std::ranges::find_if(Watches(), [port](const LinkWatch* watch) {
            return watch->m_watching && static_cast<const CSerial*>(watch->m_port) == port;
        });
        if (polling == Watches().end())
            break;
        LinkWatch* watch = *polling;
        watch->m_watching = false;
        if (watch->m_stop)
            watch->m_stop();
    }
}

void LinkWatch::Say(LinkId link, const std::function<void()>& say)
{
    Saying().push_back(link);
    // A STOP pressed and not sent is said in the failure's message, once.
    std::optional<MessageNote> stopNotSent;
    if (const std::optional<StopInput::Stops> stops = TakeStopNotSent())
        stopNotSent.emplace(LoadString(*stops == StopInput::Stops::Logic ? kLogicStopNotSent : kMotorStopNotSent));
    if (say)
        say();
    std::erase(Saying(), link);
    // The message ran the event loop: the port is looked up again.
    ClearLost(link);
}
