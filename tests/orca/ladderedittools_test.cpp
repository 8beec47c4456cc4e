// The ladder editor's Replace, Print and symbols inside the running Orca
// tool: an element replaced shows its symbol and is saved, Print reaches
// the view that is shown, and closing while printing still asks to save.
#include "ladder/replacedlg.h"
#include "ladder/printcontentdlg.h"
#include "platform/filedialog.h"
#include "platform/printview.h"
#include "support/laddertext.h"
#include "support/orcaladderfixture.h"
#include "testing/recordingdc.h"

namespace {

// Runs Replace, Print and the window's close against the ladder view, with rows, symbols and flags
// set directly in the document instead of placed by mouse. The script answers the dialogs that
// open and records them, and the tests read that record to tell which view handled a command.
// Changes are checked in the document, in the drawing and, for Replace, again after the project is
// saved and reopened.
constexpr int kMessageDlg = 775;

using OrcaLadderTools = OrcaLadderFixture;

TEST_F(OrcaLadderTools, ReplacedElementShowsItsSymbolAndIsSaved)
{
    Doc()->m_Program[0] = LineOf("I01-   0   07Q01");
    Doc()->m_pElemNote->AddList(SYM_I)->SetSymbol(1, QStringLiteral("Pump"));
    // Cleared after the setup, so the modified flag checked later can only come from the
    // replacement.
    Doc()->SetModifiedFlag(FALSE);
    ASSERT_TRUE(frame->RunCommand(orca::ID_EDIT_REPLACE));
    // The Replace window does not block: the command returns with it open, and the test fills in
    // its fields and presses its button directly.
    CReplaceDlg* replace = View()->ReplaceDlg();
    ASSERT_NE(replace, nullptr);
    EXPECT_TRUE(replace->isVisible());
    // Elements are typed without the leading zero: I1 finds the I01 of the row, and I2 is written
    // as I02.
    replace->SetDlgItemText(CReplaceDlg::IDC_FIND, QStringLiteral("I1"));
    replace->SetDlgItemText(CReplaceDlg::IDC_NEW, QStringLiteral("I2"));
    script.AnswerDialog(kMessageDlg, IDOK);
    View()->SetCursor(0, 0);
    replace->PressButton(IDOK);
    EXPECT_EQ(TextOf(Doc()->m_Program[0]), "I02-   0   07Q01");
    EXPECT_TRUE(Doc()->IsModified());

    RecordingDC dc(0, 0);
    View()->OnDraw(&dc);
    EXPECT_NE(dc.Find(QStringLiteral("Pump")), nullptr) << "the symbol of I02 under the contact";

    const QString path = dir.filePath(QStringLiteral("replaced.ocp"));
    script.AnswerFileDialog(IDD_FILESAVE, path);
    ASSERT_TRUE(frame->RunCommand(orca::ID_FILE_SAVE));
    script.AnswerDialog(kModelSelect, IDOK, {{kProgramCombo, kPlcLadder}});
    ASSERT_TRUE(frame->RunCommand(orca::ID_FILE_NEW));
    ASSERT_TRUE(frame->OpenProject(path));
    EXPECT_EQ(TextOf(Doc()->m_Program[0]), "I02-   0   07Q01");
    // The symbol is read from the reopened project, so the notes must be saved along with the
    // rows.
    EXPECT_EQ(Doc()->m_pElemNote->SymbolText(QStringLiteral("I02")), "Pump");
}

TEST_F(OrcaLadderTools, PrintReachesTheViewThatIsShown)
{
    // The ladder view asks what to print first.
    script.AnswerDialog(CPrintContentDlg::IDD, IDCANCEL);
    ASSERT_TRUE(frame->RunCommand(orca::ID_FILE_PRINT));
    EXPECT_EQ(script.Dialogs().back(), CPrintContentDlg::IDD);

    // The parameter list prints at once.
    ASSERT_TRUE(frame->RunCommand(orca::ID_VIEW_INV));
    // Empties the record, so that the count of one below covers this print alone.
    script.Clear();
    // Either dialog may open first when printing starts, so both have an answer ready.
    script.AnswerFileDialog(IDD_FILESAVE, QString());
    script.AnswerDialog(IDD_PRINTDLG, IDCANCEL);
    ASSERT_TRUE(frame->RunCommand(orca::ID_FILE_PRINT));
    ASSERT_EQ(script.Dialogs().size(), 1u);
    EXPECT_NE(script.Dialogs().front(), CPrintContentDlg::IDD);
}

TEST_F(OrcaLadderTools, ClosingWhilePrintingStopsTheSimulatorAndAsksToSave)
{
    ASSERT_TRUE(frame->RunCommand(orca::ID_OPERATION_SIMULATOR));
    ASSERT_EQ(View()->m_bSimulating, 1);
    Doc()->SetModifiedFlag(TRUE);
    // Set by hand to stand for a print under way, and put back at the end so that the fixture does
    // not close the window in that state.
    frame->m_bLadderPrinting = 1;
    script.AnswerMessageBox(IDCANCEL);
    EXPECT_FALSE(frame->close());
    EXPECT_EQ(script.Messages(), QStringList {"The file has been modified,save it or not?"});
    // The simulator is stopped even though Cancel keeps the window open, and the document stays
    // modified.
    EXPECT_EQ(View()->m_bSimulating, 0);
    EXPECT_TRUE(Doc()->IsModified());
    frame->m_bLadderPrinting = 0;
}

} // namespace
