// A row's write button on the Wren pages against three linked virtual
// drives: each chosen station's password and run state asked before any is
// written (a broadcast's run state at every linked drive), the rows free of
// the run state, the pages that read none, the read-only rows, 00-01 and
// the run source, the partner check of 00-05 and 00-06, failures.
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
         {"1:03:0d07", "1:03:2520", "2:03:0d07", "2:03:2520"}, {kRunning}},
        {"00-14 goes to a running drive", 0, 1, 3, "1,2", [](VirtualDrive& d) { d.SetRunning(2, true); },
         {"1:03:0d07", "1:03:2520", "2:03:0d07", "2:03:2520", "1:06:000e", "2:06:000e"}, {kWriteDone}},
        {"a locked station stops all", 0, 1, 3, "1,2,3", [](VirtualDrive& d) { d.SetPassword(2, 1234); },
         {"1:03:0d07", "1:03:2520", "2:03:0d07"},
         {"The station num 2 has exist password, can't write parameter value!"}},
        {"All Inverter: no password, every drive's state, one broadcast", 0, 1, 3, "All", {},
         {"1:03:2520", "2:03:2520", "3:03:2520", "0:06:000e"}, {kWriteDone}},
        {"All Inverter with a running drive", 6, 2, 1, "All", [](VirtualDrive& d) { d.SetRunning(3, true); },
         {"1:03:2520", "2:03:2520", "3:03:2520"}, {kRunning}},
        {"page 04b reads no run state", 4, 1, 0, "1", [](VirtualDrive& d) { d.SetRunning(1, true); },
         {"1:03:0d07", "1:06:040a"}, {kWriteDone}},
        {"page 05c reads no run state", 5, 2, 4, "All", {}, {"0:06:0520"}, {kWriteDone}},
        {"an unread state: 05-01 is written", 5, 0, 1, "1",
         [](VirtualDrive& d) { d.InjectFault(1, Fault {Fault::NoReply}, VirtualDrive::kStatusRegister, VirtualDrive::kStatusRegister); },
         {"1:03:0d07", "1:03:2520", "1:06:0501"}, {kTimeOut, kWriteDone}},
        {"an unread state: 05-00 is not", 5, 0, 0, "1",
         [](VirtualDrive& d) { d.InjectFault(1, Fault {Fault::NoReply}, VirtualDrive::kStatusRegister, VirtualDrive::kStatusRegister); },
         {"1:03:0d07", "1:03:2520"}, {kTimeOut, kRunning}},
        {"an unread password", 2, 0, 2, "1,2", [](VirtualDrive& d) { d.InjectFault(1, Fault {Fault::NoReply}, 0x0D07, 0x0D07); },
         {"1:03:0d07"}, {"Read parameter password error!"}},
        {"a time-out at station 2 stops there", 1, 1, 0, "1,2,3",
         [](VirtualDrive& d) { d.InjectFault(2, Fault {Fault::NoReply}, 0x010A, 0x010A); },
         {"1:03:0d07", "1:03:2520", "2:03:0d07", "2:03:2520", "3:03:0d07", "3:03:2520", "1:06:010a", "2:06:010a"},
         {"Station Num 2TimeOut!"}},
        {"an exception reply", 1, 1, 0, "1",
         [](VirtualDrive& d) { d.InjectFault(1, Fault {Fault::Exception, 2}, 0x010A, 0x010A); },
         {"1:03:0d07", "1:03:2520", "1:06:010a"}, {"Station Num 1Communication error!"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const int station : {1, 2, 3}) {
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

TEST_F(WrenPageWrite, ReadOnlyRowsAreRefusedAfterTheStationChecks)
{
    // 00-08 is never written.
    EXPECT_EQ(Press(0, 0, 7, "1"), QStringList({"1:03:0d07", "1:03:2520"}));
    EXPECT_EQ(script.Messages(), QStringList {kReadOnly});

    // 00-01 only while the drives run from the keypad: the frame's run
    // source follows what a row write of 00-02 set at a station.
    frame.m_nRunSource = 1;
    editor = Open(0, -1);
    CParamPage* page = editor->Page(0);
    EXPECT_FALSE(page->ComboOf(0)->isEnabled());
    const auto press = [&](int row, const QString& stations) {
        script.Clear();
        drive.ClearLog();
        Choose(stations);
        page->PressButton(1005 + row);
    };
    press(0, "1");
    EXPECT_EQ(script.Messages(), QStringList {kReadOnly});
    EXPECT_TRUE(Writes().isEmpty());

    page->ComboOf(1)->setCurrentIndex(0);
    press(1, "1");
    EXPECT_EQ(Writes(), QStringList {"1:0002=0"});
    EXPECT_EQ(frame.m_nRunSource, 0);
    EXPECT_TRUE(page->ComboOf(0)->isEnabled());
    press(0, "1");
    EXPECT_EQ(Writes(), QStringList {"1:0001=0"});

    // A broadcast of 00-02 tells nothing of the drive the frame knows.
    page->ComboOf(1)->setCurrentIndex(2);
    press(1, "All");
    EXPECT_EQ(Writes(), QStringList {"0:0002=2"});
    EXPECT_EQ(frame.m_nRunSource, 0);
    EXPECT_TRUE(page->ComboOf(0)->isEnabled());
    page->ComboOf(1)->setCurrentIndex(1);
    press(1, "2");
    EXPECT_EQ(frame.m_nRunSource, 1);
    EXPECT_FALSE(page->ComboOf(0)->isEnabled());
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

TEST_F(WrenPageWrite, ValuesAreTestedBeforeTheStationDialogAndSentAsStored)
{
    editor = Open(2, -1);
    CParamPage* page = editor->Page(0);
    page->EditOf(1)->setText("");
    page->PressButton(1006); // 02-01 empty is 0: below 0.1
    EXPECT_EQ(script.Messages(), QStringList {kOutOfRange});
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
