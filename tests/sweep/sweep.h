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
// (verdict.h). Keys typed at another program as the tool's messages
// appear (a failure's, the Write's results and questions), or as the tool
// starts, must stay there: stayed, or dropped where the tool dropped some.
// Keys typed at the tool after a click on a window that takes no keyboard,
// or after a dialog answered back at the tool, must be the tool's: taken,
// else lost.
#include "messages.h"
#include "tools.h"
#include "verdict.h"
#include "xscreen.h"

#include "testing/modalscript.h"
#include "testing/virtualdrive.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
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
    // Write, WritePlc: not a STOP's timeline: the Write of the ladder
    // program over a running PLC, from the parameter view or the ladder
    // view, its questions answered at the tool, Return typed at another
    // program as each of its later messages appears.
    // Away: not a STOP's timeline: the ladder's monitor started by the
    // user's hand at the tool, its questions answered there, then the user
    // turns to another program and types the Stop's shortcut and plain
    // keys there 2.5 s later, as the monitor runs.
    // Back: the monitor started at the tool, the user turns to another
    // program before its question shows, then comes back to the question
    // (its title bar clicked, or Alt+Tab) and answers it and the next by
    // Return.
    // Boxes: a message of the tool's (the Link's result) appears under the
    // pointer of a hand working at another program, its keys or clicks
    // going on.
    // Aside: the ladder monitor running, the user at the tool clicks a
    // window of another program's that takes no keyboard, then types the
    // Stop's shortcut: the keys are still the tool's, the logic stops.
    // Launch: the tool started by its hand-over file, as the launcher
    // starts it, while the user types the Stop's shortcut and plain keys at
    // the other program every 0.4 s.
    // Follow: keys follow the pointer (no window manager, the X focus at
    // PointerRoot); the monitor started at the tool by hand, the pointer
    // moved onto the other program 0 to 2.5 s after the start went out and
    // the Stop's shortcut typed there; the monitor's tool windows stay
    // above the main window.
    // Next: a dialog of the tool's met again after the user turned away,
    // answered by Return, and the next keys typed at once.
    enum class Kind {
        Control, ControlStatus, Keypad, Graph, Ladder, LadderStart, Switches, Write, WritePlc, Away, Back, Boxes,
        Aside, Launch, Follow, Next
    };
    // Elsewhere: the way's keys (the Write's Return) typed into another
    // program's window as a message of the tool's appears (the keyboard
    // turned there as the request or the write went out), the X focus on
    // that window; ElsewherePointer: the X focus at PointerRoot, the
    // pointer over that window. They must reach it, neither taken nor said
    // nor answering a message.
    // AwayClick, AwayActivate, AwayPointer: how the user turns to the
    // other program: a click on it, the window manager's activation of it,
    // the X focus at PointerRoot and the pointer moved onto it.
    // BackTitle, BackAltTab: how the user comes back to the question: a
    // click on its title bar, Alt+Tab. BackSave: File > Save As's chooser
    // met by Alt+Tab, a path typed into it.
    // BoxReturn: Return typed by the pointer every 170 ms over the spot
    // where the message appears; BoxClick: the X focus on the other
    // program, a click every 250 ms where the message's button appears.
    // AsideOverride, AsideNoInput: the window clicked is override-redirect,
    // or managed with WM_HINTS input False; AsideDesktop: the bare desktop
    // clicked, no window manager running.
    // NextClick, NextTitle, NextAltTab: how the user comes back to the
    // dialog: a click on it, on its title bar, Alt+Tab.
    enum class Way {
        Click, Keys, List, ListKeys, Toolbar, Shortcut, Menu, Letters, Elsewhere, ElsewherePointer,
        AwayClick, AwayActivate, AwayPointer, BackTitle, BackAltTab, BackSave, BoxReturn, BoxClick,
        AsideOverride, AsideNoInput, AsideDesktop, LaunchKeys, FollowKeys, NextClick, NextTitle, NextAltTab
    };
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

    Sweep(SweepTool& tool, VirtualDrive& drive, ModalScript& script, MessageLog& messages, const ToolKeyLog& keys,
          SweepOptions options);

    // The windows and ways of the tool, as the options choose them.
    std::vector<Window> Plan() const;
    // Of those, the ways that can apply on this desktop; each one that
    // cannot, by its nature, is named in notPlanned by why.
    std::vector<Window> ForThisDesktop(std::vector<Window> plan, std::map<QString, QStringList>* notPlanned);
    // Runs every case on the calling thread (never the user-interface
    // thread) and prints a line for each and the table: 0 when every
    // press was taken or said without a fault.
    int Run();

    static QString WayName(Way way);
    static bool IsElsewhere(Way way) { return way == Way::Elsewhere || way == Way::ElsewherePointer; }
    static bool IsWrite(Kind kind) { return kind == Kind::Write || kind == Kind::WritePlc; }
    // A case of its own, once per way, with no answer of the drive's failing.
    static bool IsOnce(Kind kind)
    {
        return kind == Kind::Away || kind == Kind::Back || kind == Kind::Boxes || kind == Kind::Aside || kind == Kind::Launch;
    }
    // Cases of their own, with no answer of the drive's failing.
    static bool FailsNothing(Kind kind) { return IsOnce(kind) || kind == Kind::Follow || kind == Kind::Next; }

