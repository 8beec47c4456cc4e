/*
 * Decides what a drive panel does when STOP is pressed or an exchange fails. A press is sent at
 * once, or handed to LinkWatch while a failed request lets input in. FailPoll and FailRequest both
 * begin with SendKeptStop, which delivers that input and the kept STOPs, and its result selects
 * whether the failure is said, reworded or dropped. The free functions below word what the motor
 * may still do, from the command word before the write, the word sent and, where there is one, the
 * word read back.
 */
#include "monitor/panelstop.h"

#include "common/driveserial.h"
#include "common/linkwatch.h"
#include "platform/messagebox.h"
#include "platform/stringtable.h"

#include <QStringList>

PanelStop::PanelStop(QObject* window, std::function<bool()> stop, RequestFailureTexts requestFailed)
    : m_window(window)
    , m_stop(std::move(stop))
    , m_requestFailed(requestFailed)
{
}

void PanelStop::Press()
{
    if (!LinkWatch::LettingInput()) {
        LinkWatch::NoteStop(m_stop());
        return;
    }
    // Sent once the input is in; a panel closed meanwhile takes it along.
    LinkWatch::KeepStop(this, m_stop);
}

// KeepStop files the callback under this pointer, so it has to be withdrawn here; left behind, it
// could be called for a panel that no longer exists.
PanelStop::~PanelStop() { LinkWatch::ForgetStop(this); }

bool PanelStop::LettingInput() const { return LinkWatch::LettingInput(); }

PanelStop::KeptStop PanelStop::SendKeptStop(const PanelExchange& failed)
{
    // Copied to the stack because letting input in can close the panel and destroy this object
    // with it; after TakeInStops the member may not be read until the copy shows the window still
    // there.
    const QPointer<QObject> window = m_window;
    const LinkWatch::Stops stops = LinkWatch::TakeInStops(failed.Link());
    if (!window)
        return KeptStop::WindowGone;
    switch (stops) {
    case LinkWatch::Stops::Taken: return KeptStop::Taken;
    case LinkWatch::Stops::NotTaken: return KeptStop::NotTaken; // said alone
    case LinkWatch::Stops::LinkGone: return KeptStop::LinkGone;
    case LinkWatch::Stops::None: break;
    }
    return KeptStop::None;
}

void PanelStop::FailPoll(const PanelExchange& failed, const std::optional<QString>& text,
                         const std::function<void()>& stopPoll)
{
    // Held until the method returns, so it spans the kept STOP, the message and the stopping of
    // the poll.
    const LinkWatch::Failure failure;
    // After STOP answered the poll's failure is not STOP's, and the poll
    // goes on.
    switch (SendKeptStop(failed)) {
    case KeptStop::None:
        // Input is let in once more before the poll stops: the panel may go.
        SayPollFailure(failed, text, [window = m_window, stopPoll] {
            if (window)
                stopPoll();
        });
        break;
    // SendKeptStop has just found the window alive, so stopPoll needs no check of its own here.
    case KeptStop::NotTaken: stopPoll(); break;
    case KeptStop::WindowGone:
    case KeptStop::LinkGone:
    case KeptStop::Taken: break;
    }
}

void PanelStop::FailPoll(const PanelExchange& failed, unsigned textId, const std::function<void()>& stopPoll)
{
    FailPoll(failed, textId ? std::optional<QString>(LoadString(textId)) : std::nullopt, stopPoll);
}

void PanelStop::FailRequest(const PanelExchange& failed, const QString& request, unsigned textId,
                            const std::optional<QString>& alone, const LinkMayRun& mayRun, const ReadBack& readBack)
{
    const LinkWatch::Failure failure;
    switch (SendKeptStop(failed)) {
    case KeptStop::None: {
        if (!readBack) {
            SayFailure(failed, alone, mayRun);
            break;
        }
        // Read as the failure is met, once the polls have stopped: what it
        // read decides what may run, and one message says the request's
        // failure and the read's.
        std::optional<QString> readFailed;
        // The two callbacks share readFailed by reference: the second fills it, the first adds it
        // to the message. Both borrow locals, so they must have run by the time Fail returns.
        LinkWatch::Fail(
            failed.Link(),
            [&] {
                QStringList text;
                if (alone)
                    text << *alone;
                if (readFailed)
                    text << FormatString(m_requestFailed.readBackFailed, failed.Station(), request.toUtf8().constData(),
                                         readFailed->toUtf8().constData());
                if (!text.isEmpty())
                    AfxMessageBox(text.join(u'\n'), MB_OK);
            },
            [&, window = m_window] {
                // The panel may have closed by now. The read is then skipped and the write's own
                // mayRun stands; readFailed stays empty, so the message callback does not reach
                // for m_requestFailed.
                if (!window)
                    return mayRun;
                ReadBackResult read = readBack();
                readFailed = read.failed;
                return readFailed ? mayRun : read.mayRun;
            });
        break;
    }
    case KeptStop::Taken:
        // The panel's own message and mayRun are left out here: the STOP that was taken has ended
        // whatever the request may have started.
        if (textId) {
            const bool unanswered = failed.Wrote() && failed.Outcome() == WriteOutcome::Unknown;
            const QString text = FormatString(unanswered ? m_requestFailed.notAnswered : m_requestFailed.failed,
                                              failed.Station(), request.toUtf8().constData(),
                                              LoadString(textId).toUtf8().constData());
            LinkWatch::Say(failed.Link(), [&text] { AfxMessageBox(text, MB_OK); });
        }
        break;
    case KeptStop::WindowGone:
    case KeptStop::LinkGone:
    case KeptStop::NotTaken: break;
    }
}

