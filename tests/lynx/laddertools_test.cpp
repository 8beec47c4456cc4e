// The Lynx ladder view's INV Status panel, Find, Replace, Symbol and the
// element dialogs, with the Lynx texts.
#include "common/messagedlg.h"
#include "ladder/arithpage.h"
#include "ladder/counterpage.h"
#include "ladder/editcontactcoildlg.h"
#include "ladder/editcontactdlg.h"
#include "ladder/elementpage.h"
#include "ladder/finddlg.h"
#include "ladder/plcview.h"
#include "ladder/replacedlg.h"
#include "ladder/symboldlg.h"
#include "ladder/symbollistctrl.h"
#include "lynx/commandids.h"
#include "lynx/plcframe.h"
#include "support/fakeinvsource.h"
#include "support/laddertext.h"
#include "support/linkedlynxframe.h"
#include "support/pagesteps.h"

#include <QTabBar>
#include <QTest>

namespace {

// The id under which the script answers the replace question in the Symbol and Replace test.
constexpr int kMessageDialog = 775;

// The ladder tests write program rows straight into Doc(), register a dialog's answer on script,
// and then make the call that opens the dialog. The answer has to be registered first, because the
// checks after the call rely on the handler having run.
class LynxLadderTools : public LinkedLynxFrame {
protected:
    // Switches to the ladder view before fetching it. The result is null when there is no PLC
    // frame, so callers assert on it before use.
    CPlcView* LadderView()
    {
        frame->SwitchView(lynx::CMainFrame::ViewLadder);
        return frame->GetPlcFrame() ? frame->GetPlcFrame()->GetActiveView() : nullptr;
    }
};

// The shared dialogs take the texts the Lynx table holds for them, not
// what the Orca ids mean there.
TEST_F(LynxLadderTools, ContactAndCoilDialogsShowTheLynxTexts)
{
    CPlcView* view = LadderView();
    ASSERT_TRUE(view);
    // A row is 16 characters: three contacts of three characters, each followed by one link
    // character, then one character and the three-character coil. Row 1 therefore has T03 as its
    // coil, which the timer check below collides with.
    Doc().m_Program[0] = LineOf("m0F-   0   0    ");
    Doc().m_Program[1] = LineOf("   0   0   07T03");
    QStringList titles;
    script.AnswerDialog(CEditContactDlg::IDD, [&titles](QWidget* widget) {
        auto* dialog = static_cast<CEditContactDlg*>(widget);
        // -1 leaves the dialog on the tab it opened with, so the first title shows that the m0F
        // contact under the cursor selected its own kind. The other two passes switch tabs
        // explicitly.
        for (int tab : {-1, 0, int(CEditContactDlg::TAB_BLANK)}) {
            if (tab >= 0)
                dialog->findChild<QTabBar*>()->setCurrentIndex(tab);
            titles << dialog->GetDlgItemText(CEditContactDlg::IDC_KIND_GROUP);
        }
        return int(IDCANCEL);
    });
    view->SetCursor(0, 0);
    view->EditContact(0);
    EXPECT_EQ(titles, (QStringList {"辅助继电器", "输入", "空白"}));

    // A timer coil on a number in use is refused in the Lynx words.
    view->OnSelectTool(TOOL_T);
    view->SetCursor(6, 0);
    script.AnswerDialog(CEditContactCoilDlg::IDD, [](QWidget* widget) {
        auto* dialog = static_cast<CEditContactCoilDlg*>(widget);
        // Index 2 is the third number, T03, because the list starts at 01. Row 1 already uses it.
        RunStep(*dialog->CurrentPage(), Choose(CElementPage::IDC_NUMBER, 2));
        dialog->PressButton(IDOK);
        // A refused OK leaves the dialog open with no result of its own, so the handler falls back
        // to IDCANCEL.
        return dialog->IsEnded() ? dialog->EndResult() : int(IDCANCEL);
    });
    view->EditCoil(kCoilSlot);
    EXPECT_EQ(script.Messages(), QStringList {"T03\n重复使用!"});
    EXPECT_EQ(script.BoxCaptions(), QStringList {"错误消息"});

    // The simulator's PLC states in the status bar (off line: linked, Run
    // would start the drive's logic).
    frame->m_bLinked = 0;
    ASSERT_TRUE(frame->RunCommand(lynx::ID_OPERATION_SIMULATOR));
    ASSERT_TRUE(frame->RunCommand(lynx::ID_OPERATION_RUN));
    // endsWith pins the state word alone and leaves whatever precedes it in the pane unchecked.
    EXPECT_TRUE(frame->PaneText(lynx::CMainFrame::PaneStatus).endsWith("运行"));
    ASSERT_TRUE(frame->RunCommand(lynx::ID_OPERATION_STOP));
    EXPECT_TRUE(frame->PaneText(lynx::CMainFrame::PaneStatus).endsWith("停止"));
    frame->RunCommand(lynx::ID_OPERATION_QUIT);
}

// A masked field of an element page holds a sign as typed, and OK refuses
// the text in the Lynx words, naming the block, the field and its range; a
// number edit as the page labels it, with the Lynx drive's range (six
// inputs).
TEST_F(LynxLadderTools, ElementFieldsRefuseANoValueInTheLynxWords)
{
    CPlcView* view = LadderView();
    ASSERT_TRUE(view);
    // Kept to show after the dialog has closed that the refused value never reached the document.
    const auto before = Doc().m_AsBlocks[0];
    view->OnSelectTool(TOOL_AS);
    view->SetCursor(6, 0);
    QString shown;
    script.AnswerDialog(CEditContactCoilDlg::IDD, [&shown](QWidget* widget) {
        auto* dialog = static_cast<CEditContactCoilDlg*>(widget);
        auto* edit = dialog->CurrentPage()->Item<QLineEdit>(CArithPage::IDC_CONST1);
        edit->setFocus();
        // With the old content selected, the typed keys replace it. Key events pass through the
        // field's input checks, which setText would bypass, so the text read back shows that the
        // sign was really accepted.
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("-5"));
        shown = edit->text();
        dialog->PressButton(IDOK);
        EXPECT_FALSE(dialog->IsEnded());
        return int(IDCANCEL);
    });
    view->EditCoil(kCoilSlot);
    EXPECT_EQ(shown, "-5");
    EXPECT_EQ(script.Messages(), QStringList {"不在范围之内!\nAS1 数值1: 0~65535"});
    EXPECT_EQ(script.BoxCaptions(), QStringList {"错误消息"});
    EXPECT_EQ(Doc().m_AsBlocks[0], before);

