#include "monitor/panelstop.h"

#include "common/driveserial.h"
#include "platform/messagebox.h"
#include "platform/stringtable.h"

#include <QCoreApplication>
#include <QEvent>

namespace {
// While input is let in no timer runs: a poll of another window would meet
// the link's lost mark and say the loss before this one is decided. A timer
// whose event is held back fires again at its next interval.
class TimersHeld : public QObject {
public:
    TimersHeld() { QCoreApplication::instance()->installEventFilter(this); }
    ~TimersHeld() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::Timer; }
};
} // namespace

PanelStop::PanelStop(QObject* window, std::function<bool()> stop, unsigned requestNotTaken)
    : m_window(window)
    , m_stop(std::move(stop))
    , m_requestNotTaken(requestNotTaken)
{
}

void PanelStop::Press()
{
    if (m_lettingInput) {
        m_kept = true;
        return;
    }
    m_stop();
}

bool PanelStop::LetInputIn()
{
    const QPointer<QObject> window = m_window;
    m_lettingInput = true;
    m_kept = false;
    {
        const TimersHeld held;
        // The window system's input, then what it posted to the panel (a
        // key's command runs after its click).
        QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
        if (window)
            QCoreApplication::sendPostedEvents(window);
    }
    if (!window)
        return false;
    m_lettingInput = false;
    return true;
}

PanelStop::KeptStop PanelStop::SendKeptStop(const PanelExchange& failed)
{
    if (!LetInputIn())
        return KeptStop::WindowGone;
    if (!m_kept)
        return KeptStop::None;
    m_kept = false;
    if (!m_stop())
        return KeptStop::NotTaken; // said alone
    // The drive answered STOP: the link is alive.
    if (failed.Port())
        failed.Port()->ClearLost();
    return KeptStop::Taken;
}

void PanelStop::FailPoll(const PanelExchange& failed, const std::optional<QString>& text,
                         const std::function<void()>& stopPoll)
{
    // After STOP answered the poll's failure is not STOP's, and the poll
    // goes on.
    switch (SendKeptStop(failed)) {
    case KeptStop::None: FailPollExchange(failed, text, stopPoll); break;
    case KeptStop::NotTaken: stopPoll(); break;
    case KeptStop::WindowGone:
    case KeptStop::Taken: break;
    }
}

void PanelStop::FailPoll(const PanelExchange& failed, unsigned textId, const std::function<void()>& stopPoll)
{
    FailPoll(failed, textId ? std::optional<QString>(LoadString(textId)) : std::nullopt, stopPoll);
}

void PanelStop::FailRequest(const PanelExchange& failed, const QString& request, unsigned textId,
                            const std::optional<QString>& alone)
{
    switch (SendKeptStop(failed)) {
    case KeptStop::None: SayFailure(failed, alone); break;
    case KeptStop::Taken:
        if (textId)
            AfxMessageBox(FormatString(m_requestNotTaken, failed.Station(), request.toUtf8().constData(),
                                       LoadString(textId).toUtf8().constData()),
                          MB_OK);
        break;
    case KeptStop::WindowGone:
    case KeptStop::NotTaken: break;
    }
}

void PanelStop::FailRequest(const PanelExchange& failed, const QString& request, unsigned textId)
{
    FailRequest(failed, request, textId, textId ? std::optional<QString>(LoadString(textId)) : std::nullopt);
}

void PanelStop::FailRequest(const PanelExchange& failed, const QString& request, const ExchangeTexts& texts)
{
    FailRequest(failed, request, failed.FailureText(texts), failed.FailureMessage(texts));
}

void SayStopFailure(const PanelExchange& exchange, unsigned textId, int station)
{
    SayFailure(exchange, FormatString(textId, station));
}
