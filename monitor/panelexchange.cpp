/*
 * Sends one Modbus request on the drive's link and keeps what came back. Read and Write both go
 * through Exchange, which builds the frame, tries it and leaves the result, the outcome and the
 * reply in members; FailureText, LinkFailed and Word are read after it and describe the latest
 * request. The free functions pass a failure to LinkWatch under the link's id, with a callback
 * that shows the message. For a poll, FailPollExchange lets pending STOPs go first and
 * SayPollFailure then ends the poll together with the message.
 */
#include "monitor/panelexchange.h"

#include "common/driveserial.h"
#include "common/linkwatch.h"
#include "common/modbus.h"
#include "platform/messagebox.h"
#include "platform/stringtable.h"

#include <vector>

namespace {
void Say(const std::optional<QString>& text)
{
    if (text)
        AfxMessageBox(*text, MB_OK);
}

// Id 0 stands for no text, so it becomes an empty optional and no string is loaded; Say then shows
// no box.
std::optional<QString> TextOf(unsigned textId)
{
    return textId ? std::optional<QString>(LoadString(textId)) : std::nullopt;
}
} // namespace

PanelExchange::PanelExchange(CDriveSerial* port, int station, CSerial::Watch watch)
    : m_port(port)
    , m_link(CSerial::LinkOf(port))
    , m_station(station)
    , m_watch(watch)
{
}

PanelExchange PanelExchange::ForStop(CDriveSerial* port, int station)
{
    PanelExchange exchange(port, station, CSerial::Watch::No);
    // The second try is used only where the first left the outcome unknown; any other outcome ends
    // the loop in Exchange at once.
    exchange.m_tries = 2;
    return exchange;
}

bool PanelExchange::Read(int reg, int count, Send send)
{
    if (count < 1 || count > 125) {
        // With the reply emptied, Word gives 0 for every index, not words of an earlier read.
        m_reply.clear();
        m_wrongFunction = false;
        // LinkFailed counts this result too, so a poll does not pass over it silently even without
        // a text.
        m_result = ERR_DATA; // no such read goes out
        return false;
    }
    return Exchange(0x03, reg, count, ReadReplyLength(count), send);
}

bool PanelExchange::Write(int reg, int value, Send send) { return Exchange(0x06, reg, value, kWriteReplyLength, send); }

bool PanelExchange::Exchange(BYTE function, int reg, int value, unsigned long replyLength, Send send)
{
    m_reply.assign(replyLength, 0);
    m_wrongFunction = false;
    m_wrote = function == 0x06;
    m_outcome = WriteOutcome::NotSent;
    // Without a port the outcome stays NotSent, while the time-out makes LinkFailed true.
    if (!m_port) {
        m_result = ERR_TIMEOUT;
        return false;
    }
    // High bytes go first. Reading 2 registers from 0x000C at station 1 gives 01 03 00 0C 00 02,
    // and the CRC makes it 8 bytes; for a write the last two bytes carry the value instead of the
    // count.
    std::vector<BYTE> frame {BYTE(m_station & 0xFF), function, BYTE((reg >> 8) & 0xFF), BYTE(reg & 0xFF),
                             BYTE((value >> 8) & 0xFF), BYTE(value & 0xFF)};
    AppendModbusCrc(frame);
    const auto pause = send == Send::Paused ? CDriveSerial::kTransactPause : std::chrono::milliseconds::zero();
    bool mayHaveBeenTaken = false;
    for (int tried = 0; tried < m_tries; ++tried) {
        Exchanged exchanged;
        m_result = m_port->CommandSendAfter(pause, frame.data(), frame.size(), m_reply.data(), replyLength,
                                            m_watch, &exchanged);
        // Gathered over tries and requests: once true it stays true for this object, unlike the
        // members set anew above.
        m_wentOut = m_wentOut || exchanged.sent;
        m_outcome = function == 0x06 ? JudgeWrite(frame.data(), m_reply.data(), exchanged)
                                     : JudgeRead(frame.data(), value, m_reply.data(), exchanged);
        // An earlier try whose answer went wrong may have been taken.
        if (m_outcome != WriteOutcome::Taken && mayHaveBeenTaken)
            m_outcome = WriteOutcome::Unknown;
        // Carries the doubt into the next try: a first try judged Unknown and a second judged
        // NotSent end as Unknown, while a second judged Taken settles it.
        mayHaveBeenTaken = mayHaveBeenTaken || m_outcome == WriteOutcome::Unknown;
        if (m_outcome != WriteOutcome::Unknown)
            break;
    }
    if (m_result != ERR_NONE)
        return false;
    // Reached only with ERR_NONE: the link worked, but the reply must still match this frame.
    m_wrongFunction = function == 0x03 ? !IsReadReply(frame.data(), m_reply.data())
                                       : !IsWriteEcho(frame.data(), m_reply.data());
    return !m_wrongFunction;
}

