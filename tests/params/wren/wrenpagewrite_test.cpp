// A row's write button on the Wren pages against three linked virtual
// drives: each chosen station's run state, then its password, asked before
// any is written (a broadcast's at every linked drive), the rows free of
// the run state, the pages that read none, the read-only rows, 00-01 and
// the run source, the partner checks of 00-05 and 00-06 and of 10-00 and
// 10-01, failures.
#include "wrenlinkededitor.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

using Fault = VirtualDrive::Fault;
using wren::CWrenGroupDlg;

const QString kTimeOut = QStringLiteral("TimeOut!");
const QString kReadOnly = QStringLiteral("The parameter read only!");

class WrenPageWrite : public WrenLinkedEditor {
protected:
    // Presses a row's button of a group's page, the stations chosen; the
    // requests the drives got.
    QStringList Press(int group, int tab, int row, const QString& stations)
    {
        editor = Open(group, -1);
        drive.ClearLog();
        script.Clear();
        Choose(stations);
        editor->Page(tab)->PressButton(1005 + row);
        return Requests();
    }

    std::unique_ptr<CWrenGroupDlg> editor;
};

TEST_F(WrenPageWrite, EveryStationIsCheckedBeforeAnyIsWritten)
{
    const struct {
        const char* what;
        int group, tab, row;
        const char* stations;
        std::function<void(VirtualDrive&)> setUp;
        QStringList requests;
        QStringList messages;
    } cases[] = {
        {"00-11 needs every drive stopped", 0, 1, 0, "1,2", [](VirtualDrive& d) { d.SetRunning(2, true); },
         {"1:03:2520", "2:03:2520"}, {"Station Num 2 " + kRunning}},
        {"a running drive is refused before its password is looked at", 0, 1, 0, "1",
         [](VirtualDrive& d) {
             d.SetRunning(1, true);
             d.SetPassword(1, 1234);
         },
         {"1:03:2520"}, {"Station Num 1 " + kRunning}},
        {"00-14 goes to a running drive", 0, 1, 3, "1,2", [](VirtualDrive& d) { d.SetRunning(2, true); },
         {"1:03:2520", "2:03:2520", "1:03:0d07", "2:03:0d07", "1:06:000e", "2:06:000e"}, {kWriteDone}},
        {"a locked station stops all", 0, 1, 3, "1,2,3", [](VirtualDrive& d) { d.SetPassword(2, 1234); },
         {"1:03:2520", "2:03:2520", "3:03:2520", "1:03:0d07", "2:03:0d07"},
         {"The station num 2 has exist password, can't write parameter value!"}},
        {"All Inverter: every drive's state and password, one broadcast", 0, 1, 3, "All", {},
         {"1:03:2520", "2:03:2520", "3:03:2520", "1:03:0d07", "2:03:0d07", "3:03:0d07",
          // what the judgement went by, read again after the confirmation
          "1:03:0d07", "1:03:2520", "2:03:0d07", "2:03:2520", "3:03:0d07", "3:03:2520", "0:06:000e",
          "1:03:000e", "2:03:000e", "3:03:000e"},
         {kBroadcastConfirm, kWriteDone}},
        {"All Inverter with a running drive", 6, 2, 1, "All", [](VirtualDrive& d) { d.SetRunning(3, true); },
         {"1:03:2520", "2:03:2520", "3:03:2520"}, {"Station Num 3 " + kRunning}},
        {"All Inverter with a locked drive", 0, 1, 3, "All", [](VirtualDrive& d) { d.SetPassword(2, 1234); },
         {"1:03:2520", "2:03:2520", "3:03:2520", "1:03:0d07", "2:03:0d07"},
         {"The station num 2 has exist password, can't write parameter value!"}},
        {"page 04b reads no run state", 4, 1, 0, "1", [](VirtualDrive& d) { d.SetRunning(1, true); },
         {"1:03:0d07", "1:06:040a"}, {kWriteDone}},
        {"page 05c reads no run state, but a broadcast asks every drive to answer", 5, 2, 4, "All", {},
         {"1:03:2520", "2:03:2520", "3:03:2520", "1:03:0d07", "2:03:0d07", "3:03:0d07",
          // what the judgement went by, read again after the confirmation
          "1:03:0d07", "1:03:2520", "2:03:0d07", "2:03:2520", "3:03:0d07", "3:03:2520", "0:06:0520",
          "1:03:0520", "2:03:0520", "3:03:0520"},
         {kBroadcastConfirm, kWriteDone}},
        // A drive that does not answer is written nothing, a row free to run
        // (05-01) as one that needs a stop (05-00).
        {"an unread state: 05-01 is not written", 5, 0, 1, "1",
         [](VirtualDrive& d) { d.InjectFault(1, Fault {Fault::NoReply}, VirtualDrive::kStatusRegister, VirtualDrive::kStatusRegister); },
         {"1:03:2520"}, {"Station Num 1 " + kTimeOut}},
        {"an unread state: 05-00 is not written", 5, 0, 0, "1",
         [](VirtualDrive& d) { d.InjectFault(1, Fault {Fault::NoReply}, VirtualDrive::kStatusRegister, VirtualDrive::kStatusRegister); },
         {"1:03:2520"}, {"Station Num 1 " + kTimeOut}},
        {"an unread state of the second station: the first is not written either", 5, 0, 1, "1,2",
         [](VirtualDrive& d) { d.SetSwitchedOff(2, true); }, {"1:03:2520", "2:03:2520"}, {"Station Num 2 " + kTimeOut}},
        {"an unread password", 2, 0, 2, "1,2", [](VirtualDrive& d) { d.InjectFault(1, Fault {Fault::NoReply}, 0x0D07, 0x0D07); },
         {"1:03:2520", "2:03:2520", "1:03:0d07"}, {"Station Num 1 Read parameter password error! " + kTimeOut}},
        {"a time-out at station 2 stops there", 1, 1, 0, "1,2,3",
         [](VirtualDrive& d) { d.InjectFault(2, Fault {Fault::NoReply}, 0x010A, 0x010A); },
         {"1:03:2520", "2:03:2520", "3:03:2520", "1:03:0d07", "2:03:0d07", "3:03:0d07", "1:06:010a", "2:06:010a"},
         {"Station Num 2 TimeOut!\nStations written whole: 1"}},
        {"an exception reply", 1, 1, 0, "1",
         [](VirtualDrive& d) { d.InjectFault(1, Fault {Fault::Exception, 2}, 0x010A, 0x010A); },
         {"1:03:2520", "1:03:0d07", "1:06:010a"}, {"Station Num 1 Communication error!"}},
        {"an echo of another register", 1, 1, 0, "1",
         [](VirtualDrive& d) { d.InjectFault(1, Fault {Fault::WrongEcho}, 0x010A, 0x010A); },
         {"1:03:2520", "1:03:0d07", "1:06:010a"}, {"Station Num 1 Communication error!"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const int station : {1, 2, 3}) {
            drive.SetSwitchedOff(station, false);
            drive.SetRunning(station, false);
            drive.SetPassword(station, std::nullopt);
        }
        drive.ClearFaults();
        if (c.setUp)
            c.setUp(drive);
        EXPECT_EQ(Press(c.group, c.tab, c.row, c.stations), c.requests);
        EXPECT_EQ(script.Messages(), c.messages);
    }
    // The broadcast reached every drive.
    for (const int station : {1, 2, 3})
        EXPECT_EQ(drive.Register(station, 0x0520), 100) << station;
}

TEST_F(WrenPageWrite, ReadOnlyRowsAreRefusedAfterTheRunStateBeforeThePassword)
{
    // 00-08 is never written, and so takes no typing.
    EXPECT_EQ(Press(0, 0, 7, "1"), QStringList({"1:03:2520"}));
    EXPECT_FALSE(editor->Page(0)->EditOf(7)->isEnabled());
    EXPECT_EQ(script.Messages(), QStringList {kReadOnly});

    // 00-01 goes to a drive only while its own 00-02, read after the
    // station checks, is 0 (runs from the keypad), whatever the frame's copy
    // holds; the station it was kept from is named at the end. The list
    // follows the frame's run source, which a row write of 00-02 at a
    // station sets.
    frame.m_nRunSource = 1;
    drive.SetRegister(1, 0x0002, 0);
    drive.SetRegister(2, 0x0002, 1);
    editor = Open(0, -1);
    CParamPage* page = editor->Page(0);
    EXPECT_FALSE(page->ComboOf(0)->isEnabled());
    const auto press = [&](int row, const QString& stations) {
        script.Clear();
        drive.ClearLog();
        Choose(stations);
        page->PressButton(1005 + row);
    };
    press(0, "2");
    EXPECT_EQ(Requests(), QStringList({"2:03:2520", "2:03:0002"}));
    EXPECT_EQ(script.Messages(), QStringList {kReadOnly});
    press(0, "1,2");
    EXPECT_EQ(Writes(), QStringList {"1:0001=0"});
    EXPECT_EQ(script.Messages(),
              QStringList {"Write finished, but these parameters were not written:\nStation Num 2: 00-01 held back by 00-02"});
    // A broadcast goes only where every linked drive takes 00-01 alike.
    press(0, "All");
    EXPECT_EQ(script.Messages(),
              QStringList {"Nothing was sent to All Inverter: the linked drives would not all take it alike. These "
                           "differ from station 1:\nStation Num 2: 00-02\nWrite to the list of stations instead: each "
                           "gets its values by its own settings."});
    EXPECT_TRUE(Writes().isEmpty());

    page->ComboOf(1)->setCurrentIndex(0);
    press(1, "1");
    EXPECT_EQ(Writes(), QStringList {"1:0002=0"});
    EXPECT_EQ(frame.m_nRunSource, 0);
    EXPECT_TRUE(page->ComboOf(0)->isEnabled());
    press(1, "2");
    press(0, "All");
    EXPECT_EQ(Writes(), QStringList {"0:0001=0"});

    // The frame's copy is of the drive the pages go by (station 1): a
    // broadcast reaches it, a write to station 2 alone does not.
    page->ComboOf(1)->setCurrentIndex(2);
    press(1, "All");
    EXPECT_EQ(Writes(), QStringList {"0:0002=2"});
    EXPECT_EQ(frame.m_nRunSource, 2);
    EXPECT_FALSE(page->ComboOf(0)->isEnabled());
    page->ComboOf(1)->setCurrentIndex(0);
    press(1, "2");
    EXPECT_EQ(Writes(), QStringList {"2:0002=0"});
    EXPECT_EQ(frame.m_nRunSource, 2);
    EXPECT_FALSE(page->ComboOf(0)->isEnabled());

    // Once unlinked, the project's own 00-02 decides, not the last drive's.
    frame.m_bLinked = 0; // as Unlink leaves it (a frame without its window has no panes)
    for (const char* source : {"0", "2"}) {
        doc.m_Groups[0].entries[1].value = QString::fromLatin1(source);
        EXPECT_EQ(Open(0, -1)->Page(0)->ComboOf(0)->isEnabled(), *source == '0') << source;
    }
}

TEST_F(WrenPageWrite, SourcesMayNotEqualTheOtherAsEachDriveHoldsIt)
{
    const QString same = QStringLiteral("The value of parameter 00-05 and 00-06 can't be same!");
    drive.SetRegister(1, 0x0006, 2);
    drive.SetRegister(2, 0x0006, 3);
    editor = Open(0, -1);
    CParamPage* page = editor->Page(0);
    page->ComboOf(4)->setCurrentIndex(2); // 00-05 = 2
    page->ComboOf(5)->setCurrentIndex(2); // the page's 00-06 is not what counts
    const auto press = [&](int row, const QString& stations) {
        script.Clear();
        drive.ClearLog();
        Choose(stations);
        page->PressButton(1005 + row);
    };
    press(4, "2");
    EXPECT_EQ(Writes(), QStringList {"2:0005=2"});
    EXPECT_EQ(script.Messages(), QStringList {kWriteDone});
    press(4, "2,1"); // station 1 holds 00-06 = 2: neither is written
    EXPECT_TRUE(Writes().isEmpty());
    EXPECT_EQ(script.Messages(), QStringList {same});
    // A broadcast reads the partner at every linked drive, never at station 0.
    press(4, "All");
    EXPECT_EQ(Requests(), QStringList({"1:03:2520", "2:03:2520", "3:03:2520", "1:03:0006"}));
    EXPECT_EQ(script.Messages(), QStringList {same});
    // 00-06 against each drive's 00-05.
    drive.SetRegister(3, 0x0005, 1);
    page->ComboOf(5)->setCurrentIndex(1);
    press(5, "3");
    EXPECT_EQ(script.Messages(), QStringList {same});
    page->ComboOf(5)->setCurrentIndex(4);
    press(5, "3");
    EXPECT_EQ(Writes(), QStringList {"3:0006=4"});
}

// Station 1 runs: rows that need every drive stopped are refused, the
// others written; pages 04b, 05b, 05c and 11b ask no run state, page 12a
// asks and goes on.
TEST_F(WrenPageWrite, RunningDriveRowsOfEveryGroup)
{
    const QStringList refused {"1:03:2520"}; // a running drive is refused before its password is read
    const QStringList asked {"1:03:2520", "1:03:0d07"};
    const QStringList unasked {"1:03:0d07"};
    const QString running = "Station Num 1 " + kRunning;
    const struct {
        const char* what;
        int group, tab, row;
        QStringList requests;
        QStringList messages;
    } cases[] = {
        {"00-02", 0, 0, 1, refused, {running}},
        {"00-11", 0, 1, 0, refused, {running}},
        {"00-15", 0, 1, 4, asked + QStringList {"1:06:000f"}, {kWriteDone}},
        {"01-00", 1, 0, 0, refused, {running}},
        {"01-09", 1, 0, 9, refused, {running}},
        {"01-10", 1, 1, 0, asked + QStringList {"1:06:010a"}, {kWriteDone}},
        {"01-11", 1, 1, 1, refused, {running}},
        {"02-00", 2, 0, 0, refused, {running}},
        {"02-02", 2, 0, 2, asked + QStringList {"1:06:0202"}, {kWriteDone}},
        {"02-03", 2, 0, 3, refused, {running}},
        {"03-00", 3, 0, 0, refused, {running}},
        {"03-13", 3, 1, 0, asked + QStringList {"1:06:030d"}, {kWriteDone}},
        {"03-14", 3, 1, 1, asked + QStringList {"1:06:030e"}, {kWriteDone}},
        {"03-15", 3, 1, 2, refused, {running}},
        {"04-00", 4, 0, 0, refused, {running}},
        {"04-01", 4, 0, 1, refused, {running}},
        {"04-02", 4, 0, 2, asked + QStringList {"1:06:0402"}, {kWriteDone}},
        {"04-06", 4, 0, 6, refused, {running}},
        {"04-11", 4, 1, 1, unasked + QStringList {"1:06:040b"}, {kWriteDone}},
        {"05-00", 5, 0, 0, refused, {running}},
        {"05-01", 5, 0, 1, asked + QStringList {"1:06:0501"}, {kWriteDone}},
        {"05-17", 5, 0, 9, asked + QStringList {"1:06:0511"}, {kWriteDone}},
        {"05-18", 5, 1, 0, unasked + QStringList {"1:06:0512"}, {kWriteDone}},
        {"06-00", 6, 0, 0, refused, {running}},
        {"06-01", 6, 0, 1, asked + QStringList {"1:06:0601"}, {kWriteDone}},
        {"06-16", 6, 0, 8, asked + QStringList {"1:06:0610"}, {kWriteDone}},
        {"06-18", 6, 1, 0, asked + QStringList {"1:06:0612"}, {kWriteDone}},
        {"06-32", 6, 1, 6, refused, {running}},
        {"06-36", 6, 2, 0, refused, {running}},
        {"07-00", 7, 0, 0, refused, {running}},
        {"07-09", 7, 0, 9, refused, {running}},
        {"08-04 goes to a running drive", 8, 0, 4, asked + QStringList {"1:06:0804"}, {kWriteDone}},
        {"08-05", 8, 0, 5, refused, {running}},
        {"09-06", 9, 0, 6, refused, {running}},
        {"10-02", 10, 0, 2, asked + QStringList {"1:06:0a02"}, {kWriteDone}},
        {"10-03", 10, 0, 3, refused, {running}},
        {"10-10", 10, 1, 0, asked + QStringList {"1:06:0a0a"}, {kWriteDone}},
        {"10-11", 10, 1, 1, refused, {running}},
        {"10-14", 10, 1, 4, asked + QStringList {"1:06:0a0e"}, {kWriteDone}},
        {"10-20", 10, 2, 0, refused, {running}},
        {"10-21", 10, 2, 1, asked + QStringList {"1:06:0a15"}, {kWriteDone}},
        {"11-07", 11, 0, 7, refused, {running}},
        {"11-08", 11, 0, 8, asked + QStringList {"1:06:0b08"}, {kWriteDone}},
        {"11-10 asks no run state", 11, 1, 0, {"1:03:0d07", "1:06:0b0a"}, {kWriteDone}},
        {"12-00", 12, 0, 0, asked + QStringList {"1:06:0c00"}, {kWriteDone}},
        {"12-03", 12, 0, 3, asked + QStringList {"1:06:0c03"}, {kWriteDone}},
        {"13-03", 13, 0, 3, refused, {running}},
        {"13-08", 13, 0, 8, refused, {running}},
    };
    drive.SetRunning(1, true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Press(c.group, c.tab, c.row, "1"), c.requests);
        EXPECT_EQ(script.Messages(), c.messages);
    }
    // A broadcast of 12a asks every linked drive first.
    EXPECT_EQ(Press(12, 0, 1, "All"), QStringList({"1:03:2520", "2:03:2520", "3:03:2520", "1:03:0d07", "2:03:0d07", "3:03:0d07",
          // what the judgement went by, read again after the confirmation
          "1:03:0d07", "1:03:2520", "2:03:0d07", "2:03:2520", "3:03:0d07", "3:03:2520", "0:06:0c01",
          "1:03:0c01", "2:03:0c01", "3:03:0c01"}));
}

