// The ladder editor inside the running Orca tool: a contact placed with the
// mouse is saved with the project and shown again when it is reopened, and
// the ladder commands reach the view that is shown.
#include "ladder/analogcomparepage.h"
#include "ladder/arithpage.h"
#include "ladder/coilpages.h"
#include "ladder/counterpage.h"
#include "ladder/drivefunctionpage.h"
#include "ladder/editcommentsdlg.h"
#include "ladder/editcontactcoildlg.h"
#include "ladder/editcontactdlg.h"
#include "ladder/plcview.h"
#include "ladder/timerpage.h"
#include "orca/commandids.h"
#include "orca/plcframe.h"
#include "platform/filedialog.h"
#include "support/laddertext.h"
#include "support/orcaladderfixture.h"
#include "support/pagesteps.h"
#include "testing/recordingdc.h"

#include <QFileInfo>
#include <QMenu>
#include <QScrollBar>
#include <QTest>

namespace {

// Drives the ladder view through toolbar commands and real mouse or key events, then checks the
// document's rows as text and by reading the project back. Dialog answers are given to the script
// before the click or command that opens the dialog, because the dialog is answered while that
// call is still running. The save tests run New between saving and opening, so what they compare
// afterwards comes from the file. Doc() and View() are called again after such steps rather than
// kept.
class LadderEditor : public OrcaLadderFixture {
protected:
    void ClickCell(int column, int row)
    {
        // The scroll comes first, because the click point subtracts the scroll bars' values. Cells
        // repeat every 62 pixels: unscrolled, column 6 of row 0 is clicked at X0 + 13 + 372 = X0 +
        // 385, y 51. Contacts go in columns 0, 2 and 4, the coil in column 6.
        CPlcView* view = View();
        view->ScrollToLine(row);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          QPoint(view->X0() + 13 + 62 * column - view->horizontalScrollBar()->value(),
                                 51 + 62 * row - view->verticalScrollBar()->value()));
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
    // A row reads as three contacts of three characters, each followed by its link, then one
    // character for the coil's form and three for the coil. Here the link after I01 is '-', the
    // two unused contacts are blank with link 0, and the coil part is 7 and Q01.
    EXPECT_EQ(TextOf(Doc()->m_Program[0]), "I01-   0   07Q01");
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_TRUE(frame->Commands().IsEnabled(orca::ID_EDIT_UNDO));

    const QString path = dir.filePath(QStringLiteral("ladder.ocp"));
    script.AnswerFileDialog(IDD_FILESAVE, path);
    ASSERT_TRUE(frame->RunCommand(orca::ID_FILE_SAVE));
    EXPECT_FALSE(Doc()->IsModified());

    script.AnswerDialog(kModelSelect, IDOK, {{kProgramCombo, kPlcLadder}});
    ASSERT_TRUE(frame->RunCommand(orca::ID_FILE_NEW));
    // The new project must be empty here, or the check after reopening could pass on the old
    // contents.
    EXPECT_EQ(TextOf(Doc()->m_Program[0]), "   0   0   0    ");
    ASSERT_TRUE(frame->OpenProject(path));
    // The command may be refused when the ladder window is already open, so an existing frame
    // counts as success too.
    ASSERT_TRUE(frame->RunCommand(orca::ID_VIEW_PLC) || frame->m_pPlcFrame);
    EXPECT_EQ(TextOf(Doc()->m_Program[0]), "I01-   0   07Q01");

