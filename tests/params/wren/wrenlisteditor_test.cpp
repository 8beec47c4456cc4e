// Every parameter row of a new project's list, double-clicked as a user
// does, opens the real group editor on the row's tab with the row marked; a
// sample of rows is written from its page; the editor closes clean, linked to
// a virtual drive and not linked.
#include "params/wren/wrengroupdlg.h"
#include "support/everyrowopened.h"
#include "support/linkedwrenfixture.h"
#include "support/writestations.h"
#include "wren/paramlistctrl.h"
#include "wren/wrenview.h"

namespace {

using wren::CParamListCtrl;

class WrenListEditor : public LinkedWrenFixture, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        LinkedWrenFixture::SetUp();
        if (GetParam()) {
            ASSERT_TRUE(Connect("1"));
        }
        frame->resize(1000, 700);
        frame->show();
        wren::InstallWrenGroupEditor(*frame);
    }
    void TearDown() override
    {
        CParamListCtrl::SetGroupEditor({});
        LinkedWrenFixture::TearDown();
    }
};

TEST_P(WrenListEditor, EveryRowOpensItsTabAndSampleRowsWriteFromTheirPage)
{
    AnswerWriteStations(script, "1");
    EXPECT_GT(DoubleClickEveryRow(frame->GetActiveView()->m_wndList, script), 100);
    EXPECT_FALSE(frame->GetActiveDocument()->IsModified()) << "Cancel keeps the project";
    EXPECT_EQ(SingleWrites(drive) > 0, GetParam());
}

INSTANTIATE_TEST_SUITE_P(LinkedAndNot, WrenListEditor, ::testing::Bool());

} // namespace
