#pragma once
// Every message the tool shows while the sweep runs, as the screen shows
// it: its text as it stands at each moment (a note may be added or taken
// back while it shows), when it appeared, when it was first on the screen
// (exposed) and when it went. It watches on
// the user-interface thread (window shows and hides, and a 20 ms look at
// the modal window); any thread reads it.
#include <QBasicTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <mutex>
#include <optional>
#include <vector>

class MessageLog : public QObject {
public:
    using Clock = std::chrono::steady_clock;
    struct Shown {
        QString text;  // as it last stood
        QStringList texts; // every text it showed, in order
        Clock::time_point shown;
        std::optional<Clock::time_point> exposed; // none: never on the screen
        std::optional<Clock::time_point> closed;
    };

    MessageLog();
    ~MessageLog() override;

    // Those shown since, or showing then.
    std::vector<Shown> Messages(Clock::time_point since) const;
    bool AnyOpen() const;
    // The message showing in that window, as logged (user-interface
    // thread).
    std::optional<Shown> ShownIn(const QWidget* window) const;
    // The message that appeared then has gone (any thread).
    bool Gone(Clock::time_point shown) const;

    // A failure's or any other message of the tools: a message box or a
    // message dialog, not a window of its own.
    static bool IsMessage(const QWidget* window);
    static QString TextOf(const QWidget* window);
    // The message showing (the modal one), if any.
    static QWidget* OpenMessage();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void Appeared(QWidget* window);
    void Exposed(const QWindow* window);
    void Went(QWidget* window);
    void Look(QWidget* window);

    mutable std::mutex m_mutex;
    std::vector<Shown> m_shown;
    // User-interface thread only: the messages showing, by their entry.
    std::vector<std::pair<QPointer<QWidget>, std::size_t>> m_open;
    QBasicTimer m_timer;
};

// When a menu holding a STOP last showed on the screen: the user-interface
// thread watches, any thread reads.
class StopMenuLog : public QObject {
public:
    StopMenuLog();
    ~StopMenuLog() override;
    bool ShownSince(MessageLog::Clock::time_point since) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    mutable std::mutex m_mutex;
    std::optional<MessageLog::Clock::time_point> m_last;
};

// The keys that reached the tool past its own filters (a widget's key press
// or a shortcut it ran), and the clicks (a widget's mouse press): made
// before the tool starts, it sees an event only after every filter the
// tool installs later has let it by. A chord counts once (modifiers alone
// are not counted). The user-interface thread records, any thread reads.
class ToolKeyLog : public QObject {
public:
    using Clock = MessageLog::Clock;
    struct Key {
        Clock::time_point at;
        QString what; // the key, where it went and in which window
    };
    struct Click {
        Clock::time_point at;
        WId window = 0; // the top-level window it reached
        QString what;
    };
    ToolKeyLog();
    ~ToolKeyLog() override;
    std::vector<Key> Between(Clock::time_point from, Clock::time_point to) const;
    std::vector<Click> ClicksBetween(Clock::time_point from, Clock::time_point to) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    mutable std::mutex m_mutex;
    std::vector<Key> m_keys;
    std::vector<Click> m_clicks;
    // The window system's press a key event came from: a key press goes
    // up the widgets to their window, each a delivery of the same press.
    quint64 m_lastPress = 0;
    quint64 m_lastClick = 0;
    quint64 m_overridden = 0; // the press a shortcut may run for
    QString m_overriddenKey;
};
