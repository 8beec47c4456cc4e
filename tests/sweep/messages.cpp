/*
 * Keeps time-stamped records of what the screen showed and what input reached the tool. Three logs
 * watch the application through event filters that return false, so the events go on as before.
 * The message log also polls by timer, to catch changes that come without a show or hide event.
 * The filters and the timer write on the application's thread; a mutex in each log lets another
 * thread ask for copies meanwhile.
 */
#include "messages.h"

#include "platform/dialog.h"
#include "platform/stopinput.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QKeySequence>
#include <QEvent>
#include <QMenu>
#include <QMessageBox>
#include <QWindow>

#include <algorithm>
#include <iterator>

MessageLog::MessageLog()
{
    QCoreApplication::instance()->installEventFilter(this);
    m_timer.start(20, this);
}

MessageLog::~MessageLog()
{
    // The application object may already be gone when a log is destroyed.
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

// A message is a top-level window that is either a QMessageBox or a CDialog with a message text. A
// dialog can therefore become one after it was shown, once its text is set.
bool MessageLog::IsMessage(const QWidget* window)
{
    if (!window || !window->isWindow())
        return false;
    if (qobject_cast<const QMessageBox*>(window))
        return true;
    const auto* dialog = qobject_cast<const CDialog*>(window);
    return dialog && !dialog->MessageText().isEmpty();
}

QString MessageLog::TextOf(const QWidget* window)
{
    if (const auto* box = qobject_cast<const QMessageBox*>(window))
        return box->text();
    const auto* dialog = qobject_cast<const CDialog*>(window);
    return dialog ? dialog->MessageText() : QString();
}

QWidget* MessageLog::OpenMessage()
{
    QWidget* modal = QApplication::activeModalWidget();
    return modal && modal->isVisible() && IsMessage(modal) ? modal : nullptr;
}

std::vector<MessageLog::Shown> MessageLog::Messages(Clock::time_point since) const
{
    std::lock_guard lock(m_mutex);
    std::vector<Shown> messages;
    // Keeps the messages that were on the screen at some time from since onwards, not just those
    // that opened after it. With since at 10, one shown at 4 and closed at 7 is left out, while
    // one shown at 4 and closed at 12, or still open, is kept.
    std::ranges::copy_if(m_shown, std::back_inserter(messages),
                         [since](const Shown& shown) { return shown.shown >= since || !shown.closed || *shown.closed >= since; });
    return messages;
}

bool MessageLog::AnyOpen() const
{
    std::lock_guard lock(m_mutex);
    return std::ranges::any_of(m_shown, [](const Shown& shown) { return !shown.closed; });
}

std::optional<MessageLog::Shown> MessageLog::ShownIn(const QWidget* window) const
{
    std::lock_guard lock(m_mutex);
    for (const auto& [open, entry] : m_open) {
        if (open == window && entry < m_shown.size())
            return m_shown[entry];
    }
    return std::nullopt;
}

// The time of showing serves as the message's key, as given in Shown. A time that matches no entry
// gives false, the same as a message still open.
bool MessageLog::Gone(Clock::time_point shown) const
{
    std::lock_guard lock(m_mutex);
    return std::ranges::any_of(m_shown, [shown](const Shown& message) { return message.shown == shown && message.closed; });
}

void MessageLog::Appeared(QWidget* window)
{
    std::lock_guard lock(m_mutex);
    // Both the show event and the timer report a window, so one that is already open must not get
    // a second entry.
    if (std::ranges::any_of(m_open, [window](const auto& open) { return open.first == window; }))
        return;
    const QString text = TextOf(window);
    m_shown.push_back({text, {text}, Clock::now(), std::nullopt, std::nullopt});
    // The window is tied to its entry by index. Entries are only ever appended to m_shown, so the
    // index stays right as the list grows.
    m_open.emplace_back(window, m_shown.size() - 1);
}

void MessageLog::Exposed(const QWindow* window)
{
    if (!window || !window->isExposed())
        return;
    std::lock_guard lock(m_mutex);
    for (const auto& [open, entry] : m_open) {
        // Only the first exposure counts; later ones, as after being uncovered, leave the time
        // alone.
        if (open && open->windowHandle() == window && entry < m_shown.size() && !m_shown[entry].exposed)
            m_shown[entry].exposed = Clock::now();
    }
}

void MessageLog::Look(QWidget* window)
{
    std::lock_guard lock(m_mutex);
    for (const auto& [open, entry] : m_open) {
        if (open != window || entry >= m_shown.size())
            continue;
        Shown& shown = m_shown[entry];
        const QString text = TextOf(window);
        // Only changes are added: a text going from A to B and back to A leaves A, B, A in texts.
        if (text != shown.text) {
            shown.text = text;
            shown.texts << text;
        }
    }
}

void MessageLog::Went(QWidget* window)
{
    // Picks up a last change of text before the entry is closed. It takes the mutex itself, so it
    // has to run before the lock below.
    Look(window);
    std::lock_guard lock(m_mutex);
    const auto now = Clock::now();
    std::erase_if(m_open, [&](const auto& open) {
        // Entries whose window pointer has become null are closed along with the given window.
        if (open.first && open.first != window)
            return false;
        if (open.second < m_shown.size())
            m_shown[open.second].closed = now;
        return true;
    });
}

bool MessageLog::eventFilter(QObject* watched, QEvent* event)
{
    // As the tools do: a window is on the screen from its exposure.
    if (event->type() == QEvent::Expose) {
        Exposed(qobject_cast<QWindow*>(watched));
        return false;
    }
    if ((event->type() == QEvent::Show || event->type() == QEvent::Hide) && watched->isWidgetType()) {
        auto* window = static_cast<QWidget*>(watched);
        if (IsMessage(window)) {
            if (event->type() == QEvent::Show)
                Appeared(window);
            else
                Went(window);
        }
    }
    return false;
}

void MessageLog::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_timer.timerId())
        return;
    // Finds a dialog that had no message text yet when its show event came.
    if (QWidget* message = OpenMessage())
        Appeared(message);
    // The windows are copied out under the lock, because the calls below take the same mutex and
    // Went removes entries from m_open.
    std::vector<QWidget*> open;
    {
        std::lock_guard lock(m_mutex);
        for (const auto& [window, entry] : m_open)
            open.push_back(window);
    }
    for (QWidget* window : open) {
        if (!window || !window->isVisible()) {
            Went(window);
        } else {
            Exposed(window->windowHandle());
            Look(window);
        }
    }
}

