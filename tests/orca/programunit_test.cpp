// An F block's frequency keeps the meaning it was typed with: its digits
// count in the project's unit (00-31), whatever moves the tool's unit, and
// each station of a Write gets the digits of its own unit for it, or the
// Write refuses before any change.
#include "ladder/blockconstants.h"
#include "ladder/frequencyunit.h"
#include "ladder/plcview.h"
#include "orca/commandids.h"
#include "orca/paramexport.h"
#include "orca/plcframe.h"
#include "orca/valueformat.h"
#include "orca/writestationdlg.h"
#include "params/orca/orcagroupdlg.h"
#include "params/parampage.h"
#include "params/smallkeyboarddlg.h"
#include "support/laddertext.h"
#include "support/linkedorcaframe.h"

#include <QComboBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

class ProgramUnit : public LinkedOrcaFrame {
protected:
    static constexpr int kFreqResolution = 0x001F; // 00-31
    static constexpr int kF1Set = 0xA264; // F1's record from 0xA260, Set in its fifth register
    static constexpr int kWriteStationDialog = 144;
    static constexpr int kChoiceDialog = 5776;
    static constexpr int kLadderBox = 1298;
    static constexpr int kParamsBox = 1299;
    static constexpr int kReadStationDialog = 208;
    static constexpr int kReadStationCombo = 1025;
    static constexpr int kMessageDialog = 775;
    const int kUnitEntry = orca::EntryOf(0, 31);

    void SetUp() override
    {
        project.InitFunctionBlockDefaults();
        project.m_Program[0] = LineOf("I01-        7F01");
        SetProjectUnit("0");
        SetF1Set(5000); // 50.00 Hz, typed in steps of 0.01 Hz
        LinkedOrcaFrame::SetUp();
        drive.SetRegister(1, kFreqResolution, 1); // station 1 counts in 0.1 Hz
    }

    void SetProjectUnit(const char* value) { project.m_Params[0].entries[size_t(kUnitEntry)].value = value; }
    QString ProjectUnit() const { return project.m_Params[0].entries[size_t(kUnitEntry)].value; }
    void SetF1Set(int digits) { SetRecord(project, BlockKind::F, 1, QStringLiteral("0%1 000000 000050 000050 4c6f 4c6f").arg(digits, 5, 10, QChar(u'0')).toLatin1().constData()); }
    int F1Set() const { return BcdConstant5(project.m_FBlocks[0].data() + 1).value_or(-1); }

    void Transfer(UINT command, bool ladder, bool params, const QString& stations = QStringLiteral("1,2"))
    {
        script.AnswerDialog(kWriteStationDialog, IDOK, {{orca::CWriteStationDlg::IDC_STATIONS, stations}});
        script.AnswerDialog(kReadStationDialog, IDOK, {{kReadStationCombo, 0}});
        script.AnswerDialog(kChoiceDialog, IDOK, {{kLadderBox, ladder}, {kParamsBox, params}});
        script.AnswerDialog(kMessageDialog, IDOK);
        ASSERT_TRUE(frame.RunCommand(command));
    }

    // An editor of group 00 with 00-31 chosen as item `unit`; the row's
    // page and row into *page and *row.
    std::unique_ptr<orca::COrcaGroupDlg> EditUnit(int unit, CParamPage** page = nullptr, int* row = nullptr)
    {
        CParamPage* shown = nullptr;
        int at = 0;
        page = page ? page : &shown;
        row = row ? row : &at;
        auto editor = std::make_unique<orca::COrcaGroupDlg>(orca::OrcaEditorHost {frame, project, keyboard, [](int) {}});
        editor->m_nGroup = 0;
        editor->m_nEntry = kUnitEntry;
        editor->Create();
        for (CParamPage* p : editor->Pages())
            for (int r = 0; r < p->RowCount(); ++r)
                if (p->Row(r).reg == kFreqResolution)
                    *page = p, *row = r;
        (*page)->ComboOf(*row)->setCurrentIndex(unit);
        return editor;
    }

