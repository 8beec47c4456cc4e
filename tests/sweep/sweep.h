#pragma once
// The sweep of a STOP's timeline: in each polling window of the tool, the
// answer to one poll is lost and STOP is pressed, by each way a user has,
// at a moment from the lost request on; the failure's messages are closed
// as a user closes them. Each press is judged by what the drive holds and
// what the screen showed: taken (the STOP reached the drive and it
// stopped), said (a message said that no stop was sent), answered (keys
// typed at a message on the screen for the tools' 0.3 s went to it, as its
// own), blocked (such a message kept the menu holding Stop from opening:
// no STOP was pressed) or lost (verdict.h).
#include "messages.h"
#include "tools.h"
#include "xscreen.h"

#include "testing/modalscript.h"
#include "testing/virtualdrive.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <map>
#include <optional>
#include <vector>

struct SweepOptions {
    bool shortForm = false;
    QStringList windows; // none: every window of the tool
    QStringList ways;    // none: every way of the window
    std::vector<double> offsets; // seconds after the lost request
};

class Sweep {
public:
    enum class Kind { Control, ControlStatus, Keypad, Graph, Ladder };
    enum class Way { Click, Keys, List, ListKeys, Toolbar, Shortcut, Menu, Letters };
    struct Window {
        Kind kind;
        QString name;
        std::vector<Way> ways;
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
    };

    Result RunCase(const Window& window, Way way, double offset);
    // Open, polling, the drive running, the way's start made (RUN focused,
    // the list open): where the press goes; none, and why, when not ready.
    std::optional<Spots> Prepare(const Window& window, Way way, QString* why);
    std::optional<Spots> PreparePanel(const Window& window, Way way, QString* why);
    std::optional<Spots> PrepareKeypad(QString* why);
    // The window of type T shown, by its command from the parameter view
    // where it is not.
    template <typename T>
    bool OpenWindow(unsigned command);
    std::optional<Spots> PrepareLadder(Way way, QString* why);
    // The spot shows on the screen, another window of the tool moved off it
    // where one covers it; false, and why, when it cannot be.
    bool Uncovered(const WindowSpot& spot, QString* why);
    // False when the way to STOP never opened (a menu that did not show);
    // made: when all of the way's first input was sent.
    bool Press(Way way, const Spots& spots, Clock::time_point* made);
    bool MenuSeen(const QPoint& item) const;
    // Closes what is open of the windows, as a user ends them.
    void CloseWindows();
    // Closes the messages showing with a click on their button; the times
    // of the clicks. A message that will not close is a fault of the
    // harness's, in problems.
    std::vector<Clock::time_point> CloseMessages(QStringList* problems);
    bool Relink(QString* why);
    bool WaitForPoll(const Frame& prefix, Clock::time_point since, std::chrono::milliseconds within) const;
    bool WaitForRunning(bool logic, std::chrono::milliseconds within) const;
    bool Running(bool logic) const;

    Frame PollRequest(Kind kind) const;
    std::vector<Frame> PollsGoingOn(Kind kind) const;

    SweepTool& m_tool;
    VirtualDrive& m_drive;
    ModalScript& m_script;
    MessageLog& m_messages;
    SweepOptions m_options;
    XScreen m_screen;
    std::vector<QString> m_notes; // the tool's words that a STOP was not sent
    std::optional<Kind> m_open; // the window kind last set up
};
