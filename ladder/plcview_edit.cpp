// The ladder view's editing: the current tool applied at a point, the
// element editors of a cell, the used-element marks, Clear Comments, and
// undo and redo. The program changes themselves are LadderEdit's.
#include "ladder/elementeditors.h"
#include "ladder/elemnote.h"
#include "ladder/laddertransfer.h"
#include "ladder/ladderstrings.h"
#include "ladder/plcview.h"
#include "platform/messagebox.h"
#include "platform/stringtable.h"

#include <QScrollBar>

using namespace LadderEdit;

namespace {
// The letter a contact tool proposes.
BYTE ToolLetter(int tool)
{
    switch (tool) {
    case TOOL_I: return 'I';
    case TOOL_Q: return 'Q';
    case TOOL_M: return 'M';
    case TOOL_T: return 'T';
    case TOOL_C: return 'C';
    case TOOL_G: return 'G';
    case TOOL_D: return 'D';
    case TOOL_F: return 'F';
    default: return ' ';
    }
}

// These tools can write a coil. Q, M, T, C, G and F also have a contact form, so EditAt tells the
// two apart by the column.
bool IsCoilTool(int tool)
{
    switch (tool) {
    case TOOL_Q: case TOOL_M: case TOOL_T: case TOOL_C: case TOOL_G: case TOOL_AS: case TOOL_MD: case TOOL_F:
        return true;
    default:
        return false;
    }
}
} // namespace

// Gives -1 above kTop or without a document, so callers test pos >= 0 before they write. The
// chosen tool goes into SlotPosition: the result holds for m_nTool as it stands at the call.
int CPlcView::PositionFromPoint(int x, int y) const
{
    const LadderProgram* doc = GetDocument();
    if (!doc || y < kTop)
        return -1;
    return SlotPosition(*doc, RowAt(y), ColumnAt(x), m_nTool);
}

int CPlcView::LinkPositionFromPoint(int x, int y) const
{
    const LadderProgram* doc = GetDocument();
    if (!doc || y < kTop)
        return -1;
    return LinkPosition(*doc, RowAt(y), ColumnAt(x));
}

BOOL CPlcView::IsLineEmpty(int row) const
{
    const LadderProgram* doc = GetDocument();
    return doc && LadderEdit::IsLineEmpty(*doc, row);
}

// Takes a logical point and applies m_nTool to the cell under it. A break leads to FinishEdit,
// which marks the project modified, so a path that must leave it unmarked has to return instead.
// The coil tools return because EditCoil does its own marking, undo step and redraw.
void CPlcView::EditAt(int x, int y)
{
    LadderProgram* doc = GetDocument();
    // No editing while the simulator or the monitor runs.
    if (!doc || IsRunning() || !InLadderArea(QPoint(x, y)))
        return;
    const int row = RowAt(y);
    const int column = ColumnAt(x);
    if (row >= doc->m_nRowCount || column < 0 || column >= kGridColumns)
        return;
    const int pos = PositionFromPoint(x, y);
    const int linkPos = LinkPositionFromPoint(x, y);
    const bool comment = IsCommentRow(*doc, row);
    const int tool = m_nTool;

    if (column == kCoilColumn) {
        if (IsCoilTool(tool)) {
            if (!comment && pos >= 0)
                EditCoil(pos);
            return;
        }
        if (tool != TOOL_DELETE && tool != TOOL_INSERT && tool != TOOL_COMMENT && tool != TOOL_INSERT_BELOW) {
            RefreshUsedElements();
            ReinitKeepScroll();
            return;
        }
    }

    switch (tool) {
    case TOOL_I: case TOOL_Q: case TOOL_M: case TOOL_T: case TOOL_C: case TOOL_G: case TOOL_D: case TOOL_F:
        if (column % 2 == 0 && !comment && pos >= 0)
            EditContact(pos);
        break;
    case TOOL_LINE:
        if (!comment && pos >= 0) {
            DrawWire(*doc, pos);
            // Two columns on is the next contact slot, past the link column between them.
            MoveCursorRight(2);
            PushUndo();
        }
        break;
    case TOOL_LINK:
        if (linkPos >= 16 && !comment) {
            ToggleLink(*doc, linkPos);
            PushUndo();
        }
        break;
    case TOOL_DELETE:
        // A marked block goes before the single cell. AskDeleteRow pushes its own undo step once
        // the row is gone, so the last branch pushes only for what DeleteAt did by itself.
        if (m_bBlockStart) {
            DeleteBlock();
        } else if (DeleteAt(*doc, row, column) == DeleteOutcome::AskDeleteRow) {
            // Declined, nothing changed: the project is not marked.
            if (!AskDeleteRow(row))
                return;
        } else {
            PushUndo();
        }
        break;
    case TOOL_INSERT:
    case TOOL_INSERT_BELOW:
        // Without an inserted line there is no undo step. The per-row marks have to shift with the
        // rows, or a shown block would stay with the wrong one.
        if (const auto move = InsertLine(*doc, row, tool == TOOL_INSERT_BELOW)) {
            ApplyRowMove(*move);
            PushUndo();
        }
        break;
    case TOOL_COMMENT: {
        // The view holds at most 200 rows: no room, no comment row.
        if (doc->m_nRowCount >= kViewRows)
            break;
        ReinitKeepScroll();
        LadderComment text {};
        if (!ElementEditors::EditComment(window(), text))
            break;
        if (const auto move = InsertCommentRow(*doc, row, text)) {
            SetCursor(0, row + 1);
            ApplyRowMove(*move);
            PushUndo();
        }
        break;
    }
    default:
        break;
    }
    FinishEdit();
}

