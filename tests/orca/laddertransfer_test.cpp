// The ladder halves of Read and Write against the virtual drive: a program
// written from one project and read into another, the frames a download
// sends, the drive's PLC stopped and started again, and the refusals.
#include "common/messagedlg.h"
#include "common/progressdlg.h"
#include "ladder/laddercodec.h"
#include "ladder/plcview.h"
#include "orca/commandids.h"
#include "orca/mainframe.h"
#include "orca/plcframe.h"
#include "orca/valueformat.h"
#include "orca/writestationdlg.h"
#include "support/broadcastdropout.h"
#include "support/edittyping.h"
#include "support/laddertext.h"
#include "support/linkedorcaframe.h"
#include "support/lostexchange.h"
#include "support/testproject.h"
#include "testing/modalscript.h"
#include "testing/plcarea.h"
#include "testing/virtualdrive.h"

#include <QByteArray>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {


constexpr int kReadStationDialog = 208;
constexpr int kReadStationCombo = 1025;
constexpr int kChoiceDialog = 5776;
constexpr int kLadderBox = 1298;
constexpr int kParamsBox = 1299;
constexpr int kWriteStationDialog = 144;
constexpr int kMessageDialog = 775;
constexpr int kRunSource = 0x0002; // 00-02; 3: the PLC runs the drive

const QString kDataMayBeLost = QStringLiteral("The data may be lost,\ncontinue?");
const QString kStopFirst = QStringLiteral("Running.\r\nStop first and then write.\r\nContinue?\nStations whose PLC runs: 1");
const QString kSetRunning = QStringLiteral("The machine is stopped.Set Running?\nStations whose PLC was stopped: 1");
const QString kWriteSuccessful = QStringLiteral("Write successful !");
const QString kCommError = QStringLiteral("Communication Error.");

int Word(const VirtualDrive::Frame& f, int at) { return (f[at] << 8) | f[at + 1]; }

// The drive's log as "station function register count" ("1 10 A000 10"),
// single writes with their value ("1 06 A601 =1").
std::vector<std::string> Frames(const VirtualDrive& drive)
{
    std::vector<std::string> frames;
    for (const auto& entry : drive.Log()) {
        const auto& f = entry.request;
        const QString tail = f[1] == 0x06 ? QStringLiteral("=%1").arg(Word(f, 4)) : QString::number(Word(f, 4));
        frames.push_back(QString::asprintf("%d %02X %04X ", f[0], f[1], Word(f, 2)).append(tail).toStdString());
    }
    return frames;
}

// A program with every element kind, coils of every block kind, links
// within and across blocks, and lines in the first and last blocks.
void FillSampleProgram(LadderProgram& program)
{
    const std::pair<int, const char*> lines[] = {
        {0, "I01-i02-T01-7T01"}, {1, "T01-    m0F-SQ01"}, {2, "c01-D00-----7C01"}, {3, "G02-f03-----7G02"},
        {4, "I03-d00-g08-7F03"}, {5, "I04-Q01-q02-AS01"}, {6, "I05-M01-C01-MD04"}, {7, "I06-        7C02"},
        {10, "M01-F03-t01-RM01"}, {39, "I07-        7Q02"}, {40, "q02-        PQ02"}, {79, "I08-        7M0F"},
    };
    for (const auto& [line, text] : lines)
        program.m_Program[size_t(line)] = LineOf(text);
    // Line 1 to 2 in column 0, line 40 to 41 across two blocks.
    program.m_Program[0][3] = 3;
    program.m_Program[1][3] = 13;
    program.m_Links[1][2] = 3;
    program.m_Program[39][3] = 3;
    program.m_Program[40][3] = 13;
    program.m_Links[40][2] = 3;
    SetRecord(program, BlockKind::Timer, 1, "71 0123 4c6f 00 72 a00202");
    SetRecord(program, BlockKind::Counter, 1, "20 001234 4901 4c6f");
    SetRecord(program, BlockKind::Analog, 2, "30 c20000 001234 d50000");
    SetRecord(program, BlockKind::F, 3, "005000 a00201 000100 000050 4d02 4905");
    SetRecord(program, BlockKind::As, 1, "012345 200301 400200 010f");
    SetRecord(program, BlockKind::Md, 4, "600400 300800 500100 0000");
    // C2 keeps the record of a new project: a download leaves it out.
}

std::vector<std::uint16_t> PlcRegisters(const VirtualDrive& drive, int station)
{
    std::vector<std::uint16_t> values;
    for (int reg = PlcArea::kProgram; reg < PlcArea::kProgram + PlcArea::kProgramRegisters; ++reg)
        values.push_back(drive.Register(station, reg));
    for (int reg = PlcArea::kBlocks; reg <= PlcArea::kTimerMask; ++reg)
        values.push_back(drive.Register(station, reg));
    return values;
}