    SmallKeyboardSlot keyboard;
};

// F1 Set typed as 50.00 Hz in a project of 0.01 Hz; then each thing that
// moves a unit; then a Write of the program to station 1 (0.1 Hz) and
// station 2: both run 50.00 Hz, in the digits of their own unit.
TEST_F(ProgramUnit, WhatMovesAUnitLeavesTheFrequencyTheDrivesRun)
{
    const struct {
        const char* why;
        std::function<void()> move;
        const char* unit; // the project's 00-31 afterwards
        int digits;       // F1 Set afterwards
    } cases[] = {
        {"a Link to a drive of 0.1 Hz", [&] { ASSERT_TRUE(frame.LinkStations()); }, "0", 5000},
        {"a Read of the parameters", [&] { Transfer(orca::ID_OPERATION_READ, false, true); }, "1", 500},
        {"a Read failing at group 01",
         [&] {
             drive.InjectFault(1, {PtyFrameServer::Fault::NoReply}, 0x0100, 0x01FF);
             Transfer(orca::ID_OPERATION_READ, false, true);
             EXPECT_EQ(script.Messages().back(), "TimeOut !");
             EXPECT_EQ(frame.m_nFreqResolution, 0) << "the tool's unit too is as it was";
             drive.ClearFaults();
         },
         "0", 5000},
        {"a Compare", [&] { Transfer(orca::ID_OPERATION_COMPARE, false, true); }, "0", 5000},
        {"the 00-31 page button to station 2",
         [&] {
             CParamPage* page = nullptr;
             int row = 0;
             auto editor = EditUnit(1, &page, &row);
             script.AnswerDialog(kWriteStationDialog, IDOK, {{orca::CWriteStationDlg::IDC_STATIONS, QStringLiteral("2")}});
             page->PressButton(page->ButtonIdOf(row));
             EXPECT_EQ(drive.Register(2, kFreqResolution), 1);
         },
         "0", 5000},
        {"00-31 stored by the editor, then a Write of the parameters alone",
         [&] {
             EditUnit(1)->PressButton(IDOK);
             Transfer(orca::ID_OPERATION_WRITE, false, true);
             EXPECT_EQ(drive.Register(2, kFreqResolution), 1);
         },
         "1", 500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        SetProjectUnit("0");
        SetF1Set(5000);
        frame.m_nFreqResolution = 0;
        drive.SetRegister(2, kFreqResolution, 0);
        project.SetModifiedFlag(FALSE);
        script.Clear();
        c.move();
        EXPECT_EQ(ProjectUnit(), c.unit);
        EXPECT_EQ(F1Set(), c.digits);
        script.Clear();
        Transfer(orca::ID_OPERATION_WRITE, true, false);
        EXPECT_EQ(script.Messages().back(), "Write successful !");
        for (const int station : {1, 2})
            EXPECT_EQ(drive.Register(station, kF1Set), drive.Register(station, kFreqResolution) ? 500 : 5000)
                << "station " << station;
    }
}

// A frequency a station's unit cannot carry exactly, or beyond its range
// there, is refused before anything changes, naming block and station.
TEST_F(ProgramUnit, AStationThatCannotRunTheFrequencyIsRefusedBeforeAnyChange)
{
    const QString beyond = QStringLiteral("Station NO: 2 Data error !\nF1 Set: 500.00 Hz cannot be sent (at most 400.00 Hz).");
    const struct {
        int digits;
        const char* unit;
        QString message;
    } cases[] = {
        {5005, "0",
         "Station NO: 1 counts frequencies in 0.1 Hz after this Write, the program's F blocks in 0.01 Hz; these cannot "
         "be sent to it as they are:\nF1 Set: 50.05 Hz\nNothing was written. Set them in steps of 0.1 Hz, or 00-31 of "
         "the station as the project has it."},
        {5000, "1", beyond},
        {50000, "0", beyond}, // 500.00 Hz beyond the project's own range: station 1 would take it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.digits);
        SetProjectUnit(c.unit);
        SetF1Set(c.digits);
        drive.ClearLog();
        script.Clear();
        Transfer(orca::ID_OPERATION_WRITE, true, false);
        EXPECT_EQ(script.Messages(), QStringList {c.message});
        for (const auto& entry : drive.Log())
            EXPECT_EQ(entry.request[1], 0x03) << "only reads";
    }
}

// A frequency beyond the project's range in its own unit (a project saved
// so) goes to a station whose unit holds it.
TEST_F(ProgramUnit, AStationOfAWiderRangeTakesAFrequencyBeyondTheProjects)
{
    SetF1Set(50000); // 500.00 Hz in a project of 0.01 Hz
    Transfer(orca::ID_OPERATION_WRITE, true, false, QStringLiteral("1"));
    EXPECT_EQ(script.Messages().back(), "Write successful !");
    EXPECT_EQ(drive.Register(1, kF1Set), 5000) << "500.0 Hz in station 1's steps of 0.1 Hz";
}

// A program read alone from a drive of 0.1 Hz into a project of 0.01 Hz
// keeps the frequencies the drive runs, or is refused whole when one is
// beyond what the project's unit holds.
TEST_F(ProgramUnit, AProgramReadAloneKeepsTheDrivesFrequencies)
{
    const struct {
        int drive; // F1 Set in the drive, in 0.1 Hz
        int read;  // in the project afterwards
        QStringList messages;
    } cases[] = {
        {4000, 40000, {}},
        {4001, 0,
         {"The F blocks' frequencies cannot go from steps of 0.1 Hz to steps of 0.01 Hz: an F block holds at most "
          "400.00 Hz there, too little for\nF1 Set: 400.1 Hz\nNothing was changed."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.drive);
        SetProjectUnit("1");
        SetF1Set(c.drive);
        Transfer(orca::ID_OPERATION_WRITE, true, false, QStringLiteral("1"));
        ASSERT_EQ(drive.Register(1, kF1Set), c.drive);
        SetProjectUnit("0");
        SetF1Set(0);
        project.SetModifiedFlag(FALSE);
        script.Clear();
        Transfer(orca::ID_OPERATION_READ, true, false);
        EXPECT_EQ(script.Messages(), c.messages);
        EXPECT_EQ(F1Set(), c.read);
        EXPECT_EQ(ProjectUnit(), "0");
    }
}

// A 00-31 of another unit stored by the editor or brought by an import
// asks before it rounds a frequency; Cancel leaves the editor open and the
// project as it was, OK rounds it, and the ladder view's undo follows.
TEST_F(ProgramUnit, StoringAnotherUnitAsksBeforeItRounds)
{
    const QString question = QStringLiteral(
        "The F blocks' frequencies go from steps of 0.01 Hz to steps of 0.1 Hz, and these would be rounded:\n"
        "F1 Set: 50.05 Hz -> 50.1 Hz\nOK rounds them; Cancel changes nothing.");
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("unit1.csv"));
    SetProjectUnit("1");
    ASSERT_TRUE(orca::ExportParamsCsv(project, frame.m_nModelIndex, csv));
    const struct {
        const char* how;
        std::function<void()> store;
    } ways[] = {
        {"the editor's OK", [&] { EditUnit(1)->PressButton(IDOK); }},
        {"a CSV import", [&] { orca::ImportParamsCsv(project, frame.m_nModelIndex, csv); }},
    };
    ASSERT_TRUE(frame.RunCommand(orca::ID_VIEW_PLC));
    CPlcView* view = frame.GetPlcFrame()->GetActiveView();
    for (const auto& way : ways) {
        for (const int answer : {int(IDCANCEL), int(IDOK)}) {
            SCOPED_TRACE(way.how + std::string(answer == IDOK ? ", OK" : ", Cancel"));
            SetProjectUnit("0");
            SetF1Set(5005); // 50.05 Hz
            view->PushUndo();
            script.Clear();
            script.AnswerDialog(kMessageDialog, answer);
            way.store();
            EXPECT_EQ(script.Messages().front(), question);
            EXPECT_EQ(ProjectUnit(), answer == IDOK ? "1" : "0");
            EXPECT_EQ(F1Set(), answer == IDOK ? 501 : 5005);
            view->PushUndo();
            view->OnEditUndo();
            EXPECT_EQ(F1Set(), answer == IDOK ? 501 : 5005) << "the state before, in the project's unit";
        }
    }
}

// A 00-31 that would put a frequency beyond the F page's range in the new
// unit is refused by the editor's OK and by an import, as one beyond the
// record's five digits; the project stays as it was.
TEST_F(ProgramUnit, StoringAnotherUnitRefusesAFrequencyItCannotHold)
{
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("unit0.csv"));
    ASSERT_TRUE(orca::ExportParamsCsv(project, frame.m_nModelIndex, csv)); // 00-31 = 0
    const struct {
        const char* how;
        std::function<void()> store;
    } ways[] = {
        {"the editor's OK", [&] { EditUnit(0)->PressButton(IDOK); }},
        {"a CSV import", [&] { orca::ImportParamsCsv(project, frame.m_nModelIndex, csv); }},
    };
    const struct {
        int digits; // F1 Set in 0.1 Hz
        const char* line;
    } cases[] = {{5000, "F1 Set: 500.0 Hz"}, {11000, "F1 Set: 1100.0 Hz"}};
    for (const auto& way : ways) {
        for (const auto& c : cases) {
            SCOPED_TRACE(way.how + std::string(", ") + c.line);
            SetProjectUnit("1");
            SetF1Set(c.digits);
            script.Clear();
            script.AnswerDialog(kMessageDialog, IDOK);
            way.store();
            EXPECT_EQ(script.Messages().value(0),
                      QStringLiteral("The F blocks' frequencies cannot go from steps of 0.1 Hz to steps of 0.01 Hz: an "
                                     "F block holds at most 400.00 Hz there, too little for\n%1\nNothing was changed.")
                          .arg(QLatin1String(c.line)));
            EXPECT_EQ(ProjectUnit(), "1");
            EXPECT_EQ(F1Set(), c.digits);
        }
    }
}

