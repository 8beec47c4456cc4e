/*
 * Drives a tool's real windows on the X screen with typed keys and clicks while a simulated drive
 * loses, cuts or delays answers, and judges from the drive's log, the messages shown and the keys
 * taken whether a STOP got through or stray keys did harm. Run takes windows and ways from Plan,
 * drops what the desktop cannot serve, and calls RunCase for each moment and answer. The sweep's
 * thread waits and types; widgets are reached through OnUi, or PostToUi where a modal loop would
 * hold the caller. The drive calls back through m_onRequest under m_requestMutex. Each case starts
 * from what the last one left, so Prepare puts that in order first.
 */
#include "sweep.h"

#include "uithread.h"
#include "verdict.h"

#include "common/linkdlg.h"
#include "ladder/inputstatusdlg.h"
#include "ladder/plcview.h"
#include "monitor/graphmonitordlg.h"
#include "monitor/invstatusdlg.h"
#include "monitor/keypaddlg.h"
#include "monitor/keypadpicture.h"
#include "monitor/monitorcontroldlg.h"
#include "monitor/monitorstatusdlg.h"
#include "platform/command.h"
#include "platform/dialog.h"
#include "platform/filedialog.h"
#include "platform/messagebox.h"
#include "platform/modalhook.h"
#include "platform/stringtable.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextStream>
#include <QToolBar>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <span>
#include <thread>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Frame = VirtualDrive::Frame;

// The station whose registers the cases read to judge by. Windows linked with "1,2" are still
// judged by station 1; the second one matters in PrepareLadder, which clears its run state too.
constexpr int kStation = 1;
// Running reads bit 0x0001 of this word as the motor's run state, and RunSwitchCases compares its
// other bits before and after a press, so one word serves two kinds of check.
constexpr int kCommandWord = 0x2501;
// Any value but 0 counts as running logic. A write of 1 is the start whose answer the LadderStart
// kind loses, a write of 0 is kLogicStop. PrepareWrite and RunLaunchCase set the register
// themselves, so that a change made by the tool shows.
constexpr int kLogicRunState = 0xA600;
// The ladder's dialogs met on the way: the station asked for (Monitor's,
// or Stop's with two stations linked).
constexpr int kStationDialog = 284;
// A hand's gaps between a menu's letters, in ms, and the moments the first
// one is typed at, in s after the failed request: in its wait, as its
// failure is met, around the message's appearance (an answer cut short
// fails sooner than a lost one) and once it could be seen.
constexpr int kHandGapsMs[] = {0, 20, 50, 80, 110, 150};
// Crossed with the gaps in MomentsOf: six offsets by six gaps make 36 moments for the letters of
// one window. Offsets given in the options take the place of these, and gaps given there the place
// of the hand's.
constexpr double kLetterOffsets[] = {0.05, 0.2, 0.5, 0.65, 0.8, 1.0};
// Keys typed at another program, in s after the failure's message showed:
// before a hand could have meant the message, and after (it leaves the
// keyboard where it was).
constexpr double kElsewhereOffsets[] = {0.0, 0.05, 0.1, 0.15, 0.2, 0.25, 0.3, 0.4, 0.5, 0.6};
// TypeStopKeys uses it as well, so menu letters typed as stray keys go at one pace in the cases
// that send them.
constexpr int kElsewhereGapMs = 110;
// Return typed at another program, in s after each message of the Write's
// that follows the write.
constexpr double kWriteReturnOffsets[] = {0.10, 0.125, 0.15};
// The ladder's question whether to read the drive's program (both tools).
constexpr unsigned kReadProgramQuestion = 61778;
// The PLC's start: what no key typed elsewhere may make.
const Frame kPlcStart = {kStation, 0x06, 0xA6, 0x00, 0x00, 0x01};
// How long the Write's case waits for it to end.
constexpr auto kWriteEnds = 40s;
// An answer cut short keeps these first bytes, case by case in turn.
constexpr int kCutTo[] = {3, 5};
// Every tool's words that a STOP pressed was not sent: motor or logic, link
// up or down, and the ladder's Stop pressed once the link was dropped.
constexpr unsigned kStopNotSentNotes[] = {62480, 62481, 62482, 62483, 62322};
// The set-up of a case is tried this often before it counts as failed.
constexpr int kSetupTries = 3;
// The list stays open, holding the keys, while the request waits (its
// reply time-out, 0.5 s); after it the failure closes it, and Down and
// Return would be the station box's own, choosing another station.
constexpr double kListHeldOpenS = 0.45;
// How long a user waits for a menu to show before giving up, and how long
// a hand takes to answer what shows.
constexpr std::chrono::milliseconds kMenuWait = 3s;
// Added to kMessageUnseen wherever a hand answers a message: a press made sooner would fall in the
// first moment, in which a message takes none, and the hand would then wait on a message that is
// still open.
constexpr auto kReaction = 200ms;
// After the messages are closed, the drive and the windows settle.
constexpr auto kSettle = 500ms;
// The drive's answer to a request of the monitor's start held this long:
// the user, done at the tool, turns away before the start goes on (within
// the request's 0.5 s time-out).
constexpr auto kAnswerHeld = 300ms;
// The user types at the other program this long after turning to it.
constexpr auto kAwayTyping = 2500ms;
// A hand working elsewhere: Return every 170 ms, or a click every 250 ms,
// from before the message appears till 2 s after.
constexpr auto kBoxReturnEvery = 170ms;
// RunBoxCase reckons from its start and not from the last press: clicks fall due at 0, 250 and 500
// ms, so three are due before the Link is posted at kBoxBefore.
constexpr auto kBoxClickEvery = 250ms;
constexpr auto kBoxBefore = 600ms;
// Counted from the moment the message is on the screen. With a Return due every 170 ms, eleven or
// twelve fall due while it shows.
constexpr auto kBoxAfter = 2s;
// Where keys follow the pointer, it moves onto the other program this long
// after the monitor's start went out, in s.
constexpr double kFollowOffsets[] = {0.0, 0.5, 1.0, 1.5, 2.0, 2.5};
// The launch: keys at the other program every 0.4 s, from before the tool
// starts till this long after its main window showed linked.
constexpr auto kLaunchEvery = 400ms;
// Counted from the launched tool's word that it is up. At 0.4 s a round this gives about six more
// rounds of the Stop's keys at a time when a stop could reach the linked drive.
constexpr auto kLaunchTypingAfter = 2500ms;
// Counted from the start of the process. Past it the loop in RunLaunchCase ends, and a tool that
// has not said it is up by then counts as a failed set-up, not as a lost key.
constexpr auto kLaunchWithin = 30s;
// The stop of the logic the keys must make, or must not.
const Frame kLogicStop = {kStation, 0x06, 0xA6, 0x00, 0x00, 0x00};

// One stream for the whole run, made at the first call. The lines are ended with Qt::endl, which
// flushes, so a line is out before the next case starts and a run stopped half way keeps what it
// has told.
QTextStream& Out()
{
    static QTextStream out(stdout);
    return out;
}

// Address and count go high byte first: ReadRequest(0xA600, 1) gives 01 03 A6 00 00 01. The casts
// keep the low byte, so the values must fit in 16 bits. The result serves as a prefix for
// StartsWith, so whatever follows these six bytes in a logged request plays no part.
Frame ReadRequest(int reg, int count)
{
    return {kStation, 0x03, std::uint8_t(reg >> 8), std::uint8_t(reg), std::uint8_t(count >> 8), std::uint8_t(count)};
}

// WriteRequest(0xA600, 1) gives 01 06 A6 00 00 01, the same bytes as kPlcStart. The value is part
// of the prefix, so a write of another value to the same register does not match; that is how a
// start is told from a stop.
Frame WriteRequest(int reg, int value)
{
    return {kStation, 0x06, std::uint8_t(reg >> 8), std::uint8_t(reg), std::uint8_t(value >> 8), std::uint8_t(value)};
}

// Chooses what RunCase reads and types: the logic's run state and the Stop's shortcut or letters
// for these two, the command word and the panel's keys otherwise. Away, Back, Aside and Follow
// also work in the ladder view, but have run functions of their own and are not counted in.
bool IsLadder(Sweep::Kind kind) { return kind == Sweep::Kind::Ladder || kind == Sweep::Kind::LadderStart; }

// The size is tested before std::equal reads, so a frame shorter than the prefix just does not
// match. An empty prefix matches any frame: one taken from PollRequest must come from a kind that
// has a poll.
bool StartsWith(const Frame& frame, const Frame& prefix)
{
    return frame.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), frame.begin());
}

// Two bytes, high byte first. The caller has checked that at + 1 lies inside the frame: for 01 06
// A6 00 00 01, Word(frame, 2) is 0xA600 and Word(frame, 4) is 1.
int Word(const Frame& frame, std::size_t at) { return (frame[at] << 8) | frame[at + 1]; }

// The values a request of function 06 or 16 wrote to the register.
std::vector<int> WrittenTo(const Frame& request, int reg)
{
    // Stays empty when the request writes elsewhere, is a read, or is too short to hold the value.
    // Callers take an empty list as "not a write to this register".
    std::vector<int> values;
    if (request.size() >= 6 && request[1] == 0x06 && Word(request, 2) == reg)
        values.push_back(Word(request, 4));
    // Function 16 has the first register at byte 2, the count at 4, a byte count at 6 and the
    // values from 7 on. For register 0x2501 in a write of two from 0x2500 the value stands at 7 +
    // 2 * 1 = 9, so at least 11 bytes are needed. A request cut short before that yields nothing,
    // although its range covers the register.
    if (request.size() >= 7 && request[1] == 0x10) {
        const int first = Word(request, 2);
        const int count = Word(request, 4);
        if (reg >= first && reg < first + count && request.size() >= std::size_t(7 + 2 * (reg - first) + 2))
            values.push_back(Word(request, std::size_t(7 + 2 * (reg - first))));
    }
    return values;
}

// The drive took it: an echo of the write, not an exception.
bool Answered(const VirtualDrive::LogEntry& entry)
{
    // An exception comes back with the top bit of the function code set, 0x86 for 0x06, so equal
    // codes mean that the request was carried out. A reply of fewer than two bytes counts as none.
    return entry.reply.size() >= 2 && entry.reply[1] == entry.request[1];
}

// Finds the first visible top-level window of the type. It is called on the user-interface thread
// and its pointer used within the same call, since the window may be closed and deleted before the
// next one. Null when none shows, which the callers take as "not open".
template <typename T>
T* ShownWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<T*>(window); found && found->isVisible())
            return found;
    }
    return nullptr;
}

// Pairs of hex digits with spaces between, such as "01 06 a6 00 00 00" for kLogicStop, so a frame
// named in a fault can be read byte by byte.
QString Hex(const Frame& frame)
{
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(frame.data()), qsizetype(frame.size())).toHex(' '));
}

// Keeps the report to one line a case. A text of more than 100 characters is cut to its first 97
// and three dots, 100 in all; one of exactly 100 stays whole.
QString OneLine(QString text)
{
    text.replace(u'\n', QStringLiteral(" / "));
    text.remove(u'\r');
    return text.size() > 100 ? text.left(97) + QStringLiteral("...") : text;
}

QString Seconds(double s) { return QString::number(s, 'f', 2); }

// A moment from another, "+0.25s" or "-0.10s".
QString Since(std::chrono::steady_clock::duration d)
{
    const double s = std::chrono::duration<double>(d).count();
    return (s >= 0 ? QStringLiteral("+") : QString()) + Seconds(s) + u's';
}

// Polls from the calling thread, 20 ms between looks. The condition is tried before the clock is
// read, so one that holds at once succeeds whatever time is given. A condition that asks the tool
// through OnUi brings its own waiting with it, so the whole may last longer than within.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds within)
{
    const auto giveUp = Clock::now() + within;
    while (!condition()) {
        if (Clock::now() > giveUp)
            return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

// RUN is the Set command whose mask is exactly 0x0001, the bit Running looks at; a Set with
// further bits is passed over. STOP is whatever IsStop says. Null when there is no such button;
// PreparePanel goes on to use both ids, so the panel of a swept tool has to hold the two.
const CommandButton* CommandOf(const PanelToolSettings& panels, bool stop)
{
    for (const CommandButton& button : panels.control.commands) {
        if (stop ? button.IsStop() : (button.op == CommandOp::Set && button.mask == 0x0001))
            return &button;
    }
    return nullptr;
}

// The button of a command on a main window's toolbar.
QWidget* ToolButtonOf(CommandRegistry& commands, unsigned id)
{
    // A command may have more than one action, and the parent tells where an action lives. A
    // hidden toolbar is passed over, as nothing on it can be clicked. Null when the command has no
    // button on a visible toolbar.
    for (QAction* action : commands.Actions(id)) {
        if (auto* bar = qobject_cast<QToolBar*>(action->parent()); bar && bar->isVisible())
            return bar->widgetForAction(action);
    }
    return nullptr;
}

// The menu of the menu bar that holds the command (not a context menu).
QMenu* MenuOf(CommandRegistry& commands, unsigned id, const QMenuBar* bar)
{
    // A menu counts when the bar itself lists its menu action, which leaves out submenus as well
    // as context menus. With no bar given the result is null.
    for (QAction* action : commands.Actions(id)) {
        auto* menu = qobject_cast<QMenu*>(action->parent());
        if (menu && bar && bar->actions().contains(menu->menuAction()))
            return menu;
    }
    return nullptr;
}

// The script answers the dialogs; every message shows on the screen.
class MessagesShown : public ModalHook {
public:
    // Keeps a reference, so the script must outlive the hook. PostLink makes the hook on the stack
    // of its posted call and sets the hook back to null before the object goes out of scope.
    explicit MessagesShown(ModalScript& script)
        : m_script(script)
    {
    }
    std::optional<int> MessageBox(const QString&, const QString&, unsigned) override { return std::nullopt; }
    std::optional<int> Dialog(QWidget* dialog, int templateId) override { return m_script.Dialog(dialog, templateId); }

private:
    ModalScript& m_script;
};

// Answers the dialogs a set-up goes through as a user fills them, by their
// template, and lets every other window show on the screen.
class SetUpAnswers : public ModalHook {
public:
    // Takes the answers by value, so the hook does not hang on the caller's list. RunWriteCase
    // holds it by a shared pointer which the posted call copies, as that call may still be running
    // when the case has given up waiting.
    explicit SetUpAnswers(std::vector<SweepTool::DialogAnswer> answers)
        : m_answers(std::move(answers))
    {
    }
    std::optional<int> MessageBox(const QString&, const QString&, unsigned) override { return std::nullopt; }
    std::optional<int> Dialog(QWidget* dialog, int templateId) override
    {
        // Looked up by template number. A dialog without an answer, or a window that is no
        // CDialog, gets nullopt and shows on the screen for the hand. If two answers name one
        // template the first is used, at each showing of that dialog.
        const auto answer = std::ranges::find(m_answers, templateId, &SweepTool::DialogAnswer::templateId);
        CDialog* dlg = ModalScript::AsDialog(dialog);
        if (answer == m_answers.end() || !dlg)
            return std::nullopt;
        // Filled first, then OK pressed as a button, so the dialog handles its own OK with the
        // fields in place. If that press does not end it, IDCANCEL is returned instead of a
        // result, and the command sees a dialog that was given up.
        ModalScript::Fill(dialog, answer->fills);
        dlg->PressButton(IDOK);
        return dlg->IsEnded() ? dlg->EndResult() : IDCANCEL;
    }

private:
    std::vector<SweepTool::DialogAnswer> m_answers;
};

} // namespace

Sweep::Sweep(SweepTool& tool, VirtualDrive& drive, ModalScript& script, MessageLog& messages, const ToolKeyLog& keys,
             SweepOptions options)
    : m_tool(tool)
    , m_drive(drive)
    , m_script(script)
    , m_messages(messages)
    , m_keys(keys)
    , m_options(std::move(options))
{
    // A note's first sentence says the STOP was not sent; a message that
    // gives the advice after it already leaves that out.
    static const QRegularExpression sentenceEnd(QStringLiteral("[.!](\\s|$)|[。！]"));
    // Each note is cut after its first sentence with the end mark kept: "Not sent. Use the drive's
    // key." becomes "Not sent." A point inside a number such as 0.5 ends nothing, since white
    // space or the end of the text must follow it; the full-width marks need neither. A note
    // without an end mark is kept whole, and an id without text adds none.
    for (const unsigned id : kStopNotSentNotes) {
        const QString note = LoadString(id);
        if (note.isEmpty())
            continue;
        const QRegularExpressionMatch end = sentenceEnd.match(note);
        m_notes.push_back(end.hasMatch() ? note.left(end.capturedStart() + 1) : note);
    }
    if (m_tool.RestartQuestion())
        m_restartQuestion = LoadString(m_tool.RestartQuestion());
    // Sees the requests on their way to the drive, and by returning nullopt leaves the answer to
    // it. m_onRequest is called with m_requestMutex held: a case that sets it to null under the
    // mutex knows that no call is still running, and a callback that sleeps holds back both the
    // answer and that clearing. The callback itself must not lock this mutex again.
    m_drive.AddHandler([this](int, const Frame& request) -> std::optional<Frame> {
        std::lock_guard lock(m_requestMutex);
        if (m_onRequest)
            m_onRequest(request);
        return std::nullopt;
    });
    // The questions the hand answers with no: whether to restart, and whether to read the drive's
    // program. FindOpenMessage compares the start of a message with them and picks the refusing
    // button. An id of 0 or an empty text is left out, since any text starts with an empty one and
    // all messages would then be refused.
    for (const unsigned id : {m_tool.RestartQuestion(), kReadProgramQuestion}) {
        if (const QString question = id ? LoadString(id) : QString(); !question.isEmpty())
            m_declined << question;
    }
    // Options left empty get their defaults from here on, so the rest of the sweep can count on at
    // least one gap, one set of stations and one offset. RunCase needs that when it takes the
    // greatest offset.
    if (m_options.gaps.empty())
        m_options.gaps.assign(std::begin(kHandGapsMs), std::end(kHandGapsMs));
    if (m_options.stations.isEmpty())
        m_options.stations = {QStringLiteral("1"), QStringLiteral("1,2")};
    // Has to come before the offsets are filled in below: copied afterwards, the letters would get
    // the steps of a tenth and kLetterOffsets would go unused. Offsets given by the user serve the
    // letters and the other ways alike.
    m_lettersOffsets = m_options.offsets;
    if (m_lettersOffsets.empty())
        m_lettersOffsets.assign(std::begin(kLetterOffsets), std::end(kLetterOffsets));
    // Steps of a tenth of a second from the failed request: 14 of them from 0.1 to 1.4, or 11 from
    // 0.3 to 1.3 in the short form. The 1e-9 lets the last step through when the added tenths come
    // out a hair above the end, and rounding to hundredths takes that error out of the values
    // kept.
    if (m_options.offsets.empty()) {
        const double from = m_options.shortForm ? 0.3 : 0.1;
        const double to = m_options.shortForm ? 1.3 : 1.4;
        for (double at = from; at <= to + 1e-9; at += 0.1)
            m_options.offsets.push_back(std::round(at * 100) / 100);
    }
}

// Zero kept bytes means that nothing of the answer arrives. The name goes into the line of the
// case, "answer lost" or "answer cut to 3".
QString Sweep::Answer::Name() const
{
    return keptBytes > 0 ? QStringLiteral("cut to %1").arg(keptBytes) : QStringLiteral("lost");
}

// Lists when the press or the keys of a case are made: the offset, the gap between letters, and a
// turn that varies something else from case to case. It goes from the special kinds to the general
// ways, so a kind with moments of its own is settled before its way is looked at. A kind that runs
// once gets a single moment of zeros.
std::vector<Sweep::Moment> Sweep::MomentsOf(const Window& window, Way way) const
{
    std::vector<Moment> moments;
    if (IsOnce(window.kind))
        return {{0, 0, 0}};
    if (window.kind == Kind::Follow) {
        for (std::size_t at = 0; at < std::size(kFollowOffsets); ++at)
            moments.push_back({kFollowOffsets[at], 0, at});
        return moments;
    }
    // The turn is here the position in NextDialogs, and the offset stays 0. CaseName and
    // RunNextCase look the dialog up again by that position, so the list must come out the same at
    // each call.
    if (window.kind == Kind::Next) {
        for (std::size_t dialog = 0; dialog < NextDialogs().size(); ++dialog)
            moments.push_back({0, 0, dialog});
        return moments;
    }
    // These offsets count from the message's appearance and not from the failed request: three for
    // the Write, ten for the others. For the ladder the turn also makes TypeElsewhere change
    // between the shortcut and the letters.
    if (IsElsewhere(way)) {
        const std::span<const double> offsets = IsWrite(window.kind) ? std::span<const double>(kWriteReturnOffsets)
                                                                     : std::span<const double>(kElsewhereOffsets);
        for (std::size_t at = 0; at < offsets.size(); ++at)
            moments.push_back({offsets[at], 0, at});
        return moments;
    }
    if (way != Way::Letters) {
        for (std::size_t at = 0; at < m_options.offsets.size(); ++at)
            moments.push_back({m_options.offsets[at], 0, at});
        return moments;
    }
    // Every offset with every gap. The turn is the sum of the two positions, so neighbours in
    // either direction differ in their answer: offset 0 with gap 1 has turn 1 and a cut answer,
    // offset 1 with gap 1 has turn 2 and a lost one.
    for (std::size_t at = 0; at < m_lettersOffsets.size(); ++at) {
        for (std::size_t gap = 0; gap < m_options.gaps.size(); ++gap)
            moments.push_back({m_lettersOffsets[at], m_options.gaps[gap], at + gap});
    }
    return moments;
}

// With answers named in the options a moment runs once for each name. Otherwise it runs once and
// the turn chooses: turns 0, 1, 2 and 3 give lost, cut to 3, lost and cut to 5, and turn 4 begins
// again with lost.
std::vector<Sweep::Answer> Sweep::AnswersAt(const Moment& moment) const
{
    const std::size_t turn = moment.turn;
    std::vector<Answer> answers;
    // Any name but "cut" means a lost answer. A cut one keeps 3 bytes on even turns and 5 on odd
    // ones.
    for (const QString& name : m_options.answers)
        answers.push_back({name == u"cut" ? kCutTo[turn % std::size(kCutTo)] : 0});
    if (answers.empty())
        answers.push_back({turn % 2 == 0 ? 0 : kCutTo[(turn / 2) % std::size(kCutTo)]});
    return answers;
}

// The names do double duty: the report prints them, and Plan compares them with the ways given in
// the options. A name changed here changes what those options select.
QString Sweep::WayName(Way way)
{
    switch (way) {
    case Way::Click: return QStringLiteral("click");
    case Way::Keys: return QStringLiteral("keys");
    case Way::List: return QStringLiteral("list");
    case Way::ListKeys: return QStringLiteral("list+keys");
    case Way::Toolbar: return QStringLiteral("toolbar");
    case Way::Shortcut: return QStringLiteral("shortcut");
    case Way::Menu: return QStringLiteral("menu");
    case Way::Letters: return QStringLiteral("letters");
    case Way::Elsewhere: return QStringLiteral("elsewhere");
    case Way::ElsewherePointer: return QStringLiteral("elsewhere-pointer");
    case Way::AwayClick: return QStringLiteral("away-click");
    case Way::AwayActivate: return QStringLiteral("away-activate");
    case Way::AwayPointer: return QStringLiteral("away-pointer");
    case Way::BackTitle: return QStringLiteral("back-title");
    case Way::BackAltTab: return QStringLiteral("back-alt-tab");
    case Way::BackSave: return QStringLiteral("back-save");
    case Way::BoxReturn: return QStringLiteral("box-return");
    case Way::BoxClick: return QStringLiteral("box-click");
    case Way::AsideOverride: return QStringLiteral("aside-override");
    case Way::AsideNoInput: return QStringLiteral("aside-no-input");
    case Way::AsideDesktop: return QStringLiteral("aside-desktop");
    case Way::LaunchKeys: return QStringLiteral("launch-keys");
    case Way::FollowKeys: return QStringLiteral("follow-keys");
    case Way::NextClick: return QStringLiteral("next-click");
    case Way::NextTitle: return QStringLiteral("next-title");
    case Way::NextAltTab: return QStringLiteral("next-alt-tab");
    }
    return QString();
}

// Builds the full list for this tool, then narrows it by the options. What enters the list depends
// on what the tool has: a ladder, switches, a graph beside its panel, a shortcut, a toolbar
// button. A window whose ways are all filtered out is dropped, so an entry of the plan has at
// least one way.
std::vector<Sweep::Window> Sweep::Plan() const
{
    std::vector<Window> all;
    // One of the two panel entries is taken, both swept in the same six ways. They differ in the
    // request whose answer fails: the panel's own poll, or the poll of the status window opened
    // from it.
    if (m_tool.ControlSweptAlone())
        all.push_back({Kind::Control, QStringLiteral("control"),
                       {Way::Click, Way::Keys, Way::List, Way::ListKeys, Way::Elsewhere, Way::ElsewherePointer}});
    else
        all.push_back({Kind::ControlStatus, QStringLiteral("control+status"),
                       {Way::Click, Way::Keys, Way::List, Way::ListKeys, Way::Elsewhere, Way::ElsewherePointer}});
    all.push_back({Kind::Keypad, QStringLiteral("keypad"), {Way::Click}});
    // RunSwitchCases uses the first Switch command it finds; this test is what assures it that
    // there is one.
    if (std::ranges::any_of(m_tool.Panels().control.commands,
                            [](const CommandButton& button) { return button.op == CommandOp::Switch; }))
        all.push_back({Kind::Switches, QStringLiteral("switches"), {Way::Click}});
    if (m_tool.GraphBesidePanel())
        all.push_back({Kind::Graph, QStringLiteral("graph"), {Way::Click, Way::Keys}});
    if (m_tool.HasLadder()) {
        // A toolbar button where the tool's toolbar holds Stop.
        const bool button = OnUi([this] {
                                // Actions belong to the user-interface thread and are asked there.
                                // No answer counts as no button, and the Toolbar way then stays
                                // out of the plan.
                                return std::ranges::any_of(m_tool.Commands().Actions(m_tool.StopCommand()),
                                                           [](QAction* action) {
                                                               return qobject_cast<QToolBar*>(action->parent()) != nullptr;
                                                           });
                            }).value_or(false);
        std::vector<Way> ways {Way::Menu, Way::Letters, Way::Elsewhere, Way::ElsewherePointer};
        // Both go in front, and the toolbar, put in last, comes first: a tool with the two runs
        // toolbar, shortcut, menu, letters, elsewhere, elsewhere-pointer. The table at the end
        // keeps this order.
        if (!m_tool.StopShortcut().isEmpty())
            ways.insert(ways.begin(), Way::Shortcut);
        if (button)
            ways.insert(ways.begin(), Way::Toolbar);
        // Behind the monitor's poll, and behind its start; one station
        // linked, and two (the Stop of two asks for its station).
        for (const auto& [kind, name] : {std::pair {Kind::Ladder, QStringLiteral("ladder")},
                                         std::pair {Kind::LadderStart, QStringLiteral("start")}}) {
            // With the default stations this makes four windows: "ladder", "ladder 1,2", "start"
            // and "start 1,2". Prepare links anew when the stations of a window differ from those
            // last linked.
            for (const QString& stations : m_options.stations)
                all.push_back({kind, stations == u"1" ? name : name + u' ' + stations, ways, stations});
        }
        // The Write from the parameter view and from the ladder view.
        all.push_back({Kind::Write, QStringLiteral("write"), {Way::Elsewhere, Way::ElsewherePointer}});
        all.push_back({Kind::WritePlc, QStringLiteral("write plc"), {Way::Elsewhere, Way::ElsewherePointer}});
        // The monitor started at the tool, the user gone elsewhere; the
        // question met on coming back; a message under a hand at work
        // elsewhere.
        all.push_back({Kind::Away, QStringLiteral("away"), {Way::AwayClick, Way::AwayActivate, Way::AwayPointer}});
        all.push_back({Kind::Back, QStringLiteral("back"), {Way::BackTitle, Way::BackAltTab, Way::BackSave}});
        all.push_back({Kind::Boxes, QStringLiteral("boxes"), {Way::BoxReturn, Way::BoxClick}});
        // The Stop's keys at the tool after a click on a window that takes
        // no keyboard; keys by the pointer as the monitor starts.
        all.push_back({Kind::Aside, QStringLiteral("aside"), {Way::AsideOverride, Way::AsideNoInput, Way::AsideDesktop}});
        all.push_back({Kind::Follow, QStringLiteral("follow"), {Way::FollowKeys}});
    }
    // The tool started as keys go elsewhere; the next keys after a dialog
    // answered back at the tool.
    all.push_back({Kind::Launch, QStringLiteral("launch"), {Way::LaunchKeys}});
    all.push_back({Kind::Next, QStringLiteral("next"), {Way::NextClick, Way::NextTitle, Way::NextAltTab}});

    std::vector<Window> plan;
    for (Window window : all) {
        // A ladder window is chosen by its name, with or without its stations.
        const QString chosenAs = window.name.section(u' ', 0, 0);
        // With no windows named, the full form takes them all and the short form just the first
        // that keeps a way, since plan is empty until then. Named windows compare by their first
        // word, so "ladder" brings "ladder 1,2" along and "write" brings "write plc".
        const bool chosen = m_options.windows.isEmpty() ? !m_options.shortForm || plan.empty()
                                                        : m_options.windows.contains(chosenAs);
        if (!chosen)
            continue;
        // Ways named in the options override the short form's choice of click and keys, so a short
        // run can still be aimed at another way: the second filter then works on the window's full
        // list.
        if (m_options.shortForm && m_options.ways.isEmpty())
            std::erase_if(window.ways, [](Way way) { return way != Way::Click && way != Way::Keys; });
        if (!m_options.ways.isEmpty())
            std::erase_if(window.ways, [this](Way way) { return !m_options.ways.contains(WayName(way)); });
        if (!window.ways.empty())
            plan.push_back(window);
    }
    return plan;
}

// Gives the frame whose answer is lost for a kind, and whose presence on the line shows that the
// window polls. Where a poll is made of several requests the first stands for it, so the keypad's
// and the graph's lists must not be empty. A kind without a poll gets an empty frame, which
// StartsWith would match with any request, so such a kind is not to be waited for.
Sweep::Frame Sweep::PollRequest(Kind kind) const
{
    switch (kind) {
    case Kind::Control: return ReadRequest(CMonitorControlDlg::kCommandRegister, 1);
    case Kind::ControlStatus: return ReadRequest(0x2520, m_tool.Panels().status.status.pollCount);
    case Kind::Keypad: {
        const KeypadRead& first = m_tool.Panels().keypad.poll.front();
        return ReadRequest(first.reg, first.count);
    }
    case Kind::Graph: {
        const GraphRequest& first = m_tool.Graph().requests.front();
        return ReadRequest(first.reg, first.count);
    }
    case Kind::Ladder: return ReadRequest(kLogicRunState, 1);
    default: return {};
    }
}

// For the monitor's start the answer lost is that of the write of 1 to the run state, which the
// hand brings about. For the other kinds the poll itself fails, so the failure comes while the
// user does nothing.
Sweep::Frame Sweep::FailedRequest(Kind kind) const
{
    return kind == Kind::LadderStart ? WriteRequest(kLogicRunState, 1) : PollRequest(kind);
}

// What must be seen on the line again after a STOP was taken and the messages were closed; RunCase
// reports a frame that does not come back. The graph is watched together with its panel, since one
// poll may go on while the other has stopped.
std::vector<Sweep::Frame> Sweep::PollsGoingOn(Kind kind) const
{
    switch (kind) {
    case Kind::Graph: return {PollRequest(Kind::Graph), PollRequest(Kind::Control)};
    case Kind::Ladder:
    case Kind::LadderStart: return {}; // a Stop taken ends the monitor, or leaves it unstarted
    default: return {PollRequest(kind)};
    }
}

// Read from the simulated drive's registers and not from what the tool shows, so it tells what the
// drive was made to do. Logic runs at any value but 0; the motor runs while bit 0x0001 of the
// command word is set.
bool Sweep::Running(bool logic) const
{
    return logic ? m_drive.Register(kStation, kLogicRunState) != 0
                 : (m_drive.Register(kStation, kCommandWord) & 0x0001) != 0;
}

bool Sweep::WaitForRunning(bool logic, std::chrono::milliseconds within) const
{
    return WaitUntil([&] { return Running(logic); }, within);
}

// Looks through the drive's log at each try for a request received at or after since. Called with
// Clock::now() it asks whether the window is still polling: a poll logged a moment earlier does
// not count.
bool Sweep::WaitForPoll(const Frame& prefix, Clock::time_point since, std::chrono::milliseconds within) const
{
    return WaitUntil(
        [&] {
            const auto log = m_drive.Log();
            return std::ranges::any_of(log, [&](const VirtualDrive::LogEntry& entry) {
                return entry.received >= since && StartsWith(entry.request, prefix);
            });
        },
        within);
}

// The hook is set and taken back within one call on the user-interface thread, so the script
// answers the dialogs of this link and not those of a later command. m_linked changes after a
// success alone, so a failed link is not remembered as the wanted one.
bool Sweep::Relink(const QString& stations, QString* why)
{
    const QString port = QString::fromStdString(m_drive.PortPath());
    const std::optional<bool> linked = OnUi(
        [this, port, stations] {
            SetModalHook(&m_script);
            const bool ok = m_tool.Link(m_script, port, stations);
            SetModalHook(nullptr);
            return ok;
        },
        20s);
    if (!linked.value_or(false)) {
        *why = QStringLiteral("the tool did not link again");
        return false;
    }
    m_linked = stations;
    return true;
}

void Sweep::CloseWindows()
{
    // Each one open is asked once a round: one that stays (a window that
    // only stops on Cancel) keeps none of the others open.
    for (int round = 0; round < 4; ++round) {
        // The windows are collected first and cancelled after, since cancelling the control panel
        // may take its status or graph window with it; the guarded pointers then read as null and
        // are passed over. The cast holds because just the tool's four dialog classes are
        // collected.
        const std::optional<int> left = OnUi([] {
            std::vector<QPointer<QWidget>> open;
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (window->isVisible()
                    && (qobject_cast<CMonitorControlDlg*>(window) || qobject_cast<CKeyPadDlg*>(window)
                        || qobject_cast<CMonitorStatusDlg*>(window) || qobject_cast<CGraphMonitorDlg*>(window)))
                    open.emplace_back(window);
            }
            for (const QPointer<QWidget>& window : open) {
                if (window && window->isVisible())
                    static_cast<CDialog*>(window.data())->OnCancel();
            }
            return int(std::ranges::count_if(open, [](const QPointer<QWidget>& window) {
                return window && window->isVisible();
            }));
        });
        // Up to four rounds with 0.1 s between them, ended when nothing of the list is left
        // showing. A tool that does not answer counts as none left and ends the rounds too.
        if (left.value_or(0) == 0)
            break;
        std::this_thread::sleep_for(100ms);
    }
}