class LadderTransferLink : public LinkedOrcaFrame {
protected:
    void SetUp() override
    {
        project.InitFunctionBlockDefaults();
        LinkedOrcaFrame::SetUp();
    }

    void AnswerChoice(bool ladder, bool params)
    {
        script.AnswerDialog(kChoiceDialog, IDOK, {{kLadderBox, ladder}, {kParamsBox, params}});
    }
    // Every message dialog gets OK, except the one asking `cancelled`.
    void AnswerQuestions(const QString& cancelled = QString())
    {
        script.AnswerDialog(kMessageDialog, [this, cancelled](QWidget* dialog) {
            return script.Press(dialog, ModalScript::AsDialog(dialog)->MessageText() == cancelled ? IDCANCEL : IDOK);
        });
    }
    void WriteLadder(const ModalScript::Fills& stations = {{orca::CWriteStationDlg::IDC_STATIONS, QStringLiteral("1")}})
    {
        script.AnswerDialog(kWriteStationDialog, IDOK, stations);
        AnswerChoice(true, false);
        ASSERT_TRUE(frame.RunCommand(orca::ID_OPERATION_WRITE));
    }
    void Read(bool ladder, bool params, int stationIndex = 0)
    {
        script.AnswerDialog(kReadStationDialog, IDOK, {{kReadStationCombo, stationIndex}});
        AnswerChoice(ladder, params);
        ASSERT_TRUE(frame.RunCommand(orca::ID_OPERATION_READ));
    }

};

TEST_F(LadderTransferLink, AProgramWrittenFromOneProjectReadsBackIntoAnotherBlockForBlock)
{
    FillSampleProgram(project);
    AnswerQuestions();
    WriteLadder();
    EXPECT_EQ(script.Messages(), (QStringList {kDataMayBeLost, kWriteSuccessful}));
    EXPECT_EQ(frame.m_bClearNotesOnUpload, 0);

    TestProject copy;
    copy.InitFunctionBlockDefaults();
    SetRecord(copy, BlockKind::Counter, 2, "55 555555 5555 5555"); // the unset C2 must come from the drive
    frame.m_Context.m_pCurrentDoc = &copy;
    script.Clear();
    Read(true, false);
    EXPECT_EQ(script.Messages(), QStringList {});
    EXPECT_TRUE(copy.IsModified());

    // Block for block as the drive holds them; element by element and link
    // by link as the editor shows them (an empty slot's link cell reads
    // back as a blank where a new project holds 0).
    for (int block = 0; block < kLadderBlocks; ++block) {
        LadderBlock written {}, read {};
        ASSERT_TRUE(EncodeLadderBlock(project, block, 8, &written, nullptr));
        ASSERT_TRUE(EncodeLadderBlock(copy, block, 8, &read, nullptr));
        EXPECT_EQ(read, written) << block;
    }
    for (int line = 0; line < kProgramLines; ++line) {
        for (int slot = 0; slot < 4; ++slot)
            EXPECT_EQ(ElementText(copy.m_Program[size_t(line)], slot), ElementText(project.m_Program[size_t(line)], slot))
                << line;
        for (int cell : {3, 7, 11}) {
            const BYTE written = project.m_Program[size_t(line)][size_t(cell)];
            if (written != 0) {
                EXPECT_EQ(copy.m_Program[size_t(line)][size_t(cell)], written) << line;
            }
        }
        EXPECT_EQ(MarkersOf(copy.m_Links[size_t(line)]), MarkersOf(project.m_Links[size_t(line)])) << line;
    }
    EXPECT_EQ(TextOf(copy.m_Program[40]), "q02u        PQ02");
    EXPECT_EQ(copy.m_UsedBlocks, project.m_UsedBlocks);
    for (const BlockTable& table : kBlockTables) {
        for (int n = 1; n <= table.count; ++n) {
            if (!project.m_UsedBlocks[size_t(table.usedIndex + n - 1)])
                continue;
            const auto written = BlockRecord(project, table.kind, n);
            const auto read = BlockRecord(copy, table.kind, n);
            EXPECT_TRUE(std::equal(written.begin(), written.end(), read.begin())) << table.name << n;
        }
    }

    // The copy, written to the other drive, leaves it as the first one.
    frame.m_Context.m_pCurrentDoc = &copy;
    WriteLadder({{orca::CWriteStationDlg::IDC_STATIONS, QStringLiteral("2")}});
    EXPECT_EQ(PlcRegisters(drive, 2), PlcRegisters(drive, 1));
}

