#include "common/modbus.h"
#include "orcalinkededitor.h"
#include "orca/valueformat.h"
#include "support/broadcastdropout.h"
#include "support/edittyping.h"
#include "support/silenceafter.h"
#include "support/writerequests.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <functional>
#include <set>

namespace {

using orca::COrcaGroupDlg;
using Fault = VirtualDrive::Fault;

// Page 00a of an editor linked to three virtual drives.
class OrcaPageWrite : public OrcaLinkedEditor {
protected:
    void Press(int row)
    {
        page()->PressButton(1005 + row);
    }

    CParamPage* page() { return editor->Page(0); }

    // The page and row of the open editor that show a register.
    std::pair<CParamPage*, int> Shown(int reg) const
    {
        for (CParamPage* p : editor->Pages())
            for (int r = 0; r < p->RowCount(); ++r)
                if (p->Row(r).reg == reg)
                    return {p, r};
        ADD_FAILURE() << "no row of register " << reg;
        return {editor->Page(0), 0};
    }
    int EntryOf(int reg) const
    {
        const auto [shown, row] = Shown(reg);
        return shown->EntryBase() + row;
    }

    std::unique_ptr<COrcaGroupDlg> editor;
};

TEST_F(OrcaPageWrite, WritesTheRowsRegisterWithItsConversion)
{
    const struct {
        int row;
        int freqResolution;
        const char* text; // combo rows: the item index
        const char* write;
    } cases[] = {
        {8, 0, "50.5", "1:000c=505"},    // 00-12, x 10
        {6, 0, "60.00", "1:0008=6000"},  // 00-08 in 0.01 Hz mode, x 100
        {6, 1, "1200.0", "1:0008=12000"}, // 00-08 in 0.1 Hz mode, x 10
        {3, 0, "4", "1:0005=4"},         // 00-05, the item index
    };
    for (const auto& c : cases) {
        frame.m_nFreqResolution = c.freqResolution;
        drive.SetRegister(1, 0x001F, std::uint16_t(c.freqResolution));
        editor = Open(0, 0);
        if (page()->Row(c.row).control == ControlKind::Combo)
            page()->ComboOf(c.row)->setCurrentIndex(QString(c.text).toInt());
        else
            page()->EditOf(c.row)->setText(c.text);
        drive.ClearLog();
        script.Clear();
        Choose("1");
        Press(c.row);
        EXPECT_EQ(Writes(), QStringList {c.write}) << c.text;
        EXPECT_EQ(script.Messages(), QStringList {"Write successful !"}) << c.text;
    }
    // The frame itself: 01 06 00 0C 01 F9 and the CRC, low byte first.
    std::vector<BYTE> frame06 {1, 6, 0x00, 0x0C, 0x01, 0xF9};
    AppendModbusCrc(frame06);
    editor = Open(0, 0);
    drive.ClearLog();
    page()->EditOf(8)->setText("50.5");
    Press(8);
    ASSERT_EQ(drive.Log().size(), 1u);
    EXPECT_EQ(drive.Log()[0].request, VirtualDrive::Frame(frame06.begin(), frame06.end()));
}

// The ends of 00-14's 0.1~6000.0, typed key by key into the emptied edit,
// stand as typed and go out as they stand.
TEST_F(OrcaPageWrite, TheEndsOfARangeTypedKeyByKeyAreSent)
{
    editor = Open(0, 10);
    CParamPage* times = editor->Page(1);
    QLineEdit* edit = times->EditOf(0);
    for (const auto& [typed, write] : {std::pair {"0.1", "1:000e=1"}, std::pair {"0.5", "1:000e=5"},
                                       std::pair {"6000.0", "1:000e=60000"}}) {
        edit->selectAll();
        TypeKeys(edit, QStringLiteral("\b") + QString::fromLatin1(typed));
        EXPECT_EQ(edit->text(), typed);
        drive.ClearLog();
        script.Clear();
        Choose("1");
        times->PressButton(1005);
        EXPECT_EQ(Writes(), QStringList {write}) << typed;
        EXPECT_EQ(script.Messages(), QStringList {"Write successful !"}) << typed;
    }
    // A text on its way to a value is no value yet: the button refuses it.
    edit->selectAll();
    TypeKeys(edit, QStringLiteral("\b0"));
    EXPECT_EQ(edit->text(), "0");
    drive.ClearLog();
    script.Clear();
    Choose("1");
    times->PressButton(1005);
    EXPECT_EQ(Writes(), QStringList {});
    EXPECT_EQ(script.Messages(), QStringList {"Beyond the range !\n00-14 Acceleration time 1 (s): 0.1~6000.0"});
}

// A text that is no value of its row (no number: "-", "-.", ".", an emptied
// edit; a decimal more than the row keeps; a point on a row of whole
// numbers; a sign where the range has no negative value) stands in the edit
// as typed, but the write button (before it asks for stations), OK and
// Transmit Group refuse it, naming the row and its range (its steps for a
// text within the range but finer than those): nothing goes to
// the drive, nothing is rounded or cut, and the project keeps its value.
TEST_F(OrcaPageWrite, ATextThatIsNoValueIsRefusedByNameNeverSentRoundedOrStored)
{
    const struct {
        int group;
        int reg;
        const char* project;
        int held; // the drive's register
        const char* refusal;
        std::initializer_list<const char*> texts;
        const char* finer = nullptr; // within the range, refused for the row's steps
    } rows[] = {
        {3, 0x0321, "-5.5", 0xFFC9, "03-33 Pulse input bias (%): -100.0~100.0", {"-", "-.", ".", "", "5.55"}, "5.55"},
        {10, 0x0A09, "-5.5", 0xFFC9, "10-09", {"-", "-.", ".", ""}}, // -100.0~100.0
        {10, 0x0A1B, "-5.55", 0xFDD5, "10-27", {"-", "", "-5.555"}, "-5.555"}, // -99.99~99.99
        {0, 0x000E, "10.0", 100, "00-14 Acceleration time 1 (s): 0.1~6000.0", {"3000.15", "-5.0", "-"}, "3000.15"},
        {11, 0x0B0C, "80", 80, "11-12 Manual energy saving gain (%): 0~100", {"", "50.5", "-5", "-"}},
        {11, 0x0B16, "2500", 2500, "11-22", {"5001", "-5", "50.5", "05001"}}, // 0~5000, once sent unchecked
    };
    for (const auto& row : rows) {
        for (const char* text : row.texts) {
            SCOPED_TRACE(testing::Message() << std::hex << row.reg << " \"" << text << "\"");
            const bool finer = row.finer && QLatin1String(text) == QLatin1String(row.finer);
            const QString refused = finer ? QString::fromLatin1(row.refusal).left(5)
                                          : QStringLiteral("Beyond the range !\n") + row.refusal;
            const auto refusedByName = [&] {
                const QStringList messages = script.Messages();
                EXPECT_TRUE(messages.size() == 1 && messages.front().startsWith(refused)
                            && (!finer || messages.front().contains(" counts in steps of ")))
                    << messages.join(u'|').toStdString();
            };
            drive.SetRegister(1, std::uint16_t(row.reg), std::uint16_t(row.held));
            editor = Open(row.group, 0);
            const int entry = EntryOf(row.reg);
            doc.m_Params[size_t(row.group)].entries[size_t(entry)].value = row.project;
            editor = Open(row.group, entry);
            const auto [shown, at] = Shown(row.reg);
            QLineEdit* edit = shown->EditOf(at);
            edit->setFocus();
            edit->selectAll();
            TypeKeys(edit, QStringLiteral("\b") + QString::fromLatin1(text));
            EXPECT_EQ(edit->text(), text);

            drive.ClearLog();
            script.Clear();
            Choose("1");
            shown->PressButton(shown->ButtonIdOf(at));
            refusedByName();
            // Judged before the station dialog and before any frame.
            EXPECT_EQ(script.Dialogs(), std::vector<int> {});
            EXPECT_EQ(drive.Log().size(), 0u);
            script.Clear();
            editor->OnTransmitGroup();
            refusedByName();
            EXPECT_EQ(Writes(), QStringList {});
            EXPECT_EQ(drive.Register(1, std::uint16_t(row.reg)), row.held);
            EXPECT_EQ(edit->text(), text);

            script.Clear();
            editor->OnOK();
            refusedByName();
            EXPECT_EQ(doc.m_Params[size_t(row.group)].entries[size_t(entry)].value, row.project);
        }
    }
}

// Another row of the page left empty stops a write button: the refusal names
// that row and its range, not the framework's "Please enter an integer.".
TEST_F(OrcaPageWrite, AnotherRowLeftEmptyIsRefusedByItsName)
{
    editor = Open(11, 0);
    const auto [emptied, row] = Shown(0x0B0C); // 11-12
    const auto [pressed, other] = Shown(0x0B16); // 11-22, on the same page
    ASSERT_EQ(emptied, pressed);
    emptied->EditOf(row)->selectAll();
    TypeKeys(emptied->EditOf(row), QStringLiteral("\b"));
    drive.ClearLog();
    script.Clear();
    Choose("1");
    pressed->PressButton(pressed->ButtonIdOf(other));
    EXPECT_EQ(script.Messages(), QStringList {"Beyond the range !\n11-12 Manual energy saving gain (%): 0~100"});
    EXPECT_EQ(Writes(), QStringList {});
}

// A broadcast is one frame every linked drive takes: each drive's own
// settings are read first, and it goes only where all take it alike; else
// nothing is sent and the drives that differ are named.
TEST_F(OrcaPageWrite, AllInverterGoesOnlyWhereEveryLinkedDriveTakesItAlike)
{
    const QString refused = QStringLiteral(
        "Nothing was sent to All Inverter: the linked drives would not all take it alike. These differ from station "
        "1:\n%1\nWrite to the list of stations instead: each gets its values by its own settings.");
    for (const int station : {1, 2, 3}) {
        drive.SetRegister(station, 0x0002, 3);
        drive.SetRegister(station, 0x0001, 0);
    }
    editor = Open(0, 0);
    page()->ComboOf(1)->setCurrentIndex(1); // 00-01
    const struct {
        const char* why;
        int row;
        int unit2, source2; // station 2's 00-31 and 00-02
        QStringList writes;
        QStringList messages;
    } cases[] = {
        {"a frequency, one unit", 6, 0, 3, {"0:0008=5050"}, {kBroadcastConfirm, "Write successful !"}},
        {"a frequency, station 2 at 0.1 Hz", 6, 1, 3, {}, {refused.arg("Station NO: 2: 00-31")}},
        {"00-01, station 2 runs from the keypad", 1, 0, 0, {}, {refused.arg("Station NO: 2: 00-02")}},
        {"00-01, no drive runs from the keypad: the drives and their setting named", 1, 0, 3, {},
         {"The parameter is read only.\nAll Inverter: 00-01 held back by 00-02 on stations 1-3"}},
    };
    page()->EditOf(6)->setText("50.50"); // 00-08
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        drive.SetRegister(2, 0x001F, std::uint16_t(c.unit2));
        drive.SetRegister(2, 0x0002, std::uint16_t(c.source2));
        drive.ClearLog();
        script.Clear();
        Choose("All");
        Press(c.row);
        EXPECT_EQ(Writes(), c.writes);
        EXPECT_EQ(script.Messages(), c.messages);
        std::set<int> read;
        for (const auto& entry : drive.Log())
            if (entry.request[1] == 0x03)
                read.insert(entry.request[0]);
        EXPECT_EQ(read, (std::set<int> {1, 2, 3})) << "every linked drive is read";
    }
    EXPECT_EQ(drive.Register(3, 0x0008), 5050);
    EXPECT_EQ(drive.Register(2, 0x0001), 0);
}

