// The function-block column beside the right power rail: for the rows the
// pointer is over or that are kept shown, the settings of the block the
// row's coil drives, or its current values while the simulator or the
// monitor runs; and the formatting of block operands.
#include "ladder/blockconstants.h"
#include "ladder/ladderdrawing.h"
#include "ladder/plcview.h"
#include "platform/dc.h"

using namespace LadderDrawing;

namespace {

// Pads with leading zeros to at least that many digits. The minus sign is extra and longer numbers
// are not cut: Fixed(42, 5) gives "00042", Fixed(-42, 5) gives "-00042" and Fixed(12345, 4) stays
// "12345".
QString Fixed(int value, int digits) { return QString::asprintf("%.*d", digits, value); }

// Hundredths as "123.45".
QString Hundredths(int value) { return QString::asprintf("%.3d.%.2d", value / 100, value % 100); }

bool StartsWithDigit(const QString& text) { return !text.isEmpty() && text[0].isDigit(); }

// An input of a block: device letter and number, or "Low" for none.
QString InputText(BYTE letter, BYTE number)
{
    // Either byte alone is enough to mean that no input is assigned.
    if (letter == 'L' || number == 'o')
        return QStringLiteral("Low");
    return QString(QChar(letter)) + QString::asprintf("%.2X", number);
}

// A five-digit constant with a point before its last decimals: "123.45",
// "1234.5".
QString Decimal(int value, int decimals) { return Fixed(value, 5).insert(5 - decimals, u'.'); }

// A five-digit operand whose constant has that many decimals (a comparator
// limit's hundredths, an F frequency in the drive's unit as its page shows
// it); blanks for digits that are no number.
QString LimitText(const BYTE* bytes, int decimals = 2)
{
    // A first byte below 0xA0 marks a BCD constant; from 0xA0 on the bytes name an element, which
    // FormatOperand turns into text.
    if (bytes[0] < 0xA0) {
        const std::optional<int> value = BcdConstant5(bytes);
        // Six blanks are as wide as "123.45".
        return value ? Decimal(*value, decimals) : QString(6, u' ');
    }
    return CPlcView::FormatOperand(bytes[0], bytes[1], bytes[2], 5, 1);
}

// Time base 0.1 s: a decimal point after the third digit.
QString TimerValue(QString text, int timeBase, bool running)
{
    // A running value has no point once it outgrows four digits: with base 1, "0125" becomes
    // "012.5" but "10000" stays as it is. A preset gets the point only if it is a constant,
    // because an element name such as " T05" must not be split.
    const bool point = running ? text.size() < 5 : StartsWithDigit(text);
    if (timeBase == 1 && point && text.size() >= 3)
        text.insert(3, u'.');
    return text;
}

// AS and MD texts line up with signed ones.
QString Signed(QString text) { return text.size() == 5 ? u' ' + text : text; }

// Draws one row's block with offsets from the grid's left edge and the row's top, so the case code
// can use the same numbers for each row. It borrows the device context and does not delete it. Box
// fills its area with white, so it has to come before the texts and ticks that belong inside it.
class BlockPainter {
public:
    BlockPainter(CDC* dc, int x0, int y)
        : m_dc(dc)
        , m_x0(x0)
        , m_y(y)
    {
    }
    void Text(int dx, int dy, const QString& text, bool running = false)
    {
        // The colour is set on each call, so a running value does not tint the text drawn after
        // it.
        m_dc->SetTextColor(running ? kOnColor : QColor(Qt::black));
        m_dc->TextOut(m_x0 + dx, m_y + dy, text);
    }
    void Line(int xa, int ya, int xb, int yb)
    {
        m_dc->MoveTo(m_x0 + xa, m_y + ya);
        m_dc->LineTo(m_x0 + xb, m_y + yb);
    }
    void Tick(int from, int dy) { Line(from, dy, from + 4, dy); }
    // A box with its bracket pair: bars at left and right, serifs towards
    // the inside, a stub leaving the right bar.
    void Box(int left, int right, int leftBar, int rightBar, int serif, int stubEnd)
    {
        m_dc->SelectObject(QPen(Qt::black, 1));
        const QBrush old = m_dc->SelectObject(QBrush(Qt::white));
        m_dc->Rectangle(m_x0 + left, m_y + 20, m_x0 + right, m_y + 82);
        m_dc->SelectObject(old);
        // Flat caps end the strokes exactly at their end points, so bars and serifs keep their
        // given lengths despite the wider pen.
        m_dc->SelectObject(QPen(Qt::black, 2, Qt::SolidLine, Qt::FlatCap));
        for (int dy : {30, 72}) {
            Line(leftBar - 1, dy, leftBar + serif - 1, dy);
            Line(rightBar - serif - 1, dy, rightBar, dy);
        }
        Line(leftBar, 30, leftBar, 72);
        Line(rightBar, 30, rightBar, 72);
        Line(rightBar, 51, stubEnd, 51);
        // Leaves the thin pen selected for the ticks that follow the box.
        m_dc->SelectObject(QPen(Qt::black, 1));
    }

private:
    CDC* m_dc;
    int m_x0;
    int m_y;
};

} // namespace

