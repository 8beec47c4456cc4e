#pragma once
// The verdict on one press of the sweep, from what the drive took and what
// the screen showed, apart from the screen and the drive: taken, said,
// answered, blocked or lost; for keys typed at another program, stayed or
// dropped; and the faults seen on the way.
#include "messages.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>
#include <vector>

// The tools' rule: a message shown while a failure is met takes no key or
// click in its first 0.3 s on the screen; input then is judged as made
// before it showed. Only a press made later may find it keeping a menu
// shut, and only keys made later may answer it: a click on a STOP behind
// it never does.
constexpr std::chrono::milliseconds kMessageUnseen {300};

struct PressMet {
    using Clock = MessageLog::Clock;
    // The hand's first input (the way's click or keys), from when it was
    // handed on (begun) to when all of it was sent (made): it is late
    // enough for a message when made by then, and met it when the message
    // closed after it began.
    Clock::time_point begun;
    Clock::time_point made;
    bool keys = false;       // made by keys, which a message may take as its own; a click never answers one
    bool reachedStop = true; // false: the menu holding Stop never showed
    bool taken = false;      // the drive took the STOP and stopped
    std::vector<MessageLog::Shown> messages; // those shown since the case began
    std::vector<Clock::time_point> harnessCloses; // the harness's clicks and keys at messages
};

// Keys typed at another program's window while messages of the tool's
// appear: whenever they are typed, they are that program's. None may act
// on the drive, be said as a STOP pressed, answer a message or reach the
// tool past its filters (taken); each one that reached neither the window
// nor the tool was dropped by the tool.
struct KeysElsewhere {
    using Clock = MessageLog::Clock;
    int typed = 0;   // keys typed there (a chord counts once)
    int arrived = 0; // of them, those the window received
    // Typed where each must arrive (well after the message showed): one
    // that reached neither is a fault too.
    bool eachMustArrive = false;
    // What the drive took that the keys could have made (a STOP, a start);
    // empty: nothing.
    QString driveTook;
    std::vector<MessageLog::Shown> messages; // those shown since the case began
    std::vector<Clock::time_point> harnessCloses;
    // Of them, those a window of the tool took (a widget's key press, a
    // shortcut run), each told as the key and where it went.
    QStringList takenByTool;
};

struct Verdict {
    // taken, said, answered, blocked or lost; typed elsewhere, stayed (every
    // key reached the other program) or dropped (some reached neither), else
    // taken (the drive, or the tool, took one), said or answered
    QString name;
    QStringList faults;
};

// notSent: the tool's words that a STOP was not sent (a note's first sentence).
Verdict JudgePress(const PressMet& press, const std::vector<QString>& notSent);
Verdict JudgeKeysElsewhere(const KeysElsewhere& keys, const std::vector<QString>& notSent);

// Keys typed at the tool, the user at it (turned back to it, or a click
// on a window that takes no keyboard left it there): each must be taken by
// a window of the tool's. One that reached another program is lost; so is
// one that reached neither, unless a message of the tool's was appearing
// as it was typed (not yet on the screen for kMessageUnseen): no key made
// before a message could be seen is its own, and the window it went to is
// the message's to block.
struct KeysAtTool {
    int typed = 0;     // keys typed (a chord counts once)
    int elsewhere = 0; // of them, those another program's window received
    QStringList takenByTool;
    bool messageAppearing = false;
};
// taken (every key), dropped (some reached neither as a message
// appeared), else lost.
Verdict JudgeKeysAtTool(const KeysAtTool& keys);

// Where the X focus was as keys typed by the pointer (the focus set at
// PointerRoot) went out. The window manager holding it in a window of its
// own tells the case nothing: keys by the pointer cannot apply under it
// (skipped, the way's nature). Anywhere else but a window of the tool's
// the case tells nothing either where a window manager runs, though who
// moved the focus is not known (skipped, not the way's nature); a window of
// the tool's that took it is a fault, as is any move where no window
// manager runs.
enum class KeysFocus { PointerRoot, OtherProgram, Tool, WindowManager, Elsewhere };
struct FocusJudged {
    QString skipped;
    bool cannotApply = false; // skipped by the desktop's nature
    QString fault;
};
FocusJudged JudgePointerKeysFocus(KeysFocus focus, bool windowManager, const QString& described);
