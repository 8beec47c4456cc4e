/*
 * Keeps a block of view rows apart from the program and puts it back elsewhere. A view row is
 * either a program line or a comment row, so two counts run side by side: lines and links are
 * packed by program line, while row kinds and comments are indexed by view row. Copy and Cut both
 * go through Fill, Cut then deletes what was taken, and Paste refuses before it touches the
 * program.
 */
#include "ladder/ladderclipboard.h"
#include "ladder/ladderedit.h"

#include <algorithm>

using namespace LadderEdit;

namespace {
// The block's rows in order, whichever end was marked first.
std::pair<int, int> Ordered(int first, int last)
{
    return {std::clamp(std::min(first, last), 0, kViewRows - 1), std::clamp(std::max(first, last), 0, kViewRows - 1)};
}
} // namespace

LadderBlockClipboard::LadderBlockClipboard() { m_ClipProgram.fill(BlankLine()); }

// Expects lo and hi ordered and in range. Rows 3 to 6 with a comment at row 4 give m_nClipRows 4
// and m_nClipLines 3, the lines packed at 0 to 2.
void LadderBlockClipboard::Fill(const LadderProgram& program, int lo, int hi)
{
    m_ClipProgram.fill(BlankLine());
    m_ClipLinks.fill(LadderLinkRow {});
    m_nClipRows = hi - lo + 1;
    int line = ProgramRowsAbove(program, lo);
    int lines = 0;
    for (int row = lo; row <= hi; ++row) {
        const bool comment = IsCommentRow(program, row);
        m_ClipRowKind[size_t(row - lo)] = comment ? 1 : 0;
        if (!comment && line < kProgramLines) {
            m_ClipProgram[size_t(lines)] = program.m_Program[size_t(line)];
            m_ClipLinks[size_t(lines)] = program.m_Links[size_t(line)];
            ++line;
            ++lines;
        }
        m_ClipComments[size_t(row - lo)] = program.m_RungComments[size_t(row)];
    }
    m_nClipLines = lines;
}

void LadderBlockClipboard::Copy(const LadderProgram& program, int first, int last)
{
    const auto [lo, hi] = Ordered(first, last);
    Fill(program, lo, hi);
    m_bClipFromCopy = 1;
    m_bClipFromCut = 0;
    m_bClipValid = 1;
}

void LadderBlockClipboard::Cut(LadderProgram& program, int first, int last)
{
    Copy(program, first, last);
    --program.m_nLadderHeader;
    DeleteRows(program, first, last);
    // Copy has marked the content as copied, so the flags are turned round afterwards.
    m_bClipFromCut = 1;
    m_bClipFromCopy = 0;
}

void LadderBlockClipboard::DeleteRows(LadderProgram& program, int first, int last)
{
    const auto [lo, hi] = Ordered(first, last);
    const int len = hi - lo + 1;
    // Both line counts are taken before anything is removed, because they depend on the row layout
    // that RemoveRows changes.
    const int line = ProgramRowsAbove(program, lo);
    const int lines = ProgramRowsAbove(program, hi + 1) - line;
    RemoveLines(program, line, lines);
    RemoveRows(program, lo, len);
    // Only the comment rows, len - lines, shorten the view; the program keeps its full number of
    // lines, so the count never falls below that.
    program.m_nRowCount = std::max(kProgramLines, program.m_nRowCount - (len - lines));
    if (lines > 0)
        MendLinksAbove(program, line);
    MendLinksAbove(program, 0);
}

LadderBlockClipboard::PasteResult LadderBlockClipboard::Paste(LadderProgram& program, int row) const
{
    row = std::clamp(row, 0, program.m_nRowCount - 1);
    const int line = ProgramRowsAbove(program, row);
    const int commentRows = program.m_nRowCount - kProgramLines;
    int tail = 0;
    // Counts the empty rows at the end, going no higher than the paste row; they are the room that
    // inserted lines may push out.
    for (int r = program.m_nRowCount - 1; r >= row && IsLineEmpty(program, r); --r)
        ++tail;
    const int clipComments = m_nClipRows - m_nClipLines;
    // Five clipboard lines with four empty rows at the end are refused. The test has to stay ahead
    // of OpenLines so that a refusal changes nothing.
    if (tail < m_nClipLines || commentRows + clipComments > kMaxCommentRows)
        return PasteResult::BeyondRange;

    OpenLines(program, line, m_nClipLines, BlankLine());
    std::copy_n(m_ClipProgram.begin(), m_nClipLines, program.m_Program.begin() + line);
    std::copy_n(m_ClipLinks.begin(), m_nClipLines, program.m_Links.begin() + line);
    // The block's links reach no further than its own lines, and the link
    // that joined the lines it parted is gone: whatever ends meet at its
    // edges belong to no one link.
    if (m_nClipLines > 0) {
        CutLinksAbove(program, line);
        CutLinksAbove(program, line + m_nClipLines);
    }
    MendLinksAbove(program, 0);

    OpenRows(program, row, m_nClipRows);
    // Rows that would land below the view's last row are not copied.
    const int rows = std::min(m_nClipRows, kViewRows - row);
    std::copy_n(m_ClipRowKind.begin(), rows, program.m_RowKind.begin() + row);
    std::copy_n(m_ClipComments.begin(), rows, program.m_RungComments.begin() + row);
    // Inserted program lines replace empty ones at the end, so only comment rows lengthen the
    // view.
    program.m_nRowCount += clipComments;
    return PasteResult::Pasted;
}
