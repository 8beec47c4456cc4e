// The Find tool window on a ladder view: Next by element text and by
// symbol, All with its result list, and choosing a result.
#include "ladder/finddlg.h"
#include "support/ladderviewfixture.h"

#include <QTest>

namespace {

// Runs the Find window against a small fixed program with a comment row, and checks the view's
// cursor, the result list and the messages. SetUp fills the program and the symbols before opening
// the window through the view. Search sets mode, text and direction and then presses a button, and
// Results turns the list into strings such as Q01@003. Cursor positions are column and row from 0,
// where columns 0, 2 and 4 are the contact slots and 6 is the coil, while the list counts rows
// from 1.
class FindDlgTest : public LadderViewFixture {
protected:
    void SetUp() override
    {
        LadderViewFixture::SetUp();
        // Row 0 line 0, row 1 a comment, rows 2.. lines 1..
        Program().m_Program[0] = LineOf("I01-D00-i01-7Q01");
        Program().m_Program[1] = LineOf("   0   0Q01-7T01");
        Program().m_Program[4] = LineOf("D00----0I02-AS01");
        Program().m_RowKind[1] = 1;
        // The 80 program lines and the one comment row.
        Program().m_nRowCount = 81;
        Program().m_pElemNote->AddList(SYM_I)->SetSymbol(1, QStringLiteral("Start"));
        Program().m_pElemNote->AddList(SYM_Q)->SetSymbol(0, QStringLiteral("Start"));
        view->OnEditFind();
        dlg = view->FindDlg();
        ASSERT_NE(dlg, nullptr);
    }
    void Search(const char* key, int direction, int button = CFindDlg::IDC_NEXT)
    {
        // Forces element mode, so a test that searches by symbol has to set the controls itself.
        dlg->CheckDlgButton(CFindDlg::IDC_MODE_CONTACT, 1);
        dlg->SetDlgItemText(CFindDlg::IDC_KEY, QString::fromLatin1(key));
        dlg->CheckDlgButton(direction, 1);
        dlg->PressButton(button);
    }
    QStringList Results() const
    {
        QStringList rows;
        for (int i = 0; i < dlg->ResultList()->GetItemCount(); ++i)
            rows << dlg->ResultList()->GetItemText(i, 1) + u'@' + dlg->ResultList()->GetItemText(i, 2);
        return rows;
    }

