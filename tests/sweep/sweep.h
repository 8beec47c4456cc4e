#pragma once
// The sweep of a STOP's timeline: in each polling window of the tool, the
// answer to one poll is lost, or cut short, and STOP is pressed, by each
// way a user has, at a moment from the failed request on; the ladder's
// ways with one station linked and with two, behind the monitor's poll and
// behind its start (the run-state write's answer failing, the start's
// dialogs answered by hand), a menu's letters typed at the gaps a hand
// makes. The failure's messages are closed as a user closes them. Each
// press is judged by what the drive holds and what the screen showed:
// taken (the STOP reached the drive and it stopped), said (a message said
// that no stop was sent), answered (keys typed at a message on the screen
// for the tools' 0.3 s went to it, as its own), blocked (such a message
// kept the menu holding Stop from opening: no STOP was pressed) or lost
// (verdict.h).
#include "messages.h"
#include "tools.h"
#include "xscreen.h"

#include "testing/modalscript.h"
#include "testing/virtualdrive.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <vector>

struct SweepOptions {
    bool shortForm = false;
    QStringList windows; // none: every window of the tool
    QStringList ways;    // none: every way of the window
    std::vector<double> offsets; // seconds after the failed request
    std::vector<int> gaps;       // ms between a menu's letters
    QStringList stations;        // linked for the ladder's windows ("1", "1,2"); none: both
    QStringList answers;         // "lost", "cut"; none: the one and the other, case by case
};

class Sweep {
public:
    // Switches: not a STOP's timeline: the control panel's switches (Comm
    // S1) pressed with the drive holding each state and the write's answer
    // taken, lost, cut or refused.
    enum class Kind { Control, ControlStatus, Keypad, Graph, Ladder, LadderStart, Switches };
    // Elsewhere: the way's keys typed into another program's window as a
    // message of the tool's appears (the focus moved there as the request
    // went out): they must be neither taken nor said.
    enum class Way { Click, Keys, List, ListKeys, Toolbar, Shortcut, Menu, Letters, Elsewhere };
    struct Window {
        Kind kind;
        QString name;
        std::vector<Way> ways;
        QString stations = QStringLiteral("1"); // linked while it is swept
    };
    // How the request's answer fails: lost whole, or cut to its first
    // bytes.
    struct Answer {
        int keptBytes = 0;
        QString Name() const;
    };

    Sweep(SweepTool& tool, VirtualDrive& drive, ModalScript& script, MessageLog& messages, SweepOptions options);

    // The windows and ways of the tool, as the options choose them.
    std::vector<Window> Plan() const;
    // Runs every case on the calling thread (never the user-interface
    // thread) and prints a line for each and the table: 0 when every
    // press was taken or said without a fault.
    int Run();

    static QString WayName(Way way);

private:
    struct Tally {
        int taken = 0, said = 0, answered = 0, blocked = 0, lost = 0, stayed = 0, late = 0, faults = 0, failed = 0;
    };
    using Clock = std::chrono::steady_clock;
    using Frame = VirtualDrive::Frame;

    // Where the user's hand goes in a case, in the screen's pixels.
    struct Spots {
        QPoint stop;                  // the STOP to click (or its tool button)
        std::optional<QPoint> item;   // the menu's Stop item
    };
    struct Result {
        QString verdict; // taken, said, answered, blocked, lost; empty: the set-up failed
        QStringList faults;
        QString setupProblem;
        QStringList messages;
        QString pressAtMessage; // the press's moment from its failure's message showing
    };

    // gapMs: between a menu's letters.
    Result RunCase(const Window& window, Way way, double offset, int gapMs, Answer answer, std::size_t turn = 0);
    // Open, polling, the drive running, the way's start made (RUN focused,
    // the list open): where the press goes; none, and why, when not ready.
    // The ladder's start: the view shown, linked, no monitor running.
    std::optional<Spots> Prepare(const Window& window, Way way, QString* why);
    std::optional<Spots> PreparePanel(const Window& window, Way way, QString* why);
    std::optional<Spots> PrepareKeypad(QString* why);
    // The window of type T shown, by its command from the parameter view
    // where it is not.
    template <typename T>
    bool OpenWindow(unsigned command);
    std::optional<Spots> PrepareLadder(const Window& window, Way way, QString* why);
    // Monitor, its dialogs answered by the hand on the screen (its station,
    // no read of the drive's program), till the request to fail went out;
    // false when it did not. The hand's keys join closes.
    bool StartMonitorByHand(const std::function<bool()>& failed, std::vector<Clock::time_point>* closes);
    // Till then, a station dialog that shows (a Stop asking for its station)
    // is answered with the one it offers; the hand's keys join closes.
    void AnswerStationDialogsTill(Clock::time_point till, std::vector<Clock::time_point>* closes);
    // The spot shows on the screen, another window of the tool moved off it
    // where one covers it; false, and why, when it cannot be.
    bool Uncovered(const WindowSpot& spot, QString* why);
    // False when the way to STOP never opened (a menu that did not show);
    // made: when all of the way's first input was sent. A menu's letters
    // go gapMs apart, without waiting for the menu.
    bool Press(Way way, const Spots& spots, int gapMs, Clock::time_point* made);
    bool MenuSeen(const QPoint& item) const;
    // The switch cases, a line each: a press that did what its caption
    // named counts as taken, any other as lost.
    void RunSwitchCases(Tally& tally, bool& clean);
    // Closes what is open of the windows, as a user ends them.
    void CloseWindows();
    // Closes the messages showing with a click on their button; the times
    // of the clicks. A message that will not close is a fault of the
    // harness's, in problems.
    std::vector<Clock::time_point> CloseMessages(QStringList* problems);
    bool Relink(const QString& stations, QString* why);
    bool WaitForPoll(const Frame& prefix, Clock::time_point since, std::chrono::milliseconds within) const;
    bool WaitForRunning(bool logic, std::chrono::milliseconds within) const;
    bool Running(bool logic) const;

    Frame PollRequest(Kind kind) const;
    // The request whose answer fails: the window's poll, or the start's
    // run-state write.
    Frame FailedRequest(Kind kind) const;
    std::vector<Frame> PollsGoingOn(Kind kind) const;
    // Keys typed elsewhere as the failure's message appears (the first
    // exposed since the request failed, at since), at offset seconds after
    // that: the ladder's shortcut or letters (turn chooses), the panels'
    // Tab and space: when that message showed; none when none did.
    std::optional<Clock::time_point> TypeElsewhere(const Window& window, double offset, std::size_t turn, Clock::time_point since,
                       Clock::time_point* begun, Clock::time_point* made);
    // The moments of a way: offsets, and a menu's letters each at every gap.
    // turn: the offset's place and the gap's, so that the next offset or
    // the next gap takes the other answer.
    struct Moment {
        double offset;
        int gapMs;
        std::size_t turn;
    };
    std::vector<Moment> MomentsOf(Way way) const;
    // The answers a moment is tried with: those asked for, else lost and
    // cut in turn.
    std::vector<Answer> AnswersAt(const Moment& moment) const;

    SweepTool& m_tool;
    VirtualDrive& m_drive;
    ModalScript& m_script;
    MessageLog& m_messages;
    StopMenuLog m_menus;
    SweepOptions m_options;
    std::vector<double> m_lettersOffsets; // when a menu's first letter is typed
    XScreen m_screen;
    std::vector<QString> m_notes; // the tool's words that a STOP was not sent
    std::optional<Kind> m_open; // the window kind last set up
    QString m_linked = QStringLiteral("1"); // the stations last linked
};
