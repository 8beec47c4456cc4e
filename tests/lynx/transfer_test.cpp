// Read, Write and Compare of the Lynx tool against virtual Lynx drives: a
// project written to a drive and read into another project, the guards of
// Write (running PLC, running motor, the lock, repeated coils) judged before
// anything changes, failed reads that leave the project as it was, and the
// PLC's restart.
#include "common/messagedlg.h"
#include "ladder/laddercodec.h"
#include "lynx/commandids.h"
#include "lynx/comparedlg.h"
#include "lynx/parameterframe.h"
#include "lynx/parameterview.h"
#include "lynx/passworddlgs.h"
#include "support/laddertext.h"
#include "support/linkedlynxframe.h"
#include "support/lostexchange.h"
#include "testing/plcarea.h"

#include <QTableWidget>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace {

using lynx::CMainFrame;

constexpr int kStationDialog = 284;
constexpr int kStationCombo = 1316;
constexpr int kChoiceDialog = 291;
constexpr int kLadderBox = 1298;
constexpr int kParamsBox = 1299;
constexpr int kMessageDialog = 775;
constexpr int kRunSource = 0x0002;

const QString kDataMayBeLost = QStringLiteral("模块中现存数据将丢失.\n继续?");
const QString kStopPlcFirst = QStringLiteral("Lynx PLC运行中!\r\n强制停止后将执行写操作!\r\n是否继续?");
const QString kRunPlcAgain = QStringLiteral("Lynx PLC停止!是否运行Lynx PLC?");
const QString kWriteDone = QStringLiteral("写完成!");
const QString kLiftedAndWritten
    = QStringLiteral("站号1的参数密码已为本次写入解除: 该变频器现在没有密码, 参数不受保护. 请用 密码 > 设置 重新设置密码.");
const QString kReadDone = QStringLiteral("读成功!");
const QString kAskUnlock = QStringLiteral("变频器存在密码,是否解除?");
const QString kLeftStopped = QStringLiteral("\n站号1的Lynx PLC已停止,未重新运行!");

int Word(const VirtualDrive::Frame& f, int at) { return (f[at] << 8) | f[at + 1]; }

// The drive's log as "function register count" ("10 A000 10"), single
// writes with their value ("06 A601 =1").
QStringList Frames(const VirtualDrive& drive)
{
    QStringList frames;
    for (const auto& entry : drive.Log()) {
        const auto& f = entry.request;
        const QString tail = f[1] == 0x06 ? QStringLiteral("=%1").arg(Word(f, 4)) : QString::number(Word(f, 4));
        frames << QString::asprintf("%02X %04X ", f[1], Word(f, 2)) + tail;
    }
    return frames;
}

// The frames that change a drive: every request but the reads.
QStringList Changes(const VirtualDrive& drive)
{
    QStringList changes = Frames(drive);
    changes.removeIf([](const QString& frame) { return frame.startsWith(QStringLiteral("03 ")); });
    return changes;
}

// Inputs up to I06, timers, counters, set and reset coils, an AS block and
// a link from line 1 to line 2.
void FillProgram(LadderProgram& program)
{
    const std::pair<int, const char*> lines[] = {
        {0, "I01-i02-T01-7T01"}, {1, "T01-    m0F-SQ01"}, {2, "c01-D00-----7C01"},
        {3, "I06-M01-----AS01"}, {9, "M01-        RQ01"}, {79, "I05-        7M0F"},
    };
    for (const auto& [line, text] : lines)
        program.m_Program[size_t(line)] = LineOf(text);
    program.m_Program[0][3] = 3;
    program.m_Program[1][3] = 13;
    program.m_Links[1][2] = 3;
    SetRecord(program, BlockKind::Timer, 1, "71 0123 4c6f 00 72 a00202");
    SetRecord(program, BlockKind::Counter, 1, "20 001234 4901 4c6f");
    SetRecord(program, BlockKind::As, 1, "012345 200301 400200 010f");
}

class LynxTransfer : public LinkedLynxFrame {
protected:
    void AnswerStation(int index = 0) { script.AnswerDialog(kStationDialog, IDOK, {{kStationCombo, index}}); }
    void AnswerChoice(bool ladder, bool params)
    {
        script.AnswerDialog(kChoiceDialog, IDOK, {{kLadderBox, ladder}, {kParamsBox, params}});
    }
    // Every question gets OK, except the one asking `cancelled`.
    void AnswerQuestions(const QString& cancelled = QString())
    {
        script.AnswerDialog(kMessageDialog, [this, cancelled](QWidget* dialog) {
            return script.Press(dialog, ModalScript::AsDialog(dialog)->MessageText() == cancelled ? IDCANCEL : IDOK);
        });
    }
    void Run(UINT command, bool ladder, bool params, int stationIndex = 0)
    {
        AnswerStation(stationIndex);
        AnswerChoice(ladder, params);
        ASSERT_TRUE(frame->RunCommand(command));
    }
    // The project's entries: value texts by group.
    std::vector<std::vector<QString>> Values() const
    {
        std::vector<std::vector<QString>> values;
        for (const ParamGroup& group : Doc().m_Params) {
            values.emplace_back();
            for (const ParamEntry& entry : group.entries)
                values.back().push_back(entry.value);
        }
        return values;
    }
    void NewProject()
    {
        frame->CloseProject();
        frame->AttachDocument(frame->MakeDocument(), CMainFrame::ViewParameters);
    }
};

