#include "common/progressdlg.h"
#include "orca/commandids.h"
#include "orca/comparedlg.h"
#include "orca/mainframe.h"
#include "orca/parameterframe.h"
#include "orca/parameterview.h"
#include "orca/paramexport.h"
#include "orca/paramlistctrl.h"
#include "orca/valueformat.h"
#include "orca/writestationdlg.h"
#include "platform/workbook.h"
#include "params/orca/orcagroupdlg.h"
#include "support/broadcastdropout.h"
#include "support/laddertext.h"
#include "support/linkedorcaframe.h"
#include "support/testproject.h"
#include "support/writerequests.h"
#include "testing/modalscript.h"
#include "testing/virtualdrive.h"

#include <QProgressBar>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <numeric>
#include <set>

namespace {

using orca::CMainFrame;
using orca::EntryParameters;
using orca::FormatOf;
using orca::FormatRegister;
using orca::ParamTable;

constexpr int kReadStationDialog = 208;
constexpr int kReadStationCombo = 1025;
constexpr int kChoiceDialog = 5776;
constexpr int kLadderBox = 1298;
constexpr int kParamsBox = 1299;
constexpr int kWriteStationDialog = 144;
constexpr int kMessageDialog = 775;
constexpr int kF1Set = 0xA264; // F1's record from 0xA260, Set in its fifth register

const QString kDataMayBeLost = QStringLiteral("The data may be lost,\ncontinue?");
const QString kWriteSuccessful = QStringLiteral("Write successful !");
// Before a broadcast's first frame, naming the linked stations.
const QString kOrcaWriteConfirm = QStringLiteral(
    "All Inverter: the frames go to every drive on the line. They were judged by the linked stations 1,2; any other "
    "drive on the line takes the same frames without being judged.\nOK sends them; Cancel sends nothing.");

using orca::EntryOf;

int Word(const VirtualDrive::Frame& f, int at) { return (f[at] << 8) | f[at + 1]; }

// A frame and the registers it touches.
struct Request {
    int station, function, first, count;
};

std::vector<Request> Requests(const VirtualDrive& drive)
{
    std::vector<Request> requests;
    for (const auto& entry : drive.Log()) {
        const auto& f = entry.request;
        const int count = f[1] == 0x06 ? 1 : Word(f, 4);
        requests.push_back({f[0], f[1], Word(f, 2), count});
    }
    return requests;
}

// A linked frame with a project, talking to two virtual drives.
class OrcaTransfer : public LinkedOrcaFrame {
protected:
    // Read (or Compare) of the station at this place of the linked list.
    void AnswerReadStation(int index) { script.AnswerDialog(kReadStationDialog, IDOK, {{kReadStationCombo, index}}); }
    void AnswerParametersOnly() { script.AnswerDialog(kChoiceDialog, IDOK, {{kLadderBox, false}, {kParamsBox, true}}); }

    void Read(int stationIndex = 0)
    {
        AnswerReadStation(stationIndex);
        AnswerParametersOnly();
        ASSERT_TRUE(frame.RunCommand(orca::ID_OPERATION_READ));
    }

    void Write(const ModalScript::Fills& stations)
    {
        script.AnswerDialog(kWriteStationDialog, IDOK, stations);
        AnswerParametersOnly();
        script.AnswerDialog(kMessageDialog, IDOK);
        ASSERT_TRUE(frame.RunCommand(orca::ID_OPERATION_WRITE));
    }

    // A program of one line, I01 to F1, whose F1 sets 40.00 Hz (0.01 Hz steps).
    void SetF1Program()
    {
        project.InitFunctionBlockDefaults();
        project.m_Program[0] = LineOf("I01-        7F01");
        SetRecord(project, BlockKind::F, 1, "004000 000000 000050 000050 4c6f 4c6f");
    }

    // Every parameter of groups 00-22 gets a text of its own format.
    void FillSampleProject()
    {
        for (int g = 0; g < orca::kTransferGroupCount; ++g) {
            const auto parameters = EntryParameters(g);
            auto& entries = project.m_Params[size_t(g)].entries;
            ASSERT_EQ(entries.size(), parameters.size()) << g;
            for (size_t i = 0; i < entries.size(); ++i) {
                const int p = parameters[i];
                // Frequencies in whole tenths, which a drive in 0.1 Hz steps holds too.
                const int value = (g * 100 + p + 1) * (FormatOf(g, p) == orca::ValueFormat::Frequency ? 10 : 1);
                entries[i].value = g == 1 && p == 0  ? QStringLiteral("B")
                                   : g == 0 && p == 31 ? QStringLiteral("0") // frequencies in 0.01 Hz, as written here
                                                       : FormatRegister(FormatOf(g, p), std::uint16_t(value), 0);
            }
        }
    }

    // 00-08 of the current project, held and shown.
    QString Held0008() const
    {
        return frame.m_Context.m_pCurrentDoc->m_Params[0].entries[size_t(EntryOf(0, 8))].value;
    }
    QString Shown0008() const
    {
        const orca::COrcaDoc* doc = frame.m_Context.m_pCurrentDoc;
        return frame.m_pParamFrame->GetActiveView()->m_wndList.GetItemText(
            orca::HeaderRowOf(doc->m_Params, 0) + 1 + EntryOf(0, 8), 2);
    }
    // The ladder frame and back: the parameter frame is made anew.
    void SwitchFrames()
    {
        ASSERT_TRUE(frame.RunCommand(orca::ID_VIEW_PLC));
        ASSERT_TRUE(frame.RunCommand(orca::ID_VIEW_INV));
        ASSERT_NE(frame.m_pParamFrame, nullptr);
    }

    QString ProgressGroupText() const { return frame.m_pProgressDlg->m_stGroup->text(); }
    int ProgressPosition() const { return frame.m_pProgressDlg->m_ctlProgress->value(); }

};

TEST_F(OrcaTransfer, CommandsAreEnabledOnlyWhileLinkedWithAProjectShown)
{
    auto& commands = frame.Commands();
    const auto states = [&] {
        return std::vector<bool> {commands.IsEnabled(orca::ID_OPERATION_READ), commands.IsEnabled(orca::ID_OPERATION_WRITE),
                                  commands.IsEnabled(orca::ID_OPERATION_COMPARE)};
    };
    EXPECT_EQ(states(), (std::vector<bool> {true, true, true}));
    frame.m_nShownView = 0; // the ladder frame: no Compare
    EXPECT_EQ(states(), (std::vector<bool> {true, true, false}));
    frame.m_bLinked = 0;
    EXPECT_EQ(states(), (std::vector<bool> {false, false, false}));
    frame.m_bLinked = 1;
    frame.m_nShownView = -1;
    EXPECT_EQ(states(), (std::vector<bool> {false, false, false}));
    frame.m_nShownView = 1;
    frame.m_Context.m_pCurrentDoc = nullptr;
    EXPECT_EQ(states(), (std::vector<bool> {false, false, true}));
}

TEST_F(OrcaTransfer, NothingIsSentWhenACommandEndsBeforeTheTransfer)
{
    using Arrange = std::function<void(ModalScript&)>;
    const auto readStation = [](ModalScript& s) { s.AnswerDialog(kReadStationDialog, IDOK, {{kReadStationCombo, 0}}); };
    const auto paramsOnly = [](ModalScript& s) {
        s.AnswerDialog(kChoiceDialog, IDOK, {{kLadderBox, false}, {kParamsBox, true}});
    };
    const struct {
        const char* why;
        UINT command;
        Arrange arrange;
        QStringList messages;
    } cases[] = {
        {"station dialog cancelled", orca::ID_OPERATION_READ,
         [](ModalScript& s) { s.AnswerDialog(kReadStationDialog, IDCANCEL); }, {}},
        {"no box ticked, then Cancel", orca::ID_OPERATION_READ,
         [&](ModalScript& s) {
             readStation(s);
             s.AnswerDialog(kChoiceDialog, [](QWidget* dialog) {
                 ModalScript::Fill(dialog, {{kLadderBox, false}, {kParamsBox, false}});
                 ModalScript::AsDialog(dialog)->PressButton(IDOK); // says so, stays open
                 ModalScript::AsDialog(dialog)->PressButton(IDCANCEL);
                 return ModalScript::AsDialog(dialog)->EndResult();
             });
         },
         {"Choose the PLC ladder program, the inverter parameters or both."}},
        {"save question cancelled", orca::ID_OPERATION_READ,
         [&](ModalScript& s) {
             project.SetModifiedFlag(TRUE);
             readStation(s);
             paramsOnly(s);
             s.AnswerMessageBox(IDCANCEL);
         },
         {"Save file?"}},
        {"write stations cancelled", orca::ID_OPERATION_WRITE,
         [](ModalScript& s) { s.AnswerDialog(kWriteStationDialog, IDCANCEL); }, {}},
        {"data-loss question cancelled", orca::ID_OPERATION_WRITE,
         [&](ModalScript& s) {
             s.AnswerDialog(kWriteStationDialog, IDOK, {{orca::CWriteStationDlg::IDC_ALL_INVERTER, true}});
             paramsOnly(s);
             s.AnswerDialog(kMessageDialog, IDCANCEL);
         },
         {kDataMayBeLost}},
        {"compare station cancelled", orca::ID_OPERATION_COMPARE,
         [](ModalScript& s) { s.AnswerDialog(kReadStationDialog, IDCANCEL); }, {}},
    };
    const ParamTable before = project.m_Params;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ModalScript caseScript;
        project.SetModifiedFlag(FALSE);
        frame.m_nParam1306 = 1;
        drive.ClearLog();
        c.arrange(caseScript);
        ASSERT_TRUE(frame.RunCommand(c.command));
        for (const auto& entry : drive.Log()) // at most the check's reads
            EXPECT_EQ(entry.request[1], 0x03);
        EXPECT_EQ(caseScript.Messages(), c.messages);
        EXPECT_EQ(caseScript.Unexpected(), QStringList {});
        EXPECT_EQ(project.m_Params, before);
    }
    EXPECT_FALSE(project.IsModified());
}

