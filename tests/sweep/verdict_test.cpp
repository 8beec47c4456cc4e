// The sweep's verdict on a press: a message is answered only by keys, and
// it keeps the menu holding Stop shut only for a press, made at least the
// tools' 0.3 s after it was on the screen; an earlier press it took or
// dropped, or a click that closed it, is lost unless a message said no
// stop was sent.
#include "sweep/verdict.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace std::chrono_literals;

const QString kNotSent = QStringLiteral("STOP was not sent.");

// Moments in ms from the message's exposure (it is shown 5 ms before).
struct PressCase {
    const char* why;
    int begunMs, madeMs; // the press's first input
    bool keys;           // false: a click
    bool reachedStop;
    bool taken;
    std::optional<int> closedMs; // none: still open
    bool closedByHarness;
    bool saysNotSent;
    const char* verdict;
    bool fault;
};

void ExpectVerdict(const PressCase& c, bool withMessage = true)
{
    SCOPED_TRACE(c.why);
    const auto at = [](int ms) { return MessageLog::Clock::time_point() + 100s + std::chrono::milliseconds(ms); };
    PressMet press {at(c.begunMs), at(c.madeMs), c.keys, c.reachedStop, c.taken, {}, {}};
    if (withMessage) {
        const QString text = QStringLiteral("Station 1 time-out. ") + (c.saysNotSent ? kNotSent : QString());
        press.messages.push_back({text, {text}, at(-5), at(0), c.closedMs ? std::optional(at(*c.closedMs)) : std::nullopt});
        if (c.closedByHarness)
            press.harnessCloses.push_back(at(*c.closedMs - 20));
    }

    const Verdict verdict = JudgePress(press, {kNotSent});

    EXPECT_EQ(verdict.name, QString::fromLatin1(c.verdict));
    EXPECT_EQ(!verdict.faults.isEmpty(), c.fault) << verdict.faults.join(u'\n').toStdString();
}

TEST(SweepVerdict, OnlyKeysAnswerAMessageAndOnlyOnceItCouldBeSeen)
{
    const PressCase cases[] = {
        {"keys 0.35 s after it closed it", 350, 375, true, true, false, 380, false, false, "answered", false},
        {"keys made by 0.3 s closed it", 280, 305, true, true, false, 300, false, false, "answered", false},
        {"keys 0.2 s after it closed it", 200, 225, true, true, false, 230, false, false, "lost", true},
        {"keys made before it closed it", -100, -75, true, true, false, 10, false, false, "lost", true},
        {"keys 0.2 s after it closed it, said", 200, 225, true, true, false, 230, false, true, "said", true},
        {"keys 0.2 s after it dropped", 200, 225, true, true, false, 900, true, false, "lost", false},
        {"keys 0.5 s after it dropped", 500, 525, true, true, false, 900, true, false, "lost", false},
        {"keys 0.2 s after it dropped, said", 200, 225, true, true, false, 900, true, true, "said", false},
        {"the drive took it", 200, 225, true, true, true, 900, true, false, "taken", false},
        {"the drive took it, said not sent", 200, 225, true, true, true, 900, true, true, "taken", true},
        {"a click 0.35 s after it, then it closed", 350, 352, false, true, false, 380, false, false, "lost", true},
        {"a click 0.35 s after it, then it closed, said", 350, 352, false, true, false, 380, false, true, "said", true},
        {"a click 0.5 s after it dropped", 500, 502, false, true, false, 900, true, false, "lost", false},
    };
    for (const PressCase& c : cases)
        ExpectVerdict(c);
}

TEST(SweepVerdict, AMessageKeepsTheMenuShutOnlyOnceItCouldBeSeen)
{
    const PressCase cases[] = {
        {"0.5 s after it", 500, 510, false, false, false, 900, true, false, "blocked", false},
        {"0.1 s after it", 100, 110, false, false, false, 900, true, false, "lost", false},
        {"before it", -200, -190, false, false, false, 900, true, false, "lost", false},
        {"before it, said", -200, -190, false, false, false, 900, true, true, "said", false},
        {"after it closed", 950, 960, false, false, false, 900, true, false, "lost", true},
        {"the message still open", 500, 510, false, false, false, std::nullopt, false, false, "blocked", false},
        {"its letters 0.5 s after it", 500, 510, true, false, false, 900, true, false, "blocked", false},
        {"its letters 0.1 s after it", 100, 110, true, false, false, 900, true, false, "lost", false},
    };
    for (const PressCase& c : cases)
        ExpectVerdict(c);
    ExpectVerdict({"no message", 500, 510, false, false, false, std::nullopt, false, false, "lost", true}, false);
}