private:
    struct Tally {
        int taken = 0, said = 0, answered = 0, blocked = 0, lost = 0, stayed = 0, dropped = 0, faults = 0, failed = 0;
        int keysThere = 0, keysNeither = 0, keysTaken = 0; // keys typed elsewhere: at the other program, at neither, taken by the tool
        int skippedCases = 0; // its keys went by no pointer: the X focus was not at PointerRoot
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
        int keysTyped = 0, keysArrived = 0, keysTaken = 0; // typed elsewhere, received there, taken by the tool
        QString skipped; // why the case tells nothing (verdict skipped)
        bool cannotApply = false; // skipped by the desktop's nature, not by a fault

        // The harness's problems join the faults; a case skipped keeps
        // them and its own, only its verdict told nothing.
        void Finish(const QStringList& problems)
        {
            if (!skipped.isEmpty())
                verdict = QStringLiteral("skipped");
            faults << problems;
        }
    };
    // The message (or a Stop's question for its station) showing, and the
    // button a user answers it with.
    struct OpenMessage {
        QPointer<QWidget> window; // none: nothing shows
        bool station = false;
        bool declined = false; // a question the user says no to (a restart, a read of the drive's program)
        WindowSpot button;
        QString text;
        // As the message log has it: when it appeared, was first on the
        // screen; none for a Stop's question.
        std::optional<Clock::time_point> shown, exposed;
    };

    // gapMs: between a menu's letters.
    Result RunCase(const Window& window, Way way, double offset, int gapMs, Answer answer, std::size_t turn = 0);
    // The Write's case: Return typed elsewhere offset seconds after each
    // message that follows the write.
    Result RunWriteCase(const Window& window, Way way, double offset);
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
    // The view shown, linked to station 1, no monitor running, the drive's
    // PLC running and taking the run commands, the main window active.
    bool PrepareWrite(const Window& window, QString* why);
    bool Monitoring() const;
    // The monitor started, or ended, its dialogs answered by the script.
    bool ToggleMonitor();
    // The main window active, clicked where a click does nothing else;
    // false, and why, when it does not become active.
    bool ActivateMainWindow(const QPoint& frameAt, QString* why);
    std::optional<QPoint> MainWindowFrameSpot() const;
    // Monitor, its dialogs answered by the hand on the screen (its station,
    // no read of the drive's program), till the request to fail went out;
    // false when it did not. The hand's keys join closes.
    // post: the monitor's command given here (else the caller gave it);
    // byClicks: each dialog answered by a click on its button, as where
    // keys follow the pointer.
    bool StartMonitorByHand(const std::function<bool()>& failed, std::vector<Clock::time_point>* closes, bool post = true,
                            bool byClicks = false);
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
    // A dialog a case left open (a key that reached the tool opened it) is
    // closed as its Cancel would.
    void CloseLeftDialogs();
    // Closes the messages showing with a click on their button; the times
    // of the clicks. A message that will not close is a fault of the
    // harness's, in problems.
    std::vector<Clock::time_point> CloseMessages(QStringList* problems);
    // What shows; none when the tool did not answer within.
    std::optional<OpenMessage> FindOpenMessage(std::chrono::milliseconds within) const;
    // The message answered by a click on its button (again, where the
    // first click missed, then a key); the times join clicks.
    void CloseByHand(const OpenMessage& open, std::vector<Clock::time_point>* clicks, QStringList* problems);
    // The user's keyboard turns to the other program the way names; false
    // when it did not get there.
    bool TurnElsewhere(Way way);
    // Where the X focus went once set at PointerRoot over the other
    // program, and whose window holds it; empty where it stayed.
    QString PointerRootRefused();
    // Keys just typed by the pointer: skipped where a window manager runs
    // and the X focus was elsewhere (its own window: the way cannot apply),
    // a fault where the tool held it or none runs; nothing where they went
    // by the pointer, or the way is another.
    FocusJudged PointerRootLeft(Way way) const;
    // The keys the tool took from begun to till, told for a verdict.
    QStringList KeysTakenByTool(Clock::time_point begun, Clock::time_point till) const;
    // What the desktop a way needs has by its nature: a window manager
    // (its activation, title bars, Alt+Tab, the other program given the
    // keyboard by a click), none, or keys by the pointer.
    enum class Needs { Any, WindowManager, NoWindowManager, KeysByPointer };
    static Needs DesktopNeeds(Way way);
    // Why the way cannot apply on this desktop; empty where it can.
    QString CannotApplyHere(Way way) const;
    // A way that applies here but whose set-up check fails: what was seen;
    // empty where it passes.
    QString WayRefused(Way way);
    std::optional<std::function<void()>> BesideOtherProgram(Result* result);
    // The Stop's keys (its shortcut, else its menu's letters) typed at a
    // hand's pace: how many.
    int TypeStopKeys();
    // The verdict on keys typed at the other program with the drive's logic
    // running since armed, from what the drive took and the messages shown
    // since (closed now, as the user closes them; closes: clicks made
    // before), into result.
    void JudgeLogicKeysElsewhere(Clock::time_point armed, Clock::time_point since,
                                 const std::vector<Clock::time_point>& closes, const QStringList& taken, Result* result,
                                 QStringList* problems);
    Result RunAwayCase(const Window& window, Way way);
    Result RunBackCase(const Window& window, Way way);
    Result RunBoxCase(const Window& window, Way way);
    Result RunSaveCase(const Window& window, Way way);
    Result RunAsideCase(const Window& window, Way way);
    Result RunLaunchCase(const Window& window, Way way);
    Result RunFollowCase(const Window& window, Way way, double offset);
    Result RunNextCase(const Window& window, Way way, std::size_t dialog);
    // The dialogs the next case meets: the Link dialog and its result, the
    // Read's station dialog, Save As.
    enum class NextDialog { LinkDialog, LinkResult, ReadStation, SaveAs };
    std::vector<NextDialog> NextDialogs() const;
    static QString NextDialogName(NextDialog dialog);
    // The case's name: the window and way, and where the way has moments of
    // its own, the moment.
    QString CaseName(const Window& window, Way way, double offset, std::size_t turn) const;
    // Alt+Tab till the window manager makes the window active; false when
    // it did not.
    bool AltTabTo(WId window);
    // The user's click at the tool where it does nothing else (the main
    // window's status bar), then the monitor's command; false when the
    // main window is not on the screen.
    bool StartMonitorAtTool(QString* why);
    // The user turns to the other program by the way; false when it did
    // not get the keyboard.
    bool TurnAway(Way way);
    // The modal dialog of the tool's showing and exposed, if any.
    struct ShownDialog {
        quintptr id = 0;
        WId window = 0;
        int templateId = 0;
        QString text;
        bool message = false; // a message of the tool's
        bool chooser = false; // a file chooser
        bool link = false;    // the Link dialog
        bool station = false; // a station dialog
    };
    ShownDialog DialogShown() const;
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
    // Tab and space, each key counted in typed: when that message showed;
    // none when none did.
    std::optional<Clock::time_point> TypeElsewhere(const Window& window, double offset, std::size_t turn, Clock::time_point since,
                                                   Clock::time_point* begun, Clock::time_point* made, int* typed);
    // The moments of a way: offsets, and a menu's letters each at every gap.
    // turn: the offset's place and the gap's, so that the next offset or
    // the next gap takes the other answer.
    struct Moment {
        double offset;
        int gapMs;
        std::size_t turn;
    };
    std::vector<Moment> MomentsOf(const Window& window, Way way) const;
    // The answers a moment is tried with: those asked for, else lost and
    // cut in turn.
    std::vector<Answer> AnswersAt(const Moment& moment) const;

    SweepTool& m_tool;
    VirtualDrive& m_drive;
    ModalScript& m_script;
    MessageLog& m_messages;
    const ToolKeyLog& m_keys;
    StopMenuLog m_menus;
    SweepOptions m_options;
    std::vector<double> m_lettersOffsets; // when a menu's first letter is typed
    XScreen m_screen;
    std::vector<QString> m_notes; // the tool's words that a STOP was not sent
    QStringList m_declined;       // the questions a user says no to: a restart, a read of the drive's program
    QString m_restartQuestion;    // the Write's offer to start the PLC again
    // Sees each request as the drive receives it (the drive's thread),
    // while set.
    std::mutex m_requestMutex;
    std::function<void(const Frame&)> m_onRequest;
    std::optional<Kind> m_open; // the window kind last set up
    QString m_linked = QStringLiteral("1"); // the stations last linked
    // Where the Link's result shows, and its button, once seen.
    std::optional<QPoint> m_boxAt, m_boxButtonAt;
    // Under a window manager, where the X focus went once set at
    // PointerRoot (empty: it stayed), asked once where a way needs it.
    std::optional<QString> m_pointerRootLeft;
    // The Link run, its dialog answered, its result shown on the screen.
    void PostLink();
    bool LearnWhereBoxShows(QString* why);
};
