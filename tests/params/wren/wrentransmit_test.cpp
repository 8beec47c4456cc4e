// Transmit Group of the Wren editor against three linked virtual drives:
// the function-16 frames of every group as the write of all parameters
// sends them (register, count, values in register order), built from what
// the pages show, group 07 by each drive's version; the station checks
// first; failures.
#include "platform/tabctrl.h"
#include "wrenlinkededitor.h"
#include "support/writerequests.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

using Fault = VirtualDrive::Fault;
using wren::CWrenGroupDlg;

class WrenTransmit : public WrenLinkedEditor {
protected:
    // The function-16 requests of a station: "first register:values".
    QStringList Frames(int station) const
    {
        QStringList frames;
        for (const auto& entry : drive.Log()) {
            const auto& r = entry.request;
            if (r[0] != station || r[1] != 0x10)
                continue;
            QStringList values;
            for (int i = 0; i < r[5]; ++i)
                values << QString::number((r[size_t(7 + 2 * i)] << 8) | r[size_t(8 + 2 * i)]);
            frames << QStringLiteral("%1:%2").arg((r[2] << 8) | r[3], 4, 16, QChar(u'0')).arg(values.join(u','));
        }
        return frames;
    }
    void Transmit(CWrenGroupDlg& editor, const QString& stations)
    {
        drive.ClearLog();
        script.Clear();
        Choose(stations);
        editor.PressButton(CWrenGroupDlg::IDC_TRANSMIT_GROUP);
    }
};

// The project holds the shipped PARAM.DAT values; some rows are changed
// on the pages first. Frames, registers and conversions (I, S10, S100) as
// the write of all parameters gives them per group.
TEST_F(WrenTransmit, FramesOfEachGroupCarryWhatThePagesShow)
{
    const struct {
        int group;
        int runSource;
        std::function<void(CWrenGroupDlg&)> edit;
        QStringList frames;
    } cases[] = {
        {0, 0, [](CWrenGroupDlg& e) { e.Page(0)->ComboOf(2)->setCurrentIndex(1); e.Page(1)->EditOf(3)->setText("12.5"); },
         {"0001:0,0,1,0,0,2,0", "0009:0,0,5000,5000,0,125,100,100,100,200,20,20"}},
        {0, 1, {}, {"0002:0,0,0,0,2,0", "0009:0,0,5000,5000,0,100,100,100,100,200,20,20"}}, // 00-01 left out
        {1, 0, [](CWrenGroupDlg& e) { e.Page(0)->EditOf(1)->setText("230"); e.Page(1)->EditOf(1)->setText("2.5"); },
         {"0100:1,2300,5000,1000,2500,500,1000,200,50,10,0,250"}},
        {2, 0, [](CWrenGroupDlg& e) { e.Page(0)->EditOf(3)->setText("1500"); }, {"0200:5,10,0,1500"}},
        {3, 0,
         [](CWrenGroupDlg& e) {
             CParamPage* page = e.Page(0);
             page->ComboOf(0)->setCurrentIndex(5);  // "6: Jog Forward"
             for (int d : {1, 4})                   // S4 and S1 closed: 01001
                 page->ComboOf(8, d)->setCurrentIndex(1);
             page->ComboOf(9)->setCurrentIndex(12); // "13: output current reached"
         },
         {"0300:6,1,8,9,2", "0306:0,0,5,9", "030b:13", "030d:0,200,1,1,0,0,0"}},
        {4, 0, [](CWrenGroupDlg& e) { e.Page(1)->ComboOf(1)->setCurrentIndex(4); },
         {"0400:0,100,100,0,0,0,100,100,0,0,0,4,100,0,0,0"}},
        {5, 0, [](CWrenGroupDlg& e) { e.Page(2)->EditOf(4)->setText("0.1"); },
         {"0500:0,500,1000,1500,2000,2500,3000,3500,4000",
          "0511:100,100,100,100,100,100,100,100,100,100,100,100,100,100,100,1"}},
        {6, 0,
         [](CWrenGroupDlg& e) {
             e.Page(0)->ComboOf(0)->setCurrentIndex(3);
             e.Page(0)->EditOf(1)->setText("650");
             e.Page(0)->EditOf(8)->setText("3600");
             e.Page(2)->ComboOf(1)->setCurrentIndex(2);
         },
         {"0600:3,65000,0,0,0,0,0,0", "0610:36000,0,0,0,0,0,0,0", "0620:0,0,0,0,0,2,0,0"}},
        {7, 0, [](CWrenGroupDlg& e) { e.Page(0)->EditOf(1)->setText("800"); e.Page(0)->ComboOf(9)->setCurrentIndex(1); },
         {"0700:0,8000,0,0,1,10,150,5,5,1"}},
        {8, 0,
         [](CWrenGroupDlg& e) {
             for (int d : {1, 4}) // 01001
                 e.Page(0)->ComboOf(0, d)->setCurrentIndex(1);
         },
         {"0800:9,200,200,200,3800,0,0,0,0,0"}},
        {9, 0, [](CWrenGroupDlg& e) { e.Page(0)->EditOf(6)->setText("25.5"); }, {"0906:255,0,3,5"}}, // not the link's settings
        {10, 0, [](CWrenGroupDlg& e) { e.Page(2)->EditOf(1)->setText("999"); },
         {"0a00:1,2,0,0,100,10,100,0,0,0,0,0,0,10,100,0,0,0,0,0,0,999,0"}},
        {11, 0, [](CWrenGroupDlg& e) { e.Page(1)->EditOf(1)->setText("30"); }, {"0b00:0,5,0,0,2,2,2,2,0,0,0,3000"}},
        {12, 0,
         [](CWrenGroupDlg& e) {
             for (int d = 1; d < 5; ++d) // 01234 in octal
                 e.Page(0)->ComboOf(0, d)->setCurrentIndex(d);
         },
         {"0c00:668,0,0,1500,0"}},
        {13, 0, [](CWrenGroupDlg& e) { e.Page(0)->EditOf(3)->setText("23"); e.Page(0)->ComboOf(8)->setCurrentIndex(1); },
         {"0d03:23,0,0,0", "0d08:1150"}}, // not the password
    };
    const ParamTable shipped = doc.m_Groups;
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("group %1 run source %2").arg(c.group).arg(c.runSource).toStdString());
        drive.SetRegister(1, 0x0002, std::uint16_t(c.runSource)); // the drive's own 00-02 decides 00-01
        const auto editor = Open(c.group, -1);
        if (c.edit)
            c.edit(*editor);
        Transmit(*editor, "1");
        EXPECT_EQ(Frames(1), c.frames);
        // A 00-01 held back is named, never a bare success.
        const QString done = c.group == 0 && c.runSource != 0
                                 ? "Write finished, but these parameters were not written:\nStation Num 1: 00-01 held back by 00-02"
                                 : kWriteDone;
        EXPECT_EQ(script.Messages(), QStringList {done});
        EXPECT_EQ(doc.m_Groups, shipped); // the project keeps its values
    }
}

