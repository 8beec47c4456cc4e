// The ladder view's picture: header strip, usage pane, power rails and grid,
// row numbers, block marks and cursor, element names and symbols, comment
// rows, contacts, coils, wires and vertical links.
#include "common/codepage.h"
#include "ladder/ladderdrawing.h"
#include "ladder/ladderstrings.h"
#include "ladder/plcview.h"
#include "platform/dc.h"
#include "platform/stringtable.h"

#include <QScrollBar>

using namespace LadderDrawing;

namespace {
// The usage pane's lines, at these distances below the top of the view.
constexpr int kUsageY[] = {71, 105, 139, 173, 207, 241, 275};
// Step in pixels from one character to the next in the usage pane.
constexpr int kUsageAdvance = 9;

// Draws character by character at a fixed step, whatever the font's own widths. This puts each
// mark exactly below the legend character with the same index.
void TextFixed(CDC* dc, int x, int y, const QString& text)
{
    for (int i = 0; i < text.size(); ++i)
        dc->TextOut(x + kUsageAdvance * i, y, text.mid(i, 1));
}

// Takes the bytes as Latin-1 without looking for a terminator, so the caller must keep from +
// count within the line.
QString Chars(const LadderLine& line, int from, int count)
{
    return QString::fromLatin1(reinterpret_cast<const char*>(line.data() + from), count);
}

// The case of an element's letter is its contact type: upper case is drawn as an open contact,
// lower case with a slash through it. Both tests start at the second letter, so 'A' and 'a' do not
// count as elements.
bool IsUpper(BYTE c) { return c >= 'B' && c <= 'Z'; }
bool IsLower(BYTE c) { return c >= 'b' && c <= 'z'; }
} // namespace

void CPlcView::OnDraw(CDC* dc)
{
    DrawLadder(dc);
    m_pHost->LadderViewPainted();
}

// Paints the whole picture in layers: background, rails and grid, header texts and usage pane, row
// numbers, cells, function blocks, and last the strip at the top. Later layers cover earlier ones,
// so the order matters. Drawing uses document coordinates; whatever has to stay in place while
// scrolling is offset by the visible rectangle.
void CPlcView::DrawLadder(CDC* dc)
{
    const QRect client = viewport()->rect();
    // The view rectangle only grows: a narrower viewport keeps the widest size seen so far.
    if (client.width() > m_rcView.width())
        m_rcView = client;
    const QRect visible = client.translated(horizontalScrollBar()->value(), verticalScrollBar()->value());
    const int x0 = X0();
    const int top = visible.top();
    const LadderProgram* doc = GetDocument();
    const int rows = doc ? doc->m_nRowCount : 0;

    dc->FillSolidRect(visible.left(), visible.top(), visible.width(), visible.height(), kWhite);
    dc->FillSolidRect(x0 - 30, top, 560, 20, kWhite);

    // Power rails and the dotted grid.
    const int bottom = kTop + kRowHeight * rows;
    dc->SelectObject(QPen(Qt::black, 3, Qt::SolidLine, Qt::FlatCap));
    for (int x : {x0 - 20, x0 + 414}) {
        dc->MoveTo(x, kTop);
        dc->LineTo(x, bottom);
    }
    dc->SelectObject(QPen(kGridColor, 1, Qt::DotLine, Qt::FlatCap));
    // The row height also serves as the column width.
    for (int k = 0; k < 6; ++k) {
        dc->MoveTo(x0 + 42 + kRowHeight * k, kTop);
        dc->LineTo(x0 + 42 + kRowHeight * k, bottom);
    }
    // Draws only the lines between rows, one fewer than there are rows; with one row or none the
    // loop does not run.
    for (int i = 0; i <= rows - 2; ++i) {
        dc->MoveTo(x0 - 18, 82 + kRowHeight * i);
        dc->LineTo(x0 + 412, 82 + kRowHeight * i);
    }

    DrawHeader(dc, visible);
    if (m_bShowIoPane)
        DrawUsagePane(dc, visible);

    dc->SelectObject(LadderFont());
    dc->SetTextColor(Qt::black);
    for (int n = 1; n <= rows; ++n)
        dc->TextOut(x0 - 60, 50 + kRowHeight * (n - 1), QString::asprintf("%.3d", n));

    // This pen is still in force after the marks are drawn, because DrawCells saves it and puts it
    // back.
    dc->SelectObject(ElementPen(false, m_bMonitoring, m_bSimulating));
    DrawCells(dc);
    if (m_bShowFunction)
        DrawFunctionBlocks(dc);

    // The header strip stays on top of the rows scrolled under it.
    dc->FillSolidRect(x0 - 30, top, 660, 20, kWhite);
    dc->SelectObject(HeaderFont());
    if (m_bShowCapacity) {
        dc->SetTextColor(kLabelColor2);
        dc->TextOut(x0 + 70, top + 2, LoadString(IDS_LADDER_CAPACITY));
        dc->SetTextColor(kValueColor);
        dc->TextOut(x0 + 140, top + 2, QString::number(m_nFreeSpace));
        dc->SetTextColor(kLabelColor);
        dc->TextOut(x0 + 175, top + 2, LoadString(IDS_LADDER_FREE_SPACE));
    }
    dc->SetTextColor(kValueColor);
    dc->TextOut(x0 + 450, top + 2, LoadString(IDS_LADDER_PC_MODE));
    // Simulation takes precedence if both flags are set.
    const unsigned mode = m_bSimulating ? IDS_LADDER_SIMULATE : m_bMonitoring ? IDS_LADDER_MONITOR : IDS_LADDER_PROGRAM;
    dc->TextOut(x0 + 545, top + 2, LoadString(mode));
}