unsigned PanelExchange::FailureText(const ExchangeTexts& texts) const
{
    // Tested first because such a reply comes with ERR_NONE, which the switch would turn into 0, a
    // silent end.
    if (m_wrongFunction)
        return texts.wrongFunction;
    switch (m_result) {
    case ERR_NONE: return 0;
    case ERR_CRC: return texts.crcError;
    case ERR_TIMEOUT: return texts.timeout;
    case ERR_DATA: return texts.dataError;
    default: return texts.other;
    }
}

std::optional<QString> PanelExchange::FailureMessage(const ExchangeTexts& texts) const
{
    const std::optional<QString> text = TextOf(FailureText(texts));
    if (!text || !texts.station)
        return text;
    return FormatString(texts.station, m_station) + u' ' + *text;
}

// A reply of the wrong function does not count here, as its result is ERR_NONE.
bool PanelExchange::LinkFailed() const { return m_result == ERR_CRC || m_result == ERR_TIMEOUT || m_result == ERR_DATA; }

void SayLinkFailure(CSerial::LinkId link, unsigned textId) { SayLinkFailure(link, TextOf(textId)); }

void SayLinkFailure(CSerial::LinkId link, const std::optional<QString>& text, const LinkMayRun& mayRun)
{
    LinkWatch::Fail(link, [text] { Say(text); }, mayRun);
}

void SayFailure(const PanelExchange& exchange, unsigned textId) { SayLinkFailure(exchange.Link(), textId); }

void SayFailure(const PanelExchange& exchange, const std::optional<QString>& text, const LinkMayRun& mayRun)
{
    SayLinkFailure(exchange.Link(), text, mayRun);
}

void FailPollExchange(const PanelExchange& exchange, unsigned textId, const std::function<void()>& stopPoll)
{
    FailPollExchange(exchange, TextOf(textId), stopPoll);
}

void FailPollExchange(const PanelExchange& exchange, const std::optional<QString>& text,
                      const std::function<void()>& stopPoll)
{
    if (!text && !exchange.LinkFailed())
        return;
    // Named so that it lives until the function returns, spanning both the STOPs and the message;
    // an unnamed temporary would end on this line.
    const LinkWatch::Failure failure;
    // A STOP pressed while the poll waited goes first; answered, the link
    // lives and the poll goes on.
    switch (LinkWatch::TakeInStops(exchange.Link())) {
    case LinkWatch::Stops::Taken:
    case LinkWatch::Stops::LinkGone: return;
    case LinkWatch::Stops::NotTaken: stopPoll(); return; // said alone
    case LinkWatch::Stops::None: break;
    }
    SayPollFailure(exchange, text, stopPoll);
}

void SayPollFailure(const PanelExchange& exchange, const std::optional<QString>& text,
                    const std::function<void()>& stopPoll)
{
    if (!text && !exchange.LinkFailed())
        return;
    SayPollFailure(exchange.Link(), text, stopPoll);
}

void SayPollFailure(CSerial::LinkId link, const std::optional<QString>& text, const std::function<void()>& stopPoll)
{
    // The poll stops with the message, not before: a STOP pressed as the
    // request timed out is let in once more, and the poll of a drive that
    // took it goes on.
    LinkWatch::Fail(link, [text, stopPoll] {
        // Comes before the modal box, whose event loop could otherwise let the poll tick again
        // behind it.
        stopPoll();
        Say(text);
    });
}

std::uint16_t PanelExchange::Word(int k) const
{
    // The data follow address, function and byte count, so Word(1) is bytes 5 and 6; 0x13 and 0x88
    // there give 5000. The bound is the whole reply, not the data, so callers keep k below the
    // count they read.
    const size_t at = size_t(3 + 2 * k);
    return k >= 0 && at + 1 < m_reply.size() ? std::uint16_t((m_reply[at] << 8) | m_reply[at + 1]) : 0;
}
