// Group 14 and the program's function blocks are one value in the running
// Orca tool: a ladder dialog, a Read of either part and an older file opened
// change both, and a Write of program and parameters leaves each block's
// presets on the drive as the ladder shows them.
#include "ladder/counterpage.h"
#include "ladder/editcontactcoildlg.h"
#include "ladder/setvalues.h"
#include "ladder/timerpage.h"
#include "orca/writestationdlg.h"
#include "support/laddertext.h"
#include "support/orcaladderfixture.h"
#include "support/pagesteps.h"
#include "support/testtimeouts.h"
#include "testing/virtualdrive.h"

#include <initializer_list>
#include <vector>

namespace {

using namespace orca;

constexpr int kSetValueWriteDialog = 144;
constexpr int kSetValueChoiceDialog = 5776;
constexpr int kSetValueReadDialog = 208;
constexpr int kSetValueMessageDialog = 775;
constexpr int kT1Preset = 0xA201;  // 14-00
constexpr int kC1Preset = 0xA22A;  // 14-16
constexpr int kGroup14Run = 0x0E00; // the writer's first run of group 14

class OrcaSetValues : public OrcaLadderFixture {
protected:
    void SetUp() override
    {
        OrcaLadderFixture::SetUp();
        ASSERT_TRUE(drive.IsRunning());
        CDriveSerial& port = frame->CreatePort();
        ASSERT_TRUE(port.InitComm(QString::fromStdString(drive.PortPath()), 9600, 8, 0, 1.0));
        port.SetupReadTimeouts(kTestReplyTimeoutMs, kTestCharacterGapMs);
        frame->m_Stations = {1, 2, 3};
        frame->m_bLinked = 1;
        for (const int station : {1, 2, 3})
            drive.SetRegister(station, VirtualDrive::kRunSourceRegister, VirtualDrive::kRunSourcePlc);
        Doc()->m_Program[0] = LineOf("I01---------7T01");
        Doc()->m_Program[1] = LineOf("I01---------7C01");
    }

    // The coil dialog on the coil of a line: the page's steps, then OK.
    void EditCoil(int line, std::initializer_list<PageStep> steps)
    {
        View()->OnSelectTool(TOOL_SELECT);
        View()->m_bSelectMode = 1;
        View()->SetCursor(6, line);
        const std::vector<PageStep> copy(steps);
        script.AnswerDialog(CEditContactCoilDlg::IDD, [this, copy](QWidget* widget) {
            for (const PageStep& step : copy)
                RunStep(*static_cast<CEditContactCoilDlg*>(widget)->CurrentPage(), step);
            return script.Press(widget, IDOK);
        });
        View()->EditCoil(line * 16 + kCoilSlot);
    }
    // T1 at 5.0 s and C1 at 10, as the ladder's dialogs set them.
    void SetPresets()
    {
        EditCoil(0, {Type(CTimerPage::IDC_PRESET1, "5.0")});
        EditCoil(1, {Type(CCounterPage::IDC_PRESET, "10")});
    }
    void Write(const char* stations, bool ladder, bool params)
    {
        script.AnswerDialog(kSetValueWriteDialog, IDOK, {{CWriteStationDlg::IDC_STATIONS, QString::fromLatin1(stations)}});
        script.AnswerDialog(kSetValueChoiceDialog, IDOK, {{1298, ladder}, {1299, params}});
        script.AnswerDialog(kSetValueMessageDialog, IDOK);
        ASSERT_TRUE(frame->RunCommand(ID_OPERATION_WRITE));
    }
    // A Read from station 1, the modified project not saved first.
    void Read(bool ladder, bool params)
    {
        script.AnswerDialog(kSetValueReadDialog, IDOK, {{1025, 0}});
        script.AnswerDialog(kSetValueChoiceDialog, IDOK, {{1298, ladder}, {1299, params}});
        if (Doc()->IsModified())
            script.AnswerMessageBox(IDNO);
        ASSERT_TRUE(frame->RunCommand(ID_OPERATION_READ));
    }
    QString Entry(int k) const { return Doc()->m_Params[kSetValueGroup].entries[size_t(k)].value; }