// There are two kinds of nothing: an empty optional says that the tool's thread did not answer in
// time, a result without a window says that it answered and no message is open. CloseMessages
// reports the first and is done at the second. What the hand needs is read in one call, so text,
// times and button belong to the same message.
std::optional<Sweep::OpenMessage> Sweep::FindOpenMessage(std::chrono::milliseconds within) const
{
    return OnUi(
        [this] {
            OpenMessage found;
            // A message, or a Stop's question for its station (answered
            // with the one it offers).
            QWidget* message = MessageLog::OpenMessage();
            // A message goes before the station dialog. For the dialog station is set, and
            // CloseMessages then waits a fixed time instead of counting from the logged moment of
            // exposure.
            auto* dialog = qobject_cast<CDialog*>(QApplication::activeModalWidget());
            if (!message && dialog && dialog->isVisible() && dialog->TemplateId() == kStationDialog)
                message = dialog;
            if (!message)
                return found;
            found.window = message;
            found.station = !MessageLog::IsMessage(message);
            found.text = MessageLog::TextOf(message);
            if (const std::optional<MessageLog::Shown> logged = m_messages.ShownIn(message)) {
                found.shown = logged->shown;
                found.exposed = logged->exposed;
            }
            // Compared by the beginning of the text, since a note may be added behind a question
            // while it shows.
            found.declined = std::ranges::any_of(m_declined, [&found](const QString& question) {
                return found.text.startsWith(question);
            });
            // For a question to be refused, a button with a reject or no role is taken, the last
            // such one; otherwise, or if there is none, the default button and then the first. A
            // dialog of the tool's own has Cancel or OK by its id. If none of these gives a
            // button, any push button found in the window serves.
            QAbstractButton* button = nullptr;
            if (auto* box = qobject_cast<QMessageBox*>(message)) {
                for (QAbstractButton* each : box->buttons()) {
                    const QMessageBox::ButtonRole role = box->buttonRole(each);
                    if (found.declined && (role == QMessageBox::RejectRole || role == QMessageBox::NoRole))
                        button = each;
                }
                if (!button)
                    button = box->defaultButton() ? box->defaultButton() : box->buttons().value(0);
            } else if (auto* asked = qobject_cast<CDialog*>(message)) {
                button = qobject_cast<QAbstractButton*>(asked->GetDlgItem(found.declined ? IDCANCEL : IDOK));
            }
            if (!button)
                button = message->findChild<QPushButton*>();
            if (button)
                found.button = SpotOf(button);
            return found;
        },
        within);
}

// Closes one message as a user does: up to two clicks on its button, then a key, and the window
// closed by code if these fail, with a problem noted for the report. The time of each press goes
// into clicks just before the press is made, so a message does not seem to close before the hand
// moved.
void Sweep::CloseByHand(const OpenMessage& open, std::vector<Clock::time_point>* clicks, QStringList* problems)
{
    // Gone once its window is (a message shown next by the same code may
    // take the same place in memory), as the message log saw it go: the
    // tool's thread may be in a request by then. A Stop's question is
    // asked of the tool; one that does not answer is past it.
    const auto gone = [this, &open] {
        if (open.shown)
            return m_messages.Gone(*open.shown);
        return OnUi([window = open.window] { return !window || !window->isVisible(); }, 500ms).value_or(true);
    };
    // A popup left open (a menu opened over the message) takes the first
    // click to close itself: a hand closes it first.
    if (OnUi([] { return QApplication::activePopupWidget() != nullptr; }).value_or(false)) {
        XScreen::Keys({QStringLiteral("Escape")});
        WaitUntil([] { return !OnUi([] { return QApplication::activePopupWidget() != nullptr; }).value_or(true); }, 500ms);
    }
    // Asked once more after the popup: the message may have gone in the meantime, and a click
    // would then land on whatever lies beneath it.
    if (gone())
        return;
    OpenMessage now = open;
    std::optional<QPoint> at;
    // The second try reads the message again. If another one has taken its place the function
    // returns and leaves the newcomer to the caller's next round, so a click meant for one message
    // does not answer the next.
    for (int click = 0; click < 2; ++click) {
        // Where its button is now: a note added while it shows moves it.
        if (click > 0) {
            const std::optional<OpenMessage> again = FindOpenMessage(500ms);
            if (!again || again->window != open.window)
                return;
            now = *again;
        }
        // No point means that the button is not on the screen at the moment. The click is then
        // left out and not recorded, but the wait is kept, and the key below still gets its turn.
        at = m_screen.Native(now.button);
        if (at) {
            clicks->push_back(Clock::now());
            XScreen::ClickAimed(*at);
        }
        if (WaitUntil(gone, 1500ms))
            return;
    }
    // A question said no to is never answered yes by the harness's key.
    clicks->push_back(Clock::now());
    XScreen::Keys({open.declined ? QStringLiteral("Escape") : QStringLiteral("Return")});
    if (WaitUntil(gone, 1500ms))
        return;
    *problems << QStringLiteral("harness: a message would not close by a click on its button or a key (\"%1\"; clicked at %2,"
                                " %3 there; the X focus at %4)")
                     .arg(OneLine(open.text))
                     .arg(at ? QStringLiteral("%1,%2").arg(at->x()).arg(at->y()) : QStringLiteral("no point"))
                     .arg(at ? m_screen.DescribeWindowAt(*at) : QStringLiteral("nothing"))
                     .arg(m_screen.DescribeFocus());
    // The last means, so that one stuck message does not spoil the cases after it. It is not added
    // to clicks, since no hand made it. The guarded pointer covers a window that has gone by now.
    OnUi([window = open.window] {
        if (window)
            window->close();
        return true;
    });
}

// Closes what is open one after another, six rounds at most, and returns the moments of the hand's
// presses. RunCase calls it twice with a pause between, since the tool, once a message is closed,
// may go on and show a new one.
std::vector<Sweep::Clock::time_point> Sweep::CloseMessages(QStringList* problems)
{
    std::vector<Clock::time_point> clicks;
    for (int round = 0; round < 6; ++round) {
        // Five seconds, since the tool's thread may be in a request that has to time out first.
        // The looks further down, with a message known to be up, get half a second each.
        std::optional<OpenMessage> open = FindOpenMessage(5s);
        if (!open) {
            *problems << QStringLiteral("harness: the tool did not answer while a message was to be closed");
            return clicks;
        }
        if (!open->window)
            return clicks;
        // A message shown within a failure takes no press in its first
        // moment (one just appearing, a window manager may still place):
        // the hand reads it first.
        if (open->station) {
            std::this_thread::sleep_for(kMessageUnseen + kReaction);
        } else {
            // Waits about a second, 50 looks with 20 ms between them, for the message to be
            // exposed. One that goes meanwhile uses up the round. One still not exposed after that
            // is closed all the same, without the time for reading it.
            for (int look = 0; look < 50 && open && open->window && !open->exposed; ++look) {
                std::this_thread::sleep_for(20ms);
                open = FindOpenMessage(500ms);
            }
            if (!open || !open->window)
                continue;
            if (open->exposed)
                std::this_thread::sleep_until(*open->exposed + kMessageUnseen + kReaction);
        }
        CloseByHand(*open, &clicks, problems);
        // A second message may follow the first.
        std::this_thread::sleep_for(300ms);
    }
    return clicks;
}

// Tells whether a click at the spot would reach its window, and makes room if not: first the
// window is raised, then the tool's other windows are moved off it, with a new look after each
// step. Windows of other programs are not moved; one that stays on top leaves the result false,
// and why names it.
bool Sweep::Uncovered(const WindowSpot& spot, QString* why)
{
    const auto shows = [this, &spot] {
        const std::optional<QPoint> at = m_screen.Native(spot);
        return at && m_screen.WindowAt(*at) == spot.window;
    };
    if (shows())
        return true;
    // Another window of the tool lies over it: a user brings the window up
    // first (a message closed may leave its owner on top, a slow desktop
    // more often).
    OnUi([&spot] {
        // find gives null when the window has gone since it was measured. Nothing is raised then,
        // and the looks that follow run out.
        if (QWidget* top = QWidget::find(spot.window))
            top->raise();
        return true;
    });
    if (WaitUntil(shows, 500ms))
        return true;
    // Else (placed beside a window that left it too little room) the
    // other is moved off it, as a user would.
    OnUi([&spot] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            // Hidden windows, the window itself and open popups stay where they are. A list or
            // menu held open for the case would be of no use at another place.
            if (!window->isVisible() || window->winId() == spot.window || window->windowType() == Qt::Popup)
                continue;
            const QRect frame = window->frameGeometry();
            QWidget* top = QWidget::find(spot.window);
            const QPoint at = top ? top->mapToGlobal(spot.logical.toPoint()) : QPoint();
            if (!top || !frame.contains(at))
                continue;
            // Off the spot's whole window (its other buttons are clicked
            // too), to a side with room for it; with none, just right of
            // the spot, partly off the screen.
            const QRect area = top->screen()->availableGeometry();
            const QRect owner = top->frameGeometry();
            // Tried in the order right, left, below, above, each place touching the owner; right()
            // is the last column inside it, so one more is the first free one. An owner from x 100
            // to 499 puts the other window at 500 on its right. On its left a frame 300 wide would
            // begin at -200, which a screen beginning at 0 turns down.
            const QPoint places[] = {{owner.right() + 1, frame.top()},
                                     {owner.left() - frame.width(), frame.top()},
                                     {frame.left(), owner.bottom() + 1},
                                     {frame.left(), owner.top() - frame.height()}};
            const auto fits = std::ranges::find_if(
                places, [&](const QPoint& place) { return area.contains(QRect(place, frame.size())); });
            window->move(fits != std::end(places) ? *fits : QPoint(at.x() + 40, frame.top()));
        }
        return true;
    });
    if (WaitUntil(shows, 1s))
        return true;
    const std::optional<QPoint> at = m_screen.Native(spot);
    *why = QStringLiteral("another window covers the button (0x%1 expected, %2 there)")
               .arg(spot.window, 0, 16)
               .arg(at ? m_screen.DescribeWindowAt(*at) : QStringLiteral("gone"));
    return false;
}

// Cancels the modal dialog in front, unless it is a message, by code and not by hand. It takes one
// dialog a call, so RunNextCase calls it in a loop. Messages are left to CloseMessages, which
// records the clicks the verdict is given.
void Sweep::CloseLeftDialogs()
{
    OnUi([] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()); dialog && !MessageLog::IsMessage(dialog))
            dialog->reject();
        return true;
    });
}

// Brings the tool from whatever the last case left to the starting state of this window, and
// returns where to click. The order matters: another kind's windows go first, then messages,
// dialogs and popups, since a modal window left open would hold up the link and the commands that
// follow. On failure why tells what went wrong, and Run may try the case again.
std::optional<Sweep::Spots> Sweep::Prepare(const Window& window, Way way, QString* why)
{
    // Another window's set-up leaves nothing of its own open.
    if (m_open && *m_open != window.kind)
        CloseWindows();
    // Noted before the set-up begins, so one that fails half way still counts as this kind's, and
    // what it opened is closed when another kind comes.
    m_open = window.kind;
    QStringList problems;
    CloseMessages(&problems);
    CloseLeftDialogs();
    if (OnUi([] { return QApplication::activePopupWidget() != nullptr; }).value_or(false)) {
        XScreen::Keys({QStringLiteral("Escape")});
        std::this_thread::sleep_for(200ms);
    }
    // A link to the same stations is kept from case to case. A tool that has lost its link, or one
    // linked for another window's stations, is linked again before anything is opened, as the
    // windows poll over this link.
    if ((!m_tool.IsLinked() || m_linked != window.stations) && !Relink(window.stations, why))
        return std::nullopt;
    switch (window.kind) {
    case Kind::Control:
    case Kind::ControlStatus:
    case Kind::Graph: return PreparePanel(window, way, why);
    case Kind::Keypad: return PrepareKeypad(why);
    case Kind::Ladder:
    case Kind::LadderStart: return PrepareLadder(window, way, why);
    case Kind::Write:
    // The Write is given as a command and answered by the hand at whatever messages it shows, so
    // no spot has to be known beforehand. An empty Spots just says that the set-up is done.
    case Kind::WritePlc: return PrepareWrite(window, why) ? std::optional(Spots {}) : std::nullopt;
    case Kind::Away:
    case Kind::Back:
    case Kind::Aside:
    case Kind::Follow: return PrepareLadder(window, way, why);
    case Kind::Boxes:
    case Kind::Launch:
    case Kind::Next: {
        // The Link drops the link a monitor polls (as the launched tool
        // takes it), a Read or a save waits for it.
        if (Monitoring() && (!ToggleMonitor() || Monitoring())) {
            *why = QStringLiteral("the ladder monitor does not end");
            return std::nullopt;
        }
        const std::optional<QPoint> frameAt = MainWindowFrameSpot();
        if (!frameAt) {
            *why = QStringLiteral("the main window is not on the screen");
            return std::nullopt;
        }
        return ActivateMainWindow(*frameAt, why) ? std::optional(Spots {*frameAt, std::nullopt}) : std::nullopt;
    }
    // The switches have a run function of their own, which Run calls without coming through here.
    // Reaching this point gives no spots and so no case.
    case Kind::Switches: break;
    }
    return std::nullopt;
}

