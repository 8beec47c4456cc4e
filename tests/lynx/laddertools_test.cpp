// The Lynx ladder view's INV Status panel and Find, with the Lynx texts.
#include "ladder/finddlg.h"
#include "ladder/plcview.h"
#include "lynx/commandids.h"
#include "lynx/plcframe.h"
#include "support/fakeinvsource.h"
#include "support/laddertext.h"
#include "support/linkedlynxframe.h"

namespace {

using LynxLadderTools = LinkedLynxFrame;

TEST_F(LynxLadderTools, TheInvStatusPanelShowsTheDcBusInWholeVolts)
{
    FakeInvSource source;
    CInvStatusDlg dlg(source, lynx::LynxLadderSettings().invStatus);
    dlg.Create();
    EXPECT_EQ(dlg.windowTitle(), "变频器状态");
    EXPECT_EQ(dlg.GetDlgItemText(1341), "停止");
    EXPECT_EQ(dlg.GetDlgItemText(1342), "正转>>");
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
    source.state.m_bInvRunning = TRUE;
    source.state.m_bInvReverse = TRUE;
    dlg.ShowValue(0, 10.0f);
    EXPECT_EQ(dlg.GetDlgItemText(1341), "运转");
    EXPECT_EQ(dlg.GetDlgItemText(1342), "反转<<");
}

TEST_F(LynxLadderTools, FindSearchesDownFirstAndNamesWhatItMissedInQuotes)
{
    frame->SwitchView(lynx::CMainFrame::ViewLadder);
    ASSERT_TRUE(frame->GetPlcFrame());
    CPlcView* view = frame->GetPlcFrame()->GetActiveView();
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
    view->FindCursor(&column, &row);
    EXPECT_EQ(std::make_pair(column, row), std::make_pair(2, 7));

    search("ab", CFindDlg::IDC_NEXT);
    search("D", CFindDlg::IDC_ALL);
    QStringList results;
    for (int i = 0; i < dlg->ResultList()->GetItemCount(); ++i)
        results << dlg->ResultList()->GetItemText(i, 1) + u'@' + dlg->ResultList()->GetItemText(i, 2);
    EXPECT_EQ(results, (QStringList {"D  @005", "D  @008"}));
    search("q09", CFindDlg::IDC_ALL);
    dlg->CheckDlgButton(CFindDlg::IDC_MODE_SYMBOL, 1);
    dlg->SetDlgItemText(CFindDlg::IDC_SYMBOL, QStringLiteral("Pump"));
    dlg->PressButton(CFindDlg::IDC_NEXT);
    EXPECT_EQ(script.Messages(), (QStringList {"接点/线圈 'ab' 无法找到!", "接点/线圈 ' q09 ' 无法找到!",
                                               "查找记号 'Pump' 无法找到!"}));
}

} // namespace
