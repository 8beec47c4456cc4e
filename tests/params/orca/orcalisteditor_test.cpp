// Every parameter row of the project's list, double-clicked as a user does,
// opens the real group editor on the row's tab with the row marked; a sample
// of rows is written from its page; the editor closes clean, linked to a
// virtual drive and not linked.
#include "orca/paramlistctrl.h"
#include "params/orca/orcagroupdlg.h"
#include "support/everyrowopened.h"
#include "support/linkedframefixture.h"
#include "support/writestations.h"

namespace {

using orca::CParamListCtrl;

class OrcaListEditor : public LinkedFrameFixture, public ::testing::WithParamInterface<bool> {
protected:
    OrcaListEditor()
        : LinkedFrameFixture({1})
    {
    }
    void SetUp() override
    {
        LinkedFrameFixture::SetUp();
        if (GetParam())
            Link();
        frame.resize(1000, 700);
        frame.show();
        orca::InstallOrcaGroupEditor(frame);
    }
    void TearDown() override
    {
        CParamListCtrl::SetGroupEditor({});
        ExpectNothingUnexpected();
        LinkedFrameFixture::TearDown();
    }
};

TEST_P(OrcaListEditor, EveryRowOpensItsTabAndSampleRowsWriteFromTheirPage)
{
    AnswerWriteStations(script, "1");
    EXPECT_GT(DoubleClickEveryRow(View().m_wndList, script), 300);
    EXPECT_FALSE(doc.IsModified()) << "Cancel keeps the project";
    EXPECT_EQ(SingleWrites(drive) > 0, GetParam());
}

INSTANTIATE_TEST_SUITE_P(LinkedAndNot, OrcaListEditor, ::testing::Bool());

} // namespace