// Writes the two labels and, beside them, the name and symbol of the element under the cursor. On
// a comment row, past the program's end or between two elements, only the labels appear.
void CPlcView::DrawHeader(CDC* dc, const QRect& visible)
{
    const int left = visible.left();
    const int top = visible.top();
    dc->SelectObject(HeaderFont());
    dc->SetTextColor(kLabelColor);
    dc->TextOut(left + 5, top + 1, LoadString(IDS_LADDER_COIL_CONTACT));
    dc->TextOut(left + 5, top + 18, LoadString(m_settings.symbolTexts.symbol));

    const LadderProgram* doc = GetDocument();
    int column = 0;
    int row = 0;
    if (!doc || !FindCursor(&column, &row) || row >= doc->m_nRowCount || LadderEdit::IsCommentRow(*doc, row))
        return;
    const int line = LadderEdit::ProgramRowsAbove(*doc, row);
    // Elements sit in the even columns; an odd column lies between two of them and has nothing to
    // name.
    if (line >= kProgramLines || column % 2 == 1)
        return;
    const LadderLine& bytes = doc->m_Program[size_t(line)];
    QString element;
    int letterAt;
    if (column == kCoilColumn) {
        const BYTE kind = bytes[kCoilSlot];
        // Plain, set and reset coils are named by letter and number alone, as in "M01". The last
        // branch also prints the kind byte, which is the first letter of names such as "AS01".
        if (kind == kCoilNormal || kind == kCoilSet || kind == kCoilReset)
            element = Chars(bytes, 13, 3);
        else if (kind == kCoilPulse && bytes[13] == 'I')
            element = QStringLiteral("PI") + Chars(bytes, 14, 2);
        else
            element = Chars(bytes, 12, 4);
        letterAt = kCoilSlot + 1;
    } else {
        // Two grid columns share one slot of four bytes: column 2 is slot 1 and starts at byte 4.
        const int slot = column / 2 * 4;
        // D elements are shown without a number.
        element = bytes[size_t(slot)] == 'D' || bytes[size_t(slot)] == 'd' ? QStringLiteral("D") : Chars(bytes, slot, 3);
        letterAt = slot;
    }
    dc->SetTextColor(kValueColor);
    dc->TextOut(left + 120, top + 1, element);
    dc->TextOut(left + 60, top + 18, ElementText(line * 16 + letterAt));
}

