// Group 14 and the program's function blocks are one value in the Lynx
// tool: the ladder's changes, the pages' OK and an older file opened change
// both, and every Write sends the ladder's presets, never the list's over
// them.
#include "ladder/setvalues.h"
#include "lynx/commandids.h"
#include "lynx/lynxladderhost.h"
#include "params/lynx/lynxgroupdlg.h"
#include "params/parampage.h"
#include "params/smallkeyboarddlg.h"
#include "support/laddertext.h"
#include "support/linkedlynxframe.h"

#include <QLineEdit>
#include <QTemporaryDir>

namespace {

constexpr int kLynxSetValueStation = 284;
constexpr int kLynxSetValueChoice = 291;
constexpr int kLynxSetValueMessage = 775;
constexpr int kLynxT1Preset = 0xA201;
constexpr int kLynxC1Preset = 0xA22A;

const QString kLynxSetValueWritten = QStringLiteral("写完成!");

class LynxSetValues : public LinkedLynxFrame {
protected:
    void SetUp() override
    {
        LinkedLynxFrame::SetUp();
        Doc().m_Program[0] = LineOf("I01---------7T01");
        Doc().m_Program[1] = LineOf("I01---------7C01");
        script.AnswerDialog(kLynxSetValueStation, IDOK, {{1316, 0}});
        script.AnswerDialog(kLynxSetValueMessage, IDOK);
    }
    // T1 at 5.0 s and C1 at 10 in the ladder, which tells its host.
    void SetPresets()
    {
        SetRecord(Doc(), BlockKind::Timer, 1, "11 0050 4c6f 00 71 000000");
        SetRecord(Doc(), BlockKind::Counter, 1, "10 000010 4c6f 4c6f");
        lynx::LynxLadderHost(frame.get()).SetDocumentModified();
    }
    void Write(bool ladder, bool params)
    {
        script.AnswerDialog(kLynxSetValueChoice, IDOK, {{1298, ladder}, {1299, params}});
        ASSERT_TRUE(frame->RunCommand(lynx::ID_OPERATION_WRITE));
    }
    // A Read from station 1, the modified project not saved first.
    void Read(bool ladder, bool params)
    {
        script.AnswerDialog(kLynxSetValueChoice, IDOK, {{1298, ladder}, {1299, params}});
        if (Doc().IsModified())
            script.AnswerMessageBox(IDNO);
        ASSERT_TRUE(frame->RunCommand(lynx::ID_OPERATION_READ));
    }
    QString Entry(int k) const { return Doc().m_Params[kSetValueGroup].entries[size_t(k)].value; }
    std::unique_ptr<lynx::CLynxGroupDlg> OpenGroup14(int entry)
    {
        auto editor = std::make_unique<lynx::CLynxGroupDlg>(lynx::LynxEditorHost {*frame, Doc(), keyboard, [](int) {}});
        editor->m_nGroup = kSetValueGroup;
        editor->m_nEntry = entry;
        editor->Create();
        return editor;
    }

    SmallKeyboardSlot keyboard;
};

// Group 14 shows the ladder's presets; a Write of both leaves them on the
// drive and shows them still, and the parameters alone send the same.
TEST_F(LynxSetValues, EveryWriteSendsTheLaddersPresets)
{
    SetPresets();
    EXPECT_EQ(Entry(0), "50");
    EXPECT_EQ(Entry(16), "10");
    EXPECT_TRUE(Doc().IsModified());

    Write(true, true);
    EXPECT_EQ(script.LastMessage(), kLynxSetValueWritten);
    EXPECT_EQ(drive.Register(1, kLynxT1Preset), 50);
    EXPECT_EQ(drive.Register(1, kLynxC1Preset), 10);
    EXPECT_EQ(Entry(0), "50");

    drive.SetRegister(1, kLynxT1Preset, 7);
    drive.SetRegister(1, kLynxC1Preset, 7);
    script.Clear();
    Write(false, true);
    EXPECT_EQ(script.LastMessage(), kLynxSetValueWritten);
    EXPECT_EQ(drive.Register(1, kLynxT1Preset), 50);
    EXPECT_EQ(drive.Register(1, kLynxC1Preset), 10);
}

// A Read of either part leaves group 14 as the blocks then hold it; a
// drive's value no block can hold stops it before anything changes.
TEST_F(LynxSetValues, AReadOfEitherPartLeavesGroup14AsTheBlocks)
{
    SetPresets();
    Write(true, false);
    const std::pair<bool, int> cases[] = {{false, 44}, {true, 33}}; // the parameters, the program
    for (const auto& [ladder, held] : cases) {
        drive.SetRegister(1, kLynxT1Preset, std::uint16_t(held));
        Read(ladder, !ladder);
        EXPECT_EQ(SetValueOf(Doc(), 0), held) << held;
        EXPECT_EQ(Entry(0), QString::number(held));
    }
    drive.SetRegister(1, kLynxT1Preset, 12000);
    script.Clear();
    Read(false, true);
    EXPECT_EQ(script.LastMessage(), "14-00: 12000 超出程序中T1 设定值的范围(0~9999), 无法存入.");
    EXPECT_EQ(Entry(0), "33");
}

// The editor's OK stores group 14 into the blocks; a value a block cannot
// hold is refused where it is typed, naming the row, and nothing changes.
TEST_F(LynxSetValues, TheEditorsOkMovesTheBlocksOrRefuses)
{
    SetPresets();
    SetRecord(Doc(), BlockKind::Timer, 2, "11 c200 4c6f 00 71 000000"); // T2's preset: C2
    frame->ShowProgramSetValues();
    EXPECT_EQ(Entry(2), "33");

    auto editor = OpenGroup14(0);
    editor->Page(0)->EditOf(0)->setText("80");
    editor->Page(0)->EditOf(2)->setText("5000");
    script.Clear();
    editor->PressButton(IDOK);
    EXPECT_EQ(script.Messages(), QStringList {"14-02: 5000 无法存入程序中的T2 设定值: 该处引用一个元件, 而5000不是任何元件的代码."});
    EXPECT_FALSE(editor->IsEnded());
    EXPECT_EQ(SetValueOf(Doc(), 0), 50);

    editor->Page(0)->EditOf(2)->setText("5"); // T06
    editor->PressButton(IDOK);
    EXPECT_TRUE(editor->IsEnded());
    EXPECT_EQ(SetValueOf(Doc(), 0), 80);
    EXPECT_EQ(SetValueOf(Doc(), 2), 5);
    EXPECT_EQ(Entry(0), "80");
}

// An older file whose copies differ opens with the program's values, names
// the rows changed and is modified.
TEST_F(LynxSetValues, AnOlderFileOpensWithTheProgramsValues)
{
    QTemporaryDir dir;
    std::unique_ptr<lynx::CLynxDoc> file = frame->MakeDocument();
    file->OnNewDocument();
    file->m_Program[0] = LineOf("I01---------7T01");
    SetRecord(*file, BlockKind::Timer, 1, "11 0050 4c6f 00 71 000000");
    const QString path = dir.filePath(QStringLiteral("older.lxp"));
    ASSERT_TRUE(file->WriteProjectFile(path, frame->m_nModelCode, frame->m_nFreqBase));

    script.Clear();
    ASSERT_TRUE(frame->OpenProject(path));
    EXPECT_EQ(script.Messages(),
              QStringList {"第14组参数即PLC程序功能块的设定值, 程序写入后变频器保存的是程序的值. 此文件的第14组与其程序不"
                           "一致, 第14组现显示程序的值:\n14-00: 0 -> 50"});
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_EQ(Entry(0), "50");
}

} // namespace