TEST_F(OrcaPageWrite, ABroadcastThatCannotBeSentIsNoSuccess)
{
    editor = Open(0, 0);
    page()->EditOf(8)->setText("50.5");
    frame.m_pPort->Close(); // the line is gone while the frame still says linked
    Choose("All");
    Press(8);
    // The drives cannot be asked: nothing goes out, the first named.
    EXPECT_TRUE(drive.Log().empty());
    EXPECT_EQ(script.Messages(), QStringList {"Station NO: 1 TimeOut !"});
}

// A broadcast has no answer: every linked drive is read back after it, and
// success is said only where each holds the value; a drive that missed the
// frame or does not answer is named with the stations that hold it.
TEST_F(OrcaPageWrite, ABroadcastIsReadBackFromEveryLinkedDrive)
{
    editor = Open(0, 0);
    page()->EditOf(6)->setText("50.50"); // 00-08
    BroadcastDropout dropout(drive);
    const struct {
        const char* why;
        bool missFrame, offAfter; // station 3 switched off for the frame, or from the frame on
        QString message;
    } cases[] = {
        {"every drive holds it", false, false, "Write successful !"},
        {"station 3 missed the frame", true, false,
         "Write finished, but these parameters were not written:\nStation NO: 3: 00-08\nStations written whole: 1,2"},
        {"station 3 silent after the frame", false, true, "Station NO: 3 TimeOut !\nStations written whole: 1,2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        drive.SetRegister(3, 0x0008, 0);
        drive.ClearLog();
        script.Clear();
        if (c.missFrame || c.offAfter)
            dropout.Drop(3, 1, c.missFrame ? 2 : 0);
        Choose("All");
        Press(6);
        dropout.End();
        EXPECT_EQ(script.Messages(), (QStringList {kBroadcastConfirm, c.message}));
        std::vector<int> after; // the stations read after the frame
        bool sent = false;
        for (const auto& entry : drive.Log()) {
            if (sent && entry.request[1] == 0x03)
                after.push_back(entry.request[0]);
            sent = sent || entry.request[0] == 0;
        }
        EXPECT_EQ(after, (std::vector<int> {1, 2, 3})) << "00-08 read back from every linked drive";
    }
}

// A station that falls silent midway stops the rest: one message, the
// failure naming its station, then the stations written whole; a write to
// one station keeps the failure alone.
TEST_F(OrcaPageWrite, AFailedStationStopsTheRestWithoutSuccess)
{
    const struct {
        const char* stations;
        int off;
        QStringList writes;
        std::set<int> holding; // the stations that took the value
        QString message;
    } cases[] = {
        {"1,2,3", 2, {"1:000c=505", "2:000c=505"}, {1}, "Station NO: 2 TimeOut !\nStations written whole: 1"},
        {"1,2,3", 1, {"1:000c=505"}, {}, "Station NO: 1 TimeOut !\nNo station was written whole."},
        {"3,1-2", 2, {"3:000c=505", "1:000c=505", "2:000c=505"}, {1, 3},
         "Station NO: 2 TimeOut !\nStations written whole: 3,1"},
        {"2", 2, {"2:000c=505"}, {}, "Station NO: 2 TimeOut !"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stations);
        for (const int station : {1, 2, 3}) {
            drive.SetSwitchedOff(station, station == c.off);
            drive.SetRegister(station, 0x000C, 100);
        }
        editor = Open(0, 0);
        page()->EditOf(8)->setText("50.5");
        drive.ClearLog();
        script.Clear();
        Choose(c.stations);
        Press(8);
        EXPECT_EQ(Writes(), c.writes);
        for (const int station : {1, 2, 3})
            EXPECT_EQ(drive.Register(station, 0x000C), c.holding.count(station) ? 505 : 100) << station;
        EXPECT_EQ(script.Messages(), QStringList {c.message});
    }
}

TEST_F(OrcaPageWrite, AStopRequiredRowChecksEveryStationBeforeWritingAny)
{
    doc.m_ParamAttr.columns[size_t(orca::ParamAttributes::kWriteCondition)][8] = '1'; // 00-12
    drive.SetRunning(3, true);
    for (const char* stations : {"1,3", "All"}) {
        editor = Open(0, 0);
        page()->EditOf(8)->setText("50.5");
        drive.ClearLog();
        script.Clear();
        Choose(stations);
        Press(8);
        EXPECT_TRUE(Writes().isEmpty()) << stations;
        EXPECT_EQ(script.Messages(), QStringList {"Station NO: 3 INV is running,please stop it first."}) << stations;
    }
    // A status that cannot be read refuses the write too.
    drive.SetRunning(3, false);
    drive.InjectFault(3, Fault {Fault::NoReply}, VirtualDrive::kStatusRegister, VirtualDrive::kStatusRegister);
    script.Clear();
    Choose("1,3");
    Press(8);
    EXPECT_TRUE(Writes().isEmpty());
    EXPECT_EQ(script.Messages(), QStringList {"Station NO: 3 TimeOut !"});
}

TEST_F(OrcaPageWrite, RefusalsBeforeAnythingIsSent)
{
    editor = Open(0, 0);
    page()->TextOf(8) = "200.0"; // beyond 109.0, as a project may hold it
    page()->UpdateData(FALSE);
    Choose("1");
    Press(8);
    EXPECT_EQ(script.Messages(), QStringList {"Beyond the range !\n00-12 Frequency upper limit (%): 0.1~109.0"});

    // A frequency mode the row has no range for: the drive's own check
    // refuses it, naming the station.
    script.Clear();
    frame.m_nFreqResolution = 2;
    drive.SetRegister(1, 0x001F, 2);
    page()->EditOf(6)->setText("10.0");
    Choose("1");
    Press(6);
    EXPECT_EQ(script.Messages(),
              QStringList {"Station NO: 1 Beyond the range !\n00-08 Communication frequency command: 0.00~400.00"});

    script.Clear();
    frame.m_bLinked = 0;
    Press(9);
    EXPECT_EQ(script.Messages(), QStringList {"It is not connect with inverter."});
    EXPECT_TRUE(script.Dialogs().empty());
    EXPECT_TRUE(Writes().isEmpty());
}

// Each drive takes a page's value by its own settings, read before anything
// is sent, whatever the tool's copies hold: a frequency in its own unit
// (50.00 Hz is 5000 at 0.01 Hz and 500 at 0.1 Hz, and 50.05 Hz is refused
// for the 0.1 Hz drive), 00-01 only while its own 00-02 is 0. The station
// 00-01 was kept from is named at the end; kept from every station, the row
// is read only.
TEST_F(OrcaPageWrite, EachStationTakesTheRowByItsOwnUnitAndRunSource)
{
    drive.SetRegister(2, 0x001F, 1); // station 2 counts in 0.1 Hz
    drive.SetRegister(1, 0x0002, 0);
    drive.SetRegister(2, 0x0002, 3); // station 2 runs by its PLC
    for (const int station : {1, 2})
        drive.SetRegister(station, 0x0001, 0);
    frame.m_nRunSource = 3;
    editor = Open(0, 0);
    EXPECT_FALSE(page()->ComboOf(1)->isEnabled()) << "the list follows the tool's copy";
    const auto requests = [this] {
        QStringList list;
        for (const auto& entry : drive.Log())
            list << QStringLiteral("%1:%2:%3").arg(entry.request[0]).arg(entry.request[1])
                        .arg((entry.request[2] << 8) | entry.request[3], 4, 16, QChar(u'0'));
        return list;
    };
    const struct {
        int row;
        const char* text; // a list: its item
        const char* stations;
        QStringList requests; // "station:function:register"
        QStringList writes;
        QString message;
    } cases[] = {
        {6, "50.00", "1,2", {"1:3:001f", "2:3:001f", "1:6:0008", "2:6:0008"}, {"1:0008=5000", "2:0008=500"},
         "Write successful !"},
        {6, "50.05", "1,2", {"1:3:001f", "2:3:001f"}, {},
         "Station NO: 2 counts frequencies in steps of 0.1 Hz: 00-08 Communication frequency command 50.05 cannot be "
         "sent to it as it is. Nothing was written."},
        {1, "1", "1,2", {"1:3:0002", "2:3:0002", "1:6:0001"}, {"1:0001=1"},
         "Write finished, but these parameters were not written:\nStation NO: 2: 00-01"},
        {1, "1", "2", {"2:3:0002"}, {}, "The parameter is read only."},
        {1, "1", "All", {"1:3:2520", "2:3:2520", "3:3:2520", "1:3:0002", "2:3:0002", "3:3:0002"}, {},
         "Nothing was sent to All Inverter: the linked drives would not all take it alike. These differ from station "
         "1:\nStation NO: 2: 00-02\nWrite to the list of stations instead: each gets its values by its own settings."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " to " << c.stations);
        if (page()->Row(c.row).control == ControlKind::Combo)
            page()->ComboOf(c.row)->setCurrentIndex(QString(c.text).toInt());
        else
            page()->EditOf(c.row)->setText(c.text);
        drive.ClearLog();
        script.Clear();
        Choose(c.stations);
        Press(c.row);
        EXPECT_EQ(requests(), c.requests);
        EXPECT_EQ(Writes(), c.writes);
        EXPECT_EQ(script.Messages(), QStringList {c.message});
    }
    EXPECT_EQ(drive.Register(2, 0x0001), 0);

    // 00-02 written to another station than the pages go by leaves the
    // tool's copy; written to station 1 it moves it, and the list follows.
    page()->ComboOf(2)->setCurrentIndex(0);
    for (const char* stations : {"2", "1"}) {
        script.Clear();
        Choose(stations);
        Press(2);
        EXPECT_EQ(frame.m_nRunSource, *stations == '1' ? 0 : 3) << stations;
    }
    EXPECT_TRUE(page()->ComboOf(1)->isEnabled());
}

// A voltage goes to each drive within the range of its own model's class,
// read before anything is sent: 380.0 V suits the 400 V drive and is
// refused for the 200 V one, naming it and its range.
TEST_F(OrcaPageWrite, EachStationJudgesAVoltageByItsOwnModelsClass)
{
    frame.m_nVoltageClass = 4;
    drive.SetModelIndex(1, 36); // Orca-4005-H3
    drive.SetModelIndex(2, 4);  // Orca-2005-H3
    editor = Open(1, 0);
    CParamPage* volts = editor->Page(0);
    volts->EditOf(2)->setText("380.0"); // 01-03
    for (const char* stations : {"1,2", "2"}) {
        drive.ClearLog();
        script.Clear();
        Choose(stations);
        volts->PressButton(1005 + 2);
        EXPECT_EQ(WriteRequestCount(drive), 0) << stations;
        ASSERT_EQ(script.Messages().size(), 1) << stations;
        EXPECT_TRUE(script.Messages().front().startsWith("Station NO: 2 Beyond the range !\n01-03"));
        EXPECT_TRUE(script.Messages().front().endsWith(": 0.1~255.0")) << script.Messages().front().toStdString();
    }
    script.Clear();
    Choose("1");
    volts->PressButton(1005 + 2);
    EXPECT_EQ(Writes(), QStringList {"1:0103=3800"});
    EXPECT_EQ(script.Messages(), QStringList {"Write successful !"});
}

// The pages' own check refuses only what no drive could take; each station
// judges the text by its own unit, steps and range, before anything is
// sent, and is named with its reason.
TEST_F(OrcaPageWrite, EachStationJudgesAFrequencyByItsOwnStepsAndRange)
{
    frame.m_nFreqResolution = 1; // the pages go by station 1, at 0.1 Hz
    drive.SetRegister(1, 0x001F, 1);
    drive.SetRegister(2, 0x001F, 0);
    editor = Open(5, 1);
    CParamPage* page05 = editor->Page(0);
    const QString name = doc.m_Params[5].entries[1].description.trimmed(); // "05-01 ..." 
    const QString finer = "Station NO: 1 counts frequencies in steps of 0.1 Hz: " + name
                          + " %1 cannot be sent to it as it is. Nothing was written.";
    const struct {
        const char* text;
        const char* stations; // "": refused before the station dialog
        QStringList writes;
        QString message;
    } cases[] = {
        {"12.34", "2", {"2:0501=1234"}, "Write successful !"},
        {"12.34", "1", {}, finer.arg("12.34")},
        {"12.34", "2,1", {}, finer.arg("12.34")},
        {"12.3", "1,2", {"1:0501=123", "2:0501=1230"}, "Write successful !"},
        {"500.0", "2", {}, "Station NO: 2 Beyond the range !\n" + name + ": 0.00~400.00"},
        {"500.05", "", {}, "Beyond the range !\n" + name + ": 0.00~400.00"}, // too high where steps hold it
        {"1500.0", "", {}, "Beyond the range !\n" + name + ": 0.0~1200.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " to " << c.stations);
        page05->EditOf(1)->setText(c.text);
        drive.ClearLog();
        script.Clear();
        if (*c.stations)
            Choose(c.stations);
        page05->PressButton(1005 + 1);
        EXPECT_EQ(Writes(), c.writes);
        EXPECT_EQ(script.Messages(), QStringList {c.message});
        EXPECT_EQ(script.Dialogs().size(), *c.stations ? 1u : 0u) << "the station dialog";
    }
}

TEST_F(OrcaPageWrite, TransmitGroupWritesTheValuesThePagesShow)
{
    doc.m_Params[0].entries[8].value = QStringLiteral("100.0");  // 00-12
    doc.m_Params[0].entries[10].value = QStringLiteral("12.5");  // 00-14, not touched on the page
    editor = Open(0, 0);
    page()->ComboOf(3)->setCurrentIndex(4); // 00-05
    page()->EditOf(8)->setText("55.5");     // 00-12
    Choose("1");
    drive.SetRegister(2, 0x000C, 7);
    editor->PressButton(COrcaGroupDlg::IDC_TRANSMIT_GROUP);
    EXPECT_EQ(script.Messages(), QStringList {"Write successful !"});
    EXPECT_EQ(drive.Register(1, 0x0005), 4);
    EXPECT_EQ(drive.Register(1, 0x000C), 555);
    EXPECT_EQ(drive.Register(1, 0x000E), 125); // as the project holds it
    EXPECT_EQ(drive.Register(2, 0x000C), 7);   // a station not chosen
    EXPECT_EQ(Value(0, 8), "100.0");           // nothing stored
}

TEST_F(OrcaPageWrite, TransmitGroupChecksEveryStationFirstAndShowsOnlyItsOwnError)
{
    drive.SetRunning(2, true);
    editor = Open(0, 0);
    page()->ComboOf(4)->setCurrentIndex(1); // 00-06 apart from 00-05, or the writer skips them
    Choose("1,2,3");
    editor->PressButton(COrcaGroupDlg::IDC_TRANSMIT_GROUP);
    EXPECT_EQ(script.Messages(), QStringList {"Station NO: 2 INV is running,please stop it first."});
    EXPECT_TRUE(Writes().isEmpty());
    drive.SetRunning(2, false);

    // A station switched off stops the transmit before any is written.
    drive.SetSwitchedOff(2, true);
    script.Clear();
    editor->PressButton(COrcaGroupDlg::IDC_TRANSMIT_GROUP);
    EXPECT_EQ(script.Messages(), QStringList {"Station NO: 2 TimeOut !"});
    EXPECT_TRUE(Writes().isEmpty());
    drive.SetSwitchedOff(2, false);

    const struct {
        int firstRegister, lastRegister;
        const char* message;
    } failures[] = {
        {0x0007, 0x0007, "Station NO: 2:write parameter group 0 TimeOut !\nStations written whole: 1"}, // a single write
        {0x0005, 0x0006, "Station NO: 2:write parameter group 0 TimeOut !\nStations written whole: 1"},
    };
    for (const auto& f : failures) {
        drive.ClearFaults();
        drive.InjectFault(2, Fault {Fault::NoReply}, f.firstRegister, f.lastRegister);
        drive.SetRegister(3, 0x000C, 0);
        script.Clear();
        frame.m_strError = QStringLiteral("stale");
        editor->PressButton(COrcaGroupDlg::IDC_TRANSMIT_GROUP);
        EXPECT_EQ(script.Messages(), QStringList {f.message});
        EXPECT_NE(drive.Register(1, 0x000C), 0);
        EXPECT_EQ(drive.Register(3, 0x000C), 0);
    }
}

// Transmit Group of group 00 that moves a drive's unit sends 00-31 first:
// a drive falling silent after it holds no frequency under the old unit, and
// the closing message says what the drive was read to hold: one that
// answered 00-31 counts in the new unit, one whose answer was lost may.
TEST_F(OrcaPageWrite, TransmitGroupSendsTheUnitItMovesFirst)
{
    doc.m_Params[0].entries[size_t(orca::EntryOf(0, 8))].value = QStringLiteral("50.00");
    const struct {
        const char* why;
        Fault fault;
        int first; // the register whose request goes unanswered
        QString unitLine;
        int held0008;
    } cases[] = {
        {"silent right after 00-08", Fault {Fault::NoReply}, 0x0009,
         "Station NO: 2 counts frequencies in 0.01 Hz from now on: 00-31 went ahead of the values that count in it, "
         "and the Write stopped before them. Its frequencies (00-08, 00-18, 05-01, ..., any program's F blocks) now "
         "count in that unit: write the parameters again, and the program if the drive holds one.",
         5000},
        {"the answer to 00-31 lost", Fault {.kind = Fault::NoReply, .writesOnly = true}, 0x001F,
         "Station NO: 2 may count frequencies in 0.01 Hz from now on: its 00-31 frame went out and the answer was "
         "lost. If it took it, its frequencies (00-08, 00-18, 05-01, ..., any program's F blocks) count in that unit: "
         "read its 00-31, and if it moved, write the parameters again, and the program if the drive holds one.",
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        drive.SetRegister(2, 0x001F, 1);
        drive.SetRegister(2, 0x0008, 0);
        drive.ClearFaults();
        drive.InjectFault(2, c.fault, c.first, c.first, 1);
        drive.ClearLog();
        script.Clear();
        editor = Open(0, 0);
        page()->ComboOf(4)->setCurrentIndex(1); // 00-06 apart from 00-05
        Choose("2");
        editor->PressButton(COrcaGroupDlg::IDC_TRANSMIT_GROUP);
        EXPECT_EQ(script.Messages(), QStringList {"Station NO: 2:write parameter group 0 TimeOut !\n" + c.unitLine});
        ASSERT_FALSE(Writes().isEmpty());
        EXPECT_EQ(Writes().front(), "2:001f=0");
        EXPECT_EQ(drive.Register(2, 0x001F), 0);
        EXPECT_EQ(drive.Register(2, 0x0008), c.held0008) << "50.00 Hz under 0.01 Hz, or nothing";
    }
}

// Each drive takes the group in its own frequency unit; one whose settings
// cannot be read is named and stops the transmit before any is written.
TEST_F(OrcaPageWrite, TransmitGroupWritesEachStationByItsOwnSettings)
{
    doc.m_Params[6].entries[1].value = QStringLiteral("10.00"); // 06-01, a frequency
    drive.SetRegister(2, 0x001F, 1);                            // station 2 counts in 0.1 Hz
    drive.InjectFault(3, Fault {Fault::NoReply}, 0x0000, 0x001F);
    const std::uint16_t untouched = drive.Register(3, 0x0601);
    editor = Open(6, 0);
    Choose("1,2,3");
    editor->PressButton(COrcaGroupDlg::IDC_TRANSMIT_GROUP);
    EXPECT_TRUE(Writes().isEmpty());
    EXPECT_EQ(script.Messages(), QStringList {"Station 3: its control mode (00-00), run source (00-02) and frequency "
                                              "resolution (00-31) could not be read: TimeOut ! Nothing was written."});

    // All read: all written, and said so.
    drive.ClearFaults();
    script.Clear();
    editor->PressButton(COrcaGroupDlg::IDC_TRANSMIT_GROUP);
    EXPECT_EQ(drive.Register(1, 0x0601), 1000);
    EXPECT_EQ(drive.Register(2, 0x0601), 100);
    EXPECT_EQ(drive.Register(3, 0x0601), 1000);
    EXPECT_NE(untouched, 1000);
    EXPECT_EQ(script.Messages(), QStringList {"Write successful !"});
}

// A value one station's settings refuse stops the transmit before any
// station is written: 10.05 Hz is a frequency at 0.01 Hz, none at 0.1 Hz.
TEST_F(OrcaPageWrite, TransmitGroupChecksEveryStationsValuesBeforeWritingAny)
{
    doc.m_Params[6].entries[1].value = QStringLiteral("10.05"); // 06-01
    drive.SetRegister(2, 0x001F, 1);
    editor = Open(6, 0);
    drive.ClearLog();
    Choose("1,2");
    editor->PressButton(COrcaGroupDlg::IDC_TRANSMIT_GROUP);
    EXPECT_EQ(WriteRequestCount(drive), 0);
    // Refused for station 2's steps, which is why.
    EXPECT_EQ(script.Messages(), QStringList {"Station NO: 2 counts frequencies in steps of 0.1 Hz: 06-01 10.05 cannot "
                                              "be sent to it as it is. Nothing was written."});

    // A text no unit takes is no value of the parameter.
    doc.m_Params[6].entries[1].value = QStringLiteral("10.005");
    editor = Open(6, 0);
    script.Clear();
    Choose("2");
    editor->PressButton(COrcaGroupDlg::IDC_TRANSMIT_GROUP);
    EXPECT_EQ(WriteRequestCount(drive), 0);
    ASSERT_EQ(script.Messages().size(), 1);
    EXPECT_TRUE(script.Messages().front().contains("\"10.005\" is not a valid value")) << script.Messages().front().toStdString();
}

// Each drive takes 00-01 by its own 00-02, read before anything is sent,
// whatever the tool's copy holds; the station it is held back from is named
// at the end, also after a later station failed.
TEST_F(OrcaPageWrite, TransmitGroupSendsTheRunDirectionByEachStationsOwnRunSource)
{
    frame.m_nRunSource = 0;
    drive.SetRegister(1, 0x0002, 3);
    for (const int station : {1, 2})
        drive.SetRegister(station, 0x0001, 0);
    editor = Open(0, 0);
    page()->ComboOf(1)->setCurrentIndex(1); // 00-01
    page()->ComboOf(2)->setCurrentIndex(0); // 00-02
    page()->ComboOf(4)->setCurrentIndex(1); // 00-06 apart from 00-05
    Choose("1,2");
    editor->PressButton(COrcaGroupDlg::IDC_TRANSMIT_GROUP);
    EXPECT_EQ(script.Messages(),
              QStringList {"Write finished, but these parameters were not written:\nStation NO: 1: 00-01"});
    EXPECT_EQ(drive.Register(1, 0x0001), 0);
    EXPECT_EQ(drive.Register(2, 0x0001), 1);
    EXPECT_EQ(drive.Register(1, 0x0002), 0);

    // A broadcast goes by every linked drive's own run source, not the
    // tool's copy; what it held back from all of them is said for every drive.
    frame.m_nRunSource = 0;
    for (const int station : {1, 2, 3})
        drive.SetRegister(station, 0x0002, 3);
    drive.SetRegister(2, 0x0001, 0);
    script.Clear();
    Choose("All");
    editor->PressButton(COrcaGroupDlg::IDC_TRANSMIT_GROUP);
    EXPECT_EQ(script.Messages(),
              (QStringList {kBroadcastConfirm, "Write finished, but these parameters were not written:\n"
                                               "All Inverter: 00-01 held back by 00-02 on stations 1-3"}));
    EXPECT_EQ(drive.Register(2, 0x0001), 0);
    Choose("1,2");

    // Equal 00-05 and 00-06 are said once for the whole transmit, before it.
    page()->ComboOf(4)->setCurrentIndex(page()->ComboOf(3)->currentIndex());
    drive.ClearLog();
    script.Clear();
    editor->PressButton(COrcaGroupDlg::IDC_TRANSMIT_GROUP);
    EXPECT_EQ(script.Messages(),
              (QStringList {"The value of parameter 00-05 and 00-06 can't be same!",
                            "Write finished, but these parameters were not written:\nStation NO: 1: 00-05, 00-06\n"
                            "Station NO: 2: 00-05, 00-06"}));

    // A broadcast is named as the Write dialog names it.
    script.Clear();
    script.AnswerMessageBox(IDOK); // the notice of the equal pair
    Choose("All");
    editor->PressButton(COrcaGroupDlg::IDC_TRANSMIT_GROUP);
    EXPECT_EQ(script.Messages(),
              (QStringList {"The value of parameter 00-05 and 00-06 can't be same!", kBroadcastConfirm,
                            "Write finished, but these parameters were not written:\nAll Inverter: 00-05, 00-06"}));

    // Station 2 falls silent once station 1 is being written: the failure
    // names what was held back from the station written whole.
    drive.SetRegister(1, 0x0002, 3);
    Choose("1,2");
    drive.AddHandler([this](int station, const VirtualDrive::Frame& request) {
        if (station == 1 && request[1] != 0x03)
            drive.SetSwitchedOff(2, true);
        return std::optional<VirtualDrive::Frame>();
    });
    script.Clear();
    editor->PressButton(COrcaGroupDlg::IDC_TRANSMIT_GROUP);
    EXPECT_EQ(script.Messages(),
              (QStringList {"The value of parameter 00-05 and 00-06 can't be same!",
                            "Station NO: 2:write parameter group 0 TimeOut !\nStations written whole: 1\n"
                            "On the stations written whole, these parameters were not written:\n"
                            "Station NO: 1: 00-01, 00-05, 00-06"}));
}

const QString kJudgedAgain = QStringLiteral(
    "Nothing was sent: while the last message was shown, these drives changed what the write was judged by:\n%1\n"
    "The write is judged again by what they hold now.");

// A drive changed while a broadcast's confirmation is shown is never sent
// to as it was: the row's button and Transmit Group send nothing, name
// what moved, judge again by what the drives hold and ask again.
TEST_F(OrcaPageWrite, ABroadcastIsJudgedAgainAfterItsConfirmation)
{
    const auto everyUnit = [this](int unit) {
        for (const int station : {1, 2, 3})
            drive.SetRegister(station, 0x001F, std::uint16_t(unit));
    };
    const QString moved = kJudgedAgain.arg("Station NO: 1: 00-31\nStation NO: 2: 00-31\nStation NO: 3: 00-31");
    int changesBeforeAskedAgain = -1;
    const auto askAgainAfterUnitMoves = [&] {
        AnswerWriteStations(script, "All");
        script.AnswerMessageBox(IDOK, [&] { everyUnit(1); });
        script.AnswerMessageBox(IDOK); // what moved
        script.AnswerMessageBox(IDOK, [&] { changesBeforeAskedAgain = WriteRequestCount(drive); });
    };

    // 00-08 45.5 Hz: 4550 at 0.01 Hz, 455 once the drives count in 0.1 Hz.
    editor = Open(0, 0);
    page()->EditOf(6)->setText("45.5");
    drive.ClearLog();
    askAgainAfterUnitMoves();
    Press(6);
    EXPECT_EQ(script.Messages(), (QStringList {kBroadcastConfirm, moved, kBroadcastConfirm, "Write successful !"}));
    EXPECT_EQ(changesBeforeAskedAgain, 0);
    EXPECT_EQ(Writes(), QStringList {"0:0008=455"});
    for (const int station : {1, 2, 3})
        EXPECT_EQ(drive.Register(station, 0x0008), 455) << station;

    // 45.55 Hz no drive counting in 0.1 Hz holds: refused once what moved is said.
    everyUnit(0);
    page()->EditOf(6)->setText("45.55");
    drive.ClearLog();
    script.Clear();
    AnswerWriteStations(script, "All");
    script.AnswerMessageBox(IDOK, [&] { everyUnit(1); });
    Press(6);
    ASSERT_EQ(script.Messages().size(), 3);
    EXPECT_EQ(script.Messages().mid(0, 2), (QStringList {kBroadcastConfirm, moved}));
    EXPECT_TRUE(script.Messages()[2].startsWith("Station NO: 1 counts frequencies in steps of 0.1 Hz:"))
        << script.Messages()[2].toStdString();
    EXPECT_EQ(WriteRequestCount(drive), 0);

    // Transmit Group of group 05: 05-01 50.00 Hz goes as 500 at 0.1 Hz.
    everyUnit(0);
    doc.m_Params[5].entries[size_t(orca::EntryOf(5, 1))].value = QStringLiteral("50.00");
    editor = Open(5, 0);
    drive.ClearLog();
    script.Clear();
    askAgainAfterUnitMoves();
    editor->PressButton(COrcaGroupDlg::IDC_TRANSMIT_GROUP);
    EXPECT_EQ(script.Messages(), (QStringList {kBroadcastConfirm, moved, kBroadcastConfirm, "Write successful !"}));
    EXPECT_EQ(changesBeforeAskedAgain, 0);
    for (const int station : {1, 2, 3})
        EXPECT_EQ(drive.Register(station, 0x0501), 500) << station;
}

// Transmit Group of group 00 that moves a drive's unit leaves the drive's
// other frequencies under the new one: the closing message names it. The
// frames follow a read made after the equal 00-05 and 00-06 notice: a run
// source changed while it was shown is said, and 00-01 is held back by it.
TEST_F(OrcaPageWrite, TransmitGroupOfGroup00NamesTheUnitItMovesAndFollowsItsNotice)
{
    const QString movedUnit = QStringLiteral(
        "Station NO: 2 counts frequencies in 0.01 Hz from now on: 00-31 went with group 00 alone. Its other frequencies "
        "(05-01, ..., any program's F blocks) now count in that unit: write the other groups again, and the program "
        "if the drive holds one.");
    drive.SetRegister(2, 0x001F, 1);
    for (const int station : {1, 2})
        drive.SetRegister(station, 0x0002, 0);
    editor = Open(0, 0);
    page()->ComboOf(1)->setCurrentIndex(1); // 00-01
    page()->ComboOf(2)->setCurrentIndex(0); // 00-02
    page()->ComboOf(4)->setCurrentIndex(1); // 00-06 apart from 00-05
    Choose("1,2");
    editor->PressButton(COrcaGroupDlg::IDC_TRANSMIT_GROUP);
    EXPECT_EQ(script.Messages(), QStringList {"Write successful !\n" + movedUnit});
    EXPECT_EQ(drive.Register(2, 0x001F), 0);

    drive.SetRegister(2, 0x001F, 1);
    drive.SetRegister(1, 0x0001, 0);
    page()->ComboOf(4)->setCurrentIndex(page()->ComboOf(3)->currentIndex());
    script.Clear();
    script.AnswerMessageBox(IDOK, [this] { drive.SetRegister(1, 0x0002, 3); }); // the notice
    editor->PressButton(COrcaGroupDlg::IDC_TRANSMIT_GROUP);
    EXPECT_EQ(script.Messages(),
              (QStringList {"The value of parameter 00-05 and 00-06 can't be same!", kJudgedAgain.arg("Station NO: 1: 00-02"),
                            "Write finished, but these parameters were not written:\nStation NO: 1: 00-01, 00-05, "
                            "00-06\nStation NO: 2: 00-05, 00-06\n" + movedUnit}));
    EXPECT_EQ(drive.Register(1, 0x0002), 0) << "the project's 00-02 went";
    EXPECT_EQ(drive.Register(1, 0x0001), 0) << "held back by the 00-02 the drive had";
}

// What a broadcast of group 00 says of a drive's unit is what its
// read-back found: a drive holding the new unit counts in it; a silent one
// may; one found without it is named only where it holds frequencies the
// group sent, with what they mean in the unit it kept.
TEST_F(OrcaPageWrite, ABroadcastOfGroup00SaysOfEachUnitWhatTheReadBackFound)
{
    doc.m_Params[0].entries[size_t(orca::EntryOf(0, 8))].value = QStringLiteral("50.00");
    doc.m_Params[0].entries[size_t(orca::EntryOf(0, 18))].value = QStringLiteral("0.00"); // means 0 Hz in any unit
    BroadcastDropout dropout(drive);
    const QString notHeld = QStringLiteral("Write finished, but these parameters were not written:\nStation NO: 2: ");
    const QString holding = QStringLiteral("\nStations written whole: 1,3");
    const struct {
        const char* why;
        std::function<void()> drop;
        QString start;    // of the closing message
        QString unitLine; // the last line, of station 2's unit; empty: none
    } cases[] = {
        {"every drive holds it", [] {}, "Write successful !",
         "Station NO: 2 counts frequencies in 0.01 Hz from now on: 00-31 went with group 00 alone. Its other "
         "frequencies (05-01, ..., any program's F blocks) now count in that unit: write the other groups again, "
         "and the program if the drive holds one."},
        {"station 2 silent from the first frame", [&] { dropout.Drop(2, 1, 0); }, "Station NO: 2 TimeOut !" + holding,
         "Station NO: 2 may count frequencies in 0.01 Hz from now on: 00-31 went to All Inverter and could not be "
         "read back from it. If it took it, its frequencies (00-08, 00-18, 05-01, ..., any program's F blocks) count "
         "in that unit: read its 00-31, and if it moved, write the parameters again, and the program if the drive "
         "holds one."},
        // 00-08 50.00 Hz went as 5000: 500.0 Hz at 0.1 Hz.
        {"station 2 missing the frames with 00-31", [&] { dropout.DropCarrying(2, 0x001F); }, notHeld + "00-31",
         "Station NO: 2 did not take 00-31 and still counts frequencies in 0.1 Hz: the frequencies sent after it "
         "that it holds count in that unit and mean 00-08 500.0 Hz. Write them again."},
        {"station 2 missing every frame", [&] { dropout.Drop(2, 1, 1000); }, notHeld, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        for (const int station : {1, 2, 3})
            drive.SetRegister(station, 0x001F, station == 2 ? 1 : 0);
        drive.SetRegister(2, 0x0008, 0);
        drive.SetRegister(2, 0x0012, 0); // the 0 Hz the group sends
        script.Clear();
        editor = Open(0, 0);
        page()->ComboOf(4)->setCurrentIndex(1); // 00-06 apart from 00-05
        c.drop();
        Choose("All");
        editor->PressButton(COrcaGroupDlg::IDC_TRANSMIT_GROUP);
        dropout.End();
        ASSERT_EQ(script.Messages().size(), 2);
        const QString closing = script.Messages().back();
        EXPECT_TRUE(closing.startsWith(c.start)) << closing.toStdString();
        const QString last = closing.split(u'\n').last();
        if (c.unitLine.isEmpty())
            EXPECT_FALSE(last.contains(" frequencies in ")) << closing.toStdString();
        else
            EXPECT_TRUE(last.startsWith(c.unitLine)) << closing.toStdString();
    }
}

const QString kUnitMovedByRow = QStringLiteral(
    "Station NO: %1 counts frequencies in 0.1 Hz from now on: 00-31 was written alone. Its frequencies (00-08, 00-18, "
    "05-01, ..., any program's F blocks) now count in that unit: write the parameters again, and the program if the "
    "drive holds one.");
const QString kUnitMaybeMoved = QStringLiteral(
    "Station NO: %1 may count frequencies in 0.1 Hz from now on: its 00-31 frame went out and the answer was lost. If "
    "it took it, its frequencies (00-08, 00-18, 05-01, ..., any program's F blocks) count in that unit: read its 00-31, "
    "and if it moved, write the parameters again, and the program if the drive holds one.");

// 00-31's own button moves a drive's unit under the frequencies it holds
// (6.1 Hz at 0.1 Hz reads 0.61 Hz at 0.01 Hz): the closing message, done or
// stopped, names each station it moved, and one whose frame went
// unanswered as one that may have moved; one already counting so is not.
TEST_F(OrcaPageWrite, TheUnitRowNamesEveryStationItMoved)
{
    SilenceAfter silence(drive, 3, 0x001F);
    const struct {
        const char* why;
        int answered; // requests to station 3's 00-31 answered (0: all)
        QString message;
    } cases[] = {
        {"written whole", 0, "Write successful !\n" + kUnitMovedByRow.arg(1) + u'\n' + kUnitMovedByRow.arg(3)},
        {"station 3 silent at its frame", 1,
         "Station NO: 3 TimeOut !\nStations written whole: 1,2\n" + kUnitMovedByRow.arg(1) + u'\n' + kUnitMaybeMoved.arg(3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        drive.SetSwitchedOff(3, false);
        for (const int station : {1, 2, 3})
            drive.SetRegister(station, 0x001F, station == 2 ? 1 : 0);
        silence.Arm(c.answered);
        editor = Open(0, 0);
        auto [unitPage, unitRow] = Shown(0x001F);
        unitPage->ComboOf(unitRow)->setCurrentIndex(1);
        script.Clear();
        Choose("1,2,3");
        unitPage->PressButton(unitPage->ButtonIdOf(unitRow));
        EXPECT_EQ(script.Messages(), QStringList {c.message});
        EXPECT_EQ(drive.Register(1, 0x001F), 1);
    }
    drive.SetSwitchedOff(3, false);
}

// 00-31's button to All Inverter says of each drive's unit what its
// read-back found: a drive that missed the frame is named as not written,
// never as counting in the new unit; a silent one may.
TEST_F(OrcaPageWrite, TheUnitRowToAllInverterSaysWhatTheReadBackFound)
{
    BroadcastDropout dropout(drive);
    const QString unread = QStringLiteral(
        "Station NO: 3 may count frequencies in 0.1 Hz from now on: 00-31 went to All Inverter and could not be read "
        "back from it. If it took it, its frequencies (00-08, 00-18, 05-01, ..., any program's F blocks) count in that "
        "unit: read its 00-31, and if it moved, write the parameters again, and the program if the drive holds one.");
    const struct {
        const char* why;
        int from, to; // station 3 misses broadcast frames from..to-1 (0: none; to 0: off for good)
        QString message;
    } cases[] = {
        {"every drive holds it", 0, 0, "Write successful !\n" + kUnitMovedByRow.arg(1) + u'\n' + kUnitMovedByRow.arg(3)},
        {"station 3 missed the frame", 1, 2,
         "Write finished, but these parameters were not written:\nStation NO: 3: 00-31\nStations written whole: 1,2\n"
             + kUnitMovedByRow.arg(1)},
        {"station 3 silent from the frame", 1, 0,
         "Station NO: 3 TimeOut !\nStations written whole: 1,2\n" + kUnitMovedByRow.arg(1) + u'\n' + unread},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        for (const int station : {1, 2, 3})
            drive.SetRegister(station, 0x001F, station == 2 ? 1 : 0);
        editor = Open(0, 0);
        auto [unitPage, unitRow] = Shown(0x001F);
        unitPage->ComboOf(unitRow)->setCurrentIndex(1);
        script.Clear();
        if (c.from)
            dropout.Drop(3, c.from, c.to);
        Choose("All");
        unitPage->PressButton(unitPage->ButtonIdOf(unitRow));
        dropout.End();
        EXPECT_EQ(script.Messages(), (QStringList {kBroadcastConfirm, c.message}));
    }
}

// The tool's frequency unit follows the 00-31 a page writes to the station
// the pages go by: the frequency rows then go by 0.1 Hz and refuse what a
// drive counting so cannot hold.
TEST_F(OrcaPageWrite, TheUnitAPageWritesIsTheOneThePagesGoBy)
{
    editor = Open(0, 0);
    auto [unitPage, unitRow] = Shown(0x001F);
    unitPage->ComboOf(unitRow)->setCurrentIndex(1);
    // Another station's unit is its own: the pages still go by station 1.
    Choose("2");
    unitPage->PressButton(unitPage->ButtonIdOf(unitRow));
    EXPECT_EQ(drive.Register(2, 0x001F), 1);
    EXPECT_EQ(frame.m_nFreqResolution, 0);
    script.Clear();
    Choose("1");
    unitPage->PressButton(unitPage->ButtonIdOf(unitRow));
    EXPECT_EQ(script.Messages(), QStringList {"Write successful !\n" + kUnitMovedByRow.arg(1)});
    EXPECT_EQ(drive.Register(1, 0x001F), 1);
    EXPECT_EQ(frame.m_nFreqResolution, 1);

    // The open pages' ranges follow at once: 00-08 takes 0.0~1200.0 in
    // steps of 0.1 Hz.
    constexpr int k0008Range = 1075;
    EXPECT_EQ(page()->GetDlgItemText(k0008Range), "0.0~1200.0");
    for (const auto& [text, write] : {std::pair {"50.05", ""}, std::pair {"500.0", "1:0008=5000"}}) {
        SCOPED_TRACE(text);
        page()->EditOf(6)->setText(QString::fromLatin1(text));
        drive.ClearLog();
        script.Clear();
        Choose("1");
        Press(6);
        EXPECT_EQ(Writes(), *write ? QStringList {QString::fromLatin1(write)} : QStringList {});
        ASSERT_EQ(script.Messages().size(), 1);
        EXPECT_EQ(script.Messages().front(),
                  *write ? QStringLiteral("Write successful !")
                         : "Station NO: 1 counts frequencies in steps of 0.1 Hz: "
                               + doc.m_Params[0].entries[size_t(EntryOf(0x0008))].description.trimmed()
                               + " 50.05 cannot be sent to it as it is. Nothing was written.");
    }

    editor = Open(0, 0);
    auto [jogPage, jogRow] = Shown(0x0012); // 00-18
    for (const auto& [text, write] : {std::pair {"7.55", ""}, std::pair {"7.5", "1:0012=75"}}) {
        SCOPED_TRACE(text);
        jogPage->EditOf(jogRow)->setText(QString::fromLatin1(text));
        drive.ClearLog();
        script.Clear();
        Choose("1");
        jogPage->PressButton(jogPage->ButtonIdOf(jogRow));
        EXPECT_EQ(Writes(), *write ? QStringList {QString::fromLatin1(write)} : QStringList {});
        ASSERT_EQ(script.Messages().size(), 1);
        EXPECT_EQ(script.Messages().front() == "Write successful !", *write != 0) << script.Messages().front().toStdString();
    }
}

} // namespace