// Rows the drive sets, and the password, are refused before the station
// dialog: nothing is asked or sent.
TEST_F(WrenPageWrite, ShownOnlyRowsAreRefusedBeforeTheStationDialog)
{
    const QString password = QStringLiteral("'Menu->Edit->Password' for detail !");
    const struct {
        int group, row;
        QString message;
    } cases[] = {{9, 0, kReadOnly},  {9, 1, kReadOnly},  {9, 5, kReadOnly},  {12, 5, kReadOnly},
                 {13, 0, kReadOnly}, {13, 1, kReadOnly}, {13, 2, kReadOnly}, {13, 7, password}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 row %2").arg(c.group).arg(c.row).toStdString());
        editor = Open(c.group, -1);
        drive.ClearLog();
        script.Clear();
        editor->Page(0)->PressButton(1005 + c.row);
        EXPECT_EQ(script.Messages(), QStringList {c.message});
        EXPECT_TRUE(script.Dialogs().empty());
        EXPECT_TRUE(Requests().isEmpty());
    }
    // Not linked: the link is named first.
    frame.m_bLinked = 0;
    editor = Open(13, -1);
    script.Clear();
    editor->Page(0)->PressButton(1012);
    EXPECT_EQ(script.Messages(), QStringList {"It is not connect with inverter!"});
}