// The whole Read as the group readers send it: first register and count of
// each of its 80 requests, and whether the 10 ms pause comes before it.
TEST_F(OrcaTransfer, FullReadSendsEveryGroupsRequestsInOrder)
{
    struct Ask {
        int group, first, count;
    };
    std::vector<Ask> asks;
    const auto plain = [&](int group, std::initializer_list<std::pair<int, int>> requests) {
        for (const auto& [first, count] : requests)
            asks.push_back({group, first, count});
    };
    // Groups 14 and 15: one request per function block: timers T1-T8
    // (records of 5 from 0xA200), counters C1-C8 (4 from 0xA228), AS1-AS4
    // (5 from 0xA290), MD1-MD4 (5 from 0xA2A4).
    const auto blocks = [&](int group, int timer, int timerCount, int counter, int as, int asCount, int md,
                            int mdCount) {
        for (int n = 0; n < 8; ++n)
            asks.push_back({group, 0xA200 + 5 * n + timer, timerCount});
        for (int n = 0; n < 8; ++n)
            asks.push_back({group, 0xA228 + 4 * n + counter, 1});
        for (int n = 0; n < 4; ++n)
            asks.push_back({group, 0xA290 + 5 * n + as, asCount});
        for (int n = 0; n < 4; ++n)
            asks.push_back({group, 0xA2A4 + 5 * n + md, mdCount});
    };
    plain(0, {{0x0000, 32}, {0x0020, 1}});
    plain(1, {{0x0100, 26}});
    plain(2, {{0x0200, 32}, {0x0220, 1}});
    plain(3, {{0x0300, 32}, {0x0320, 7}});
    plain(4, {{0x0400, 19}});
    plain(5, {{0x0500, 32}, {0x0520, 17}});
    plain(6, {{0x0600, 32}, {0x0620, 16}});
    plain(7, {{0x0700, 28}});
    plain(8, {{0x0800, 26}});
    plain(9, {{0x0900, 10}});
    plain(10, {{0x0A00, 30}});
    plain(11, {{0x0B00, 32}, {0x0B20, 27}});
    plain(12, {{0x2510, 2}, {0x0C00, 32}, {0x0C20, 32}, {0x0C40, 3}});
    plain(13, {{0x0D00, 11}});
    blocks(14, 1, 2, 2, 1, 3, 1, 3); // set values
    blocks(15, 3, 2, 3, 4, 1, 4, 1); // current values and results,
    plain(15, {{0x0F20, 1}});        // then 15-32
    plain(16, {{0x1000, 10}});
    plain(17, {{0x1100, 12}});
    plain(18, {{0x1200, 7}});
    plain(19, {{0x1300, 8}});
    plain(20, {{0x1400, 32}});
    plain(21, {{0x1500, 11}, {0x150B, 31}});
    plain(22, {{0x1600, 19}});
    ASSERT_EQ(asks.size(), 80u);

    // What the link kept before each request: its silence, and the pause
    // on top of it for all but groups 14 and 15.
    std::vector<std::chrono::microseconds> quiet;
    frame.m_pPort->SetSendObserver([&](const BYTE*, unsigned long, std::chrono::microseconds q) { quiet.push_back(q); });
    const auto silence = frame.m_pPort->FrameSilence();
    drive.ClearLog();
    Read(0);
    frame.m_pPort->SetSendObserver({});
    ASSERT_EQ(frame.m_DriveParams.size(), 23u);
    const auto log = drive.Log();
    ASSERT_EQ(log.size(), asks.size());
    ASSERT_EQ(quiet.size(), asks.size());
    for (size_t i = 0; i < log.size(); ++i) {
        const VirtualDrive::Frame& f = log[i].request;
        const Ask& ask = asks[i];
        SCOPED_TRACE(testing::Message() << "request " << i << " of group " << ask.group);
        EXPECT_EQ(f[0], 1);
        EXPECT_EQ(f[1], 0x03);
        EXPECT_EQ(Word(f, 2), ask.first);
        EXPECT_EQ(Word(f, 4), ask.count);
        EXPECT_EQ(log[i].reply.size(), size_t(5 + 2 * ask.count));
        const bool paused = ask.group != 14 && ask.group != 15;
        EXPECT_EQ(quiet[i], silence + (paused ? std::chrono::microseconds(10000) : std::chrono::microseconds(0)));
        // Load only lengthens what the drive sees between frames.
        if (i > 0) {
            EXPECT_GE(log[i].received - log[i - 1].answered, quiet[i]);
        }
    }
}

TEST_F(OrcaTransfer, ReadFillsEveryGroupInItsFormatFromTheChosenStation)
{
    const struct {
        int group, parameter, reg;
        std::uint16_t value;
        const char* text;
    } samples[] = {
        {0, 8, 0x0008, 6000, "60.00"},     {1, 0, 0x0100, 0xC, "C"},        {2, 0, 0x0200, 150, "1.50"},
        {3, 34, 0x0322, 125, "1.25"},      {4, 2, 0x0402, 1234, "123.4"},   {5, 1, 0x0501, 5000, "50.00"},
        {6, 16, 0x0610, 55, "5.5"},        {7, 8, 0x0708, 5, "0.05"},       {8, 16, 0x0810, 65535, "6553.5"},
        {9, 6, 0x0906, 0, "0.0"},          {10, 4, 0x0A04, 65535, "655.35"}, {11, 36, 0x0B24, 1234, "1.234"},
        {12, 0, 0x2510, 0x12, "1193046"},  {12, 1, 0x0C01, 9, "9"},         {13, 6, 0x0D06, 1, "1"},
        {14, 47, 0xA2B6, 300, "300"},      {15, 31, 0xA2B7, 11, "11"},      {15, 32, 0x0F20, 12, "12"},
        {16, 9, 0x1009, 9, "9"},           {17, 1, 0x1101, 250, "2.50"},    {18, 3, 0x1203, 77, "7.7"},
        {19, 0, 0x1300, 100, "1.00"},      {20, 8, 0x1408, 1500, "1.500"},  {21, 41, 0x1529, 41, "41"},
        {22, 0, 0x1600, 29, "0.29"},
    };
    drive.SetRegister(2, 0x2511, 0x3456); // 12-00: low byte of 0x2510, then 0x2511
    for (const auto& s : samples)
        drive.SetRegister(2, s.reg, s.value);
    frame.ShowChildFrame(1); // the list carries the drive's values into the project
    project.SetModifiedFlag(TRUE);
    script.AnswerMessageBox(IDNO); // "Save file?": read without saving

    Read(1);

    EXPECT_EQ(script.Messages(), QStringList {"Save file?"});
    EXPECT_EQ(frame.m_nStation, 0) << "the Read chose no station for later commands";
    ASSERT_EQ(frame.m_DriveParams.size(), 23u);
    for (int g = 0; g < 23; ++g)
        EXPECT_EQ(frame.m_DriveParams[size_t(g)].entries.size(), EntryParameters(g).size()) << g;
    for (const auto& s : samples) {
        const auto& entries = frame.m_DriveParams[size_t(s.group)].entries;
        EXPECT_EQ(entries[size_t(EntryOf(s.group, s.parameter))].value, s.text) << s.group << "-" << s.parameter;
    }
    for (const auto& s : samples) {
        const size_t entry = size_t(EntryOf(s.group, s.parameter));
        const QString shown = frame.m_pParamFrame->GetActiveView()->m_wndList.GetItemText(
            orca::HeaderRowOf(project.m_Params, s.group) + 1 + int(entry), 2);
        if (s.group == 13 && s.parameter == 0)
            continue; // shown as its model code
        EXPECT_EQ(project.m_Params[size_t(s.group)].entries[entry].value, s.text) << s.group << "-" << s.parameter;
        EXPECT_EQ(shown, s.text) << s.group << "-" << s.parameter;
    }
    EXPECT_TRUE(project.IsModified());
    EXPECT_EQ(ProgressGroupText(), "22-XX --Station Num:2");
    EXPECT_EQ(frame.m_pProgressDlg->m_ctlProgress->maximum(), 25);
    EXPECT_EQ(ProgressPosition(), 23);
    EXPECT_EQ(frame.m_pProgressDlg->m_strOperation, "");
    for (const Request& r : Requests(drive))
        EXPECT_EQ(r.station, 2);
}

// A Read shows the frequencies of the station it reads by that station's own
// 00-31, and the tool goes by that station's settings from then on.
TEST_F(OrcaTransfer, ReadFormatsFrequenciesByTheReadStationsOwnResolution)
{
    frame.m_nFreqResolution = 1; // another station's, say
    frame.m_nRunSource = 0;
    drive.SetRegister(1, 0x001F, 0);
    drive.SetRegister(1, 0x0002, 2);
    drive.SetRegister(1, 0x0000, 4);
    drive.SetRegister(1, 0x0008, 1234);
    drive.SetRegister(1, 0x0601, 5000);
    Read(0);
    EXPECT_EQ(Held0008(), "12.34");
    EXPECT_EQ(project.m_Params[6].entries[size_t(EntryOf(6, 1))].value, "50.00");
    EXPECT_EQ(frame.m_nFreqResolution, 0);
    EXPECT_EQ(frame.m_nRunSource, 2);
    EXPECT_EQ(frame.m_nControlMode, 4);
}