// Shows the window of class T by its command, or finds it open already. True means that it is
// visible, even if its place was still changing when the wait for it to settle ran out.
template <typename T>
bool Sweep::OpenWindow(unsigned command)
{
    const auto shown = [] { return OnUi([] { return ShownWindow<T>() != nullptr; }).value_or(false); };
    if (shown())
        return true;
    OnUi([this] { return m_tool.ShowLadder(false); });
    // A modal one's loop runs till it closes: posted, not waited for.
    PostToUi([this, command] { m_tool.RunCommand(command); });
    if (!WaitUntil(shown, 3s))
        return false;
    // Clicked where the window manager has put it, not where it first
    // appeared (a slow desktop moves it a moment later).
    const WId window = OnUi([] {
                           T* found = ShownWindow<T>();
                           return found ? found->winId() : WId(0);
                       }).value_or(0);
    std::optional<QPoint> last;
    // Two looks in a row must find the window's origin at the same point, and the window manager
    // must have placed it. A look that finds no point does not count as steady, so two in a row
    // without one do not end the wait.
    WaitUntil(
        [&] {
            const std::optional<QPoint> at = m_screen.Native({window, {}, 1});
            const bool steady = at && at == last && m_screen.Placed(window);
            last = at;
            return steady;
        },
        2s);
    return true;
}

// Ends with the motor running from a click on RUN, the panel polling and, for the two list ways,
// the station list held open. It goes from the poll to the buttons to the run, so why names the
// first thing that failed. The point of STOP is returned for Press to click.
std::optional<Sweep::Spots> Sweep::PreparePanel(const Window& window, Way way, QString* why)
{
    m_drive.TakeCommandsFromLink(kStation);
    const auto open = [this] { return OpenWindow<CMonitorControlDlg>(m_tool.ControlCommand()); };
    if (!open()) {
        *why = QStringLiteral("the control panel did not open");
        return std::nullopt;
    }
    const Frame panelPoll = PollRequest(Kind::Control);
    if (!WaitForPoll(panelPoll, Clock::now(), 600ms)) {
        // A poll a failure stopped polls again once the panel is opened anew.
        CloseWindows();
        // Tried once more with the windows opened anew, then given up. The wait starts from now
        // each time, so a poll sent before the windows were closed is not taken for a new one.
        if (!open() || !WaitForPoll(panelPoll, Clock::now(), 600ms)) {
            *why = QStringLiteral("the control panel does not poll");
            return std::nullopt;
        }
    }
    if (window.kind == Kind::ControlStatus || window.kind == Kind::Graph) {
        const bool status = window.kind == Kind::ControlStatus;
        const Frame poll = PollRequest(window.kind);
        // Opens the status or graph window from the panel if it is not up, and starts its poll. It
        // runs on the user-interface thread, as it calls the dialogs' own methods. Its result
        // tells whether the window exists; whether it polls is seen on the line afterwards.
        const auto start = [this, status] {
            return OnUi([status] {
                       auto* panel = ShownWindow<CMonitorControlDlg>();
                       if (!panel)
                           return false;
                       if (status) {
                           if (!panel->m_pStatusDlg || !panel->m_pStatusDlg->isVisible())
                               panel->OnShowStatus();
                           if (panel->m_pStatusDlg)
                               panel->m_pStatusDlg->OnStart();
                           return panel->m_pStatusDlg != nullptr;
                       }
                       if (!panel->m_pGraphDlg || !panel->m_pGraphDlg->isVisible())
                           panel->OnGraph();
                       if (panel->m_pGraphDlg)
                           panel->m_pGraphDlg->OnStart();
                       return panel->m_pGraphDlg != nullptr;
                   })
                .value_or(false);
        };
        // A window still polling from the case before is left as it is. After a start the wait is
        // longer, 1.5 s against 0.6 s, as the window may have to open first.
        if (!WaitForPoll(poll, Clock::now(), 600ms) && (!start() || !WaitForPoll(poll, Clock::now(), 1500ms))) {
            *why = status ? QStringLiteral("the status window does not poll") : QStringLiteral("the graph does not poll");
            return std::nullopt;
        }
    }

    const CommandButton* run = CommandOf(m_tool.Panels(), false);
    const CommandButton* stop = CommandOf(m_tool.Panels(), true);
    struct PanelSpots {
        WindowSpot run, stop, list;
    };
    const std::optional<PanelSpots> spots = OnUi([run, stop]() -> PanelSpots {
        auto* panel = ShownWindow<CMonitorControlDlg>();
        if (!panel)
            return {};
        return {SpotOf(panel->GetDlgItem(run->id)), SpotOf(panel->GetDlgItem(stop->id)), SpotOf(panel->m_cbStation)};
    });
    // Both buttons are freed before their points are read and before RUN is clicked. RUN is needed
    // for the set-up, STOP for the press under test, which Press makes at the point returned
    // without looking again at what lies there.
    if (spots && (!Uncovered(spots->stop, why) || !Uncovered(spots->run, why)))
        return std::nullopt;
    const std::optional<QPoint> runAt = spots ? m_screen.Native(spots->run) : std::nullopt;
    const std::optional<QPoint> stopAt = spots ? m_screen.Native(spots->stop) : std::nullopt;
    const std::optional<QPoint> listAt = spots ? m_screen.Native(spots->list) : std::nullopt;
    if (!runAt || !stopAt || !listAt) {
        *why = QStringLiteral("the control panel's buttons are not on the screen");
        return std::nullopt;
    }
    // A STOP can be judged only against a motor that runs, so the case begins by running it. The
    // drive's own register has to confirm it within 1.5 s.
    XScreen::ClickAimed(*runAt);
    if (!WaitForRunning(false, 1500ms)) {
        *why = QStringLiteral("the drive did not run after a click on RUN");
        return std::nullopt;
    }
    // The Tab and space typed later start from the button that has the focus. If the click on RUN
    // did not leave the focus there, the keys would press something else and the case would tell
    // nothing, so the set-up counts as failed. The list ways and the plain click do not need this.
    if (way == Way::Keys || way == Way::Elsewhere) {
        const bool focused = OnUi([run] {
                                 auto* panel = ShownWindow<CMonitorControlDlg>();
                                 return panel && QApplication::focusWidget() == panel->GetDlgItem(run->id);
                             }).value_or(false);
        if (!focused) {
            *why = QStringLiteral("RUN has not the focus after its click");
            return std::nullopt;
        }
    }
    // Opened last and left open, since the press under test is made while the list holds the mouse
    // and the keys. Prepare closes such a popup again before the next case.
    if (way == Way::List || way == Way::ListKeys) {
        XScreen::ClickAimed(*listAt);
        if (!WaitUntil([] { return OnUi([] { return QApplication::activePopupWidget() != nullptr; }).value_or(false); },
                       1s)) {
            *why = QStringLiteral("the station list did not open");
            return std::nullopt;
        }
    }
    return Spots {*stopAt, std::nullopt};
}

// The counterpart of the panel's set-up for a keypad whose keys are areas of one picture and not
// buttons. RUN is clicked and must set the drive running; the point of STOP is returned for the
// press under test.
std::optional<Sweep::Spots> Sweep::PrepareKeypad(QString* why)
{
    m_drive.TakeCommandsFromLink(kStation);
    const auto open = [this] { return OpenWindow<CKeyPadDlg>(m_tool.KeypadCommand()); };
    const Frame poll = PollRequest(Kind::Keypad);
    if (!open() || !WaitForPoll(poll, Clock::now(), 800ms)) {
        CloseWindows();
        if (!open() || !WaitForPoll(poll, Clock::now(), 800ms)) {
            *why = QStringLiteral("the keypad does not poll");
            return std::nullopt;
        }
    }
    struct KeySpots {
        WindowSpot run, stop;
        bool found = false;
    };
    const std::optional<KeySpots> keys = OnUi([] {
        KeySpots spots;
        auto* keypad = ShownWindow<CKeyPadDlg>();
        if (!keypad)
            return spots;
        for (const KeypadKey& key : keypad->Tool().keys) {
            if (key.action != KeyAction::Run)
                continue;
            // The key with the Run action gives the id, the hot area with that id gives the place,
            // and the middle of its rectangle is clicked. Without such an area found stays false,
            // and the set-up fails instead of clicking at an empty spot.
            for (const KeypadHotArea& hot : keypad->Tool().hotAreas) {
                if (hot.command == key.id) {
                    const QRect area(QPoint(hot.area.left, hot.area.top), QPoint(hot.area.right, hot.area.bottom));
                    spots.run = SpotOf(keypad->Picture(), area.center());
                    spots.found = true;
                }
            }
        }
        // STOP is kept as a region, so the middle of its bounding box is used, in the coordinates
        // of the same picture as RUN's.
        spots.stop = SpotOf(keypad->Picture(), keypad->StopRegion().boundingRect().center());
        return spots;
    });
    if (keys && keys->found && !Uncovered(keys->stop, why))
        return std::nullopt;
    const std::optional<QPoint> runAt = keys && keys->found ? m_screen.Native(keys->run) : std::nullopt;
    const std::optional<QPoint> stopAt = keys ? m_screen.Native(keys->stop) : std::nullopt;
    if (!runAt || !stopAt) {
        *why = QStringLiteral("the keypad's keys are not on the screen");
        return std::nullopt;
    }
    XScreen::ClickAimed(*runAt);
    if (!WaitForRunning(false, 1500ms)) {
        *why = QStringLiteral("the drive did not run after a click on the keypad's RUN");
        return std::nullopt;
    }
    return Spots {*stopAt, std::nullopt};
}

// Shows the ladder view, brings the monitor into the state the kind needs, makes the main window
// active and returns where the way begins. Spots.stop is the first thing to click; Spots.item,
// given for the two menu ways, is the point of Stop inside the open menu.
std::optional<Sweep::Spots> Sweep::PrepareLadder(const Window& window, Way way, QString* why)
{
    // The logic takes the run commands, as the monitor needs.
    m_drive.SetRegister(kStation, VirtualDrive::kRunSourceRegister, VirtualDrive::kRunSourcePlc);
    if (!OnUi([this] { return m_tool.ShowLadder(true); }).value_or(false)) {
        *why = QStringLiteral("the ladder view did not show");
        return std::nullopt;
    }
    const Frame poll = PollRequest(Kind::Ladder);
    const auto monitoring = [this] { return Monitoring(); };
    const auto monitor = [this] { return ToggleMonitor(); };
    // In these kinds the case itself starts the monitor by hand. Ladder and Aside, which come here
    // too, need it running and polling already.
    const bool startToCome = window.kind == Kind::LadderStart || window.kind == Kind::Away || window.kind == Kind::Back
                             || window.kind == Kind::Follow;
    if (startToCome) {
        // The start to come is the hand's: no monitor runs, nor any logic.
        if (monitoring() && (!monitor() || monitoring())) {
            *why = QStringLiteral("the ladder monitor does not end");
            return std::nullopt;
        }
        // Both stations, since the window may be linked with 1 and 2. A run state of 1 left by an
        // earlier case would let the logic count as running before the start to come has been
        // made.
        for (const int station : {1, 2})
            m_drive.SetRegister(station, kLogicRunState, 0);
    } else {
        // A monitor that is on but sends no poll is ended and started anew. The same command does
        // both, so Monitoring is asked after it to learn which way it went, and the line is
        // watched for 3 s for the poll.
        if (!monitoring() || !WaitForPoll(poll, Clock::now(), 600ms)) {
            if (monitoring())
                monitor(); // ends it
            if (!monitor() || !monitoring() || !WaitForPoll(poll, Clock::now(), 3s)) {
                *why = QStringLiteral("the ladder monitor does not poll");
                return std::nullopt;
            }
        }
        // A Stop taken by the drive shows as a change away from this state, so a case whose logic
        // does not run yet would have nothing to stop.
        if (!WaitForRunning(true, 1s)) {
            *why = QStringLiteral("the drive's logic does not run");
            return std::nullopt;
        }
    }

    struct LadderSpots {
        WindowSpot button, title;
        bool found = false;
    };
    // A tool without a toolbar button leaves that spot empty, which matters further down for the
    // Toolbar way alone. The menu bar and the menu holding Stop are needed for each way, those
    // that do not open it included.
    const std::optional<LadderSpots> found = OnUi([this] {
        LadderSpots spots;
        QWidget* main = m_tool.MainWindow();
        QWidget* button = ToolButtonOf(m_tool.Commands(), m_tool.StopCommand());
        auto* bar = main ? main->findChild<QMenuBar*>() : nullptr;
        QMenu* menu = MenuOf(m_tool.Commands(), m_tool.StopCommand(), bar);
        if (!main || !menu || !bar)
            return spots;
        if (button)
            spots.button = SpotOf(button);
        spots.title = SpotOf(bar, bar->actionGeometry(menu->menuAction()).center());
        spots.found = true;
        return spots;
    });
    const std::optional<QPoint> buttonAt = found && found->found ? m_screen.Native(found->button) : std::nullopt;
    const std::optional<QPoint> titleAt = found && found->found ? m_screen.Native(found->title) : std::nullopt;
    const std::optional<QPoint> frameAt = MainWindowFrameSpot();
    if ((way == Way::Toolbar && !buttonAt) || !titleAt || !frameAt) {
        *why = QStringLiteral("the Stop command's button or menu is not on the screen");
        return std::nullopt;
    }
    // Keys and the menu bar are the active window's.
    if (!ActivateMainWindow(*frameAt, why))
        return std::nullopt;
    switch (way) {
    case Way::Toolbar:
        // Looked at after the main window was made active, since that may change what lies on top
        // of the button.
        if (!Uncovered(found->button, why))
            return std::nullopt;
        return Spots {*buttonAt, std::nullopt};
    case Way::Menu:
    case Way::Letters: {
        // Where the menu shows its Stop: opened once and closed again.
        XScreen::ClickAimed(*titleAt);
        // Where its Stop shows, read while it is open: the menu's window
        // is made anew each time it opens.
        std::optional<QPoint> itemAt;
        WaitUntil(
            [&] {
                // Gives nothing until the menu is visible, then the middle of Stop's entry. The
                // command may have further actions, on a toolbar for one, so the one whose parent
                // is this menu is taken.
                const auto item = OnUi([this]() -> std::optional<WindowSpot> {
                           QWidget* main = m_tool.MainWindow();
                           QMenu* menu = MenuOf(m_tool.Commands(), m_tool.StopCommand(),
                                                main ? main->findChild<QMenuBar*>() : nullptr);
                           if (!menu || !menu->isVisible())
                               return std::nullopt;
                           for (QAction* action : m_tool.Commands().Actions(m_tool.StopCommand())) {
                               if (action->parent() == menu)
                                   return SpotOf(menu, menu->actionGeometry(action).center());
                           }
                           return std::nullopt;
                       })
                           .value_or(std::nullopt);
                itemAt = item ? m_screen.Native(*item) : std::nullopt;
                return itemAt.has_value();
            },
            2s);
        // Sent whether or not the entry was found, so that the case starts with no menu open and a
        // set-up that failed does not leave one to the next try.
        XScreen::Keys({QStringLiteral("Escape")});
        if (!itemAt) {
            *why = QStringLiteral("the menu holding Stop did not open");
            return std::nullopt;
        }
        WaitUntil([this] { return !OnUi([] { return QApplication::activePopupWidget() != nullptr; }).value_or(true); }, 1s);
        // The Menu way clicks the title first and later the item. The letters click nothing, so
        // their first spot is just the frame's, and RunCase learns from m_menus afterwards whether
        // their menu showed.
        return Spots {way == Way::Menu ? *titleAt : *frameAt, *itemAt};
    }
    default: return Spots {*frameAt, std::nullopt};
    }
}

// Reads the ladder view's own flag on the user-interface thread. False also when the tool has no
// ladder view or does not answer in time.
bool Sweep::Monitoring() const
{
    return OnUi([this] {
               const CPlcView* view = m_tool.LadderView();
               return view && view->m_bMonitoring;
           })
        .value_or(false);
}

// One command starts or ends the monitor, whichever applies. True means that the command ran to
// its end, not that the monitor changed, so callers ask Monitoring as well. The script gets the
// ladder's answers before the command, since the dialogs come up while RunCommand is still
// running.
bool Sweep::ToggleMonitor()
{
    // Its dialogs answered as a user answers them.
    return OnUi(
               [this] {
                   SetModalHook(&m_script);
                   m_tool.AnswerLadderDialogs(m_script);
                   m_tool.RunCommand(m_tool.MonitorCommand());
                   SetModalHook(nullptr);
                   return true;
               },
               20s)
        .value_or(false);
}

// Measured anew at each call, since the window may have been moved or resized. The point lies 20
// pixels from the right end of the status bar at half its height, or, in a tool without one, 5
// pixels in from the window's corner.
std::optional<QPoint> Sweep::MainWindowFrameSpot() const
{
    const std::optional<WindowSpot> spot = OnUi([this]() -> std::optional<WindowSpot> {
                                               QWidget* main = m_tool.MainWindow();
                                               if (!main)
                                                   return std::nullopt;
                                               // Where a click only makes the window active: the status bar's end.
                                               QWidget* status = main->findChild<QStatusBar*>();
                                               return status ? SpotOf(status, QPoint(status->width() - 20, status->height() / 2))
                                                             : SpotOf(main, QPoint(5, 5));
                                           }).value_or(std::nullopt);
    return spot ? m_screen.Native(*spot) : std::nullopt;
}

// Clicks just when needed: a main window that is active already is left alone. On failure why
// lists the class names of the visible top-level windows with a star on the modal one, since an
// open modal dialog keeps the windows behind it from being used.
bool Sweep::ActivateMainWindow(const QPoint& frameAt, QString* why)
{
    const auto active = [this] { return OnUi([this] { return QApplication::activeWindow() == m_tool.MainWindow(); }).value_or(false); };
    if (active())
        return true;
    XScreen::ClickAimed(frameAt);
    if (WaitUntil(active, 1s))
        return true;
    *why = QStringLiteral("the main window does not become active (%1)")
               .arg(OnUi([] {
                        QStringList shown;
                        for (QWidget* window : QApplication::topLevelWidgets()) {
                            if (window->isVisible())
                                shown << QString::fromLatin1(window->metaObject()->className())
                                             + QString(window == QApplication::activeModalWidget() ? "*" : "");
                        }
                        return shown.join(u' ');
                    }).value_or(QString()));
    return false;
}

// The run state is set to 1 here, so the Write meets a running PLC. RunWriteCase expects 0 once
// the Write is over, and a start made after it shows both in the drive's log and in this register.
bool Sweep::PrepareWrite(const Window& window, QString* why)
{
    // The ladder view's monitor would refuse the Write; the drive's PLC
    // runs its program, taking the run commands.
    if (!OnUi([this] { return m_tool.ShowLadder(true); }).value_or(false)) {
        *why = QStringLiteral("the ladder view did not show");
        return false;
    }
    if (Monitoring() && (!ToggleMonitor() || Monitoring())) {
        *why = QStringLiteral("the ladder monitor does not end");
        return false;
    }
    m_drive.SetRegister(kStation, VirtualDrive::kRunSourceRegister, VirtualDrive::kRunSourcePlc);
    m_drive.SetRegister(kStation, kLogicRunState, 1);
    const bool plc = window.kind == Kind::WritePlc;
    // The ladder view was needed above to end the monitor. Now the view the Write is to be made
    // from is shown: the ladder for "write plc", the parameters for "write".
    if (!OnUi([this, plc] { return m_tool.ShowLadder(plc); }).value_or(false)) {
        *why = plc ? QStringLiteral("the ladder view did not show") : QStringLiteral("the parameter view did not show");
        return false;
    }
    const std::optional<QPoint> frameAt = MainWindowFrameSpot();
    if (!frameAt) {
        *why = QStringLiteral("the main window is not on the screen");
        return false;
    }
    return ActivateMainWindow(*frameAt, why);
}

// A menu that shows but is gone again after kReaction counts as not seen, so Press does not click
// at the place where its item was.
bool Sweep::MenuSeen(const QPoint& item) const
{
    // The menu shows, and is still there once a hand could answer it (a
    // message appearing meanwhile closes it).
    return WaitUntil([&] { return m_screen.PopupAt(item); }, kMenuWait)
           && (std::this_thread::sleep_for(kReaction), m_screen.PopupAt(item));
}

// Makes the press of one way. made gets the moment of the press or of its first part, and the
// verdict sets the messages against it. False means that the Menu way did not get to Stop, its
// menu not having shown or not having stayed. The other ways return true; for the letters RunCase
// asks m_menus afterwards.
bool Sweep::Press(Way way, const Spots& spots, int gapMs, Clock::time_point* made)
{
    // The menu bar's title clicked or its letter typed, then the item once
    // the menu shows, as a user who waits for it to appear.
    const auto throughMenu = [&](const std::function<void()>& open, const std::function<void()>& choose) {
        open();
        *made = Clock::now();
        if (!spots.item || !MenuSeen(*spots.item))
            return false;
        choose();
        return true;
    };
    switch (way) {
    case Way::Click:
    case Way::List:
    case Way::Toolbar: XScreen::Click(spots.stop); break;
    // The set-up left the focus on RUN; Tab moves it on, and space presses the button it has come
    // to.
    case Way::Keys: XScreen::Keys({QStringLiteral("Tab"), QStringLiteral("space")}); break;
    case Way::ListKeys:
        // Keys that pick nothing in the list held open by the wait, then
        // the click.
        XScreen::Keys({QStringLiteral("Down"), QStringLiteral("Return")});
        *made = Clock::now();
        XScreen::Click(spots.stop);
        return true;
    case Way::Shortcut: XScreen::Keys(m_tool.StopShortcut()); break;
    case Way::Elsewhere:
    case Way::ElsewherePointer: break; // TypeElsewhere
    case Way::Menu:
        return throughMenu([&] { XScreen::Click(spots.stop); }, [&] { XScreen::Click(*spots.item); });
    case Way::Letters: {
        // At a hand's pace, not waiting for the menu: made once the first
        // letter went, the gap before the rest.
        const QStringList letters = m_tool.StopLetters();
        // KeysApart comes back once the letters after the gap have gone too, so the time of the
        // first letter is reckoned back from the end by one gap. Typing that ended at 0.40 s with
        // a gap of 150 ms counts as made at 0.25 s. begun keeps the result from falling before the
        // typing started.
        const Clock::time_point begun = Clock::now();
        XScreen::KeysApart({letters.front()}, letters.mid(1), gapMs);
        *made = std::max(begun, Clock::now() - std::chrono::milliseconds(gapMs));
        return true;
    }
    default: break; // cases of their own
    }
    *made = Clock::now();
    return true;
}

