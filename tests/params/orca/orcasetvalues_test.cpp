// Group 14's pages and the program's function blocks: the editor's OK
// stores an entry into its block with it, Transmit Group and a row's button
// send what the ladder then shows, and a value a block cannot hold is
// refused where it is typed, nothing sent or stored.
#include "ladder/setvalues.h"
#include "orcalinkededitor.h"
#include "support/laddertext.h"

#include <QLineEdit>

#include <functional>

namespace {

using orca::COrcaGroupDlg;

class OrcaSetValuePages : public OrcaLinkedEditor {
protected:
    void SetUp() override
    {
        OrcaLinkedEditor::SetUp();
        doc.OnNewDocument();
        SetRecord(doc, BlockKind::Timer, 2, "11 c200 4c6f 00 71 000000"); // T2's preset refers to C2
        ShowSetValues(doc, doc.m_Params);
    }
};

TEST_F(OrcaSetValuePages, TransmitGroupSendsAndOkStoresIntoTheBlocks)
{
    auto editor = Open(14, 0);
    editor->Page(0)->EditOf(0)->setText("80");   // 14-00: T1's preset
    editor->Page(1)->EditOf(6)->setText("1234"); // 14-16: C1's
    Choose("1");
    editor->PressButton(COrcaGroupDlg::IDC_TRANSMIT_GROUP);
    EXPECT_EQ(script.LastMessage(), "Write successful !");
    EXPECT_EQ(drive.Register(1, 0xA201), 80);
    EXPECT_EQ(drive.Register(1, 0xA22A), 1234);
    EXPECT_EQ(SetValueOf(doc, 0), 0) << "the project keeps its own until OK";

    editor->PressButton(IDOK);
    EXPECT_TRUE(editor->IsEnded());
    EXPECT_EQ(SetValueOf(doc, 0), 80);
    EXPECT_EQ(SetValueOf(doc, 16), 1234);
    EXPECT_EQ(Value(14, 0), "80");
}

TEST_F(OrcaSetValuePages, AValueABlockCannotHoldIsRefusedWhereItIsTyped)
{
    EXPECT_EQ(Value(14, 2), "33"); // C2's code
    const QString refusal = QStringLiteral("14-02: 5000 cannot be held by T2 Preset of the program: it refers to an "
                                           "element there, and 5000 is the code of none.");
    auto editor = Open(14, 2);
    editor->Page(0)->EditOf(2)->setText("5000");
    // The row's button, Transmit Group, OK.
    const std::function<void()> presses[] = {
        [&] { editor->Page(0)->PressButton(1005 + 2); },
        [&] { editor->PressButton(COrcaGroupDlg::IDC_TRANSMIT_GROUP); },
        [&] { editor->PressButton(IDOK); },
    };
    for (const auto& press : presses) {
        drive.ClearLog();
        script.Clear();
        Choose("1");
        press();
        EXPECT_EQ(script.Messages(), QStringList {refusal});
        EXPECT_TRUE(drive.Log().empty());
        EXPECT_FALSE(editor->IsEnded());
    }
    EXPECT_EQ(SetValueOf(doc, 2), 0x21);
    EXPECT_EQ(Value(14, 2), "33");

    // The code of an element is a reference to it: T06.
    editor->Page(0)->EditOf(2)->setText("5");
    editor->PressButton(IDOK);
    EXPECT_TRUE(editor->IsEnded());
    EXPECT_EQ(BlockRecord(doc, BlockKind::Timer, 2)[2], 0xB6);
    EXPECT_EQ(Value(14, 2), "5");
}

} // namespace