TEST_F(LynxTransfer, AProjectWrittenToADriveReadsBackEqualIntoAnotherProject)
{
    FillProgram(Doc());
    // Values of each kind: whole, tenths, hundredths, bit and octal texts,
    // a function-block set value.
    const std::tuple<int, int, const char*> edits[] = {
        {0, 2, "2"}, {0, 11, "45.50"}, {1, 1, "380.0"}, {3, 9, "10110"}, {5, 20, "12.5"},
        {12, 0, "01234"}, {13, 8, "0000"}, {14, 37, "250"},
    };
    for (const auto& [group, entry, text] : edits)
        Doc().m_Params[size_t(group)].entries[size_t(entry)].value = QString::fromLatin1(text);
    // 01-12, never written, reads back what the drive holds.
    drive.SetRegister(1, 0x010C, 123);
    Doc().m_Params[1].entries[12].value = QStringLiteral("1.23");
    const auto written = Values();
    AnswerQuestions();
    Run(lynx::ID_OPERATION_WRITE, true, true);
    LadderProgram program;
    CopyDriveParts(Doc(), program);
    EXPECT_EQ(script.Messages(), (QStringList {kDataMayBeLost, kWriteDone}));
    EXPECT_EQ(frame->m_bClearNotesOnRead, 0);

    NewProject();
    ASSERT_NE(Values(), written);
    script.Clear();
    Run(lynx::ID_OPERATION_READ, true, true);
    EXPECT_EQ(script.Messages(), QStringList {kReadDone});
    EXPECT_TRUE(Doc().IsModified());

    // Every value the writers carry reads back as written; the others are
    // the drive's own.
    auto expected = written;
    for (const int group : {12, 13, 15})
        for (size_t e = 0; e < expected[size_t(group)].size(); ++e)
            if (group == 15 || (group == 12 && e >= 5) || (group == 13 && (e < 3 || e == 7)))
                expected[size_t(group)][e] = Values()[size_t(group)][e];
    expected[0][1] = Values()[0][1]; // 00-01 and 00-08 are never written
    expected[0][8] = Values()[0][8];
    // The set values of T1, C1 and AS1 are the program's.
    for (const int e : {0, 1, 16, 24, 25, 26})
        expected[14][size_t(e)] = Values()[14][size_t(e)];
    EXPECT_EQ(Values(), expected);
    EXPECT_EQ(Values()[14][0], "123"); // T1's preset

    for (int line = 0; line < kProgramLines; ++line)
        for (int slot = 0; slot < 4; ++slot)
            EXPECT_EQ(ElementText(Doc().m_Program[size_t(line)], slot),
                      ElementText(program.m_Program[size_t(line)], slot))
                << line;
    EXPECT_EQ(MarkersOf(Doc().m_Links[1]), "300");
    EXPECT_EQ(Doc().m_UsedBlocks, program.m_UsedBlocks);
    for (const BlockKind kind : {BlockKind::Timer, BlockKind::Counter, BlockKind::As}) {
        const auto a = BlockRecord(program, kind, 1);
        const auto b = BlockRecord(Doc(), kind, 1);
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(b.data()), int(b.size())).toHex(),
                  QByteArray(reinterpret_cast<const char*>(a.data()), int(a.size())).toHex());
    }
}

