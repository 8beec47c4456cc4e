/*
 * Turns what the user looks for into element texts and walks the program's cells for a slot that
 * holds one. NormalizeKey and SymbolTargets make the texts, MatchesAny wraps a list of them into a
 * test, and the two walks call a test cell by cell until it passes. The functions that take a grid
 * column give the cell where a walk can start. No state is kept between calls and the program is
 * not changed.
 */
#include "ladder/laddersearch.h"
#include "ladder/ladderedit.h"

namespace LadderSearch {

namespace {
constexpr int kSlots = 4;
constexpr int kCoil = 3;

// Symbol types in the order a search by symbol takes them.
constexpr std::int32_t kSearchedTypes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14,
                                           20, 21, 22, 23, 24, 25, 26};
} // namespace

bool Matches(const LadderLine& line, int slot, const QByteArray& text)
{
    if (text.size() < 3 || slot < 0 || slot >= kSlots)
        return false;
    if (slot == kCoil && text.size() == 4) {
        for (int i = 0; i < 4; ++i) {
            if (line[size_t(kCoilSlot + i)] != BYTE(text[i]))
                return false;
        }
        return true;
    }
    // The coil's kind byte is skipped here, so "Q01" fits a normal, set, reset or pulse coil
    // alike.
    const int letter = slot == kCoil ? kCoilSlot + 1 : 4 * slot;
    for (int i = 0; i < 3; ++i) {
        if (line[size_t(letter + i)] != BYTE(text[i]))
            return false;
    }
    return true;
}

QByteArray NormalizeKey(const QString& key)
{
    QByteArray text = key.toLatin1();
    if (text == "D" || text == "d")
        text += "00";
    else if (text == "-")
        text += "--";
    // Padding ends at two characters while Matches wants at least three, so "M" becomes "M " and
    // fits no slot.
    while (text.size() < 2)
        text += ' ';
    return text;
}

std::vector<QByteArray> SymbolTargets(const CElemNote& notes, const QString& symbol)
{
    std::vector<QByteArray> targets;
    for (const std::int32_t type : kSearchedTypes) {
        const CSymbolList* list = notes.FindList(type);
        if (!list)
            continue;
        for (const SymbolEntry& entry : list->Entries()) {
            if (entry.text == symbol)
                targets.push_back(CElemNote::TypeLetters(type).toLatin1()
                                  + QByteArray::number(entry.number + 1, 16).toUpper().rightJustified(2, '0'));
        }
    }
    return targets;
}

const LadderLine* LineOfRow(const LadderProgram& program, int row)
{
    if (row < 0 || row >= kViewRows || LadderEdit::IsCommentRow(program, row))
        return nullptr;
    const int line = LadderEdit::ProgramRowsAbove(program, row);
    return line < kProgramLines ? &program.m_Program[size_t(line)] : nullptr;
}

int LetterPosition(const LadderProgram& program, const LadderCell& cell)
{
    if (!LineOfRow(program, cell.row))
        return -1;
    const int line = LadderEdit::ProgramRowsAbove(program, cell.row);
    return line * 16 + (cell.slot == kCoil ? kCoilSlot + 1 : 4 * cell.slot);
}

LadderCell CellAfter(int row, int column)
{
    // Link column 1 and contact column 0 both lead to slot 1; coil column 6 gives 4 and wraps to
    // the next row.
    const int slot = column / 2 + 1;
    return slot >= kSlots ? LadderCell {row + 1, 0} : LadderCell {row, slot};
}

LadderCell CellBefore(int row, int column)
{
    // Columns 1 and 2 both give slot 0. Column 0 in row 0 gives row -1, from which SearchBackward
    // finds nothing.
    const int slot = (column + 1) / 2 - 1;
    return slot < 0 ? LadderCell {row - 1, kCoil} : LadderCell {row, slot};
}

LadderCell CellAt(int row, int column) { return {row, qMin((column + 1) / 2, kCoil)}; }

std::optional<LadderCell> SearchForward(const LadderProgram& program, LadderCell from, const CellTest& test,
                                        std::optional<LadderCell> end)
{
    // from.slot counts only in from.row itself, so a negative start row begins at row 0, slot 0.
    for (int row = qMax(0, from.row); row < kViewRows; ++row) {
        if (LadderEdit::IsCommentRow(program, row))
            continue;
        const LadderLine* line = LineOfRow(program, row);
        if (!line)
            return std::nullopt; // past the 80th line
        for (int slot = row == from.row ? from.slot : 0; slot < kSlots; ++slot) {
            const LadderCell cell {row, slot};
            if (end && !(cell < *end))
                return std::nullopt;
            if (test(cell, *line))
                return cell;
        }
    }
    return std::nullopt;
}

std::optional<LadderCell> SearchBackward(const LadderProgram& program, LadderCell from, const CellTest& test)
{
    for (int row = qMin(from.row, kViewRows - 1); row >= 0; --row) {
        // Rows past the last line come first in this direction, so a missing line is skipped and
        // does not end the walk.
        const LadderLine* line = LineOfRow(program, row);
        if (!line)
            continue;
        for (int slot = row == from.row ? from.slot : kCoil; slot >= 0; --slot) {
            const LadderCell cell {row, slot};
            if (test(cell, *line))
                return cell;
        }
    }
    return std::nullopt;
}

CellTest MatchesAny(const std::vector<QByteArray>& texts)
{
    // The texts are captured by value, so the test may outlive the caller's list. An empty list
    // passes no cell.
    return [texts](const LadderCell& cell, const LadderLine& line) {
        for (const QByteArray& text : texts) {
            if (Matches(line, cell.slot, text))
                return true;
        }
        return false;
    };
}

} // namespace LadderSearch