    // Fetched from the view in SetUp; the fixture does not delete it.
    CFindDlg* dlg = nullptr;
};

// The element under the cursor is no match: from I01 itself, I01 is not found, and from the D on
// row 0 the next D is the one on row 5. D is found without a number and "-" finds the wire, while
// Q needs its digits.
TEST_F(FindDlgTest, NextMovesTheCursorToTheNearestMatch)
{
    EXPECT_EQ(dlg->m_nDirection, 0) << "Up is chosen at first";
    EXPECT_TRUE(dlg->IsDlgButtonChecked(CFindDlg::IDC_UP));
    const struct {
        int column, row;
        const char* key;
        int direction;
        int toColumn, toRow; // -1: not found
    } cases[] = {
        {0, 0, "I01", CFindDlg::IDC_UP, -1, -1},
        {6, 0, "Q01", CFindDlg::IDC_DOWN, 4, 2}, // on past the comment row
        {0, 2, "I01", CFindDlg::IDC_UP, 0, 0},   // i01 is not I01
        {4, 0, "i01", CFindDlg::IDC_UP, -1, -1},
        {4, 0, "i01", CFindDlg::IDC_DOWN, -1, -1},
        {0, 0, "D", CFindDlg::IDC_DOWN, 2, 0},
        {2, 0, "D", CFindDlg::IDC_DOWN, 0, 5},
        {0, 5, "-", CFindDlg::IDC_DOWN, 2, 5},
        {0, 0, "AS01", CFindDlg::IDC_DOWN, 6, 5},
        {0, 9, "AS01", CFindDlg::IDC_UP, 6, 5},
        {0, 0, "Q", CFindDlg::IDC_DOWN, -1, -1}, // a letter alone names nothing
    };
    for (const auto& c : cases) {
        // The whole message list is compared below, so it has to be empty at the start of each
        // case.
        script.Clear();
        view->SetCursor(c.column, c.row);
        Search(c.key, c.direction);
        // A failed search must name the key in its message and leave the cursor where it was.
        if (c.toColumn < 0) {
            EXPECT_EQ(script.Messages(), QStringList {QStringLiteral("Contact/Coil %1 Can not find.").arg(c.key)})
                << c.key;
            EXPECT_EQ(Cursor(), std::make_pair(c.column, c.row)) << c.key;
        } else {
            EXPECT_TRUE(script.Messages().isEmpty()) << c.key;
            EXPECT_EQ(Cursor(), std::make_pair(c.toColumn, c.toRow)) << c.key;
        }
    }
    EXPECT_FALSE(host.modified);
}

TEST_F(FindDlgTest, AllListsEveryMatchInProgramOrder)
{
    // The cursor starts below both matches and the direction is Up, yet the list must still run
    // from the top of the program.
    view->SetCursor(6, 9);
    Search("D", CFindDlg::IDC_UP, CFindDlg::IDC_ALL);
    EXPECT_EQ(Results(), (QStringList {"D  @001", "D  @006"}));
    EXPECT_EQ(Cursor(), std::make_pair(6, 9)) << "All leaves the cursor";
    EXPECT_TRUE(script.Messages().isEmpty());

    // A result chosen with the mouse gets the cursor.
    QRect cell;
    // The click is aimed at the middle of the second result's text cell. That result is D on row
    // 006, so the cursor goes to row 5.
    dlg->ResultList()->GetSubItemRect(1, 1, LVIR_BOUNDS, &cell);
    dlg->OnResultClick(cell.center());
    EXPECT_EQ(Cursor(), std::make_pair(0, 5));
    EXPECT_EQ(dlg->ResultList()->GetItemState(1, LVIS_SELECTED), UINT(LVIS_SELECTED));

    // Capital and small letters differ: d means the inverse contact, which the program does not
    // hold. The message gives it with the number 00 although none was typed.
    Search("d", CFindDlg::IDC_UP, CFindDlg::IDC_ALL);
    EXPECT_TRUE(Results().isEmpty());
    EXPECT_EQ(script.Messages(), QStringList {"Contact/Coil d00 Can not find."});

    // An empty text lists nothing and says nothing.
    script.Clear();
    Search("", CFindDlg::IDC_UP, CFindDlg::IDC_ALL);
    EXPECT_TRUE(Results().isEmpty());
    EXPECT_TRUE(script.Messages().isEmpty());
}

TEST_F(FindDlgTest, SymbolsFindTheirElements)
{
    // The controls are set directly because Search would switch back to element mode. Q01 is
    // listed both as the coil on row 1 and as the contact on row 3.
    dlg->CheckDlgButton(CFindDlg::IDC_MODE_SYMBOL, 1);
    dlg->SetDlgItemText(CFindDlg::IDC_SYMBOL, QStringLiteral("Start"));
    dlg->PressButton(CFindDlg::IDC_ALL);
    EXPECT_EQ(Results(), (QStringList {"Q01@001", "Q01@003", "I02@006"}));

    // Next takes whichever comes first: normally-open contacts and coils.
    view->SetCursor(0, 0);
    dlg->CheckDlgButton(CFindDlg::IDC_DOWN, 1);
    dlg->PressButton(CFindDlg::IDC_NEXT);
    EXPECT_EQ(Cursor(), std::make_pair(6, 0));
    EXPECT_TRUE(Results().isEmpty()) << "Next empties the list";

    // Symbols are compared with their case, so "start" does not match "Start".
    dlg->SetDlgItemText(CFindDlg::IDC_SYMBOL, QStringLiteral("start"));
    dlg->PressButton(CFindDlg::IDC_NEXT);
    EXPECT_EQ(script.Messages(), QStringList {"Symbol start Can not find."});
}

TEST_F(FindDlgTest, QuitHidesAndKeepsTheResults)
{
    Search("Q01", CFindDlg::IDC_UP, CFindDlg::IDC_ALL);
    ASSERT_EQ(Results().size(), 2);
    // Moves the focus off the search text before hiding, so that the focus checked after reopening
    // must have been put there by the window.
    dlg->ResultList()->setFocus();
    dlg->PressButton(IDCANCEL);
    EXPECT_FALSE(dlg->isVisible());
    view->OnEditFind();
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(Results().size(), 2);
    EXPECT_EQ(dlg->GetDlgItemText(CFindDlg::IDC_KEY), "Q01");
    // Shown again, its search text takes the typing: the mode's own edit.
    EXPECT_EQ(dlg->focusWidget(), dlg->GetDlgItem(CFindDlg::IDC_KEY));
    dlg->PressButton(CFindDlg::IDC_MODE_SYMBOL);
    dlg->PressButton(IDCANCEL);
    view->OnEditFind();
    EXPECT_EQ(dlg->focusWidget(), dlg->GetDlgItem(CFindDlg::IDC_SYMBOL));
    // Find belongs to editing.
    view->m_bSimulating = 1;
    CCmdUI cmdUI(view->Settings().ids.find);
    view->OnUpdateCmdUI(&cmdUI);
    EXPECT_FALSE(cmdUI.m_bEnabled);
}

} // namespace
