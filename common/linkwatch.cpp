#include "common/linkwatch.h"

#include "common/driveserial.h"
#include "platform/messagebox.h"
#include "platform/stopbehindmodal.h"
#include "platform/stopinput.h"
#include "platform/stringtable.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QEventLoop>
#include <QThread>

#include <algorithm>
#include <utility>
#include <vector>

namespace {
std::vector<LinkWatch*>& Watches()
{
    static std::vector<LinkWatch*> watches;
    return watches;
}

// A link whose loss is being said: the message it is said in, and whether
// a STOP pressed while it shows reached the drive.
struct SaidLoss {
    LinkWatch::LinkId link;
    MessageNote* note;
    bool stopAnswered = false;
};

// The losses being said, the latest last.
std::vector<SaidLoss>& Saying()
{
    static std::vector<SaidLoss> saying;
    return saying;
}

SaidLoss* SayingOf(LinkWatch::LinkId link)
{
    const auto found = std::ranges::find(Saying(), link, &SaidLoss::link);
    return found == Saying().end() ? nullptr : &*found;
}

bool IsSaying(LinkWatch::LinkId link) { return SayingOf(link) != nullptr; }

// The loss said in that message.
SaidLoss& SaidIn(const MessageNote* note) { return *std::ranges::find(Saying(), note, &SaidLoss::note); }

// The lost mark goes from the port that still holds the link.
void ClearLost(LinkWatch::LinkId link)
{
    if (CSerial* port = CSerial::Holding(link))
        port->ClearLost();
}

// A STOP can go on the link: its port holds it and is open.
bool LinkUp(LinkWatch::LinkId link)
{
    const CSerial* port = CSerial::Holding(link);
    return port && port->IsOpen();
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

// What a STOP pressed while a failure's message shows came to: whether one
// went out, and whether each went out answered.
struct StopWhileShown {
    bool sent = false;
    bool answered = true;
};

// The STOP being taken while a message shows, if one is.
StopWhileShown*& Shown()
{
    static StopWhileShown* shown = nullptr;
    return shown;
}

// How long input made as a request ran out may take to reach the tool.
constexpr int kLateInputMs = 100;

// Every tool's words for a STOP pressed while a request waited that was
// not sent: what may still run and how to stop it, with the link up and
// with it down.
constexpr unsigned kMotorStopNotSent = 62480;
constexpr unsigned kLogicStopNotSent = 62481;
constexpr unsigned kMotorStopNotSentUnlinked = 62482;
constexpr unsigned kLogicStopNotSentUnlinked = 62483;

QString StopNotSentText(StopInput::Stops stops, LinkWatch::LinkId link)
{
    const bool up = LinkUp(link);
    if (stops == StopInput::Stops::Logic)
        return LoadString(up ? kLogicStopNotSent : kLogicStopNotSentUnlinked);
    return LoadString(up ? kMotorStopNotSent : kMotorStopNotSentUnlinked);
}

// A STOP pressed while a request waited that was not sent, till the
// failure's message says it: what it would have stopped, on which link.
struct StopNotSentNote {
    LinkWatch::LinkId link;
    StopInput::Stops stops;
};

std::optional<StopNotSentNote>& StopNotSent()
{
    static std::optional<StopNotSentNote> note;
    return note;
}

// The note of link's failure, taken for its message.
std::optional<StopInput::Stops> TakeStopNotSent(LinkWatch::LinkId link)
{
    if (!StopNotSent() || StopNotSent()->link != link)
        return std::nullopt;
    return std::exchange(StopNotSent(), std::nullopt)->stops;
}

int& FailuresInHand()
{
    static int failures = 0;
    return failures;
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

LinkWatch::LinkWatch(std::function<void()> stop, std::function<void()> resume)
    : m_stop(std::move(stop))
    , m_resume(std::move(resume))
{
    Watches().push_back(this);
}

LinkWatch::~LinkWatch() { std::erase(Watches(), this); }

void LinkWatch::Start(CDriveSerial* port)
{
    m_port = port;
    m_watching = true;
    m_stoppedBy.reset();
    m_answered = false;
}

void LinkWatch::Stop() { m_watching = false; }

void LinkWatch::Answered()
{
    if (m_watching || !m_resume)
        return;
    if (m_stoppedBy)
        m_answered = true; // ResolvePolls resumes it
    else
        m_resume();
}

LinkWatch::Failure::Failure()
    : m_behindModal(std::make_unique<StopsBehindModal>([](StopInput::Stops stops, const std::function<void()>& take) {
        // Landed, and given to the STOP as any press let in: kept or sent.
        StopInput::NoteLandedOnStop(stops);
        take();
    }))
{
    ++FailuresInHand();
}

LinkWatch::Failure::~Failure()
{
    // Closed before a note no message took is said alone.
    m_behindModal.reset();
    if (--FailuresInHand() > 0 || !StopNotSent())
        return;
    // No message took it (the failure ended unsaid): said alone, now that
    // the failure's handlers are done.
    const StopNotSentNote note = *std::exchange(StopNotSent(), std::nullopt);
    const QString text = StopNotSentText(note.stops, note.link);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [text] { AfxMessageBox(text, MB_OK | MB_ICONWARNING); }, Qt::QueuedConnection);
}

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
    StopNotSent().reset();
    if (StopWhileShown* shown = Shown()) {
        shown->answered = shown->answered && answered;
        shown->sent = true;
    }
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
        // or a STOP is taken. On a link already dropped only a popup that
        // holds a STOP: a STOP pressed there sends nothing, and the
        // failure's message says so (left open, the menu would close as
        // the message appears, the STOP in it neither pressed nor said).
        const auto onTheWay = [&takeIn, up = LinkUp(link)] {
            const bool popup = up ? StopInput::PopupOpen() : StopInput::StopPopupOpen();
            return (popup || StopInput::StopHeldDown()) && takeIn.kept.empty() && !takeIn.anySent;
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
        StopNotSent() = StopNotSentNote {link, *landed};
    // A STOP not taken has said its failure, whatever link it went on.
    if (stops != Stops::NotTaken && IsGone(link)) {
        StopNotSent().reset();
        return Stops::LinkGone;
    }
    // The drive answered STOP: the link is alive.
    if (stops == Stops::Taken)
        ClearLost(link);
    return stops;
}

bool LinkWatch::IsGone(LinkId link) { return link != 0 && !CSerial::Holding(link); }

void LinkWatch::Fail(LinkId link, const std::function<void()>& say, const MayRun& mayRun)
{
    Meet(link, say, [&mayRun] { return mayRun; }, false);
}

void LinkWatch::Fail(LinkId link, const std::function<void()>& say, const std::function<MayRun()>& mayRun)
{
    Meet(link, say, mayRun, false);
}

void LinkWatch::FailCommand(LinkId link, const std::function<void()>& say, const std::function<MayRun()>& mayRun)
{
    Meet(link, say, mayRun, true);
}

void LinkWatch::Meet(LinkId link, const std::function<void()>& say, const std::function<MayRun()>& mayRun,
                     bool command)
{
    const Failure failure;
    // Met while input is let in or the STOPs go out, it is the loss the
    // take-in's own failure says.
    const bool sameLoss = IsSaying(link) || Current().active;
    const Stops stops = sameLoss ? Stops::None : TakeInStops(link);
    if (stops == Stops::LinkGone || IsGone(link))
        return;
    // A STOP the drive took: the link lives, and so do its polls; a poll's
    // failure is no more, a command's is still said.
    if (stops != Stops::Taken)
        StopPolls(link);
    else if (!command)
        return;
    const MayRun left = mayRun ? mayRun() : MayRun {};
    if (sameLoss)
        SayInMessageShowing(link, left);
    else if (stops == Stops::NotTaken && !command)
        Say(link, {}); // the STOP said the loss, and what may still run, in its own words
    else
        Say(link, say, left);
}

void LinkWatch::SayInMessageShowing(LinkId link, const MayRun& mayRun)
{
    // The message showing says the loss, and a STOP the input brought that
    // sent none.
    SaidLoss* loss = SayingOf(link);
    if (!loss)
        return;
    if (const std::optional<StopInput::Stops> notSent = TakeStopNotSent(link))
        loss->note->Add(StopNotSentText(*notSent, link));
    if (!mayRun.text.isEmpty())
        loss->note->Add(mayRun.text);
}

void LinkWatch::FailStop(LinkId link, const std::function<void()>& say, const MayRun& mayRun)
{
    const bool pressedWhileShown = Shown() != nullptr;
    NoteStop(false);
    if (IsGone(link))
        return;
    StopPolls(link);
    if (!IsSaying(link) || pressedWhileShown)
        Say(link, say, mayRun);
}

void LinkWatch::StopPolls(LinkId link)
{
    // The polls of the port that holds the link; none of a link gone.
    const CSerial* port = CSerial::Holding(link);
    if (link != 0 && !port)
        return;
    // This failure outweighs an answer met while an earlier one was said.
    for (LinkWatch* watch : Watches()) {
        if (watch->m_stoppedBy == link)
            watch->m_answered = false;
    }
    // A stop may end a window and with it other watches: look again after each.
    for (;;) {
        const auto polling = std::ranges::find_if(Watches(), [port](const LinkWatch* watch) {
            return watch->m_watching && static_cast<const CSerial*>(watch->m_port) == port;
        });
        if (polling == Watches().end())
            break;
        LinkWatch* watch = *polling;
        watch->m_watching = false;
        watch->m_stoppedBy = link;
        if (watch->m_stop)
            watch->m_stop();
    }
}

void LinkWatch::Say(LinkId link, const std::function<void()>& say, const MayRun& mayRun)
{
    MessageNote note;
    Saying().push_back({link, &note});
    // What the message says may still run, till a STOP the drive took
    // makes it untrue.
    std::vector<std::pair<StopInput::Stops, QString>> untrueOnceTaken;
    const auto noteMayRun = [&note, &untrueOnceTaken](StopInput::Stops stops, const QString& text) {
        untrueOnceTaken.emplace_back(stops, text);
        note.Add(text);
    };
    const auto noteNotSent = [link, &noteMayRun](StopInput::Stops stops) {
        noteMayRun(stops, StopNotSentText(stops, link));
    };
    if (!mayRun.text.isEmpty())
        noteMayRun(mayRun.stops, mayRun.text);
    // A STOP pressed and not sent is said in the failure's message, once.
    if (const std::optional<StopInput::Stops> notSent = TakeStopNotSent(link))
        noteNotSent(*notSent);
    {
        const StopsBehindModal whileShown([&](StopInput::Stops stops, const std::function<void()>& take) {
            // Sent only while the link is up: its message says the rest.
            if (!LinkUp(link)) {
                noteNotSent(stops);
                return;
            }
            StopWhileShown outcome;
            StopWhileShown* const outer = std::exchange(Shown(), &outcome);
            take();
            Shown() = outer;
            if (!outcome.sent) {
                noteNotSent(stops);
            } else if (outcome.answered) {
                SaidIn(&note).stopAnswered = true;
                std::erase_if(untrueOnceTaken, [&note, stops](const auto& said) {
                    if (said.first == stops)
                        note.Withdraw(said.second);
                    return said.first == stops;
                });
            }
            // Sent and not answered: the STOP said its own failure.
        });
        if (say)
            say();
        note.SayRest();
    }
    const bool stopAnswered = SaidIn(&note).stopAnswered;
    std::erase_if(Saying(), [&note](const SaidLoss& loss) { return loss.note == &note; });
    // The message ran the event loop: the port is looked up again.
    ClearLost(link);
    if (IsSaying(link)) {
        // Said over the first message of the loss: that one decides.
        SayingOf(link)->stopAnswered |= stopAnswered;
        return;
    }
    ResolvePolls(link, stopAnswered);
}

void LinkWatch::ResolvePolls(LinkId link, bool resume)
{
    // A STOP the drive took while the loss was said: the link lives, and
    // what its failure stopped polls again; so does a window whose own
    // request was answered meanwhile. A resume may open or end
    // windows: look again after each.
    for (;;) {
        const auto stopped = std::ranges::find_if(Watches(), [link](const LinkWatch* watch) {
            return watch->m_stoppedBy == link;
        });
        if (stopped == Watches().end())
            return;
        LinkWatch* watch = *stopped;
        watch->m_stoppedBy.reset();
        const bool answered = std::exchange(watch->m_answered, false);
        if ((resume || answered) && watch->m_resume && !watch->m_watching)
            watch->m_resume();
    }
}