bool CPlcView::AskDeleteRow(int row)
{
    LadderProgram& doc = *GetDocument();
    // Rows count from 0 in the program and from 1 in the message.
    const int answer = MessageBoxWithCaption(FormatString(IDS_LADDER_DELETE_LINE, row + 1), LoadString(IDS_LADDER_MESSAGE),
                                             MB_YESNO | MB_ICONQUESTION);
    if (answer != IDYES)
        return false;
    ApplyRowMove(DeleteRow(doc, row));
    PushUndo();
    return true;
}

void CPlcView::FinishEdit()
{
    m_pHost->SetDocumentModified();
    // The cursor stays on a row that is shown.
    int column = 0;
    int row = 0;
    const LadderProgram* doc = GetDocument();
    // A deletion can shorten the ladder under the cursor: on row 9 with nine rows left, it moves
    // to row 8.
    if (doc && FindCursor(&column, &row) && row >= doc->m_nRowCount)
        SetCursor(column, doc->m_nRowCount - 1);
    RefreshUsedElements();
    ReinitKeepScroll();
}

void CPlcView::MoveCursorRight(int columns)
{
    int column = 0;
    int row = 0;
    if (FindCursor(&column, &row))
        SetCursor(qMin(column + columns, kCoilColumn), row);
}

// Keeps the three per-row mark arrays in step with the rows after one row was removed or added;
// only the sign of move.by counts. Removing row 3 slides entries 4 and up down by one and clears
// the last. Adding at row 3 slides entries 3 and up the other way, drops the last and clears entry
// 3.
void CPlcView::ApplyRowMove(const RowMove& move)
{
    for (auto* marks : {&m_HoverRow, &m_ShowBlockRow, &m_HoverSuppressRow}) {
        if (move.by < 0) {
            std::move(marks->begin() + move.row + 1, marks->end(), marks->begin() + move.row);
            marks->back() = 0;
        } else {
            // Source and target overlap, so this copy has to run from the end; a forward one would
            // overwrite entries before they were read.
            std::move_backward(marks->begin() + move.row, marks->end() - 1, marks->end());
            (*marks)[size_t(move.row)] = 0;
        }
    }
}

// A tool of 1 or more proposes a fresh contact, such as I, 0, 1, - for TOOL_I. A lower value loads
// the four bytes stored at pos, so the editor shows the cell as it stands.
void CPlcView::EditContact(int pos, int tool)
{
    LadderProgram& doc = *GetDocument();
    ContactCell cell;
    if (tool >= 1)
        cell = {ToolLetter(tool), '0', '1', '-'};
    else
        for (int b = 0; b < 4; ++b)
            cell[size_t(b)] = ProgramByte(doc, pos + b);
    // The run state is asked after the editor closes, so a confirmed edit is still dropped if the
    // simulator or the monitor runs by then.
    if (!ElementEditors::EditContact(*this, window(), cell) || IsRunning())
        return;
    m_pHost->SetDocumentModified();
    WriteContact(doc, pos, cell);
    RefreshUsedElements();
    int column = 0;
    int row = 0;
    // Moves on to the next contact or the coil. For pos 20: 20 % 16 is 4, the second slot, in
    // column 2, and the cursor goes to column 4.
    if (FindCursor(&column, &row))
        SetCursor((pos % 16) / 4 * 2 + 2, row);
    PushUndo();
}

// Below 1 the stored coil is loaded, its number read from the bytes at pos + 2 and pos + 3;
// otherwise a normal coil with number 1 is proposed.
void CPlcView::EditCoil(int pos, int tool)
{
    LadderProgram& doc = *GetDocument();
    CoilChoice coil;
    if (tool < 1) {
        coil.outputKind = ProgramByte(doc, pos);
        coil.kind = CoilKindOfSlot(doc, pos);
        coil.number = SlotNumber(ProgramByte(doc, pos + 2), ProgramByte(doc, pos + 3));
    } else {
        coil.outputKind = kCoilNormal;
        coil.kind = tool; // the coil tools carry their coil kind's code
        coil.number = 1;
    }
    // Set only while the editor is open, and cleared before the early return below so that a
    // cancel cannot leave it on.
    m_bCoilDialogOpen = 1;
    const bool confirmed = ElementEditors::EditCoil(*this, window(), pos / 16, coil);
    m_bCoilDialogOpen = 0;
    // While the simulator or the monitor runs the editor only shows.
    if (!confirmed || IsRunning())
        return;
    m_pHost->SetDocumentModified();
    WriteCoil(doc, pos, coil);
    int column = 0;
    int row = 0;
    if (FindCursor(&column, &row)) {
        // Entry goes on at the start of the next row, or on the last row when there is none below.
        const int next = qMin(row + 1, doc.m_nRowCount - 1);
        SetCursor(0, next);
        ScrollToLine(next);
    }
    PushUndo();
    RefreshUsedElements();
    viewport()->update();
}