void PanelStop::FailRequest(const PanelExchange& failed, const QString& request, unsigned textId,
                            const LinkMayRun& mayRun)
{
    FailRequest(failed, request, textId, textId ? std::optional<QString>(LoadString(textId)) : std::nullopt, mayRun);
}

void PanelStop::FailRequest(const PanelExchange& failed, const QString& request, const ExchangeTexts& texts,
                            const LinkMayRun& mayRun, const ReadBack& readBack)
{
    FailRequest(failed, request, failed.FailureText(texts), failed.FailureMessage(texts), mayRun, readBack);
}

void SayStopFailure(const PanelExchange& exchange, const ExchangeTexts& texts, StopFailureTexts mayRun,
                    int station, bool wasRunning)
{
    if (!wasRunning) {
        const std::optional<QString> failure = exchange.FailureMessage(texts);
        // FailStop is called even with no text to show, since it also stops the link's polls; the
        // callback then shows no box.
        LinkWatch::FailStop(exchange.Link(), [failure] {
            if (failure)
                AfxMessageBox(*failure, MB_OK);
        });
        return;
    }
    const QString stillRuns = FormatString(
        exchange.Outcome() == WriteOutcome::Unknown ? mayRun.notAnswered : mayRun.notTaken, station);
    // With no link up the failure is STOP's not going out, which the
    // station's text says alone.
    const std::optional<QString> failure = exchange.WentOut() ? exchange.FailureMessage(texts) : std::nullopt;
    // Reached when nothing went out, and also when texts has no message for this result: the
    // warning about the motor is still said.
    if (!failure) {
        LinkWatch::FailStop(exchange.Link(), [stillRuns] { AfxMessageBox(stillRuns, MB_OK); });
        return;
    }
    LinkWatch::FailStop(
        exchange.Link(), [text = *failure] { AfxMessageBox(text, MB_OK); }, stillRuns);
}

namespace {
LinkMayRun MotorMayRun(WriteOutcome outcome, int station, std::uint16_t before, std::uint16_t word,
                       std::uint16_t stopClears, StopFailureTexts mayRun, const QString& request)
{
    if (outcome == WriteOutcome::Taken)
        return {};
    const bool unknown = outcome == WriteOutcome::Unknown;
    unsigned text = 0;
    // Tests the word sent, not what changed: with stopClears 0x0031, an unanswered change from
    // 0x0003 to 0x0001 counts as a run too. A release, 0x0010 to 0x0000, fails this test and is
    // caught by the next one, before & stopClears & ~word = 0x0010. A refused start, 0x0000 to
    // 0x0001, matches neither and gives no text.
    if (unknown && (word & stopClears))
        text = mayRun.startNotAnswered;
    else if (before & stopClears & ~word)
        text = unknown ? mayRun.releaseNotAnswered : mayRun.releaseNotTaken;
    if (!text)
        return {};
    return LinkMayRun(FormatString(text, station, request.toUtf8().constData()));
}
} // namespace

LinkMayRun MotorMayRun(const PanelExchange& write, std::uint16_t before, std::uint16_t word,
                       std::uint16_t stopClears, StopFailureTexts mayRun, const QString& request)
{
    return MotorMayRun(write.Outcome(), write.Station(), before, word, stopClears, mayRun, request);
}

LinkMayRun MotorAfterReadBack(int station, std::uint16_t before, std::uint16_t word, std::uint16_t readBack,
                              std::uint16_t stopClears, StopFailureTexts mayRun, const QString& request)
{
    const std::uint16_t changed = before ^ word;
    // Compares the changed bits alone, so other bits the drive holds do not matter: 0x0000 to
    // 0x0001 read back as 0x0041 is taken. A word equal to before changes nothing and counts as
    // taken.
    const bool taken = (readBack & changed) == (word & changed);
    // A start taken: the motor runs, as the note of a start not answered says.
    const bool started = taken && (word & stopClears & ~before);
    // Unknown stands in for a start that was taken, because that outcome picks the
    // startNotAnswered text. A release from 0x0010 to 0x0000 read back as 0x0010 becomes Refused
    // and picks releaseNotTaken; read back as 0x0000 it is Taken and says nothing.
    const WriteOutcome outcome = started ? WriteOutcome::Unknown : taken ? WriteOutcome::Taken : WriteOutcome::Refused;
    return MotorMayRun(outcome, station, before, word, stopClears, mayRun, request);
}

LinkMayRun MotorStillRuns(int station, StopFailureTexts mayRun, const QString& request)
{
    // A tool with no text for this (id 0) gets an empty result, as in MotorMayRun.
    if (!mayRun.releaseNotTaken)
        return {};
    return LinkMayRun(FormatString(mayRun.releaseNotTaken, station, request.toUtf8().constData()));
}