// Turns the three bytes of a block operand into text. Form 2 is the signed operand of the AS and
// MD blocks, where the high half of b0 selects the kind and digits is ignored. Otherwise the range
// of b0 selects it, and digits gives the constant's length and, for 4 and 6, the width that
// shorter texts are padded to.
QString CPlcView::FormatOperand(BYTE b0, BYTE b1, BYTE b2, int digits, int form)
{
    const BYTE bytes[3] = {b0, b1, b2};
    if (form == 2) {
        const std::optional<int> value = SignedFormDigits(bytes);
        switch (b0 >> 4) {
        case 0: return ConstantDigitsText(value, 5);
        // High half 1 is a negative constant: the digits 123 come out as "-00123", one character
        // longer than a positive one, which Signed evens out in the drawing.
        case 1: return value ? Fixed(-*value, 5) : ConstantDigitsText(value, 5);
        // One-letter names start with a blank so that they take the same four characters as
        // "AS01".
        case 2: return QString::asprintf(" T%.2X", b1);
        case 3: return QString::asprintf(" C%.2X", b1);
        case 4: return QString::asprintf(" V%.2X", b1);
        case 5: return QString::asprintf("AS%.2X", b1);
        case 6: return QString::asprintf("MD%.2X", b1);
        default: return QString();
        }
    }
    QString text;
    // Only a length of 4 uses the four-digit decoder; 5 and 6 both read the five-digit form.
    if (b0 < 0xA0) {
        text = ConstantDigitsText(digits == 4 ? BcdConstant4(bytes) : BcdConstant5(bytes), digits);
    } else if (b0 == 0xA0 && (b1 == 1 || b1 == 2)) {
        text = QString::asprintf(b1 == 1 ? "AS%.2X" : "MD%.2X", b2);
    } else if (b0 >= 0xB1 && b0 <= 0xBF) {
        text = QString::asprintf("T%.2X", b0 & 0x0F);
    } else if (b0 >= 0xC1 && b0 <= 0xCF) {
        text = QString::asprintf("C%.2X", b0 & 0x0F);
    } else if (b0 >= 0xD1 && b0 <= 0xDF) {
        text = QString::asprintf("V%.2X", b0 & 0x0F);
    }
    // Four-digit fields keep their width: "T05" becomes " T05", and an operand that matched
    // nothing shows as zeros.
    if (digits == 4 && text.size() < 4) {
        if (text.isEmpty())
            return QStringLiteral("0000");
        if (!text.startsWith(u' '))
            text.prepend(u' ');
        return text.leftJustified(4);
    }
    if (digits == 6 && text.size() < 6) {
        if (text.isEmpty())
            return QStringLiteral("000000");
        // A three-character name gets a blank in front and is then filled up on the right: "T05"
        // becomes " T05  ", in line with "AS01  ".
        if (text.size() == 3)
            text.prepend(u' ');
        return text.leftJustified(6);
    }
    return text;
}