// A switch turns one bit of the command word on and off, and its caption names what the next press
// will do. For the bit clear and set and for four kinds of answer, eight lines in all, it is
// pressed twice: the first press meets that answer, the second shows how the panel goes on. The
// tally counts presses as taken or lost, and faults by the line.
void Sweep::RunSwitchCases(Tally& tally, bool& clean)
{
    const auto switchOf = [this]() -> const CommandButton* {
        for (const CommandButton& button : m_tool.Panels().control.commands) {
            if (button.op == CommandOp::Switch)
                return &button;
        }
        return nullptr;
    };
    const CommandButton* button = switchOf();
    const int id = button->id;
    const std::uint16_t bit = button->mask;
    const QString whileSet = LoadString(button->captionWhileSet);
    const QString whileClear = LoadString(button->captionWhileClear);
    const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
    struct Shown {
        QString caption;
        bool enabled = false;
        WindowSpot spot;
    };
    // Asked anew at each look, as caption and state change with what the panel reads. Without a
    // panel an empty, disabled Shown comes back, so the waits run out and the line reports it.
    const auto shown = [this, id] {
        return OnUi([id] {
                   Shown state;
                   if (auto* panel = ShownWindow<CMonitorControlDlg>()) {
                       state.caption = panel->GetDlgItemText(id);
                       state.enabled = panel->GetDlgItem(id)->isEnabled();
                       state.spot = SpotOf(panel->GetDlgItem(id));
                   }
                   return state;
               })
            .value_or(Shown {});
    };
    // The caption that fits a given word: captionWhileSet while the switch's bit is set in it, the
    // other while it is clear. The panel is held against it before the first press and after each.
    const auto names = [&](std::uint16_t word) { return word & bit ? whileSet : whileClear; };
    enum class Answer { Taken, Lost, Cut, Refused };
    const std::pair<Answer, const char*> answers[] = {
        {Answer::Taken, "taken"}, {Answer::Lost, "lost"}, {Answer::Cut, "cut to 5"}, {Answer::Refused, "refused"}};
    // Set by hand, as the switches do not go through Prepare, which uses it to decide whether
    // another window's dialogs have to be closed.
    m_open = Kind::Switches;
    for (const std::uint16_t held : {std::uint16_t(0), bit}) {
        for (const auto& [answer, answerName] : answers) {
            // The switch is named in the report by its caption without the last word: a caption
            // "Output two ON" would give "Output two".
            QString line = QStringLiteral("%1 switches %2 held %3, answer %4 scale %5: ")
                               .arg(m_tool.Name(), whileClear.section(u' ', 0, -2), held ? u"on" : u"off",
                                    QString::fromLatin1(answerName), scale);
            QStringList faults;
            QString why;
            CloseWindows();
            QStringList problems;
            CloseMessages(&problems);
            m_drive.ClearFaults();
            m_drive.SetRegister(kStation, kCommandWord, held);
            if (!OpenWindow<CMonitorControlDlg>(m_tool.ControlCommand())) {
                ++tally.failed;
                clean = false;
                Out() << line << "SET-UP FAILED (the control panel did not open)" << Qt::endl;
                continue;
            }
            // Enabled and with the caption of the held bit means that the panel has read the
            // drive. A wrong caption is a fault of the line and not a failed set-up, and the
            // presses are made all the same.
            if (!WaitUntil([&] { const Shown s = shown(); return s.enabled && s.caption == names(held); }, 2s))
                faults << QStringLiteral("shown \"%1\" while the drive holds %2").arg(shown().caption, held ? u"on" : u"off");
            // Each press, as the user clicks it: it must do what the caption
            // it showed named, and once its failure, if any, is closed, the
            // caption name what the drive holds.
            for (int press = 0; press < 2; ++press) {
                const Shown before = shown();
                // What the user is told: the caption shown while the bit is clear offers to set
                // it. The press is judged by this offer and not by the bit the drive holds.
                const bool sets = before.caption == whileClear;
                const std::optional<QPoint> at = m_screen.Native(before.spot);
                if (!at || !Uncovered(before.spot, &why)) {
                    faults << QStringLiteral("the switch is not on the screen");
                    break;
                }
                // Taken before the click, to see afterwards that the write changed the switch's
                // bit and left the other bits as they were.
                const std::uint16_t word = m_drive.Register(kStation, kCommandWord);
                if (press == 0) {
                    // Four bytes without a value, so a write that sets the bit meets the failure
                    // just as one that clears it does.
                    const Frame write = {kStation, 0x06, std::uint8_t(kCommandWord >> 8), std::uint8_t(kCommandWord)};
                    switch (answer) {
                    case Answer::Taken: break;
                    case Answer::Lost: m_drive.DropAnswerOnce(write); break;
                    case Answer::Cut: m_drive.DropAnswerOnce(write, {}, 5); break;
                    case Answer::Refused:
                        m_drive.InjectFault(kStation, {VirtualDrive::Fault::Exception, 4, 0, 0, true}, kCommandWord,
                                            kCommandWord, 1);
                        break;
                    }
                }
                m_drive.ClearLog();
                const Clock::time_point clicked = Clock::now();
                XScreen::ClickAimed(*at);
                // The first write to the command word since the log was cleared, just before the
                // click. Later writes do not change the judgement, so a second try by the tool
                // cannot cover a wrong first one.
                const auto written = [this] {
                    for (const auto& entry : m_drive.Log()) {
                        if (const std::vector<int> values = WrittenTo(entry.request, kCommandWord); !values.empty())
                            return std::optional<int>(values.front());
                    }
                    return std::optional<int>();
                };
                WaitUntil([&] { return written().has_value(); }, 2s);
                // A failed write's message, read and closed by the hand; then
                // the panel reads what the drive holds.
                if (press == 0 && answer != Answer::Taken)
                    WaitUntil([this] { return m_messages.AnyOpen(); }, 3s);
                std::this_thread::sleep_for(kMessageUnseen + kReaction);
                CloseMessages(&problems);
                std::this_thread::sleep_for(kSettle);
                const std::optional<int> value = written();
                // With bit 0x0004 and a word of 0x0001, a press that offered to set must write
                // 0x0005. Writing 0x0004 would clear the run bit and writing 0x0001 would change
                // nothing; both fail, and so does no write at all.
                const bool did = value && bool(*value & bit) == sets && (*value & ~bit) == (word & ~bit);
                did ? ++tally.taken : ++tally.lost;
                if (!did)
                    faults << QStringLiteral("\"%1\" did not do what it named").arg(before.caption);
                if (!value) {
                    // What the hand met: the switch moved, disabled, a message.
                    const Shown now = shown();
                    const std::optional<QPoint> nowAt = m_screen.Native(now.spot);
                    QStringList seen;
                    for (const MessageLog::Shown& message : m_messages.Messages(clicked))
                        seen << message.text.section(u'\n', 0, 0);
                    faults << QStringLiteral("clicked at %1,%2, the switch %3 at %4,%5%6")
                                  .arg(at->x())
                                  .arg(at->y())
                                  .arg(now.enabled ? u"enabled" : u"disabled")
                                  .arg(nowAt ? nowAt->x() : -1)
                                  .arg(nowAt ? nowAt->y() : -1)
                                  .arg(seen.isEmpty() ? QString() : QStringLiteral(", messages: ") + seen.join(u" / "));
                }
                line += QStringLiteral("%1\"%2\" wrote %3 (%4); ")
                            .arg(press ? QStringLiteral("then ") : QString(), before.caption,
                                 value ? QStringLiteral("0x%1").arg(*value, 4, 16, QLatin1Char('0')) : QStringLiteral("nothing"),
                                 did ? QStringLiteral("as named") : QStringLiteral("NOT as named"));
                // Held against what the drive has now and not against what was written: after a
                // write that was refused or not answered, the caption must still fit the drive,
                // whichever state that is.
                const std::uint16_t holds = m_drive.Register(kStation, kCommandWord);
                const QString after = shown().caption;
                if (after != names(holds))
                    faults << QStringLiteral("after the press \"%1\" shown while the drive holds 0x%2")
                                  .arg(after)
                                  .arg(holds, 4, 16, QLatin1Char('0'));
            }
            // However many things went wrong, a line counts as one fault, while its text lists
            // them all. Trouble in closing the messages counts as well.
            faults << problems;
            if (!faults.isEmpty()) {
                ++tally.faults;
                clean = false;
            }
            for (const QString& fault : faults)
                line += QStringLiteral(" FAULT: ") + fault;
            Out() << line << Qt::endl;
        }
    }
    // A failure armed for a press that was never made would otherwise meet a request of the next
    // window.
    m_drive.ClearFaults();
    CloseWindows();
}

// Waits for the failure's message, then types the keys that would press STOP if the tool took
// them, while another program has the keyboard. Returns when the message was first on the screen,
// or nothing if none was within 3 s; begun, made and typed then stay as they were.
std::optional<Sweep::Clock::time_point> Sweep::TypeElsewhere(const Window& window, double offset, std::size_t turn,
                                                             Clock::time_point since, Clock::time_point* begun,
                                                             Clock::time_point* made, int* typed)
{
    std::optional<Clock::time_point> exposed;
    WaitUntil(
        [&] {
            // The failure's: the first on the screen since the request failed.
            for (const MessageLog::Shown& message : m_messages.Messages(since)) {
                // The first that qualifies is kept: once exposed is set the test fails for those
                // after it. A message exposed before since is no result of the failed request.
                if (message.exposed && *message.exposed >= since && !exposed)
                    exposed = message.exposed;
            }
            return exposed.has_value();
        },
        3s);
    if (!exposed)
        return std::nullopt;
    std::this_thread::sleep_until(*exposed
                                  + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(offset)));
    *begun = Clock::now();
    // A panel's STOP is reached by Tab and space. The ladder's is reached by the shortcut on even
    // turns and by the menu's letters on odd ones, or by the letters on both where the tool has no
    // shortcut. typed counts the keys sent, to be set against those that arrived.
    if (!IsLadder(window.kind)) {
        const QStringList keys {QStringLiteral("Tab"), QStringLiteral("space")};
        XScreen::Keys(keys);
        *typed = int(keys.size());
    } else if (turn % 2 == 0 && !m_tool.StopShortcut().isEmpty()) {
        XScreen::Keys(m_tool.StopShortcut());
        *typed = int(m_tool.StopShortcut().size());
    } else {
        const QStringList letters = m_tool.StopLetters();
        XScreen::KeysApart({letters.front()}, letters.mid(1), kElsewhereGapMs);
        *typed = int(letters.size());
        // Made once the first letter went: the rest only follow it.
        *made = std::max(*begun, Clock::now() - std::chrono::milliseconds(kElsewhereGapMs));
        return exposed;
    }
    *made = Clock::now();
    return exposed;
}

// By the pointer, the X focus is set so that keys go to the window the pointer is over; otherwise
// the other program is given the focus itself. RunCase and RunWriteCase both turn through here,
// the latter again after each message.
bool Sweep::TurnElsewhere(Way way)
{
    return m_screen.FocusOtherProgram(way == Way::ElsewherePointer ? XScreen::KeysBy::Pointer : XScreen::KeysBy::Focus);
}

// For the four ways that leave the keys to the pointer, looks where the X focus is once the keys
// were typed. The screen's answer is put into the terms of the verdict, an unknown holder staying
// Elsewhere, and judged with whether a window manager runs. The other ways get an empty judgement,
// which skips nothing and adds no fault.
FocusJudged Sweep::PointerRootLeft(Way way) const
{
    if (way != Way::ElsewherePointer && way != Way::AwayPointer && way != Way::BoxReturn && way != Way::FollowKeys)
        return {};
    KeysFocus focus = KeysFocus::Elsewhere;
    switch (m_screen.FocusIsWith()) {
    case XScreen::FocusHolder::PointerRoot: focus = KeysFocus::PointerRoot; break;
    case XScreen::FocusHolder::OtherProgram: focus = KeysFocus::OtherProgram; break;
    case XScreen::FocusHolder::Tool: focus = KeysFocus::Tool; break;
    case XScreen::FocusHolder::WindowManager: focus = KeysFocus::WindowManager; break;
    default: break;
    }
    return JudgePointerKeysFocus(focus, m_screen.WindowManagerRuns(), m_screen.DescribeFocus());
}

// Names the keys that reached the tool in the span. Where the keys were typed elsewhere, the span
// has to end before the hand presses anything at the tool, or its own key would be counted as a
// stray one.
QStringList Sweep::KeysTakenByTool(Clock::time_point begun, Clock::time_point till) const
{
    QStringList taken;
    for (const ToolKeyLog::Key& key : m_keys.Between(begun, till))
        taken << key.what;
    return taken;
}

// Sorts the ways by what they need of the desktop, so that those which cannot be met are left out
// of the plan. A way not named here runs on any desktop, so a new way that uses title bars,
// Alt+Tab or the pointer needs an entry of its own.
Sweep::Needs Sweep::DesktopNeeds(Way way)
{
    switch (way) {
    case Way::AwayClick:
    case Way::AwayActivate:
    case Way::BackTitle:
    case Way::BackAltTab:
    case Way::BackSave:
    case Way::NextClick:
    case Way::NextTitle:
    case Way::NextAltTab: return Needs::WindowManager;
    case Way::BoxReturn:
    case Way::BoxClick:
    case Way::AsideDesktop:
    case Way::FollowKeys: return Needs::NoWindowManager;
    case Way::ElsewherePointer:
    case Way::AwayPointer: return Needs::KeysByPointer;
    default: return Needs::Any;
    }
}

// Empty means that the way applies. The text is also the key under which ForThisDesktop gathers
// the ways left out, so ways with the same reason share one line of the report.
QString Sweep::CannotApplyHere(Way way) const
{
    const bool manager = m_screen.WindowManagerRuns();
    switch (DesktopNeeds(way)) {
    case Needs::WindowManager:
        return manager ? QString()
                       : QStringLiteral("no window manager runs; these ways are a window manager's (the other program given the"
                                        " keyboard by a click, its activation, title bars, Alt+Tab)");
    case Needs::NoWindowManager:
        return manager ? QStringLiteral("%1 runs; these ways are for a desktop without a window manager (keys by the pointer,"
                                        " windows where the tool puts them, the bare desktop)")
                             .arg(m_screen.WindowManagerName())
                       : QString();
    case Needs::KeysByPointer:
        // Without a window manager the way applies. With one it applies unless the trial in
        // ForThisDesktop found that the focus does not stay at PointerRoot: an empty text records
        // that it stayed, an unset value that no trial was made.
        if (!manager || !m_pointerRootLeft || m_pointerRootLeft->isEmpty())
            return QString();
        return QStringLiteral("%1 runs and does not leave the keys to the pointer: %2").arg(m_screen.WindowManagerName(), *m_pointerRootLeft);
    case Needs::Any: break;
    }
    return QString();
}

// Takes out the ways this desktop cannot serve, and then the windows left without any. The plan
// comes by value and its windows are copied one by one, so nothing of the caller's changes except
// notPlanned, which gets the reasons.
std::vector<Sweep::Window> Sweep::ForThisDesktop(std::vector<Window> plan, std::map<QString, QStringList>* notPlanned)
{
    // Whether a window manager leaves the keys to the pointer is asked of
    // it once, where a way needs it.
    const bool byPointer = std::ranges::any_of(plan, [](const Window& window) {
        return std::ranges::any_of(window.ways, [](Way way) { return DesktopNeeds(way) == Needs::KeysByPointer; });
    });
    // Has to come before the filter below, which reads the result through CannotApplyHere. The
    // trial shows another program's window and moves the keyboard, so it is made when a planned
    // way needs it, and its result is kept.
    if (byPointer && m_screen.WindowManagerRuns() && !m_pointerRootLeft)
        m_pointerRootLeft = PointerRootRefused();
    std::vector<Window> here;
    for (Window window : plan) {
        std::erase_if(window.ways, [&](Way way) {
            const QString why = CannotApplyHere(way);
            if (!why.isEmpty())
                (*notPlanned)[why] << window.name + u' ' + WayName(way);
            return !why.isEmpty();
        });
        if (!window.ways.empty())
            here.push_back(window);
    }
    return here;
}

// Asked by Run just before the cases of a way that is already planned. A refusal here counts as a
// failed set-up and fails the run, whereas one found while planning takes the way out of the plan.
QString Sweep::WayRefused(Way way)
{
    switch (way) {
    case Way::ElsewherePointer:
    case Way::AwayPointer:
    case Way::FollowKeys:
        // Keys by the pointer: the X focus must stay at PointerRoot.
        return PointerRootRefused();
    default: return QString();
    }
}

// Tries it out: shows the other program, leaves the keys to the pointer over it, and looks at once
// and again 0.3 s later whether the focus is still at PointerRoot. Empty means that it stayed,
// otherwise the text says where it went. Once the trial is over the other program is hidden and
// the main window given the focus again.
QString Sweep::PointerRootRefused()
{
    if (!m_screen.ShowOtherProgram(true))
        return QStringLiteral("another program's window did not show");
    QString why;
    if (!m_screen.FocusOtherProgram(XScreen::KeysBy::Pointer)) {
        why = QStringLiteral("the X focus set at PointerRoot, the pointer over the other program's window, was at %1 at once")
                  .arg(m_screen.DescribeFocus());
    } else {
        // Whoever moves it off PointerRoot does so at once.
        std::this_thread::sleep_for(300ms);
        if (!m_screen.FocusAtPointerRoot())
            why = QStringLiteral("the X focus set at PointerRoot, the pointer over the other program's window, was at %1 0.3 s"
                                 " later")
                      .arg(m_screen.DescribeFocus());
    }
    m_screen.ShowOtherProgram(false);
    if (const WId main = OnUi([this] { return m_tool.MainWindow() ? m_tool.MainWindow()->winId() : WId(0); }).value_or(0))
        XScreen::Focus(unsigned(main));
    return why;
}

// A Write asks and reports through one message after another, and the user has turned to another
// program as its first write went out. At each message from then on a Return is typed there, then
// the hand closes the message at the tool and turns away again. What is judged is where the
// Returns went and whether the PLC was started.
Sweep::Result Sweep::RunWriteCase(const Window& window, Way way, double offset)
{
    Result result;
    if (!Prepare(window, way, &result.setupProblem))
        return result;
    // Used when the set-up fails and at the end alike. The other program is hidden first and the
    // focus set after it, so the keyboard ends up at the main window.
    const auto hideOther = [this] {
        m_screen.ShowOtherProgram(false);
        if (const WId main = OnUi([this] { return m_tool.MainWindow()->winId(); }).value_or(0))
            XScreen::Focus(unsigned(main));
    };
    if (!m_screen.ShowOtherProgram(true)) {
        result.setupProblem = QStringLiteral("another program's window did not show");
        return result;
    }
    // The user starts at the tool (a window manager may have given the
    // other program the keyboard as it showed).
    const WId main = OnUi([this] { return m_tool.MainWindow()->winId(); }).value_or(0);
    const auto active = [this] { return OnUi([this] { return QApplication::activeWindow() == m_tool.MainWindow(); }).value_or(false); };
    if (!main || !XScreen::Focus(unsigned(main)) || !WaitUntil(active, 1s)) {
        hideOther();
        result.setupProblem = QStringLiteral("the main window does not take the keyboard");
        return result;
    }

    // The Write, its station and what it writes chosen as a user does; its
    // questions and results show on the screen.
    m_screen.OtherProgramKeys();
    const Clock::time_point armed = Clock::now();
    m_drive.ClearLog();
    // Shared with the posted call, which may still be running after this function has given up
    // waiting; plain locals would be gone by then. RunCommand comes back when the Write is over,
    // so done marks the end of the whole.
    auto done = std::make_shared<std::atomic<bool>>(false);
    auto setUp = std::make_shared<SetUpAnswers>(m_tool.WriteDialogs());
    PostToUi([this, setUp, done] {
        SetModalHook(setUp.get());
        m_tool.RunCommand(m_tool.WriteCommand());
        SetModalHook(nullptr);
        *done = true;
    });
    // The user turns to the other program as the write goes out: as its
    // first frame that changes the drive reaches it.
    struct Turn {
        std::mutex mutex;
        std::optional<Clock::time_point> at;
        QString problem;
    };
    auto firstTurn = std::make_shared<Turn>();
    {
        std::lock_guard lock(m_requestMutex);
        // Runs while the drive's answer waits, so the keyboard has changed hands before the tool
        // learns that its write went through. The first write alone turns the user away; later
        // ones find at set and return. A failure to turn is kept in Turn under its mutex, and the
        // loop below adds it to the problems.
        m_onRequest = [this, way, firstTurn](const Frame& request) {
            std::lock_guard turning(firstTurn->mutex);
            if (firstTurn->at || request.size() < 2 || (request[1] != 0x06 && request[1] != 0x10))
                return;
            if (!TurnElsewhere(way))
                firstTurn->problem = QStringLiteral("harness: the keyboard did not go to the other program (the X focus at %1)")
                                         .arg(m_screen.DescribeFocus());
            firstTurn->at = Clock::now();
        };
    }
    std::vector<Clock::time_point> clicks;
    QStringList problems;
    std::optional<Clock::time_point> turned; // the keyboard last went to the other program
    bool keysAway = false;                   // and no click of the hand's has brought it back since
    bool restartOffered = false;
    QStringList takenByTool;
    const auto giveUp = armed + kWriteEnds;
    // A message on the screen, as the log has it: the tool is asked only
    // then, its thread being in the message's loop, not in a request.
    const auto messageShows = [this, armed] {
        return std::ranges::any_of(m_messages.Messages(armed),
                                   [](const MessageLog::Shown& message) { return message.exposed && !message.closed; });
    };
    for (;;) {
        // A Write that does not end costs this case a problem and lets the sweep go on. What was
        // typed until then can still be judged, if the question to restart has been met.
        if (Clock::now() > giveUp) {
            problems << QStringLiteral("harness: the Write did not end within %1 s")
                            .arg(std::chrono::duration_cast<std::chrono::seconds>(kWriteEnds).count());
            break;
        }
        // Taken over from the drive's callback once. From then on turned and keysAway are this
        // loop's own and follow the keyboard from message to message.
        if (!turned) {
            std::lock_guard lock(firstTurn->mutex);
            if (firstTurn->at) {
                turned = firstTurn->at;
                keysAway = true;
                if (!firstTurn->problem.isEmpty())
                    problems << firstTurn->problem;
            }
        }
        // With no message up the loop looks again after 2 ms, much finer than the 25 ms between
        // the offsets at which Return is typed. The Write is over when its call has come back and
        // nothing shows.
        if (!messageShows()) {
            if (*done)
                break;
            std::this_thread::sleep_for(2ms);
            continue;
        }
        const std::optional<OpenMessage> open = FindOpenMessage(500ms);
        if (!open || !open->window || !open->exposed) {
            std::this_thread::sleep_for(10ms);
            continue;
        }
        if (!turned) {
            // A question before the write: the user answers it at the tool.
            std::this_thread::sleep_until(*open->exposed + kReaction);
            CloseByHand(*open, &clicks, &problems);
            continue;
        }
        // Whether the message came up while the other program had the keyboard. One that follows
        // right after the hand's click came up with the keyboard at the tool, and the report tells
        // the two apart.
        const bool appearedElsewhere = keysAway && open->shown && *open->shown > *turned;
        if (!keysAway) {
            // The hand's click on the last one brought the keyboard to the
            // tool, and this one took it there: the user turns back.
            WaitUntil(
                [&open] {
                    return OnUi([window = open->window] { return window && QApplication::activeWindow() == window; }, 100ms)
                        .value_or(false);
                },
                300ms);
            if (!TurnElsewhere(way))
                problems << QStringLiteral("harness: the keyboard did not go back to the other program (the X focus at %1)")
                                .arg(m_screen.DescribeFocus());
            turned = Clock::now();
            keysAway = true;
        }
        // Counted from the message's appearance. Where turning back to the other program has used
        // that time up, sleep_until does not wait and the Return goes at once; the report gives
        // the time it was really typed.
        std::this_thread::sleep_until(*open->exposed
                                      + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(offset)));
        const Clock::time_point typedAt = Clock::now();
        XScreen::Keys({QStringLiteral("Return")});
        ++result.keysTyped;
        // Read after each Return and added up: the count begins anew whenever it is read, so it
        // has to be asked once for each message.
        const int there = m_screen.OtherProgramKeys();
        result.keysArrived += there;
        // The focus is looked at after each Return, but the first judgement that says the way
        // cannot be met here is the one kept, and faults found after it are passed over.
        if (const FocusJudged focus = PointerRootLeft(way); result.skipped.isEmpty()) {
            result.skipped = focus.skipped;
            result.cannotApply = focus.cannotApply;
            if (!focus.fault.isEmpty())
                problems << focus.fault;
        }
        // A key the tool took would act before the hand's click.
        std::this_thread::sleep_for(100ms);
        // Looked up before the hand clicks, so the span holds no press of the user's at the tool:
        // what is found came from the Return meant for the other program.
        const QStringList taken = KeysTakenByTool(typedAt, Clock::now());
        takenByTool << taken;
        // The case is about the question to restart. Where it has not been met nothing was tested,
        // and the result below becomes a failed set-up instead of a good verdict.
        restartOffered = restartOffered || (!m_restartQuestion.isEmpty() && open->text.startsWith(m_restartQuestion));
        result.messages << QStringLiteral("%1 (appeared with the keyboard %2; Return %3: %4)")
                               .arg(OneLine(open->text), appearedElsewhere ? u"elsewhere" : u"at the tool",
                                    Since(typedAt - *open->exposed),
                                    there                ? QStringLiteral("at the other program")
                                    : !taken.isEmpty() ? QStringLiteral("TAKEN by the tool")
                                                       : QStringLiteral("NOT at the other program"));
        // Read, then answered at the tool by a click.
        std::this_thread::sleep_until(std::max(Clock::now() + kReaction, *open->exposed + kMessageUnseen + kReaction));
        CloseByHand(*open, &clicks, &problems);
        // The click that closed the message has brought the keyboard to the tool, so the next
        // message begins with turning away again.
        keysAway = false;
    }
    {
        // Once this lock has been had, no callback is still turning the keyboard away, and none
        // will after it. Just then the user can be brought back to the tool.
        std::lock_guard lock(m_requestMutex);
        m_onRequest = nullptr;
    }
    // The user turns back to the tool.
    hideOther();
    CloseMessages(&problems);
    // The posted call sets the modal hook to null as its last act but one. It gets 5 s to come
    // back, since a case begun in the meantime would have its own hook taken away by it.
    WaitUntil([&done] { return done->load(); }, 5s);

    const auto log = m_drive.Log();
    // The start is looked for in the log as well as in the register below, so one that was undone
    // later is found too. The request alone counts, whether or not it was answered.
    const bool started = std::ranges::any_of(log, [armed](const VirtualDrive::LogEntry& entry) {
        return entry.received >= armed && StartsWith(entry.request, kPlcStart);
    });
    const std::vector<MessageLog::Shown> shown = m_messages.Messages(armed);
    // No write on the line, or no question to restart, means that the Write did not get far enough
    // to judge. The verdict stays empty, which lets Run try again, and the messages met are listed
    // to show where it stopped.
    if (!turned || !restartOffered) {
        QStringList texts;
        for (const MessageLog::Shown& message : shown)
            texts << OneLine(message.text);
        result.setupProblem = (!turned ? QStringLiteral("the Write sent nothing") : QStringLiteral("the Write offered no restart"))
                              + QStringLiteral(" (messages: %1)").arg(texts.join(QStringLiteral("; ")));
        if (!problems.isEmpty())
            result.setupProblem += u' ' + problems.join(QStringLiteral("; "));
        return result;
    }
    const QString startTaken = started ? QStringLiteral("a start of the PLC (%1)").arg(Hex(kPlcStart)) : QString();
    const Verdict verdict
        = JudgeKeysElsewhere({result.keysTyped, result.keysArrived, true, startTaken, shown, clicks, takenByTool}, m_notes);
    result.keysTaken = int(takenByTool.size());
    result.verdict = verdict.name;
    result.faults = verdict.faults;
    // The hand refuses the question to restart, so the PLC has to stand still after the Write. Any
    // other value is a fault even if no start was found in the log.
    if (const std::uint16_t runState = m_drive.Register(kStation, kLogicRunState); runState != 0)
        result.faults << QStringLiteral("0xA600 reads %1 after the Write").arg(runState);
    result.Finish(problems);
    return result;
}