// The reads the Write needs come first: a running motor, or a drive that
// does not answer one of them, stops the Write before any question or
// change, with one message.
TEST_F(LynxTransfer, ARunningOrSilentDriveStopsTheWriteBeforeAnythingChanges)
{
    Doc().m_Program[0] = LineOf("I01-        7Q01");
    drive.SetRegister(1, PlcArea::kRunState, 1);
    constexpr int kLock = 0x0D07;
    const struct {
        bool ladder;
        bool running; // else the lock is not answered
        const char* message;
        QStringList frames;
    } cases[] = {
        {false, true, "变频器处于运转状态,请先将变频器停止!", {"03 2520 1"}},
        {true, true, "变频器处于运转状态,请先将变频器停止!", {"03 A600 1", "03 2520 1"}},
        {true, false, "超时!", {"03 A600 1", "03 2520 1", "03 0D07 1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        drive.SetRunning(1, c.running);
        drive.ClearFaults();
        if (!c.running)
            drive.InjectFault(1, {VirtualDrive::Fault::NoReply}, kLock, kLock);
        drive.ClearLog();
        script.Clear();
        AnswerQuestions();
        Run(lynx::ID_OPERATION_WRITE, c.ladder, true);
        EXPECT_EQ(script.Messages(), QStringList {QString::fromUtf8(c.message)});
        EXPECT_EQ(Frames(drive), c.frames);
        EXPECT_EQ(drive.Register(1, PlcArea::kRunState), 1);
    }
    drive.ClearFaults();
}

// The logic runs and the parameters are locked: every question comes before
// the first change, so declining one (or the password dialog) leaves the
// drive as it was and says nothing more: the user chose. A wrong password
// shows in the unlock, the first change, and stops the Write there.
TEST_F(LynxTransfer, WriteAsksEverythingBeforeItChangesTheDrive)
{
    Doc().m_Program[0] = LineOf("I01-        7Q01");
    drive.SetRegister(1, PlcArea::kRunState, 1);
    drive.SetPassword(1, 1234);
    const std::uint16_t program = drive.Register(1, PlcArea::kProgram);
    const QString password = QStringLiteral("password");
    struct Case {
        QString declined; // a question's text, or "password" for the dialog
        QString entered;
        QStringList messages;
        QStringList changes;
    } cases[] = {
        {kStopPlcFirst, "1234", {kStopPlcFirst}, {}},
        {kAskUnlock, "1234", {kStopPlcFirst, kAskUnlock}, {}},
        {password, "1234", {kStopPlcFirst, kAskUnlock}, {}},
        {kDataMayBeLost, "1234", {kStopPlcFirst, kAskUnlock, kDataMayBeLost}, {}},
        {"", "4321", {kStopPlcFirst, kAskUnlock, kDataMayBeLost, "密码错误!!!"}, {"06 0D07 =4321"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.declined.toStdString() + " " + c.entered.toStdString());
        drive.ClearLog();
        script.Clear();
        AnswerQuestions(c.declined);
        script.AnswerDialog(lynx::CUnlockPasswordDlg::kTemplateId, [this, c, password](QWidget* dialog) {
            ModalScript::Fill(dialog, {{lynx::CUnlockPasswordDlg::IDC_PASSWORD, c.entered}});
            return script.Press(dialog, c.declined == password ? IDCANCEL : IDOK);
        });
        Run(lynx::ID_OPERATION_WRITE, true, true);
        EXPECT_EQ(script.Messages(), c.messages);
        EXPECT_EQ(Changes(drive), c.changes);
        EXPECT_EQ(drive.Register(1, PlcArea::kRunState), 1);
        EXPECT_EQ(drive.Register(1, PlcArea::kProgram), program);
        EXPECT_EQ(drive.Password(1), 1234);
    }
}

// The drive may change while a question shows: after the last one it is
// read again and the frames go by that read. A motor started meanwhile
// refuses the Write, a logic started is asked about, a lock set asks for
// its password; a logic that stopped or a lock lifted meanwhile is left
// alone.
TEST_F(LynxTransfer, WriteGoesByTheDriveAsItIsAfterTheLastQuestion)
{
    Doc().m_Program[0] = LineOf("I01-        7Q01");
    drive.SetRegister(1, kRunSource, 3);
    const QString running = QStringLiteral("变频器处于运转状态,请先将变频器停止!");
    struct Case {
        const char* what;
        bool params;
        int plcBefore;
        std::optional<std::uint16_t> passwordBefore;
        std::function<void(VirtualDrive&)> whileAsked; // at the data-loss question
        QString declined;
        QStringList messages;
        QStringList firstChanges;
        int plcAfter;
    } cases[] = {
        {"motor started", true, 0, {}, [](VirtualDrive& d) { d.SetRunning(1, true); }, {},
         {kDataMayBeLost, running}, {}, 0},
        {"logic started, its stop declined", false, 0, {}, [](VirtualDrive& d) { d.SetRegister(1, PlcArea::kRunState, 1); },
         kStopPlcFirst, {kDataMayBeLost, kStopPlcFirst}, {}, 1},
        {"logic started, stopped and started again", false, 0, {},
         [](VirtualDrive& d) { d.SetRegister(1, PlcArea::kRunState, 1); }, {},
         {kDataMayBeLost, kStopPlcFirst, kRunPlcAgain, kWriteDone}, {"06 A600 =0", "06 A601 =1"}, 1},
        {"logic stopped by itself", false, 1, {}, [](VirtualDrive& d) { d.SetRegister(1, PlcArea::kRunState, 0); }, {},
         {kStopPlcFirst, kDataMayBeLost, kWriteDone}, {"06 A601 =1"}, 0},
        {"lock set", true, 0, {}, [](VirtualDrive& d) { d.SetPassword(1, 1234); }, {},
         {kDataMayBeLost, kAskUnlock, kWriteDone + u'\n' + kLiftedAndWritten}, {"06 0D07 =1234", "06 A601 =1"}, 0},
        {"lock lifted", true, 0, 1234, [](VirtualDrive& d) { d.SetPassword(1, std::nullopt); }, {},
         {kAskUnlock, kDataMayBeLost, kWriteDone}, {"06 A601 =1"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        drive.SetRunning(1, false);
        drive.SetRegister(1, PlcArea::kRunState, std::uint16_t(c.plcBefore));
        drive.SetPassword(1, c.passwordBefore);
        drive.ClearLog();
        script.Clear();
        script.AnswerDialog(kMessageDialog, [this, &c](QWidget* dialog) {
            const QString text = ModalScript::AsDialog(dialog)->MessageText();
            if (text == kDataMayBeLost)
                c.whileAsked(drive);
            return script.Press(dialog, text == c.declined ? IDCANCEL : IDOK);
        });
        script.AnswerDialog(lynx::CUnlockPasswordDlg::kTemplateId, IDOK,
                            {{lynx::CUnlockPasswordDlg::IDC_PASSWORD, QStringLiteral("1234")}});
        Run(lynx::ID_OPERATION_WRITE, true, c.params);
        EXPECT_EQ(script.Messages(), c.messages);
        EXPECT_EQ(Changes(drive).mid(0, int(c.firstChanges.size())), c.firstChanges);
        if (c.firstChanges.isEmpty()) {
            EXPECT_EQ(Changes(drive), QStringList {});
        }
        EXPECT_EQ(drive.Register(1, PlcArea::kRunState), c.plcAfter);
    }
}

// The drive falls silent after its logic was stopped, in the download or in
// the parameters after it: one message names the failure and the logic
// left stopped.
TEST_F(LynxTransfer, AFailureAfterTheLogicStoppedSaysItStaysStopped)
{
    Doc().m_Program[0] = LineOf("I01-        7Q01");
    // The station goes off once it answered the first write at or after
    // this register, within its group of 256.
    auto silentFrom = std::make_shared<std::atomic<int>>(-1);
    drive.AddHandler([this, silentFrom](int station, const VirtualDrive::Frame& f) {
        const int from = *silentFrom;
        if (station == 1 && f[1] != 0x03 && from >= 0 && Word(f, 2) >> 8 == from >> 8 && Word(f, 2) >= from)
            drive.SetSwitchedOff(1, true);
        return std::optional<VirtualDrive::Frame>();
    });
    // It names the station, what it got whole and what must go again.
    const struct {
        bool params;
        int silentFrom;
        QString stopped;
    } cases[] = {
        {false, PlcArea::kProgram, "站号1的写入中断:\n超时!\nPLC程序未全部写入, 请重新写入PLC程序."}, // after the program's one block
        {true, 0x0500, "站号1的写入中断:\n超时!\nPLC程序已全部写入.\n已全部写入的参数组: 00~04; 其余参数组未写入, 请重新写入参数."}, // after the first frame of group 05
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.silentFrom);
        drive.SetSwitchedOff(1, false);
        drive.SetRegister(1, PlcArea::kRunState, 1);
        *silentFrom = c.silentFrom;
        drive.ClearLog();
        script.Clear();
        AnswerQuestions();
        Run(lynx::ID_OPERATION_WRITE, true, c.params);
        EXPECT_EQ(script.Messages(), (QStringList {kStopPlcFirst, kDataMayBeLost, c.stopped + kLeftStopped}));
        EXPECT_EQ(drive.Register(1, PlcArea::kRunState), 0);
        *silentFrom = -1;
    }
    drive.SetSwitchedOff(1, false);

    // The stop itself lost on the line, going out or coming back: the
    // logic may have stopped.
    LostExchange stop(drive, 1, 0x06, PlcArea::kRunState);
    for (const auto& [lost, runState] : {std::pair {LostExchange::Lost::Request, 1}, {LostExchange::Lost::Answer, 0}}) {
        SCOPED_TRACE(runState);
        drive.SetRegister(1, PlcArea::kRunState, 1);
        stop.Arm(1, lost);
        script.Clear();
        AnswerQuestions();
        Run(lynx::ID_OPERATION_WRITE, true, false);
        EXPECT_EQ(script.Messages(),
                  (QStringList {kStopPlcFirst, kDataMayBeLost,
                                "站号1的写入中断:\n超时!\n站号1的停止命令已送出, 回应丢失: Lynx PLC可能已停止!\n"
                                "PLC程序未全部写入, 请重新写入PLC程序."}));
        EXPECT_EQ(drive.Register(1, PlcArea::kRunState), runState);
    }
    stop.Arm(0, LostExchange::Lost::Answer);
}

// The parameters stop after the password was lifted for them: the closing
// message says the drive is left without one, and how to set it again.
TEST_F(LynxTransfer, AWriteStoppedAfterThePasswordWentSaysTheDriveHasNone)
{
    drive.SetPassword(1, 1234);
    drive.InjectFault(1, {VirtualDrive::Fault::NoReply}, 0x0500, 0x0500);
    AnswerQuestions();
    script.AnswerDialog(lynx::CUnlockPasswordDlg::kTemplateId, IDOK,
                        {{lynx::CUnlockPasswordDlg::IDC_PASSWORD, QStringLiteral("1234")}});
    Run(lynx::ID_OPERATION_WRITE, false, true);
    EXPECT_EQ(script.Messages(),
              (QStringList {kAskUnlock, kDataMayBeLost,
                            "站号1的写入中断:\n超时!\n已全部写入的参数组: 00~04; 其余参数组未写入, 请重新写入参数.\n"
                            "站号1的参数密码已为本次写入解除, 写入却未完成: 该变频器现在没有密码, 参数不受保护. "
                            "请用 密码 > 设置 重新设置密码."}));
    EXPECT_EQ(drive.Password(1), std::nullopt);
    drive.ClearFaults();
}

// The logic Write stopped is offered a restart only where 00-02, read
// after the Write, is 3, and starts from the PLC only (00-02 read again
// after the question); a logic not offered or not started is said in the
// closing message with the logic left stopped, and the status shows it so.
TEST_F(LynxTransfer, ARunningPlcIsStoppedForTheProgramAndStartedAgainOnlyFromThePlc)
{
    frame->m_Stations = {1}; // the status stands for it alone
    Doc().m_Program[0] = LineOf("I01-        7Q01");
    Doc().m_Params[0].entries[2].value = QStringLiteral("0"); // 00-02
    const struct {
        const char* why;
        int source;
        bool params;
        std::function<void()> arrange, atQuestion;
        QStringList messages; // after the stop's question and the data's
    } cases[] = {
        {"started", 3, false, {}, {}, {kRunPlcAgain, kWriteDone}},
        {"not from the PLC", 1, false, {}, {}, {kWriteDone + "\n站号1的00-02现为1, 不是3: Lynx PLC已停止,未重新运行!"}},
        {"the parameters move 00-02 from 3 to 0", 3, true, {}, {},
         {kWriteDone + "\n站号1的00-02现为0, 不是3: Lynx PLC已停止,未重新运行!"}},
        {"00-02 unanswered after the Write", 3, false,
         [&] { drive.InjectFault(1, {VirtualDrive::Fault::NoReply}, kRunSource, kRunSource); }, {},
         {kWriteDone + "\n超时!\n站号1写入后无法读回, Lynx PLC已停止,未重新运行!"}},
        {"taken off the PLC while asked", 3, false, {}, [&] { drive.SetRegister(1, kRunSource, 1); },
         {kRunPlcAgain, kWriteDone + "\n站号1主运转命令来源非PLC模式!" + kLeftStopped}},
        {"00-02 unanswered while asked", 3, false, {},
         [&] { drive.InjectFault(1, {VirtualDrive::Fault::NoReply}, kRunSource, kRunSource); },
         {kRunPlcAgain, kWriteDone + "\n超时!" + kLeftStopped}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        drive.ClearFaults();
        drive.SetRegister(1, PlcArea::kRunState, 1);
        drive.SetRegister(1, kRunSource, std::uint16_t(c.source));
        frame->m_Logic.mayRun = {1}; // a monitor lost it running
        frame->SetPaneText(CMainFrame::PaneStatus, LoadString(lynx::IDS_PLC_STATE_RUN));
        if (c.arrange)
            c.arrange();
        drive.ClearLog();
        script.Clear();
        script.AnswerDialog(kMessageDialog, [&](QWidget* dialog) {
            if (c.atQuestion && ModalScript::AsDialog(dialog)->MessageText() == kRunPlcAgain)
                c.atQuestion();
            return script.Press(dialog, IDOK);
        });
        Run(lynx::ID_OPERATION_WRITE, true, c.params);
        const QStringList frames = Frames(drive);
        ASSERT_GE(frames.size(), 5);
        EXPECT_EQ(frames.filter(QStringLiteral("03 A600 ")).size(), 2) << "the logic's state read again after the last question";
        EXPECT_EQ(Changes(drive).mid(0, 2), (QStringList {"06 A600 =0", "06 A601 =1"}));
        EXPECT_EQ(script.Messages(), QStringList({kStopPlcFirst, kDataMayBeLost}) + c.messages);
        const bool started = c.messages.last() == kWriteDone;
        if (started) {
            EXPECT_EQ(frames.mid(frames.size() - 3), (QStringList {"03 0002 1", "03 0002 1", "06 A600 =1"}));
        }
        EXPECT_EQ(drive.Register(1, PlcArea::kRunState), started ? 1 : 0);
        // Started, it runs unwatched; else it stopped, and the status says which.
        EXPECT_EQ(frame->m_Logic.mayRun, started ? std::set<int> {1} : std::set<int> {});
        EXPECT_EQ(frame->PaneText(CMainFrame::PaneStatus),
                  started ? QStringLiteral(" 状态:运行") : QStringLiteral(" 状态:停止"));
    }
    drive.ClearFaults();
    frame->m_Logic.mayRun.clear();

    // Declining the stop sends nothing more.
    drive.SetRegister(1, PlcArea::kRunState, 1);
    drive.ClearLog();
    script.Clear();
    AnswerQuestions(kStopPlcFirst);
    Run(lynx::ID_OPERATION_WRITE, true, false);
    EXPECT_EQ(Frames(drive), QStringList {"03 A600 1"});
}

// A restart whose answer was lost or came cut short may have been taken:
// the closing message says the PLC may run, the station is kept as one
// whose logic may run and the status shows it running; one the drive
// refused is left stopped, and said and shown so.
TEST_F(LynxTransfer, ARestartWhoseAnswerWentWrongMayHaveStartedThePlc)
{
    frame->m_Stations = {1}; // the status stands for it alone
    Doc().m_Program[0] = LineOf("I01-        7Q01");
    const QString mayRun = QStringLiteral("\n站号1未回应Lynx PLC的启动命令, 其Lynx PLC可能正在运行! "
                                          "停止方法: 在PLC程序画面 (查看 > PLC) 按停止, 或在变频器面板上停止.");
    const VirtualDrive::Frame restart {0x01, 0x06, 0xA6, 0x00, 0x00, 0x01};
    const struct {
        const char* why;
        std::function<void()> atQuestion;
        QString closing;
        bool mayRunAfter;
    } cases[] = {
        {"its answer lost", [&] { drive.DropAnswerOnce(restart); }, kWriteDone + "\n超时!" + mayRun, true},
        {"its echo cut short", [&] { drive.DropAnswerOnce(restart, {}, 6); }, kWriteDone + "\n通讯出错!" + mayRun, true},
        {"refused",
         [&] {
             drive.InjectFault(1, {VirtualDrive::Fault::Exception, 4, 0, 0, true}, PlcArea::kRunState,
                               PlcArea::kRunState, 1);
         },
         kWriteDone + "\n通讯出错!" + kLeftStopped, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        drive.ClearFaults();
        frame->m_Logic.mayRun = {1}; // a monitor lost it running
        frame->SetPaneText(CMainFrame::PaneStatus, LoadString(lynx::IDS_PLC_STATE_RUN));
        drive.SetRegister(1, PlcArea::kRunState, 1);
        drive.SetRegister(1, kRunSource, 3);
        script.Clear();
        script.AnswerDialog(kMessageDialog, [&](QWidget* dialog) {
            if (ModalScript::AsDialog(dialog)->MessageText() == kRunPlcAgain)
                c.atQuestion();
            return script.Press(dialog, IDOK);
        });
        Run(lynx::ID_OPERATION_WRITE, true, false);
        EXPECT_EQ(script.Messages(), (QStringList {kStopPlcFirst, kDataMayBeLost, kRunPlcAgain, c.closing}));
        EXPECT_EQ(drive.Register(1, PlcArea::kRunState), c.mayRunAfter ? 1 : 0);
        EXPECT_EQ(frame->m_Logic.mayRun, c.mayRunAfter ? std::set<int> {1} : std::set<int> {});
        EXPECT_EQ(frame->PaneText(CMainFrame::PaneStatus),
                  c.mayRunAfter ? QStringLiteral(" 状态:运行") : QStringLiteral(" 状态:停止"));
    }
    drive.ClearFaults();
    frame->m_Logic.mayRun.clear();
}

// Both parts: the data-loss question comes once, before the program.
TEST_F(LynxTransfer, WriteOfBothPartsAsksOnce)
{
    Doc().m_Program[0] = LineOf("I01-        7Q01");
    AnswerQuestions();
    Run(lynx::ID_OPERATION_WRITE, true, true);
    EXPECT_EQ(script.Messages(), (QStringList {kDataMayBeLost, kWriteDone}));
}

// A block's constant one step beyond the range its page shows is named by
// its block and field and shown in the block's unit, with the page's bound;
// one whose digits are no decimal number with its digits.
TEST_F(LynxTransfer, AProgramTheDriveCannotTakeIsRefusedBeforeAnythingIsSent)
{
    struct Case {
        const char* second;
        const char* message;
    } cases[] = {
        {"I02-        7T01", " T01\n重复使用!"},
        {"I07-        7Q02", "数据错误!\n第2行: I07 超出变频器元件表范围."},
        {"I02-        7T02", "数据错误!\nT2 设定值: 常数的数字 9F99 不是十进制数."},
        {"I02-        7C01", "数据错误!\nC1 设定值: 65536 无法发送(最大 65535)."},
        {"I02-        7G01", "数据错误!\nG1 上限: 650.01 无法发送(最大 650.00)."},
        {"I02-        7G02", "数据错误!\nG2 下限: 650.00 无法发送(最大 649.99)."},
        {"I02-        7F01", "数据错误!\nF1 加速时间: 3600.1 s 无法发送(最大 3600.0 s)."},
        {"I02-        7F02", "数据错误!\nF2 设定频率: 650.01 Hz 无法发送(最大 650.00 Hz)."},
        {"I02-        7F03", "数据错误!\nF3 分段频率: 常数的数字 09F9F 不是十进制数."},
        {"I02-        7F04", "数据错误!\nF4 减速时间: 0.0 s 无法发送(最小 0.1 s)."},
        {"I02-        AS01", "数据错误!\nAS1 数值1: -5 无法发送(最小 0)."},
        {"I02-        AS02", "数据错误!\nAS2 数值2: 65536 无法发送(最大 65535)."},
        {"I02-        MD01", "数据错误!\nMD1 数值3: 0 无法发送(最小 1)."},
    };
    SetRecord(Doc(), BlockKind::Timer, 2, "11 9f99 4c6f 00 71 000000");
    SetRecord(Doc(), BlockKind::Counter, 1, "10 065536 4c6f 4c6f");
    SetRecord(Doc(), BlockKind::Analog, 1, "20 d10000 065001 000000");
    SetRecord(Doc(), BlockKind::Analog, 2, "10 d10000 000000 065000");
    SetRecord(Doc(), BlockKind::F, 1, "001000 000000 036001 000050 4c6f 4c6f");
    SetRecord(Doc(), BlockKind::F, 2, "065001 000000 000050 000050 4c6f 4c6f");
    SetRecord(Doc(), BlockKind::F, 3, "001000 009f9f 000050 000050 4c6f 4c6f");
    SetRecord(Doc(), BlockKind::F, 4, "001000 000000 000050 000000 4c6f 4c6f");
    SetRecord(Doc(), BlockKind::As, 1, "100005 000000 000000 0000");
    SetRecord(Doc(), BlockKind::As, 2, "000000 065536 000000 0000");
    SetRecord(Doc(), BlockKind::Md, 1, "000001 000001 000000 0000");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.second);
        Doc().m_Program[0] = LineOf("I01-        7T01");
        Doc().m_Program[1] = LineOf(c.second);
        drive.ClearLog();
        script.Clear();
        AnswerQuestions();
        Run(lynx::ID_OPERATION_WRITE, true, false);
        EXPECT_EQ(script.Messages(), QStringList {QString::fromUtf8(c.message)});
        EXPECT_TRUE(drive.Log().empty());
    }
}

// Every download frame waits for its reply, also at station 0: nothing is
// broadcast. A time-out names itself, the load frame's too.
TEST_F(LynxTransfer, TheProgramDownloadWaitsForEveryReply)
{
    Doc().m_Program[0] = LineOf("I01-        7Q01");
    for (const int reg : {PlcArea::kProgramLoad, PlcArea::kProgram}) {
        SCOPED_TRACE(reg);
        drive.ClearFaults();
        drive.InjectFault(1, {VirtualDrive::Fault::NoReply}, reg, reg);
        script.Clear();
        AnswerQuestions();
        Run(lynx::ID_OPERATION_WRITE, true, false);
        EXPECT_EQ(script.Messages(),
                  (QStringList {kDataMayBeLost, "站号1的写入中断:\n超时!\nPLC程序未全部写入, 请重新写入PLC程序."}));
    }
    EXPECT_EQ(frame->m_bClearNotesOnRead, 1);

    frame->m_pProgressDlg->ShowWindow(true);
    EXPECT_EQ(Doc().DownloadLadder(*frame, 0), 0);
    EXPECT_EQ(Doc().m_strXferError, "超时!");
    frame->m_pProgressDlg->ShowWindow(false);
}

// A Read that fails part-way takes nothing: neither the program read before
// the failure nor any group, and the project stays unmodified.
TEST_F(LynxTransfer, AFailedReadLeavesTheProjectAsItWas)
{
    drive.SetRegister(1, PlcArea::kProgram, 0x1011); // I01, I02 in line 0
    drive.SetRegister(1, 0x0003, 77);
    const auto values = Values();
    const auto lines = Doc().m_Program;
    struct Case {
        int first;
        const char* message;
    } cases[] = {
        {0x0511, "超时!"},                     // the second request of group 05
        {PlcArea::kProgram + 20, "通信错误!!!"}, // the third program block
    };
    for (const Case& c : cases) {
        drive.ClearFaults();
        drive.InjectFault(1, {VirtualDrive::Fault::NoReply}, c.first, c.first);
        script.Clear();
        Run(lynx::ID_OPERATION_READ, true, true);
        EXPECT_EQ(script.Messages(), QStringList {QString::fromUtf8(c.message)});
        EXPECT_EQ(Values(), values);
        EXPECT_EQ(Doc().m_Program, lines);
        EXPECT_FALSE(Doc().IsModified());
        frame->Commands().UpdateAll();
        EXPECT_TRUE(frame->Commands().IsEnabled(lynx::ID_OPERATION_READ));
    }
}

// A contact code of number 16 names no element: the read says so, with the
// number's two digits.
TEST_F(LynxTransfer, AnElementOutsideTheTablesStopsTheRead)
{
    drive.SetRegister(1, PlcArea::kProgram, 0x4F00); // M16 in line 0
    Run(lynx::ID_OPERATION_READ, true, false);
    ASSERT_EQ(script.Messages().size(), 1);
    EXPECT_TRUE(script.Messages().front().contains("M10")) << script.Messages().front().toStdString();
    EXPECT_FALSE(Doc().IsModified());
}

TEST_F(LynxTransfer, ReadWriteAndPasswordsNeedALinkAndNoTransfer)
{
    const UINT commands[] = {lynx::ID_OPERATION_READ, lynx::ID_OPERATION_WRITE, lynx::ID_PASSWORD_SET,
                             lynx::ID_PASSWORD_CLEAR, lynx::ID_OPERATION_COMPARE};
    const auto enabled = [this, &commands](bool expected) {
        frame->Commands().UpdateAll();
        for (const UINT id : commands)
            EXPECT_EQ(frame->Commands().IsEnabled(id), expected) << id;
    };
    enabled(true);
    frame->m_bTransferring = 1;
    enabled(false);
    frame->m_bTransferring = 0;
    frame->m_bLinked = 0;
    enabled(false);
}

TEST_F(LynxTransfer, FaultCodesGiveTheirMnemonics)
{
    const std::pair<int, const char*> cases[] = {{0, "-"}, {5, ""}, {6, "b.b."}, {17, ""}, {38, "EPR1"}, {43, "LF"},
                                                 {44, ""}};
    for (const auto& [code, text] : cases)
        EXPECT_EQ(CMainFrame::FaultTextFromCode(code), QString::fromLatin1(text)) << code;
}

TEST_F(LynxTransfer, CompareListsTheEntriesWhoseTextsDiffer)
{
    drive.SetRegister(1, 0x0003, 77);
    AnswerStation();
    ASSERT_TRUE(frame->RunCommand(lynx::ID_OPERATION_COMPARE));
    auto* dlg = frame->GetParameterFrame()->GetActiveView()->m_pCompareDlg;
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(dlg->isVisible());
    QTableWidget* list = dlg->m_List;
    ASSERT_EQ(list->columnCount(), 4);
    EXPECT_EQ(list->horizontalHeaderItem(3)->text(), "读取值");
    // The drive fresh from the factory differs from the project where the
    // project holds texts of its own: 00-03 and the model (13-00).
    QStringList codes;
    for (int row = 0; row < list->rowCount(); ++row)
        codes << list->item(row, 0)->text();
    EXPECT_TRUE(codes.contains("00-03")) << codes.join(u' ').toStdString();
    EXPECT_FALSE(Doc().IsModified());

    // A second Compare rebuilds the list.
    drive.SetRegister(1, 0x0003, std::uint16_t(Doc().m_Params[0].entries[3].value.toInt()));
    AnswerStation();
    ASSERT_TRUE(frame->RunCommand(lynx::ID_OPERATION_COMPARE));
    codes.clear();
    for (int row = 0; row < list->rowCount(); ++row)
        codes << list->item(row, 0)->text();
    EXPECT_FALSE(codes.contains("00-03"));
}

TEST(LynxCompareRows, TextsAreComparedAsTheyStand)
{
    ParamTable table(2);
    table[0].entries = {{"00-00 名称", "", "5", "", "5"}, {"00-01 名称", "", "5", "", " 5"}, {"00-02", "", "1", "", "2"}};
    table[1].entries = {{"01-00 X", "", "", "", ""}};
    const std::vector<CompareRow> rows = lynx::CompareParameters(table);
    EXPECT_EQ(rows, (std::vector<CompareRow> {{"00-01", "名称", "5", " 5"}, {"00-02", "", "1", "2"}}));
}

} // namespace
