// The ladder editor inside the running Orca tool: a contact placed with the
// mouse is saved with the project and shown again when it is reopened, and
// the ladder commands reach the view that is shown.
#include "ladder/plcview.h"
#include "orca/commandids.h"
#include "orca/plcframe.h"
#include "platform/filedialog.h"
#include "support/laddertext.h"
#include "support/orcaappfixture.h"
#include "testing/recordingdc.h"

#include <QMenu>
#include <QTest>

namespace {

constexpr int kModelSelect = 131;
constexpr int kProgramCombo = 1001;
constexpr int kPlcLadder = 1;

class LadderEditor : public OrcaAppFixture {
protected:
    void SetUp() override
    {
        OrcaAppFixture::SetUp();
        Start();
        script.AnswerDialog(kModelSelect, IDOK, {{kProgramCombo, kPlcLadder}});
        ASSERT_TRUE(frame->RunCommand(orca::ID_FILE_NEW));
        ASSERT_NE(frame->m_pPlcFrame, nullptr);
    }
    void TearDown() override
    {
        EXPECT_TRUE(script.Unexpected().isEmpty()) << script.Unexpected().join(u'\n').toStdString();
        OrcaAppFixture::TearDown();
    }
    CPlcView* View() const { return frame->m_pPlcFrame ? frame->m_pPlcFrame->GetActiveView() : nullptr; }
    void ClickCell(int column, int row)
    {
        CPlcView* view = View();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(view->X0() + 13 + 62 * column, 51 + 62 * row));
    }
};

TEST_F(LadderEditor, ContactPlacedWithTheMouseSurvivesSaveAndReopen)
{
    EXPECT_FALSE(frame->Commands().IsEnabled(orca::ID_EDIT_UNDO)) << "nothing to undo yet";
    script.AnswerDialog(246, IDOK); // Edit Contact
    script.AnswerDialog(5762, IDOK); // Edit Contact/Coil
    ASSERT_TRUE(frame->RunCommand(orca::ID_TOOL_I)); // the toolbar button
    ClickCell(0, 0);
    ASSERT_TRUE(frame->RunCommand(orca::ID_TOOL_Q));
    ClickCell(6, 0);
    EXPECT_EQ(TextOf(Doc()->m_Program[0]), "I01-   0   07Q01");
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_TRUE(frame->Commands().IsEnabled(orca::ID_EDIT_UNDO));

    const QString path = dir.filePath(QStringLiteral("ladder.ocp"));
    script.AnswerFileDialog(IDD_FILESAVE, path);
    ASSERT_TRUE(frame->RunCommand(orca::ID_FILE_SAVE));
    EXPECT_FALSE(Doc()->IsModified());

    script.AnswerDialog(kModelSelect, IDOK, {{kProgramCombo, kPlcLadder}});
    ASSERT_TRUE(frame->RunCommand(orca::ID_FILE_NEW));
    EXPECT_EQ(TextOf(Doc()->m_Program[0]), "   0   0   0    ");
    ASSERT_TRUE(frame->OpenProject(path));
    ASSERT_TRUE(frame->RunCommand(orca::ID_VIEW_PLC) || frame->m_pPlcFrame);
    EXPECT_EQ(TextOf(Doc()->m_Program[0]), "I01-   0   07Q01");

    RecordingDC dc(0, 0);
    View()->OnDraw(&dc);
    const int x0 = View()->X0();
    const auto names = dc.TextsAt(x0 + 6, 25);
    EXPECT_NE(std::find(names.begin(), names.end(), "I01"), names.end());
    EXPECT_FALSE(dc.LinesBetween({x0 + 7, 38}, {x0 + 7, 64}).empty()) << "the contact is drawn";
}

// Cut and Write to Copy Module share one id: the ladder view's Edit menu
// cuts, the Operation menu's item writes to the module only from the
// parameter view.
TEST_F(LadderEditor, SharedCommandIdGoesToTheShownView)
{
    QAction* cutItem = nullptr;
    QAction* copyModuleItem = nullptr;
    for (QAction* action : frame->Commands().Actions(orca::ID_EDIT_CUT)) {
        const auto* menu = qobject_cast<QMenu*>(action->parent());
        if (!menu)
            continue;
        const QList<QAction*> items = menu->actions();
        const bool editMenu = std::any_of(items.begin(), items.end(),
                                          [](QAction* item) { return CommandId(item) == orca::ID_EDIT_COPY; });
        (editMenu ? cutItem : copyModuleItem) = action;
    }
    ASSERT_NE(cutItem, nullptr);
    ASSERT_NE(copyModuleItem, nullptr);

    Doc()->m_Program[2] = LineOf("M01-   0   0    ");
    View()->m_nPointerRow = 2;
    ASSERT_TRUE(frame->RunCommand(orca::ID_BLOCK_START));
    EXPECT_TRUE(frame->Commands().Query(orca::ID_EDIT_CUT, cutItem).m_bEnabled);
    EXPECT_FALSE(frame->Commands().Query(orca::ID_EDIT_CUT, copyModuleItem).m_bEnabled);
    ASSERT_TRUE(frame->RunCommand(orca::ID_EDIT_CUT));
    EXPECT_EQ(TextOf(Doc()->m_Program[2]), "   0   0   0    ");

    ASSERT_TRUE(frame->RunCommand(orca::ID_VIEW_INV));
    EXPECT_TRUE(frame->Commands().Query(orca::ID_EDIT_CUT, copyModuleItem).m_bEnabled);
    EXPECT_FALSE(frame->Commands().IsEnabled(orca::ID_EDIT_UNDO)) << "ladder commands need the ladder view";
}

} // namespace