// Lists the element numbers by type, each legend with a line of marks below it. While running the
// marks show what is on, otherwise what the program uses.
void CPlcView::DrawUsagePane(CDC* dc, const QRect& visible)
{
    const int left = visible.left();
    const int top = visible.top();
    const bool running = IsRunning();
    QString inputs = QStringLiteral("I:");
    // The input legend follows the configured count: 6 inputs give "I:123456".
    for (int n = 1; n <= m_settings.inputCount; ++n)
        inputs += QString::number(n);
    // The order must match kUsageY and the mark arrays, as one index runs through all three.
    const QString legends[] = {inputs,
                               QStringLiteral("Q:12"),
                               QStringLiteral("M:123456789ABCDEF"),
                               QStringLiteral("T:12345678"),
                               QStringLiteral("C:12345678"),
                               QStringLiteral("G:12345678"),
                               QStringLiteral("F:12345678")};
    dc->SelectObject(HeaderFont());
    dc->SetTextColor(kLabelColor);
    for (int i = 0; i < 7; ++i)
        TextFixed(dc, left + 5, top + kUsageY[i], legends[i]);
    TextFixed(dc, left + 5, top + 309, QStringLiteral("D:"));

    const auto& marks = running ? m_OnMarks : m_UsedMarks;
    dc->SetTextColor(running ? kOnColor : kValueColor);
    dc->TextOut(left + 5, top + 53, LoadString(running ? m_settings.onLabel : m_settings.usedLabel));
    for (int i = 0; i < 7; ++i)
        TextFixed(dc, left + 5, top + kUsageY[i] + 17, marks[size_t(i)]);
    // The D count belongs to the program's use of elements, so it is left out while running.
    if (!running)
        dc->TextOut(left + 25, top + 309, QString::asprintf("%2d", m_nDiffCount));
}

// Paints the coloured cells first and the rows over them, so marks and cursor lie behind the
// symbols. Comment rows are written here; program rows go to DrawProgramRow.
void CPlcView::DrawCells(CDC* dc)
{
    const LadderProgram* doc = GetDocument();
    if (!doc)
        return;
    const int x0 = X0();
    const int rows = qMin(doc->m_nRowCount, kViewRows);
    const QPen elementPen = dc->SelectObject(QPen(kMarkColor, 1));
    const QBrush oldBrush = dc->SelectObject(QBrush(kMarkColor));

    // Block marks, then the cursor cell.
    const auto markRow = [&](int row) {
        // A negative row is a mark that is not set.
        if (row >= 0)
            dc->Rectangle(x0 - 18, kTop + kRowHeight * row, x0 + 414, 82 + kRowHeight * row);
    };
    markRow(m_nBlockStart);
    markRow(m_nBlockEnd);
    if (m_nBlockStart >= 0 && m_nBlockEnd >= 0) {
        // Both ends are already painted, so only the rows strictly between them follow: marks at 3
        // and 6 add 4 and 5.
        for (int row = qMin(m_nBlockStart, m_nBlockEnd) + 1; row < qMax(m_nBlockStart, m_nBlockEnd); ++row)
            markRow(row);
    }
    for (int c = 0; c < kGridColumns; ++c) {
        for (int row = 0; row < rows; ++row) {
            // Any non-zero grid cell is painted as cursor.
            if (m_Grid[size_t(c)][size_t(row)])
                dc->Rectangle(x0 - 18 + kRowHeight * c, kTop + kRowHeight * row, x0 + 44 + kRowHeight * c,
                              82 + kRowHeight * row);
        }
    }
    dc->SelectObject(oldBrush);
    dc->SelectObject(elementPen);

    int line = 0;
    for (int row = 0; row < rows; ++row) {
        if (LadderEdit::IsCommentRow(*doc, row)) {
            const int t = 36 + kRowHeight * row;
            dc->SelectObject(LadderFont());
            dc->SetTextColor(kCommentColor);
            // The wider spacing is only for comments; the old value is put back below so that
            // other text is not stretched.
            const int extra = dc->SetTextCharacterExtra(1);
            const LadderComment& comment = doc->m_RungComments[size_t(row)];
            for (int i = 0; i < kCommentLines; ++i)
                dc->TextOut(x0 - 18, t - 15 + 15 * i, FieldText(comment[size_t(i)].data(), kCommentChars));
            dc->SetTextCharacterExtra(extra);
            continue;
        }
        if (line < kProgramLines)
            DrawProgramRow(dc, row, line);
        ++line;
    }
}

