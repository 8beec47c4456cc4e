// The ladder view driven as a user drives it: keys, clicks, drags, the
// right-button menu and the commands.
#include "orca/commandids.h"
#include "platform/binarystream.h"
#include "support/ladderviewfixture.h"

#include <QMenu>
#include <QPushButton>
#include <QWheelEvent>

namespace {

using namespace orca;
// An empty line still carries a '0' at its three link places. The line that Enter inserts is
// sixteen spaces instead, so it does not compare equal to this.
const std::string kBlank = "   0   0   0    ";

class LadderInput : public LadderViewFixture {};

TEST_F(LadderInput, KeysMoveTheCursorWithinTheRows)
{
    // Columns 0, 2 and 4 are contacts, 1, 3 and 5 the links after them, and 6 is the coil. Left
    // and Right run on into the neighbouring row, so Left at (0,5) gives (6,4), while Up and Down
    // stop at rows 0 and 79.
    const struct {
        int column, row, key;
        Qt::KeyboardModifiers modifiers;
        int toColumn, toRow;
    } cases[] = {
        {6, 79, Qt::Key_Right, {}, 6, 79},
        {0, 0, Qt::Key_Left, {}, 0, 0},
        {3, 0, Qt::Key_Up, {}, 3, 0},
        {3, 79, Qt::Key_Down, {}, 3, 79},
        {0, 5, Qt::Key_Left, {}, 6, 4},
        {6, 4, Qt::Key_Right, {}, 0, 5},
        {2, 7, Qt::Key_End, {}, 6, 7},
        {4, 7, Qt::Key_Home, {}, 0, 7},
        {4, 7, Qt::Key_End, Qt::ControlModifier, 6, 79},
        // The first used row is the last one: Ctrl+Home goes to row 0.
        {4, 7, Qt::Key_Home, Qt::ControlModifier, 0, 0},
    };
    Program().m_Program[79] = LineOf("I01-   0   0    ");
    for (const auto& c : cases) {
        view->SetCursor(c.column, c.row);
        Key(c.key, c.modifiers);
        EXPECT_EQ(Cursor(), std::make_pair(c.toColumn, c.toRow)) << c.column << "," << c.row << " key " << c.key;
    }
    // Moving through the used row must not have touched it.
    EXPECT_EQ(Line(79), "I01-   0   0    ");
}

// Home, End, Page Up and Page Down only move the cursor, whatever toolbar
// tool is chosen, and the tool stays; nor does A apply a chosen tool where
// no wire can go. Any edit or editor opened would show in the program bytes
// or as a dialog the script does not expect.
TEST_F(LadderInput, NavigationKeysNeverApplyTheTool)
{
    LadderProgram& p = Program();
    for (size_t line = 0; line < 20; ++line)
        p.m_Program[line] = LineOf("M01-M02-M03-7Q01");
    p.m_Program[10] = LineOf("M013M02-M03-7Q01");
    p.m_Program[11] = LineOf("M01uM02-M03-7Q01");
    p.m_Links[11][2] = 3;
    const auto program = p.m_Program;
    const auto links = p.m_Links;
    const int tools[] = {ID_TOOL_I, ID_TOOL_Q, ID_TOOL_M, ID_TOOL_T, ID_TOOL_C, ID_TOOL_G, ID_TOOL_F, ID_TOOL_D,
                         ID_TOOL_AS, ID_TOOL_MD, ID_TOOL_LINE, ID_TOOL_LINK, ID_TOOL_DELETE, ID_TOOL_INSERT,
                         ID_TOOL_COMMENT};
    // A is tried on a link column and on the coil only, since on a contact column it does draw a
    // wire.
    const struct {
        int key;
        std::vector<int> columns; // where the cursor stands when the key comes
    } keys[] = {
        {Qt::Key_Home, {1, 2, 6}}, {Qt::Key_End, {0, 1, 4}}, {Qt::Key_PageUp, {0, 1, 6}},
        {Qt::Key_PageDown, {0, 1, 6}}, {Qt::Key_A, {1, 6}},
    };
    for (const int tool : tools) {
        ASSERT_TRUE(view->OnCmdMsg(tool));
        // The tool is read back from the view because m_nTool has values of its own, not the
        // command ids.
        const int chosen = view->m_nTool;
        for (const auto& k : keys) {
            for (const int column : k.columns) {
                // The previous key may have moved the cursor, so it is set anew for each one.
                view->SetCursor(column, 11);
                Key(k.key);
                SCOPED_TRACE(testing::Message() << "tool " << chosen << " key " << k.key << " column " << column);
                EXPECT_EQ(p.m_Program, program);
                EXPECT_EQ(p.m_Links, links);
                EXPECT_EQ(view->m_nTool, chosen);
            }
        }
    }
    EXPECT_EQ(p.m_nRowCount, 80);
    EXPECT_TRUE(script.Messages().isEmpty() && script.Unexpected().isEmpty());
}

// Space opens the editor of the cell as it stands, whatever tool is chosen:
// confirmed or cancelled, it leaves the program as it was, and the tool
// stays chosen.
TEST_F(LadderInput, SpaceOpensTheCellAsItStandsWhateverTheTool)
{
    constexpr int kContactDialog = 246;
    constexpr int kCoilDialog = 5762;
    LadderProgram& p = Program();
    p.InitFunctionBlockDefaults();
    // The cells cover a contact, a bare wire, an empty place and two kinds of coil, so the editor
    // is opened both on elements and on places that hold none.
    p.m_Program[0] = LineOf("I01-I02-----7M02");
    p.m_Program[1] = LineOf("m0F-   0   07T03");
    const auto program = p.m_Program;
    const auto links = p.m_Links;
    const auto timers = p.m_TimerBlocks;
    // For 0 no command is sent and the view keeps the tool it has: the initial one in the first
    // pass, the last of this list in the second.
    const int tools[] = {0, ID_TOOL_I, ID_TOOL_Q, ID_TOOL_M, ID_TOOL_T, ID_TOOL_C, ID_TOOL_G, ID_TOOL_F, ID_TOOL_D,
                         ID_TOOL_AS, ID_TOOL_MD, ID_TOOL_LINE, ID_TOOL_LINK, ID_TOOL_DELETE, ID_TOOL_INSERT,
                         ID_TOOL_COMMENT};
    const struct {
        int column, row, dialog;
    } cells[] = {{0, 0, kContactDialog}, {2, 0, kContactDialog}, {4, 0, kContactDialog}, {6, 0, kCoilDialog},
                 {0, 1, kContactDialog}, {6, 1, kCoilDialog}};
    for (const int answer : {IDCANCEL, IDOK}) {
        // Registered once for the pass, these answers serve all the cells below; the Clear()
        // before each cell is there to empty the record of dialogs.
        script.AnswerDialog(kContactDialog, answer);
        script.AnswerDialog(kCoilDialog, answer);
        for (const int tool : tools) {
            if (tool) {
                ASSERT_TRUE(view->OnCmdMsg(tool));
            }
            const int chosen = view->m_nTool;
            for (const auto& cell : cells) {
                SCOPED_TRACE(testing::Message() << "answer " << answer << " tool " << chosen << " cell " << cell.column
                                                << "," << cell.row);
                script.Clear();
                view->SetCursor(cell.column, cell.row);
                Key(Qt::Key_Space);
                // Exactly one dialog, and the one that fits the column.
                EXPECT_EQ(script.Dialogs(), std::vector<int> {cell.dialog});
                EXPECT_EQ(p.m_Program, program);
                EXPECT_EQ(p.m_Links, links);
                EXPECT_EQ(p.m_TimerBlocks, timers);
                EXPECT_EQ(view->m_nTool, chosen);
            }
        }
    }
    EXPECT_EQ(p.m_nRowCount, 80);
}

TEST_F(LadderInput, LetterKeysEditTheCursorCellOnce)
{
    ConfirmElementDialogs();
    view->SetCursor(6, 0);
    Key(Qt::Key_D);
    EXPECT_EQ(Line(0), "   0   0   0MD01") << "D on the coil column places an MD coil";
    // A letter key is used up by its one edit and leaves select mode behind, unlike a toolbar
    // tool, which stays chosen.
    EXPECT_EQ(view->m_nTool, TOOL_KEY_DONE);
    EXPECT_EQ(view->m_bSelectMode, 1);
    EXPECT_TRUE(host.modified);

    view->SetCursor(0, 1);
    Key(Qt::Key_D);
    EXPECT_EQ(Line(1), "D00-   0   0    ") << "and a D contact on a contact column";
    EXPECT_EQ(Cursor(), std::make_pair(2, 1)) << "the cursor goes on to the next contact";

    // Reset here so that the check below can tell whether this key alone marked the project as
    // modified.
    host.modified = false;
    view->SetCursor(1, 2);
    Key(Qt::Key_M);
    EXPECT_EQ(Line(2), kBlank) << "M on a link column does nothing";
    EXPECT_FALSE(host.modified);

    // A fills the contact place and the link place after it, hence four dashes.
    view->SetCursor(4, 2);
    Key(Qt::Key_A);
    EXPECT_EQ(Line(2), "   0   0----    ");
    view->SetCursor(5, 2);
    Key(Qt::Key_L);
    EXPECT_EQ(Line(1).substr(8, 4), "   3");
    EXPECT_EQ(Line(2).substr(8, 4), "---u");
    EXPECT_EQ(MarkersOf(Program().m_Links[2]), "003");

    // W makes the cursor row a comment row; Enter inserts a line below.
    view->SetCursor(0, 1);
    Key(Qt::Key_W);
    EXPECT_EQ(Program().m_nRowCount, 81);
    EXPECT_TRUE(LadderEdit::IsCommentRow(Program(), 1));
    EXPECT_EQ(Cursor(), std::make_pair(0, 2));
    view->SetCursor(0, 0);
    Key(Qt::Key_Return);
    EXPECT_EQ(Line(1), std::string(16, ' '));
    EXPECT_EQ(Line(2), "D00-   0   3    ");
    EXPECT_EQ(Cursor(), std::make_pair(0, 1));
}

TEST_F(LadderInput, ToolbarToolsStayUntilTheRightButton)
{
    ConfirmElementDialogs();
    ASSERT_TRUE(view->OnCmdMsg(ID_TOOL_I));
    // Each click places the contact together with the wire after it, so two clicks give I01-I01-.
    Click(0, 2);
    Click(2, 2);
    Click(1, 2); // a contact tool does nothing on a link place
    EXPECT_EQ(Line(2), "I01-I01-   0    ");
    EXPECT_EQ(view->m_nTool, TOOL_I);

    ASSERT_TRUE(view->OnCmdMsg(ID_TOOL_T));
    Click(6, 2);
    EXPECT_EQ(Line(2), "I01-I01-   07T01");
    EXPECT_EQ(Cursor(), std::make_pair(0, 3)) << "after a coil the cursor starts the next row";

    // Not on a comment row.
    Program().m_RowKind[4] = 1;
    // The row kind and the row count belong together: one comment row beside 80 lines makes 81
    // rows.
    Program().m_nRowCount = 81;
    ASSERT_TRUE(view->OnCmdMsg(ID_TOOL_LINE));
    Click(0, 4);
    EXPECT_EQ(Line(4), kBlank);

    // This ends the chosen tool; the left click that follows must then leave its line blank.
    Click(0, 10, Qt::RightButton);
    EXPECT_EQ(view->m_nTool, TOOL_SELECT);
    EXPECT_EQ(view->m_bSelectMode, 1);
    Click(0, 3);
    EXPECT_EQ(Line(3), kBlank);
}

TEST_F(LadderInput, DeleteAsksByTheViewRowNumber)
{
    LadderProgram& p = Program();
    // The comment in row 0 shifts the lines down: m_Program[0] stands in row 1 and is called 002,
    // because the question counts rows from one and includes comment rows.
    p.m_RowKind[0] = 1;
    p.m_nRowCount = 81;
    p.m_Program[0] = LineOf("I01-   0   0    ");
    p.m_Program[1] = LineOf("   0   0   07Q02");

    // Declined, nothing changes: not the program, the project's modified
    // flag or what Undo goes back to.
    const auto before = p.m_Program;
    // There is nothing at the cursor to delete, so the key is taken to mean the whole line and the
    // view asks first.
    view->SetCursor(6, 1); // the blank coil of line 1
    script.AnswerMessageBox(IDNO);
    Key(Qt::Key_Delete);
    EXPECT_EQ(script.LastMessage(), "Delete the line 002.\n?");
    EXPECT_EQ(p.m_Program, before);
    EXPECT_FALSE(host.modified);
    EXPECT_FALSE(view->m_Undo.CanUndo());

    view->SetCursor(2, 2); // an empty slot of line 2
    script.AnswerMessageBox(IDYES);
    Key(Qt::Key_Delete);
    EXPECT_EQ(script.LastMessage(), "Delete the line 003.\n?");
    EXPECT_EQ(Line(1), kBlank) << "line 2 went, the rest moved up";
    EXPECT_TRUE(host.modified);
    // A blank line comes in at the end for the one that went, so there are still 80 lines and one
    // comment row.
    EXPECT_EQ(Line(79), kBlank);
    EXPECT_EQ(p.m_nRowCount, 81);

    // An element goes without a question.
    view->SetCursor(0, 1);
    // The third message that a question would have added is what the count below rules out. The
    // contact's wire goes with it, which leaves the line equal to kBlank.
    Key(Qt::Key_Delete);
    EXPECT_EQ(Line(0), kBlank);
    EXPECT_EQ(script.Messages().size(), 2);
}

TEST_F(LadderInput, DraggingMarksRows)
{
    // Presses the button at the first cell, then moves through the others with the button held.
    const auto drag = [this](std::initializer_list<std::pair<int, int>> cells) {
        auto it = cells.begin();
        view->OnLButtonDown(Cell(it->first, it->second));
        for (++it; it != cells.end(); ++it)
            view->OnMouseMove(Cell(it->first, it->second), true);
    };
    // The press itself marks nothing; the first move afterwards sets the start. From a press in
    // row 5 the first move goes to row 6, so the marks run from 6 to 8.
    drag({{0, 5}, {0, 6}, {0, 7}, {0, 8}});
    EXPECT_EQ(view->m_nBlockStart, 6) << "marking starts with the first row entered";
    EXPECT_EQ(view->m_nBlockEnd, 8);
    // Here the first move stays in row 5, which marks that single row.
    drag({{0, 5}, {2, 5}, {3, 5}});
    EXPECT_EQ(view->m_nBlockStart, 5);
    EXPECT_EQ(view->m_nBlockEnd, 5);
    view->OnLButtonDown(Cell(0, 9));
    // -1 stands for no marked rows.
    EXPECT_EQ(view->m_nBlockStart, -1) << "a click clears the marks";
    EXPECT_EQ(view->m_bBlockEnd, 0);
}

TEST_F(LadderInput, CoilClicksKeepTheFunctionBlockShown)
{
    Program().m_Program[0] = LineOf("I01-   0   07T01");
    // A click on a coil switches m_ShowBlockRow, which keeps the block in view without the
    // pointer, while m_HoverRow follows moves made with the button up.
    Click(6, 0);
    EXPECT_EQ(view->m_ShowBlockRow[0], 1);
    Click(6, 0);
    EXPECT_EQ(view->m_ShowBlockRow[0], 0);
    // The next hover clears instead of showing.
    view->OnMouseMove(Cell(6, 0), false);
    EXPECT_EQ(view->m_HoverRow[0], 0);
    view->OnMouseMove(Cell(6, 0), false);
    EXPECT_EQ(view->m_HoverRow[0], 1);
    Click(6, 1);
    EXPECT_EQ(view->m_ShowBlockRow[1], 0) << "a blank coil has no block";
}

TEST_F(LadderInput, NoEditingWhileTheSimulatorOrMonitorRuns)
{
    Program().m_Program[0] = LineOf("I01-   0   07Q01");
    // Chosen before the start, so that the simulator has a tool to take away.
    ASSERT_TRUE(view->OnCmdMsg(ID_TOOL_LINE));
    // The same call starts and stops the simulator; the one further down ends it.
    view->OnOperationSimulator();
    EXPECT_EQ(view->m_nTool, TOOL_SELECT) << "the tool goes when the simulator starts";
    Click(2, 0);
    view->SetCursor(0, 0);
    for (int key : {Qt::Key_Delete, Qt::Key_A, Qt::Key_I, Qt::Key_W, Qt::Key_Return})
        Key(key);
    // A double click and EditAt are further ways into an editor besides the keys, so they are
    // tried as well. The point at y = 51 lies on row 0's wire.
    view->OnLButtonDblClk(Cell(0, 0));
    view->EditAt(view->X0(), 51);
    EXPECT_EQ(Line(0), "I01-   0   07Q01");
    EXPECT_EQ(Program().m_nRowCount, 80);
    // A refused command returns false from OnCmdMsg, so nothing was carried out.
    for (UINT id : {ID_TOOL_I, ID_TOOL_DELETE, ID_EDIT_UNDO, ID_EDIT_CUT, ID_EDIT_PASTE, ID_BLOCK_START})
        EXPECT_FALSE(view->OnCmdMsg(id)) << id;
    Key(Qt::Key_Down);
    EXPECT_EQ(Cursor(), std::make_pair(0, 1)) << "the cursor still moves";

    view->OnOperationSimulator();
    view->m_bMonitoring = 1; // as the online monitor runs
    // Brings the cursor back from row 1 to the contact, otherwise the Delete that follows would
    // have nothing in this line to remove.
    Key(Qt::Key_Up);
    Key(Qt::Key_Delete);
    EXPECT_EQ(Line(0), "I01-   0   07Q01");
    view->m_bMonitoring = 0;
    // The same key at the same cell now works, which shows that the mode held it back before and
    // not the cursor's place.
    Key(Qt::Key_Delete);
    EXPECT_EQ(Line(0), "   0   0   07Q01");
}

TEST_F(LadderInput, UndoAndRedoCommands)
{
    EXPECT_FALSE(view->OnCmdMsg(ID_EDIT_UNDO)) << "nothing to undo when the view opens";
    view->SetCursor(0, 0);
    Key(Qt::Key_A);
    EXPECT_EQ(Line(0), "----   0   0    ");
    // Cleared so that Undo itself has to set it again.
    host.modified = false;
    ASSERT_TRUE(view->OnCmdMsg(ID_EDIT_UNDO));
    EXPECT_EQ(Line(0), kBlank);
    EXPECT_TRUE(host.modified) << "the program differs from what was saved";
    // The cursor is part of the snapshot: A had moved it on to column 2, Undo returns it to column
    // 0 and Redo to column 2.
    EXPECT_EQ(Cursor(), std::make_pair(0, 0));
    ASSERT_TRUE(view->OnCmdMsg(ID_EDIT_REDO));
    EXPECT_EQ(Line(0), "----   0   0    ");
    EXPECT_EQ(Cursor(), std::make_pair(2, 0));
    EXPECT_FALSE(view->OnCmdMsg(ID_EDIT_REDO));
}

TEST_F(LadderInput, BlockMenuAndClipboardCommands)
{
    LadderProgram& p = Program();
    for (int i = 0; i < 3; ++i)
        p.m_Program[size_t(i)] = LineOf("M0" + std::to_string(i + 1) + "-   0   0    ");
    // Looks the command up in the open popup menu by its commandId property. A command that is not
    // in the menu counts as disabled.
    const auto popupEnabled = [this](UINT id) {
        const auto* menu = view->findChild<QMenu*>(QStringLiteral("216"));
        EXPECT_NE(menu, nullptr);
        for (const QAction* action : menu ? menu->actions() : QList<QAction*>())
            if (action->property("commandId").toUInt() == id)
                return action->isEnabled();
        return false;
    };

    Click(0, 0, Qt::RightButton);
    EXPECT_TRUE(popupEnabled(ID_BLOCK_START));
    EXPECT_FALSE(popupEnabled(ID_EDIT_COPY));
    EXPECT_FALSE(popupEnabled(ID_EDIT_PASTE));
    // The popup stays open after the right click and has to go before the commands below are sent.
    view->findChild<QMenu*>(QStringLiteral("216"))->close();

    // Rows 0 and 1 marked from the menu, copied, pasted at row 5.
    view->m_nPointerRow = 0;
    // The marking commands take their row from m_nPointerRow, where the menu was opened, and not
    // from the cursor, so it is set before each of them.
    ASSERT_TRUE(view->OnCmdMsg(ID_BLOCK_START));
    view->m_nPointerRow = 1;
    ASSERT_TRUE(view->OnCmdMsg(ID_BLOCK_END));
    ASSERT_TRUE(view->OnCmdMsg(ID_EDIT_COPY));
    // Copying also takes the marks away.
    EXPECT_EQ(view->m_nBlockStart, -1);
    view->SetCursor(0, 5);
    ASSERT_TRUE(view->OnCmdMsg(ID_EDIT_PASTE));
    EXPECT_EQ(Line(5), "M01-   0   0    ");
    EXPECT_EQ(Line(6), "M02-   0   0    ");
    // Two rows pasted at row 5 leave the cursor behind them, at row 7.
    EXPECT_EQ(Cursor(), std::make_pair(0, 7));

    // After a block delete the menu offers Paste only after a Cut; the
    // Edit menu still does.
    view->m_nPointerRow = 2;
    // A start without an end marks a single row. The delete command then acts at once on the
    // marked row instead of choosing the delete tool.
    view->OnCmdMsg(ID_BLOCK_START);
    ASSERT_TRUE(view->OnCmdMsg(ID_TOOL_DELETE));
    EXPECT_EQ(Line(2), kBlank) << "M03 went";
    EXPECT_EQ(Line(4), "M01-   0   0    ");
    EXPECT_FALSE(view->PopupItemEnabled(ID_EDIT_PASTE));
    CCmdUI paste(ID_EDIT_PASTE);
    view->OnUpdateCmdUI(&paste);
    EXPECT_TRUE(paste.m_bEnabled);

    // A block that does not fit is refused with a message.
    for (int i = 0; i < 80; ++i)
        p.m_Program[size_t(i)] = LineOf("I01-   0   0    ");
    // All 80 lines are in use, so there is no room for the two copied ones, and the refusal must
    // leave the program untouched.
    const auto before = p.m_Program;
    ASSERT_TRUE(view->OnCmdMsg(ID_EDIT_PASTE));
    EXPECT_EQ(script.LastMessage(), "The content of paste beyond the range.");
    EXPECT_EQ(p.m_Program, before);
}

// What the project file keeps of the program comes back byte for byte after
// Cut and Undo (and a comment row deleted and brought back), and Copy
// changes none of it.
TEST_F(LadderInput, UndoAndCopyLeaveTheSavedProgramAsItWas)
{
    LadderProgram& p = Program();
    p.InitFunctionBlockDefaults();
    for (int i = 0; i < 4; ++i)
        p.m_Program[size_t(i)] = LineOf("M0" + std::to_string(i + 1) + "-   0   07Q01");
    // Row 2 is made a comment row so that the marked ranges below include one; the lines after it
    // stand one row lower than their index.
    p.m_RowKind[2] = 1;
    p.m_RungComments[2] = CommentOf("pump");
    p.m_nRowCount = 81;
    p.m_nLadderHeader = 7;
    // The program was filled in directly, past the view's own edits, so this state has to be
    // pushed by hand. Without it Undo would go back to the program as it was when the view opened.
    view->PushUndo();
    // Comparing the bytes that Save writes covers all that goes into the project file, without
    // naming the fields one by one.
    const auto saved = [&p] {
        BinaryWriter out;
        p.Save(out);
        return out.Data();
    };
    const QByteArray before = saved();
    const auto mark = [this](int first, int last) {
        view->m_nPointerRow = first;
        ASSERT_TRUE(view->OnCmdMsg(ID_BLOCK_START));
        view->m_nPointerRow = last;
        ASSERT_TRUE(view->OnCmdMsg(ID_BLOCK_END));
    };

    mark(1, 2);
    ASSERT_TRUE(view->OnCmdMsg(ID_EDIT_COPY));
    EXPECT_EQ(saved(), before) << "Copy";

    mark(1, 3);
    ASSERT_TRUE(view->OnCmdMsg(ID_EDIT_CUT));
    // Cut must have changed something first, or the comparison after Undo would prove nothing.
    ASSERT_NE(saved(), before);
    ASSERT_TRUE(view->OnCmdMsg(ID_EDIT_UNDO));
    EXPECT_EQ(saved(), before) << "Cut, Undo";

    script.AnswerMessageBox(IDYES);
    view->SetCursor(0, 2);
    // The cursor stands on the comment row, so the row count falls from 81 to 80 and Undo has to
    // bring back both the row and its text.
    Key(Qt::Key_Delete);
    ASSERT_EQ(p.m_nRowCount, 80);
    ASSERT_TRUE(view->OnCmdMsg(ID_EDIT_UNDO));
    EXPECT_EQ(saved(), before) << "comment row deleted, Undo";
}

TEST_F(LadderInput, ViewSwitchesWheelAndKeysOfTheFrame)
{
    CCmdUI io(ID_VIEW_IO);
    view->OnUpdateCmdUI(&io);
    EXPECT_EQ(io.m_nCheck, 1);
    ASSERT_TRUE(view->OnCmdMsg(ID_VIEW_IO));
    // The command switches the pane, which was checked as shown just before, and the capacity
    // buttons go with it.
    EXPECT_EQ(view->m_bShowIoPane, 0);
    EXPECT_FALSE(view->m_pCapacityButtons[1]->isVisible());
    ASSERT_TRUE(view->OnCmdMsg(ID_VIEW_LADDER_TOOLBAR));
    EXPECT_FALSE(host.toolbars);

    // The wheel scrolls a row, not with Shift held.
    EXPECT_FALSE(view->OnMouseWheel(Qt::ShiftModifier, -120, Cell(0, 0)));
    EXPECT_EQ(view->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(view->OnMouseWheel({}, -120, Cell(0, 0)));
    EXPECT_EQ(view->verticalScrollBar()->value(), 62);
    // Thumb dragging lands on row boundaries.
    view->OnVScroll(CPlcView::SB_THUMBTRACK, 200);
    // Position 200 falls in the fourth row, and 3 * 62 = 186 is where that row starts.
    EXPECT_EQ(view->verticalScrollBar()->value(), 186);

    // Ctrl+F4 is taken by the view, so the frame does not close.
    QKeyEvent closeKey(QEvent::ShortcutOverride, Qt::Key_F4, Qt::ControlModifier);
    // Qt sends ShortcutOverride before it looks for a matching shortcut. When the widget accepts
    // it, the key arrives there as an ordinary key press and the shortcut does not fire.
    QCoreApplication::sendEvent(view.get(), &closeKey);
    EXPECT_TRUE(closeKey.isAccepted());
}

} // namespace