// A drive before version 0.400 has no 07-09: it gets nine values. A
// broadcast goes only to drives of one length, and as they hold it; to
// drives of both it is refused, the short ones named.
TEST_F(WrenTransmit, Group07ByTheDrivesVersion)
{
    const QString refused = QStringLiteral(
        "Nothing was sent to All Inverter: stations 1 hold group 07 without 07-09 (version older than 0.400), the "
        "other linked stations with it; one broadcast cannot write group 07 whole to all of them.\nWrite to the list "
        "of stations instead: each gets group 07 as it holds it.");
    const auto editor = Open(7, -1);
    editor->Page(0)->ComboOf(9)->setCurrentIndex(1);
    const struct {
        std::vector<int> versions;
        const char* stations;
        int station;
        QStringList frames;
        QStringList messages;
    } cases[] = {
        {{399, 400, 1000}, "1", 1, {"0700:0,0,0,0,1,10,150,5,5"}, {kWriteDone}},
        {{399, 400, 1000}, "2", 2, {"0700:0,0,0,0,1,10,150,5,5,1"}, {kWriteDone}},
        {{399, 400, 1000}, "All", 0, {}, {refused}},
        {{399, 399, 399}, "All", 0, {"0700:0,0,0,0,1,10,150,5,5"}, {kBroadcastConfirm, kWriteDone}},
        {{400, 400, 1000}, "All", 0, {"0700:0,0,0,0,1,10,150,5,5,1"}, {kBroadcastConfirm, kWriteDone}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stations);
        frame.m_StationVersions = c.versions;
        Transmit(*editor, c.stations);
        EXPECT_EQ(Frames(c.station), c.frames);
        EXPECT_EQ(script.Messages(), c.messages);
    }
}