// Draws one program line in a given screen row: names and symbols if switched on, three contacts,
// the coil, and the links to the line above. The caller must pass a line below kProgramLines,
// since it indexes the arrays unchecked.
void CPlcView::DrawProgramRow(CDC* dc, int row, int line)
{
    const LadderProgram& doc = *GetDocument();
    const LadderLine& bytes = doc.m_Program[size_t(line)];
    const int x0 = X0();
    const int t = 36 + kRowHeight * row;
    // Height of the horizontal wire, halfway down the contact symbols that span t + 2 to t + 28.
    const int c = t + 15;

    dc->SelectObject(LadderFont());
    dc->SetTextColor(Qt::black);
    if (m_bShowElemText) {
        for (int k = 0; k < 3; ++k) {
            const BYTE letter = bytes[size_t(4 * k)];
            // Lets through 'B' to 'z', which leaves out blanks and the '-' of a plain wire.
            if (letter > 'A' && letter < '{')
                dc->TextOut(x0 + 6 + 124 * k, 25 + kRowHeight * row,
                            letter == 'D' || letter == 'd' ? QString(QChar(letter)) : Chars(bytes, 4 * k, 3));
        }
        const BYTE kind = bytes[kCoilSlot];
        const BYTE letter = bytes[13];
        if (letter > 'A' && letter < '{') {
            // AS and MD keep their first letter in the kind byte, so their text starts one byte
            // earlier.
            const bool block = (kind == 'A' && letter == 'S') || (kind == 'M' && letter == 'D');
            dc->TextOut(x0 + 378, 25 + kRowHeight * row, block ? Chars(bytes, 12, 4) : Chars(bytes, 13, 3));
        }
    }
    if (m_bShowSymbols) {
        for (int k = 0; k < 4; ++k) {
            // The coil's letter is at byte 13, behind its kind byte, and not at a multiple of four
            // like the contacts.
            const int letterAt = k < 3 ? 4 * k : 13;
            const QString symbol = ElementText(line * 16 + letterAt).left(8);
            if (!symbol.isEmpty())
                dc->TextOut(x0 - 15 + 124 * k, 65 + kRowHeight * row, symbol);
        }
    }

    const auto statePen = [&](int state) { return ElementPen(state == 1, m_bMonitoring, m_bSimulating); };
    const auto line2 = [dc](int xa, int ya, int xb, int yb) {
        dc->MoveTo(xa, ya);
        dc->LineTo(xb, yb);
    };
    for (int k = 0; k < 3; ++k) {
        const int X = 124 * k;
        // For slot 1 this is x0 + 75, exactly where the wire of slot 0 ends, so neighbouring slots
        // join without a gap.
        const int start = k == 0 ? x0 - 18 : x0 - 49 + X; // the previous slot's end
        const BYTE letter = bytes[size_t(4 * k)];
        dc->SelectObject(statePen(m_ElemState[line][k]));
        // A contact is two upright bars ten pixels apart with a lead on each side; '-' draws an
        // unbroken wire, and other bytes leave the slot empty.
        if (IsUpper(letter) || IsLower(letter)) {
            line2(start, c, x0 + 7 + X, c);
            line2(x0 + 17 + X, c, x0 + 75 + X, c);
            line2(x0 + 7 + X, t + 2, x0 + 7 + X, t + 28);
            line2(x0 + 17 + X, t + 2, x0 + 17 + X, t + 28);
            if (IsLower(letter))
                line2(x0 + 7 + X, t + 28, x0 + 17 + X, t + 2);
        } else if (letter == '-') {
            line2(start, c, x0 + 75 + X, c);
        }
    }

    const BYTE kind = bytes[kCoilSlot];
    const BYTE letter = bytes[13];
    const bool arithmetic = (kind == 'A' && letter == 'S') || (kind == 'M' && letter == 'D') || (kind == 7 && letter == 'S');
    // Arithmetic coils take their state from m_CoilState, the others from the fourth entry of the
    // line's element states.
    dc->SelectObject(statePen(arithmetic ? m_CoilState[line][3][0] : m_ElemState[line][3]));
    if (IsUpper(letter)) {
        // Without a brush the circle is hollow, and a mark or cursor colour behind it stays
        // visible.
        const QBrush oldBrush = dc->SelectObject(QBrush(Qt::NoBrush));
        dc->Ellipse(x0 + 376, t + 4, x0 + 403, t + 31);
        dc->SelectObject(oldBrush);
        line2(x0 + 323, c, x0 + 376, c);
        line2(x0 + 402, c, x0 + 416, c);
        if (kind == kCoilReset || kind == kCoilSet) {
            line2(x0 + 389, t + 14, x0 + 389, t + 24);
            // The arrow points down for reset and up for set; its wings start three pixels back
            // from the tip.
            const int tip = kind == kCoilReset ? t + 24 : t + 14;
            const int wing = kind == kCoilReset ? t + 21 : t + 17;
            line2(x0 + 389, tip, x0 + 386, wing);
            line2(x0 + 389, tip, x0 + 392, wing);
        } else if (kind == kCoilPulse && letter != 'I') {
            dc->TextOut(x0 + 387, t + 11, QStringLiteral("P"));
        }
    } else if (IsLower(letter)) {
        line2(x0 + 323, c, x0 + 379, c);
        line2(x0 + 389, c, x0 + 416, c);
        line2(x0 + 379, t + 2, x0 + 379, t + 28);
        line2(x0 + 389, t + 2, x0 + 389, t + 28);
        line2(x0 + 379, t + 28, x0 + 389, t + 2);
    } else if (letter == '-') {
        line2(x0 + 323, c, x0 + 447, c);
    }

    // Vertical links up to the previous program line, across any comment
    // rows between the two.
    if (line == 0)
        return;
    // Steps over comment rows so that the link starts at the row really holding the previous line.
    // It stops at row 0 at the latest.
    int previousRow = row - 1;
    while (previousRow > 0 && LadderEdit::IsCommentRow(doc, previousRow))
        --previousRow;
    dc->SelectObject(ElementPen(m_bMonitoring || m_bSimulating, m_bMonitoring, m_bSimulating));
    static constexpr int kLinkX[] = {75, 199, 323};
    for (int k = 0; k < 3; ++k) {
        // Only the value 3 is drawn as a link. The bytes tested are 2, 6 and 10, one for the end
        // of each contact slot.
        if (doc.m_Links[size_t(line)][size_t(4 * k + 2)] == 3)
            line2(x0 + kLinkX[k], kRowHeight * (previousRow + 1) - 10, x0 + kLinkX[k], t + 16);
    }
}

