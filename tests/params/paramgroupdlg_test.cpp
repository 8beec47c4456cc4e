// The shared group editor over a family of plain members: Transmit Group's
// station checks before anything is written (the editor's own order, or a
// family's), a broadcast's run state read at every linked drive, and the
// small keyboard closed and its target forgotten when the editor closes.
#include "fakefamily.h"
#include "params/paramgroupdlg.h"
#include "params/parampage.h"
#include "testing/modalscript.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The question before a broadcast's first frame, naming the linked stations.
const QString kBroadcastAsked = QStringLiteral(
    "All Inverter: the frames go to every drive on the line. They were judged by the linked stations 1-3; any other "
    "drive on the line takes the same frames without being judged.\nOK sends them; Cancel sends nothing.");

using RunState = FamilyPolicy::RunState;

// Two rows, so a transmitted line ends in two values: the edit's text, then the list's, as in
// "group 1: 5.0 1". The family's decimals are keyed by the first row's 0x0001.
constexpr ParamRow kRows[] = {DecimalRow(0x0001, 1034, Limits {0.0, 100.0, 1}), ComboRow(0x0002, 1025)};
constexpr PageDef kPage {134, 0, 0, -1, kRows};
constexpr GroupTab kTabs[] = {{134, "-> 00-01 - 00-02 ", kFromStart, kToEnd}};

// A group editor with one group of one page, whose station writes go into the family's log instead
// of to a drive. The log also receives the dialog, lock and state steps, so one list shows the
// order of checks and writes. The editor keeps a reference to the family, which must therefore
// outlive it.
class FakeGroupDlg : public CParamGroupDlg {
public:
    explicit FakeGroupDlg(FakeFamily& family, bool stationByStation = false)
        : CParamGroupDlg(family)
        , m_family(family)
        , m_stationByStation(stationByStation)
    {
        m_nGroup = 0;
    }

protected:
    int GroupCount() const override { return 1; }
    GroupDef Group(int) const override { return {kTabs, true}; }
    CParamPage* CreatePage(int, int) override { return new CParamPage(kPage, m_family); }
    unsigned CaptionId() const override { return 0; }
    // Preparing logs nothing; the line appears when the returned job runs. The text is built
    // beforehand and captured by value, so the job does not depend on the span of values still
    // being there. A station fails if it has an entry in replies, even an empty one, and its line
    // is logged before the failure is returned.
    std::optional<StationJob> PrepareWrite(int, std::span<const QString> values, int station) override
    {
        const QString line = QStringLiteral("group %1: %2").arg(station).arg(QStringList(values.begin(), values.end()).join(u' '));
        return [this, line, station] {
            m_family.log << line;
            return StationOutcome {m_family.replies.count(station) ? QStringLiteral("Station NO: %1 failed").arg(station)
                                                                   : QString(),
                                   {}};
        };
    }
    void RefreshGroupRows(int) override { }
    // With the flag set, each station passes its lock and run state before the next is looked at,
    // so stations 1 and 2 log lock 1, state 1, lock 2, state 2. The base class logs both locks
    // first. Station 0 goes in as a list of one and still logs all three linked drives.
    bool CheckStations(std::span<const int> stations) override
    {
        if (!m_stationByStation)
            return CParamGroupDlg::CheckStations(stations);
        for (const int station : stations) {
            const int one[] = {station};
            if (!m_family.CheckLocks(one) || !m_family.RequireStopped(one))
                return false;
        }
        return true;
    }

private:
    FakeFamily& m_family;
    bool m_stationByStation;
};