StopMenuLog::StopMenuLog() { QCoreApplication::instance()->installEventFilter(this); }

StopMenuLog::~StopMenuLog()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool StopMenuLog::ShownSince(MessageLog::Clock::time_point since) const
{
    std::lock_guard lock(m_mutex);
    return m_last && *m_last >= since;
}

bool StopMenuLog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && StopInput::MenuHoldsStop(qobject_cast<QMenu*>(watched))) {
        std::lock_guard lock(m_mutex);
        m_last = MessageLog::Clock::now();
    }
    return false;
}

// Qt asks the filter installed last first. A log made before the tool's own filters therefore
// comes after them and does not see the events they hold back.
ToolKeyLog::ToolKeyLog() { QCoreApplication::instance()->installEventFilter(this); }

ToolKeyLog::~ToolKeyLog()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

std::vector<ToolKeyLog::Key> ToolKeyLog::Between(Clock::time_point from, Clock::time_point to) const
{
    std::lock_guard lock(m_mutex);
    std::vector<Key> keys;
    std::ranges::copy_if(m_keys, std::back_inserter(keys), [&](const Key& key) { return key.at >= from && key.at <= to; });
    return keys;
}

std::vector<ToolKeyLog::Click> ToolKeyLog::ClicksBetween(Clock::time_point from, Clock::time_point to) const
{
    std::lock_guard lock(m_mutex);
    std::vector<Click> clicks;
    std::ranges::copy_if(m_clicks, std::back_inserter(clicks),
                         [&](const Click& click) { return click.at >= from && click.at <= to; });
    return clicks;
}

namespace {
// The top-level window of a widget, or of the widget an action or a
// shortcut belongs to.
QWidget* WindowOf(QObject* object)
{
    for (; object; object = object->parent()) {
        if (object->isWidgetType())
            return static_cast<QWidget*>(object)->window();
    }
    return nullptr;
}

// Gives the receiver's class and, unless it is itself the window, the window's class: for a button
// in a message box, "QPushButton in QMessageBox".
QString Where(QObject* watched)
{
    const QWidget* window = WindowOf(watched);
    QString where = QString::fromLatin1(watched->metaObject()->className());
    if (window && window != watched)
        where += QStringLiteral(" in ") + QString::fromLatin1(window->metaObject()->className());
    return where;
}
} // namespace

bool ToolKeyLog::eventFilter(QObject* watched, QEvent* event)
{
    const auto isModifier = [](int key) {
        return key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Shift || key == Qt::Key_Meta
               || key == Qt::Key_AltGr || key == Qt::Key_Super_L || key == Qt::Key_Super_R;
    };
    const auto name = [](const QKeyEvent* key) {
        return QKeySequence(key->keyCombination()).toString(QKeySequence::PortableText);
    };
    const auto note = [&](quint64 press, const QString& what) {
        std::lock_guard lock(m_mutex);
        // One press can arrive several times, as it passes from a widget to its parents, but with
        // the same timestamp; only the first is noted. A timestamp of 0 tells nothing apart, so
        // such presses are all kept.
        if (press && press == m_lastPress)
            return;
        m_lastPress = press;
        m_keys.push_back({Clock::now(), what});
    };
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (!isModifier(key->key())) {
            // The shortcut event does not carry the press's time, so time and name are remembered
            // from the override event that precedes it.
            m_overridden = key->timestamp();
            m_overriddenKey = name(key);
        }
        break;
    }
    case QEvent::KeyPress: {
        const auto* key = static_cast<const QKeyEvent*>(event);
        // The press also passes through the QWindow, which is not a widget and is left out here.
        if (watched->isWidgetType() && !isModifier(key->key()))
            note(key->timestamp(), QStringLiteral("%1 at %2").arg(name(key), Where(watched)));
        break;
    }
    case QEvent::Shortcut:
        note(m_overridden, QStringLiteral("%1 ran a shortcut of %2").arg(m_overriddenKey, Where(watched)));
        break;
    case QEvent::MouseButtonPress:
        if (watched->isWidgetType()) {
            const auto* press = static_cast<const QMouseEvent*>(event);
            std::lock_guard lock(m_mutex);
            // A press the widget ignores goes on to its parents with the same timestamp, so the
            // entry names the first widget that got it.
            if (press->timestamp() == m_lastClick)
                break;
            m_lastClick = press->timestamp();
            const QWidget* window = static_cast<QWidget*>(watched)->window();
            // internalWinId gives the window's id without creating a native window, as winId
            // would.
            m_clicks.push_back({Clock::now(), window->internalWinId(), QStringLiteral("a click at %1").arg(Where(watched))});
        }
        break;
    default:
        break;
    }
    return false;
}
