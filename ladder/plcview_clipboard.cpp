// The ladder view's blocks of rows: marking a start and an end row, Copy,
// Cut, Paste and the deletion of the marked rows through the view's own
// block clipboard.
#include "ladder/ladderstrings.h"
#include "ladder/plcview.h"
#include "platform/messagebox.h"
#include "platform/stringtable.h"

#include <QScrollBar>

// Marks blocks of rows and copies, cuts, deletes or pastes them. The two marks are filled from the
// pointer's row, then read as one range in either order and cleared once the range has been copied
// or removed. Edits that change the program are refused while it runs; after one, the used
// elements are refreshed, an undo step is pushed, the host is told of the change and the view
// scrolls to the cursor.
int CPlcView::ClampRow(int row) const
{
    const LadderProgram* doc = GetDocument();
    const int rows = doc ? doc->m_nRowCount : kProgramLines;
    return qBound(0, row, rows - 1);
}

void CPlcView::MarkBlockRow(int* row, int* flag)
{
    const int pointer = ClampRow(m_nPointerRow);
    const bool changed = pointer != *row;
    *row = pointer;
    *flag = 1;
    // Marking the same row again changes nothing in the picture, so no repaint is asked for.
    if (changed)
        InvalidateLadder();
}

void CPlcView::OnBlockStart() { MarkBlockRow(&m_nBlockStart, &m_bBlockStart); }

void CPlcView::OnBlockEnd() { MarkBlockRow(&m_nBlockEnd, &m_bBlockEnd); }

void CPlcView::ClearBlockMarks()
{
    m_bBlockStart = m_bBlockEnd = 0;
    // The value -1 means no mark. The flags beside it serve PopupItemEnabled.
    m_nBlockStart = m_nBlockEnd = -1;
}

namespace {
// A block marked at one end only is that one row.
std::pair<int, int> BlockRows(int start, int end)
{
    if (start < 0)
        start = end;
    if (end < 0)
        end = start;
    return {qMin(start, end), qMax(start, end)};
}
} // namespace

void CPlcView::OnEditCopy()
{
    LadderProgram* doc = GetDocument();
    if (!doc || (m_nBlockStart < 0 && m_nBlockEnd < 0))
        return;
    const auto [lo, hi] = BlockRows(m_nBlockStart, m_nBlockEnd);
    m_Clip.Copy(*doc, lo, hi);
    ClearBlockMarks();
    InvalidateLadder();
}

void CPlcView::OnEditCut() { RemoveMarkedRows(true); }

void CPlcView::DeleteBlock() { RemoveMarkedRows(false); }

void CPlcView::RemoveMarkedRows(bool cut)
{
    LadderProgram* doc = GetDocument();
    if (!doc || IsRunning() || (m_nBlockStart < 0 && m_nBlockEnd < 0))
        return;
    const auto [lo, hi] = BlockRows(m_nBlockStart, m_nBlockEnd);
    // The visible rows are taken before the edit, because ScrollAfterBlockChange compares the
    // cursor with them after updating the view.
    const int top = verticalScrollBar()->value() / kRowHeight;
    const int bottom = top + viewport()->height() / kRowHeight;
    if (cut) {
        m_Clip.Cut(*doc, lo, hi);
    } else {
        LadderBlockClipboard::DeleteRows(*doc, lo, hi);
        // The right-button menu offers Paste again only after a Cut.
        m_Clip.m_bClipFromCopy = 0;
    }
    ClearBlockMarks();
    RefreshUsedElements();
    PushUndo();
    m_pHost->SetDocumentModified();
    ScrollAfterBlockChange(top, bottom, hi - lo + 1);
}

void CPlcView::OnEditPaste()
{
    LadderProgram* doc = GetDocument();
    if (!doc || IsRunning() || !m_Clip.m_bClipValid)
        return;
    int column = 0;
    int row = 0;
    if (!FindCursor(&column, &row))
        return;
    const int top = verticalScrollBar()->value() / kRowHeight;
    const int bottom = top + viewport()->height() / kRowHeight;
    // A block that does not fit ends here, before an undo step is pushed or the document is marked
    // as modified.
    if (m_Clip.Paste(*doc, row) == LadderBlockClipboard::PasteResult::BeyondRange) {
        MessageBoxWithCaption(LoadString(IDS_LADDER_PASTE_BEYOND), LoadString(m_settings.editTexts.errorCaption), MB_OK);
        return;
    }
    PushUndo();
    RefreshUsedElements();
    m_pHost->SetDocumentModified();
    ScrollAfterBlockChange(top, bottom, m_Clip.m_nClipRows);
    // Must follow ScrollAfterBlockChange, which adds the pasted rows to the old cursor row itself.
    // Three rows pasted at row 5 put the cursor on row 8, or on the last row if that comes first.
    SetCursor(column, qMin(row + m_Clip.m_nClipRows, doc->m_nRowCount - 1));
    InvalidateLadder();
}

void CPlcView::ScrollAfterBlockChange(int top, int bottom, int rows)
{
    OnInitialUpdate();
    int column = 0;
    int row = 0;
    FindCursor(&column, &row);
    const LadderProgram* doc = GetDocument();
    // Removing rows can leave the cursor below the new last row.
    if (doc && row >= doc->m_nRowCount)
        SetCursor(column, row = doc->m_nRowCount - 1);
    QScrollBar* bar = verticalScrollBar();
    // Keeps two rows free below the target: with bottom 10, cursor row 7 and 3 rows, the target 10
    // exceeds 8 and the view moves down by 2 rows.
    if (row + rows > bottom - 2)
        bar->setValue(bar->value() + (row + rows - bottom + 2) * kRowHeight);
    else if (row + rows < top)
        bar->setValue(bar->value() - (top - row - rows) * kRowHeight);
    InvalidateLadder();
    InvalidateBlocks();
}

bool CPlcView::PopupItemEnabled(UINT id) const
{
    const LadderCommandIds& ids = m_settings.ids;
    if (IsRunning())
        return false;
    if (id == ids.blockStart || id == ids.blockEnd)
        return true;
    if (id == ids.copy || id == ids.cut)
        return m_bBlockStart || m_bBlockEnd;
    // The menu goes by where the clip came from, while OnEditPaste itself checks m_bClipValid.
    if (id == ids.paste)
        return m_Clip.m_bClipFromCopy || m_Clip.m_bClipFromCut;
    return false;
}