// Only program blocks that hold something and used blocks that are set go
// out; the timers' mask always does, after the station's own 13-06 allowed
// the Write. Each drive's 13-06 and PLC state are read before the questions
// and again after them; "All Inverter" reads every linked drive's, asks,
// then broadcasts everything and reads it back from every linked drive.
TEST_F(LadderTransferLink, DownloadSendsTheUsedBlocksOnly)
{
    for (int line = 0; line < 8; ++line)
        project.m_Program[size_t(line)] = LineOf("I01-        7Q01");
    project.m_Program[2] = LineOf("I02-        7T01");
    project.m_Program[6] = LineOf("I03-        7C01"); // a counter never set
    SetRecord(project, BlockKind::Timer, 1, "11 0050");
    const struct {
        const char* why;
        ModalScript::Fills stations;
        std::vector<std::string> frames;
        QStringList messages;
    } cases[] = {
        {"station 1",
         {{orca::CWriteStationDlg::IDC_STATIONS, QStringLiteral("1")}},
         {"1 03 0D06 1", "1 03 A600 1", "1 03 0D06 1", "1 03 A600 1", "1 06 A601 =1", "1 10 A000 10", "1 10 A00A 10",
          "1 10 A200 2", "1 10 A2B8 1"},
         {kDataMayBeLost, kWriteSuccessful}},
        {"all inverters",
         {{orca::CWriteStationDlg::IDC_ALL_INVERTER, true}},
         {"1 03 0D06 1", "1 03 A600 1", "2 03 0D06 1", "2 03 A600 1", "1 03 0D06 1", "1 03 A600 1", "2 03 0D06 1",
          "2 03 A600 1",
          // what the judgement went by, read again after the confirmation
          "1 03 0D06 1", "1 03 A600 1", "2 03 0D06 1", "2 03 A600 1",
          "0 06 A601 =1", "0 10 A000 10", "0 10 A00A 10", "0 10 A200 2", "0 10 A2B8 1",
          // read back from every linked drive, each run of registers in one read
          "1 03 A000 20", "1 03 A200 2", "1 03 A2B8 1", "2 03 A000 20", "2 03 A200 2", "2 03 A2B8 1"},
         {kDataMayBeLost,
          "All Inverter: the frames go to every drive on the line. They were judged by the linked stations 1,2; any "
          "other drive on the line takes the same frames without being judged.\nOK sends them; Cancel sends nothing.",
          kWriteSuccessful}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ModalScript caseScript;
        drive.ClearLog();
        drive.SetRegister(2, PlcArea::kProgram, 0);
        caseScript.AnswerDialog(kWriteStationDialog, IDOK, c.stations);
        caseScript.AnswerDialog(kChoiceDialog, IDOK, {{kLadderBox, true}, {kParamsBox, false}});
        caseScript.AnswerDialog(kMessageDialog, IDOK);
        caseScript.AnswerMessageBox(IDOK);
        ASSERT_TRUE(frame.RunCommand(orca::ID_OPERATION_WRITE));
        EXPECT_EQ(Frames(drive), c.frames);
        EXPECT_EQ(caseScript.Messages(), c.messages);
        EXPECT_EQ(caseScript.Unexpected(), QStringList {});
        EXPECT_EQ(drive.Register(1, 0xA200), 0x1100); // mode 1, 0.1 s
        EXPECT_EQ(drive.Register(1, 0xA201), 50);
    }
    EXPECT_EQ(drive.Register(2, PlcArea::kProgram), 0x1010); // the broadcast reached station 2
}

// The Write dialog's text, typed key by key, is the list the write goes to
// or nothing goes: a refused text stands as typed, is named with the form
// it breaks and sends no frame.
TEST_F(LadderTransferLink, WriteGoesToTheStationsTypedOrToNone)
{
    project.m_Program[0] = LineOf("I01-        7Q01");
    const QString form = QStringLiteral(
        "The station number must be 1 to 32: single or specified range separated by ',', e.g.: 1,3,5-12 !");
    const struct {
        const char* text;
        QStringList messages;
        int station; // that every frame goes to; 0: none is sent
    } cases[] = {
        {"1 2", {form}, 0},
        {"1,,2", {form}, 0},
        {"-5", {form}, 0},
        {"0", {form}, 0},
        {"33", {"The station number can not be more than 32!"}, 0},
        {"3-1", {"The station number before '-' must be less than after '-' !"}, 0},
        {"1,1", {"The station number can not be repeat!"}, 0},
        {"12", {"The station number 12 hasn't exist !"}, 0},
        {"1,3,5-12", {"The station number 3 hasn't exist !"}, 0},
        {"02", {kDataMayBeLost, kWriteSuccessful}, 2},
    };
    const auto untouched = PlcRegisters(drive, 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ModalScript caseScript;
        drive.ClearLog();
        QString shown;
        caseScript.AnswerDialog(kWriteStationDialog, [&](QWidget* widget) {
            CDialog* dlg = ModalScript::AsDialog(widget);
            auto* edit = dlg->Item<QLineEdit>(orca::CWriteStationDlg::IDC_STATIONS);
            edit->clear();
            TypeKeys(edit, QString::fromLatin1(c.text));
            shown = edit->text();
            dlg->PressButton(IDOK);
            if (!dlg->IsEnded())
                dlg->PressButton(IDCANCEL);
            return dlg->EndResult();
        });
        if (c.station != 0) {
            caseScript.AnswerDialog(kChoiceDialog, IDOK, {{kLadderBox, true}, {kParamsBox, false}});
            caseScript.AnswerDialog(kMessageDialog, IDOK);
        }
        ASSERT_TRUE(frame.RunCommand(orca::ID_OPERATION_WRITE));
        EXPECT_EQ(shown, c.text);
        EXPECT_EQ(caseScript.Messages(), c.messages);
        EXPECT_EQ(caseScript.Unexpected(), QStringList {});
        EXPECT_EQ(drive.Log().empty(), c.station == 0);
        for (const auto& entry : drive.Log())
            EXPECT_EQ(entry.request[0], c.station);
    }
    EXPECT_EQ(PlcRegisters(drive, 1), untouched);
    EXPECT_NE(PlcRegisters(drive, 2), untouched);
}

// From the load frame on, the drive's old program is gone.
const QString kProgramIncomplete = QStringLiteral(
    "Station NO: %1: the program did not go whole: the drive's program is incomplete. Write the program again.");

const QString kStopMayHaveGone = QStringLiteral(
    "Station NO: 1 TimeOut !\nPLC may have stopped, its stop frame went out and the answer was lost: station 1");

// A running PLC is stopped with the user's consent before the download and
// offered a restart after the closing message, only while the drive's run
// commands come from the PLC (00-02 = 3) after the Write. The status shows
// RUN only while the logic may run.
TEST_F(LadderTransferLink, RunningPlcIsStoppedForTheDownloadAndStartedAgain)
{
    frame.m_Stations = {1}; // the status stands for it alone
    project.m_Program[0] = LineOf("I01-        7Q01");
    project.m_Params[0].entries[size_t(orca::EntryOf(0, 2))].value = QStringLiteral("0");
    const struct {
        const char* why;
        int runSource;
        QString cancelled;
        QStringList messages;
        std::vector<std::string> writes; // the PLC's writes, in order
        int runState;                    // 0xA600 afterwards
        int wrongEcho = -1;              // a register whose write is echoed as another's
        bool params = false;             // the parameters too, 00-02 = 0
        std::optional<LostExchange::Lost> stopLost = std::nullopt; // the stop frame lost on the line
    } cases[] = {
        {"restarted", 3, {}, {kStopFirst, kDataMayBeLost, kWriteSuccessful, kSetRunning},
         {"1 06 A600 =0", "1 06 A601 =1", "1 06 A600 =1"}, 1},
        {"restart declined", 3, kSetRunning, {kStopFirst, kDataMayBeLost, kWriteSuccessful, kSetRunning},
         {"1 06 A600 =0", "1 06 A601 =1"}, 0},
        {"not in PLC mode", 2, {}, {kStopFirst, kDataMayBeLost,
          kWriteSuccessful + "\nPLC left stopped, 00-02 is now 2, not 3: station 1"},
         {"1 06 A600 =0", "1 06 A601 =1"}, 0},
        {"the parameters move 00-02 from 3 to 0", 3, {}, {kStopFirst, kDataMayBeLost,
          "Write finished, but these parameters were not written:\nStation NO: 1: 00-01\n"
          "PLC left stopped, 00-02 is now 0, not 3: station 1"},
         {"1 06 A600 =0", "1 06 A601 =1"}, 0, -1, true},
        {"stop refused", 3, kStopFirst, {kStopFirst}, {}, 1},
        {"the load echoed as another register", 3, {}, {kStopFirst, kDataMayBeLost,
          "Station NO: 1 " + kCommError + "\nStation NO: 1: the Write stopped at the frame that clears the program: "
                                          "the drive's program may be incomplete. Write the program again."
              "\nPLC left stopped, the Write to it not done: station 1"},
         {"1 06 A600 =0", "1 06 A601 =1"}, 0, 0xA601},
        {"the stop's answer lost", 3, {}, {kStopFirst, kDataMayBeLost, kStopMayHaveGone},
         {"1 06 A600 =0"}, 0, -1, false, LostExchange::Lost::Answer},
        {"the stop lost going out", 3, {}, {kStopFirst, kDataMayBeLost, kStopMayHaveGone},
         {"1 06 A600 =0"}, 1, -1, false, LostExchange::Lost::Request},
    };
    LostExchange stop(drive, 1, 0x06, PlcArea::kRunState);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        script.Clear();
        drive.ClearLog();
        drive.ClearFaults();
        if (c.wrongEcho >= 0)
            drive.InjectFault(1, {PtyFrameServer::Fault::WrongEcho}, c.wrongEcho, c.wrongEcho);
        stop.Arm(c.stopLost ? 1 : 0, c.stopLost.value_or(LostExchange::Lost::Answer));
        drive.SetRegister(1, PlcArea::kRunState, 1);
        drive.SetRegister(1, kRunSource, std::uint16_t(c.runSource));
        frame.m_Logic.mayRun = {1}; // a monitor lost it running
        frame.SetPaneText(orca::CMainFrame::PaneStatus, QStringLiteral("RUN"));
        AnswerQuestions(c.cancelled);
        script.AnswerDialog(kWriteStationDialog, IDOK, {{orca::CWriteStationDlg::IDC_STATIONS, QStringLiteral("1")}});
        AnswerChoice(true, c.params);
        ASSERT_TRUE(frame.RunCommand(orca::ID_OPERATION_WRITE));
        EXPECT_EQ(script.Messages(), c.messages);
        // Forgotten once its stop was answered, kept again once started
        // unwatched; the status says which.
        const bool mayRun = c.runState == 1 || c.stopLost;
        EXPECT_EQ(frame.m_Logic.mayRun, mayRun ? std::set<int> {1} : std::set<int> {});
        EXPECT_EQ(frame.PaneText(orca::CMainFrame::PaneStatus), mayRun ? "Status:RUN" : "Status:STOP");
        std::vector<std::string> writes;
        for (const std::string& f : Frames(drive))
            if (f.find(" 06 A60") != std::string::npos)
                writes.push_back(f);
        EXPECT_EQ(writes, c.writes);
        EXPECT_EQ(drive.Register(1, PlcArea::kRunState), c.runState);
    }
}