TEST_F(WrenPageWrite, PidSourcesMayNotEqualTheOtherAsEachDriveHoldsIt)
{
    const QString same = QStringLiteral("The value of parameter 10-00 and 10-01can't be same!");
    drive.SetRegister(1, 0x0A01, 2);
    editor = Open(10, -1);
    CParamPage* page = editor->Page(0);
    const auto press = [&](int row, const QString& stations) {
        script.Clear();
        drive.ClearLog();
        Choose(stations);
        page->PressButton(1005 + row);
    };
    page->ComboOf(0)->setCurrentIndex(2);
    press(0, "1");
    EXPECT_EQ(Requests(), QStringList({"1:03:2520", "1:03:0a01"}));
    EXPECT_EQ(script.Messages(), QStringList {same});
    drive.SetRegister(1, 0x0A01, 3);
    press(0, "1");
    EXPECT_EQ(Writes(), QStringList {"1:0a00=2"});
    // 10-01 against the 10-00 just written.
    page->ComboOf(1)->setCurrentIndex(2);
    press(1, "1");
    EXPECT_TRUE(Writes().isEmpty());
    EXPECT_EQ(script.Messages(), QStringList {same});
    // A broadcast reads the partner at every linked drive (10-01 = 3, 2, 2).
    page->ComboOf(0)->setCurrentIndex(4);
    press(0, "All");
    EXPECT_EQ(Requests(), QStringList({"1:03:2520", "2:03:2520", "3:03:2520", "1:03:0a01", "2:03:0a01", "3:03:0a01",
                                       "1:03:0d07", "2:03:0d07", "3:03:0d07", "1:03:0a01", "1:03:0d07",
                                       "1:03:2520", "2:03:0a01", "2:03:0d07", "2:03:2520", "3:03:0a01", "3:03:0d07",
                                       "3:03:2520", "0:06:0a00",
          "1:03:0a00", "2:03:0a00", "3:03:0a00"}));
    EXPECT_EQ(script.Messages(), (QStringList {kBroadcastConfirm, kWriteDone}));
    page->ComboOf(0)->setCurrentIndex(2);
    press(0, "3,1");
    EXPECT_TRUE(Writes().isEmpty()); // station 3 holds 2: neither is written
    EXPECT_EQ(script.Messages(), QStringList {same});

    // The project may hold them equal: OK stores both without a word.
    script.Clear();
    page->ComboOf(1)->setCurrentIndex(2);
    editor->PressButton(IDOK);
    EXPECT_EQ(Value(10, 0), "2");
    EXPECT_EQ(Value(10, 1), "2");
    EXPECT_TRUE(script.Messages().isEmpty());
}

TEST_F(WrenPageWrite, ValuesAreTestedBeforeTheStationDialogAndSentAsStored)
{
    editor = Open(2, -1);
    CParamPage* page = editor->Page(0);
    page->EditOf(1)->setText("");
    page->PressButton(1006); // 02-01 empty is no value, never 0
    EXPECT_EQ(script.Messages(), QStringList {kOutOfRange + "\n02-01 Motor Rated Current: 0.1~6553.5"});
    EXPECT_TRUE(script.Dialogs().empty());

    script.Clear();
    page->EditOf(0)->setText("12.3");
    Choose("1");
    page->PressButton(1005);
    EXPECT_EQ(Writes(), QStringList {"1:0200=123"});
    EXPECT_EQ(script.Messages(), QStringList {kWriteDone});

    // Not linked: the page says so and asks nothing.
    script.Clear();
    drive.ClearLog();
    frame.m_bLinked = 0;
    page->PressButton(1005);
    EXPECT_EQ(script.Messages(), QStringList {"It is not connect with inverter!"});
    EXPECT_TRUE(Requests().isEmpty());
}

} // namespace
