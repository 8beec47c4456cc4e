#pragma once
// The edits that the ladder editor's tools make, on the program alone:
// grid cells to program bytes, wires and vertical links, deleting and
// inserting program lines and comment rows, clearing comments, writing a
// contact or coil slot, and the used-element marks of the usage pane.
#include "ladder/ladderprogram.h"

#include <QString>

#include <array>
#include <optional>

// The view's editing tool.
enum ELadderTool : int {
    TOOL_KEY_DONE = -1, // none, after a keyboard edit
    TOOL_SELECT = 0,
    TOOL_I = 1,
    TOOL_Q = 2,
    TOOL_M = 3,
    TOOL_T = 4,
    TOOL_C = 5,
    TOOL_G = 6,
    TOOL_D = 7,
    TOOL_LINE = 8,
    TOOL_LINK = 9,
    TOOL_DELETE = 10,
    TOOL_INSERT = 11,
    TOOL_COMMENT = 12,
    TOOL_AS = 13,
    TOOL_MD = 14,
    TOOL_INSERT_BELOW = 17,
    TOOL_F = 18,
};

// Seven grid columns: contact slots 0, 2, 4, link positions 1, 3, 5, the coil 6.
constexpr int kGridColumns = 7;
constexpr int kCoilColumn = 6;
constexpr int kCoilSlot = 12; // first byte of the coil slot in its line
constexpr int kMaxCommentRows = kViewRows - kProgramLines;

// A contact slot as the contact editor hands it back: letter, two number
// characters, junction byte.
using ContactCell = std::array<BYTE, 4>;

// What the coil editor decided for a coil slot.
struct CoilChoice {
    int kind = COIL_BLANK;  // ECoilKind
    int outputKind = kCoilNormal; // byte 12 of a Q, M, T, C, G or F coil
    int number = 1;
};

// The used-element marks: one string per element kind, laid out under its
// usage-pane legend (element number n at index n + 1; AS and MD at n - 1).
struct UsedMarks {
    enum Kind { I, Q, M, T, C, G, F, AS, MD, Count };
    std::array<QString, Count> marks;
    int diffCount = 0;
    int freeSpace = 4 * kProgramLines;
};

namespace LadderEdit {

// Rows moved by an edit: by -1, the rows below `row` moved up one and `row`
// went; by +1, the rows from `row` moved down one and `row` is new. The view
// moves its per-row marks the same way.
struct RowMove {
    int row;
    int by;
};

// Byte `offset` of the program area, and of the link area, 16 bytes a line.
BYTE& ProgramByte(LadderProgram& program, int offset);
BYTE ProgramByte(const LadderProgram& program, int offset);
BYTE& LinkByte(LadderProgram& program, int offset);
BYTE LinkByte(const LadderProgram& program, int offset);

bool IsCommentRow(const LadderProgram& program, int row);
// The program rows above a row (its line, for a program row).
int ProgramRowsAbove(const LadderProgram& program, int row);
// A program row whose slots hold nothing and whose link row has only 0 and 1.
bool IsLineEmpty(const LadderProgram& program, int row);

// Program byte offset of the slot of a cell, line * 16 + 4 * (column / 2);
// -1 on a link column, unless the tool is delete or an insert, which take
// the slot left of it.
int SlotPosition(const LadderProgram& program, int row, int column, int tool);
// Offset of the junction byte of a link column of a program row; else -1.
int LinkPosition(const LadderProgram& program, int row, int column);

// A horizontal wire through the contact slot at pos.
void DrawWire(LadderProgram& program, int pos);
// Adds or removes the vertical link between the line of the junction byte
// at linkPos and the line above.
void ToggleLink(LadderProgram& program, int linkPos);

// The delete tool on a cell: an element or a vertical link goes; on a
// comment row, an empty slot or a link position without a link the tool
// asks to delete the whole row instead, and nothing changes yet.
enum class DeleteOutcome { Deleted, AskDeleteRow };
DeleteOutcome DeleteAt(LadderProgram& program, int row, int column);
// Deletes a program row (the program keeps 80 lines, a blank one last) or
// a comment row.
RowMove DeleteRow(LadderProgram& program, int row);
// A blank line before the row's line (below: after it), in a new program
// row; refused unless the last row is an empty program row.
std::optional<RowMove> InsertLine(LadderProgram& program, int row, bool below);
// A comment row in place of the row, which moves down; refused when the
// view holds no more rows.
std::optional<RowMove> InsertCommentRow(LadderProgram& program, int row, const LadderComment& comment);
// Removes every comment row; false when there is none.
bool ClearComments(LadderProgram& program);

// The contact editor's result into the slot at pos; a junction byte that
// ends a vertical link, from above or below, stays.
void WriteContact(LadderProgram& program, int pos, const ContactCell& cell);
// The coil editor's result into the coil slot at pos.
void WriteCoil(LadderProgram& program, int pos, const CoilChoice& coil);
// The kind of a coil slot for the coil editor: its letter's kind, 15 blank.
int CoilKindOfSlot(const LadderProgram& program, int pos);

// Lines from `line` on move down by `count`; the last ones fall off and the
// opened lines become `fill` with zero link rows.
void OpenLines(LadderProgram& program, int line, int count, const LadderLine& fill);
// Lines from line + count on move up by `count`; the freed last lines are blank.
void RemoveLines(LadderProgram& program, int line, int count);
// Rows from `row` on move down by `count` (kind and comment); the last ones
// fall off and the opened rows are program rows without comment.
void OpenRows(LadderProgram& program, int row, int count);
// Rows from row + count on move up by `count`; the freed last rows are
// program rows without comment.
void RemoveRows(LadderProgram& program, int row, int count);
// A line of a new program: blanks, junction bytes 0.
LadderLine BlankLine();
// After lines moved: a vertical link between `line` and the line above
// stays only with its marker and both junction ends; any other end of it
// goes. The first line takes no link from above: its link row is cleared.
void MendLinksAbove(LadderProgram& program, int line);
// After lines were put in between: no link joins `line` and the line above;
// the marker and both ends go.
void CutLinksAbove(LadderProgram& program, int line);

// The usage pane's marks of the program; `inputs` is the tool's input count.
UsedMarks CollectUsedMarks(const LadderProgram& program, int inputs);

} // namespace LadderEdit
