#pragma once
// Searching the ladder program for an element, as Find and Replace do: how
// a slot matches a search text, the texts a search looks for, and the walks
// through the program rows from the view's cursor.
#include "ladder/ladderprogram.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

// A cell of a search: a view row and a slot of the line that row shows
// (0-2 the contact slots, 3 the coil), in grid column 2 x slot.
struct LadderCell {
    int row = 0;
    int slot = 0;

    int Column() const { return 2 * slot; }
    auto operator<=>(const LadderCell&) const = default;
};

namespace LadderSearch {

enum Direction { Up = 0, Down = 1, AllRange = 2 };

// A four-character text matches a coil by its kind, letter and digits;
// otherwise the slot's letter and digits must equal the first three
// characters. Shorter texts match nothing.
bool Matches(const LadderLine& line, int slot, const QByteArray& text);

// Find's element text: "D" and "d" take their digits "00", "-" becomes the
// stored line "---", and a text shorter than two is filled with blanks.
QByteArray NormalizeKey(const QString& key);
// The elements whose symbol is exactly the text (types 1-14, then 20-26,
// each in number order), as "I01", "AS03".
std::vector<QByteArray> SymbolTargets(const CElemNote& notes, const QString& symbol);

// The program line and its bytes of a view row; none for a comment row or
// a row past the 80 lines.
const LadderLine* LineOfRow(const LadderProgram& program, int row);
// The program byte of a cell's letter: line x 16 + 4 x slot for a contact,
// line x 16 + 13 for the coil; -1 for a cell without a line.
int LetterPosition(const LadderProgram& program, const LadderCell& cell);

// The cell behind the cursor's (the coil is followed by slot 0 of the next
// row) and the one before it (slot 0 is preceded by the row above's coil).
LadderCell CellAfter(int row, int column);
LadderCell CellBefore(int row, int column);
// The cursor's own slot: that of a contact or the coil, or the slot to the
// right of a link column.
LadderCell CellAt(int row, int column);

using CellTest = std::function<bool(const LadderCell& cell, const LadderLine& line)>;
// The first cell from `from` on, in reading order through the program rows
// (comment rows skipped), that passes the test; the walk ends after the
// 80th program line, or before `end` when one is given.
std::optional<LadderCell> SearchForward(const LadderProgram& program, LadderCell from, const CellTest& test,
                                        std::optional<LadderCell> end = std::nullopt);
// The same walk backwards from `from` to slot 0 of row 0.
std::optional<LadderCell> SearchBackward(const LadderProgram& program, LadderCell from, const CellTest& test);

// A test passed by a cell that matches any of the texts.
CellTest MatchesAny(const std::vector<QByteArray>& texts);

} // namespace LadderSearch
