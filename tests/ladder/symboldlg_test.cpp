// The symbol table dialog on a ladder view: the list of a type, symbols
// typed in place, OK and a change of type storing them, the used and on
// marks, and the usage pane's buttons.
#include "ladder/symboldlg.h"
#include "ladder/symbollistctrl.h"
#include "support/ladderviewfixture.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QPushButton>
#include <QTest>

namespace {

class SymbolDlgTest : public LadderViewFixture {
protected:
    void Open(ESymbolType type = SYM_I)
    {
        view->OnShowSymbols(type);
        dlg = view->SymbolDlg();
        ASSERT_NE(dlg, nullptr);
        ASSERT_TRUE(dlg->isVisible());
    }
    CSymbolListCtrl* List() const { return dlg->List(); }
    QString Cell(int row, int column) const { return List()->GetItemText(row, column); }
    // Clicks the symbol cell of a row and types into the box that opens.
    void Type(int row, const QString& text)
    {
        QRect cell;
        List()->GetSubItemRect(row, CSymbolDlg::ColSymbol, LVIR_BOUNDS, &cell);
        QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, cell.center());
        CInPlaceEdit* edit = List()->OpenEdit();
        ASSERT_NE(edit, nullptr);
        ASSERT_EQ(edit->Row(), row);
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    void ChooseType(int index) { dlg->Item<QComboBox>(CSymbolDlg::IDC_TYPE)->setCurrentIndex(index); }
    CSymbolList* Symbols(ESymbolType type) const { return host.program.m_pElemNote->FindList(type); }