// The list shows a project's frequencies in one format, the project's unit,
// whichever station a Read took them from and whatever unit the project had
// before: the factory settings (kept in 0.01 Hz) too, and so does the
// workbook exported then.
TEST_F(OrcaTransfer, ListShowsFrequenciesInTheProjectsUnitAfterARead)
{
    frame.m_nFreqResolution = 0; // the pages' station 1 counts in 0.01 Hz
    drive.SetRegister(2, 0x001F, 1);
    drive.SetRegister(2, 0x0008, 505);
    drive.SetRegister(2, 0x0012, 75);
    drive.SetRegister(2, 0x0601, 500);
    frame.ShowChildFrame(1);
    const auto shown = [this](int group, int parameter, int column) {
        const orca::COrcaDoc* doc = frame.m_Context.m_pCurrentDoc;
        return frame.m_pParamFrame->GetActiveView()->m_wndList.GetItemText(
            orca::HeaderRowOf(doc->m_Params, group) + 1 + EntryOf(group, parameter), column);
    };
    const std::pair<int, int> rows[] = {{0, 8}, {0, 18}, {6, 1}, {0, 12}};
    const auto listed = [&] {
        QStringList texts;
        for (const auto& [group, parameter] : rows)
            texts << shown(group, parameter, 1) + u'|' + shown(group, parameter, 2);
        return texts;
    };
    const QStringList expected {"0.0|50.5", "6.0|7.5", "0.0|50.0", "100.0|100.0"};
    QTemporaryDir dir;
    for (const char* unitBefore : {"1", "0"}) {
        SCOPED_TRACE(unitBefore);
        project.m_Params[0].entries[size_t(EntryOf(0, 31))].value = QString::fromLatin1(unitBefore);
        frame.m_pParamFrame->FillList();
        project.SetModifiedFlag(FALSE); // the Read asks nothing of the last one
        Read(1);
        EXPECT_EQ(listed(), expected);

        const QString path = dir.filePath(QStringLiteral("exported.xlsx"));
        ASSERT_TRUE(orca::ExportParamsWorkbook(project, path));
        Workbook book;
        ASSERT_TRUE(book.Read(path));
        QStringList exported;
        for (const auto& [group, parameter] : rows) {
            const Worksheet* sheet = book.FindSheet(QStringLiteral("Group%1").arg(group));
            ASSERT_NE(sheet, nullptr);
            const int row = 3 + EntryOf(group, parameter);
            exported << sheet->Cell(row, 2) + u'|' + sheet->Cell(row, 3);
        }
        EXPECT_EQ(exported, expected);

        SwitchFrames();
        EXPECT_EQ(listed(), expected);
        EXPECT_EQ(project.m_Params[0].entries[size_t(EntryOf(0, 18))].factory, "6.00") << "the project keeps its own";
    }
}

TEST_F(OrcaTransfer, TimeOutInAGroupStopsTheReadWithItsTextAndLeavesTheProject)
{
    drive.InjectFault(1, {PtyFrameServer::Fault::NoReply}, 0x0700, 0x07FF);
    drive.SetRegister(1, 0x0600, 4);
    const ParamTable before = project.m_Params;

    Read(0);

    EXPECT_EQ(script.Messages(), QStringList {"TimeOut !"});
    ASSERT_EQ(frame.m_DriveParams.size(), 7u) << "groups 00 to 06 stay read";
    EXPECT_EQ(frame.m_DriveParams[6].entries.front().value, "4");
    for (const Request& r : Requests(drive))
        EXPECT_LE(r.first, 0x0700) << "nothing after group 07 is asked";
    EXPECT_EQ(project.m_Params, before);
    EXPECT_FALSE(project.IsModified());
    EXPECT_EQ(ProgressPosition(), 7);
}

// The drive's values enter a project only when a Read completes: whatever
// the frame holds after a Compare or a failed Read, or after a Read for an
// earlier project, never reaches the open one.
TEST_F(OrcaTransfer, CompareThenFrameSwitchKeepsTheProjectsValues)
{
    drive.SetRegister(1, 0x0008, 1234); // 00-08 "12.34"
    project.m_Params[0].entries[size_t(EntryOf(0, 8))].value = QStringLiteral("5.00");
    frame.ShowChildFrame(1);
    AnswerReadStation(0);
    ASSERT_TRUE(frame.RunCommand(orca::ID_OPERATION_COMPARE));
    ASSERT_FALSE(frame.m_DriveParams.empty());
    SwitchFrames();
    EXPECT_EQ(Held0008(), "5.00");
    EXPECT_EQ(Shown0008(), "5.00");
}

TEST_F(OrcaTransfer, FailedReadThenFrameSwitchKeepsTheProjectsValues)
{
    drive.SetRegister(1, 0x0008, 1234);
    drive.InjectFault(1, {PtyFrameServer::Fault::NoReply}, 0x0700, 0x07FF);
    project.m_Params[0].entries[size_t(EntryOf(0, 8))].value = QStringLiteral("5.00");
    frame.ShowChildFrame(1);
    Read(0);
    EXPECT_EQ(script.Messages(), QStringList {"TimeOut !"});
    SwitchFrames();
    EXPECT_EQ(Held0008(), "5.00");
    EXPECT_EQ(Shown0008(), "5.00");
}

TEST_F(OrcaTransfer, ImportAfterReadSurvivesAFrameSwitch)
{
    drive.SetRegister(1, 0x0008, 1234);
    frame.ShowChildFrame(1);
    Read(0);
    EXPECT_EQ(Held0008(), "12.34");

    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("p.csv"));
    TestProject source;
    source.m_Params[0].entries[size_t(EntryOf(0, 8))].value = QStringLiteral("33.00");
    ASSERT_TRUE(orca::ExportParamsCsv(source, 33, csv));
    frame.m_pParamFrame->GetActiveView()->ImportCsv(csv);
    EXPECT_EQ(Held0008(), "33.00");
    SwitchFrames();
    EXPECT_EQ(Held0008(), "33.00");
    EXPECT_EQ(Shown0008(), "33.00");
}

TEST_F(OrcaTransfer, ProjectOpenedAfterAReadShowsAndHoldsItsOwnValues)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("b.ocp"));
    {
        TestProject b;
        b.m_Params[0].entries[size_t(EntryOf(0, 8))].value = QStringLiteral("45.00");
        ASSERT_TRUE(b.WriteProjectFile(path, 36));
    }
    frame.m_strAppDir = QStringLiteral(ORCA_APP_DIR "/");
    drive.SetRegister(1, 0x0008, 1234);
    frame.ShowChildFrame(1);
    Read(0);
    ASSERT_EQ(Held0008(), "12.34");

    script.AnswerMessageBox(IDNO); // "Save file?"
    ASSERT_TRUE(frame.OpenProject(path));
    ASSERT_NE(frame.m_Context.m_pCurrentDoc, &project);
    EXPECT_EQ(Held0008(), "45.00");
    EXPECT_EQ(Shown0008(), "45.00");
    EXPECT_FALSE(frame.m_Context.m_pCurrentDoc->IsModified());
    SwitchFrames();
    EXPECT_EQ(Held0008(), "45.00");
}

// The registers the station's function 06 and 16 frames wrote.
std::set<int> WrittenRegisters(const std::vector<Request>& requests, int station)
{
    std::set<int> written;
    for (const Request& r : requests)
        if (r.station == station && (r.function == 0x06 || r.function == 0x10))
            for (int k = 0; k < r.count; ++k)
                written.insert(r.first + k);
    return written;
}

TEST_F(OrcaTransfer, WriteSendsTheProjectToEveryStationAndReadsBackTheSameValues)
{
    FillSampleProject();
    const ParamTable written = project.m_Params;

    Write({{orca::CWriteStationDlg::IDC_STATIONS, QStringLiteral("1,2")}});

    EXPECT_EQ(script.Messages(), (QStringList {kDataMayBeLost, kWriteSuccessful}));
    const std::vector<Request> requests = Requests(drive);
    // Every station's run state and settings are read (and the project
    // checked by them) before the questions and again after them, before
    // anything is sent.
    enum Step { Check, Transfer };
    std::vector<std::pair<int, Step>> order; // station and step, at each change
    bool sent = false;
    for (const Request& r : requests) {
        sent = sent || r.function != 0x03;
        const std::pair step {r.station, sent ? Transfer : Check};
        if (order.empty() || order.back() != step)
            order.push_back(step);
    }
    EXPECT_EQ(order, (std::vector<std::pair<int, Step>> {
                         {1, Check}, {2, Check}, {1, Check}, {2, Check}, {1, Transfer}, {2, Transfer}}));
    EXPECT_EQ(ProgressPosition(), 22);
    EXPECT_EQ(frame.m_pProgressDlg->m_ctlProgress->maximum(), 26);

    const std::set<int> station1 = WrittenRegisters(requests, 1);
    const std::set<int> station2 = WrittenRegisters(requests, 2);
    for (int reg : station2)
        EXPECT_EQ(drive.Register(1, reg), drive.Register(2, reg)) << std::hex << reg;

    // Read back from station 2 into the project (no parameter list shown).
    project.SetModifiedFlag(FALSE);
    for (auto& group : project.m_Params)
        for (auto& entry : group.entries)
            entry.value = QStringLiteral("-");
    drive.ClearLog();
    Read(1);
    int compared = 0;
    for (int g = 0; g < orca::kTransferGroupCount; ++g) {
        const auto parameters = EntryParameters(g);
        for (size_t i = 0; i < parameters.size(); ++i) {
            if (!station2.count(g * 256 + parameters[i]))
                continue;
            ++compared;
            EXPECT_EQ(project.m_Params[size_t(g)].entries[i].value, written[size_t(g)].entries[i].value)
                << g << "-" << parameters[i];
        }
    }
    EXPECT_GT(compared, 250);
    EXPECT_TRUE(station2.count(0x0E2F)) << "group 14 goes out and comes back through the function blocks";
    EXPECT_TRUE(station1 == station2) << "both drives held 00-02 = 0: both take 00-01";
    EXPECT_TRUE(station2.count(0x0001));
}

TEST_F(OrcaTransfer, RunningDriveStopsTheWriteBeforeAnythingIsSent)
{
    drive.SetRunning(2, true);

    Write({{orca::CWriteStationDlg::IDC_STATIONS, QStringLiteral("1-2")}});

    EXPECT_EQ(script.Messages(), QStringList {"Station NO: 2 INV is running,please stop it first."});
    for (const Request& r : Requests(drive))
        EXPECT_EQ(r.function, 0x03);
}