// The status stands for every linked station: stopped only where each was
// seen stopped. A Write to station 1, found stopped, shows nothing while
// station 2 (running) was never read; a Write to both, which finds station
// 2 running and leaves it stopped, shows them stopped.
TEST_F(LadderTransferLink, TheStatusShowsStoppedOnlyWhereEachLinkedStationWasSeenStopped)
{
    project.m_Program[0] = LineOf("I01-        7Q01");
    drive.SetRegister(2, PlcArea::kRunState, 1);
    drive.SetRegister(2, kRunSource, 0); // not offered a restart
    AnswerQuestions();
    WriteLadder();
    EXPECT_EQ(frame.m_Logic.stopped, std::set<int> {1});
    EXPECT_EQ(frame.PaneText(orca::CMainFrame::PaneStatus), "Status:") << "no state named";
    WriteLadder({{orca::CWriteStationDlg::IDC_STATIONS, QStringLiteral("1,2")}});
    EXPECT_EQ(drive.Register(2, PlcArea::kRunState), 0);
    EXPECT_EQ(frame.PaneText(orca::CMainFrame::PaneStatus), "Status:STOP");
}

// A Write to a list stops the PLCs that run and offers, after its closing
// message and whatever befell the others, to start again each station it
// wrote whole whose 00-02 is 3, read after the Write; a station that is not
// offered or cannot be started is named and the rest are still started; the
// closing message names a station left stopped by its unfinished write,
// and one whose start's answer was lost as one whose PLC may run.
TEST_F(LadderTransferLink, EveryStationsStoppedPlcIsStartedAgainOrNamed)
{
    project.m_Program[0] = LineOf("I01-        7Q01");
    const QString stopBoth = QStringLiteral("Running.\r\nStop first and then write.\r\nContinue?\nStations whose PLC runs: 1,2");
    const QString setRunningBoth = QStringLiteral("The machine is stopped.Set Running?\nStations whose PLC was stopped: 1,2");
    const QString setRunning2 = QStringLiteral("The machine is stopped.Set Running?\nStations whose PLC was stopped: 2");
    const struct {
        const char* why;
        std::function<void()> arrange;
        std::function<void()> atRestartQuestion;
        QStringList messages;
        int runState1, runState2; // 0xA600 afterwards
    } cases[] = {
        {"station 2 falls silent in its download",
         [&] { drive.InjectFault(2, {PtyFrameServer::Fault::NoReply}, PlcArea::kProgram, PlcArea::kProgram); }, {},
         {stopBoth, kDataMayBeLost,
          "Station NO: 2 TimeOut !\n" + kProgramIncomplete.arg(2)
              + "\nStations written whole: 1\nPLC left stopped, the Write to it not done: station 2",
          kSetRunning},
         1, 0},
        {"station 1 not run by its PLC", [&] { drive.SetRegister(1, kRunSource, 2); }, {},
         {stopBoth, kDataMayBeLost, kWriteSuccessful + "\nPLC left stopped, 00-02 is now 2, not 3: station 1", setRunning2},
         0, 1},
        {"station 1 silent after the Write",
         [&] { drive.InjectFault(1, {PtyFrameServer::Fault::NoReply}, kRunSource, kRunSource); }, {},
         {stopBoth, kDataMayBeLost,
          kWriteSuccessful + "\nStation NO: 1 TimeOut !\nPLC left stopped, could not be read back after the Write: station 1",
          setRunning2},
         0, 1},
        {"station 1 taken off its PLC while asked", [] {}, [&] { drive.SetRegister(1, kRunSource, 2); },
         {stopBoth, kDataMayBeLost, kWriteSuccessful, setRunningBoth,
          "PLC not started again:\nStation 1 communication type not PLC."},
         0, 1},
        {"station 1 silent at its restart", [] {},
         [&] { drive.InjectFault(1, {PtyFrameServer::Fault::NoReply}, kRunSource, kRunSource); },
         {stopBoth, kDataMayBeLost, kWriteSuccessful, setRunningBoth, "PLC not started again:\nStation NO: 1 TimeOut !"},
         0, 1},
        {"station 1's start taken, its answer lost", [] {},
         [&] { drive.DropAnswerOnce({0x01, 0x06, 0xA6, 0x00, 0x00, 0x01}); },
         {stopBoth, kDataMayBeLost, kWriteSuccessful, setRunningBoth,
          "Station NO: 1 TimeOut !\nStation 1 did not answer the start of its PLC: it may be running. To stop it, "
          "press Stop in the PLC view (View > PLC), or stop it at the drive's own keypad."},
         1, 1},
        {"station 1's start taken, its answer cut short", [] {},
         [&] { drive.DropAnswerOnce({0x01, 0x06, 0xA6, 0x00, 0x00, 0x01}, {}, 5); },
         {stopBoth, kDataMayBeLost, kWriteSuccessful, setRunningBoth,
          "Station NO: 1 Data error !\nStation 1 did not answer the start of its PLC: it may be running. To stop it, "
          "press Stop in the PLC view (View > PLC), or stop it at the drive's own keypad."},
         1, 1},
        {"station 1's start refused", [] {},
         [&] { drive.InjectFault(1, {PtyFrameServer::Fault::Exception, 4, 0, 0, true}, PlcArea::kRunState, PlcArea::kRunState, 1); },
         {stopBoth, kDataMayBeLost, kWriteSuccessful, setRunningBoth, "PLC not started again:\nStation NO: 1 Data error !"},
         0, 1},
        {"both started", [] {}, {}, {stopBoth, kDataMayBeLost, kWriteSuccessful, setRunningBoth}, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        script.Clear();
        drive.ClearFaults();
        for (const int station : {1, 2}) {
            drive.SetRegister(station, PlcArea::kRunState, 1);
            drive.SetRegister(station, kRunSource, 3);
        }
        c.arrange();
        script.AnswerDialog(kMessageDialog, [&](QWidget* dialog) {
            if (c.atRestartQuestion && ModalScript::AsDialog(dialog)->MessageText().startsWith("The machine is stopped"))
                c.atRestartQuestion();
            return script.Press(dialog, IDOK);
        });
        WriteLadder({{orca::CWriteStationDlg::IDC_STATIONS, QStringLiteral("1,2")}});
        EXPECT_EQ(script.Messages(), c.messages);
        EXPECT_EQ(drive.Register(1, PlcArea::kRunState), c.runState1);
        EXPECT_EQ(drive.Register(2, PlcArea::kRunState), c.runState2);
    }
}

// A program broadcast a drive missed, or whose read-back it did not
// answer: what the read-back found is said first; that drive is named and
// left stopped, never offered the restart; the drive holding the program is.
TEST_F(LadderTransferLink, ABroadcastDriveWithoutTheProgramIsNamedAndNotStartedAgain)
{
    project.m_Program[0] = LineOf("I01-        7Q01");
    const QString stopBoth = QStringLiteral("Running.\r\nStop first and then write.\r\nContinue?\nStations whose PLC runs: 1,2");
    const QString confirm = QStringLiteral(
        "All Inverter: the frames go to every drive on the line. They were judged by the linked stations 1,2; any "
        "other drive on the line takes the same frames without being judged.\nOK sends them; Cancel sends nothing.");
    const struct {
        const char* why;
        std::function<void(BroadcastDropout&)> arrange;
        QString closing;
        bool holds2; // station 2 holds the program afterwards
    } cases[] = {
        {"a program frame missed", [](BroadcastDropout& dropout) { dropout.Drop(2, 2, 3); }, // the first after the load
         "Write finished, but these parameters were not written:\nStation NO: 2: Program\nStations written whole: 1\n"
             + kProgramIncomplete.arg(2) + "\nPLC left stopped, the Write to it not done: station 2",
         false},
        {"every frame taken, the read-back unanswered",
         [&](BroadcastDropout&) { drive.InjectFault(2, {PtyFrameServer::Fault::NoReply}, PlcArea::kProgram, PlcArea::kProgram); },
         "Station NO: 2 TimeOut !\nStations written whole: 1\n"
         "PLC left stopped, could not be read back after the Write: station 2",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        script.Clear();
        drive.ClearFaults();
        drive.ClearLog();
        for (const int station : {1, 2}) {
            drive.SetRegister(station, PlcArea::kRunState, 1);
            drive.SetRegister(station, kRunSource, 3);
        }
        BroadcastDropout dropout(drive);
        c.arrange(dropout);
        AnswerQuestions();
        script.AnswerMessageBox(IDOK);
        WriteLadder({{orca::CWriteStationDlg::IDC_ALL_INVERTER, true}});
        dropout.End();

        EXPECT_EQ(script.Messages(), (QStringList {stopBoth, kDataMayBeLost, confirm, c.closing, kSetRunning}));
        EXPECT_EQ(drive.Register(1, PlcArea::kRunState), 1);
        EXPECT_EQ(drive.Register(2, PlcArea::kRunState), 0);
        EXPECT_EQ(PlcRegisters(drive, 2) == PlcRegisters(drive, 1), c.holds2);
        for (const std::string& f : Frames(drive))
            EXPECT_NE(f, "2 06 A600 =1");
    }
    drive.ClearFaults();
}

// The program enters the project only when all of the Read arrived: a
// failed block or a failed parameter group leaves it as it was.
TEST_F(LadderTransferLink, FailedReadLeavesTheProgramAsItWas)
{
    FillSampleProgram(project);
    AnswerQuestions();
    WriteLadder();
    drive.SetRegister(1, PlcArea::kProgram + 10 * 2, 0x4F00); // M16 in line 9

    TestProject other;
    other.InitFunctionBlockDefaults();
    other.m_Program[5] = LineOf("I02-        7T03");
    other.m_RowKind[0] = 1;
    other.m_nRowCount = 81;
    frame.m_Context.m_pCurrentDoc = &other;
    const auto before = other.m_Program;
    const struct {
        const char* why;
        int first, last; // registers that do not answer
        bool params;
        QStringList messages;
        int t1Preset = 123; // as written
    } cases[] = {
        {"block 7 times out", 0xA03C, 0xA045, false, {kCommError}},
        {"a timer record times out", 0xA200, 0xA204, false, {kCommError}},
        {"group 05 times out after the program", 0x0500, 0x05FF, true, {"TimeOut !"}},
        {"a code outside the tables", -1, -1, false,
         {"Data error !\nLine 9: M10 is outside the drive's element tables."}},
        {"a preset beyond the digits its record keeps", -2, -2, false,
         {"Data error !\nT1 Preset: the drive holds 1200.0 s, more than the program keeps (at most 999.9 s)."}, 12000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        script.Clear();
        drive.ClearFaults();
        drive.SetRegister(1, PlcArea::kProgram + 10 * 2, c.first == -1 ? 0x4F00 : 0x4000);
        drive.SetRegister(1, 0xA201, std::uint16_t(c.t1Preset));
        if (c.first >= 0)
            drive.InjectFault(1, {PtyFrameServer::Fault::NoReply}, c.first, c.last);
        Read(true, c.params);
        EXPECT_EQ(script.Messages(), c.messages);
        EXPECT_EQ(other.m_Program, before);
        EXPECT_EQ(other.m_nRowCount, 81);
        EXPECT_FALSE(other.IsModified());
    }
}

// Refused before anything is sent: a monitored drive, a block coil driven
// twice, an element the drive has no place for, a block constant one step
// beyond the range its page shows (named by its block and field, shown in
// the block's unit with the page's bound), a constant whose digits are no
// decimal number. An F frequency is judged in the unit of the station,
// which is read for it and named.
TEST_F(LadderTransferLink, WriteRefusesBeforeSendingAnything)
{
    const auto refused = [](const char* field, const char* value, const char* bound) {
        return QStringLiteral("Data error !\n%1: %2 cannot be sent (%3).")
            .arg(QLatin1String(field), QLatin1String(value), QLatin1String(bound));
    };
    const QString station = QStringLiteral("Station NO: 1 ");
    const auto digits = [](const char* field, const char* stored) {
        return QStringLiteral("Data error !\n%1: the constant's digits %2 are no decimal number.")
            .arg(QLatin1String(field), QLatin1String(stored));
    };
    const struct {
        const char* why;
        std::vector<std::pair<int, const char*>> lines;
        bool monitoring;
        QString message;
    } cases[] = {
        {"monitor running", {{0, "I01-        7Q01"}}, true, "PLC is running\nPlease stop machine first."},
        {"double coil", {{2, "I01-        7T01"}, {8, "I02-        7T01"}}, false, " T01\nReused"},
        {"T00", {{2, "I01-        7T00"}}, false, "Data error !\nLine 3: T00 is outside the drive's element tables."},
        {"I09", {{4, "I09-        7Q01"}}, false, "Data error !\nLine 5: I09 is outside the drive's element tables."},
        {"timer preset digits", {{0, "I01-        7T01"}}, false, digits("T1 Preset", "9F99")},
        {"counter preset 65536", {{0, "I01-        7C01"}}, false, refused("C1 Preset", "65536", "at most 65535")},
        {"compare upper limit digits", {{1, "I01-        7G01"}}, false, digits("G1 Upper limit", "09F9F")},
        {"compare upper limit 650.01", {{1, "I01-        7G02"}}, false,
         refused("G2 Upper limit", "650.01", "at most 650.00")},
        {"compare lower limit 650.00", {{1, "I01-        7G03"}}, false,
         refused("G3 Lower limit", "650.00", "at most 649.99")},
        {"F set frequency 400.01", {{3, "I01-        7F01"}}, false,
         station + refused("F1 Set", "400.01 Hz", "at most 400.00 Hz")},
        {"F deceleration 0.0 s", {{3, "I01-        7F02"}}, false, refused("F2 Dec", "0.0 s", "at least 0.1 s")},
        {"F acceleration 6500.0 s", {{3, "I01-        7F03"}}, false, refused("F3 Acc", "6500.0 s", "at most 6000.0 s")},
        {"F segment frequency 1200.1 in 0.1 Hz", {{3, "I01-        7F04"}}, false,
         station + refused("F4 Seg", "1200.1 Hz", "at most 1200.0 Hz")},
        {"a negative AS constant", {{2, "I01-        AS01"}}, false, refused("AS1 Value1", "-5", "at least 0")},
        {"AS Value2 65536", {{2, "I01-        AS02"}}, false, refused("AS2 Value2", "65536", "at most 65535")},
        {"AS Value3 digits", {{2, "I01-        AS03"}}, false, digits("AS3 Value3", "A0000")},
        {"MD Value1 65536", {{2, "I01-        MD01"}}, false, refused("MD1 Value1", "65536", "at most 65535")},
        {"MD Value3 0", {{2, "I01-        MD03"}}, false, refused("MD3 Value3", "0", "at least 1")},
    };
    const std::pair<BlockKind, std::vector<const char*>> records[] = {
        {BlockKind::Timer, {"11 9f99 4c6f 00 71 000000"}},
        {BlockKind::Counter, {"10 065536 4c6f 4c6f"}},
        {BlockKind::Analog, {"20 d10000 009f9f 000000", "20 d10000 065001 000000", "10 d10000 000100 065000"}},
        {BlockKind::F,
         {"040001 000000 000050 000050 4c6f 4c6f", "001000 000000 000050 000000 4c6f 4c6f",
          "001000 000000 065000 000050 4c6f 4c6f", "001000 012001 000050 000050 4c6f 4c6f"}},
        {BlockKind::As, {"100005 000000 000000 0000", "000000 065536 000000 0000", "000000 000000 0a0000 0000"}},
        {BlockKind::Md, {"065536 000001 000001 0000", "000001 000001 000001 0000", "000001 000001 000000 0000"}},
    };
    for (const auto& [kind, hexes] : records)
        for (size_t n = 1; n <= hexes.size(); ++n)
            SetRecord(project, kind, int(n), hexes[n - 1]);
    ASSERT_TRUE(frame.RunCommand(orca::ID_VIEW_PLC));
    CPlcView* view = frame.GetPlcFrame()->GetActiveView();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ModalScript caseScript;
        drive.ClearLog();
        for (LadderLine& line : project.m_Program)
            line = LineOf("                ");
        for (const auto& [line, text] : c.lines)
            project.m_Program[size_t(line)] = LineOf(text);
        // The F blocks count in the project's unit.
        project.m_Params[0].entries[size_t(orca::EntryOf(0, 31))].value =
            QString(c.why).contains(QLatin1String("0.1 Hz")) ? QStringLiteral("1") : QStringLiteral("0");
        view->m_bMonitoring = c.monitoring ? 1 : 0;
        caseScript.AnswerDialog(kWriteStationDialog, IDOK, {{orca::CWriteStationDlg::IDC_STATIONS, QStringLiteral("1")}});
        caseScript.AnswerDialog(kChoiceDialog, IDOK, {{kLadderBox, true}, {kParamsBox, true}});
        ASSERT_TRUE(frame.RunCommand(orca::ID_OPERATION_WRITE));
        EXPECT_EQ(caseScript.Messages(), QStringList {c.message});
        EXPECT_EQ(caseScript.Unexpected(), QStringList {});
        for (const std::string& f : Frames(drive))
            EXPECT_EQ(f.substr(0, 5), "1 03 ") << "only reads of the station";
        if (!c.message.startsWith(station)) {
            EXPECT_EQ(Frames(drive), std::vector<std::string> {});
        }
    }
    view->m_bMonitoring = 0;
}

} // namespace