    // Drops the AS1 message, so that the list checked next holds just the counter's refusal.
    script.Clear();
    const auto counter = Doc().m_CounterBlocks[0];
    view->OnSelectTool(TOOL_C);
    view->SetCursor(6, 1);
    script.AnswerDialog(CEditContactCoilDlg::IDD, [](QWidget* widget) {
        auto* dialog = static_cast<CEditContactCoilDlg*>(widget);
        // 07 is one past the upper limit of 06 that the message quotes.
        RunSteps(*dialog->CurrentPage(), {Choose(CCounterPage::IDC_DIRECTION_LETTER, 1),
                                          Type(CCounterPage::IDC_DIRECTION_NUMBER, "07")});
        dialog->PressButton(IDOK);
        EXPECT_FALSE(dialog->IsEnded());
        return int(IDCANCEL);
    });
    // Slots run on through the program at 16 to a row, so the coil of row 1, where the cursor was
    // put, is 16 + kCoilSlot.
    view->EditCoil(16 + kCoilSlot);
    EXPECT_EQ(script.Messages(), QStringList {"不在范围之内!\nC1 Direction Set: 01~06"});
    EXPECT_EQ(Doc().m_CounterBlocks[0], counter);
}

TEST_F(LynxLadderTools, SymbolAndReplaceOpenWithTheLynxTexts)
{
    CPlcView* view = LadderView();
    ASSERT_TRUE(view);
    ASSERT_TRUE(frame->RunCommand(lynx::ID_EDIT_SYMBOL));
    CSymbolDlg* symbols = view->SymbolDlg();
    ASSERT_TRUE(symbols && symbols->isVisible());
    EXPECT_EQ(symbols->windowTitle(), "接点/线圈记号");
    QStringList heads;
    // Starts at 1, so the heading of column 0 is not checked.
    for (int column = 1; column < 5; ++column)
        heads << symbols->List()->horizontalHeaderItem(column)->text();
    EXPECT_EQ(heads, (QStringList {"线圈", "记号:", "*:已用", "*:状态On"}));
    EXPECT_EQ(symbols->List()->rowCount(), 6) << "six inputs";

    Doc().m_Program[2] = LineOf("I01-   0   07Q01");
    ASSERT_TRUE(frame->RunCommand(lynx::ID_EDIT_REPLACE));
    CReplaceDlg* replace = view->ReplaceDlg();
    ASSERT_TRUE(replace && replace->isVisible());
    EXPECT_EQ(replace->windowTitle(), "替换");
    QStringList captions;
    // The handler reads the caption from the error dialog itself and stays registered for all
    // rounds of the loop below.
    script.AnswerDialog(lynx::kErrorTemplate, [&captions](QWidget* dialog) {
        captions << static_cast<CErrorDlg*>(dialog)->m_strCaption;
        return int(IDCANCEL);
    });
    // I07 lies beyond the six inputs and is refused as bad data by both buttons. I05 is a valid
    // input that no row uses, so it gets as far as the search and is reported as not found.
    const struct {
        int button;
        const char* find;
        const char* caption;
        const char* text;
    } cases[] = {
        {IDOK, "I07", "输入 '接点/线圈' 数据错误!", "      输入 'I07' 数据错误!      "},
        {CReplaceDlg::IDC_REPLACE_ALL, "I07", "输入 '接点/线圈' 数据错误!", "      输入 'I07' 数据错误!      "},
        {IDOK, "I05", "查找信息", "接点/线圈 'I05' 无法找到!"},
    };
    for (const auto& c : cases) {
        // Clear empties the recorded messages but keeps the registered answer, which each round
        // needs again.
        script.Clear();
        captions.clear();
        // Puts each round back at the first cell, so that no case depends on where the previous
        // one left the cursor.
        view->SetCursor(0, 0);
        replace->SetDlgItemText(CReplaceDlg::IDC_FIND, QString::fromLatin1(c.find));
        replace->SetDlgItemText(CReplaceDlg::IDC_NEW, QStringLiteral("I02"));
        replace->PressButton(c.button);
        EXPECT_EQ(script.Messages(), QStringList {c.text}) << c.find;
        EXPECT_EQ(captions, QStringList {c.caption}) << c.find;
    }
    // The question names both texts in the Lynx words; Cancel changes nothing.
    script.Clear();
    script.AnswerDialog(kMessageDialog, IDCANCEL);
    // The replacement field is not set again: it still holds I02 from the last round, which is why
    // the question names I02.
    replace->SetDlgItemText(CReplaceDlg::IDC_FIND, QStringLiteral("I01"));
    replace->PressButton(IDOK);
    EXPECT_EQ(script.Messages(), QStringList {"确定将 'I01' 替换为 'I02' 吗?"});
    EXPECT_EQ(Doc().m_Program[2], LineOf("I01-   0   07Q01"));
}