// Each drive gets its own program and scale: station 2 with control mode 3
// and 00-31 = 1 (0.1 Hz) beside station 1 with mode 0 and 0.01 Hz, while the
// link knows station 1's settings only.
TEST_F(OrcaTransfer, EachStationIsWrittenByItsOwnControlModeAndFrequencyResolution)
{
    FillSampleProject();
    project.m_Params[0].entries[size_t(EntryOf(0, 8))].value = QStringLiteral("50.00");
    project.m_Params[0].entries[size_t(EntryOf(0, 31))].value = QStringLiteral("0");
    drive.SetRegister(2, 0x0000, 3);
    drive.SetRegister(2, 0x001F, 1);

    Write({{orca::CWriteStationDlg::IDC_STATIONS, QStringLiteral("1,2")}});

    EXPECT_EQ(script.Messages(), (QStringList {kDataMayBeLost, kWriteSuccessful}));
    EXPECT_EQ(drive.Register(1, 0x0008), 5000);
    EXPECT_EQ(drive.Register(2, 0x0008), 500);
    const std::vector<Request> requests = Requests(drive);
    const std::set<int> station1 = WrittenRegisters(requests, 1);
    const std::set<int> station2 = WrittenRegisters(requests, 2);
    // Modes 0 and 1 alone write 00-27 and 06-00, mode 0 alone 07-19; mode 3
    // alone 11-52, and group 21 only in mode 3 (and 2, 5).
    for (int reg : {0x001B, 0x0600, 0x0713}) {
        EXPECT_TRUE(station1.count(reg)) << std::hex << reg;
        EXPECT_FALSE(station2.count(reg)) << std::hex << reg;
    }
    for (int reg : {0x0B34, 0x1500}) {
        EXPECT_TRUE(station2.count(reg)) << std::hex << reg;
        EXPECT_FALSE(station1.count(reg)) << std::hex << reg;
    }
    EXPECT_EQ(frame.m_nControlMode, 0) << "nothing wrote 00-00";
    EXPECT_EQ(frame.m_nFreqResolution, 0) << "station 1 got 00-31 = 0";

    // Mode 0 writes the project's 00-31 too: the frequencies go out in the
    // unit the drive has after the write.
    project.m_Params[0].entries[size_t(EntryOf(0, 31))].value = QStringLiteral("1");
    script.Clear();
    Write({{orca::CWriteStationDlg::IDC_STATIONS, QStringLiteral("1")}});
    EXPECT_EQ(drive.Register(1, 0x001F), 1);
    EXPECT_EQ(drive.Register(1, 0x0008), 500);
    EXPECT_EQ(frame.m_nFreqResolution, 1) << "the tool's unit follows the 00-31 it wrote";
}

// 13-06 allows or forbids the Write on each drive itself. Link keeps the
// first station's, which neither refuses another station nor lets it through;
// a broadcast is refused by the first linked drive whose own 13-06 is 0.
TEST_F(OrcaTransfer, EachStationsOwn1306DecidesTheWrite)
{
    const QString forbidden = QStringLiteral(
        "Parameter 13-06 of the drive is 0: the whole group can not be transmitted. Write the parameters one by one.");
    const struct {
        int station1, station2; // 13-06 at Link
        const char* stations;
        QStringList messages;
    } cases[] = {
        {0, 1, "1", {"Station NO: 1 " + forbidden}},
        {0, 1, "2,1", {"Station NO: 1 " + forbidden}},
        {0, 1, "2", {kDataMayBeLost, kWriteSuccessful}},
        {1, 0, "1", {kDataMayBeLost, kWriteSuccessful}},
        {1, 0, "All", {"Station NO: 2 " + forbidden}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.station1 << "," << c.station2 << " to " << c.stations);
        drive.SetRegister(1, 0x0D06, std::uint16_t(c.station1));
        drive.SetRegister(2, 0x0D06, std::uint16_t(c.station2));
        ASSERT_TRUE(frame.LinkStations());
        ASSERT_EQ(frame.m_nParam1306, c.station1) << "the pages' station's";
        script.Clear();
        drive.ClearLog();

        if (QString::fromLatin1(c.stations) == u"All")
            Write({{orca::CWriteStationDlg::IDC_ALL_INVERTER, true}});
        else
            Write({{orca::CWriteStationDlg::IDC_STATIONS, QString::fromLatin1(c.stations)}});

        EXPECT_EQ(script.Messages(), c.messages);
        if (c.messages.size() == 1) {
            for (const Request& r : Requests(drive))
                EXPECT_EQ(r.function, 0x03);
        }
    }
}

// A drive's values are judged by the ranges of its own model's voltage
// class, read in the check: 01-03 = 380.0 V suits the 400 V drive at
// station 1 whatever model the link last saw, and is refused for the 200 V
// drive at station 2 before anything is sent to either.
TEST_F(OrcaTransfer, EachStationsValuesAreJudgedByItsOwnModelsVoltageClass)
{
    frame.m_pValueRule = &orca::OrcaEditorLaunch::ValueRule();
    project.m_Params[1].entries[size_t(EntryOf(1, 3))].value = QStringLiteral("380.0");
    drive.SetModelIndex(1, 36); // Orca-4005-H3
    drive.SetModelIndex(2, 4);  // Orca-2005-H3
    frame.m_nVoltageClass = 2;  // the tool's class, not station 1's

    Write({{orca::CWriteStationDlg::IDC_STATIONS, QStringLiteral("1,2")}});
    ASSERT_EQ(script.Messages().size(), 1);
    EXPECT_TRUE(script.Messages().front().startsWith("Station NO: 2:write parameter group 1 Parameter 01-03"))
        << script.Messages().front().toStdString();
    EXPECT_TRUE(script.Messages().front().endsWith("\"380.0\" is not a valid value."));
    for (const Request& r : Requests(drive))
        EXPECT_EQ(r.function, 0x03);

    script.Clear();
    Write({{orca::CWriteStationDlg::IDC_STATIONS, QStringLiteral("1")}});
    EXPECT_EQ(script.Messages(), (QStringList {kDataMayBeLost, kWriteSuccessful}));
    EXPECT_EQ(drive.Register(1, 0x0103), 3800);
}

