/*
 * Edits a ladder program in place and answers questions about its cells. View rows include comment
 * rows, program lines do not; ProgramRowsAbove turns the first into the second. m_Program and
 * m_Links share one byte offset, line x 16 + byte, with four bytes to a slot: three contacts, then
 * the coil. A vertical link is recorded three times, as a marker in the lower line's link row and
 * as a junction byte in each of the two lines, and these must agree. DeleteRow and InsertLine
 * therefore call MendLinksAbove after shifting lines.
 */
#include "ladder/ladderedit.h"

#include <algorithm>

namespace LadderEdit {

namespace {
constexpr BYTE kLinkDown = 3;    // junction: a vertical link leaves downwards
constexpr BYTE kLinkUp = 13;     // junction: a vertical link arrives from above
constexpr BYTE kLinkBoth = 5;    // junction: both
constexpr BYTE kMarker = 3;      // link row: linked with the line above
constexpr int kLineBytes = 16;

bool HasElement(BYTE letter) { return letter != ' ' && letter != 0; }

// The junction byte of a slot whose vertical-link end goes: '-' while the
// slot holds something (judged by `content`), else 0.
BYTE JunctionWithout(BYTE content) { return HasElement(content) ? BYTE('-') : BYTE(0); }

// A junction byte losing the end of a link that arrives from above, or of
// one that leaves downwards; `content` judges what stays.
void DropLowerEnd(BYTE& junction, BYTE content)
{
    // A junction with both ends keeps the other one: 5 becomes 3. A value that is no link end is
    // left alone.
    if (junction == kLinkUp)
        junction = JunctionWithout(content);
    else if (junction == kLinkBoth)
        junction = kLinkDown;
}

void DropUpperEnd(BYTE& junction, BYTE content)
{
    if (junction == kLinkDown)
        junction = JunctionWithout(content);
    else if (junction == kLinkBoth)
        junction = kLinkUp;
}

bool HasMarker(const LadderProgram& program, int line, int slotStart)
{
    // A line outside the program has no marker, so HasLinkEnd may ask about the line below the
    // last one.
    return line >= 0 && line < kProgramLines && program.m_Links[size_t(line)][size_t(slotStart + 2)] == kMarker;
}

// A vertical link ends at the slot's junction: one from the line above or
// one to the line below.
bool HasLinkEnd(const LadderProgram& program, int pos)
{
    const int line = pos / kLineBytes;
    const int slotStart = pos % kLineBytes;
    return HasMarker(program, line, slotStart) || HasMarker(program, line + 1, slotStart);
}

void SetComment(LadderComment& comment, const LadderComment& text)
{
    // The last character of each comment line is forced to 0, so a text that fills the line still
    // ends inside it.
    comment = text;
    for (auto& line : comment)
        line[kCommentChars - 1] = 0;
}
} // namespace

BYTE& ProgramByte(LadderProgram& program, int offset)
{
    return program.m_Program[size_t(offset / kLineBytes)][size_t(offset % kLineBytes)];
}

BYTE ProgramByte(const LadderProgram& program, int offset)
{
    return program.m_Program[size_t(offset / kLineBytes)][size_t(offset % kLineBytes)];
}

BYTE& LinkByte(LadderProgram& program, int offset)
{
    return program.m_Links[size_t(offset / kLineBytes)][size_t(offset % kLineBytes)];
}

BYTE LinkByte(const LadderProgram& program, int offset)
{
    return program.m_Links[size_t(offset / kLineBytes)][size_t(offset % kLineBytes)];
}

bool IsCommentRow(const LadderProgram& program, int row)
{
    return row >= 0 && row < kViewRows && program.m_RowKind[size_t(row)] == 1;
}

int ProgramRowsAbove(const LadderProgram& program, int row)
{
    row = std::clamp(row, 0, kViewRows);
    return row - int(std::count(program.m_RowKind.begin(), program.m_RowKind.begin() + row, BYTE(1)));
}

bool IsLineEmpty(const LadderProgram& program, int row)
{
    if (row < 0 || row >= kViewRows || IsCommentRow(program, row))
        return false;
    const int line = ProgramRowsAbove(program, row);
    if (line >= kProgramLines)
        return true; // past the program: nothing there
    const LadderLine& bytes = program.m_Program[size_t(line)];
    // The first two bytes of each contact, and for the coil bytes 13 and 14, because its letter
    // comes second. Junction bytes are not looked at.
    for (int b : {0, 1, 4, 5, 8, 9, 13, 14}) {
        if (bytes[size_t(b)] != ' ')
            return false;
    }
    const LadderLinkRow& links = program.m_Links[size_t(line)];
    return std::all_of(links.begin(), links.end(), [](BYTE b) { return b == 0 || b == 1; });
}

int SlotPosition(const LadderProgram& program, int row, int column, int tool)
{
    if (column < 0 || column >= kGridColumns)
        return -1;
    const bool linkColumn = column % 2 == 1 && column != kCoilColumn;
    if (linkColumn && tool != TOOL_DELETE && tool != TOOL_INSERT && tool != TOOL_COMMENT)
        return -1;
    const int line = ProgramRowsAbove(program, row);
    if (line >= kProgramLines)
        return -1;
    return line * kLineBytes + 4 * (column / 2);
}

int LinkPosition(const LadderProgram& program, int row, int column)
{
    if (column != 1 && column != 3 && column != 5)
        return -1;
    if (IsCommentRow(program, row))
        return -1;
    const int line = ProgramRowsAbove(program, row);
    if (line >= kProgramLines)
        return -1;
    return line * kLineBytes + 4 * ((column + 1) / 2) - 1;
}

void DrawWire(LadderProgram& program, int pos)
{
    ProgramByte(program, pos) = '-';
    ProgramByte(program, pos + 1) = '-';
    ProgramByte(program, pos + 2) = '-';
    // A junction that ends a vertical link keeps it.
    if (!HasLinkEnd(program, pos))
        ProgramByte(program, pos + 3) = '-';
}

void ToggleLink(LadderProgram& program, int linkPos)
{
    const int slotStart = linkPos - 3;
    BYTE& marker = LinkByte(program, slotStart + 2);
    // Set as if the link were new; the cases that find a link already arriving from above clear it
    // again.
    marker = kMarker;
    BYTE& here = ProgramByte(program, linkPos);
    switch (here) {
    case kLinkDown:
        here = kLinkBoth;
        break;
    case kLinkBoth:
        here = kLinkDown;
        marker = 0;
        break;
    case kLinkUp:
        here = ProgramByte(program, slotStart + 2) != ' ' ? BYTE('-') : BYTE(0);
        marker = 0;
        break;
    default:
        here = kLinkUp;
        break;
    }
    // The same slot's junction one line up holds the link's upper end, so here kLinkDown and
    // kLinkBoth are the values that mean the link was there.
    BYTE& above = ProgramByte(program, linkPos - kLineBytes);
    switch (above) {
    case kLinkUp:
        above = kLinkBoth;
        break;
    case kLinkBoth:
        above = kLinkUp;
        break;
    case kLinkDown:
        above = JunctionWithout(ProgramByte(program, slotStart - kLineBytes));
        break;
    default:
        above = kLinkDown;
        break;
    }
    LinkByte(program, slotStart) = 0;
    LinkByte(program, slotStart + 1) = 0;
}

namespace {
void RemoveLink(LadderProgram& program, int slotStart)
{
    LinkByte(program, slotStart + 2) = 0;
    LinkByte(program, slotStart) = 0;
    LinkByte(program, slotStart + 1) = 0;
    DropLowerEnd(ProgramByte(program, slotStart + 3), ProgramByte(program, slotStart + 2));
    if (slotStart >= kLineBytes)
        DropUpperEnd(ProgramByte(program, slotStart - kLineBytes + 3), ProgramByte(program, slotStart - kLineBytes));
}

bool IsEmptySlot(const LadderProgram& program, int pos)
{
    const BYTE first = ProgramByte(program, pos);
    // A wire counts as content: '-' followed by a second '-' is not empty, a lone '-' is.
    return first == ' ' || first == 0 || (first == '-' && ProgramByte(program, pos + 1) != '-');
}
} // namespace

// Clears one cell. Where there is nothing to clear (a comment row, a place past the program, a
// link column without a link, an empty slot) it changes nothing and answers AskDeleteRow.
DeleteOutcome DeleteAt(LadderProgram& program, int row, int column)
{
    if (IsCommentRow(program, row))
        return DeleteOutcome::AskDeleteRow;
    const int pos = SlotPosition(program, row, column, TOOL_DELETE);
    if (pos < 0)
        return DeleteOutcome::AskDeleteRow;
    // A link column shares pos with the slot on its left, so it must be settled first; otherwise
    // the contact beside the link would be cleared.
    if (LinkPosition(program, row, column) >= 0) {
        if (LinkByte(program, pos + 2) != kMarker)
            return DeleteOutcome::AskDeleteRow;
        RemoveLink(program, pos);
        return DeleteOutcome::Deleted;
    }
    if (IsEmptySlot(program, pos))
        return DeleteOutcome::AskDeleteRow;
    LinkByte(program, pos) = 0;
    if (pos > 0)
        LinkByte(program, pos - 1) = 0;
    for (int b = 0; b < 3; ++b)
        ProgramByte(program, pos + b) = ' ';
    BYTE& fourth = ProgramByte(program, pos + 3);
    // The coil's fourth byte is part of its number and is blanked with the rest; a contact's is
    // its junction.
    if (pos % kLineBytes == kCoilSlot)
        fourth = ' ';
    else if (fourth == '-')
        fourth = 0; // a vertical-link end stays
    return DeleteOutcome::Deleted;
}

// The junction bytes 3, 7 and 11 are 0, for no wire and no link. All other bytes, the coil's four
// included, are spaces.
LadderLine BlankLine()
{
    LadderLine line;
    line.fill(' ');
    line[3] = line[7] = line[11] = 0;
    return line;
}

void OpenLines(LadderProgram& program, int line, int count, const LadderLine& fill)
{
    line = std::clamp(line, 0, kProgramLines);
    count = std::clamp(count, 0, kProgramLines - line);
    // Moved from the back, because source and target overlap and the target lies further on.
    std::move_backward(program.m_Program.begin() + line, program.m_Program.end() - count, program.m_Program.end());
    std::move_backward(program.m_Links.begin() + line, program.m_Links.end() - count, program.m_Links.end());
    std::fill_n(program.m_Program.begin() + line, count, fill);
    std::fill_n(program.m_Links.begin() + line, count, LadderLinkRow {});
}

// Closes the gap from below and brings blank lines in at the end. As with OpenLines, the caller
// settles the links where two lines newly meet.
void RemoveLines(LadderProgram& program, int line, int count)
{
    line = std::clamp(line, 0, kProgramLines);
    count = std::clamp(count, 0, kProgramLines - line);
    std::move(program.m_Program.begin() + line + count, program.m_Program.end(), program.m_Program.begin() + line);
    std::move(program.m_Links.begin() + line + count, program.m_Links.end(), program.m_Links.begin() + line);
    std::fill(program.m_Program.end() - count, program.m_Program.end(), BlankLine());
    std::fill(program.m_Links.end() - count, program.m_Links.end(), LadderLinkRow {});
}

// A row's kind and its comment lie in two arrays that must shift together. m_nRowCount is left to
// the caller.
void OpenRows(LadderProgram& program, int row, int count)
{
    row = std::clamp(row, 0, kViewRows);
    count = std::clamp(count, 0, kViewRows - row);
    std::move_backward(program.m_RowKind.begin() + row, program.m_RowKind.end() - count, program.m_RowKind.end());
    std::move_backward(program.m_RungComments.begin() + row, program.m_RungComments.end() - count,
                       program.m_RungComments.end());
    std::fill_n(program.m_RowKind.begin() + row, count, BYTE(0));
    std::fill_n(program.m_RungComments.begin() + row, count, LadderComment {});
}

void RemoveRows(LadderProgram& program, int row, int count)
{
    row = std::clamp(row, 0, kViewRows);
    count = std::clamp(count, 0, kViewRows - row);
    std::move(program.m_RowKind.begin() + row + count, program.m_RowKind.end(), program.m_RowKind.begin() + row);
    std::move(program.m_RungComments.begin() + row + count, program.m_RungComments.end(),
              program.m_RungComments.begin() + row);
    // The rows that come in at the end are program rows without a comment.
    std::fill(program.m_RowKind.end() - count, program.m_RowKind.end(), BYTE(0));
    std::fill(program.m_RungComments.end() - count, program.m_RungComments.end(), LadderComment {});
}

namespace {
// The links between `line` and the line above: a whole one (marker and both
// ends) stays when keepWhole, every other end goes.
void SettleLinksAbove(LadderProgram& program, int line, bool keepWhole)
{
    if (line < 0 || line >= kProgramLines)
        return;
    LadderLine& lower = program.m_Program[size_t(line)];
    LadderLine* upper = line > 0 ? &program.m_Program[size_t(line - 1)] : nullptr;
    if (!upper)
        program.m_Links[0].fill(0);
    // Stops before the coil slot at 12, whose fourth byte is no junction.
    for (int slot = 0; slot < 12; slot += 4) {
        BYTE& marker = program.m_Links[size_t(line)][size_t(slot + 2)];
        BYTE& below = lower[size_t(slot + 3)];
        BYTE* above = upper ? &(*upper)[size_t(slot + 3)] : nullptr;
        // All three records must agree. Marker 3, lower 13 and upper 3 make a whole link; with '-'
        // above instead, the marker is cleared and the 13 becomes '-' or 0.
        const bool whole = marker == kMarker && (below == kLinkUp || below == kLinkBoth)
            && above && (*above == kLinkDown || *above == kLinkBoth);
        if (whole && keepWhole)
            continue;
        if (marker == kMarker)
            marker = 0;
        // Only the ends that face each other go: a 5 in the lower line becomes 3 and keeps its
        // link to the line below it.
        DropLowerEnd(below, lower[size_t(slot)]);
        if (above)
            DropUpperEnd(*above, (*upper)[size_t(slot)]);
    }
}
} // namespace

void MendLinksAbove(LadderProgram& program, int line) { SettleLinksAbove(program, line, true); }

void CutLinksAbove(LadderProgram& program, int line) { SettleLinksAbove(program, line, false); }

RowMove DeleteRow(LadderProgram& program, int row)
{
    if (IsCommentRow(program, row)) {
        RemoveRows(program, row, 1);
        program.m_nRowCount = std::max(kProgramLines, program.m_nRowCount - 1);
        --program.m_nLadderHeader;
        return {row, -1};
    }
    const int line = ProgramRowsAbove(program, row);
    RemoveRows(program, row, 1);
    RemoveLines(program, line, 1);
    // The lines that now meet keep only the links both of them end.
    MendLinksAbove(program, line);
    return {row, -1};
}

std::optional<RowMove> InsertLine(LadderProgram& program, int row, bool below)
{
    // Opening a line pushes the last one out, so the last row must be an empty program line; a
    // comment row there refuses the insertion too.
    if (!IsLineEmpty(program, program.m_nRowCount - 1))
        return std::nullopt;
    const bool comment = IsCommentRow(program, row);
    int line = ProgramRowsAbove(program, row);
    int newRow = row;
    if (below && !comment) {
        ++line;
        ++newRow;
    } else if (below) {
        ++newRow;
    }
    if (line >= kProgramLines || newRow >= kViewRows)
        return std::nullopt;
    LadderLine spaces;
    spaces.fill(' ');
    OpenLines(program, line, 1, spaces);
    // A link that spanned the new line has lost its ends on both sides.
    MendLinksAbove(program, line);
    MendLinksAbove(program, line + 1);
    // m_nRowCount stays as it is, since the new row makes up for the empty one at the end.
    OpenRows(program, newRow, 1);
    return RowMove {newRow, +1};
}

// Only the view grows: later rows shift down while the program lines keep their numbers. A full
// view refuses, since its last row would drop out.
std::optional<RowMove> InsertCommentRow(LadderProgram& program, int row, const LadderComment& comment)
{
    if (program.m_nRowCount >= kViewRows || row < 0 || row >= kViewRows)
        return std::nullopt;
    ++program.m_nRowCount;
    OpenRows(program, row, 1);
    program.m_RowKind[size_t(row)] = 1;
    SetComment(program.m_RungComments[size_t(row)], comment);
    return RowMove {row, +1};
}

bool ClearComments(LadderProgram& program)
{
    if (program.m_nRowCount <= kProgramLines)
        return false;
    program.m_nRowCount = kProgramLines;
    program.m_RowKind.fill(0);
    program.m_RungComments.fill(LadderComment {});
    return true;
}

// The cell's fourth byte is written only where no vertical link ends; over a link end it would
// break the link apart from its marker.
void WriteContact(LadderProgram& program, int pos, const ContactCell& cell)
{
    for (int b = 0; b < 3; ++b)
        ProgramByte(program, pos + b) = cell[size_t(b)];
    if (!HasLinkEnd(program, pos))
        ProgramByte(program, pos + 3) = cell[3];
    // The slot's first two link cells are cleared unless a link joins it to the line above.
    if (LinkByte(program, pos + 2) != kMarker) {
        LinkByte(program, pos) = 0;
        LinkByte(program, pos + 1) = 0;
    }
}

// Clamps the number to 0-255 and writes it in sixteens: 26 gives '1' and 'A'. AS and MD fill the
// first two bytes with their letters; the other kinds put the output kind first and the letter
// second. A kind not listed blanks the slot.
void WriteCoil(LadderProgram& program, int pos, const CoilChoice& coil)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const int n = std::clamp(coil.number, 0, 255);
    const BYTE high = BYTE('0' + n / 16);
    const BYTE low = BYTE(kDigits[n % 16]);
    std::array<BYTE, 4> slot {' ', ' ', ' ', ' '};
    switch (coil.kind) {
    case COIL_AS:
        slot = {'A', 'S', high, low};
        break;
    case COIL_MD:
        slot = {'M', 'D', high, low};
        break;
    case COIL_Q: case COIL_M: case COIL_T: case COIL_C: case COIL_G: case COIL_F: {
        static constexpr std::pair<int, BYTE> kLetters[] = {{COIL_Q, 'Q'}, {COIL_M, 'M'}, {COIL_T, 'T'},
                                                            {COIL_C, 'C'}, {COIL_G, 'G'}, {COIL_F, 'F'}};
        // Each kind in the case labels above has its entry in kLetters, so the result is used
        // unchecked; a kind added to the labels needs an entry too.
        const auto it = std::find_if(std::begin(kLetters), std::end(kLetters),
                                     [&coil](const auto& entry) { return entry.first == coil.kind; });
        slot = {BYTE(coil.outputKind), it->second, high, low};
        break;
    }
    default:
        break; // blank
    }
    for (int b = 0; b < 4; ++b)
        ProgramByte(program, pos + b) = slot[size_t(b)];
}