TEST_F(LynxLadderTools, TheInvStatusPanelShowsTheDcBusInWholeVolts)
{
    FakeInvSource source;
    CInvStatusDlg dlg(source, lynx::LynxLadderSettings().invStatus);
    dlg.Create();
    EXPECT_EQ(dlg.windowTitle(), "变频器状态");
    EXPECT_EQ(dlg.GetDlgItemText(1341), "停止");
    EXPECT_EQ(dlg.GetDlgItemText(1342), "正转>>");
    // Item 3 drops its fraction instead of rounding, so 311.9 gives 311, and -0.5 gives 0 without
    // a minus sign. Items 0 and 6 keep two decimals.
    const struct {
        unsigned item;
        float value;
        int field;
        const char* text;
    } cases[] = {{3, 311.9f, 1329, "311"}, {3, -0.5f, 1329, "0"}, {0, 50.0f, 1325, "50.00"}, {6, 4.5f, 1331, "4.50"}};
    for (const auto& c : cases) {
        dlg.ShowValue(c.item, c.value);
        EXPECT_EQ(dlg.GetDlgItemText(c.field), c.text) << c.item;
    }
    // The dialog was built on this source and sees later changes to its state. The running and
    // direction texts are read after another ShowValue, which is the call expected to bring them
    // up to date.
    source.state.m_bInvRunning = TRUE;
    source.state.m_bInvReverse = TRUE;
    dlg.ShowValue(0, 10.0f);
    EXPECT_EQ(dlg.GetDlgItemText(1341), "运转");
    EXPECT_EQ(dlg.GetDlgItemText(1342), "反转<<");
}