TEST_F(OrcaTransfer, StationWithoutKnownSettingsStopsTheWriteBeforeAnythingIsSent)
{
    FillSampleProject();
    const struct {
        const char* why;
        std::function<void()> arrange;
        const char* stations;
        QString message;
    } cases[] = {
        {"station 2 does not answer for 00-00",
         [&] { drive.InjectFault(2, {PtyFrameServer::Fault::NoReply}, 0x0000, 0x0000); }, "1,2",
         "Station 2: its control mode (00-00), run source (00-02) and frequency resolution (00-31) could not be read: "
         "TimeOut ! Nothing was written."},
        {"station 1 reports control mode 6", [&] { drive.SetRegister(1, 0x0000, 6); }, "1,2",
         "Station 1: the control mode (00-00) is not known. Nothing was written."},
        {"a broadcast to a drive of an unknown control mode", [&] { drive.SetRegister(2, 0x0000, 6); }, "0",
         "Station 2: the control mode (00-00) is not known. Nothing was written."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        script.Clear();
        drive.ClearLog();
        drive.ClearFaults();
        for (const int station : {1, 2})
            drive.SetRegister(station, 0x0000, 0);
        frame.m_nControlMode = 0;
        c.arrange();
        if (QString::fromLatin1(c.stations) == u"0")
            Write({{orca::CWriteStationDlg::IDC_ALL_INVERTER, true}});
        else
            Write({{orca::CWriteStationDlg::IDC_STATIONS, QString::fromLatin1(c.stations)}});
        EXPECT_EQ(script.Messages(), QStringList {c.message});
        for (const Request& r : Requests(drive))
            EXPECT_EQ(r.function, 0x03);
    }
}

// What a new user does first: a new project written to a drive fresh from
// the factory goes through without a refusal or a notice.
TEST_F(OrcaTransfer, NewProjectIsWrittenToAFactoryFreshDrive)
{
    frame.m_nParam1306 = drive.Register(1, 0x0D06); // as Connect reads it
    Write({{orca::CWriteStationDlg::IDC_STATIONS, QStringLiteral("1")}});
    EXPECT_EQ(script.Messages(), (QStringList {kDataMayBeLost, kWriteSuccessful}));
}

// A rule that leaves parameters out (equal 00-05 and 00-06) is told at the end.
TEST_F(OrcaTransfer, WriteThatLeftParametersOutSaysWhich)
{
    FillSampleProject();
    project.m_Params[0].entries[size_t(EntryOf(0, 5))].value = QStringLiteral("2");
    project.m_Params[0].entries[size_t(EntryOf(0, 6))].value = QStringLiteral("2");

    Write({{orca::CWriteStationDlg::IDC_STATIONS, QStringLiteral("1,2")}});

    // Said once, before anything is written, and named for each station at the end.
    EXPECT_EQ(script.Messages(), (QStringList {"The value of parameter 00-05 and 00-06 can't be same!", kDataMayBeLost,
                                               "Write finished, but these parameters were not written:\n"
                                               "Station NO: 1: 00-05, 00-06\nStation NO: 2: 00-05, 00-06"}));
}

// Each drive is written by its own run source, read before anything is
// sent: 00-01 reaches only a drive whose 00-02 is 0, whatever the tool's copy
// holds, and is named at the end for the one it was held back from. A value
// held back from one station is still checked for another.
TEST_F(OrcaTransfer, EachStationGetsTheRunDirectionByItsOwnRunSource)
{
    frame.m_pValueRule = &orca::OrcaEditorLaunch::ValueRule();
    const auto set = [&](int parameter, const char* text) {
        project.m_Params[0].entries[size_t(EntryOf(0, parameter))].value = QString::fromLatin1(text);
    };
    set(2, "0");
    const struct {
        const char* why;
        const char* runDirection;
        int toolsCopy;
        QStringList messages;
        int station1, station2; // 00-01 afterwards
    } cases[] = {
        {"station 1 takes its runs from the terminals", "1", 0,
         {kDataMayBeLost, "Write finished, but these parameters were not written:\nStation NO: 1: 00-01"}, 0, 1},
        {"the tool's copy says otherwise", "1", 3,
         {kDataMayBeLost, "Write finished, but these parameters were not written:\nStation NO: 1: 00-01"}, 0, 1},
        {"station 2 falls silent in its group 05", "1", 0,
         {kDataMayBeLost, "Station NO: 2:write parameter group 5 TimeOut !\nStations written whole: 1\n"
                          "On the stations written whole, these parameters were not written:\nStation NO: 1: 00-01"},
         0, 1},
        {"a value for station 2 only", "9", 0,
         {"Station NO: 2:write parameter group 0 Parameter 00-01 Motor rotation direction: \"9\" is not a valid "
          "value."},
         0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        script.Clear();
        drive.ClearLog();
        set(1, c.runDirection);
        frame.m_nRunSource = c.toolsCopy;
        for (const int station : {1, 2})
            drive.SetRegister(station, 0x0001, 0);
        drive.SetRegister(1, 0x0002, 3);
        drive.SetRegister(2, 0x0002, 0);
        drive.ClearFaults();
        if (QString::fromLatin1(c.why).contains(u"silent"))
            drive.InjectFault(2, {PtyFrameServer::Fault::NoReply}, 0x0500, 0x0500);

        Write({{orca::CWriteStationDlg::IDC_STATIONS, QStringLiteral("1,2")}});

        EXPECT_EQ(script.Messages(), c.messages);
        EXPECT_EQ(drive.Register(1, 0x0001), c.station1);
        EXPECT_EQ(drive.Register(2, 0x0001), c.station2);
        if (c.messages.size() == 1) {
            for (const Request& r : Requests(drive))
                EXPECT_EQ(r.function, 0x03);
        } else {
            EXPECT_EQ(frame.m_nRunSource, 0) << "the tool's copy follows the 00-02 written";
        }
    }
}

// A broadcast is checked on every linked drive, as a write to the list is:
// a value one of them refuses stops it before anything is sent, naming that
// drive; otherwise it goes as one frame that every drive takes.
TEST_F(OrcaTransfer, BroadcastIsCheckedOnEveryLinkedDriveBeforeItIsSent)
{
    FillSampleProject();
    project.m_Params[1].entries[size_t(EntryOf(1, 2))].value = QStringLiteral("x");

    Write({{orca::CWriteStationDlg::IDC_ALL_INVERTER, true}});

    EXPECT_EQ(script.Messages(), (QStringList {"Station NO: 1:write parameter group 1 Parameter 01-02 Maximum output "
                                               "frequency (Hz): \"x\" is not a valid value."}));
    for (const Request& r : Requests(drive))
        EXPECT_EQ(r.function, 0x03);

    project.m_Params[1].entries[size_t(EntryOf(1, 2))].value = QStringLiteral("60.0");
    script.Clear();
    drive.ClearLog();
    script.AnswerMessageBox(IDOK);
    Write({{orca::CWriteStationDlg::IDC_ALL_INVERTER, true}});
    EXPECT_EQ(script.Messages(), (QStringList {kDataMayBeLost, kOrcaWriteConfirm, kWriteSuccessful}));
    // Judged, broadcast, then read back: every station 0 frame between the
    // reads of every linked drive, and the read-back asks for each run of
    // registers sent.
    std::set<int> read;
    std::set<int> readBack;
    std::set<int> sentRegisters;
    int phase = 0; // 0 judging, 1 broadcasting, 2 reading back
    for (const Request& r : Requests(drive)) {
        if (phase == 0 && r.function != 0x03)
            phase = 1;
        if (phase == 1 && r.function == 0x03)
            phase = 2;
        if (phase == 0) {
            read.insert(r.station);
        } else if (phase == 1) {
            EXPECT_EQ(r.station, 0);
            for (int reg = r.first; reg < r.first + r.count; ++reg)
                sentRegisters.insert(reg);
        } else {
            EXPECT_EQ(r.function, 0x03) << "nothing is sent after the read-back began";
            readBack.insert(r.station);
            if (r.station == 2) {
                for (int reg = r.first; reg < r.first + r.count; ++reg) {
                    EXPECT_EQ(sentRegisters.erase(reg), 1u) << std::hex << reg;
                }
            }
        }
    }
    EXPECT_EQ(read, (std::set<int> {1, 2})) << "every linked drive is read before the first change";
    EXPECT_EQ(readBack, (std::set<int> {1, 2})) << "every linked drive is read back";
    EXPECT_TRUE(sentRegisters.empty()) << "every register sent is read back";
    EXPECT_EQ(drive.Register(2, 0x0008), 90) << "00-08 reached every drive";
}

// A drive that drops out after the judgement takes part of the frames: the
// read-back names it and what it does not hold, with the stations that hold
// it all; no success is said.
TEST_F(OrcaTransfer, BroadcastWithADriveDroppingOutIsNamedNotSuccessful)
{
    FillSampleProject();
    BroadcastDropout dropout(drive);
    const struct {
        const char* why;
        int upTo;           // station 2 misses frames 10 to upTo-1; 0: off from frame 10 for good
        QString start, end; // of the closing message
    } cases[] = {
        {"station 2 off after 9 frames for good", 0, "Station NO: 2 TimeOut !\nStations written whole: 1", ""},
        {"station 2 missing frames 10 to 12", 13,
         "Write finished, but these parameters were not written:\nStation NO: 2: ", "\nStations written whole: 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        for (const int station : {1, 2})
            drive.RestoreFactorySettings(station);
        script.Clear();
        dropout.Drop(2, 10, c.upTo);
        script.AnswerMessageBox(IDOK);
        Write({{orca::CWriteStationDlg::IDC_ALL_INVERTER, true}});
        dropout.End();
        ASSERT_EQ(script.Messages().size(), 3);
        const QString closing = script.Messages().back();
        EXPECT_TRUE(closing.startsWith(c.start) && closing.endsWith(c.end)) << closing.toStdString();
        EXPECT_FALSE(closing.contains(kWriteSuccessful));
    }
}

// A broadcast goes only where every linked drive takes it alike, judged by
// each drive's own settings and not by the tool's copy; otherwise nothing is
// sent and the drives that differ are named. A Write that sets 00-31 sends
// it first, so drives of different units then take the same frequencies.
TEST_F(OrcaTransfer, BroadcastGoesOnlyWhereEveryLinkedDriveTakesItAlike)
{
    const QString refused = QStringLiteral(
        "Nothing was sent to All Inverter: the linked drives would not all take it alike. These differ from station "
        "1:\n%1\nWrite to the list of stations instead: each gets its values by its own settings.");
    SetF1Program();
    const auto set = [&](int parameter, const char* text) {
        project.m_Params[0].entries[size_t(EntryOf(0, parameter))].value = QString::fromLatin1(text);
    };
    set(8, "50.00");
    set(31, "0");
    const struct {
        const char* why;
        bool ladder, params;
        int unit2, source2, mode2; // station 2's 00-31, 00-02 and 00-00
        QString message;           // empty: written
    } cases[] = {
        {"the program to a drive of another unit", true, false, 1, 0, 0, refused.arg("Station NO: 2: 00-31")},
        {"the parameters set 00-31 first", true, true, 1, 0, 0, {}},
        {"00-01 held back from one drive only", false, true, 0, 3, 0, refused.arg("Station NO: 2: 00-02")},
        {"another control mode", false, true, 0, 0, 3, refused.arg("Station NO: 2: 00-00")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        for (const int station : {1, 2}) {
            drive.SetRegister(station, 0x001F, station == 2 ? c.unit2 : 0);
            drive.SetRegister(station, 0x0002, station == 2 ? c.source2 : 0);
            drive.SetRegister(station, 0x0000, station == 2 ? c.mode2 : 0);
            drive.SetRegister(station, 0x0008, 0);
        }
        frame.m_nFreqResolution = 0;
        frame.m_nRunSource = 0;
        script.Clear();
        drive.ClearLog();
        script.AnswerDialog(kWriteStationDialog, IDOK, {{orca::CWriteStationDlg::IDC_ALL_INVERTER, true}});
        script.AnswerDialog(kChoiceDialog, IDOK, {{kLadderBox, c.ladder}, {kParamsBox, c.params}});
        if (c.message.isEmpty()) {
            script.AnswerDialog(kMessageDialog, IDOK);
            script.AnswerMessageBox(IDOK);
        }
        ASSERT_TRUE(frame.RunCommand(orca::ID_OPERATION_WRITE));

        if (!c.message.isEmpty()) {
            EXPECT_EQ(script.Messages(), QStringList {c.message});
            for (const Request& r : Requests(drive))
                EXPECT_EQ(r.function, 0x03);
            continue;
        }
        EXPECT_EQ(script.Messages(), (QStringList {kDataMayBeLost, kOrcaWriteConfirm, kWriteSuccessful}));
        const std::vector<Request> requests = Requests(drive);
        const auto change = std::find_if(requests.begin(), requests.end(), [](const Request& r) { return r.function != 0x03; });
        ASSERT_NE(change, requests.end());
        EXPECT_EQ((std::tuple {change->station, change->function, change->first}), (std::tuple {0, 0x06, 0x001F}))
            << "the unit goes before the program and the values";
        for (const int station : {1, 2}) {
            EXPECT_EQ(drive.Register(station, 0x001F), 0);
            EXPECT_EQ(drive.Register(station, 0x0008), 5000);
            EXPECT_EQ(drive.Register(station, kF1Set), 4000);
        }
    }
}

TEST_F(OrcaTransfer, FailedGroupStopsTheWriteWithItsTextNamingTheStation)
{
    FillSampleProject();
    const struct {
        const char* why;
        int reg;
        QString shown;
        int position;
    } cases[] = {
        {"a run of group 07", 0x0700, QStringLiteral("Station NO: 1:write parameter group 7 TimeOut !"), 6},
        {"the single write of 00-07", 0x0007, QStringLiteral("Station NO: 1:write parameter group 0 TimeOut !"), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        script.Clear();
        drive.ClearLog();
        drive.ClearFaults();
        drive.InjectFault(1, {PtyFrameServer::Fault::NoReply}, c.reg, c.reg);
        frame.m_strError = QStringLiteral("stale text of an earlier failure");

        Write({{orca::CWriteStationDlg::IDC_STATIONS, QStringLiteral("1")}});

        EXPECT_EQ(script.Messages(), (QStringList {kDataMayBeLost, c.shown}));
        const std::vector<Request> requests = Requests(drive);
        ASSERT_FALSE(requests.empty());
        EXPECT_EQ(requests.back().first, c.reg) << "nothing after the failed step";
        EXPECT_EQ(ProgressPosition(), c.position);
    }
}

// The program went whole in the new unit: only the parameters are asked for.
const QString kOrcaUnitMovedAfterTheProgram = QStringLiteral(
    "Station NO: 2: the program went whole, its F blocks in 0.01 Hz: it need not be written again.\n"
    "Station NO: 2 counts frequencies in 0.01 Hz from now on: 00-31 went ahead of the values that count in it, and the "
    "Write stopped before them. Its frequencies (00-08, 00-18, 05-01, ...) now count in that unit: write the parameters "
    "again.");

// A Write that moves a drive's unit sends 00-31 alone before the program and
// the values that count in it: wherever the drive falls silent after it, all
// it got means what the user saw. Its logic, stopped for the program that
// went whole, is said to be left stopped, not the program to be undone.
TEST_F(OrcaTransfer, TheUnitAWriteMovesGoesFirstSoNoValueIsLeftUnderAnother)
{
    SetF1Program();
    project.m_Params[0].entries[size_t(EntryOf(0, 8))].value = QStringLiteral("50.00");
    project.m_Params[0].entries[size_t(EntryOf(0, 31))].value = QStringLiteral("0");
    drive.SetRegister(2, 0x001F, 1);
    drive.SetRegister(2, 0x0008, 0);
    drive.InjectFault(2, {PtyFrameServer::Fault::NoReply}, 0x0009, 0x0009); // right after 00-08
    drive.SetRegister(2, 0xA600, 1); // its logic runs
    script.AnswerDialog(kWriteStationDialog, IDOK, {{orca::CWriteStationDlg::IDC_STATIONS, QStringLiteral("2")}});
    script.AnswerDialog(kChoiceDialog, IDOK, {{kLadderBox, true}, {kParamsBox, true}});
    script.AnswerDialog(kMessageDialog, IDOK);
    ASSERT_TRUE(frame.RunCommand(orca::ID_OPERATION_WRITE));

    EXPECT_EQ(script.Messages(),
              (QStringList {"Running.\r\nStop first and then write.\r\nContinue?\nStations whose PLC runs: 2", kDataMayBeLost,
                            "Station NO: 2:write parameter group 0 TimeOut !\n" + kOrcaUnitMovedAfterTheProgram
                                + "\nPLC left stopped: station 2"}));
    EXPECT_EQ(drive.Register(2, 0xA600), 0);
    // After the logic's stop, 00-31 is the first change.
    const std::vector<Request> requests = Requests(drive);
    const auto change = std::find_if(requests.begin(), requests.end(),
                                     [](const Request& r) { return r.function != 0x03 && r.first != 0xA600; });
    ASSERT_NE(change, requests.end());
    EXPECT_EQ((std::tuple {change->station, change->function, change->first}), (std::tuple {2, 0x06, 0x001F}));
    EXPECT_EQ(drive.Register(2, 0x001F), 0);
    EXPECT_EQ(drive.Register(2, kF1Set), 4000) << "the program went in the unit the drive has";
    EXPECT_EQ(drive.Register(2, 0x0008), 5000) << "50.00 Hz under 0.01 Hz";
}

// A write to a list is judged whole: with one station switched off, wherever
// it stands in the list and whatever the choice, no frame that changes a
// drive goes out, and the one message names the silent station.
TEST_F(OrcaTransfer, WriteToAListWithAStationSwitchedOffChangesNoDrive)
{
    project.InitFunctionBlockDefaults();
    project.m_Program[0] = LineOf("I01-        7Q01");
    const struct {
        bool ladder, params;
        int silent;
    } cases[] = {{true, false, 1}, {true, false, 2}, {false, true, 1}, {false, true, 2}, {true, true, 1}, {true, true, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "program " << c.ladder << ", parameters " << c.params << ", silent " << c.silent);
        script.Clear();
        drive.ClearLog();
        drive.SetSwitchedOff(c.silent, true);
        script.AnswerDialog(kWriteStationDialog, IDOK, {{orca::CWriteStationDlg::IDC_STATIONS, QStringLiteral("1,2")}});
        script.AnswerDialog(kChoiceDialog, IDOK, {{kLadderBox, c.ladder}, {kParamsBox, c.params}});
        ASSERT_TRUE(frame.RunCommand(orca::ID_OPERATION_WRITE));
        drive.SetSwitchedOff(c.silent, false);
        EXPECT_EQ(script.Messages(), QStringList {QStringLiteral("Station NO: %1 TimeOut !").arg(c.silent)});
        for (const Request& r : Requests(drive))
            EXPECT_EQ(r.function, 0x03) << r.station << " " << std::hex << r.first;
    }
}

// A station that falls silent after the first change is named, with the
// stations written whole before it; no success is said. A program whose
// last frame's answer was lost may be whole; one whose last frame was
// refused is not.
TEST_F(OrcaTransfer, StationFallingSilentMidwayIsNamedWithTheStationsWrittenWhole)
{
    project.InitFunctionBlockDefaults();
    project.m_Program[0] = LineOf("I01-        7Q01");
    const struct {
        const char* why;
        bool ladder;
        int station, reg;
        QString message;
        PtyFrameServer::Fault::Kind fault = PtyFrameServer::Fault::NoReply;
    } cases[] = {
        {"the second station's group 05", false, 2, 0x0500,
         "Station NO: 2:write parameter group 5 TimeOut !\nStations written whole: 1"},
        {"the first station's program load", true, 1, 0xA601,
         "Station NO: 1 Communication Error.\nStation NO: 1: the Write stopped at the frame that clears the program: "
         "the drive's program may be incomplete. Write the program again.\nNo station was written whole."},
        {"the second station's program", true, 2, 0xA000,
         "Station NO: 2 TimeOut !\nStation NO: 2: the program did not go whole: the drive's program is incomplete. "
         "Write the program again.\nStations written whole: 1"},
        // The timers' mask goes last.
        {"the answer to the second station's last program frame", true, 2, 0xA2B8,
         "Station NO: 2 TimeOut !\nStation NO: 2: the program's last frame went out and the answer was lost: the "
         "drive's program may be incomplete. Write the program again.\nStations written whole: 1"},
        {"the second station's last program frame refused", true, 2, 0xA2B8,
         "Station NO: 2 Data error !\nStation NO: 2: the program did not go whole: the drive's program is incomplete. "
         "Write the program again.\nStations written whole: 1",
         PtyFrameServer::Fault::Exception},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        script.Clear();
        drive.ClearLog();
        drive.ClearFaults();
        drive.InjectFault(c.station, {c.fault, 2}, c.reg, c.reg);
        script.AnswerDialog(kWriteStationDialog, IDOK, {{orca::CWriteStationDlg::IDC_STATIONS, QStringLiteral("1,2")}});
        script.AnswerDialog(kChoiceDialog, IDOK, {{kLadderBox, c.ladder}, {kParamsBox, !c.ladder}});
        script.AnswerDialog(kMessageDialog, IDOK);
        ASSERT_TRUE(frame.RunCommand(orca::ID_OPERATION_WRITE));
        EXPECT_EQ(script.Messages(), (QStringList {kDataMayBeLost, c.message}));
        const std::vector<Request> requests = Requests(drive);
        ASSERT_FALSE(requests.empty());
        EXPECT_EQ(requests.back().station, c.station) << "nothing after the failure";
    }
}

TEST_F(OrcaTransfer, CompareListsTheParametersThatDifferInTheirValueFormat)
{
    // A new project holds what a drive fresh from the factory holds; then
    // both are changed.
    const auto setProject = [&](int group, int parameter, const char* text) {
        project.m_Params[size_t(group)].entries[size_t(EntryOf(group, parameter))].value = QString::fromLatin1(text);
    };
    setProject(0, 8, "5.00");
    drive.SetRegister(1, 0x0008, 550); // "5.50": listed, though both start with 5
    setProject(16, 0, "5");
    drive.SetRegister(1, 0x1000, 6);
    setProject(3, 0, " 0");  // the same number
    setProject(13, 0, "99"); // the model is never listed
    setProject(2, 1, "--");  // nor a value the project does not hold
    drive.SetRegister(1, 0x0201, 77);
    frame.m_nStation = 5;

    const auto compare = [&] {
        AnswerReadStation(0);
        ASSERT_TRUE(frame.RunCommand(orca::ID_OPERATION_COMPARE));
    };
    const auto rows = [&] {
        QStringList texts;
        const QTableWidget* list = frame.m_pCompareDlg->m_List;
        for (int r = 0; r < list->rowCount(); ++r) {
            QStringList row;
            for (int c = 0; c < list->columnCount(); ++c)
                row << list->item(r, c)->text();
            texts << row.join(u'|');
        }
        return texts;
    };
    const QString row0008 = "00-08|" + project.m_Params[0].entries[size_t(EntryOf(0, 8))].description.mid(6) + "|5.00|5.50";
    const QString row1600 = "16-00|" + project.m_Params[16].entries[0].description.mid(6) + "|5|6";

    compare();
    ASSERT_NE(frame.m_pCompareDlg, nullptr);
    EXPECT_TRUE(frame.m_pCompareDlg->isVisible());
    EXPECT_EQ(rows(), (QStringList {row0008, row1600}));
    EXPECT_EQ(frame.m_nStation, 5);

    setProject(16, 0, "6");
    compare();
    EXPECT_EQ(rows(), QStringList {row0008}) << "the list is rebuilt";

    drive.InjectFault(1, {PtyFrameServer::Fault::NoReply}, 0x1000, 0x1000);
    setProject(0, 8, "5.50");
    compare();
    EXPECT_EQ(script.Messages(), QStringList {"TimeOut !"});
    EXPECT_EQ(rows(), QStringList {row0008}) << "a failed read leaves the earlier list";
}


// The closing message of a Write stopping right after it sent 00-31 alone
// says what the drive was read to hold: one that answered the frame counts
// in the new unit, its older frequencies and any program's F blocks with
// it: the Write read no program, so the text holds for a drive with one
// and a drive without; one whose answer was lost, or was not its echo, may.
TEST_F(OrcaTransfer, WriteStoppingRightAfterTheUnitSaysWhatTheDriveHolds)
{
    FillSampleProject();
    project.InitFunctionBlockDefaults();
    project.m_Program[0] = LineOf("I01-        7Q01");
    project.m_Params[0].entries[size_t(EntryOf(0, 31))].value = QStringLiteral("1");
    const QString stopped = QStringLiteral("Station NO: 2:write parameter group 0 TimeOut !\n");
    const QString notItsEcho = QStringLiteral("Station NO: 2:write parameter group 0 Communication Error.\n");
    const QString moved = QStringLiteral(
        "Station NO: 2 counts frequencies in 0.1 Hz from now on: 00-31 went ahead of the values that count in it, and "
        "the Write stopped before them. Its frequencies (00-08, 00-18, 05-01, ..., any program's F blocks) now count "
        "in that unit: write the parameters again, and the program if the drive holds one.");
    const QString maybe = QStringLiteral(
        "Station NO: 2 may count frequencies in 0.1 Hz from now on: its 00-31 frame went out and the answer was lost. "
        "If it took it, its frequencies (00-08, 00-18, 05-01, ..., any program's F blocks) count in that unit: read "
        "its 00-31, and if it moved, write the parameters again, and the program if the drive holds one.");
    // Station 2 takes 00-31 and then answers no other write.
    auto silentAfterUnit = std::make_shared<std::atomic<bool>>(false);
    drive.AddHandler([silentAfterUnit](int station, const VirtualDrive::Frame& f) -> std::optional<VirtualDrive::Frame> {
        const bool write = f[1] == 0x06 || f[1] == 0x10;
        if (*silentAfterUnit && station == 2 && write && Word(f, 2) != 0x001F)
            return VirtualDrive::Frame {};
        return std::nullopt;
    });
    using Fault = PtyFrameServer::Fault;
    const struct {
        const char* why;
        bool ladder;
        Fault::Kind unitAnswer; // None: 00-31 answered, and the drive silent after it
        std::uint16_t programWord; // of each of the drive's program registers (0: it holds none)
        QString message;
    } cases[] = {
        {"silent after 00-31, a drive holding a program", false, Fault::None, 0x1234, stopped + moved},
        {"silent after 00-31, a drive without a program", false, Fault::None, 0, stopped + moved},
        {"the answer to 00-31 lost", false, Fault::NoReply, 0, stopped + maybe},
        {"the answer to 00-31 lost, the program too", true, Fault::NoReply, 0, stopped + maybe},
        {"the answer to 00-31 not its echo", false, Fault::WrongEcho, 0, notItsEcho + maybe},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        drive.SetRegister(2, 0x001F, 0);
        for (int reg = 0xA000; reg <= 0xA063; ++reg)
            drive.SetRegister(2, reg, c.programWord);
        drive.ClearFaults();
        *silentAfterUnit = c.unitAnswer == Fault::None;
        if (c.unitAnswer != Fault::None)
            drive.InjectFault(2, {.kind = c.unitAnswer, .writesOnly = true}, 0x001F, 0x001F, 1);
        script.Clear();
        script.AnswerDialog(kWriteStationDialog, IDOK, {{orca::CWriteStationDlg::IDC_STATIONS, QStringLiteral("2")}});
        script.AnswerDialog(kChoiceDialog, IDOK, {{kLadderBox, c.ladder}, {kParamsBox, true}});
        script.AnswerDialog(kMessageDialog, IDOK);
        ASSERT_TRUE(frame.RunCommand(orca::ID_OPERATION_WRITE));

        EXPECT_EQ(script.Messages(), (QStringList {kDataMayBeLost, c.message}));
        EXPECT_EQ(drive.Register(2, 0x001F), 1);
    }
}

// The drives are read again after the Write's questions: a unit changed
// on a drive while a question was shown is the one its frames go by.
TEST_F(OrcaTransfer, SettingsChangedDuringTheQuestionAreReadAgain)
{
    SetF1Program();
    project.m_Params[0].entries[size_t(EntryOf(0, 31))].value = QStringLiteral("0");
    for (const int station : {1, 2})
        drive.SetRegister(station, 0x001F, 1);
    script.AnswerDialog(kWriteStationDialog, IDOK, {{orca::CWriteStationDlg::IDC_ALL_INVERTER, true}});
    script.AnswerDialog(kChoiceDialog, IDOK, {{kLadderBox, true}, {kParamsBox, false}});
    script.AnswerDialog(kMessageDialog, [this](QWidget* dialog) {
        for (const int station : {1, 2})
            drive.SetRegister(station, 0x001F, 0); // set at the drives' keypads meanwhile
        return script.Press(dialog, IDOK);
    });
    script.AnswerMessageBox(IDOK);
    ASSERT_TRUE(frame.RunCommand(orca::ID_OPERATION_WRITE));

    EXPECT_EQ(script.Messages(), (QStringList {kDataMayBeLost, kOrcaWriteConfirm, kWriteSuccessful}));
    for (const int station : {1, 2})
        EXPECT_EQ(drive.Register(station, kF1Set), 4000) << "40.00 Hz in the unit the drive has now";
}

// Every question comes before the last judgement of every drive: what a
// drive became while the second PLC question was shown is what the frames
// go by, and a PLC started then is asked about and stopped before the
// program goes.
TEST_F(OrcaTransfer, BroadcastIsJudgedAfterItsLastQuestion)
{
    constexpr int kPlcRunState = 0xA600;
    const QString stopFirst = QStringLiteral("Running.\r\nStop first and then write.\r\nContinue?\nStations whose PLC runs: %1");
    SetF1Program();
    project.m_Params[0].entries[size_t(EntryOf(0, 31))].value = QStringLiteral("0");
    const struct {
        const char* why;
        std::function<void()> atSecondQuestion;
        QStringList questions;
        int f1;         // F1 Set on both drives: 40.0 Hz in the unit each has at the frames
        bool stopped1;  // station 1's PLC stopped by its own frame before the program
    } cases[] = {
        {"00-31 set to 1 on both",
         [&] {
             for (const int station : {1, 2})
                 drive.SetRegister(station, 0x001F, 1);
         },
         {kDataMayBeLost, stopFirst.arg(2)}, 400, false},
        {"station 1's logic started", [&] { drive.SetRegister(1, kPlcRunState, 1); },
         {kDataMayBeLost, stopFirst.arg(2), stopFirst.arg("1,2")}, 4000, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        script.Clear();
        drive.ClearLog();
        for (const int station : {1, 2}) {
            drive.SetRegister(station, 0x001F, 0);
            drive.SetRegister(station, kPlcRunState, 0);
            drive.SetRegister(station, 0x0002, 3);
        }
        QStringList questions;
        script.AnswerDialog(kWriteStationDialog, IDOK, {{orca::CWriteStationDlg::IDC_ALL_INVERTER, true}});
        script.AnswerDialog(kChoiceDialog, IDOK, {{kLadderBox, true}, {kParamsBox, false}});
        script.AnswerDialog(kMessageDialog, [&](QWidget* dialog) {
            const QString text = ModalScript::AsDialog(dialog)->MessageText();
            if (text.startsWith("The machine is stopped"))
                return script.Press(dialog, IDCANCEL); // no restart
            questions << text;
            if (questions.size() == 1)
                drive.SetRegister(2, kPlcRunState, 1); // station 2's logic started meanwhile
            if (questions.size() == 2)
                c.atSecondQuestion();
            return script.Press(dialog, IDOK);
        });
        script.AnswerMessageBox(IDOK);
        ASSERT_TRUE(frame.RunCommand(orca::ID_OPERATION_WRITE));

        EXPECT_EQ(questions, c.questions);
        EXPECT_TRUE(script.Messages().contains(kOrcaWriteConfirm));
        // The restart is offered after the closing message.
        ASSERT_GE(script.Messages().size(), 2);
        EXPECT_EQ(script.Messages()[script.Messages().size() - 2], kWriteSuccessful);
        EXPECT_TRUE(script.Messages().last().startsWith("The machine is stopped")) << script.Messages().last().toStdString();
        for (const int station : {1, 2})
            EXPECT_EQ(drive.Register(station, kF1Set), c.f1) << station;
        // Station 1's stop goes before the program's first frame.
        const std::vector<Request> requests = Requests(drive);
        const auto load = std::find_if(requests.begin(), requests.end(),
                                       [](const Request& r) { return r.station == 0 && r.first == 0xA601; });
        ASSERT_NE(load, requests.end());
        EXPECT_EQ(std::any_of(requests.begin(), load,
                              [&](const Request& r) { return r.station == 1 && r.function == 0x06 && r.first == kPlcRunState; }),
                  c.stopped1);
        EXPECT_EQ(drive.Register(1, kPlcRunState), 0);
    }
}

// The confirmation is a broadcast's last dialog: a drive changed while it
// is shown is never sent to as it was. Nothing goes, the stations and
// settings that moved are named, the Write is judged and asked again, and
// once confirmed with the drives unchanged it goes by what they hold.
TEST_F(OrcaTransfer, ADriveChangedAtTheConfirmationIsJudgedAndAskedAgain)
{
    constexpr int kPlcRunState = 0xA600;
    const QString changed = QStringLiteral(
        "Nothing was sent: while the last message was shown, these drives changed what the write was judged by:\n%1\n"
        "The write is judged again by what they hold now.");
    const QString stopFirst = QStringLiteral("Running.\r\nStop first and then write.\r\nContinue?\nStations whose PLC runs: 2");
    const QString setRunning = QStringLiteral("The machine is stopped.Set Running?\nStations whose PLC was stopped: 2");
    SetF1Program();
    project.m_Params[0].entries[size_t(EntryOf(0, 31))].value = QStringLiteral("0");
    const struct {
        const char* why;
        std::function<void()> atConfirmation;
        QStringList messages;
        int f1; // F1 Set on both drives: 40.00 Hz in the unit each has at the frames
    } cases[] = {
        {"00-31 set to 1 on every drive",
         [&] {
             for (const int station : {1, 2})
                 drive.SetRegister(station, 0x001F, 1);
         },
         {kDataMayBeLost, kOrcaWriteConfirm, changed.arg("Station NO: 1: 00-31\nStation NO: 2: 00-31"), kOrcaWriteConfirm,
          kWriteSuccessful},
         400},
        {"station 2's logic started", [&] { drive.SetRegister(2, kPlcRunState, 1); },
         {kDataMayBeLost, kOrcaWriteConfirm, changed.arg("Station NO: 2: PLC run state"), stopFirst, kOrcaWriteConfirm,
          kWriteSuccessful, setRunning},
         4000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        script.Clear();
        for (const int station : {1, 2}) {
            drive.SetRegister(station, 0x001F, 0);
            drive.SetRegister(station, kPlcRunState, 0);
            drive.SetRegister(station, 0x0002, 3);
        }
        script.AnswerDialog(kWriteStationDialog, IDOK, {{orca::CWriteStationDlg::IDC_ALL_INVERTER, true}});
        script.AnswerDialog(kChoiceDialog, IDOK, {{kLadderBox, true}, {kParamsBox, false}});
        script.AnswerDialog(kMessageDialog, [&](QWidget* dialog) {
            const bool restart = ModalScript::AsDialog(dialog)->MessageText().startsWith("The machine is stopped");
            return script.Press(dialog, restart ? IDCANCEL : IDOK);
        });
        int changesBeforeAskedAgain = -1;
        script.AnswerMessageBox(IDOK, [&] {
            drive.ClearLog();
            c.atConfirmation();
        });
        script.AnswerMessageBox(IDOK); // what changed
        script.AnswerMessageBox(IDOK, [&] { changesBeforeAskedAgain = WriteRequestCount(drive); });
        ASSERT_TRUE(frame.RunCommand(orca::ID_OPERATION_WRITE));

        EXPECT_EQ(script.Messages(), c.messages);
        EXPECT_EQ(changesBeforeAskedAgain, 0) << "nothing is sent before the user is asked again";
        for (const int station : {1, 2})
            EXPECT_EQ(drive.Register(station, kF1Set), c.f1) << station;
        // A logic started at the confirmation is stopped by its own frame
        // before the program goes, and left stopped.
        const std::vector<Request> requests = Requests(drive);
        const auto load = std::find_if(requests.begin(), requests.end(),
                                       [](const Request& r) { return r.station == 0 && r.first == 0xA601; });
        ASSERT_NE(load, requests.end());
        EXPECT_EQ(std::any_of(requests.begin(), load,
                              [&](const Request& r) { return r.station == 2 && r.function == 0x06 && r.first == kPlcRunState; }),
                  c.f1 == 4000);
        EXPECT_EQ(drive.Register(2, kPlcRunState), 0);
    }
}

// A Write of the parameters alone that moves a drive's unit leaves the
// frequencies of the program the drive holds under the new one: the closing
// message names each such station, written whole.
TEST_F(OrcaTransfer, AWriteOfTheParametersAloneNamesTheStationsWhoseUnitItMoved)
{
    const QString moved = QStringLiteral(
        "Station NO: %1 counts frequencies in 0.01 Hz from now on: 00-31 went with the parameters, not with a "
        "program. Any program's F blocks now count in that unit: write the program again if the drive holds one.");
    FillSampleProject(); // 00-31 at 0.01 Hz
    drive.SetRegister(2, 0x001F, 1);
    Write({{orca::CWriteStationDlg::IDC_STATIONS, QStringLiteral("1,2")}});
    EXPECT_EQ(script.Messages(), (QStringList {kDataMayBeLost, kWriteSuccessful + u'\n' + moved.arg(2)}));
    EXPECT_EQ(drive.Register(2, 0x001F), 0);
}

// The tool's copy of the pages' drive's unit follows what a broadcast's
// read-back found it holding, not the frame: a drive that missed 00-31
// keeps its unit and is not named as moved.
TEST_F(OrcaTransfer, TheUnitCopyFollowsTheReadBack)
{
    FillSampleProject();
    project.m_Params[0].entries[size_t(EntryOf(0, 31))].value = QStringLiteral("1");
    // Station 1 misses every broadcast that carries 00-31.
    drive.AddHandler([this](int station, const VirtualDrive::Frame& f) {
        const int first = Word(f, 2);
        const int count = f[1] == 0x06 ? 1 : Word(f, 4);
        if (station == 0)
            drive.SetSwitchedOff(1, first <= 0x001F && 0x001F < first + count);
        return std::optional<VirtualDrive::Frame>();
    });
    script.AnswerMessageBox(IDOK);
    Write({{orca::CWriteStationDlg::IDC_ALL_INVERTER, true}});

    EXPECT_EQ(drive.Register(1, 0x001F), 0);
    EXPECT_EQ(drive.Register(2, 0x001F), 1);
    EXPECT_EQ(frame.m_nFreqResolution, 0) << "station 1 holds 0.01 Hz";
    const QString closing = script.Messages().last();
    EXPECT_TRUE(closing.startsWith("Write finished, but these parameters were not written:\nStation NO: 1: 00-31"))
        << closing.toStdString();
    EXPECT_TRUE(closing.contains("Station NO: 2 counts frequencies in 0.1 Hz from now on")) << closing.toStdString();
    EXPECT_FALSE(closing.contains("Station NO: 1 counts frequencies")) << closing.toStdString();
}

// What a broadcast Write of the parameters says of each drive's unit is
// what the read-back found: a drive holding the new unit counts in it, the
// program it holds with it; a silent one may; one found without it has the
// frequencies it took under the unit it kept, the F blocks of a program
// sent with them too, and is told what they mean.
// One broadcast Write a case: each takes many seconds of paced frames.
class OrcaBroadcastUnit : public OrcaTransfer, public ::testing::WithParamInterface<int> { };

TEST_P(OrcaBroadcastUnit, ABroadcastSaysOfEachDrivesUnitWhatItsReadBackFound)
{
    const QString moved = QStringLiteral(
        "Station NO: %1 counts frequencies in 0.1 Hz from now on: 00-31 went with the parameters, not with a "
        "program. Any program's F blocks now count in that unit: write the program again if the drive holds one.");
    const QString unread = QStringLiteral(
        "Station NO: 2 may count frequencies in 0.1 Hz from now on: 00-31 went to All Inverter and could not be read "
        "back from it. If it took it, its frequencies (00-08, 00-18, 05-01, ..., any program's F blocks) count in that "
        "unit: read its 00-31, and if it moved, write the parameters again, and the program if the drive holds one.");
    // 00-08 0.9 Hz went as 9: 0.09 Hz at 0.01 Hz.
    const QString kept = QStringLiteral(
        "Station NO: 2 did not take 00-31 and still counts frequencies in 0.01 Hz: the frequencies sent after it "
        "that it holds count in that unit and mean 00-08 0.09 Hz, ");
    FillSampleProject();
    project.m_Params[0].entries[size_t(EntryOf(0, 31))].value = QStringLiteral("1");
    BroadcastDropout dropout(drive);
    const struct {
        const char* why;
        std::function<void()> drop;
        QString line2; // of station 2's unit
        bool program = false;
        QString line2End = {};
    } cases[] = {
        {"every drive holds it", [] {}, moved.arg(2)},
        {"station 2 silent from the first frame", [&] { dropout.Drop(2, 1, 0); }, unread},
        {"station 2 missing every frame with 00-31", [&] { dropout.DropCarrying(2, 0x001F); }, kept},
        // F1's 400.0 Hz went as 4000: 40.00 Hz at 0.01 Hz.
        {"station 2 missing every frame with 00-31, the program sent too", [&] { dropout.DropCarrying(2, 0x001F); },
         kept, true, ", F1 Set 40.00 Hz. Write them again."},
    };
    const auto& c = cases[GetParam()];
    SCOPED_TRACE(c.why);
    if (c.program)
        SetF1Program();
    for (const int station : {1, 2})
        drive.SetRegister(station, 0x001F, 0);
    c.drop();
    script.AnswerDialog(kWriteStationDialog, IDOK, {{orca::CWriteStationDlg::IDC_ALL_INVERTER, true}});
    script.AnswerDialog(kChoiceDialog, IDOK, {{kLadderBox, c.program}, {kParamsBox, true}});
    script.AnswerDialog(kMessageDialog, IDOK);
    script.AnswerMessageBox(IDOK);
    ASSERT_TRUE(frame.RunCommand(orca::ID_OPERATION_WRITE));
    dropout.End();

    const QString closing = script.Messages().last();
    const QStringList lines = closing.split(u'\n');
    // The program went in the new unit with the parameters.
    EXPECT_EQ(lines.contains(moved.arg(1)), !c.program) << closing.toStdString();
    // One line of station 2's unit, the one the read-back found.
    QStringList unitLines2;
    for (const QString& line : lines)
        if (line.startsWith("Station NO: 2 ") && line.contains(" frequencies in "))
            unitLines2 << line;
    ASSERT_EQ(unitLines2.size(), 1) << closing.toStdString();
    EXPECT_TRUE(unitLines2.front().startsWith(c.line2)) << unitLines2.front().toStdString();
    EXPECT_TRUE(unitLines2.front().endsWith(c.line2End)) << unitLines2.front().toStdString();
}

INSTANTIATE_TEST_SUITE_P(HeldSilentOrMissed, OrcaBroadcastUnit, ::testing::Range(0, 4));

// A broadcast asks before its first frame, whatever the link holds; Cancel
// sends nothing.
TEST_F(OrcaTransfer, BroadcastWriteCancelledAtItsConfirmationSendsNothing)
{
    FillSampleProject();
    script.AnswerMessageBox(IDCANCEL);
    Write({{orca::CWriteStationDlg::IDC_ALL_INVERTER, true}});
    EXPECT_EQ(script.Messages(), (QStringList {kDataMayBeLost, kOrcaWriteConfirm}));
    for (const Request& r : Requests(drive))
        EXPECT_EQ(r.function, 0x03);
}

} // namespace
