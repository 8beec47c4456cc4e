// Every parameter row of a new project's list, double-clicked as a user
// does, opens the real group editor on the row's tab with the row marked; a
// sample of rows is written from its page; the editor closes clean, linked to
// a virtual drive and not linked.
#include "lynx/grouplistctrl.h"
#include "lynx/parameterframe.h"
#include "lynx/parameterview.h"
#include "params/lynx/lynxgroupdlg.h"
#include "support/everyrowopened.h"
#include "support/linkedlynxframe.h"

#include <QComboBox>
#include <functional>

namespace {

using lynx::CGroupListCtrl;

class LynxListEditor : public LinkedLynxFrame, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        LinkedLynxFrame::SetUp();
        frame->m_bLinked = GetParam() ? 1 : 0;
        frame->resize(1000, 700);
        frame->show();
        lynx::InstallLynxGroupEditor(*frame);
    }
    void TearDown() override
    {
        CGroupListCtrl::SetGroupEditor({});
        LinkedLynxFrame::TearDown();
    }
};

TEST_P(LynxListEditor, EveryRowOpensItsTabAndSampleRowsWriteFromTheirPage)
{
    CGroupListCtrl& list = *frame->GetParameterFrame()->GetActiveView()->m_pList;
    // 12-10 is on no page of group 12; the rows the field report wrote.
    script.AnswerDialog(lynx::CMainFrame::kStationDialog.templateId, IDOK);
    EXPECT_GT(DoubleClickEveryRow(list, script, {"12-10"}, {"00-05", "00-20", "02-00", "02-01", "03-09"}), 300);
    EXPECT_FALSE(Doc().IsModified()) << "Cancel keeps the project";
    EXPECT_EQ(SingleWrites(drive) > 0, GetParam());
}

INSTANTIATE_TEST_SUITE_P(LinkedAndNot, LynxListEditor, ::testing::Bool());

// OK marks the project modified only when it changed a value: an untouched
// group 15 leaves it as it was, so the next Read asks nothing.
TEST_P(LynxListEditor, OkMarksTheProjectModifiedOnlyWhenAValueChanged)
{
    CGroupListCtrl& list = *frame->GetParameterFrame()->GetActiveView()->m_pList;
    const auto okOn = [&](int group, int entry, const std::function<void(CParamPage&)>& change) {
        script.AnswerDialog(CParamGroupDlg::IDD, [&](QWidget* widget) {
            auto* editor = static_cast<CParamGroupDlg*>(widget);
            change(*editor->Page(0));
            editor->PressButton(IDOK);
            return editor->EndResult();
        });
        for (int item = 0; item < list.GetItemCount(); ++item) {
            const ParamListRow at = ParamRowAt(*list.Table(), item);
            if (at.group != group || at.entry != entry)
                continue;
            list.scrollTo(list.model()->index(item, 1));
            QRect cell;
            ASSERT_TRUE(list.GetSubItemRect(item, 1, LVIR_BOUNDS, &cell));
            QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, cell.center());
            return;
        }
        FAIL() << "no row " << group << "-" << entry;
    };
    okOn(15, 0, [](CParamPage&) {});
    EXPECT_FALSE(Doc().IsModified());
    okOn(0, 0, [](CParamPage& page) { page.ComboOf(0)->setCurrentIndex(1); });
    EXPECT_EQ(Doc().m_Params[0].entries[0].value, "1");
    EXPECT_TRUE(Doc().IsModified());
}

} // namespace