    CSymbolDlg* dlg = nullptr;
};

TEST_F(SymbolDlgTest, ListsTheElementsOfATypeWithSymbolsAndUse)
{
    Program().m_Program[0] = LineOf("q01-I03-   07T03");
    Program().m_Program[1] = LineOf("   0   0   0PT05");
    Program().m_Program[2] = LineOf("   0   0   0MD02");
    Program().m_pElemNote->AddList(SYM_T)->SetSymbol(2, QStringLiteral("Delay"));
    Symbols(SYM_T)->SetSymbol(20, QStringLiteral("Beyond"));
    const struct {
        ESymbolType type;
        int rows;
        const char* used; // '*' per used row
    } cases[] = {
        {SYM_I, 8, "  *     "}, {SYM_Q, 2, "* "}, {SYM_M, 15, "               "},
        {SYM_T, 8, "  * **  "}, {SYM_MD, 4, " *  "},
    };
    Open();
    for (const auto& c : cases) {
        ChooseType(int(c.type) - 1);
        ASSERT_EQ(List()->GetItemCount(), c.rows) << c.type;
        QString used;
        for (int row = 0; row < c.rows; ++row)
            used += Cell(row, CSymbolDlg::ColUsed).isEmpty() ? u' ' : u'*';
        EXPECT_EQ(used, QString::fromLatin1(c.used)) << c.type;
    }
    EXPECT_EQ(Cell(1, CSymbolDlg::ColLabel), "MD02");
    ChooseType(SYM_T - 1);
    EXPECT_EQ(Cell(2, CSymbolDlg::ColLabel), "T03");
    EXPECT_EQ(Cell(2, CSymbolDlg::ColSymbol), "Delay");
    EXPECT_EQ(List()->GetColumnWidth(CSymbolDlg::ColHidden), 0);
    // A symbol beyond the rows is not shown, and kept.
    dlg->PressButton(CSymbolDlg::IDC_APPLY);
    EXPECT_EQ(Symbols(SYM_T)->GetSymbol(20), "Beyond");
}

TEST_F(SymbolDlgTest, OkAndAChangeOfTypeStoreWhatWasTyped)
{
    Program().m_Program[0] = LineOf("   0   0   07Q02");
    Program().m_pElemNote->AddList(SYM_I)->SetSymbol(0, QStringLiteral("Old"));
    Open();
    Type(2, QStringLiteral("Pump motor on!")); // 14 characters, 12 taken
    Type(0, QStringLiteral("   "));
    EXPECT_EQ(Cell(2, CSymbolDlg::ColSymbol), "Pump motor o") << "moving on reports the box's text";
    EXPECT_EQ(Symbols(SYM_I)->GetSymbol(2), "") << "the list is only a working copy";
    ChooseType(SYM_Q - 1);
    EXPECT_EQ(Symbols(SYM_I)->GetSymbol(2), "Pump motor o");
    EXPECT_EQ(Symbols(SYM_I)->GetSymbol(0), "") << "blanks remove a symbol";
    EXPECT_TRUE(host.modified);

    Type(1, QStringLiteral(" Alarm "));
    QTest::keyClick(List()->OpenEdit(), Qt::Key_Return);
    EXPECT_NE(List()->OpenEdit(), nullptr) << "Enter reports and keeps the box";
    dlg->PressButton(CSymbolDlg::IDC_APPLY);
    EXPECT_FALSE(dlg->isVisible());
    ASSERT_NE(Symbols(SYM_Q), nullptr);
    EXPECT_EQ(Symbols(SYM_Q)->GetSymbol(1), "Alarm");
    EXPECT_EQ(view->ElementText(13), "Alarm") << "the view draws it under Q02";

    // OK with nothing changed still marks the project.
    host.modified = false;
    Open(SYM_M);
    dlg->PressButton(CSymbolDlg::IDC_APPLY);
    EXPECT_TRUE(host.modified);
}

TEST_F(SymbolDlgTest, HidingOtherwiseDropsTheTypedSymbols)
{
    Open();
    Type(3, QStringLiteral("Lost"));
    QTest::keyClick(List()->OpenEdit(), Qt::Key_Return);
    view->OnEditSymbol(); // the command hides a shown dialog
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(Symbols(SYM_I), nullptr);
    view->OnEditSymbol();
    EXPECT_EQ(Cell(3, CSymbolDlg::ColSymbol), "");

    // Escape in the box takes back what it holds.
    Type(3, QStringLiteral("Gone"));
    QTest::keyClick(List()->OpenEdit(), Qt::Key_Escape);
    EXPECT_EQ(List()->OpenEdit(), nullptr);
    EXPECT_EQ(Cell(3, CSymbolDlg::ColSymbol), "");
    dlg->PressButton(IDCANCEL);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(Symbols(SYM_I), nullptr);
}

TEST_F(SymbolDlgTest, DisplaySwitchesAndUsagePaneButtons)
{
    view->m_bShowSymbols = 0;
    Open();
    EXPECT_TRUE(dlg->IsDlgButtonChecked(CSymbolDlg::IDC_SHOW_NAMES));
    dlg->CheckDlgButton(CSymbolDlg::IDC_SHOW_BOTH, 1);
    dlg->PressButton(CSymbolDlg::IDC_APPLY);
    EXPECT_EQ(view->m_bShowElemText, 1);
    EXPECT_EQ(view->m_bShowSymbols, 1);

    // The "..." buttons show their whole text, right of the longest usage
    // line ("M:123456789ABCDEF", 9 pixels a character from x 5).
    for (size_t i = 1; i < view->m_pCapacityButtons.size(); ++i) {
        const QPushButton* button = view->m_pCapacityButtons[i];
        const QFontMetrics metrics(button->font());
        EXPECT_EQ(button->text(), "...");
        EXPECT_GE(button->width(), metrics.horizontalAdvance(button->text()) + 6) << i;
        EXPECT_GE(button->height(), metrics.height()) << i;
        EXPECT_GE(button->x(), 5 + 17 * 9) << i;
    }

    // The T button opens type T; any button hides the shown dialog.
    QPushButton* timers = view->m_pCapacityButtons[2];
    ASSERT_TRUE(timers->isEnabled());
    timers->click();
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->Type(), SYM_T);
    EXPECT_EQ(List()->GetItemCount(), 8);
    view->m_pCapacityButtons[1]->click();
    EXPECT_FALSE(dlg->isVisible());
}

TEST_F(SymbolDlgTest, TimerShowsOnElementsWhileRunning)
{
    Program().m_Program[0] = LineOf("I01-   0   07Q01");
    Open(SYM_Q);
    view->m_bSimulating = 1;
    view->m_ElementStates[8 + 1] = 1; // Q02 on
    dlg->SetTimer(CSymbolDlg::kTimer, CSymbolDlg::kTimerMs);
    EXPECT_TRUE(QTest::qWaitFor([this] { return Cell(1, CSymbolDlg::ColStatus) == "*"; }, 5000));
    EXPECT_EQ(Cell(0, CSymbolDlg::ColStatus), " ");
    EXPECT_EQ(Cell(1, CSymbolDlg::ColStatus), "*");
}

} // namespace