    VirtualDrive drive {DriveSeries::Orca, {1, 2, 3}};
};

TEST_F(OrcaSetValues, TheLaddersPresetsAreGroup14AndAWriteOfBothLeavesThemOnTheDrive)
{
    SetPresets();
    EXPECT_EQ(Entry(0), "50");
    EXPECT_EQ(Entry(16), "10");
    EXPECT_TRUE(Doc()->IsModified());

    // The ladder's undo takes group 14 back with the preset.
    View()->OnEditUndo();
    EXPECT_EQ(Entry(16), "0");
    View()->OnEditRedo();
    EXPECT_EQ(Entry(16), "10");

    script.Clear();
    Write("3", true, true);
    EXPECT_EQ(drive.Register(3, kT1Preset), 50);
    EXPECT_EQ(drive.Register(3, kC1Preset), 10);
    // Group 14's frame after the program carries the ladder's values.
    bool group14Sent = false;
    for (const auto& entry : drive.Log()) {
        const auto& f = entry.request;
        if (f[0] == 3 && f[1] == 0x10 && (f[2] << 8 | f[3]) == kGroup14Run) {
            group14Sent = true;
            EXPECT_EQ(f[7] << 8 | f[8], 50);
        }
    }
    EXPECT_TRUE(group14Sent);
    ASSERT_FALSE(script.Messages().isEmpty());
    EXPECT_FALSE(script.Messages().last().contains(QStringLiteral("14-"))) << script.Messages().last().toStdString();
}

// Whatever part a Read brings, group 14 shows what the blocks then hold; a
// drive's value no block can hold stops the Read before anything changes.
TEST_F(OrcaSetValues, AReadOfEitherPartLeavesGroup14AsTheBlocks)
{
    SetPresets();
    Write("1", true, false);
    const struct {
        const char* why;
        bool ladder, params;
        int held;
    } cases[] = {
        {"parameters", false, true, 44},
        {"program", true, false, 33},
        {"both", true, true, 22},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        drive.SetRegister(1, kT1Preset, std::uint16_t(c.held));
        script.Clear();
        Read(c.ladder, c.params);
        EXPECT_EQ(SetValueOf(*Doc(), 0), c.held);
        EXPECT_EQ(Entry(0), QString::number(c.held));
        EXPECT_EQ(Entry(16), "10");
    }

    drive.SetRegister(1, kT1Preset, 12000);
    script.Clear();
    Read(false, true);
    EXPECT_EQ(script.LastMessage(), "14-00: 12000 cannot be held by T1 Preset of the program, which takes 0~9999.");
    EXPECT_EQ(SetValueOf(*Doc(), 0), 22);
    EXPECT_EQ(Entry(0), "22");
}

// An older file whose group 14 says otherwise than its program opens with
// the program's values where a download writes them, says which rows
// changed and is modified; a block the program does not use keeps group
// 14's value.
TEST_F(OrcaSetValues, AnOlderFilesCopiesOpenAsOneAndTheChangedRowsAreNamed)
{
    COrcaDoc file(4, QStringLiteral(ORCA_APP_DIR));
    file.OnNewDocument();
    file.m_Program[0] = LineOf("I01---------7T01");
    SetRecord(file, BlockKind::Timer, 1, "11 0050 4c6f 00 71 000000");
    file.m_Params[kSetValueGroup].entries[0].value = "0";
    file.m_Params[kSetValueGroup].entries[2].value = "30"; // T2: no coil
    const QString path = dir.filePath(QStringLiteral("older.ocp"));
    ASSERT_TRUE(file.WriteProjectFile(path, 36));

    script.Clear();
    script.AnswerFileDialog(IDD_FILEOPEN, path);
    if (Doc()->IsModified())
        script.AnswerMessageBox(IDNO);
    ASSERT_TRUE(frame->RunCommand(ID_FILE_OPEN));
    EXPECT_EQ(script.LastMessage(),
              "Group 14 holds the set values of the program's function blocks, which the drive keeps once the program "
              "is written. This file's group 14 differed from its program; group 14 now shows the program's "
              "values:\n14-00: 0 -> 50");
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_EQ(Entry(0), "50");
    EXPECT_EQ(Entry(2), "30");
    EXPECT_EQ(SetValueOf(*Doc(), 2), 30);
}

} // namespace
