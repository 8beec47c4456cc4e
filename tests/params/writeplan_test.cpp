// The write plan of a row's button, step by step, and rows found by their
// own control ids, on a page of the fake family.
#include "fakefamily.h"
#include "params/paramlabel.h"
#include "params/parampage.h"
#include "testing/modalscript.h"

#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>

namespace {

using S = WriteStep;

// Read-only rows of a page that refuses them right after the station dialog,
// without the lock check.
constexpr WritePlan kRefuseAfterDialog = Plan({S::Exchange, S::Stations, S::ReadOnly});

// The rows share the range 0.0 to 10.0 with one decimal, so 1.0 goes out as 10 and 10.1 is
// refused. They differ in what the steps have to judge: nothing special, a drive that must be
// stopped, read-only, read-only under a plan of its own, and control ids of its own. The cases
// name rows by index, so a new row belongs at the end.
constexpr ParamRow kRows[] = {
    DecimalRow(0x0400, 1034, Limits {0.0, 10.0, 1}),                                   // 0
    DecimalRow(0x0401, 1035, Limits {0.0, 10.0, 1}).NeedsStop(),                       // 1
    DecimalRow(0x0402, 1036, Limits {0.0, 10.0, 1}).ReadOnly(),                        // 2
    DecimalRow(0x0403, 1037, Limits {0.0, 10.0, 1}).ReadOnly().WritesBy(kRefuseAfterDialog), // 3
    DecimalRow(0x0404, 1043, Limits {0.0, 10.0, 1}).Ids(1031, 1027),                   // 4: ids of its own
};

// Holds one fake family and a page over kRows. The family logs what it is asked and sent, and the
// tests compare that log whole, so an extra step, a missing one or a changed order fails just as a
// wrong value does.
class WritePlans : public ::testing::Test {
protected:
    void SetUp() override
    {
        // One text for each of the five rows, in row order; the case tables copy them into their
        // own families.
        family.values = {"1.0", "1.0", "1.0", "1.0", "1.0"};
        // Matches the one decimal of the rows' limits; the text 1.0 then shows in the logs as 10.
        for (const ParamRow& row : kRows)
            family.decimals[row.reg] = 1;
        // The page takes its texts from the family, so the family has to be filled first.
        page.Create();
    }