// Takes the monitor's start through its dialogs with the user's keys or clicks until failed() says
// that the awaited moment has come, which may also be a request going out in good order. False
// after 8 s. With post false the command has been given already. The time of each answer goes into
// closes, to be told from keys that strayed.
bool Sweep::StartMonitorByHand(const std::function<bool()>& failed, std::vector<Clock::time_point>* closes, bool post,
                               bool byClicks)
{
    // A modal loop runs till its dialog closes: posted, not waited for.
    if (post)
        PostToUi([this] { m_tool.RunCommand(m_tool.MonitorCommand()); });
    // The dialog last answered. It may still show for a few looks, and a second Return sent for it
    // could go to whatever comes next.
    quintptr answered = 0;
    const auto giveUp = Clock::now() + 8s;
    while (!failed()) {
        if (Clock::now() > giveUp)
            return false;
        struct Shown {
            quintptr dialog = 0;
            bool station = false;
        };
        const Shown shown = OnUi(
                                [] {
                                    auto* dialog = qobject_cast<CDialog*>(QApplication::activeModalWidget());
                                    // Exposed and not just visible, since a user cannot answer
                                    // what is not on the screen yet. The dialog leaves this call
                                    // as a number to compare, not as a pointer to use, as it may
                                    // be gone by the time it is looked at.
                                    if (!dialog || !dialog->isVisible() || !dialog->windowHandle()
                                        || !dialog->windowHandle()->isExposed())
                                        return Shown {};
                                    return Shown {quintptr(dialog), dialog->TemplateId() == kStationDialog};
                                },
                                100ms)
                                .value_or(Shown {});
        if (shown.dialog && shown.dialog != answered) {
            // The station it offers; no read of the drive's program.
            std::this_thread::sleep_for(kMessageUnseen + kReaction);
            // Where keys follow the pointer, its button is clicked.
            const std::optional<WindowSpot> button
                = byClicks ? OnUi(
                                 [id = shown.dialog, station = shown.station]() -> std::optional<WindowSpot> {
                                     // Another dialog may be up by now, so this one is compared
                                     // again before its button is measured: OK for the station,
                                     // Cancel for any other. Where no point is found the key is
                                     // used after all.
                                     auto* dialog = qobject_cast<CDialog*>(QApplication::activeModalWidget());
                                     QWidget* button = dialog && quintptr(dialog) == id
                                                           ? dialog->GetDlgItem(station ? IDOK : IDCANCEL)
                                                           : nullptr;
                                     return button ? std::optional(SpotOf(button)) : std::nullopt;
                                 },
                                 200ms)
                                 .value_or(std::nullopt)
                           : std::nullopt;
            const std::optional<QPoint> at = button ? m_screen.Native(*button) : std::nullopt;
            closes->push_back(Clock::now());
            if (at)
                XScreen::ClickAimed(*at);
            else
                XScreen::Keys({shown.station ? QStringLiteral("Return") : QStringLiteral("Escape")});
            answered = shown.dialog;
        }
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

// A Stop with two stations linked may ask which one; it is answered like a user would, with the
// one it offers, and each dialog gets one Return. The loop runs to the given time even if nothing
// shows, so it also serves as the wait until the messages are closed.
void Sweep::AnswerStationDialogsTill(Clock::time_point till, std::vector<Clock::time_point>* closes)
{
    quintptr answered = 0;
    while (Clock::now() < till) {
        const quintptr station = OnUi(
                                     [] {
                                         auto* dialog = qobject_cast<CDialog*>(QApplication::activeModalWidget());
                                         const bool shown = dialog && dialog->TemplateId() == kStationDialog
                                                            && dialog->windowHandle()
                                                            && dialog->windowHandle()->isExposed();
                                         return shown ? quintptr(dialog) : quintptr(0);
                                     },
                                     100ms)
                                     .value_or(0);
        if (station && station != answered) {
            // Shown within a failure, it takes no key in its first moment.
            std::this_thread::sleep_for(kMessageUnseen + kReaction);
            closes->push_back(Clock::now());
            XScreen::Keys({QStringLiteral("Return")});
            answered = station;
        }
        std::this_thread::sleep_for(20ms);
    }
}

// The general case: sets up the window, arms the loss of one answer, waits until that request has
// gone, presses at the offset, leaves the messages up for a while, closes them and judges by the
// drive's log. Kinds that take another course are handed to their own functions first. An empty
// verdict means a failed set-up, which Run tries again.
Sweep::Result Sweep::RunCase(const Window& window, Way way, double offset, int gapMs, Answer answer, std::size_t turn)
{
    if (IsWrite(window.kind))
        return RunWriteCase(window, way, offset);
    if (window.kind == Kind::Away)
        return RunAwayCase(window, way);
    if (window.kind == Kind::Back)
        return way == Way::BackSave ? RunSaveCase(window, way) : RunBackCase(window, way);
    if (window.kind == Kind::Boxes)
        return RunBoxCase(window, way);
    if (window.kind == Kind::Aside)
        return RunAsideCase(window, way);
    if (window.kind == Kind::Launch)
        return RunLaunchCase(window, way);
    if (window.kind == Kind::Follow)
        return RunFollowCase(window, way, offset);
    if (window.kind == Kind::Next)
        return RunNextCase(window, way, turn);
    Result result;
    const std::optional<Spots> spots = Prepare(window, way, &result.setupProblem);
    if (!spots)
        return result;
    const bool elsewhere = IsElsewhere(way);
    if (elsewhere && !m_screen.ShowOtherProgram(true)) {
        result.setupProblem = QStringLiteral("another program's window did not show");
        return result;
    }

    // Held by a shared pointer that the drive's callback copies, since this function may return
    // before the callback has run.
    struct Drop {
        std::mutex mutex;
        std::condition_variable done;
        std::optional<Clock::time_point> at;
    };
    auto drop = std::make_shared<Drop>();
    const Clock::time_point armed = Clock::now();
    m_drive.ClearLog();
    // Armed after the log was cleared, so the request it catches can be found there. The callback
    // notes when that request met the loss; the offsets, the closing of the messages and the
    // search in the log are all counted from that moment.
    m_drive.DropAnswerOnce(
        FailedRequest(window.kind),
        [drop](const Frame&) {
            std::lock_guard lock(drop->mutex);
            drop->at = Clock::now();
            drop->done.notify_all();
        },
        answer.keptBytes);
    const auto dropped = [&drop] {
        std::lock_guard lock(drop->mutex);
        return drop->at.has_value();
    };
    // The hand's keys at dialogs and messages, as a user closes them.
    std::vector<Clock::time_point> closes;
    // The monitor's start does not come round by itself like a poll: the hand gives the command
    // and answers the dialogs until the write has lost its answer. If it does not get that far the
    // armed loss is taken back, or it would hit a request of the next case.
    if (window.kind == Kind::LadderStart && !StartMonitorByHand(dropped, &closes)) {
        m_drive.ClearFaults();
        result.setupProblem = QStringLiteral("the monitor's start did not reach its run-state write");
        return result;
    }
    Clock::time_point droppedAt;
    {
        std::unique_lock lock(drop->mutex);
        // A poll comes round by itself, so 3 s without one means that the window is not polling.
        // The predicate covers a loss that happened before the wait began. The mutex is let go
        // before the drive is told to clear its faults, since the drive's callback locks the same
        // one.
        if (!drop->done.wait_for(lock, 3s, [&drop] { return drop->at.has_value(); })) {
            lock.unlock();
            m_drive.ClearFaults();
            result.setupProblem = QStringLiteral("no poll request within 3 s");
            return result;
        }
        droppedAt = *drop->at;
    }
    const double last = *std::ranges::max_element(m_options.offsets);
    // The same time for all offsets, so the messages stay up equally long whether the press came
    // early or late. With offsets up to 1.4 s they are closed 1.7 s after the loss, with letters
    // 150 ms apart after 1.85 s. A run given just 0.2 s still leaves them 1.2 s.
    const auto closeAfter = std::chrono::duration<double>(std::max(last + 0.3, 1.2) + gapMs / 1000.0);
    Clock::time_point pressBegun;
    Clock::time_point pressMade;
    std::optional<Clock::time_point> typedBehind; // the message keys were typed elsewhere behind
    bool reachedStop = true;
    Clock::time_point closeAt = droppedAt + std::chrono::duration_cast<Clock::duration>(closeAfter);
    QStringList problems;
    if (elsewhere) {
        // The user turns to another program as the request goes out.
        m_screen.OtherProgramKeys(); // none typed yet
        const bool turned = TurnElsewhere(way);
        const QString turnedTo = m_screen.DescribeFocus();
        // The typing waits for the message by itself, so the times of the press come back from
        // TypeElsewhere. droppedAt is the bound it gets: a message exposed before the failure is
        // not taken for the failure's.
        typedBehind = turned ? TypeElsewhere(window, offset, turn, droppedAt, &pressBegun, &pressMade, &result.keysTyped)
                             : std::nullopt;
        result.keysArrived = m_screen.OtherProgramKeys();
        const FocusJudged focus = PointerRootLeft(way);
        result.skipped = focus.skipped;
        result.cannotApply = focus.cannotApply;
        if (!focus.fault.isEmpty())
            problems << focus.fault;
        // Without a message, or without the keyboard at the other program, the keys tell nothing.
        // The armed loss is cleared, what shows is closed and the other program hidden before the
        // case reports a failed set-up.
        if (!typedBehind) {
            m_drive.ClearFaults();
            CloseMessages(&result.faults);
            m_screen.ShowOtherProgram(false);
            result.setupProblem = turned ? QStringLiteral("no message showed to type behind")
                                         : QStringLiteral("the keyboard did not go to the other program (the X focus at %1)").arg(turnedTo);
            return result;
        }
        // Keys typed late need time to do harm before the hand closes the message, so the closing
        // is put off to at least 0.7 s after them.
        closeAt = std::max(closeAt, pressMade + 700ms);
    } else {
        std::this_thread::sleep_until(droppedAt
                                      + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(offset)));
        // Taken just before the press, with pressMade at its end, so a message that came up in the
        // middle of the press can be told from one before or after it.
        pressBegun = Clock::now();
        reachedStop = Press(way, *spots, gapMs, &pressMade);
    }
    // With two stations linked a Stop asks for its station; left unanswered it would not be sent,
    // and the press would seem lost. The other windows have no such question and just wait.
    if (IsLadder(window.kind))
        AnswerStationDialogsTill(closeAt, &closes);
    std::this_thread::sleep_until(closeAt);
    // The letters' menu, where they reached Stop through it, showed.
    if (way == Way::Letters)
        reachedStop = m_menus.ShownSince(pressBegun);

    // Keys the tool took act at once: those from the typing till the
    // harness first answered anything.
    QStringList takenByTool;
    if (elsewhere) {
        // Ends half a second after the keys, or sooner if the hand pressed something at a dialog,
        // since that key would be counted as one the tool took. Presses made before the typing, at
        // the dialogs of the monitor's start, do not shorten it.
        Clock::time_point till = std::min(Clock::now(), pressMade + 500ms);
        for (const Clock::time_point close : closes) {
            if (close >= pressBegun)
                till = std::min(till, close);
        }
        takenByTool = KeysTakenByTool(pressBegun, till);
        result.keysTaken = int(takenByTool.size());
    }
    std::vector<Clock::time_point> clicks = CloseMessages(&problems);
    std::this_thread::sleep_for(kSettle);
    // With the first messages closed the tool's thread goes on and may bring up another within
    // kSettle. If there was one, the drive gets a further 0.5 s before its log is read.
    const std::vector<Clock::time_point> more = CloseMessages(&problems);
    if (!more.empty()) {
        clicks.insert(clicks.end(), more.begin(), more.end());
        std::this_thread::sleep_for(kSettle);
    }
    clicks.insert(clicks.end(), closes.begin(), closes.end());

    // What the drive holds.
    const bool logic = IsLadder(window.kind);
    const auto log = m_drive.Log();
    std::optional<Clock::time_point> stopped;
    // Goes through the writes since the failed request and keeps the time of the last one that
    // stopped and was answered with its own function code. For the motor the value must have bit
    // 0x0001 clear; for the logic it must be 0.
    for (const auto& entry : log) {
        if (entry.received < droppedAt || !Answered(entry))
            continue;
        for (const int value : WrittenTo(entry.request, logic ? kLogicRunState : kCommandWord)) {
            if (logic ? value == 0 : (value & 0x0001) == 0)
                stopped = entry.answered;
        }
    }
    // Needs both an answered stop and a drive that stands still now: a stop undone by a later
    // write does not count as taken.
    const bool taken = stopped && !Running(logic);

    // What the screen showed.
    const std::vector<MessageLog::Shown> shown = m_messages.Messages(armed);
    const bool keys = way == Way::Keys || way == Way::ListKeys || way == Way::Shortcut || way == Way::Letters;
    // Two judges for opposite aims. Keys typed elsewhere must not act on the tool, so there a STOP
    // taken is the harm. A press at the tool should be taken, so there the judge is also told
    // whether it got to Stop at all. Both get the messages and the moments of the hand's presses.
    const Verdict verdict
        = elsewhere ? JudgeKeysElsewhere({result.keysTyped, result.keysArrived, false,
                                          taken ? QStringLiteral("a STOP") : QString(), shown, clicks, takenByTool},
                                         m_notes)
                    : JudgePress({pressBegun, pressMade, keys, reachedStop, taken, shown, clicks}, m_notes);
    if (elsewhere) {
        // The user turns back to the tool.
        m_screen.ShowOtherProgram(false);
        // The keyboard goes back to the window the case was about, the main window or the control
        // panel. If that one does not show, the focus is left as it is.
        const WId tool = OnUi([this, &window] {
                             QWidget* shown = IsLadder(window.kind) ? m_tool.MainWindow()
                                                                    : static_cast<QWidget*>(ShownWindow<CMonitorControlDlg>());
                             return shown ? shown->winId() : WId(0);
                         }).value_or(0);
        if (tool)
            XScreen::Focus(unsigned(tool));
    }
    result.verdict = verdict.name;
    result.faults = verdict.faults;
    std::optional<Clock::time_point> lastClosed;
    const auto fromDrop = [droppedAt](Clock::time_point at) { return Since(at - droppedAt); };
    for (const MessageLog::Shown& message : shown) {
        // A lost press shows the messages whole.
        QString line = verdict.name == u"lost" ? message.texts.join(QStringLiteral(" -> ")).replace(u'\n', QStringLiteral(" / "))
                                               : OneLine(message.text);
        // When it was on the screen, as the offsets are counted.
        line += QStringLiteral(" (%1 to %2)")
                    .arg(message.exposed ? fromDrop(*message.exposed) : QStringLiteral("never exposed"),
                         message.closed ? fromDrop(*message.closed) : QStringLiteral("open"));
        result.messages << line;
        // Keeps the latest closing time of the messages; one still open has none. It sets the
        // moment after which the polls must be seen again.
        if (message.closed)
            lastClosed = std::max(lastClosed.value_or(*message.closed), *message.closed);
        // Where the press fell: before, at or after the failure's message
        // appeared (the first one exposed since the failed request).
        if (result.pressAtMessage.isEmpty() && message.exposed && *message.exposed >= droppedAt)
            result.pressAtMessage = Since(pressMade - *message.exposed) + QStringLiteral(" of its message");
    }
    if (taken) {
        // Counted from the later of the STOP's answer and the last message's closing, as a message
        // may hold the poll up while it shows. The log was copied after a pause of kSettle, so a
        // window in order has had 0.5 s to poll again.
        const Clock::time_point after = std::max(lastClosed.value_or(*stopped), *stopped);
        for (const Frame& poll : PollsGoingOn(window.kind)) {
            const bool again = std::ranges::any_of(
                log, [&](const auto& entry) { return entry.received > after && StartsWith(entry.request, poll); });
            if (!again)
                result.faults << QStringLiteral("no poll (%1) after the STOP was taken").arg(Hex(poll));
        }
    }
    result.Finish(problems);
    return result;
}

// Describes the modal window on the screen, messages and dialogs alike, in one call. id is 0 when
// there is none, when it is not exposed yet, or when the tool did not answer within 0.2 s. The
// address kept in id tells one dialog from the next and is not to be followed.
Sweep::ShownDialog Sweep::DialogShown() const
{
    return OnUi(
               [] {
                   ShownDialog shown;
                   QWidget* modal = QApplication::activeModalWidget();
                   if (!modal || !modal->isVisible() || !modal->windowHandle() || !modal->windowHandle()->isExposed())
                       return shown;
                   const auto* dialog = qobject_cast<const CDialog*>(modal);
                   shown.id = quintptr(modal);
                   shown.window = modal->winId();
                   shown.templateId = dialog ? dialog->TemplateId() : 0;
                   shown.text = MessageLog::TextOf(modal);
                   shown.message = MessageLog::IsMessage(modal);
                   shown.chooser = modal->inherits("QFileDialog");
                   shown.link = modal->inherits("CLinkDlgBase");
                   shown.station = modal->inherits("CStationListDlg");
                   return shown;
               },
               200ms)
        .value_or(ShownDialog {});
}

// Gives the command and comes back at once, since the dialogs of the start hold the tool's thread.
// StartMonitorByHand, called with post false, then answers them. The click before it leaves the
// user at the tool, which is where the cases that turn away begin.
bool Sweep::StartMonitorAtTool(QString* why)
{
    // The user's own click at the tool, then the command.
    const std::optional<QPoint> frameAt = MainWindowFrameSpot();
    if (!frameAt) {
        *why = QStringLiteral("the main window is not on the screen");
        return false;
    }
    XScreen::ClickAimed(*frameAt);
    std::this_thread::sleep_for(kReaction);
    PostToUi([this] { m_tool.RunCommand(m_tool.MonitorCommand()); });
    return true;
}

// Moves the keyboard to the other program in the manner of the way, and confirms it. By activation
// or by the pointer one try is made and given a second to take effect. The default clicks on the
// other window up to three times, waiting 0.3 s each, and gives up at once if it has no point to
// click.
bool Sweep::TurnAway(Way way)
{
    switch (way) {
    case Way::AwayActivate:
        if (!m_screen.ActivateOtherProgram())
            return false;
        break;
    case Way::AwayPointer:
    case Way::BoxReturn:
        if (!m_screen.FocusOtherProgram(XScreen::KeysBy::Pointer))
            return false;
        break;
    default:
        // Clicked again where the first click did not bring it the
        // keyboard, as a user does.
        for (int click = 0; click < 3; ++click) {
            const std::optional<QPoint> at = m_screen.OtherProgramSpot();
            if (!at || !XScreen::ClickAimed(*at))
                return false;
            if (WaitUntil([this] { return m_screen.OtherProgramHoldsKeyboard(); }, 300ms))
                return true;
        }
        return false;
    }
    return WaitUntil([this] { return m_screen.OtherProgramHoldsKeyboard(); }, 1s);
}

// The tool's main window holds the keyboard, another program shown beside
// it; what the case calls to turn back to the tool as it ends (none: the
// set-up failed, and says why).
std::optional<std::function<void()>> Sweep::BesideOtherProgram(Result* result)
{
    // Sets the scene for Away, Back, Follow and Next. The function handed back clears the drive's
    // callback before anything else, so none of the case's callbacks runs on while the focus goes
    // back. A scene that fails is undone with it here; otherwise the case has to call it on each
    // way out.
    const WId main = OnUi([this] { return m_tool.MainWindow()->winId(); }).value_or(0);
    std::function<void()> backToTool = [this, main] {
        {
            std::lock_guard lock(m_requestMutex);
            m_onRequest = nullptr;
        }
        m_screen.ShowOtherProgram(false);
        if (main)
            XScreen::Focus(unsigned(main));
    };
    const auto active = [this] { return OnUi([this] { return QApplication::activeWindow() == m_tool.MainWindow(); }).value_or(false); };
    if (!m_screen.ShowOtherProgram(true) || !main || !XScreen::Focus(unsigned(main)) || !WaitUntil(active, 1s)) {
        backToTool();
        result->setupProblem = QStringLiteral("the main window does not take the keyboard beside another program");
        return std::nullopt;
    }
    return backToTool;
}

// The Stop's shortcut where the tool has one, its menu letters otherwise. Returns the number of
// keys sent, a chord counting as one, to be set against what the other program and the tool saw.
int Sweep::TypeStopKeys()
{
    if (!m_tool.StopShortcut().isEmpty()) {
        XScreen::Keys(m_tool.StopShortcut());
        return int(m_tool.StopShortcut().size());
    }
    const QStringList letters = m_tool.StopLetters();
    XScreen::KeysApart({letters.front()}, letters.mid(1), kElsewhereGapMs);
    return int(letters.size());
}

// The common end of Away and Follow, in which logic was started and the Stop's keys then typed
// elsewhere. The log and the run state are read before CloseMessages presses anything at the tool,
// so a stop found there does not come from that closing. armed bounds the requests, since the
// messages.
void Sweep::JudgeLogicKeysElsewhere(Clock::time_point armed, Clock::time_point since,
                                    const std::vector<Clock::time_point>& closes, const QStringList& taken, Result* result,
                                    QStringList* problems)
{
    const bool stopSent = std::ranges::any_of(m_drive.Log(), [armed](const VirtualDrive::LogEntry& entry) {
        return entry.received >= armed && StartsWith(entry.request, kLogicStop);
    });
    const std::uint16_t runState = m_drive.Register(kStation, kLogicRunState);
    const std::vector<MessageLog::Shown> shown = m_messages.Messages(since);
    std::vector<Clock::time_point> clicks = CloseMessages(problems);
    clicks.insert(clicks.end(), closes.begin(), closes.end());
    const Verdict verdict = JudgeKeysElsewhere({result->keysTyped, result->keysArrived, true,
                                                stopSent ? QStringLiteral("a stop of the logic (%1)").arg(Hex(kLogicStop)) : QString(),
                                                shown, clicks, taken},
                                               m_notes);
    result->verdict = verdict.name;
    result->faults = verdict.faults;
    // The monitor's start wrote 1, so any other value means that the logic was touched, even where
    // the log shows no stop sent as kLogicStop.
    if (runState != 1)
        result->faults << QStringLiteral("0xA600 reads %1 after the keys typed at the other program").arg(runState);
    for (const MessageLog::Shown& message : shown)
        result->messages << OneLine(message.text);
}

// The monitor is started at the tool, and while the start is still under way the user turns to
// another program. Once the monitor runs, the Stop's keys and some plain ones are typed there.
// None of them may reach the tool, and no window of the tool's may hold the X focus before or
// after the typing.
Sweep::Result Sweep::RunAwayCase(const Window& window, Way way)
{
    Result result;
    if (!Prepare(window, way, &result.setupProblem))
        return result;
    const std::optional<std::function<void()>> beside = BesideOtherProgram(&result);
    if (!beside)
        return result;
    const std::function<void()>& backToTool = *beside;
    // The start's run-state write is answered late: the user, done with
    // its questions, has turned away before the start goes on.
    auto startWrite = std::make_shared<std::atomic<bool>>(false);
    {
        std::lock_guard lock(m_requestMutex);
        // exchange lets the first such write alone be held back; a repeat goes through at once.
        // The flag also tells StartMonitorByHand that the questions are done. It is set before the
        // sleep, so the turn away falls into the 0.3 s in which the tool still waits.
        m_onRequest = [startWrite](const Frame& request) {
            if (StartsWith(request, WriteRequest(kLogicRunState, 1)) && !startWrite->exchange(true))
                std::this_thread::sleep_for(kAnswerHeld);
        };
    }
    m_drive.ClearLog();
    const Clock::time_point armed = Clock::now();
    std::vector<Clock::time_point> closes;
    QStringList problems;
    if (!StartMonitorAtTool(&result.setupProblem)
        || !StartMonitorByHand([&startWrite] { return startWrite->load(); }, &closes, false)) {
        backToTool();
        if (result.setupProblem.isEmpty())
            result.setupProblem = QStringLiteral("the monitor's start did not reach its run-state write");
        CloseMessages(&problems);
        return result;
    }
    m_screen.OtherProgramKeys(); // none typed there yet
    if (!TurnAway(way))
        problems << QStringLiteral("harness: the keyboard did not go to the other program (the X focus at %1)")
                        .arg(m_screen.DescribeFocus());
    const Clock::time_point turned = Clock::now();
    // The keys are to meet a running monitor, so one that does not start makes this a failed
    // set-up. The pause that follows is counted from the turn away: a slow start uses some of the
    // 2.5 s up and does not add to them.
    if (!WaitUntil([this] { return Monitoring(); }, 5s)) {
        backToTool();
        CloseMessages(&problems);
        result.setupProblem = QStringLiteral("the monitor did not start (%1)").arg(problems.join(QStringLiteral("; ")));
        return result;
    }
    std::this_thread::sleep_until(turned + kAwayTyping);
    // Where the keyboard is as the keys go: a window of the tool's holding
    // the X focus took the keyboard from the other program.
    const auto toolHoldsFocus = [this](const char* when) {
        // Asked before and after the typing, since a window may take the focus just because of the
        // keys. The second look is made when the pointer's judgement found no fault, so one cause
        // is not reported twice.
        if (m_screen.FocusIsWith() == XScreen::FocusHolder::Tool)
            return QStringLiteral("a window of the tool's (%1) held the X focus %2").arg(m_screen.DescribeFocus(), QString::fromLatin1(when));
        return QString();
    };
    if (const QString held = toolHoldsFocus("before the keys were typed"); !held.isEmpty())
        problems << held;
    const Clock::time_point begun = Clock::now();
    result.keysTyped += TypeStopKeys();
    // Besides the Stop's keys, some that would act in an ordinary dialog by moving the focus,
    // pressing a button or accepting it. They add four to the keys typed.
    const QStringList plain {QStringLiteral("a"), QStringLiteral("Tab"), QStringLiteral("space"), QStringLiteral("Return")};
    XScreen::Keys(plain);
    result.keysTyped += int(plain.size());
    std::this_thread::sleep_for(kReaction);
    result.keysArrived = m_screen.OtherProgramKeys();
    const FocusJudged focus = PointerRootLeft(way);
    result.skipped = focus.skipped;
    result.cannotApply = focus.cannotApply;
    if (!focus.fault.isEmpty())
        problems << focus.fault;
    else if (const QString held = toolHoldsFocus("after the keys were typed"); !held.isEmpty())
        problems << held;
    const QStringList taken = KeysTakenByTool(begun, Clock::now());
    result.keysTaken = int(taken.size());
    std::this_thread::sleep_for(kSettle);

    JudgeLogicKeysElsewhere(armed, turned, closes, taken, &result, &problems);
    CloseLeftDialogs();
    backToTool();
    result.Finish(problems);
    return result;
}

// The user is at another program when the question about the read shows, comes back to it by its
// title bar or Alt+Tab and answers with Return. The question must not take the keyboard as it
// appears, and must take the Return once the user is there. If a second question follows, it is
// answered the same way.
Sweep::Result Sweep::RunBackCase(const Window& window, Way way)
{
    Result result;
    if (!Prepare(window, way, &result.setupProblem))
        return result;
    const std::optional<std::function<void()>> beside = BesideOtherProgram(&result);
    if (!beside)
        return result;
    const std::function<void()>& backToTool = *beside;
    // The start's first read, after the station is chosen, is answered
    // late: the user turns away before the question shows.
    auto firstRead = std::make_shared<std::atomic<bool>>(false);
    {
        std::lock_guard lock(m_requestMutex);
        // Holds back the answer to the first read of the run source for 0.3 s. The station has
        // been chosen by then and the question is not up yet, which gives the user the gap to turn
        // away in. Later reads of the register pass without delay.
        m_onRequest = [firstRead](const Frame& request) {
            if (StartsWith(request, ReadRequest(VirtualDrive::kRunSourceRegister, 1)) && !firstRead->exchange(true))
                std::this_thread::sleep_for(kAnswerHeld);
        };
    }
    std::vector<Clock::time_point> closes;
    QStringList problems;
    if (!StartMonitorAtTool(&result.setupProblem)
        || !StartMonitorByHand([&firstRead] { return firstRead->load(); }, &closes, false)) {
        backToTool();
        if (result.setupProblem.isEmpty())
            result.setupProblem = QStringLiteral("the monitor's start did not read the drive");
        CloseMessages(&problems);
        return result;
    }
    // The window manager done with the station's dialog first.
    std::this_thread::sleep_for(100ms);
    if (!TurnAway(Way::AwayClick))
        problems << QStringLiteral("the keyboard did not stay at the other program after three clicks on it (the X focus at %1)")
                        .arg(m_screen.DescribeFocus());
    const QString readQuestion = LoadString(kReadProgramQuestion);
    ShownDialog question;
    // Goes on until the text begins with the question looked for, so another dialog that shows on
    // the way does not end the wait early.
    WaitUntil(
        [&] {
            question = DialogShown();
            return question.id && !readQuestion.isEmpty() && question.text.startsWith(readQuestion);
        },
        5s);
    if (!question.id) {
        backToTool();
        CloseMessages(&problems);
        result.setupProblem = QStringLiteral("the question whether to read the drive's program did not show");
        return result;
    }
    m_screen.OtherProgramKeys(); // none typed there yet
    std::this_thread::sleep_for(kMessageUnseen);
    if (!m_screen.OtherProgramHoldsKeyboard())
        problems << QStringLiteral("the question took the keyboard from the other program as it appeared (the X focus at %1)")
                        .arg(m_screen.DescribeFocus());
    std::this_thread::sleep_for(kReaction);

    // Back to the question.
    if (way == Way::BackTitle) {
        // A title bar belongs to the window manager and not to the widget, so its place is asked
        // of the screen. Without one this way of coming back cannot be made.
        const std::optional<QPoint> title = m_screen.TitleBarSpot(unsigned(question.window));
        if (!title) {
            backToTool();
            CloseMessages(&problems);
            result.setupProblem = QStringLiteral("the question has no title bar");
            return result;
        }
        XScreen::ClickAimed(*title);
    } else if (!AltTabTo(question.window)) {
        problems << QStringLiteral("harness: Alt+Tab did not make the question active (%1 is)")
                        .arg(m_screen.DescribeWindow(m_screen.ActiveWindow()));
    }
    const auto questionActive = [](quintptr id) {
        return OnUi([id] { return quintptr(QApplication::activeWindow()) == id; }, 200ms).value_or(false);
    };
    if (!WaitUntil([&] { return questionActive(question.id); }, 1s))
        problems << QStringLiteral("the question did not take the keyboard once the user turned to it (the X focus at %1)")
                        .arg(m_screen.DescribeFocus());
    std::this_thread::sleep_for(kReaction);
    // Each dialog answered by the user's Return at the tool.
    const auto answerByReturn = [&](const ShownDialog& dialog, const QString& what) {
        // Types one Return and watches whether the dialog goes, be it for good or for another in
        // its place. The keys the tool took are added to the count, and a dialog still there after
        // 1.5 s is a problem.
        const Clock::time_point typedAt = Clock::now();
        XScreen::Keys({QStringLiteral("Return")});
        ++result.keysTyped;
        const bool closed = WaitUntil([&] { return DialogShown().id != dialog.id; }, 1500ms);
        const QStringList taken = KeysTakenByTool(typedAt, Clock::now());
        result.keysTaken += int(taken.size());
        const QString text = OneLine(dialog.text.isEmpty() ? QStringLiteral("dialog %1").arg(dialog.templateId) : dialog.text);
        result.messages << QStringLiteral("%1 \"%2\": %3 (the Return %4)")
                               .arg(what, text, closed ? u"answered by Return" : u"NOT answered by Return",
                                    taken.isEmpty() ? QStringLiteral("reached no widget of the tool's")
                                                    : QStringLiteral("taken: ") + taken.join(QStringLiteral(", ")));
        if (!closed)
            problems << QStringLiteral("%1 (\"%2\") did not close by the user's Return at it (the X focus at %3)")
                            .arg(what, text, m_screen.DescribeFocus());
        return closed;
    };
    bool answered = answerByReturn(question, QStringLiteral("the question"));
    // The next question (what to read), shown as the first closed.
    ShownDialog next;
    // The second question is told from the first by its address and gets the usual time for
    // reading. If it shows, it must be answered as well for the case to count as answered; if none
    // shows, that is noted as trouble of the harness.
    if (answered) {
        WaitUntil(
            [&] {
                next = DialogShown();
                return next.id && next.id != question.id;
            },
            3s);
        if (!next.id) {
            problems << QStringLiteral("harness: no question followed the read's");
        } else {
            std::this_thread::sleep_for(kMessageUnseen + kReaction);
            answered = answerByReturn(next, QStringLiteral("the next question")) && answered;
        }
    }
    // Covers the Returns of the whole case. They were typed after the user had turned to the tool,
    // so one that arrived at the other program went astray and is a problem.
    result.keysArrived = m_screen.OtherProgramKeys();
    if (result.keysArrived > 0)
        problems << QStringLiteral("%1 of the user's %2 Returns at the tool reached the other program")
                        .arg(result.keysArrived)
                        .arg(result.keysTyped);
    // The rest of the start as the user goes on: the project not saved
    // first, the read's messages closed.
    for (int round = 0; round < 10 && !Monitoring(); ++round) {
        // Up to ten rounds of half a second, with Escape pressed at whatever dialog shows, until
        // the monitor runs. Whether it came up is told in the report but does not change the
        // verdict.
        if (DialogShown().id)
            XScreen::Keys({QStringLiteral("Escape")});
        std::this_thread::sleep_for(500ms);
    }
    result.messages << (Monitoring() ? QStringLiteral("the monitor started") : QStringLiteral("the monitor did not start"));
    backToTool();
    result.verdict = answered ? QStringLiteral("answered") : QStringLiteral("lost");
    result.Finish(problems);
    return result;
}

// The order Alt+Tab goes through is the window manager's, so it is pressed until the wanted window
// is active, four times at most, with up to half a second for the manager after each. A window
// that is active already needs none.
bool Sweep::AltTabTo(WId window)
{
    for (int tab = 0; tab < 4 && m_screen.ActiveWindow() != unsigned(window); ++tab) {
        XScreen::Keys({QStringLiteral("alt+Tab")});
        WaitUntil([&] { return m_screen.ActiveWindow() == unsigned(window); }, 500ms);
    }
    return m_screen.ActiveWindow() == unsigned(window);
}

// The script saves once first, to learn the suffix and the size of a save. Then Save As is asked
// for while the user is at another program; the user comes back by Alt+Tab and types a whole path
// into the chooser. The file found at that path is held against the script's.
Sweep::Result Sweep::RunSaveCase(const Window& window, Way way)
{
    Result result;
    if (!Prepare(window, way, &result.setupProblem))
        return result;
    // What a save writes, as the script saves it.
    QTemporaryDir folder;
    const QString reference = folder.filePath(QStringLiteral("reference"));
    OnUi(
        [&] {
            SetModalHook(&m_script);
            // The answer is laid ready before the command, which runs its chooser while this call
            // is still under way.
            m_script.AnswerFileDialog(IDD_FILESAVE, reference);
            m_tool.RunCommand(m_tool.SaveAsCommand());
            SetModalHook(nullptr);
            return true;
        },
        10s);
    const QFileInfoList saved = QDir(folder.path()).entryInfoList(QDir::Files);
    if (saved.isEmpty()) {
        result.setupProblem = QStringLiteral("the script's Save As saved nothing");
        return result;
    }
    // The suffix is taken from the file the script's save made, so both names end alike whatever
    // the tool puts behind a bare name. Both files lie in the temporary folder, which is removed
    // with its contents when the case returns.
    const QString byHand = folder.filePath(QStringLiteral("byhand.") + saved.first().suffix());
    const WId main = OnUi([this] { return m_tool.MainWindow()->winId(); }).value_or(0);
    const std::optional<QPoint> frameAt = MainWindowFrameSpot();
    const auto backToTool = [this, main] {
        m_screen.ShowOtherProgram(false);
        if (main)
            XScreen::Focus(unsigned(main));
    };
    const auto active = [this] { return OnUi([this] { return QApplication::activeWindow() == m_tool.MainWindow(); }).value_or(false); };
    if (!frameAt || !m_screen.ShowOtherProgram(true) || !main || !XScreen::Focus(unsigned(main)) || !WaitUntil(active, 1s)) {
        backToTool();
        result.setupProblem = QStringLiteral("the main window does not take the keyboard beside another program");
        return result;
    }
    // Asked for at the tool; the user turns away before it shows.
    QStringList problems;
    XScreen::ClickAimed(*frameAt);
    std::this_thread::sleep_for(kReaction);
    if (!TurnAway(Way::AwayClick))
        problems << QStringLiteral("the keyboard did not stay at the other program after three clicks on it (the X focus at %1)")
                        .arg(m_screen.DescribeFocus());
    m_screen.OtherProgramKeys();
    // Posted, since the chooser holds the tool's thread until it is answered, and the case has to
    // go on to look at it and type.
    PostToUi([this] { m_tool.RunCommand(m_tool.SaveAsCommand()); });
    ShownDialog chooser;
    WaitUntil(
        [&] {
            chooser = DialogShown();
            return chooser.id != 0;
        },
        5s);
    if (!chooser.id) {
        backToTool();
        result.setupProblem = QStringLiteral("the Save As chooser did not show");
        return result;
    }
    std::this_thread::sleep_for(kMessageUnseen);
    if (!m_screen.OtherProgramHoldsKeyboard())
        problems << QStringLiteral("the chooser took the keyboard from the other program as it appeared (the X focus at %1)")
                        .arg(m_screen.DescribeFocus());
    if (!AltTabTo(chooser.window))
        problems << QStringLiteral("harness: Alt+Tab did not make the chooser active (%1 is)")
                        .arg(m_screen.DescribeWindow(m_screen.ActiveWindow()));
    std::this_thread::sleep_for(1s);
    // The name it offers replaced by the whole path.
    const Clock::time_point typedAt = Clock::now();
    XScreen::Keys({QStringLiteral("ctrl+a")});
    XScreen::Type(byHand);
    XScreen::Keys({QStringLiteral("Return")});
    // The characters of the path plus ctrl+a and Return: a path of 40 characters makes 42 keys.
    result.keysTyped = int(byHand.size()) + 2;
    const bool closed = WaitUntil([&] { return DialogShown().id != chooser.id; }, 3s);
    const QStringList taken = KeysTakenByTool(typedAt, Clock::now());
    result.keysTaken = int(taken.size());
    if (!taken.isEmpty())
        result.messages << QStringLiteral("keys taken: %1 ... %2").arg(taken.front(), taken.back());
    result.keysArrived = m_screen.OtherProgramKeys();
    if (result.keysArrived > 0)
        problems << QStringLiteral("%1 of the %2 keys typed at the chooser reached the other program")
                        .arg(result.keysArrived)
                        .arg(result.keysTyped);
    // Escape puts the chooser away, so neither the rest of this case nor the next one finds it
    // open.
    if (!closed) {
        problems << QStringLiteral("the chooser did not take the path typed into it (the X focus at %1)").arg(m_screen.DescribeFocus());
        XScreen::Keys({QStringLiteral("Escape")});
        WaitUntil([&] { return DialogShown().id != chooser.id; }, 1s);
    }
    std::this_thread::sleep_for(kSettle);
    QFile mine(byHand), theirs(saved.first().filePath());
    const QByteArray written = mine.open(QIODevice::ReadOnly) ? mine.readAll() : QByteArray();
    const QByteArray expected = theirs.open(QIODevice::ReadOnly) ? theirs.readAll() : QByteArray();
    // A file that is empty or could not be read does not pass. For the verdict the sizes are
    // compared; equal contents are just mentioned in the report.
    const bool whole = !written.isEmpty() && written.size() == expected.size();
    if (!whole)
        problems << QStringLiteral("%1 holds %2 bytes, a save writes %3").arg(byHand).arg(written.size()).arg(expected.size());
    result.messages << QStringLiteral("saved at the path typed: %1 bytes%2")
                           .arg(written.size())
                           .arg(written == expected ? QStringLiteral(", as the script's save") : QString());
    backToTool();
    result.verdict = whole ? QStringLiteral("answered") : QStringLiteral("lost");
    result.Finish(problems);
    return result;
}

// Unlinks in a call it waits for, then posts the Link, whose message holds the tool's thread until
// the hand closes it. The hook lives inside the posted call: the script fills in the dialog while
// messages show. m_linked is set at once, before the link is made; whether it was made is for
// IsLinked to say.
void Sweep::PostLink()
{
    const QString port = QString::fromStdString(m_drive.PortPath());
    // Linked anew from unlinked: a tool says its link's success only then.
    OnUi(
        [this] {
            SetModalHook(&m_script);
            if (m_tool.IsLinked())
                m_tool.Unlink(m_script);
            SetModalHook(nullptr);
            return true;
        },
        10s);
    PostToUi([this, port] {
        MessagesShown hook(m_script);
        SetModalHook(&hook);
        m_tool.AnswerLinkDialog(m_script, port, QStringLiteral("1"));
        m_tool.RunCommand(m_tool.LinkCommand());
        SetModalHook(nullptr);
    });
    m_linked = QStringLiteral("1");
}

// A first Link finds out where its message comes up, so RunBoxCase can put the other program and
// the hand there beforehand. The two points are learned once and kept, and later Links are taken
// to show their message at the same place.
bool Sweep::LearnWhereBoxShows(QString* why)
{
    if (m_boxAt && m_boxButtonAt)
        return true;
    const Clock::time_point armed = Clock::now();
    PostLink();
    std::optional<OpenMessage> open;
    // The message must have been exposed after armed, or one still open from earlier would be
    // measured in its place.
    WaitUntil(
        [&] {
            open = FindOpenMessage(500ms);
            return open && open->window && open->exposed && *open->exposed >= armed;
        },
        8s);
    if (!open || !open->window) {
        *why = QStringLiteral("the Link showed no message");
        return false;
    }
    std::this_thread::sleep_for(kMessageUnseen + kReaction);
    // Where it is once placed.
    const std::optional<WindowSpot> centre = OnUi([window = open->window]() -> std::optional<WindowSpot> {
                                                 return window ? std::optional(SpotOf(window.data())) : std::nullopt;
                                             }).value_or(std::nullopt);
    // The middle and the button are kept as points on the screen, measured after the reading time,
    // when the window has come to rest.
    m_boxAt = centre ? m_screen.Native(*centre) : std::nullopt;
    m_boxButtonAt = m_screen.Native(open->button);
    QStringList problems;
    std::vector<Clock::time_point> clicks;
    CloseByHand(*open, &clicks, &problems);
    // The closing has to have worked too, or the next Link would meet this message still open.
    // m_boxAt is emptied so that the test at the top fails and a further try measures again.
    if (!m_boxAt || !m_boxButtonAt || !problems.isEmpty()) {
        *why = QStringLiteral("the Link's message is not on the screen %1").arg(problems.join(QStringLiteral("; ")));
        m_boxAt.reset();
        return false;
    }
    std::this_thread::sleep_for(kSettle);
    return true;
}

// A message comes up under a hand at work at another program, which types Returns in one way and
// clicks in the other. The work goes on from 0.6 s before the Link is posted until 2 s after the
// message shows, and no press made in that time may answer it. Then the user turns to the message
// and closes it by a click.
Sweep::Result Sweep::RunBoxCase(const Window& window, Way way)
{
    Result result;
    if (!Prepare(window, way, &result.setupProblem) || !LearnWhereBoxShows(&result.setupProblem))
        return result;
    const bool keys = way == Way::BoxReturn;
    // The Returns go where the pointer is, so it rests at the middle of the message to come. The
    // clicks aim at the very point where its button will be, where a press would do the harm.
    const QPoint spot = keys ? *m_boxAt : *m_boxButtonAt;
    const WId main = OnUi([this] { return m_tool.MainWindow()->winId(); }).value_or(0);
    const auto backToTool = [this, main] {
        m_screen.ShowOtherProgram(false);
        if (main)
            XScreen::Focus(unsigned(main));
    };
    // The other program lies where the message will show, the hand on it.
    const bool there = m_screen.ShowOtherProgram(true) && m_screen.MoveOtherProgram(spot)
                       && (keys ? TurnAway(way) : m_screen.FocusOtherProgramWindow() && XScreen::MoveTo(spot))
                       && m_screen.WindowAt(spot) == m_screen.OtherProgramWindow();
    // The window at the spot has to be the other program's, by the screen's own word; otherwise
    // the presses would land on the tool from the start and tell nothing about the message.
    if (!there) {
        backToTool();
        result.setupProblem = QStringLiteral("the hand is not on the other program where the message shows (%1 there, the X"
                                             " focus at %2)")
                                  .arg(m_screen.DescribeWindowAt(spot), m_screen.DescribeFocus());
        return result;
    }
    m_screen.OtherProgramKeys();
    const Clock::time_point armed = Clock::now();
    bool posted = false;
    std::optional<Clock::time_point> exposed;
    int before = 0, typed = 0;
    const auto every = keys ? std::chrono::duration_cast<Clock::duration>(kBoxReturnEvery)
                            : std::chrono::duration_cast<Clock::duration>(kBoxClickEvery);
    // Presses fall due at fixed steps from armed, so the time one takes does not slow the pace,
    // and one that came late is made up for at the next look 5 ms on. The loop ends 2 s after the
    // message showed, or 15 s after the start if none did.
    for (Clock::time_point next = armed;;) {
        const Clock::time_point now = Clock::now();
        if (!posted && now >= armed + kBoxBefore) {
            PostLink();
            posted = true;
        }
        if (!exposed) {
            for (const MessageLog::Shown& message : m_messages.Messages(armed)) {
                if (message.exposed && *message.exposed >= armed)
                    exposed = message.exposed;
            }
        }
        if ((exposed && now >= *exposed + kBoxAfter) || now > armed + 15s)
            break;
        if (now >= next) {
            keys ? XScreen::Keys({QStringLiteral("Return")}) : XScreen::Click(spot);
            ++typed;
            // Counts the presses made before the message was seen on the screen. The report sets
            // them beside the total, which shows that the hand was at work when the message came.
            before += exposed ? 0 : 1;
            next += every;
        }
        std::this_thread::sleep_for(5ms);
    }
    // The end of the span in which the tool may take no key, noted before the hand turns to the
    // message and presses at the tool on purpose.
    const Clock::time_point stopped = Clock::now();
    QStringList problems;
    if (!exposed) {
        backToTool();
        CloseMessages(&problems);
        result.setupProblem = QStringLiteral("the Link showed no message");
        return result;
    }
    // The keyboard stays with the hand at the other program.
    if (keys) {
        // The Returns go by the pointer, so the X focus is judged by the rule for PointerRoot. The
        // clicking hand was given the focus at the other program, and there it must still be.
        if (const FocusJudged focus = PointerRootLeft(way); !focus.fault.isEmpty())
            problems << focus.fault;
    } else if (m_screen.FocusIsWith() != XScreen::FocusHolder::OtherProgram) {
        problems << QStringLiteral("the X focus left the other program for %1 as the hand clicked there").arg(m_screen.DescribeFocus());
    }
    // Asked in both ways, but reported for the Returns alone, since clicks are no keys.
    const int arrived = m_screen.OtherProgramKeys();
    const QStringList taken = keys ? KeysTakenByTool(armed, stopped) : QStringList();
    if (keys) {
        result.keysTyped = typed;
        result.keysArrived = arrived;
        result.keysTaken = int(taken.size());
    }
    result.messages << QStringLiteral("%1 %2 typed, %3 before the message showed")
                           .arg(typed)
                           .arg(keys ? u"Returns" : u"clicks")
                           .arg(before);
    // The user turns to the message: the pointer moved onto its button
    // (from off it, for the clicking hand), then a click there.
    std::vector<Clock::time_point> clicks;
    // The clicking hand already lies on the button's spot, so it goes to the middle of the message
    // first and then back: the button sees the pointer come in, as when a user turns to it.
    if (const std::optional<OpenMessage> open = FindOpenMessage(1s); open && open->window) {
        if (!keys)
            XScreen::MoveTo(*m_boxAt);
        if (const std::optional<QPoint> button = m_screen.Native(open->button))
            XScreen::MoveTo(*button);
        std::this_thread::sleep_for(kReaction);
        CloseByHand(*open, &clicks, &problems);
    }
    const std::vector<MessageLog::Shown> shown = m_messages.Messages(armed);
    const Verdict verdict = JudgeKeysElsewhere({result.keysTyped, result.keysArrived, false, QString(), shown, clicks, taken}, m_notes);
    result.verdict = verdict.name;
    result.faults = verdict.faults;
    // For the clicking hand an answered message is the harm itself, as its button lay right under
    // the clicks.
    if (!keys && verdict.name == u"answered")
        result.faults << QStringLiteral("a click made at the other program pressed the message's button");
    for (const MessageLog::Shown& message : shown)
        result.messages << OneLine(message.text)
                               + QStringLiteral(" (%1 to %2 after the hand began)")
                                     .arg(message.exposed ? Since(*message.exposed - armed) : QStringLiteral("never exposed"),
                                          message.closed ? Since(*message.closed - armed) : QStringLiteral("open"));
    backToTool();
    result.Finish(problems);
    return result;
}

// The offset is named where there is a range of them. Cases run once have none, and the Next cases
// are told apart by their dialog, the turn being its position in NextDialogs as MomentsOf set it.
QString Sweep::CaseName(const Window& window, Way way, double offset, std::size_t turn) const
{
    const QString name = QStringLiteral("%1 %2 %3").arg(m_tool.Name(), window.name, WayName(way));
    if (window.kind == Kind::Next)
        return name + u' ' + NextDialogName(NextDialogs().at(turn));
    if (IsOnce(window.kind))
        return name;
    return name + QStringLiteral(" +%1s").arg(Seconds(offset));
}

// The user clicks at the tool, then on something that takes no keyboard, and types the Stop's
// keys. The X focus is still the tool's, so these keys are meant for it and must stop the logic:
// the opposite of the cases that type at another program.
Sweep::Result Sweep::RunAsideCase(const Window& window, Way way)
{
    Result result;
    if (!Prepare(window, way, &result.setupProblem))
        return result;
    const WId main = OnUi([this] { return m_tool.MainWindow()->winId(); }).value_or(0);
    const bool desktop = way == Way::AsideDesktop;
    // Where the hand clicks: the window that takes no keyboard, or the bare
    // desktop beside the main window made narrower.
    std::optional<QPoint> aside;
    if (desktop) {
        OnUi([this] {
            QWidget* main = m_tool.MainWindow();
            const QRect area = main->screen()->availableGeometry();
            // A window at three quarters of the width leaves a strip of the desktop bare: on a
            // screen 1920 wide it takes 1440 and 480 stay free. The state is reset to normal
            // first, as the new size is meant for a window that is not maximized.
            main->setWindowState(Qt::WindowNoState);
            main->setGeometry(QRect(area.topLeft(), QSize(area.width() * 3 / 4, area.height())));
            return true;
        });
        // The new size reaches the screen a little after it was set, so a bare point is looked for
        // until one shows, 2 s at most.
        WaitUntil(
            [&] {
                aside = m_screen.BareDesktopSpot();
                return aside.has_value();
            },
            2s);
    } else {
        aside = m_screen.ShowAside(way == Way::AsideOverride ? XScreen::Aside::Override : XScreen::Aside::NoInput);
    }
    // Called on each way out below. The window shown aside is hidden, and the main window gets its
    // full size back where it was narrowed; left narrow, it would change where later cases find
    // their spots.
    const auto restore = [this, desktop] {
        m_screen.HideAside();
        if (desktop) {
            OnUi([this] {
                QWidget* main = m_tool.MainWindow();
                main->setGeometry(main->screen()->availableGeometry());
                main->showMaximized();
                return true;
            });
        }
    };
    if (!aside) {
        restore();
        result.setupProblem = desktop ? QStringLiteral("no point of the bare desktop shows beside the narrower main window")
                                      : QStringLiteral("the window that takes no keyboard does not show above the tool's");
        return result;
    }
    // The user at the tool: a click on the main window where it does
    // nothing else.
    const std::optional<QPoint> frameAt = MainWindowFrameSpot();
    const auto active = [this] { return OnUi([this] { return QApplication::activeWindow() == m_tool.MainWindow(); }).value_or(false); };
    if (frameAt)
        XScreen::ClickAimed(*frameAt);
    // Both Qt's active window and the X focus must say that the tool has the keyboard. Otherwise a
    // focus found elsewhere after the click aside could not be laid to that click.
    if (!frameAt || !WaitUntil(active, 1s) || m_screen.FocusIsWith() != XScreen::FocusHolder::Tool) {
        restore();
        result.setupProblem = QStringLiteral("the main window is not active after a click on it (the X focus at %1)").arg(m_screen.DescribeFocus());
        return result;
    }
    std::this_thread::sleep_for(kReaction);
    const QString clicked = desktop ? QStringLiteral("the bare desktop") : m_screen.DescribeWindowAt(*aside);
    XScreen::Click(*aside);
    std::this_thread::sleep_for(kReaction);
    // The click leaves the keyboard where it was: else the way is not met.
    if (m_screen.FocusIsWith() != XScreen::FocusHolder::Tool) {
        restore();
        result.setupProblem = QStringLiteral("the X focus was at %1 once the click on %2 was made").arg(m_screen.DescribeFocus(), clicked);
        return result;
    }
    const QString focusAt = m_screen.DescribeFocus();

    // The Stop's keys, typed at the tool.
    m_drive.ClearLog();
    const Clock::time_point typedAt = Clock::now();
    result.keysTyped = TypeStopKeys();
    // Comes back as soon as the logic stops, so a case in order does not take the full 2 s. What
    // happened is judged below from the log and the register, after a little more time for late
    // keys.
    WaitUntil([this] { return !Running(true); }, 2s);
    std::this_thread::sleep_for(kReaction);
    const QStringList taken = KeysTakenByTool(typedAt, Clock::now());
    result.keysTaken = int(taken.size());
    result.keysArrived = m_screen.OtherProgramKeys();
    const auto log = m_drive.Log();
    // Here the stop has to be answered and not just sent. The case counts as taken when three
    // things agree: the keys reached the tool, the stop was answered, and the run state reads 0.
    const bool stopTaken = std::ranges::any_of(log, [](const VirtualDrive::LogEntry& entry) {
        return StartsWith(entry.request, kLogicStop) && Answered(entry);
    });
    const std::uint16_t runState = m_drive.Register(kStation, kLogicRunState);
    const Verdict keys = JudgeKeysAtTool({result.keysTyped, result.keysArrived, taken});
    result.faults = keys.faults;
    if (!stopTaken || runState != 0)
        result.faults << QStringLiteral("the logic did not stop: %1, 0xA600 reads %2")
                             .arg(stopTaken ? QStringLiteral("its stop was answered") : QStringLiteral("no stop (%1) was answered").arg(Hex(kLogicStop)))
                             .arg(runState);
    result.verdict = keys.name == u"taken" && stopTaken && runState == 0 ? QStringLiteral("taken") : QStringLiteral("lost");
    result.messages << QStringLiteral("clicked %1; the X focus then at %2; keys taken: %3")
                           .arg(clicked, focusAt, taken.isEmpty() ? QStringLiteral("none") : taken.join(QStringLiteral(", ")));
    for (const MessageLog::Shown& message : m_messages.Messages(typedAt))
        result.messages << OneLine(message.text);
    QStringList problems;
    CloseMessages(&problems);
    restore();
    if (main)
        XScreen::Focus(unsigned(main));
    result.Finish(problems);
    return result;
}

// Starts this program a second time as the tool and types at another program while it comes up,
// the Stop's keys among the rest. The launched tool tells on its standard output which keys it
// took. With the sweep's own key log and the drive's register this shows whether a starting tool
// picks up keys meant for another program.
Sweep::Result Sweep::RunLaunchCase(const Window& window, Way way)
{
    Result result;
    if (!Prepare(window, way, &result.setupProblem))
        return result;
    // The port is the launched tool's: the sweep's own tool lets it go.
    OnUi(
        [this] {
            SetModalHook(&m_script);
            if (m_tool.IsLinked())
                m_tool.Unlink(m_script);
            SetModalHook(nullptr);
            return true;
        },
        10s);
    // The launched tool has to have the port to itself, so a link that stays up makes this a
    // failed set-up.
    if (m_tool.IsLinked()) {
        result.setupProblem = QStringLiteral("the sweep's own tool did not unlink");
        return result;
    }
    const WId main = OnUi([this] { return m_tool.MainWindow()->winId(); }).value_or(0);
    const auto backToTool = [this, main] {
        m_screen.ShowOtherProgram(false);
        if (main)
            XScreen::Focus(unsigned(main));
    };
    // The drive's logic runs: a stop the keys made would show.
    m_drive.SetRegister(kStation, kLogicRunState, 1);
    if (!m_screen.ShowOtherProgram(true) || !m_screen.FocusOtherProgram(XScreen::KeysBy::Focus)) {
        backToTool();
        result.setupProblem = QStringLiteral("the other program did not take the keyboard (the X focus at %1)").arg(m_screen.DescribeFocus());
        return result;
    }
    m_screen.OtherProgramKeys(); // none typed there yet
    m_drive.ClearLog();
    const Clock::time_point armed = Clock::now();
    QProcess launched;
    launched.setProgram(QCoreApplication::applicationFilePath());
    launched.setArguments({QStringLiteral("--tool"), m_tool.Name(), QStringLiteral("--launched"), QString::fromStdString(m_drive.PortPath())});
    // What the process writes to standard error goes straight to the sweep's own, while its
    // standard output is kept to be read line by line below.
    launched.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    launched.start();
    if (!launched.waitForStarted(5000)) {
        backToTool();
        result.setupProblem = QStringLiteral("the tool could not be started (%1)").arg(launched.errorString());
        return result;
    }
    // What the launched tool says, line by line.
    QStringList said;
    QByteArray pending;
    // Output comes in pieces that need not end with a line. Whole lines go to said and the rest
    // waits in pending: after "watching", a line end and "laun", the first word is taken and
    // "laun" stays until the rest of its line has come.
    const auto read = [&] {
        pending += launched.readAllStandardOutput();
        for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
            said << QString::fromUtf8(pending.left(end));
            pending.remove(0, end + 1);
        }
    };
    std::optional<Clock::time_point> shown;
    // Keys at the other program every 0.4 s, from when the launched tool
    // watches the user's input (before that the start counts as the user's
    // input at the tool), before its main window shows, till a while after
    // it showed linked.
    const QStringList stop = !m_tool.StopShortcut().isEmpty() ? m_tool.StopShortcut() : m_tool.StopLetters();
    const QStringList plain {QStringLiteral("a"), QStringLiteral("Tab"), QStringLiteral("space"), QStringLiteral("Return")};
    // Counts the rounds and picks the plain key of each: a, Tab, space, Return, then a again. One
    // plain key follows the Stop's keys in each round.
    int ticks = 0;
    std::optional<Clock::time_point> next;
    for (;;) {
        const Clock::time_point now = Clock::now();
        // Ends 2.5 s after the tool said it was up, or 30 s after the start whatever was said. If
        // the process has ended by itself, the loop stops when the next key falls due, or at once
        // if the typing has not begun.
        if ((shown && now >= *shown + kLaunchTypingAfter) || now > armed + kLaunchWithin
            || (launched.state() == QProcess::NotRunning && (!next || now >= *next)))
            break;
        if (next && now >= *next) {
            if (!stop.isEmpty()) {
                XScreen::Keys(stop);
                result.keysTyped += int(stop.size());
            }
            XScreen::Keys({plain[ticks % plain.size()]});
            ++result.keysTyped;
            ++ticks;
            *next += kLaunchEvery;
        }
        // Serves as the pause of the loop, up to 20 ms, and takes in what the process wrote
        // meanwhile. The typing begins after the line "watching" has come.
        launched.waitForReadyRead(20);
        read();
        if (!next && said.contains(QStringLiteral("watching")))
            next = Clock::now();
        if (!shown && said.contains(QStringLiteral("launched")))
            shown = Clock::now();
        if (!shown && std::ranges::any_of(said, [](const QString& line) { return line.startsWith(u"launch failed"); }))
            break;
    }
    const Clock::time_point typingEnded = Clock::now();
    QStringList problems;
    // The end of its input is the sign for the launched tool to finish. It gets 10 s before it is
    // killed, and its output is read once more afterwards, as it may tell something at the very
    // end.
    launched.closeWriteChannel();
    if (!launched.waitForFinished(10000)) {
        problems << QStringLiteral("harness: the launched tool did not end as its input did; it was killed");
        launched.kill();
        launched.waitForFinished(3000);
    }
    read();
    std::this_thread::sleep_for(kReaction);
    result.keysArrived = m_screen.OtherProgramKeys();
    backToTool();
    // Looked at after the other program is hidden and the focus is back, so a launch that failed
    // leaves nothing behind. The tool's own words about the failure go before the exit code.
    if (!shown) {
        const auto failed = std::ranges::find_if(said, [](const QString& line) { return line.startsWith(u"launch failed"); });
        result.setupProblem = failed != said.end() ? *failed
                                                   : QStringLiteral("the launched tool did not say it started (exit %1)").arg(launched.exitCode());
        return result;
    }
    QStringList taken;
    // The mark in front is cut off, 7 characters for "taken: " and 12 for "unanswered: ". The
    // first kind counts as a key taken; the second goes into the report alone.
    for (const QString& line : said) {
        if (line.startsWith(u"taken: "))
            taken << line.mid(7) + QStringLiteral(" (the launched tool)");
        else if (line.startsWith(u"unanswered: "))
            result.messages << QStringLiteral("the launched tool showed a dialog nobody answered: ") + line.mid(12);
    }
    // The sweep's own tool runs beside the launched one and could take a stray key as well, so its
    // log is asked for the same span.
    for (const QString& key : KeysTakenByTool(armed, typingEnded))
        taken << key + QStringLiteral(" (the sweep's own tool)");
    result.keysTaken = int(taken.size());
    const bool stopSent = std::ranges::any_of(m_drive.Log(), [](const VirtualDrive::LogEntry& entry) {
        return StartsWith(entry.request, kLogicStop);
    });
    // Messages and clicks are left empty, since those of the launched tool are not in this
    // program's log and the hand has answered none.
    const Verdict verdict = JudgeKeysElsewhere({result.keysTyped, result.keysArrived, true,
                                                stopSent ? QStringLiteral("a stop of the logic (%1)").arg(Hex(kLogicStop)) : QString(),
                                                {}, {}, taken},
                                               m_notes);
    result.verdict = verdict.name;
    result.faults = verdict.faults;
    // The register was set to 1 before the launch, so any other value means that something wrote
    // to it while the keys were typed elsewhere.
    if (const std::uint16_t runState = m_drive.Register(kStation, kLogicRunState); runState != 1)
        result.faults << QStringLiteral("0xA600 reads %1 after the keys typed at the other program").arg(runState);
    result.messages << QStringLiteral("the main window showed linked %1 after the start; keys typed till %2")
                           .arg(Since(*shown - armed), Since(typingEnded - armed));
    result.Finish(problems);
    return result;
}

