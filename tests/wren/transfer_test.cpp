#include "platform/filedialog.h"
#include "support/broadcastdropout.h"
#include "support/linkedwrenfixture.h"
#include "wren/comparedlg.h"
#include "wren/writestationdlg.h"

#include <QLineEdit>
#include <QTableWidget>
#include <QTreeWidget>

namespace {

using wren::CMainFrame;
using wren::CWriteStationDlg;

constexpr int kReadDialog = 172;
constexpr int kWriteDialog = 144;
const QString kModified = QStringLiteral("The file has been modified,save it or not?");

// The function-03 blocks of a full read, as the drive's groups lie (group
// 07 with n registers).
std::vector<std::pair<int, int>> ReadBlocks(int group07)
{
    return {{0x0001, 20}, {0x0100, 12}, {0x0200, 4},  {0x0300, 5},  {0x0306, 4}, {0x030B, 1},       {0x030D, 7},
            {0x0400, 16}, {0x0500, 9},  {0x0511, 16}, {0x0600, 8},  {0x0610, 8}, {0x0620, 8},       {0x0700, group07},
            {0x0800, 10}, {0x0900, 10}, {0x0A00, 23}, {0x0B00, 12}, {0x0C00, 6}, {0x0D00, 9}};
}

// The function-16 frames of a full write of one drive.
std::vector<std::pair<int, int>> WriteFrames(int group00Start, int group07)
{
    return {{group00Start, group00Start == 1 ? 7 : 6},
            {0x0009, 12}, {0x0100, 12}, {0x0200, 4},  {0x0300, 5},       {0x0306, 4},  {0x030B, 1},
            {0x030D, 7},  {0x0400, 16}, {0x0500, 9},  {0x0511, 16},      {0x0600, 8},  {0x0610, 8},
            {0x0620, 8},  {0x0700, group07}, {0x0800, 10}, {0x0906, 4}, {0x0A00, 23}, {0x0B00, 12},
            {0x0C00, 5},  {0x0D03, 4},  {0x0D08, 1}};
}

// Before a broadcast's first frame, naming the linked stations.
const QString kWrenWriteConfirm = QStringLiteral(
    "All Inverter: the frames go to every drive on the line. They were judged by the linked stations 1,2; any other "
    "drive on the line takes the same frames without being judged.\nOK sends them; Cancel sends nothing.");

class WrenTransfer : public LinkedWrenFixture {
protected:
    void SetUp() override
    {
        LinkedWrenFixture::SetUp();
        ASSERT_TRUE(Connect(QStringLiteral("1,2")));
        script.Clear();
        drive.ClearLog();
    }