// Draws the blocks of the rows that are hovered or kept shown. For each it finds the program line,
// takes the block type and number from the coil bytes, draws the box and label, and then lets the
// switch add the type's own fields. While running, values come from the m_Sim members; otherwise
// the operands stored in the document are formatted.
void CPlcView::DrawFunctionBlocks(CDC* dc)
{
    const LadderProgram* doc = GetDocument();
    if (!doc)
        return;
    const int x0 = X0();
    const bool running = IsRunning();
    dc->SelectObject(LadderFont());
    for (int row = 0; row < qMin(doc->m_nRowCount, kViewRows); ++row) {
        if (!m_HoverRow[size_t(row)] && !m_ShowBlockRow[size_t(row)])
            continue;
        if (LadderEdit::IsCommentRow(*doc, row))
            break;
        // Comment rows take up a screen row but no program line, so the row number cannot index
        // m_Program directly.
        const int line = LadderEdit::ProgramRowsAbove(*doc, row);
        if (line >= kProgramLines)
            break;
        const LadderLine& bytes = doc->m_Program[size_t(line)];
        const BYTE kind = bytes[kCoilSlot];
        const BYTE letter = bytes[13];
        // These coils have no settings block, and a blank letter means the row has no coil.
        if (letter == ' ' || letter == 'M' || letter == 'N' || letter == 'Q' || letter == 'Y')
            continue;
        const int number = SlotNumber(bytes[14], bytes[15]);
        const ECoilKind block = CoilKindOf(kind, letter);
        const int Y = kRowHeight * row;
        BlockPainter p(dc, x0, Y);

        p.Line(414, 51, 419, 51);
        // Box and label are drawn before the number is checked, so a coil whose number is out of
        // range still shows an empty box.
        p.Box(419, 546, 456, 512, 5, block == COIL_G ? 514 : 516);
        const QString digits = QString(QChar(bytes[14])) + QChar(bytes[15]);
        if (block == COIL_G)
            p.Text(521, 43, u'G' + digits);
        else if (block == COIL_AS || block == COIL_MD)
            p.Text(515, 43, QString(QChar(kind)) + QChar(letter) + digits);
        else
            p.Text(515, 43, QChar(letter) + digits);

        switch (block) {
        case COIL_T:
            // Block numbers count from 1 and the arrays from 0; this check also keeps the index
            // inside them.
            if (number >= 1 && number <= 8) {
                const TimerBlock& r = doc->m_TimerBlocks[size_t(number - 1)];
                const SimTimer& sim = m_SimTimers[size_t(number - 1)];
                // One byte holds both settings: 0x21 is mode 2 with time base 1.
                const int mode = r[1] >> 4;
                const int base = r[1] & 0x0F;
                p.Text(462, 22, QString::number(mode));
                p.Text(440, 35, QString::number(base));
                p.Tick(451, 44);
                // Only these modes show the input held in bytes 4 and 5.
                if (mode == 2 || mode == 3 || mode == 4 || mode == 6) {
                    p.Text(425, 63, InputText(r[4], r[5]));
                    p.Tick(451, 72);
                }
                // The preset's third byte is r[6] because the input lies between it and the first
                // two. The last argument stays false even while running, since a preset is judged
                // by its text and not by its length.
                p.Text(462, 48, TimerValue(running ? Fixed(sim.preset1, 4) : FormatOperand(r[2], r[3], r[6], 4, 1), base, false));
                if (running)
                    p.Text(462, 35, TimerValue(Fixed(sim.value, 4), base, true), true);
                // Mode 7 has a second stage with its own time base, preset and current value,
                // drawn in a second box that starts where the first one ends.
                if (mode == 7) {
                    const int base2 = r[7] & 0x0F;
                    p.Box(546, 656, 572, 622, 5, 625);
                    p.Text(625, 43, QString::asprintf(" T%.2X", number));
                    p.Text(579, 22, QStringLiteral("7"));
                    p.Text(557, 35, QString::number(base2));
                    p.Tick(567, 44);
                    p.Text(577, 48, TimerValue(running ? Fixed(sim.preset2, 4) : FormatOperand(r[8], r[9], r[10], 4, 1), base2, false));
                    if (running)
                        p.Text(577, 35, TimerValue(Fixed(sim.value2, 4), base2, true), true);
                }
            }
            break;
        case COIL_C:
            if (number >= 1 && number <= 8) {
                const CounterBlock& r = doc->m_CounterBlocks[size_t(number - 1)];
                const SimCounter& sim = m_SimCounters[size_t(number - 1)];
                p.Text(462, 22, QString::number(r[1] >> 4));
                p.Text(425, 35, InputText(r[5], r[6]));
                p.Text(426, 63, InputText(r[7], r[8]));
                p.Text(462, 48, running ? Fixed(sim.preset, 5) : FormatOperand(r[2], r[3], r[4], 5, 1));
                if (running)
                    p.Text(462, 35, Fixed(sim.count, 5), true);
            }
            break;
        case COIL_G:
            if (number >= 1 && number <= 8) {
                const AnalogBlock& r = doc->m_AnalogBlocks[size_t(number - 1)];
                const SimCompare& sim = m_SimCompares[size_t(number - 1)];
                const int mode = r[1] >> 4;
                p.Text(462, 22, QString::number(mode));
                p.Text(425, 35, FormatOperand(r[2], r[3], r[4], 5, 1));
                // Unlike the limits, this value is drawn in the running colour in either state,
                // with no stored operand to replace it.
                p.Text(462, 36, Hundredths(sim.value), true);
                // Mode 1 shows the lower limit, mode 2 the upper one and mode 3 both.
                if (mode == 2 || mode == 3)
                    p.Text(462, 48, running ? Hundredths(sim.upper) : LimitText(&r[5]));
                if (mode == 1 || mode == 3)
                    p.Text(462, 60, running ? Hundredths(sim.lower) : LimitText(&r[8]));
            }
            break;
        case COIL_AS:
        case COIL_MD:
            if (number >= 1 && number <= 4) {
                const auto& r = block == COIL_AS ? doc->m_AsBlocks[size_t(number - 1)] : doc->m_MdBlocks[size_t(number - 1)];
                const SimArith& sim = (block == COIL_AS ? m_SimAs : m_SimMd)[size_t(number - 1)];
                // Byte 10 tells whether the block drives an M element, whose number is in byte 11.
                p.Text(515, 32, r[10] == 1 ? QString::asprintf(" M%.2X", r[11]) : QStringLiteral("Nop"));
                p.Text(462, 22, Signed(Fixed(sim.result, 5)), true);
                const int values[] = {sim.v1, sim.v2, sim.v3};
                for (int v = 0; v < 3; ++v) {
                    // Operand v takes bytes 1 + 3v to 3 + 3v, so the third one is in bytes 7 to 9,
                    // just before the output flag.
                    const QString text = running ? Fixed(values[v], 5) : FormatOperand(r[size_t(1 + 3 * v)], r[size_t(2 + 3 * v)], r[size_t(3 + 3 * v)], 5, 2);
                    p.Text(462, 35 + 13 * v, Signed(text));
                }
            }
            break;
        case COIL_F:
            if (number >= 1 && number <= 8) {
                const FBlock& r = doc->m_FBlocks[size_t(number - 1)];
                const SimFBlock& sim = m_SimF[size_t(number - 1)];
                p.Text(425, 36, InputText(r[13], r[14]));
                p.Text(425, 63, InputText(r[15], r[16]));
                const int decimals = m_pHost->FrequencyDecimals();
                p.Text(462, 22, running ? FrequencyText(sim.set, decimals) : LimitText(&r[1], decimals));
                p.Text(462, 35, running ? FrequencyText(sim.seg, decimals) : LimitText(&r[4], decimals));
                for (int t = 0; t < 2; ++t) {
                    QString time = FormatOperand(r[size_t(7 + 3 * t)], r[size_t(8 + 3 * t)], r[size_t(9 + 3 * t)], 5, 1);
                    // Times have one decimal: "01234" becomes "0123.4". An element name starts
                    // with a letter or a blank and is left alone.
                    if (StartsWithDigit(time))
                        time.insert(time.size() - 1, u'.');
                    p.Text(462, 48 + 13 * t, time);
                }
            }
            break;
        default:
            break;
        }
    }
}