TEST_F(WrenTransmit, EveryStationIsCheckedFirst)
{
    const struct {
        const char* what;
        const char* stations;
        std::function<void(VirtualDrive&)> setUp;
        QStringList requests;
        QStringList messages;
    } cases[] = {
        {"station by station", "1,2", {},
         {"1:03:0d07", "1:03:2520", "2:03:0d07", "2:03:2520", "1:10:0200", "2:10:0200"}, {kWriteDone}},
        {"All Inverter: every drive's password and state, both again after the confirmation, then broadcasts",
         "All", {},
         {"1:03:0d07", "2:03:0d07", "3:03:0d07", "1:03:2520", "2:03:2520", "3:03:2520", "1:03:0d07", "1:03:2520",
          "2:03:0d07", "2:03:2520", "3:03:0d07", "3:03:2520", "0:10:0200", "1:03:0200", "2:03:0200", "3:03:0200"},
         {kBroadcastConfirm, kWriteDone}},
        {"a running drive", "1,2", [](VirtualDrive& d) { d.SetRunning(2, true); },
         {"1:03:0d07", "1:03:2520", "2:03:0d07", "2:03:2520"}, {"Station Num 2 " + kRunning}},
        {"a drive whose state is unknown may run", "1",
         [](VirtualDrive& d) { d.InjectFault(1, Fault {Fault::NoReply}, VirtualDrive::kStatusRegister, VirtualDrive::kStatusRegister); },
         {"1:03:0d07", "1:03:2520"}, {"Station Num 1 TimeOut!"}},
        {"a drive switched off", "1,2", [](VirtualDrive& d) { d.SetSwitchedOff(2, true); },
         {"1:03:0d07", "1:03:2520", "2:03:0d07"}, {"Station Num 2 Read parameter password error! TimeOut!"}},
        {"a locked drive", "1,3", [](VirtualDrive& d) { d.SetPassword(3, 77); },
         {"1:03:0d07", "1:03:2520", "3:03:0d07"},
         {"The station num 3 has exist password, can't write parameter value!"}},
        {"the writer fails at station 2", "1,2,3", [](VirtualDrive& d) { d.InjectFault(2, Fault {Fault::NoReply}, 0x0200, 0x0203); },
         {"1:03:0d07", "1:03:2520", "2:03:0d07", "2:03:2520", "3:03:0d07", "3:03:2520", "1:10:0200", "2:10:0200"},
         {"Station Num 2:write parameter group 2 TimeOut!\nStations written whole: 1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        drive.ClearFaults();
        for (const int station : {1, 2, 3}) {
            drive.SetSwitchedOff(station, false);
            drive.SetRunning(station, false);
            drive.SetPassword(station, std::nullopt);
        }
        if (c.setUp)
            c.setUp(drive);
        const auto editor = Open(2, -1);
        editor->Page(0)->EditOf(3)->setText("1500");
        Transmit(*editor, c.stations);
        EXPECT_EQ(Requests(), c.requests);
        EXPECT_EQ(script.Messages(), c.messages);
    }
    // The broadcast reached every drive.
    for (const int station : {1, 2, 3})
        EXPECT_EQ(drive.Register(station, 0x0203), 1500) << station;
}

// A broadcast's confirmation is its last dialog: the drives' 00-02 changed
// while it is shown is said, nothing is sent, and the transmit is judged and
// asked again; its frames go by the 00-02 the drives then hold.
TEST_F(WrenTransmit, ARunSourceChangedAtTheConfirmationIsJudgedAndAskedAgain)
{
    const QString changed = QStringLiteral(
        "Nothing was sent: while the last message was shown, these drives changed what the write was judged by:\n"
        "Station Num 1: 00-02\nStation Num 2: 00-02\nStation Num 3: 00-02\nThe write is judged again by what they "
        "hold now.");
    for (const int station : {1, 2, 3})
        drive.SetRegister(station, 0x0002, 0);
    const auto editor = Open(0, -1);
    drive.ClearLog();
    script.Clear();
    AnswerWriteStations(script, "All");
    int framesBeforeAskedAgain = -1;
    script.AnswerMessageBox(IDOK, [this] {
        for (const int station : {1, 2, 3})
            drive.SetRegister(station, 0x0002, 1);
    });
    script.AnswerMessageBox(IDOK); // what changed
    script.AnswerMessageBox(IDOK, [&] { framesBeforeAskedAgain = WriteRequestCount(drive); });
    editor->PressButton(CWrenGroupDlg::IDC_TRANSMIT_GROUP);
    EXPECT_EQ(script.Messages(), (QStringList {kBroadcastConfirm, changed, kBroadcastConfirm,
                                               "Write finished, but these parameters were not written:\n"
                                               "All Inverter: 00-01 held back by 00-02 on stations 1-3"}));
    EXPECT_EQ(framesBeforeAskedAgain, 0);
    ASSERT_FALSE(Frames(0).isEmpty());
    EXPECT_TRUE(Frames(0).front().startsWith("0002:")) << "00-01 held back";
}

// Group 00 reads each drive's own 00-02 before the first frame: a drive that
// does not answer it is named, and no station is written.
TEST_F(WrenTransmit, AnUnread0002IsNamedAndNothingIsWritten)
{
    drive.InjectFault(2, Fault {Fault::NoReply}, 0x0002, 0x0002, 1);
    const auto editor = Open(0, -1);
    Transmit(*editor, "1,2");
    EXPECT_EQ(WriteRequestCount(drive), 0);
    EXPECT_EQ(script.Messages(),
              QStringList {"Station Num 2: its run source (00-02) could not be read: TimeOut! Nothing was written."});
}

// 00-01 goes only to a drive whose own 00-02 is 0: a value it refuses stops
// the transmit before the drive that skips 00-01 is written.
TEST_F(WrenTransmit, EveryStationsValuesAreCheckedBeforeAnyIsWritten)
{
    frame.m_nRunSource = 1;
    doc.m_Groups[0].entries[0].value = QStringLiteral("9"); // 00-01 beyond its list
    drive.SetRegister(1, 0x0002, 1);
    drive.SetRegister(2, 0x0002, 0);
    const auto editor = Open(0, -1);
    Transmit(*editor, "1,2");
    EXPECT_EQ(WriteRequestCount(drive), 0);
    ASSERT_EQ(script.Messages().size(), 1);
    EXPECT_TRUE(script.Messages().front().contains("00-01")) << script.Messages().front().toStdString();
    EXPECT_TRUE(script.Messages().front().contains("\"9\"")) << script.Messages().front().toStdString();
}

TEST_F(WrenTransmit, RefusalsBeforeTheStationDialog)
{
    // A page out of range: its tab in front, no dialog, nothing sent.
    const auto editor = Open(1, -1);
    editor->Page(1)->EditOf(1)->setText("10");
    editor->Page(1)->TextOf(1) = QStringLiteral("10.50"); // 01-11 beyond 10.00, as a project may hold it
    editor->Page(1)->UpdateData(FALSE);
    Transmit(*editor, "1");
    EXPECT_EQ(script.Messages(), QStringList {kOutOfRange + "\n01-11 V/F Start Frequency: 0.00~10.00"});
    EXPECT_TRUE(script.Dialogs().empty());
    EXPECT_EQ(editor->m_tab->GetCurSel(), 1);
    EXPECT_TRUE(Requests().isEmpty());

    // 00-05 and 00-06 the same, or 10-00 and 10-01: the writer's message
    // alone, nothing sent.
    const auto group00 = Open(0, -1);
    group00->Page(0)->ComboOf(5)->setCurrentIndex(0);
    Transmit(*group00, "1");
    EXPECT_EQ(script.Messages(), QStringList {"The value of parameter 00-05 and 00-06 can't be same!"});
    EXPECT_TRUE(Frames(1).isEmpty());
    const auto group10 = Open(10, -1);
    group10->Page(0)->ComboOf(1)->setCurrentIndex(1);
    Transmit(*group10, "1");
    EXPECT_EQ(script.Messages(), QStringList {"The value of parameter 10-00 and 10-01can't be same!"});
    EXPECT_TRUE(Frames(1).isEmpty());

    // 08-01 below 50 is typed and written alone, but the group is refused.
    const auto group08 = Open(8, -1);
    group08->Page(0)->EditOf(1)->setText("40");
    Transmit(*group08, "1");
    EXPECT_EQ(script.Messages(), QStringList {kOutOfRange + "\n08-01 Trip Prevention Level during Acceleration: 50~200"});
    EXPECT_TRUE(Requests().isEmpty());

    // Opened without a link: no Transmit Group.
    frame.m_bLinked = 0;
    EXPECT_FALSE(Open(0, -1)->GetDlgItem(CWrenGroupDlg::IDC_TRANSMIT_GROUP)->isEnabled());
}

} // namespace