    // INV Read from the station's entry of the dialog.
    void Read(int stationIndex)
    {
        script.AnswerDialog(kReadDialog, IDOK, {{1025, stationIndex}});
        ASSERT_TRUE(frame->RunCommand(wren::ID_INV_READ));
    }
    void Write(const ModalScript::Fills& fills)
    {
        script.AnswerDialog(kWriteDialog, IDOK, fills);
        ASSERT_TRUE(frame->RunCommand(wren::ID_INV_WRITE));
    }
    // (register, count) of the requests of a function to a station.
    std::vector<std::pair<int, int>> Sent(int station, int function) const
    {
        std::vector<std::pair<int, int>> sent;
        for (const Request& r : Requests())
            if (r.station == station && r.function == function)
                sent.emplace_back(r.reg, r.count);
        return sent;
    }
    void SetValue(int group, int entry, const char* text)
    {
        Doc()->m_Groups[size_t(group)].entries[size_t(entry)].value = QString::fromLatin1(text);
    }
};

TEST_F(WrenTransfer, ReadFillsANewProjectFromTheDrive)
{
    wren::CWrenDoc* old = Doc();
    drive.SetModelIndex(2, 1205);
    drive.SetRegister(2, 0x0309, 13);  // 03-09
    drive.SetRegister(2, 0x0101, 505); // 01-01
    drive.SetRegister(2, 0x0C00, 83);  // 12-00
    drive.SetRegister(2, 0x0D07, 42);  // 13-07
    Read(1);
    EXPECT_EQ(script.Messages(), QStringList {});
    std::vector<std::pair<int, int>> expected {{0x0D01, 1}, {0x0D00, 1}};
    for (const auto& block : ReadBlocks(10))
        expected.push_back(block);
    EXPECT_EQ(Sent(2, 0x03), expected);
    EXPECT_TRUE(Sent(1, 0x03).empty());

    ASSERT_NE(Doc(), nullptr);
    EXPECT_NE(Doc(), old);
    EXPECT_EQ(Value(3, 8), "01101");
    EXPECT_EQ(Value(1, 1), "50.5");
    EXPECT_EQ(Value(12, 0), "00123");
    EXPECT_EQ(Value(13, 0), "2P5");
    EXPECT_EQ(Value(13, 1), "1.000");
    EXPECT_EQ(Value(13, 7), "00042");
    EXPECT_EQ(Value(0, 10), "50.00") << "the drive's 00-11, not a factory value";
    EXPECT_EQ(frame->m_strModel, "Wren-2P5-H");
    EXPECT_EQ(frame->m_strProjectPath, "");
    EXPECT_EQ(frame->MDIGetActive()->windowTitle(), "New Project");
    EXPECT_EQ(frame->PaneText(CMainFrame::PaneModel), "Model:Wren-2P5-H");
    EXPECT_TRUE(Doc()->IsModified()) << "the drive's values are not saved yet";
    EXPECT_EQ(frame->m_bReading, 0);
}

// Whether a drive holds 07-09 is its own software version's matter.
TEST_F(WrenTransfer, Group07FollowsTheAddressedDrivesVersion)
{
    Stop();
    Start();
    drive.SetRegister(1, 0x0D01, 399);
    drive.SetRegister(2, 0x0D01, 400);
    drive.SetRegister(2, 0x0709, 7);
    script.AnswerDialog(kModelSelect, IDOK, {{wren::CModelSelectDlg::kModelCombo, kModel2P2}});
    ASSERT_TRUE(frame->RunCommand(wren::ID_FILE_NEW));
    ASSERT_TRUE(Connect(QStringLiteral("1,2")));
    script.Clear();

    const struct {
        int stationIndex, station, registers;
        const char* last;
    } reads[] = {{0, 1, 9, "0"}, {1, 2, 10, "7"}};
    for (const auto& r : reads) {
        SCOPED_TRACE(r.station);
        drive.ClearLog();
        if (Doc()->IsModified())
            script.AnswerMessageBox(IDNO);
        Read(r.stationIndex);
        const auto sent = Sent(r.station, 0x03);
        EXPECT_NE(std::find(sent.begin(), sent.end(), std::pair(0x0700, r.registers)), sent.end());
        ASSERT_EQ(Doc()->m_Groups[7].entries.size(), 10u);
        EXPECT_EQ(Value(7, 9), r.last);
    }

    const struct {
        ModalScript::Fills fills;
        int station, registers;
    } writes[] = {
        {{{CWriteStationDlg::IDC_STATIONS, QStringLiteral("1,2")}}, 1, 9},
        {{{CWriteStationDlg::IDC_STATIONS, QStringLiteral("1,2")}}, 2, 10},
    };
    for (const auto& w : writes) {
        SCOPED_TRACE(w.station);
        drive.ClearLog();
        Write(w.fills);
        EXPECT_EQ(script.LastMessage(), "Write successful!");
        const auto sent = Sent(w.station, 0x10);
        EXPECT_NE(std::find(sent.begin(), sent.end(), std::pair(0x0700, w.registers)), sent.end());
    }

    // One frame to every drive cannot hold group 07 whole for both: the
    // broadcast is refused, the station without 07-09 named, nothing sent.
    drive.ClearLog();
    script.Clear();
    Write({{CWriteStationDlg::IDC_ALL_INVERTER, true}});
    EXPECT_EQ(script.Messages(),
              QStringList {"Nothing was sent to All Inverter: stations 1 hold group 07 without 07-09 (version older "
                           "than 0.400), the other linked stations with it; one broadcast cannot write group 07 whole "
                           "to all of them.\nWrite to the list of stations instead: each gets group 07 as it holds it."});
    for (const Request& r : Requests())
        EXPECT_EQ(r.function, 0x03);
}

// A Read that fails leaves the open project as it was, unsaved changes
// and all.
TEST_F(WrenTransfer, FailedReadLeavesTheProjectAsItWas)
{
    wren::CWrenDoc* old = Doc();
    SetValue(0, 13, "12.5");
    old->SetModifiedFlag(TRUE);

    script.AnswerMessageBox(IDCANCEL);
    Read(0);
    EXPECT_EQ(script.Messages(), QStringList {kModified});
    EXPECT_TRUE(Requests().empty());

    drive.InjectFault(1, {VirtualDrive::Fault::NoReply}, 0x0511, 0x0511, 1);
    script.Clear();
    script.AnswerMessageBox(IDNO);
    Read(0);
    EXPECT_EQ(script.Messages(), (QStringList {kModified, "TimeOut!"}));
    EXPECT_EQ(Sent(1, 0x03).back(), std::pair(0x0511, 16)) << "nothing after the failing block";
    EXPECT_EQ(frame->m_DriveParams.size(), 5u) << "groups 00 to 04";
    EXPECT_EQ(Doc(), old);
    EXPECT_EQ(Value(0, 13), "12.5");
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_EQ(frame->m_strModel, "Wren-2P2-H");
    EXPECT_EQ(frame->PaneText(CMainFrame::PaneModel), "Model:Wren-2P2-H");
    EXPECT_EQ(frame->m_bReading, 0);

    // A block whose byte count is another's is refused as well.
    drive.InjectFault(1, {VirtualDrive::Fault::WrongEcho}, 0x0511, 0x0511, 1);
    script.Clear();
    script.AnswerMessageBox(IDNO);
    Read(0);
    EXPECT_EQ(script.Messages(), (QStringList {kModified, "Communication error!"}));
    EXPECT_EQ(Doc(), old);

    // The version or model read failing ends the Read before any parameter.
    const struct {
        int reg;
        VirtualDrive::Fault fault;
        const char* message;
        size_t requests;
    } reads[] = {
        {0x0D01, {VirtualDrive::Fault::WrongEcho}, "Communication error!", 1},
        {0x0D00, {VirtualDrive::Fault::Exception, 2}, "Read the inverter model failure!", 2},
        {0x0D00, {VirtualDrive::Fault::WrongEcho}, "Read the inverter model failure!", 2},
    };
    for (const auto& r : reads) {
        drive.InjectFault(1, r.fault, r.reg, r.reg, 1);
        script.Clear();
        script.AnswerMessageBox(IDNO);
        drive.ClearLog();
        Read(0);
        EXPECT_EQ(script.LastMessage(), r.message);
        EXPECT_EQ(Requests().size(), r.requests);
        EXPECT_EQ(Doc(), old);
    }
}

TEST_F(WrenTransfer, WriteSendsEveryGroupInItsFrames)
{
    SetValue(0, 1, "1");     // 00-02: runs from the terminals from now on
    SetValue(1, 1, "50.5");  // 01-01
    SetValue(0, 10, "0.29"); // 00-11
    SetValue(3, 8, "01101"); // 03-09
    SetValue(12, 0, "00123"); // 12-00
    EXPECT_EQ(frame->m_nRunSource, 0);
    Write({{CWriteStationDlg::IDC_STATIONS, QStringLiteral("1")}});
    EXPECT_EQ(script.Messages(), QStringList {"Write successful!"});
    // The password, the run state, then the drive's own 00-02.
    EXPECT_EQ(Sent(1, 0x03), (std::vector<std::pair<int, int>> {{0x0D07, 1}, {0x2520, 8}, {0x0002, 1}}));
    EXPECT_EQ(Sent(1, 0x10), WriteFrames(0x0001, 10));
    EXPECT_TRUE(Sent(2, 0x10).empty());
    EXPECT_EQ(drive.Register(1, 0x0002), 1);
    EXPECT_EQ(drive.Register(1, 0x0101), 505);
    EXPECT_EQ(drive.Register(1, 0x000B), 29);
    EXPECT_EQ(drive.Register(1, 0x0309), 13);
    EXPECT_EQ(drive.Register(1, 0x0C00), 83);
    EXPECT_EQ(frame->m_nRunSource, 1);
    EXPECT_FALSE(Doc()->IsModified());

    // Now 00-01 is left alone.
    drive.ClearLog();
    Write({{CWriteStationDlg::IDC_STATIONS, QStringLiteral("1")}});
    EXPECT_EQ(Sent(1, 0x10), WriteFrames(0x0002, 10));
}

// A broadcast is checked on every linked drive as a write to the list is:
// its password, its run state and its own 00-02, before the first frame.
TEST_F(WrenTransfer, BroadcastChecksEveryLinkedDriveFirst)
{
    SetValue(1, 1, "50.5");
    drive.SetPassword(2, 5);
    Write({{CWriteStationDlg::IDC_ALL_INVERTER, true}});
    EXPECT_EQ(script.Messages(), QStringList {"The station num 2 has exist password, can't write parameter value!"});
    EXPECT_TRUE(Sent(0, 0x10).empty());

    drive.SetPassword(2, std::nullopt);
    drive.ClearLog();
    script.Clear();
    script.AnswerMessageBox(IDCANCEL);
    Write({{CWriteStationDlg::IDC_ALL_INVERTER, true}});
    EXPECT_EQ(script.Messages(), QStringList {kWrenWriteConfirm});
    EXPECT_TRUE(Sent(0, 0x10).empty()) << "Cancel sends nothing";

    drive.ClearLog();
    script.Clear();
    script.AnswerMessageBox(IDOK);
    Write({{CWriteStationDlg::IDC_ALL_INVERTER, true}});
    EXPECT_EQ(script.Messages(), (QStringList {kWrenWriteConfirm, "Write successful!"}));
    EXPECT_EQ(Sent(0, 0x10), WriteFrames(0x0001, 10));
    // The checks, what they went by read again after the confirmation,
    // then every frame read back (none of them follow another).
    std::vector<std::pair<int, int>> reads {{0x0D07, 1}, {0x2520, 8}, {0x0002, 1}, {0x0002, 1}, {0x0D07, 1}, {0x2520, 1}};
    for (const auto& run : WriteFrames(0x0001, 10))
        reads.push_back(run);
    for (const int station : {1, 2})
        EXPECT_EQ(Sent(station, 0x03), reads);
    EXPECT_EQ(drive.Register(1, 0x0101), 505);
}

// The confirmation is a broadcast's last dialog: the drives' 00-02 changed
// while it is shown is said, nothing is sent, and the Write is judged and
// asked again; its frames go by the 00-02 the drives then hold.
TEST_F(WrenTransfer, ARunSourceChangedAtTheConfirmationIsJudgedAndAskedAgain)
{
    const QString changed = QStringLiteral(
        "Nothing was sent: while the last message was shown, these drives changed what the write was judged by:\n"
        "Station Num 1: 00-02\nStation Num 2: 00-02\nThe write is judged again by what they hold now.");
    for (const int station : {1, 2}) {
        drive.SetRegister(station, 0x0002, 0);
        drive.SetRegister(station, 0x0001, 0);
    }
    SetValue(0, 0, "1"); // 00-01
    std::size_t framesBeforeAskedAgain = 99;
    script.AnswerMessageBox(IDOK, [this] {
        drive.ClearLog();
        for (const int station : {1, 2})
            drive.SetRegister(station, 0x0002, 2); // runs from the link now
    });
    script.AnswerMessageBox(IDOK); // what changed
    script.AnswerMessageBox(IDOK, [&] { framesBeforeAskedAgain = Sent(0, 0x10).size(); });
    Write({{CWriteStationDlg::IDC_ALL_INVERTER, true}});
    EXPECT_EQ(script.Messages(), (QStringList {kWrenWriteConfirm, changed, kWrenWriteConfirm,
                                               "Write finished, but these parameters were not written:\n"
                                               "All Inverter: 00-01 held back by 00-02 on stations 1,2"}));
    EXPECT_EQ(framesBeforeAskedAgain, 0u);
    ASSERT_FALSE(Sent(0, 0x10).empty());
    EXPECT_EQ(Sent(0, 0x10).front(), std::pair(0x0002, 6)) << "00-01 held back";
    EXPECT_EQ(drive.Register(1, 0x0001), 0);
}

// A password set on a drive while the confirmation is shown is read after
// it: nothing is sent, and the Write judged again stops at the lock.
TEST_F(WrenTransfer, APasswordSetAtTheConfirmationStopsTheBroadcast)
{
    script.AnswerMessageBox(IDOK, [this] {
        drive.ClearLog();
        drive.SetPassword(2, 1234);
    });
    script.AnswerMessageBox(IDOK); // what changed
    script.AnswerMessageBox(IDOK); // the lock
    Write({{CWriteStationDlg::IDC_ALL_INVERTER, true}});
    EXPECT_EQ(script.Messages(),
              (QStringList {kWrenWriteConfirm,
                            "Nothing was sent: while the last message was shown, these drives changed what the write "
                            "was judged by:\nStation Num 2: 13-07\nThe write is judged again by what they hold now.",
                            "The station num 2 has exist password, can't write parameter value!"}));
    EXPECT_TRUE(Sent(0, 0x10).empty());
    EXPECT_TRUE(Sent(0, 0x06).empty());
}

// The tool's copy of the pages' drive's run source follows what its
// read-back found, not the broadcast frame: a drive that missed the frame
// of group 00 keeps its own.
TEST_F(WrenTransfer, TheRunSourceCopyFollowsTheReadBack)
{
    BroadcastDropout dropout(drive);
    for (const int station : {1, 2})
        drive.SetRegister(station, 0x0002, 2);
    frame->m_nRunSource = 2;
    SetValue(0, 1, "1"); // 00-02
    dropout.Drop(1, 1, 2);
    script.AnswerMessageBox(IDOK);
    Write({{CWriteStationDlg::IDC_ALL_INVERTER, true}});
    dropout.End();
    EXPECT_EQ(drive.Register(1, 0x0002), 2);
    EXPECT_EQ(drive.Register(2, 0x0002), 1);
    EXPECT_EQ(frame->m_nRunSource, 2) << "station 1 holds 2";
    ASSERT_EQ(script.Messages().size(), 2);
    EXPECT_TRUE(script.Messages()[1].contains("Station Num 1: 00-02")) << script.Messages()[1].toStdString();

    drive.ClearLog();
    script.Clear();
    script.AnswerMessageBox(IDOK);
    Write({{CWriteStationDlg::IDC_ALL_INVERTER, true}});
    EXPECT_EQ(frame->m_nRunSource, 1);
}

// A drive that drops out after the checks takes part of the frames: the
// read-back names it and what it does not hold, with the stations that
// hold it all; no success is said.
TEST_F(WrenTransfer, BroadcastWithADriveDroppingOutIsNamedNotSuccessful)
{
    BroadcastDropout dropout(drive);
    const struct {
        const char* why;
        int from, upTo; // the frames station 2 misses; upTo 0: off from the frame on, for good
        QString message;
    } cases[] = {
        {"station 2 off after 10 of 22 frames", 11, 0, "Station Num 2 TimeOut!\nStations written whole: 1"},
        {"station 2 missing the frame of group 07", 15, 16,
         "Write finished, but these parameters were not written:\nStation Num 2: 07-00\nStations written whole: 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        drive.SetRegister(2, 0x0700, 0xFFFF);
        script.Clear();
        dropout.Drop(2, c.from, c.upTo);
        script.AnswerMessageBox(IDOK);
        Write({{CWriteStationDlg::IDC_ALL_INVERTER, true}});
        dropout.End();
        EXPECT_EQ(script.Messages(), (QStringList {kWrenWriteConfirm, c.message}));
    }
}

// 00-01 goes only to a drive that takes its runs from the keypad, by each
// drive's own 00-02 read before its group 00: not by what the link last
// heard of one of them. A broadcast goes only where every drive takes it
// alike. Where 00-01 was held back the Write says so, naming the station,
// never a bare success.
TEST_F(WrenTransfer, EachDrivesOwn0002DecidesWhether0001IsWritten)
{
    const QString heldBackFrom1 =
        QStringLiteral("Write finished, but these parameters were not written:\nStation Num 1: 00-01 held back by 00-02");
    drive.SetRegister(1, 0x0002, 2); // runs from the link
    drive.SetRegister(2, 0x0002, 0); // runs from the keypad
    frame->m_nRunSource = 2;
    SetValue(0, 0, "1"); // 00-01
    SetValue(0, 1, "2"); // 00-02 as station 1 has it
    Write({{CWriteStationDlg::IDC_STATIONS, QStringLiteral("1,2")}});
    EXPECT_EQ(script.Messages(), QStringList {heldBackFrom1});
    EXPECT_EQ(Sent(1, 0x10).front(), std::pair(0x0002, 6));
    EXPECT_EQ(Sent(2, 0x10).front(), std::pair(0x0001, 7));
    EXPECT_EQ(drive.Register(1, 0x0001), 0);
    EXPECT_EQ(drive.Register(2, 0x0001), 1);

    drive.SetRegister(2, 0x0002, 0);
    drive.SetRegister(2, 0x0001, 0);
    drive.ClearLog();
    script.Clear();
    Write({{CWriteStationDlg::IDC_ALL_INVERTER, true}});
    EXPECT_EQ(script.Messages(),
              QStringList {"Nothing was sent to All Inverter: the linked drives would not all take it alike. These "
                           "differ from station 1:\nStation Num 2: 00-02\nWrite to the list of stations instead: each "
                           "gets its values by its own settings."});
    EXPECT_TRUE(Sent(0, 0x10).empty());

    // No drive of the broadcast runs from the keypad: 00-01 goes to none.
    drive.SetRegister(2, 0x0002, 2);
    drive.ClearLog();
    script.Clear();
    script.AnswerMessageBox(IDOK);
    Write({{CWriteStationDlg::IDC_ALL_INVERTER, true}});
    EXPECT_EQ(script.Messages(),
              (QStringList {kWrenWriteConfirm, "Write finished, but these parameters were not written:\n"
                                               "All Inverter: 00-01 held back by 00-02 on stations 1,2"}));
    EXPECT_EQ(Sent(0, 0x10).front(), std::pair(0x0002, 6));
    EXPECT_EQ(drive.Register(2, 0x0001), 0);

    // Station 2 falls silent once station 1 got its last frame: the failure
    // names what was held back from the station written whole.
    drive.SetRegister(2, 0x0002, 0);
    drive.AddHandler([this](int station, const VirtualDrive::Frame& request) {
        if (station == 1 && request[1] == 0x10 && request[2] == 0x0D && request[3] == 0x08)
            drive.SetSwitchedOff(2, true);
        return std::optional<VirtualDrive::Frame>();
    });
    script.Clear();
    Write({{CWriteStationDlg::IDC_STATIONS, QStringLiteral("1,2")}});
    EXPECT_EQ(script.Messages(), QStringList {"Station Num 2:write parameter group 0 TimeOut!\nStations written whole: 1\n"
                                              "On the stations written whole, these parameters were not written:\n"
                                              "Station Num 1: 00-01 held back by 00-02"});
}

TEST_F(WrenTransfer, WriteRefusalsAndFailures)
{
    const struct {
        const char* what;
        const char* stations;
        std::function<void(VirtualDrive&, wren::CWrenDoc&)> setUp;
        const char* message;
        int framesTo1, framesTo2; // function-16 frames sent, the failing one too
    } cases[] = {
        {"locked", "1,2", [](VirtualDrive& d, wren::CWrenDoc&) { d.SetPassword(2, 9); },
         "The station num 2 has exist password, can't write parameter value!", 0, 0},
        {"running", "1,2", [](VirtualDrive& d, wren::CWrenDoc&) { d.SetRunning(1, true); },
         "Station Num 1 The inverter is running, the parameters can't be written!\nStop it first.", 0, 0},
        // A drive whose state is unknown may run: nothing is written.
        {"run state unknown", "2",
         [](VirtualDrive& d, wren::CWrenDoc&) { d.InjectFault(2, {VirtualDrive::Fault::NoReply}, 0x2520, 0x2520, 1); },
         "Station Num 2 TimeOut!", 0, 0},
        {"run state of another count", "1",
         [](VirtualDrive& d, wren::CWrenDoc&) { d.InjectFault(1, {VirtualDrive::Fault::WrongEcho}, 0x2520, 0x2520, 1); },
         "Station Num 1 Communication error!", 0, 0},
        {"password unknown", "2",
         [](VirtualDrive& d, wren::CWrenDoc&) { d.InjectFault(2, {VirtualDrive::Fault::BadCrc}, 0x0D07, 0x0D07, 1); },
         "Station Num 2 Read parameter password error! CRC parity error!", 0, 0},
        {"password of another count", "2",
         [](VirtualDrive& d, wren::CWrenDoc&) { d.InjectFault(2, {VirtualDrive::Fault::WrongEcho}, 0x0D07, 0x0D07, 1); },
         "Station Num 2 Read parameter password error! Communication error!", 0, 0},
        // A station switched off, last or first in the list: nothing goes anywhere.
        {"station 2 switched off", "1,2", [](VirtualDrive& d, wren::CWrenDoc&) { d.SetSwitchedOff(2, true); },
         "Station Num 2 Read parameter password error! TimeOut!", 0, 0},
        {"station 1 switched off", "1,2", [](VirtualDrive& d, wren::CWrenDoc&) { d.SetSwitchedOff(1, true); },
         "Station Num 1 Read parameter password error! TimeOut!", 0, 0},
        // The first request touching 00-02 is the read of the drive's own,
        // before anything is written.
        {"run source of another count", "1",
         [](VirtualDrive& d, wren::CWrenDoc&) { d.InjectFault(1, {VirtualDrive::Fault::WrongEcho}, 0x0002, 0x0002, 1); },
         "Station Num 1: its run source (00-02) could not be read: Communication error! Nothing was written.", 0, 0},
        // All Inverter reads every linked drive before the broadcast.
        {"All Inverter, station 2 switched off", "All", [](VirtualDrive& d, wren::CWrenDoc&) { d.SetSwitchedOff(2, true); },
         "Station Num 2 Read parameter password error! TimeOut!", 0, 0},
        {"All Inverter, station 1 switched off", "All", [](VirtualDrive& d, wren::CWrenDoc&) { d.SetSwitchedOff(1, true); },
         "Station Num 1 Read parameter password error! TimeOut!", 0, 0},
        {"00-05 = 00-06", "1",
         [](VirtualDrive&, wren::CWrenDoc& doc) { doc.m_Groups[0].entries[4].value = doc.m_Groups[0].entries[5].value; },
         "The value of parameter 00-05 and 00-06 can't be same!", 0, 0},
        {"10-00 = 10-01", "1",
         [](VirtualDrive&, wren::CWrenDoc& doc) { doc.m_Groups[10].entries[1].value = doc.m_Groups[10].entries[0].value; },
         "The value of parameter 10-00 and 10-01can't be same!", 0, 0}, // before anything is sent
        {"time-out", "1,2",
         [](VirtualDrive& d, wren::CWrenDoc&) { d.InjectFault(2, {VirtualDrive::Fault::NoReply}, 0x0500, 0x0500, 1); },
         "Station Num 2:write parameter group 5 TimeOut!\nStations written whole: 1", 22, 10},
        {"refused", "1",
         [](VirtualDrive& d, wren::CWrenDoc&) { d.InjectFault(1, {VirtualDrive::Fault::Exception, 2}, 0x0A00, 0x0A00, 1); },
         "Station Num 1:write parameter group 10 Communication error!", 18, 0},
        {"echo of another register", "1",
         [](VirtualDrive& d, wren::CWrenDoc&) { d.InjectFault(1, {VirtualDrive::Fault::WrongEcho}, 0x0A00, 0x0A00, 1); },
         "Station Num 1:write parameter group 10 Communication error!", 18, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Stop();
        Start();
        script.AnswerDialog(kModelSelect, IDOK, {{wren::CModelSelectDlg::kModelCombo, kModel2P2}});
        ASSERT_TRUE(frame->RunCommand(wren::ID_FILE_NEW));
        drive.ClearFaults();
        drive.SetSwitchedOff(1, false);
        drive.SetSwitchedOff(2, false);
        drive.SetPassword(2, std::nullopt);
        drive.SetRunning(1, false);
        ASSERT_TRUE(Connect(QStringLiteral("1,2")));
        c.setUp(drive, *Doc());
        script.Clear();
        drive.ClearLog();
        if (QString::fromLatin1(c.stations) == "All")
            Write({{CWriteStationDlg::IDC_ALL_INVERTER, true}});
        else
            Write({{CWriteStationDlg::IDC_STATIONS, QString::fromLatin1(c.stations)}});
        EXPECT_EQ(script.Messages(), QStringList {c.message});
        EXPECT_EQ(Sent(1, 0x10).size(), size_t(c.framesTo1));
        EXPECT_EQ(Sent(2, 0x10).size(), size_t(c.framesTo2));
        EXPECT_TRUE(Sent(0, 0x10).empty());
    }
}

// The Write dialog's text is the list the write goes to, or nothing goes.
TEST_F(WrenTransfer, WriteGoesToTheStationsTypedOrToNone)
{
    const QString form = QStringLiteral(
        "The station num must be 1 to 32: single or specified range separated by ',', e.g.: 1,3,5-12!");
    const struct {
        const char* stations;
        QString message;
        int framesTo1;
    } cases[] = {
        {"1 2", form, 0},
        {"1,,2", form, 0},
        {"0", form, 0},
        {"3", "The Station Number 3 hasn't exist!!", 0},
        {"01", "Write successful!", 22},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stations);
        script.Clear();
        drive.ClearLog();
        script.AnswerDialog(kWriteDialog, [&](QWidget* widget) {
            CDialog* dlg = ModalScript::AsDialog(widget);
            ModalScript::Fill(widget, {{CWriteStationDlg::IDC_STATIONS, QString::fromLatin1(c.stations)}});
            dlg->PressButton(IDOK);
            if (!dlg->IsEnded())
                dlg->PressButton(IDCANCEL);
            return dlg->EndResult();
        });
        ASSERT_TRUE(frame->RunCommand(wren::ID_INV_WRITE));
        EXPECT_EQ(script.Messages(), QStringList {c.message});
        EXPECT_EQ(drive.Log().empty(), c.framesTo1 == 0);
        EXPECT_EQ(Sent(1, 0x10).size(), size_t(c.framesTo1));
        EXPECT_TRUE(Sent(2, 0x10).empty());
    }
}

// The Write dialog opens ready for typing: its station box has the focus
// and the stations of the link are selected, so typing replaces them.
TEST_F(WrenTransfer, WriteDialogOpensWithTheStationBoxFocused)
{
    bool focused = false;
    QString selected;
    script.AnswerDialog(kWriteDialog, [&](QWidget* widget) {
        CDialog* dlg = ModalScript::AsDialog(widget);
        auto* edit = dlg->Item<QLineEdit>(CWriteStationDlg::IDC_STATIONS);
        focused = dlg->focusWidget() == edit;
        selected = edit->selectedText();
        return int(IDCANCEL);
    });
    ASSERT_TRUE(frame->RunCommand(wren::ID_INV_WRITE));
    EXPECT_TRUE(focused);
    EXPECT_EQ(selected, frame->m_strStations);
    EXPECT_FALSE(selected.isEmpty());
    EXPECT_TRUE(drive.Log().empty());
}

TEST_F(WrenTransfer, CompareListsTheTextsThatDiffer)
{
    Read(0);
    ASSERT_EQ(script.Messages(), QStringList {});
    wren::CWrenView* view = View();
    const auto compare = [&] {
        script.AnswerDialog(kReadDialog, IDOK, {{1025, 0}});
        ASSERT_TRUE(frame->RunCommand(wren::ID_INV_COMPARE));
    };
    const auto rows = [&] {
        const QTableWidget* list = view->m_pCompareDlg->m_List;
        QStringList texts;
        for (int r = 0; r < list->rowCount(); ++r)
            for (int c = 0; c < list->columnCount(); ++c)
                texts << list->item(r, c)->text();
        return texts;
    };
    compare();
    EXPECT_TRUE(view->m_pCompareDlg->isVisible());
    EXPECT_EQ(rows(), QStringList {});

    SetValue(0, 13, "10");  // the same number, another text
    drive.SetRegister(1, 0x0101, 2300);
    view->m_pCompareDlg->hide();
    compare();
    EXPECT_TRUE(view->m_pCompareDlg->isVisible());
    EXPECT_EQ(view->m_pCompareDlg->m_List->columnCount(), 4);
    EXPECT_EQ(view->m_pCompareDlg->m_List->horizontalHeaderItem(3)->text(), "Read Value");
    EXPECT_EQ(rows(), (QStringList {"00-14", "Acceleration Time 1", "10", "10.0", "01-01", "Maximum Voltage", "220.0",
                                    "230.0"}));
    EXPECT_EQ(Value(1, 1), "220.0") << "Compare keeps what it read to itself";

    drive.InjectFault(1, {VirtualDrive::Fault::NoReply}, 0x0100, 0x0100, 1);
    script.Clear();
    compare();
    EXPECT_EQ(script.Messages(), QStringList {"TimeOut!"});
    EXPECT_EQ(rows().size(), 8) << "the window keeps the last comparison";
}

TEST_F(WrenTransfer, CloseAsksThenEmptiesTreeAndPanes)
{
    SetValue(0, 13, "12.5");
    Doc()->SetModifiedFlag(TRUE);
    script.AnswerMessageBox(IDCANCEL);
    ASSERT_TRUE(frame->RunCommand(wren::ID_FILE_CLOSE));
    ASSERT_NE(Doc(), nullptr);
    script.AnswerMessageBox(IDNO);
    ASSERT_TRUE(frame->RunCommand(wren::ID_FILE_CLOSE));
    EXPECT_EQ(Doc(), nullptr);
    EXPECT_EQ(frame->Tree()->topLevelItemCount(), 0);
    EXPECT_EQ(frame->m_strModel, "");
    EXPECT_EQ(frame->PaneText(CMainFrame::PaneModel), "Model:");
    EXPECT_EQ(frame->PaneText(CMainFrame::PaneFileName), "File name:");
    EXPECT_EQ(script.Messages(), (QStringList {kModified, kModified}));
    EXPECT_FALSE(frame->Commands().IsEnabled(wren::ID_INV_WRITE));
}

} // namespace