void CPlcView::EditComment(int row)
{
    LadderProgram& doc = *GetDocument();
    const LadderComment before = doc.m_RungComments[size_t(row)];
    LadderComment text = before;
    if (!ElementEditors::EditComment(window(), text) || IsRunning())
        return;
    // Each line needs its closing zero, whatever the editor left in the last place.
    for (auto& line : text)
        line[kCommentChars - 1] = 0;
    doc.m_RungComments[size_t(row)] = text;
    int column = 0;
    int cursorRow = 0;
    if (FindCursor(&column, &cursorRow))
        SetCursor(column, qMin(cursorRow + 1, doc.m_nRowCount - 1));
    ReinitKeepScroll();
    m_pHost->SetDocumentModified();
    // Confirming an unchanged text adds no undo step.
    if (text != before)
        PushUndo();
}

// Recounts marks, differences and free space from the whole program, so it has to run after a
// program change for them to be right.
void CPlcView::RefreshUsedElements()
{
    const LadderProgram* doc = GetDocument();
    if (!doc)
        return;
    const UsedMarks used = CollectUsedMarks(*doc, m_settings.inputCount);
    m_UsedMarks = used.marks;
    m_nDiffCount = used.diffCount;
    m_nFreeSpace = used.freeSpace;
    viewport()->update();
}

void CPlcView::OnSelectTool(int tool)
{
    m_bSelectMode = 0;
    m_nTool = tool;
}

void CPlcView::OnToolDelete()
{
    // With a block marked the command deletes at once; otherwise it only picks the tool, and the
    // next click deletes.
    if (m_bBlockStart)
        DeleteBlock();
    else
        OnSelectTool(TOOL_DELETE);
}

void CPlcView::OnEditClearComments()
{
    LadderProgram* doc = GetDocument();
    if (!doc || !ClearComments(*doc))
        return;
    m_pHost->SetDocumentModified();
    int column = 0;
    int row = 0;
    if (FindCursor(&column, &row) && row >= doc->m_nRowCount)
        SetCursor(column, doc->m_nRowCount - 1);
    ReinitKeepScroll();
}

// Returns true only when there is no view and ClearComments reports true, which leaves the
// follow-up to the caller. With a view, the view marks its document itself and the result is
// false. The view clears the document it shows, so it has to be the view of project.
bool TakeUploadedProgram(const LadderProgram& uploaded, LadderProgram& project, bool clearNotes, CPlcView* view)
{
    CopyDriveParts(uploaded, project);
    // Symbols and comments belong to the program this tool last wrote.
    if (!clearNotes)
        return false;
    project.m_pElemNote->Clear();
    if (view) {
        view->OnEditClearComments();
        view->viewport()->update();
        return false;
    }
    return LadderEdit::ClearComments(project);
}

// Called after a change, never before it: the step holds the program as the edit left it, together
// with the grid.
void CPlcView::PushUndo()
{
    FollowFrequencyUnit();
    if (const LadderProgram* doc = GetDocument())
        m_Undo.PushUndo(*doc, m_Grid);
}

void CPlcView::FollowFrequencyUnit()
{
    const int decimals = m_pHost->FrequencyDecimals();
    // Zero means that no unit has been noted yet, so the first call only records it. Later, a
    // change from 1 to 2 decimals, say, converts the stored steps before one is added or restored.
    if (m_nUndoFrequencyDecimals && m_nUndoFrequencyDecimals != decimals)
        m_Undo.MoveFrequencyUnit(m_nUndoFrequencyDecimals, decimals);
    m_nUndoFrequencyDecimals = decimals;
}

void CPlcView::OnEditUndo()
{
    FollowFrequencyUnit();
    LadderProgram* doc = GetDocument();
    if (doc && m_Undo.Undo(*doc, m_Grid))
        ShowRestoredState();
}

void CPlcView::OnEditRedo()
{
    FollowFrequencyUnit();
    LadderProgram* doc = GetDocument();
    if (doc && m_Undo.Redo(*doc, m_Grid))
        ShowRestoredState();
}

void CPlcView::ShowRestoredState()
{
    // The program differs from what was saved or read.
    m_pHost->SetDocumentModified();
    int column = 0;
    int row = 0;
    // Asked after the step was restored, so the view scrolls to where the cursor is now.
    FindCursor(&column, &row);
    RefreshUsedElements();
    ReinitKeepScroll();
    ScrollToLine(row);
    viewport()->update();
}