    // Answers the message boxes in place of a user and keeps their texts for comparison.
    ModalScript script;
    // Declared before the page, which works on this very object: members are built in this order
    // and destroyed in reverse.
    FakeFamily family;
    CParamPage page {PageDef {900, 4, 0, 0, kRows}, family};
};

// The cases show this plan judging the value before the dialog, then asking the locks of the
// chosen stations, then their states, and writing last.
constexpr WritePlan kOrca = FakeFamily::kPlan;
// The question before a broadcast's first frame, naming the linked stations.
const QString kPlanConfirm = QStringLiteral(
    "All Inverter: the frames go to every drive on the line. They were judged by the linked stations 1-3; any other "
    "drive on the line takes the same frames without being judged.\nOK sends them; Cancel sends nothing.");
// ReadOnly comes after Lock here, so a read-only row still has the station's lock read before it
// is refused. kRefuseAfterDialog has no Lock step and ends with the dialog.
constexpr WritePlan kValueFirst = Plan({S::Exchange, S::Value, S::Stations, S::Lock, S::ReadOnly, S::Running, S::Send});
// Without a Lock step the log goes from the dialog straight to the state. First means first in the
// chosen order: of stations 3 and 1, the frame goes to 3.
constexpr WritePlan kFirstOnly = Plan({S::Exchange, S::Value, S::Stations, S::Running, S::Send}).FirstStationOnly();
// Checks takes lock and state together, station by station: lock 1, state 1, lock 2, state 2.
// Separate steps would give both locks, then both states. EveryRow also reads the state for a row
// that is free to run; a running drive still takes that row, but one that does not answer refuses
// it.
constexpr WritePlan kEveryRow = Plan({S::Exchange, S::Value, S::Stations, S::Checks, S::ReadOnly, S::Send}).RunState(RunCheck::EveryRow);
// With no state read, even a row that needs a stopped drive is written to a running one.
constexpr WritePlan kNoRunState = Plan({S::Exchange, S::Value, S::Stations, S::Lock, S::Send}).RunState(RunCheck::None);
// A plan that asks for stations first, as no family's does now.
constexpr WritePlan kValueLast = Plan({S::Exchange, S::Stations, S::Lock, S::Running, S::Value, S::Send});

// Judging is finished before sending starts, so one station can hold back the others: with 1, 2
// and 3 chosen and 2 locked, the log ends at lock 2 without a write. Once frames go out, a failure
// can only stop the rest: if 2 fails, 1 stays written, 3 gets nothing, and the message tells which
// stations were written whole.
TEST_F(WritePlans, StepsRunInThePlansOrderAndTheFirstRefusalEndsTheWrite)
{
    using RunState = FamilyPolicy::RunState;
    const QString ok = QStringLiteral("Write successful !");
    const QString running = QStringLiteral("INV is running,please stop it first.");
    // The same text is expected whether the value is refused before the dialog or after it.
    const QString refused = QStringLiteral("Beyond the range !\n00-00 Row: 0.0~10.0");
    const struct {
        const char* what;
        const WritePlan* plan;
        int row;
        // What the dialog hands back. Station 0 is the broadcast and an empty list a cancelled
        // dialog. The order counts: {1, 3, 2} is asked and written as 1, 3, 2.
        std::vector<int> stations;
        // Changes the fake drives before the page exists; left empty where they keep their
        // defaults.
        std::function<void(FakeFamily&)> drive;
        const char* held; // the row's text, as a project may hold it; nullptr: "1.0"
        // An entry such as "write 3:0401=10" gives the station, the register in hex and the raw
        // value.
        QStringList log;
        QStringList messages;
        // The default lets a case leave this out; only the broadcast asks a question here.
        std::vector<int> answers {}; // of the boxes that ask
    } cases[] = {
        {"every station is asked before any is written", &kOrca, 1, {1, 3}, {}, nullptr,
         {"dialog", "lock 1", "lock 3", "state 1", "state 3", "write 1:0401=10", "write 3:0401=10"}, {ok}},
        {"a broadcast: every linked drive is asked, confirmed, one request goes", &kOrca, 1, {0}, {}, nullptr,
         {"dialog", "lock 1", "lock 2", "lock 3", "state 1", "state 2", "state 3", "write 0:0401=10"}, {kPlanConfirm, ok},
         {IDOK}},
        {"a running drive refuses every station", &kOrca, 1, {1, 3},
         [](FakeFamily& f) { f.runStates[3] = RunState::Running; }, nullptr,
         {"dialog", "lock 1", "lock 3", "state 1", "state 3"}, {running}},
        {"a state that cannot be read refuses", &kOrca, 1, {1},
         [](FakeFamily& f) { f.runStates[1] = RunState::Unknown; }, nullptr,
         {"dialog", "lock 1", "state 1"}, {"TimeOut !"}},
        {"a locked station refuses every station", &kOrca, 0, {1, 2, 3},
         [](FakeFamily& f) { f.locked = {2}; }, nullptr, {"dialog", "lock 1", "lock 2"}, {"Station 2 is locked."}},
        {"a row free to run reads no state", &kOrca, 0, {1}, {}, nullptr, {"dialog", "lock 1", "write 1:0400=10"}, {ok}},
        {"a refused value asks for no station and reads nothing", &kOrca, 0, {1}, {}, "10.1", {}, {refused}},
        {"a value checked after the dialog", &kValueLast, 0, {1}, {}, "10.1", {"dialog", "lock 1"}, {refused}},
        // One message: the failure, then the stations written whole.
        {"a failed write stops the rest", &kOrca, 0, {1, 2, 3},
         [](FakeFamily& f) { f.replies[2] = {2, 0, 0}; }, nullptr,
         {"dialog", "lock 1", "lock 2", "lock 3", "write 1:0400=10", "write 2:0400=10"},
         {"Station NO: 2 failed\nStations written whole: 1"}},
        {"a failed first write: none written whole", &kOrca, 0, {1, 2, 3},
         [](FakeFamily& f) { f.replies[1] = {2, 0, 0}; }, nullptr,
         {"dialog", "lock 1", "lock 2", "lock 3", "write 1:0400=10"}, {"Station NO: 1 failed\nNo station was written whole."}},
        {"a failure without a text names the stations written", &kOrca, 0, {1, 3, 2},
         [](FakeFamily& f) { f.replies[2] = {9, 0, 0}; }, nullptr,
         {"dialog", "lock 1", "lock 3", "lock 2", "write 1:0400=10", "write 3:0400=10", "write 2:0400=10"},
         {"Stations written whole: 1,3"}},
        {"one station: the failure alone", &kOrca, 0, {2},
         [](FakeFamily& f) { f.replies[2] = {2, 0, 0}; }, nullptr, {"dialog", "lock 2", "write 2:0400=10"},
         {"Station NO: 2 failed"}},
        {"one station, a failure without a text: nothing to say", &kOrca, 0, {2},
         [](FakeFamily& f) { f.replies[2] = {9, 0, 0}; }, nullptr, {"dialog", "lock 2", "write 2:0400=10"}, {}},
        {"a cancelled dialog ends silently", &kOrca, 0, {}, {}, nullptr, {"dialog"}, {}},
        {"value first: a refused value asks for no station", &kValueFirst, 0, {1}, {}, "10.1", {}, {refused}},
        {"value first: read-only after the lock", &kValueFirst, 2, {1}, {}, nullptr, {"dialog", "lock 1"},
         {"The parameter is read only."}},
        {"a row's own plan: read-only right after the dialog", &kOrca, 3, {1}, {}, nullptr, {"dialog"},
         {"The parameter is read only."}},
        {"the first station only", &kFirstOnly, 1, {3, 1}, {}, nullptr, {"dialog", "state 3", "write 3:0401=10"}, {ok}},
        {"every row reads the state; a free row goes to a running drive", &kEveryRow, 0, {1, 2},
         [](FakeFamily& f) { f.runStates[2] = RunState::Running; }, nullptr,
         {"dialog", "lock 1", "state 1", "lock 2", "state 2", "write 1:0400=10", "write 2:0400=10"}, {ok}},
        {"station by station, a stop row refuses a running drive", &kEveryRow, 1, {1, 2},
         [](FakeFamily& f) { f.runStates[2] = RunState::Running; }, nullptr,
         {"dialog", "lock 1", "state 1", "lock 2", "state 2"}, {running}},
        {"every row: a drive that does not answer refuses every station, a free row too", &kEveryRow, 0, {1, 2},
         [](FakeFamily& f) { f.runStates[2] = RunState::Unknown; }, nullptr,
         {"dialog", "lock 1", "state 1", "lock 2", "state 2"}, {"TimeOut !"}},
        {"no run state at all", &kNoRunState, 1, {1}, [](FakeFamily& f) { f.runStates[1] = RunState::Running; },
         nullptr, {"dialog", "lock 1", "write 1:0401=10"}, {ok}},
        {"not linked: nothing else", &kOrca, 0, {1}, [](FakeFamily& f) { f.linked = false; }, nullptr, {},
         {"It is not connect with inverter."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own family, so a lock, a reply or a log entry cannot carry over into
        // the next one.
        FakeFamily fresh;
        fresh.values = family.values;
        fresh.decimals = family.decimals;
        // Calling an empty std::function throws, so cases without a change skip it.
        if (c.drive)
            c.drive(fresh);
        fresh.plan = c.plan;
        fresh.stations = c.stations;
        CParamPage casePage {PageDef {900, 4, 0, 0, kRows}, fresh};
        casePage.Create();
        // The text goes straight into the row, past the edit. UpdateData(FALSE) then copies it to
        // the edit, because a press takes up what the edit shows and could bring back the old 1.0.
        if (c.held) {
            casePage.TextOf(c.row) = c.held;
            casePage.UpdateData(FALSE);
        }
        // Unlike the family, the script is shared by the cases, so earlier messages must go before
        // the press.
        script.Clear();
        for (const int answer : c.answers)
            script.AnswerMessageBox(answer);
        // This sum holds for rows 0 to 3; row 4 has button 1031.
        casePage.PressButton(1005 + c.row);
        EXPECT_EQ(fresh.log, c.log);
        EXPECT_EQ(script.Messages(), c.messages);
    }
}

// The plan given in the page's definition is used although the family has its own. Its value step
// rewrites the row's text in the form that is sent, so 2.50 becomes 2.5 and goes out as 25.
TEST_F(WritePlans, APagesPlanStandsInForTheFamilysAndTheValueStepTakesTheWriteFormat)
{
    const PageDef def {900, 4, 0, 0, kRows, {}, &kValueFirst};
    CParamPage own {def, family};
    own.Create();
    own.TextOf(0) = "2.50"; // a zero beyond the row's decimal, as a project may hold it
    own.UpdateData(FALSE);
    own.PressButton(1005);
    EXPECT_EQ(family.log, QStringList({"dialog", "lock 1", "write 1:0400=25"}));
    EXPECT_EQ(own.TextOf(0), "2.5"); // in the write format
    EXPECT_EQ(own.EditOf(0)->text(), "2.50"); // the edit shows it at the next refresh

    // A digit the row does not keep is refused before anything, never rounded.
    family.log.clear();
    own.TextOf(0) = "2.25";
    own.UpdateData(FALSE);
    script.Clear();
    own.PressButton(1005);
    EXPECT_EQ(family.log, QStringList {});
    // The refusal quotes the range although 2.25 lies inside it: the extra digit is what fails.
    EXPECT_EQ(script.Messages(), QStringList {"Beyond the range !\n00-00 Row: 0.0~10.0"});
}

TEST_F(WritePlans, RowsAreFoundByTheirOwnIds)
{
    // Row 4 has button 1031 and label 1027 in place of 1009 and 1019.
    EXPECT_EQ(page.RowOfButton(1031), 4);
    // Ids of its own replace the usual ones and do not add to them, so the usual button id finds
    // no row.
    EXPECT_EQ(page.RowOfButton(1009), -1);
    // The edit's id comes from DecimalRow and is untouched by Ids.
    EXPECT_EQ(page.RowOfControl(1043), 4);
    EXPECT_EQ(page.ButtonOf(4), page.GetDlgItem(1031));
    EXPECT_EQ(page.LabelOf(4), page.GetDlgItem(1027));
    EXPECT_EQ(page.GetDlgItem(1019), nullptr);
    EXPECT_EQ(page.LabelOf(4)->text(), "00-04 Row");

    page.PressButton(1031);
    page.PressButton(1026); // no row's button: nothing
    EXPECT_EQ(family.log, QStringList({"dialog", "lock 1", "write 1:0404=10"}));
    // An id that belongs to no row is reported with FALSE, and the count below shows that nothing
    // more was written.
    EXPECT_EQ(page.WriteParam(1026, "5.0", 1), FALSE);
    EXPECT_EQ(family.writes.size(), 1u);

    page.m_nSelEntry = 4;
    page.resize(700, 400);
    // grab() renders the page without showing it, so the highlight is checked after a paint with
    // row 4 selected.
    page.grab();
    EXPECT_TRUE(page.LabelOf(4)->IsHighlighted());
}

// The row's limit of 7000 would let both values through; the register's 16 bits decide. 6553.5 is
// 65535 in tenths and fits, while 6553.6 would be 65536, one too many.
TEST_F(WritePlans, AValueTheFamilyCannotHoldIsRefusedBeforeAnythingIsSent)
{
    // 6553.5 is the largest tenths a register holds.
    constexpr ParamRow wide[] = {DecimalRow(0x0400, 1034, Limits {0.0, 7000.0, 1})};
    CParamPage own {PageDef {900, 4, 0, 0, wide, {}, &kValueFirst}, family};
    own.Create();
    // Set in the edit alone: the press itself brings the text into the row.
    own.EditOf(0)->setText("6553.5");
    own.PressButton(1005);
    own.EditOf(0)->setText("6553.6");
    own.PressButton(1005);
    // Two presses but one dialog, because this plan judges the value before it asks for stations.
    EXPECT_EQ(family.log, QStringList({"dialog", "lock 1", "write 1:0400=65535"}));
    EXPECT_EQ(script.Messages(), QStringList({"Write successful !", "Beyond the range !\n00-00 Row: 0.0~7000.0"}));
}


// A broadcast reaches every drive on the line: every linked drive answers
// before the first frame, whatever the row asks of it, and the user is told
// which drives it was judged by before it goes.
TEST_F(WritePlans, ABroadcastIsJudgedByEveryLinkedDriveAndConfirmedBeforeItsFrame)
{
    using RunState = FamilyPolicy::RunState;
    // Writable only while register 0x0002 reads zero, which adds one read per drive after the
    // locks and states.
    constexpr ParamRow kRunCommand[] = {DecimalRow(0x0001, 1034, Limits {0.0, 10.0, 1}).OnlyWhileZero(0x0002)};
    // Row 0 is free to run, and for a single station its state is not read. As a broadcast it
    // still has the states of stations 1, 2 and 3 read.
    const struct {
        const char* what;
        int row; // of kRows; -1: the run command row
        std::function<void(FakeFamily&)> drive;
        // Empty where the write is refused before the question comes up.
        std::vector<int> answers;
        QStringList log;
        QStringList messages;
    } cases[] = {
        {"a row free of settings asks every drive; one silent: nothing sent, named", 0,
         [](FakeFamily& f) { f.runStates[3] = RunState::Unknown; }, {},
         {"dialog", "lock 1", "lock 2", "lock 3", "state 1", "state 2", "state 3"}, {"TimeOut !"}},
        {"every drive answers: asked, then one frame", 0, {}, {IDOK},
         {"dialog", "lock 1", "lock 2", "lock 3", "state 1", "state 2", "state 3", "write 0:0400=10"},
         {kPlanConfirm, "Write successful !"}},
        {"Cancel sends nothing", 0, {}, {IDCANCEL},
         {"dialog", "lock 1", "lock 2", "lock 3", "state 1", "state 2", "state 3"}, {kPlanConfirm}},
        {"a row every drive's setting holds back names the drives and the setting", -1,
         [](FakeFamily& f) {
             // Registers are kept per station, so each linked drive needs its own non-zero
             // setting; the message folds the three into 1-3.
             for (const int s : {1, 2, 3})
                 f.registers[{s, 0x0002}] = 1;
         },
         {}, {"dialog", "lock 1", "lock 2", "lock 3", "state 1", "state 2", "state 3", "read 1:0002", "read 2:0002", "read 3:0002"},
         {"The parameter is read only.\n0: 04-01 held back by 00-02 on stations 1-3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeFamily fresh;
        fresh.values = family.values;
        fresh.decimals = family.decimals;
        // The fixture fills in decimals for kRows only, and this register is not among them.
        fresh.decimals[0x0001] = 1;
        if (c.drive)
            c.drive(fresh);
        fresh.stations = {0};
        // Arrays of different lengths are different types, so both arms become spans to give the
        // conditional one type.
        CParamPage casePage {PageDef {900, 4, 0, 0, c.row < 0 ? std::span<const ParamRow>(kRunCommand) : std::span<const ParamRow>(kRows)}, fresh};
        casePage.Create();
        script.Clear();
        for (const int answer : c.answers)
            script.AnswerMessageBox(answer);
        // The run command page has a single row, so -1 becomes row 0 with button 1005.
        casePage.PressButton(1005 + std::max(c.row, 0));
        EXPECT_EQ(fresh.log, c.log);
        EXPECT_EQ(script.Messages(), c.messages);
    }
}

} // namespace