// Each case compares the whole log, so a write before the last check, or after a failed one, shows
// up. With stations 1, 2 and 3 and station 2 failing, the log ends at "group 2": station 3 is not
// tried, and the message lists 1 as written whole. Stations 0 and 2 together check drive 2 once
// but write both.
TEST(ParamGroupDlg, TransmitChecksEveryStationBeforeWritingAny)
{
    const QString kDone = QStringLiteral("Write successful !");
    const struct {
        const char* what;
        bool stationByStation;
        std::vector<int> stations;
        std::function<void(FakeFamily&)> drive;
        QStringList log;
        QStringList messages;
        // A broadcast stopped by a running drive needs no answer, because the question comes after
        // the checks.
        std::vector<int> answers {}; // of the boxes that ask
    } cases[] = {
        {"locks, then run states", false, {1, 2}, {},
         {"dialog", "lock 1", "lock 2", "state 1", "state 2", "group 1: 5.0 1", "group 2: 5.0 1"}, {kDone}},
        {"station by station", true, {1, 2}, {},
         {"dialog", "lock 1", "state 1", "lock 2", "state 2", "group 1: 5.0 1", "group 2: 5.0 1"}, {kDone}},
        {"a broadcast asks every linked drive, once, then the user", false, {0, 2}, {},
         {"dialog", "lock 1", "lock 2", "lock 3", "state 1", "state 2", "state 3", "group 0: 5.0 1", "group 2: 5.0 1"},
         {kBroadcastAsked, kDone}, {IDOK}},
        {"a broadcast cancelled at its question sends nothing", false, {0}, {},
         {"dialog", "lock 1", "lock 2", "lock 3", "state 1", "state 2", "state 3"}, {kBroadcastAsked}, {IDCANCEL}},
        {"a running drive of a broadcast writes nothing", true, {0},
         [](FakeFamily& f) { f.runStates[3] = RunState::Running; },
         {"dialog", "lock 1", "lock 2", "lock 3", "state 1", "state 2", "state 3"},
         {"INV is running,please stop it first."}},
        {"a locked second station writes nothing", true, {1, 2}, [](FakeFamily& f) { f.locked = {2}; },
         {"dialog", "lock 1", "state 1", "lock 2"}, {"Station 2 is locked."}},
        {"a station failing midway: one message naming it and those written whole", false, {1, 2, 3},
         [](FakeFamily& f) { f.replies[2] = {}; },
         {"dialog", "lock 1", "lock 2", "lock 3", "state 1", "state 2", "state 3", "group 1: 5.0 1", "group 2: 5.0 1"},
         {"Station NO: 2 failed\nStations written whole: 1"}},
        {"the first station failing: none written whole", false, {1, 2},
         [](FakeFamily& f) { f.replies[1] = {}; }, {"dialog", "lock 1", "lock 2", "state 1", "state 2", "group 1: 5.0 1"},
         {"Station NO: 1 failed\nNo station was written whole."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ModalScript script;
        // Answers are queued before the button is pressed, since the boxes open during the press.
        for (const int answer : c.answers)
            script.AnswerMessageBox(answer);
        FakeFamily family;
        family.values = {"5.0", "1"};
        family.decimals = {{0x0001, 1}};
        family.stations = c.stations;
        if (c.drive)
            c.drive(family);
        FakeGroupDlg editor(family, c.stationByStation);
        editor.Create();
        // The list gets its items here, after Create; index 1 then yields the "1" that ends the
        // logged lines.
        editor.Page(0)->ComboOf(1)->addItems({"0", "1"});
        editor.Page(0)->ComboOf(1)->setCurrentIndex(1);
        editor.PressButton(CParamGroupDlg::IDC_TRANSMIT_GROUP);
        EXPECT_EQ(family.log, c.log);
        EXPECT_EQ(script.Messages(), c.messages);
    }
}

TEST(ParamGroupDlg, ClosingTheEditorClosesTheKeyboardAndForgetsItsTarget)
{
    // OK and Cancel are separate ways out, and both must clean up.
    for (const int button : {IDOK, IDCANCEL}) {
        ModalScript script;
        FakeFamily family;
        family.values = {"5.0", "1"};
        family.decimals = {{0x0001, 1}};
        FakeGroupDlg editor(family);
        editor.Create();
        editor.resize(800, 520);
        editor.ShowWindow(true);
        QLineEdit* edit = editor.Page(0)->EditOf(0);
        // The click makes this edit the one the keyboard types into, as the target check below
        // confirms.
        QTest::mouseClick(edit, Qt::LeftButton);
        editor.PressButton(CParamGroupDlg::IDC_SMALL_KEYBOARD);
        // Without these two checks the null comparisons at the end would pass even if no keyboard
        // had opened.
        ASSERT_NE(family.slot.m_pKeyboard, nullptr);
        ASSERT_EQ(family.slot.m_pKeyTarget, edit);
        // A QPointer turns null when its object is destroyed, so this separate one proves the
        // keyboard is gone, not merely dropped from the slot.
        const QPointer<CSmallKeyboardDlg> keyboard = family.slot.m_pKeyboard.data();
        editor.PressButton(button);
        EXPECT_TRUE(editor.IsEnded());
        EXPECT_EQ(keyboard, nullptr);
        EXPECT_EQ(family.slot.m_pKeyboard, nullptr);
        EXPECT_EQ(family.slot.m_pKeyTarget, nullptr);
    }
}

} // namespace