int CoilKindOfSlot(const LadderProgram& program, int pos)
{
    // The second byte decides: a space there means no coil, whatever the first byte holds.
    const BYTE letter = ProgramByte(program, pos + 1);
    return letter == ' ' ? int(COIL_BLANK) : int(CoilKindOf(ProgramByte(program, pos), letter));
}

namespace {
// The usage-pane line of an element letter (either case).
struct ElementMark {
    char letter;
    UsedMarks::Kind kind;
    bool below16; // numbers from 16 on are not marked
};
constexpr ElementMark kElementMarks[] = {
    {'I', UsedMarks::I, false}, {'Q', UsedMarks::Q, false}, {'M', UsedMarks::M, true}, {'T', UsedMarks::T, true},
    {'C', UsedMarks::C, true},  {'G', UsedMarks::G, true},  {'F', UsedMarks::F, true},
};

const ElementMark* MarkOf(BYTE letter)
{
    const char upper = char(letter >= 'a' && letter <= 'z' ? letter - 'a' + 'A' : letter);
    for (const ElementMark& m : kElementMarks) {
        if (m.letter == upper)
            return &m;
    }
    return nullptr;
}
} // namespace

UsedMarks CollectUsedMarks(const LadderProgram& program, int inputs)
{
    UsedMarks used;
    // The lengths stand in the order of UsedMarks::Kind. Element n is marked at index n + 1, so M3
    // stars index 4, while AS and MD count from index 0.
    const int lengths[UsedMarks::Count] = {inputs + 2, 4, 18, 10, 10, 10, 10, 4, 4};
    for (int k = 0; k < UsedMarks::Count; ++k)
        used.marks[size_t(k)] = QString(lengths[k], u' ');
    // An index outside the text is dropped, so the second timer of a pulse coil at the end of the
    // table needs no length check of its own.
    const auto mark = [&used](UsedMarks::Kind kind, int index) {
        QString& text = used.marks[size_t(kind)];
        if (index >= 0 && index < text.size())
            text[index] = u'*';
    };
    const auto fits = [&used](UsedMarks::Kind kind, int n) { return n >= 0 && n + 2 <= used.marks[size_t(kind)].size(); };

    for (int line = 0; line < kProgramLines; ++line) {
        const LadderLine& bytes = program.m_Program[size_t(line)];
        // These are the letter positions. The coil's is 13, because byte 12 holds its output kind
        // or the first letter of AS or MD, which is read here as the prefix.
        for (int at : {0, 4, 8, 13}) {
            const BYTE letter = bytes[size_t(at)];
            const BYTE prefix = at > 0 ? bytes[size_t(at - 1)] : BYTE(0);
            const int n = SlotNumber(bytes[size_t(at + 1)], bytes[size_t(at + 2)]);
            if (prefix == 'A' && letter == 'S') {
                if (n >= 1 && n <= 4)
                    mark(UsedMarks::AS, n - 1);
            } else if (prefix == 'M' && letter == 'D') {
                if (n >= 1 && n <= 4)
                    mark(UsedMarks::MD, n - 1);
            } else if (letter == 'D' || letter == 'd') {
                if (prefix != 'M')
                    ++used.diffCount;
            } else if (const ElementMark* kind = MarkOf(letter)) {
                // PI, a pulse coil's input, is no input.
                if (fits(kind->kind, n) && (n < 16 || !kind->below16) && !(kind->kind == UsedMarks::I && prefix == 'P'))
                    mark(kind->kind, n + 1);
                // A pulse coil runs timers n and n + 1.
                if (kind->kind == UsedMarks::T && at == 13 && prefix == 'P' && fits(UsedMarks::T, n) && n + 1 < 16)
                    mark(UsedMarks::T, n + 2);
            }
            // A wire takes up space too, as '-' counts as an element here.
            if (HasElement(letter))
                --used.freeSpace;
        }
    }
    return used;
}

} // namespace LadderEdit