// Keys typed at another program are its own, whenever they are typed:
// the tool may drop one that reached it (counted), never take it (a
// widget's key press, a shortcut run), act on it, say it as a STOP or close
// a message with it. Where each key was typed well after
// the message showed, one that did not arrive is a fault too.
TEST(SweepVerdict, KeysTypedElsewhereStayWithTheOtherProgram)
{
    const struct {
        const char* why;
        int typed, arrived;
        int takenByTool;
        bool eachMustArrive;
        const char* driveTook;
        bool saysNotSent;
        bool closedByHarness; // else closed by nobody's click
        const char* verdict;
        bool fault;
    } cases[] = {
        {"every key arrived", 3, 3, 0, false, "", false, true, "stayed", false},
        {"one dropped by the tool", 3, 2, 0, false, "", false, true, "dropped", false},
        {"one dropped where each must arrive", 2, 1, 0, true, "", false, true, "dropped", true},
        {"one taken by the tool, none dropped", 3, 2, 1, false, "", false, true, "taken", true},
        {"one taken, one dropped", 3, 1, 1, false, "", false, true, "taken", true},
        {"the drive stopped", 2, 0, 0, false, "a STOP", false, true, "taken", true},
        {"the drive's logic started", 2, 0, 0, true, "a start", false, true, "taken", true},
        {"said as a STOP not sent", 2, 0, 0, false, "", true, true, "said", true},
        {"a key closed the message", 1, 0, 0, true, "", false, false, "answered", true},
        {"more keys than typed", 1, 2, 0, false, "", false, true, "stayed", true},
        {"more keys there and taken than typed", 2, 2, 1, false, "", false, true, "taken", true},
    };
    const auto at = [](int ms) { return MessageLog::Clock::time_point() + 100s + std::chrono::milliseconds(ms); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        KeysElsewhere keys {c.typed, c.arrived, c.eachMustArrive, QString::fromLatin1(c.driveTook), {}, {}, {}};
        for (int key = 0; key < c.takenByTool; ++key)
            keys.takenByTool << QStringLiteral("Tab at QPushButton");
        const QString text = QStringLiteral("Station 1 time-out. ") + (c.saysNotSent ? kNotSent : QString());
        keys.messages.push_back({text, {text}, at(-5), at(0), at(900)});
        if (c.closedByHarness)
            keys.harnessCloses.push_back(at(880));
        const Verdict verdict = JudgeKeysElsewhere(keys, {kNotSent});
        EXPECT_EQ(verdict.name, QString::fromLatin1(c.verdict));
        EXPECT_EQ(!verdict.faults.isEmpty(), c.fault) << verdict.faults.join(u'\n').toStdString();
        // A key taken is told apart from one dropped, and named.
        EXPECT_EQ(verdict.faults.join(u'\n').contains(u"taken by the tool"), c.takenByTool > 0);
    }
}

// Keys typed by the pointer tell nothing where the focus went elsewhere
// under a window manager; only its own window holding it says the way
// cannot apply there. A window of the tool's that took it is a fault.
TEST(SweepVerdict, PointerKeysSkippedOnlyWhereTheWindowManagerHeldTheFocus)
{
    const struct {
        const char* why;
        KeysFocus focus;
        bool windowManager;
        bool skipped, cannotApply, fault;
    } cases[] = {
        {"at PointerRoot", KeysFocus::PointerRoot, true, false, false, false},
        {"on the other program", KeysFocus::OtherProgram, false, false, false, false},
        {"a tool's window, openbox", KeysFocus::Tool, true, false, false, true},
        {"a tool's window, no window manager", KeysFocus::Tool, false, false, false, true},
        {"openbox's own window", KeysFocus::WindowManager, true, true, true, false},
        {"none, openbox", KeysFocus::Elsewhere, true, true, false, false},
        {"none, no window manager", KeysFocus::Elsewhere, false, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const FocusJudged judged = JudgePointerKeysFocus(c.focus, c.windowManager, QStringLiteral("0x400001"));
        EXPECT_EQ(!judged.skipped.isEmpty(), c.skipped);
        EXPECT_EQ(judged.cannotApply, c.cannotApply);
        EXPECT_EQ(!judged.fault.isEmpty(), c.fault);
    }
}

// Keys typed at the tool are lost where any of them went to another
// program, or nowhere with no message of the tool's appearing, whatever
// the tool took of the rest.
TEST(SweepVerdict, KeysTypedAtTheToolAreTakenOnlyWhole)
{
    const struct {
        const char* why;
        int typed, elsewhere, taken;
        bool messageAppearing;
        const char* verdict;
        int faults;
    } cases[] = {
        {"every key taken", 3, 0, 3, false, "taken", 0},
        {"one at the other program", 3, 1, 2, false, "lost", 1},
        {"one at the other program, a message appearing", 3, 1, 2, true, "lost", 1},
        {"one nowhere", 3, 0, 2, false, "lost", 1},
        {"one nowhere, a message appearing", 3, 0, 2, true, "dropped", 0},
        {"one elsewhere, one nowhere", 3, 1, 1, false, "lost", 2},
        {"none taken", 1, 0, 0, false, "lost", 1},
        {"more received than typed", 1, 1, 1, false, "lost", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        KeysAtTool keys {c.typed, c.elsewhere, {}, c.messageAppearing};
        for (int key = 0; key < c.taken; ++key)
            keys.takenByTool << QStringLiteral("Ctrl+T ran a shortcut of QAction in orca::CMainFrame");
        const Verdict verdict = JudgeKeysAtTool(keys);
        EXPECT_EQ(verdict.name, QString::fromLatin1(c.verdict));
        EXPECT_EQ(verdict.faults.size(), c.faults) << verdict.faults.join(u'\n').toStdString();
    }
}

} // namespace