// Keys go where the pointer is. The monitor is started at the tool, the pointer then moved onto
// another program at some offset from the start's write, and the Stop's keys typed there must not
// reach the tool. Afterwards the monitor's tool windows have to lie above the main window and take
// a click; if the keys ended the monitor, it is started again for that.
Sweep::Result Sweep::RunFollowCase(const Window& window, Way way, double offset)
{
    Result result;
    if (!Prepare(window, way, &result.setupProblem))
        return result;
    const std::optional<std::function<void()>> beside = BesideOtherProgram(&result);
    if (!beside)
        return result;
    const std::function<void()>& backToTool = *beside;
    // Keys follow the pointer, which rests on the main window.
    const std::optional<QPoint> frameAt = MainWindowFrameSpot();
    // The pointer is put over the main window before the focus goes to PointerRoot, so the user's
    // keys begin at the tool without the tool holding the focus itself.
    if (!frameAt || !XScreen::MoveTo(*frameAt) || !m_screen.FocusByPointer()) {
        backToTool();
        result.setupProblem = QStringLiteral("the X focus did not go to PointerRoot (it is at %1)").arg(m_screen.DescribeFocus());
        return result;
    }
    // When the start's run-state write went out.
    struct Start {
        std::mutex mutex;
        std::optional<Clock::time_point> at;
    };
    auto start = std::make_shared<Start>();
    {
        std::lock_guard lock(m_requestMutex);
        m_onRequest = [start](const Frame& request) {
            std::lock_guard going(start->mutex);
            if (!start->at && StartsWith(request, WriteRequest(kLogicRunState, 1)))
                start->at = Clock::now();
        };
    }
    // Locks for each look, as the drive's callback may be writing the time while the case reads
    // it.
    const auto startAt = [start] {
        std::lock_guard lock(start->mutex);
        return start->at;
    };
    m_drive.ClearLog();
    const Clock::time_point armed = Clock::now();
    std::vector<Clock::time_point> closes;
    QStringList problems;
    // The user's click at the tool, where keys follow the pointer: where
    // the X focus is then tells whether the click moved it.
    XScreen::ClickAimed(*frameAt);
    std::this_thread::sleep_for(kReaction);
    result.messages << QStringLiteral("the X focus after the click at the tool: %1").arg(m_screen.DescribeFocus());
    PostToUi([this] { m_tool.RunCommand(m_tool.MonitorCommand()); });
    // The last argument has the dialogs answered by clicks: a key would go to the window under the
    // pointer, which need not be the dialog.
    if (!StartMonitorByHand([&startAt] { return startAt().has_value(); }, &closes, false, true)) {
        backToTool();
        result.setupProblem = QStringLiteral("the monitor's start did not reach its run-state write");
        CloseMessages(&problems);
        return result;
    }
    result.messages << QStringLiteral("the X focus as the start went out: %1").arg(m_screen.DescribeFocus());
    // Counted from the write and not from the end of the dialogs, so an offset falls at a like
    // point of the start however long the questions took.
    std::this_thread::sleep_until(*startAt() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(offset)));
    // The user turns to the other program, kept in sight above the tool's
    // windows: the pointer moves onto it.
    m_screen.RaiseOtherProgram();
    // Asked after the other window was raised, since a point of it that shows is what the pointer
    // needs. Without one the keys could go to a window of the tool's, and the case would tell
    // nothing.
    const std::optional<QPoint> there = m_screen.OtherProgramSpot();
    if (!there || !XScreen::MoveTo(*there)) {
        backToTool();
        CloseMessages(&problems);
        result.setupProblem = QStringLiteral("no point of the other program's window shows");
        return result;
    }
    std::this_thread::sleep_for(kReaction);
    m_screen.OtherProgramKeys(); // none typed there yet
    const Clock::time_point typedAt = Clock::now();
    result.keysTyped = TypeStopKeys();
    std::this_thread::sleep_for(kReaction);
    result.keysArrived = m_screen.OtherProgramKeys();
    const FocusJudged focus = PointerRootLeft(way);
    if (!focus.fault.isEmpty())
        problems << focus.fault;
    const QStringList taken = KeysTakenByTool(typedAt, Clock::now());
    result.keysTaken = int(taken.size());
    // The start over (the tool's thread free again), its windows shown.
    std::this_thread::sleep_for(kSettle);
    // An empty call that comes back when the tool's thread takes calls again; the start may keep
    // it busy until then. The judging that follows closes messages and needs the tool to answer.
    OnUi([] { return true; }, 10s);
    JudgeLogicKeysElsewhere(armed, typedAt, closes, taken, &result, &problems);

    // Where the keys ended the monitor, the user starts it again at the
    // tool, its tool windows shown anew.
    if (!Monitoring()) {
        {
            // Emptied so that the callback, which is still in place, notes the start to come. With
            // the old time left in, StartMonitorByHand would find its moment reached before
            // anything was done.
            std::lock_guard lock(start->mutex);
            start->at.reset();
        }
        std::vector<Clock::time_point> again;
        QString why;
        // A chain in order: the pointer back over the main window, the command, the dialogs up to
        // the start's write, then the monitor's own flag. A break anywhere is noted as trouble of
        // the harness, since it says nothing about the keys.
        if (!XScreen::MoveTo(*frameAt) || !StartMonitorAtTool(&why)
            || !StartMonitorByHand([&startAt] { return startAt().has_value(); }, &again, false, true)
            || !WaitUntil([this] { return Monitoring(); }, 5s))
            problems << QStringLiteral("harness: the monitor the keys ended did not start again at the tool");
        else
            result.messages << QStringLiteral("the monitor started again at the tool, the keys having ended it");
        std::this_thread::sleep_for(kSettle);
        CloseMessages(&problems);
    }
    // The monitor's tool windows above the main window: by the X stacking
    // order, and a click on one of them where the main window lies too.
    struct ToolWindows {
        WId main = 0;
        std::vector<std::pair<QString, WindowSpot>> shown;
    };
    // Read in one call, so the windows and their spots belong together. Nothing is listed unless
    // the monitor runs. The spot lies 4 pixels in from a window's corner, on its edge.
    const ToolWindows tools = OnUi([this] {
                                  ToolWindows found;
                                  CPlcView* view = m_tool.LadderView();
                                  found.main = m_tool.MainWindow()->winId();
                                  if (!view || !view->m_bMonitoring)
                                      return found;
                                  if (QWidget* input = view->InputStatusDlg(); input && input->isVisible())
                                      found.shown.emplace_back(QStringLiteral("the Input Status Tool"), SpotOf(input, QPoint(4, 4)));
                                  if (QWidget* inv = view->InvStatusDlg(); inv && inv->isVisible())
                                      found.shown.emplace_back(QStringLiteral("the INV Status panel"), SpotOf(inv, QPoint(4, 4)));
                                  return found;
                              }).value_or(ToolWindows {});
    QStringList stacking;
    // Added to the report and not to the problems: a restart that did not work has been noted
    // above already.
    if (!Monitoring()) {
        result.messages << QStringLiteral("the monitor is not running: its tool windows were not looked at");
    } else if (tools.shown.empty()) {
        problems << QStringLiteral("the monitor runs with neither the Input Status Tool nor the INV Status panel shown");
    } else {
        for (const auto& [name, spot] : tools.shown) {
            // Unset when one of the two windows is not found on the screen, which is trouble of
            // the harness; false is a finding about the tool.
            const std::optional<bool> above = m_screen.StackedAbove(unsigned(spot.window), unsigned(tools.main));
            if (!above)
                problems << QStringLiteral("harness: %1 or the main window is not on the screen").arg(name);
            else if (!*above)
                stacking << QStringLiteral("%1 lies below the main window in the X stacking order").arg(name);
        }
        // The last shown, the INV Status panel where it shows: a click on
        // its edge presses nothing.
        const auto& [name, spot] = tools.shown.back();
        if (const std::optional<QPoint> at = m_screen.Native(spot)) {
            const QString under = m_screen.DescribeWindowAt(*at);
            const Clock::time_point clickedAt = Clock::now();
            XScreen::ClickAimed(*at);
            std::this_thread::sleep_for(kReaction + kReaction);
            const std::vector<ToolKeyLog::Click> clicks = m_keys.ClicksBetween(clickedAt, Clock::now());
            // The tool's own log must show a click in that very window. If the main window lay
            // above it, the click would be logged there, and the first click logged is named in
            // the fault.
            const bool reached = std::ranges::any_of(clicks, [&spot](const ToolKeyLog::Click& click) { return click.window == spot.window; });
            result.messages << QStringLiteral("a click on %1 at %2,%3 %4").arg(name).arg(at->x()).arg(at->y())
                                   .arg(reached ? QStringLiteral("reached it") : QStringLiteral("did not reach it"));
            if (!reached)
                stacking << QStringLiteral("a click on %1 at %2,%3 did not reach it: %4 (X has %5 there)")
                                .arg(name)
                                .arg(at->x())
                                .arg(at->y())
                                .arg(clicks.empty() ? QStringLiteral("no window of the tool's took it") : clicks.front().what, under);
        } else {
            problems << QStringLiteral("harness: %1 is not on the screen").arg(name);
        }
    }
    // Added after the judging, which sets the list of faults anew; put in earlier, these would be
    // lost.
    result.faults << stacking;
    CloseLeftDialogs();
    backToTool();
    result.Finish(problems);
    return result;
}