// Looks up the symbol of the element whose letter is at pos, counted over the whole program. It
// builds a name from the letter and the two number characters after it and asks the element notes
// for the text.
QString CPlcView::ElementText(int pos) const
{
    const LadderProgram* doc = GetDocument();
    // The two characters after the letter are read as well, so pos + 2 must still lie inside the
    // program.
    if (!doc || pos < 0 || pos + 2 >= kProgramLines * 16)
        return QString();
    const BYTE letter = LadderEdit::ProgramByte(*doc, pos);
    // The first byte of a line has no predecessor in that line, so 0 is used in place of the
    // previous line's last byte.
    const BYTE before = pos % 16 ? LadderEdit::ProgramByte(*doc, pos - 1) : BYTE(0);
    const int number = SlotNumber(LadderEdit::ProgramByte(*doc, pos + 1), LadderEdit::ProgramByte(*doc, pos + 2));
    // Upper case lets both contact types of an element share one symbol: 'm' and 'M' look up the
    // same name.
    QString name = QString(QChar(letter)).toUpper();
    // Two-letter names exist only at the coil, where the byte before the letter is the kind.
    if (pos % 16 == kCoilSlot + 1 && ((letter == 'S' && before == 'A') || (letter == 'D' && before == 'M')))
        name = letter == 'S' ? QStringLiteral("AS") : QStringLiteral("MD");
    if (number < 0)
        return QString();
    // Numbers are written as two hexadecimal digits in upper case: M with number 10 becomes "M0A".
    name += QStringLiteral("%1").arg(number, 2, 16, QChar(u'0')).toUpper();
    return doc->m_pElemNote->SymbolText(name);
}

void CPlcView::InvalidateLadder()
{
    // The whole picture is drawn at once; the header lines show the cursor's
    // element too.
    viewport()->update();
}

// Asks for the same full repaint as InvalidateLadder. Qt merges pending updates, so calling both
// in a row normally costs one paint.
void CPlcView::InvalidateBlocks() { viewport()->update(); }