TEST(FrequencyUnit, MovesKeepTheFrequencyOrNameWhatTheyCannot)
{
    const struct {
        int digits, fromDecimals, toDecimals, moved;
        std::vector<int> changed; // after, in hundredths
        int most = kMostFBlockDigits;
    } cases[] = {
        {5000, 2, 1, 500, {}},     {5005, 2, 1, 501, {5010}}, {5004, 2, 1, 500, {5000}},
        {500, 1, 2, 5000, {}},     {12000, 1, 2, 12000, {-1}}, {0, 2, 1, 0, {}},
        {4000, 1, 2, 40000, {}, 40000}, {4001, 1, 2, 4001, {-1}, 40000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.digits);
        FBlocks blocks {};
        FBlock& f = blocks[0];
        f[1] = BYTE(c.digits / 10000);
        f[2] = BYTE((c.digits / 1000 % 10) << 4 | (c.digits / 100 % 10));
        f[3] = BYTE((c.digits / 10 % 10) << 4 | (c.digits % 10));
        blocks[1][4] = 0xD3; // Seg of F2 from an analog input: no constant
        std::vector<MovedFrequency> changed;
        const FBlocks moved = MoveFrequencyUnit(blocks, c.fromDecimals, c.toDecimals, &changed, kEveryFBlock, c.most);
        EXPECT_EQ(BcdConstant5(moved[0].data() + 1), c.moved);
        EXPECT_EQ(moved[1], blocks[1]);
        std::vector<int> after;
        for (const MovedFrequency& m : changed)
            after.push_back(m.after);
        EXPECT_EQ(after, c.changed);
    }
}

} // namespace