TEST_F(LynxLadderTools, FindSearchesDownFirstAndNamesWhatItMissedInQuotes)
{
    CPlcView* view = LadderView();
    ASSERT_TRUE(view);
    // I01 occurs in row 7 but not here, while D00 occurs in both rows. The first search thus has
    // one possible hit and the search for D has two.
    Doc().m_Program[4] = LineOf("D00----0I02-7Q01");
    Doc().m_Program[7] = LineOf("M01-I01-D00-7T01");
    ASSERT_TRUE(frame->Commands().IsEnabled(lynx::ID_EDIT_FIND));
    ASSERT_TRUE(frame->RunCommand(lynx::ID_EDIT_FIND));
    CFindDlg* dlg = view->FindDlg();
    ASSERT_TRUE(dlg && dlg->isVisible());
    EXPECT_EQ(dlg->windowTitle(), "查找");
    EXPECT_TRUE(dlg->IsDlgButtonChecked(CFindDlg::IDC_DOWN));
    EXPECT_EQ(dlg->ResultList()->horizontalHeaderItem(1)->text(), "线圈");
    EXPECT_EQ(dlg->ResultList()->horizontalHeaderItem(2)->text(), "行");

    const auto search = [dlg](const char* key, int button) {
        dlg->SetDlgItemText(CFindDlg::IDC_KEY, QString::fromLatin1(key));
        dlg->PressButton(button);
    };
    view->SetCursor(6, 4); // on the coil of row 4: the search starts at row 5
    search("I01", CFindDlg::IDC_NEXT);
    int column = -1;
    int row = -1;
    // Contacts sit in columns 0, 2 and 4 with the links between them, and the coil is in column 6.
    // I01 is the second contact of row 7, hence column 2.
    view->FindCursor(&column, &row);
    EXPECT_EQ(std::make_pair(column, row), std::make_pair(2, 7));

    search("ab", CFindDlg::IDC_NEXT);
    search("D", CFindDlg::IDC_ALL);
    QStringList results;
    for (int i = 0; i < dlg->ResultList()->GetItemCount(); ++i)
        results << dlg->ResultList()->GetItemText(i, 1) + u'@' + dlg->ResultList()->GetItemText(i, 2);
    // A bare letter matches by kind and is listed padded to three characters. Rows are shown
    // counting from 1 in three digits, so rows 4 and 7 appear as 005 and 008.
    EXPECT_EQ(results, (QStringList {"D  @005", "D  @008"}));
    search("q09", CFindDlg::IDC_ALL);
    // Symbol mode has to be on before the button is pressed, so that the search takes its text
    // from the symbol field and not from the key, which still holds q09.
    dlg->CheckDlgButton(CFindDlg::IDC_MODE_SYMBOL, 1);
    dlg->SetDlgItemText(CFindDlg::IDC_SYMBOL, QStringLiteral("Pump"));
    dlg->PressButton(CFindDlg::IDC_NEXT);
    // Three searches failed and each left one message, in order; the hits for I01 and D added
    // none. Find Next quotes the key as typed, while Find All puts a space on either side of it.
    EXPECT_EQ(script.Messages(), (QStringList {"接点/线圈 'ab' 无法找到!", "接点/线圈 ' q09 ' 无法找到!",
                                               "查找记号 'Pump' 无法找到!"}));
}

} // namespace
