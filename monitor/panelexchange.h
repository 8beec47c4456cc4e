#pragma once
// One request of a drive panel: the 8-byte function-03 or function-06 frame,
// its exchange on the tool's link and what the result means. Every panel
// checks each result where it sends and shows its tool's text for it. The
// panels are live windows: their exchanges are watched (CSerial::Watch).
#include "common/driveserial.h"
#include "common/linkwatch.h"
#include "platform/serial.h"
#include "platform/wintypes.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>


// Texts of the tool's string table for a failed exchange: results 1, 2 and
// 3, any other non-zero result and a reply with another function byte. 0
// for "other" ends the step silently, and a poll goes on at its next tick.
// station: the tool's words for a station ("%d"), put before the failure's
// text by a window that talks to one chosen station; 0: the text alone.
struct ExchangeTexts {
    unsigned crcError = 0;
    unsigned timeout = 0;
    unsigned dataError = 0;
    unsigned other = 0;
    unsigned wrongFunction = 0;
    unsigned station = 0;
};

// The tool's words for a motor that may run ("%d" the station, and how to
// stop it): STOP's own failure, notAnswered where what STOP did is unknown,
// notTaken otherwise; startNotAnswered where what a command that runs the
// motor ("%s", a run, a jog) did is unknown; releaseNotAnswered and
// releaseNotTaken where a command that ends a run of the drive ("%s", a
// jog's release) may not have ended it.
struct StopFailureTexts {
    unsigned notTaken = 0;
    unsigned notAnswered = 0;
    unsigned startNotAnswered = 0;
    unsigned releaseNotAnswered = 0;
    unsigned releaseNotTaken = 0;
};

// The tool's words for a panel's own request that failed while a STOP the
// drive took stopped what it did: "%d" the station, "%s" the request as the
// panel shows it and "%s" its failure. notAnswered where the request was a
// write that may have been taken (its answer lost or not its own), failed
// otherwise. readBackFailed, in the same words, where the read that was to
// tell what such a write left on the drive failed too.
struct RequestFailureTexts {
    unsigned failed = 0;
    unsigned notAnswered = 0;
    unsigned readBackFailed = 0;
};

// How a request goes out: after the link's 10 ms pause (Transact) or at
// once (CommandSend).
enum class Send { Paused, Direct };

class PanelExchange {
public:
    // A port of null (the link is gone) answers every request with a time-out.
    // Unwatched, a lost mark of the link does not refuse the request (STOP).
    PanelExchange(CDriveSerial* port, int station, CSerial::Watch watch = CSerial::Watch::Yes);
    // STOP's exchanges: unwatched, and a request the drive did not answer
    // is sent once more.
    static PanelExchange ForStop(CDriveSerial* port, int station);

    // Reads count registers (1-125) from reg; true for a good reply (result
    // 0, function 03, 2 x count data bytes), whose words are Word(0) to
    // Word(count - 1).
    bool Read(int reg, int count, Send send = Send::Paused);
    // Writes one register (the value's low 16 bits); true for an echo of
    // the register and value.
    bool Write(int reg, int value, Send send = Send::Paused);

    // After a failed exchange: the text the texts give it; 0 when it ends
    // silently.
    unsigned FailureText(const ExchangeTexts& texts) const;
    // The message of that text, the station named before it where the texts
    // name one; none when it ends silently.
    std::optional<QString> FailureMessage(const ExchangeTexts& texts) const;
    int Result() const { return m_result; }
    // The link failed (results 1 to 3), or the exchange met its loss.
    bool LinkFailed() const;
    // What the last request did (JudgeWrite, JudgeRead): unknown where it
    // went out and no answer of its own came back. STOP's, tried twice, is
    // unknown where either try may have been taken and the last was not
    // answered.
    WriteOutcome Outcome() const { return m_outcome; }
    // A frame went out on an open port (else no link carried it).
    bool WentOut() const { return m_wentOut; }
    // The link the exchange went on (its port's then): what its failure
    // acts on once the event loop has run, the port itself being looked up
    // again by whoever needs it.
    CSerial::LinkId Link() const { return m_link; }
    int Station() const { return m_station; }
    // The last request was a write (function 06).
    bool Wrote() const { return m_wrote; }
    // The reply was no reply to the request: another function, byte count
    // or echo.
    bool WrongFunction() const { return m_wrongFunction; }
    std::uint16_t Word(int k) const;

private:
    bool Exchange(BYTE function, int reg, int value, unsigned long replyLength, Send send);

    CDriveSerial* m_port;
    CSerial::LinkId m_link;
    int m_station;
    CSerial::Watch m_watch;
    int m_tries = 1;
    int m_result = 0;
    bool m_wentOut = false;
    bool m_wrote = false;
    WriteOutcome m_outcome = WriteOutcome::NotSent;
    bool m_wrongFunction = false;
    std::vector<BYTE> m_reply; // as long as the request's reply
};

// Says that the link failed, with the text (0: nothing to say), the one way
// of every failure of a live window, a refused reply too: every poll of the
// link stops before the message, and a failure met while one is being said
// is not said again (LinkWatch::Fail).
void SayLinkFailure(CSerial::LinkId link, unsigned textId);
void SayLinkFailure(CSerial::LinkId link, const std::optional<QString>& text, const LinkMayRun& mayRun = {});
// Says that an exchange failed, with the text (0 or none: nothing to say),
// as SayLinkFailure.
void SayFailure(const PanelExchange& exchange, unsigned textId);
void SayFailure(const PanelExchange& exchange, const std::optional<QString>& text, const LinkMayRun& mayRun = {});
// A failed exchange of a window's poll: unless it ends silently (no text and
// the link up, when the poll goes on at its next tick), a STOP pressed
// meanwhile goes first (LinkWatch::TakeInStops; answered, or the link ended
// or made anew meanwhile, the poll goes on), then stopPoll ends the window's
// poll as the failure is said (SayFailure), after input is let in once
// more: a STOP taken then leaves the poll running. stopPoll must outlive a
// window closed by that input.
void FailPollExchange(const PanelExchange& exchange, unsigned textId, const std::function<void()>& stopPoll);
void FailPollExchange(const PanelExchange& exchange, const std::optional<QString>& text,
                      const std::function<void()>& stopPoll);
// The same once the STOPs pressed meanwhile have gone.
void SayPollFailure(const PanelExchange& exchange, const std::optional<QString>& text,
                    const std::function<void()>& stopPoll);
// The same for a poll's failure on link, with its text (none: nothing is
// shown, the polls stop all the same).
void SayPollFailure(CSerial::LinkId link, const std::optional<QString>& text, const std::function<void()>& stopPoll);