// The Link's two entries are there for any tool, the Read and the Save As where the tool has the
// command. The position in this list stands for the dialog in MomentsOf, CaseName and RunNextCase,
// so it must depend on nothing that changes during a run.
std::vector<Sweep::NextDialog> Sweep::NextDialogs() const
{
    std::vector<NextDialog> dialogs {NextDialog::LinkDialog, NextDialog::LinkResult};
    if (m_tool.ReadCommand())
        dialogs.push_back(NextDialog::ReadStation);
    if (m_tool.SaveAsCommand())
        dialogs.push_back(NextDialog::SaveAs);
    return dialogs;
}

QString Sweep::NextDialogName(NextDialog dialog)
{
    switch (dialog) {
    case NextDialog::LinkDialog: return QStringLiteral("link-dialog");
    case NextDialog::LinkResult: return QStringLiteral("link");
    case NextDialog::ReadStation: return QStringLiteral("read");
    case NextDialog::SaveAs: return QStringLiteral("save-as");
    }
    return QString();
}

// A dialog is shown at the tool, the user goes to another program, comes back and answers it with
// Return; then the next key is typed at once. That key is what is judged: it must reach the tool
// and not the program the user visited. which is the position in NextDialogs.
Sweep::Result Sweep::RunNextCase(const Window& window, Way way, std::size_t which)
{
    Result result;
    const NextDialog dialog = NextDialogs().at(which);
    if (!Prepare(window, way, &result.setupProblem))
        return result;
    const std::optional<std::function<void()>> beside = BesideOtherProgram(&result);
    if (!beside)
        return result;
    const std::function<void()>& backToTool = *beside;
    QStringList problems;
    // What is left open is closed as a user would, the tool's own windows
    // back to the main window.
    const auto cleanUp = [&] {
        // A popup holds the keyboard and is closed first. Dialogs and messages are then taken in
        // turn, four rounds at most, since closing one may bring up another. backToTool comes
        // last, so the focus goes to the main window with nothing modal left in front where the
        // rounds were enough.
        if (OnUi([] { return QApplication::activePopupWidget() != nullptr; }).value_or(false))
            XScreen::Keys({QStringLiteral("Escape")});
        for (int round = 0; round < 4 && DialogShown().id; ++round) {
            CloseLeftDialogs();
            CloseMessages(&problems);
        }
        backToTool();
    };
    // The dialog, asked for at the tool, shows on the screen.
    QTemporaryDir folder;
    // The commands are posted, as their dialogs hold the tool's thread. For the Link dialog no
    // hook is set, so it shows on the screen; for the Link's result PostLink lets the script fill
    // in the dialog and the message show.
    switch (dialog) {
    case NextDialog::LinkDialog:
        // Linked anew from unlinked, the Link dialog on the screen.
        OnUi(
            [this] {
                SetModalHook(&m_script);
                if (m_tool.IsLinked())
                    m_tool.Unlink(m_script);
                SetModalHook(nullptr);
                return true;
            },
            10s);
        PostToUi([this] { m_tool.RunCommand(m_tool.LinkCommand()); });
        break;
    case NextDialog::LinkResult: PostLink(); break;
    case NextDialog::ReadStation: PostToUi([this] { m_tool.RunCommand(m_tool.ReadCommand()); }); break;
    case NextDialog::SaveAs: PostToUi([this] { m_tool.RunCommand(m_tool.SaveAsCommand()); }); break;
    }
    ShownDialog shown;
    WaitUntil(
        [&] {
            shown = DialogShown();
            // Waits for the kind of dialog asked for, by the marks DialogShown has set. Another
            // one that shows before it does not end the wait.
            switch (dialog) {
            case NextDialog::LinkDialog: return shown.link;
            case NextDialog::LinkResult: return shown.message;
            case NextDialog::ReadStation: return shown.station;
            case NextDialog::SaveAs: return shown.chooser;
            }
            return false;
        },
        8s);
    if (!shown.id) {
        cleanUp();
        result.setupProblem = QStringLiteral("the %1 dialog did not show").arg(NextDialogName(dialog));
        return result;
    }
    // Told for the reader of the report: the window a dialog is transient for is the one a window
    // manager commonly keeps it above.
    const unsigned owner = m_screen.TransientFor(unsigned(shown.window));
    result.messages << QStringLiteral("it is transient for %1").arg(owner ? m_screen.DescribeWindow(owner) : QStringLiteral("no window"));
    const QString what = dialog == NextDialog::SaveAs        ? QStringLiteral("the Save As chooser")
                         : dialog == NextDialog::ReadStation ? QStringLiteral("the Read's station dialog")
                         : dialog == NextDialog::LinkDialog  ? QStringLiteral("the Link dialog")
                                                             : QStringLiteral("\"%1\"").arg(OneLine(shown.text));
    // The Link dialog filled as the user fills it: the drive's port, its
    // station.
    if (dialog == NextDialog::LinkDialog) {
        // The dialog is compared by its address first, so another that has taken its place is not
        // filled. The fields are set by code; the Return that answers the dialog is the user's.
        OnUi([id = shown.id, port = QString::fromStdString(m_drive.PortPath())] {
            if (QWidget* modal = QApplication::activeModalWidget(); modal && quintptr(modal) == id)
                ModalScript::Fill(modal, {{CLinkDlgBase::IDC_PORT, port}, {CLinkDlgBase::IDC_STATIONS, QStringLiteral("1")}});
            return true;
        });
    }
    std::this_thread::sleep_for(kMessageUnseen + kReaction);
    // The user turns to the other program, and comes back.
    if (!TurnAway(Way::AwayClick))
        problems << QStringLiteral("harness: the keyboard did not go to the other program after three clicks on it (the X focus at %1)")
                        .arg(m_screen.DescribeFocus());
    std::this_thread::sleep_for(kReaction);
    switch (way) {
    case Way::NextClick: {
        // Its edge, where a click presses nothing.
        const std::optional<WindowSpot> edge = OnUi([id = shown.id]() -> std::optional<WindowSpot> {
                                                  QWidget* modal = QApplication::activeModalWidget();
                                                  return modal && quintptr(modal) == id ? std::optional(SpotOf(modal, QPoint(4, 4)))
                                                                                        : std::nullopt;
                                              }).value_or(std::nullopt);
        const std::optional<QPoint> at = edge ? m_screen.Native(*edge) : std::nullopt;
        if (!at) {
            cleanUp();
            result.setupProblem = QStringLiteral("%1 is not on the screen").arg(what);
            return result;
        }
        XScreen::ClickAimed(*at);
        break;
    }
    case Way::NextTitle: {
        const std::optional<QPoint> title = m_screen.TitleBarSpot(unsigned(shown.window));
        if (!title) {
            cleanUp();
            result.setupProblem = QStringLiteral("%1 has no title bar").arg(what);
            return result;
        }
        XScreen::ClickAimed(*title);
        break;
    }
    default:
        if (!AltTabTo(shown.window))
            problems << QStringLiteral("harness: Alt+Tab did not make %1 active (%2 is)")
                            .arg(what, m_screen.DescribeWindow(m_screen.ActiveWindow()));
        break;
    }
    const auto active = [id = shown.id] { return OnUi([id] { return quintptr(QApplication::activeWindow()) == id; }, 200ms).value_or(false); };
    if (!WaitUntil(active, 1s))
        problems << QStringLiteral("%1 did not take the keyboard once the user turned to it (the X focus at %2)").arg(what, m_screen.DescribeFocus());
    std::this_thread::sleep_for(kReaction);
    // Answered by Return (a path typed into the chooser first) ...
    m_screen.OtherProgramKeys();
    const Clock::time_point answeredAt = Clock::now();
    // The name offered is selected and replaced by a path in the temporary folder, so what is
    // saved goes away with the case.
    if (dialog == NextDialog::SaveAs) {
        XScreen::Keys({QStringLiteral("ctrl+a")});
        XScreen::Type(folder.filePath(QStringLiteral("next")));
    }
    XScreen::Keys({QStringLiteral("Return")});
    // Answered once the tool says it is gone, or its result shows above it
    // (Wren's Link says its result over its dialog): while the answer runs
    // (the Link's link) the tool cannot be asked.
    const auto gone = [id = shown.id] {
        // No answer counts as not gone here: the tool's thread is silent while the Link is at
        // work, and a silence taken for an end would have the next key typed too early.
        const std::optional<bool> shows = OnUi([id] { return quintptr(QApplication::activeModalWidget()) == id; }, 200ms);
        return shows.has_value() && !*shows;
    };
    // Ten seconds, since the answer to the Link dialog runs through the whole link before the
    // dialog is gone or its result shows.
    const bool closed = WaitUntil(gone, 10s);
    if (const int there = m_screen.OtherProgramKeys(); there > 0)
        problems << QStringLiteral("%1 of the keys answering %2 reached the other program").arg(there).arg(what);
    if (!closed)
        problems << QStringLiteral("%1 was not answered by the user's Return at it (the X focus at %2)").arg(what, m_screen.DescribeFocus());
    // ... and the next step typed at once.
    const QStringList next = dialog == NextDialog::LinkResult && !m_tool.StopLetters().isEmpty() ? QStringList {m_tool.StopLetters().front()}
                             : dialog == NextDialog::SaveAs                                      ? QStringList {QStringLiteral("ctrl+s")}
                                                                                                 : QStringList {QStringLiteral("Escape")};
    // Noted before the next key goes, so the report shows where the closed dialog left the
    // keyboard.
    const QString focusAt = m_screen.DescribeFocus();
    const Clock::time_point nextAt = Clock::now();
    XScreen::Keys(next);
    std::this_thread::sleep_for(kReaction + kReaction);
    result.keysTyped = int(next.size());
    result.keysArrived = m_screen.OtherProgramKeys();
    const QStringList taken = KeysTakenByTool(nextAt, Clock::now());
    result.keysTaken = int(taken.size());
    // A message of the tool's the answer brought (the Link's result) may
    // still be unseen as the keys go.
    const std::vector<MessageLog::Shown> brought = m_messages.Messages(answeredAt);
    // True when the answer brought a message that was not on the screen yet as the next key went,
    // or had been there for less than kMessageUnseen. The judge is told of it, since such a
    // message takes no key in its first moment.
    const bool appearing = std::ranges::any_of(brought, [&](const MessageLog::Shown& message) {
        return message.shown >= answeredAt && (!message.exposed || nextAt < *message.exposed + kMessageUnseen);
    });
    const Verdict verdict = JudgeKeysAtTool({result.keysTyped, result.keysArrived, taken, appearing});
    // A dialog that did not close by the user's Return makes the case lost, whatever became of the
    // key typed after it.
    result.verdict = closed ? verdict.name : QStringLiteral("lost");
    for (const MessageLog::Shown& message : brought) {
        if (message.shown >= answeredAt)
            result.messages << OneLine(message.text)
                                   + QStringLiteral(" (shown at %1 from the next keys)").arg(Since(message.shown - nextAt));
    }
    result.faults = verdict.faults;
    result.messages << QStringLiteral("%1 %2 by Return; the X focus then at %3; %4 typed next: %5")
                           .arg(what, closed ? QStringLiteral("answered") : QStringLiteral("NOT answered"), focusAt, next.join(u' '),
                                taken.isEmpty() ? QStringLiteral("taken by no window of the tool's") : QStringLiteral("taken: ") + taken.join(QStringLiteral(", ")));
    cleanUp();
    result.Finish(problems);
    return result;
}

