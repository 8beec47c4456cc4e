#pragma once
// STOP of a drive panel (the keypad's key, the control panel's button) is
// acted on, or says plainly that it was not. A request of any window of the
// link (a panel's poll, a key's own, the status window's, the graph's)
// blocks the window's thread while it waits for a reply, so a press is
// delivered only once the request ends; after a failed request it would come
// to a window blocked by the failure's message and be lost. So a failed
// request first lets in the input that came meanwhile (LinkWatch::
// TakeInStops), keeping a STOP press rather than running it inside, and
// sends that STOP before anything is said. STOP's frames go out unwatched,
// tried twice: a lost mark of the link does not refuse them while the port
// can send.
#include "monitor/panelexchange.h"

#include <QPointer>

#include <functional>
#include <optional>

class QObject;

// The read that tells what a write whose outcome is unknown left on the
// drive, made once the STOPs pressed while the write waited went and before
// its failure is said: what may run by what it read, or its own failure's
// text (then the write's own mayRun stands).
struct ReadBackResult {
    std::optional<QString> failed;
    LinkMayRun mayRun;
};
using ReadBack = std::function<ReadBackResult()>;

class PanelStop {
public:
    // window: the panel, whose own posted commands are let in as well.
    // stop: the panel's STOP, its frames sent, its failure said
    // (SayStopFailure); true when the drive answered each frame.
    // requestFailed: the tool's words for a request that failed before a
    // STOP the drive took.
    PanelStop(QObject* window, std::function<bool()> stop, RequestFailureTexts requestFailed);
    ~PanelStop();
    PanelStop(const PanelStop&) = delete;
    PanelStop& operator=(const PanelStop&) = delete;

    // A press of STOP: sent now, or kept while a failed request lets input in.
    void Press();
    // A failed request lets input in: any other press that would exchange is
    // dropped, as the failure's message would drop it.
    bool LettingInput() const;

    // A failed request of the panel's poll, with its text (none: silent).
    // STOP pressed while it waited goes out first: answered, the drive is
    // there, nothing is said and the poll goes on (the link's lost mark
    // goes); not answered, only STOP's failure is said. No STOP: the poll's
    // failure as FailPollExchange says it.
    void FailPoll(const PanelExchange& failed, const std::optional<QString>& text,
                  const std::function<void()>& stopPoll);
    // The same with the text of a string id (0: silent).
    void FailPoll(const PanelExchange& failed, unsigned textId, const std::function<void()>& stopPoll);

    // A failed request of the panel's own (a key, a button, a value's
    // write), named as the panel shows it, with its failure's text (0:
    // silent) and the message the panel says of it alone. No STOP: that
    // message, as SayFailure says it. A kept STOP goes out first: not
    // answered, only STOP's failure is said; answered, the link lives (its
    // lost mark goes, no poll stops) and the request's failure is said in
    // words that name the request and station (a write whose answer went
    // wrong is unanswered, not failed), and must not read as STOP's.
    // mayRun: what the request may have started (its answer was lost), said
    // with the message alone; a STOP the drive took meanwhile stopped it.
    // readBack: where no STOP went, the read of what the request left; its
    // failure is said in the same message, naming the request.
    void FailRequest(const PanelExchange& failed, const QString& request, unsigned textId,
                     const std::optional<QString>& alone, const LinkMayRun& mayRun = {},
                     const ReadBack& readBack = {});
    // The same, the message alone being the text.
    void FailRequest(const PanelExchange& failed, const QString& request, unsigned textId,
                     const LinkMayRun& mayRun = {});
    // The same with the panel's texts for the exchange's failure.
    void FailRequest(const PanelExchange& failed, const QString& request, const ExchangeTexts& texts,
                     const LinkMayRun& mayRun = {}, const ReadBack& readBack = {});

private:
    // LinkGone: the failed request's link was ended or made anew meanwhile:
    // nothing of its failure is done or said.
    enum class KeptStop { WindowGone, None, NotTaken, Taken, LinkGone };
    // After a failed request: the input that came while it waited is
    // delivered, then the STOPs kept meanwhile go out, this panel's or
    // another window's of the link (answered, the link's lost mark goes).
    KeptStop SendKeptStop(const PanelExchange& failed);

    QPointer<QObject> m_window;
    std::function<bool()> m_stop;
    RequestFailureTexts m_requestFailed;
};

// STOP's own failure, one message (LinkWatch::FailStop: every poll of the
// link stops): the failure as texts name it, then what may still run in
// mayRun's words. That part goes from the message once a STOP pressed
// while it shows is taken. wasRunning: false where STOP's own read found
// the drive's word holding no run, so nothing was left running.
void SayStopFailure(const PanelExchange& exchange, const ExchangeTexts& texts, StopFailureTexts mayRun,
                    int station, bool wasRunning = true);

// A command word written by a panel's key or button (request, as the panel
// names it) failed, read as before and sent as word: what the motor may do,
// in mayRun's words. Where what the write did is unknown and the word runs
// the motor (one of STOP's bits set), it may run; where the write cleared a
// bit of STOP's that the drive held (a jog's release) and was not taken for
// sure, it may still run. Nothing otherwise: the drive is as read.
LinkMayRun MotorMayRun(const PanelExchange& write, std::uint16_t before, std::uint16_t word,
                       std::uint16_t stopClears, StopFailureTexts mayRun, const QString& request);
// The same once a read back of the word found what the write did (taken
// where the drive holds the bits it changed): a start taken runs the motor,
// one not taken runs nothing; a release not taken leaves it running.
LinkMayRun MotorAfterReadBack(int station, std::uint16_t before, std::uint16_t word, std::uint16_t readBack,
                              std::uint16_t stopClears, StopFailureTexts mayRun, const QString& request);
// A command meant to end a run the drive was last seen in (request, a jog's
// release) that wrote nothing: the motor still runs, in mayRun's words.
LinkMayRun MotorStillRuns(int station, StopFailureTexts mayRun, const QString& request);
