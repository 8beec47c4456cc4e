#include "monitor/panelstop.h"

#include "common/driveserial.h"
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

PanelStop::PanelStop(QObject* window, std::function<bool()> stop)
    : m_window(window)
    , m_stop(std::move(stop))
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

void PanelStop::FailPoll(const PanelExchange& failed, const std::optional<QString>& text,
                         const std::function<void()>& stopPoll)
{
    if (!LetInputIn())
        return;
    if (!m_kept) {
        FailPollExchange(failed, text, stopPoll);
        return;
    }
    m_kept = false;
    // The drive answered STOP: the link is alive and the poll's failure is
    // not STOP's. Not answered, STOP has said its own failure alone.
    if (!m_stop())
        stopPoll();
    else if (failed.Port())
        failed.Port()->ClearLost();
}

void PanelStop::FailPoll(const PanelExchange& failed, unsigned textId, const std::function<void()>& stopPoll)
{
    FailPoll(failed, textId ? std::optional<QString>(LoadString(textId)) : std::nullopt, stopPoll);
}

void SayStopFailure(const PanelExchange& exchange, unsigned textId, int station)
{
    SayFailure(exchange, FormatString(textId, station));
}