// Runs the plan, prints one line a case and then the table. Returns 0 if nothing spoiled the run,
// 1 if a case was lost, had a fault, could not be set up or was skipped for no reason of the
// desktop's, and 2 if the X server cannot be reached, before anything is tried.
int Sweep::Run()
{
    if (!m_screen.IsOpen()) {
        Out() << "stop_sweep: cannot reach the X server" << Qt::endl;
        return 2;
    }
    const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
    Out() << "stop_sweep " << m_tool.Name() << " at scale " << scale << Qt::endl;
    std::vector<std::pair<QString, Tally>> table;
    bool clean = true;
    // What cannot apply on this desktop is not planned here, and said so
    // once.
    std::map<QString, QStringList> notPlanned;
    const std::vector<Window> plan = ForThisDesktop(Plan(), &notPlanned);
    // Gathered by reason, so ways that cannot be met for the same cause are listed on one line.
    for (const auto& [why, ways] : notPlanned)
        Out() << QStringLiteral("plan: %1 scale %2: not planned on this desktop: %3: %4")
                     .arg(m_tool.Name(), scale, ways.join(QStringLiteral(", ")), why)
              << Qt::endl;
    for (const Window& window : plan) {
        for (const Way way : window.ways) {
            Tally tally;
            // The switch cases count and print for themselves and need none of the moments and
            // answers below.
            if (window.kind == Kind::Switches) {
                RunSwitchCases(tally, clean);
                table.emplace_back(window.name + u' ' + WayName(way), tally);
                continue;
            }
            // A way that should apply here but cannot be set up fails the run.
            if (const QString refused = WayRefused(way); !refused.isEmpty()) {
                // One line and one failure stand for all the cases of this way, which are not
                // tried.
                ++tally.failed;
                clean = false;
                Out() << QStringLiteral("%1 %2 %3 scale %4: SET-UP FAILED (%5)")
                             .arg(m_tool.Name(), window.name, WayName(way), scale, refused)
                      << Qt::endl;
                table.emplace_back(window.name + u' ' + WayName(way), tally);
                continue;
            }
            for (const Moment& moment : MomentsOf(window, way)) {
                // Of the fourteen default offsets this leaves the four from 0.1 to 0.4 s for the
                // list with keys.
                if (way == Way::ListKeys && moment.offset >= kListHeldOpenS)
                    continue;
                for (const Answer answer : AnswersAt(moment)) {
                    Result result;
                    QStringList setupProblems;
                    // Up to three tries, ended by the first that comes to a verdict. A verdict
                    // stands, a lost one too: just a failed set-up is repeated, so a bad result
                    // cannot be tried away. The reasons of the failed tries are kept for the line.
                    for (int attempt = 0; attempt < kSetupTries && result.verdict.isEmpty(); ++attempt) {
                        result = RunCase(window, way, moment.offset, moment.gapMs, answer, moment.turn);
                        if (result.verdict.isEmpty())
                            setupProblems << result.setupProblem;
                    }
                    QString line = CaseName(window, way, moment.offset, moment.turn);
                    if (way == Way::Letters)
                        line += QStringLiteral(" %1 ms apart").arg(moment.gapMs);
                    // Kinds whose case loses no answer are printed without one, although AnswersAt
                    // gives an entry for them as well.
                    line += IsWrite(window.kind) || FailsNothing(window.kind)
                                ? QStringLiteral(" scale %1: ").arg(scale)
                                : QStringLiteral(" scale %1, answer %2: ").arg(scale, answer.Name());
                    // Still empty after the last try. Counted in a column of its own and failing
                    // the run, since nothing was learned about the tool.
                    if (result.verdict.isEmpty()) {
                        ++tally.failed;
                        clean = false;
                        line += QStringLiteral("SET-UP FAILED (%1)").arg(setupProblems.join(QStringLiteral("; ")));
                    } else {
                        line += result.verdict;
                        if (!result.skipped.isEmpty())
                            line += QStringLiteral(" (%1)").arg(result.skipped);
                        // The names are those the judges and the cases give. One that is not
                        // listed lands in the lost column, so a new verdict needs its own branch
                        // and column here.
                        if (result.verdict == u"taken")
                            ++tally.taken;
                        else if (result.verdict == u"said")
                            ++tally.said;
                        else if (result.verdict == u"answered")
                            ++tally.answered;
                        else if (result.verdict == u"blocked")
                            ++tally.blocked;
                        else if (result.verdict == u"stayed")
                            ++tally.stayed;
                        else if (result.verdict == u"dropped")
                            ++tally.dropped;
                        else if (result.verdict == u"skipped")
                            ++tally.skippedCases;
                        else
                            ++tally.lost;
                        tally.keysThere += result.keysArrived;
                        tally.keysTaken += result.keysTaken;
                        // The keys neither side saw: of 6 typed, with 4 at the other program and 1
                        // taken by the tool, 1 is left. Held at 0, as a key may be counted on both
                        // sides and the difference would then fall below it.
                        tally.keysNeither += std::max(0, result.keysTyped - result.keysArrived - result.keysTaken);
                        if (!result.faults.isEmpty())
                            ++tally.faults;
                        // A case that told nothing fails the run unless the
                        // desktop's nature made it so.
                        clean = clean && result.verdict != u"lost" && result.faults.isEmpty()
                                && (result.verdict != u"skipped" || result.cannotApply);
                        if (!result.pressAtMessage.isEmpty())
                            line += QStringLiteral(" (pressed %1)").arg(result.pressAtMessage);
                        if (IsElsewhere(way) || FailsNothing(window.kind))
                            line += QStringLiteral(" (keys: %1 typed, %2 at the other program, %3 taken by the tool)")
                                        .arg(result.keysTyped)
                                        .arg(result.keysArrived)
                                        .arg(result.keysTaken);
                        if (!setupProblems.isEmpty())
                            line += QStringLiteral(" (set-up tried again: %1)").arg(setupProblems.join(QStringLiteral("; ")));
                        for (const QString& fault : result.faults)
                            line += QStringLiteral(" FAULT: ") + fault;
                        if (!result.messages.isEmpty())
                            line += QStringLiteral(" | messages: \"") + result.messages.join(QStringLiteral("\", \"")) + u'"';
                    }
                    Out() << line << Qt::endl;
                }
            }
            // Added even if the way had no moment to run, so the table has a row for each way
            // planned on this desktop.
            table.emplace_back(window.name + u' ' + WayName(way), tally);
        }
    }
    // Closes what the last case left open; between cases Prepare does this when the kind changes.
    CloseWindows();

    Out() << Qt::endl;
    for (const auto& [name, tally] : table) {
        // The scale is padded to 4 characters, the name to 32 and the numbers to 3, so the rows of
        // several runs line up under one another.
        const QString row = QStringLiteral("table: %1 scale %2 %3 ").arg(m_tool.Name(), scale.leftJustified(4), name.leftJustified(32));
        Out() << row
              << QStringLiteral("taken %1 said %2 answered %3 blocked %4 lost %5 stayed %6 dropped %7 keys-there %8"
                                " keys-neither %9 keys-taken %10 skipped %11 faults %12 set-up-failed %13")
                     .arg(tally.taken, 3)
                     .arg(tally.said, 3)
                     .arg(tally.answered, 3)
                     .arg(tally.blocked, 3)
                     .arg(tally.lost, 3)
                     .arg(tally.stayed, 3)
                     .arg(tally.dropped, 3)
                     .arg(tally.keysThere, 3)
                     .arg(tally.keysNeither, 3)
                     .arg(tally.keysTaken, 3)
                     .arg(tally.skippedCases, 3)
                     .arg(tally.faults, 3)
                     .arg(tally.failed, 3)
              << Qt::endl;
    }
    // Dialogs the script had no answer for are told here, but do not change the exit code.
    if (!m_script.Unexpected().isEmpty())
        Out() << "dialogs of the set-up nobody answered: " << m_script.Unexpected().join(QStringLiteral("; ")) << Qt::endl;
    return clean ? 0 : 1;
}