    RecordingDC dc(0, 0);
    View()->OnDraw(&dc);
    const int x0 = View()->X0();
    const auto names = dc.TextsAt(x0 + 6, 25);
    EXPECT_NE(std::find(names.begin(), names.end(), "I01"), names.end());
    // The stroke runs from y 38 to 64, centred on 51, the height ClickCell uses for row 0, and
    // lies 6 pixels left of its click point.
    EXPECT_FALSE(dc.LinesBetween({x0 + 7, 38}, {x0 + 7, 64}).empty()) << "the contact is drawn";
}

// Every element kind placed with its tool and set in its dialog is saved
// with the project and read back byte for byte.
TEST_F(LadderEditor, EveryElementKindSurvivesSaveAndReopen)
{
    // Contacts normally closed, number 2 where the kind has one.
    script.AnswerDialog(CEditContactDlg::IDD, [this](QWidget* widget) {
        // One handler serves the contact dialog for the whole loop below. Index 1 of the number
        // list is number 2, which is why row 0 reads i02, the small letter marking normally
        // closed.
        auto* dialog = static_cast<CEditContactDlg*>(widget);
        dialog->CheckDlgButton(CEditContactDlg::IDC_STR_NOT, 1);
        dialog->Item<QComboBox>(CEditContactDlg::IDC_NUMBER)->setCurrentIndex(1);
        return script.Press(widget, IDOK);
    });
    // Each coil kind with a setting of its block.
    script.AnswerDialog(CEditContactCoilDlg::IDD, [this](QWidget* widget) {
        auto* dialog = static_cast<CEditContactCoilDlg*>(widget);
        CElementPage& page = *dialog->CurrentPage();
        // The page shown depends on the coil kind, so the steps must match it. A kind without a
        // case is accepted with its default settings, which would make the comparison after
        // reopening weaker without failing.
        switch (dialog->m_nKind) {
        case COIL_Q: RunSteps(page, {ClickOn(CCoilPage::IDC_SET)}); break;
        case COIL_M: RunSteps(page, {Choose(CElementPage::IDC_NUMBER, 14), ClickOn(CCoilPage::IDC_RESET)}); break;
        case COIL_T:
            RunSteps(page, {Choose(CTimerPage::IDC_MODE, 6), Paste(CTimerPage::IDC_PRESET1, "012.5"),
                            Choose(CTimerPage::IDC_TYPE2, 2), Type(CTimerPage::IDC_REF2, "3")});
            break;
        case COIL_C: RunSteps(page, {Paste(CCounterPage::IDC_PRESET, "65535")}); break;
        case COIL_G:
            RunSteps(page, {Choose(CAnalogComparePage::IDC_MODE, 2), Paste(CAnalogComparePage::IDC_UPPER, "650.00")});
            break;
        case COIL_F: RunSteps(page, {Paste(CDriveFunctionPage::IDC_SET_FREQ, "050.00")}); break;
        case COIL_AS: RunSteps(page, {Choose(CArithPage::IDC_TYPE2, 1), ClickOn(CArithPage::IDC_OFF2)}); break;
        case COIL_MD: RunSteps(page, {Paste(CArithPage::IDC_CONST3, "00007")}); break;
        default: break;
        }
        return script.Press(widget, IDOK);
    });
    script.AnswerDialog(CEditCommentsDlg::IDD, IDOK, {{CEditCommentsDlg::kLineIds[0], QStringLiteral("Start")}});

    const UINT contactTools[] = {orca::ID_TOOL_I, orca::ID_TOOL_Q, orca::ID_TOOL_M, orca::ID_TOOL_T,
                                 orca::ID_TOOL_C, orca::ID_TOOL_G, orca::ID_TOOL_F, orca::ID_TOOL_D};
    const UINT coilTools[] = {orca::ID_TOOL_Q, orca::ID_TOOL_M, orca::ID_TOOL_T,  orca::ID_TOOL_C,
                              orca::ID_TOOL_G, orca::ID_TOOL_F, orca::ID_TOOL_AS, orca::ID_TOOL_MD};
    for (int row = 0; row < 8; ++row) {
        ASSERT_TRUE(frame->RunCommand(contactTools[row]));
        // The contact moves through columns 0, 2, 4 and round again, so the three contact
        // positions are all used. Row 7 gives 7 % 3 = 1, column 2, and its d00 therefore stands in
        // the second contact of the text.
        ClickCell(2 * (row % 3), row);
        ASSERT_TRUE(frame->RunCommand(coilTools[row]));
        ClickCell(6, row);
    }
    ASSERT_TRUE(frame->RunCommand(orca::ID_TOOL_COMMENT));
    ClickCell(0, 0);
    // One coil dialog per row; a click that missed its cell would show here as a lower count.
    EXPECT_EQ(std::count(script.Dialogs().begin(), script.Dialogs().end(), CEditContactCoilDlg::IDD), 8);
    EXPECT_EQ(TextOf(Doc()->m_Program[0]), "i02-   0   0SQ01");
    EXPECT_EQ(TextOf(Doc()->m_Program[7]), "   0d00-   0MD01");
    ASSERT_EQ(Doc()->m_RowKind[0], 1);

    // Doc() is called inside, so the second call reads the reopened document. A block table added
    // to the project is compared only once it is listed here.
    const auto ladder = [this] {
        const orca::COrcaDoc& d = *Doc();
        return std::tuple(d.m_Program, d.m_Links, d.m_RowKind, d.m_nRowCount, d.m_RungComments, d.m_TimerBlocks,
                          d.m_CounterBlocks, d.m_AnalogBlocks, d.m_AsBlocks, d.m_MdBlocks, d.m_FBlocks);
    };
    const auto saved = ladder();
    const QString path = dir.filePath(QStringLiteral("elements.ocp"));
    script.AnswerFileDialog(IDD_FILESAVE, path);
    ASSERT_TRUE(frame->RunCommand(orca::ID_FILE_SAVE));
    script.AnswerDialog(kModelSelect, IDOK, {{kProgramCombo, kPlcLadder}});
    ASSERT_TRUE(frame->RunCommand(orca::ID_FILE_NEW));
    ASSERT_TRUE(frame->OpenProject(path));
    EXPECT_TRUE(ladder() == saved);
    // The comparison above only shows that both sides agree; this pins the stored form of the
    // timer set in row 2.
    EXPECT_EQ(BytesOf(Doc()->m_TimerBlocks[0]), Bytes({0x81, 0x71, 0x01, 0x25, 'L', 'o', 0, 0x71, 0xC3, 0}));
}

// Cut and Write to Copy Module share one id: the ladder view's Edit menu
// cuts, the Operation menu's item writes to the module only from the
// parameter view.
TEST_F(LadderEditor, SharedCommandIdGoesToTheShownView)
{
    QAction* cutItem = nullptr;
    QAction* copyModuleItem = nullptr;
    // The id alone cannot tell the two items apart, so they are sorted by their menu: the one that
    // also holds Copy is the Edit menu. Actions whose parent is no menu are passed over.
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
    // Block Start takes the row under the pointer, set here by hand in place of a mouse move;
    // without a block there would be nothing to cut.
    View()->m_nPointerRow = 2;
    ASSERT_TRUE(frame->RunCommand(orca::ID_BLOCK_START));
    // Query is given the action as well as the id, so the two items can have different states at
    // the same moment.
    EXPECT_TRUE(frame->Commands().Query(orca::ID_EDIT_CUT, cutItem).m_bEnabled);
    EXPECT_FALSE(frame->Commands().Query(orca::ID_EDIT_CUT, copyModuleItem).m_bEnabled);
    ASSERT_TRUE(frame->RunCommand(orca::ID_EDIT_CUT));
    EXPECT_EQ(TextOf(Doc()->m_Program[2]), "   0   0   0    ");

    ASSERT_TRUE(frame->RunCommand(orca::ID_VIEW_INV));
    EXPECT_TRUE(frame->Commands().Query(orca::ID_EDIT_CUT, copyModuleItem).m_bEnabled);
    EXPECT_FALSE(frame->Commands().IsEnabled(orca::ID_EDIT_UNDO)) << "ladder commands need the ladder view";
}

// A letter with Ctrl or Alt held is no element key: Ctrl+S saves, again and
// again, also while the window system leaves the window inactive (as after
// a dialog without a window manager), and the cursor's cell stays as it was.
TEST_F(LadderEditor, CtrlAndAltLettersRunTheirCommandsNotElementEdits)
{
    CPlcView* view = View();
    view->setFocus();
    view->SetCursor(6, 0);
    const QString path = dir.filePath(QStringLiteral("keys.ocp"));
    script.AnswerFileDialog(IDD_FILESAVE, path);
    // Only the first save asks for a name; the next two must write to the same file without a
    // dialog.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(view, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(QFileInfo::exists(path)) << "Ctrl+S saved";
    EXPECT_FALSE(Doc()->IsModified());
    for (const Qt::Key key : {Qt::Key_I, Qt::Key_T, Qt::Key_G, Qt::Key_F, Qt::Key_D, Qt::Key_W})
        QTest::keyClick(view, key, Qt::AltModifier);
    QTest::keyClick(view, Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(TextOf(Doc()->m_Program[0]), "   0   0   0    ") << "no element edit started";
    // The exact list also proves the single file dialog for three saves. The model selection was
    // recorded before the test body began.
    EXPECT_EQ(script.Dialogs(), (std::vector<int> {kModelSelect, IDD_FILESAVE})) << "no element dialog opened";
}

} // namespace
