// The ladder printout: the Print Content dialog before a print, the page
// count, and each A4 page laid out in millimetres on the printer's own
// pixels: the title block, the program as a ruled table of rows with
// contacts, coils, wires and comments, and two pages of function blocks.
#include "common/codepage.h"
#include "ladder/ladderedit.h"
#include "ladder/plcview.h"
#include "ladder/printcontentdlg.h"
#include "ladder/printtitle.h"
#include "platform/dc.h"
#include "platform/stringtable.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPrinter>

#include <cmath>

namespace {

// Carries a print job from the dialog's choices to drawn pages. OnFilePrint stores the choices in
// the view, OnPreparePrinting turns them into rows per page, a page count and a link table, and
// OnPrint then decides from the page number what to draw. The drawing methods are const and rely
// on that preparation having run. A printed row number means a view row when comments are printed
// and a program line when they are not. The range, the page count and m_PrintLinks all follow that
// choice, so m_bPrintComments must not change between preparing and drawing.
constexpr int kRowsWithTitle = 14;
constexpr int kRowsWithoutTitle = 16;
// OnPrint has one branch for each of these pages, so the count and the branches must change
// together.
constexpr int kBlockPages = 2;
constexpr int kThinPen = 5;  // rules and wires
constexpr int kThickPen = 7; // contact bars and coil circles
const QColor kCommentColor {130, 115, 2};
const QColor kSymbolColor {0, 0, 255};

// Millimetres from the page origin to the printer's pixels.
class PagePainter {
public:
    explicit PagePainter(CDC* dc)
        : m_dc(dc)
    {
        // A device that reports no size gets scale 0 instead of a division by zero, and all
        // positions then collapse onto one point.
        const int width = dc->GetDeviceCaps(HORZSIZE);
        const int height = dc->GetDeviceCaps(VERTSIZE);
        m_sx = width > 0 ? double(dc->GetDeviceCaps(HORZRES)) / width : 0;
        m_sy = height > 0 ? double(dc->GetDeviceCaps(VERTRES)) / height : 0;
        const int bottom = dc->GetDeviceCaps(VERTRES);
        // Both shifts derive from the vertical resolution, and the integer division comes first.
        // With 6600 pixels, 6600 / 288 gives 22 and a shift of 110 to the left, while 6600 / 201
        // gives 32 and a shift of 64 upwards.
        m_shiftX = bottom / 288 * 5;
        m_shiftY = bottom / 201 * 2;
        m_small = CellFont(Height(3.5), 100);
        // The program font has the font mapper's default size: 10 points.
        m_program = CellFont(Height(10 * 25.4 / 72), 800);
        // Text positions name the top left corner of the text, which the cell offsets in the page
        // layouts count on.
        dc->SetTextAlign(TA_LEFT | TA_TOP);
        dc->SetTextColor(Qt::black);
    }

    // X and Y give positions and include the shift; Height and Width give lengths and leave it
    // out. Adding a length to a position therefore applies the shift once.
    int X(double mm) const { return int(mm * m_sx) - m_shiftX; }
    int Y(double mm) const { return int(mm * m_sy) - m_shiftY; }
    int Height(double mm) const { return int(mm * m_sy); }
    int Width(double mm) const { return int(mm * m_sx); }

    // The width is in device pixels and is not scaled from millimetres. Flat caps end a line
    // exactly at its end points, so the thick contact bars do not grow beyond their height.
    void Pen(int width) { m_dc->SelectObject(QPen(Qt::black, width, Qt::SolidLine, Qt::FlatCap)); }
    void Line(double x1, double y1, double x2, double y2)
    {
        m_dc->MoveTo(X(x1), Y(y1));
        m_dc->LineTo(X(x2), Y(y2));
    }
    void Small() { m_dc->SelectObject(m_small); }
    void Program() { m_dc->SelectObject(m_program); }
    void Text(double x, double y, const QString& text) { m_dc->TextOut(X(x), Y(y), text); }
    CDC* Dc() const { return m_dc; }

private:
    // A font whose character cell (ascent and descent) is that high, as
    // the printer's fonts are asked for.
    static QFont CellFont(int cellHeight, int weight)
    {
        QFont font = CreateFont(cellHeight, 0, weight, QStringLiteral("Courier New"));
        // The first font is only a probe. Its measured height corrects the pixel size in
        // proportion: if 80 is wanted and the probe measures 100, the size becomes 80 * 80 / 100 =
        // 64. A measured height of 0 leaves the probe as it is.
        const qreal cell = QFontMetricsF(font).height();
        if (cell > 0)
            font.setPixelSize(qMax(1, int(cellHeight * cellHeight / cell)));
        return font;
    }

    CDC* m_dc;
    double m_sx = 0;
    double m_sy = 0;
    int m_shiftX = 0;
    int m_shiftY = 0;
    QFont m_small;
    QFont m_program;
};

bool IsElementLetter(BYTE b) { return (b >= 'B' && b <= 'Z') || (b >= 'b' && b <= 'z'); }
bool IsLetter(BYTE b) { return b >= 'A' && b <= 'z'; }
bool StartsWithDigit(const QString& text) { return !text.isEmpty() && text[0].isDigit(); }

// A "." after `at` characters of a constant.
QString Point(QString text, int at)
{
    // Only text that begins with a digit and is longer than `at` gets a point, so an operand shown
    // by name passes unchanged. "01234" with 3 becomes "012.34", and with 5 it stays whole.
    if (StartsWithDigit(text) && text.size() > at)
        text.insert(at, u'.');
    return text;
}

// A long mode text keeps its first characters and the word it is in.
QString Shorten(const QString& text, int keep)
{
    if (text.size() <= keep)
        return text;
    const QString rest = text.mid(keep);
    // The search starts at 1, so a blank right at the cut does not end the text and the word after
    // it is kept. "abcdef gh" with 4 gives "abcdef". When no later blank exists, the text ends
    // after `keep` characters.
    const qsizetype blank = rest.indexOf(u' ', 1);
    return text.left(keep) + (blank > 0 ? rest.left(blank) : QString());
}

// A block's input: letter and number, or "Low" for none.
QString Device(BYTE letter, BYTE number)
{
    if (letter == 'L')
        return QStringLiteral("Low");
    // The number is shown in hexadecimal with two digits: 'I' with 0x0A gives "I0A".
    return QString(QChar(letter)) + QString::asprintf("%.2X", number);
}

// The mode texts of the printout: contact type, seven timer modes, four
// counter modes, three comparator modes and "No Mode.".
QString ModeText(const LadderSettings& settings, int entry)
{
    // One entry number spans several string table ranges: 0 is the contact type, 1-7 timers, 8-11
    // counters, 12-14 comparators. Callers pass 15 to get the "no mode" text. Each range relies on
    // consecutive string ids.
    if (entry == 0)
        return LoadString(settings.print.contactType);
    if (entry <= 7)
        return LoadString(settings.timerModeTexts + unsigned(entry - 1));
    if (entry <= 11)
        return LoadString(settings.counterModeTexts + unsigned(entry - 8));
    if (entry <= 14)
        return LoadString(settings.compareModeTexts + unsigned(entry - 12));
    return LoadString(settings.print.noMode);
}

// A timer preset: four digits (a point before the last at time base 0.1 s)
// and its unit.
QString TimerPreset(BYTE b0, BYTE b1, BYTE b2, int timeBase)
{
    QString text = CPlcView::FormatOperand(b0, b1, b2, 4, 1);
    // Time base 1 turns "1234" into "123.4 sec"; base 3 changes only the unit.
    if (timeBase == 1)
        text = Point(text, 3);
    return text + (timeBase == 3 ? QStringLiteral(" min") : QStringLiteral(" sec"));
}

} // namespace

int CPlcView::PrintRowLimit() const
{
    const LadderProgram* doc = GetDocument();
    if (!m_bPrintComments || !doc)
        return kProgramLines;
    // The row count is clamped to kViewRows because the result bounds indexes into per-row tables.
    return qBound(0, doc->m_nRowCount, kViewRows);
}

int CPlcView::DefaultPrintLastRow() const
{
    const LadderProgram* doc = GetDocument();
    if (!doc)
        return 0;
    // The last program row that holds something; comment rows below it
    // count when they are printed.
    int last = 0;
    int lastComment = 0;
    // The scan runs upwards and stops at the first program row with content. Comment rows met on
    // the way lie below it, and qMax keeps the lowest of them.
    for (int row = qMin(doc->m_nRowCount, kViewRows) - 1; row >= 0 && last == 0; --row) {
        if (LadderEdit::IsCommentRow(*doc, row)) {
            lastComment = qMax(lastComment, row + 1);
        } else if (!IsLineEmpty(row)) {
            last = m_bPrintComments ? row + 1 : LadderEdit::ProgramRowsAbove(*doc, row) + 1;
        }
    }
    return m_bPrintComments ? qMax(last, lastComment) : last;
}

int CPlcView::PrintProgramPages() const
{
    const int to = qMin(m_nPrintTo, PrintRowLimit());
    // A start of 0 counts the same rows as a start of 1, except that the range 0 to 0 means
    // nothing to print and gives no pages. 1 to 30 at 14 rows per page gives (30 + 13) / 14 = 3
    // pages.
    const int rows = m_nPrintFrom > 0 ? to - m_nPrintFrom + 1 : to - m_nPrintFrom;
    if (rows <= 0 || m_nPrintRowsPerPage <= 0)
        return 0;
    return (rows + m_nPrintRowsPerPage - 1) / m_nPrintRowsPerPage;
}

void CPlcView::OnFilePrint()
{
    const int last = DefaultPrintLastRow();
    CPrintContentDlg dialog(this);
    // The range chosen last is offered again. Before the first choice the whole program is
    // offered, or 0 to 0 when it is empty.
    dialog.m_nFrom = m_bPrintRangeSet ? m_nPrintFrom : (last > 0 ? 1 : 0);
    dialog.m_nTo = m_bPrintRangeSet ? m_nPrintTo : last;
    dialog.m_bTitle = m_bPrintTitle;
    dialog.m_bSymbol = m_bPrintSymbol;
    dialog.m_bComments = m_bPrintComments;
    dialog.m_bBlocks = m_bPrintBlocks;
    dialog.m_bSymbolList = m_bPrintSymbolList;
    dialog.DoModal();
    // Any other result leaves the stored choices untouched, because the dialog worked on its own
    // copies.
    if (dialog.m_nResult != CPrintContentDlg::Ok && dialog.m_nResult != CPrintContentDlg::Preview)
        return;
    m_bPrintTitle = dialog.m_bTitle;
    m_bPrintSymbol = dialog.m_bSymbol;
    m_bPrintComments = dialog.m_bComments;
    m_bPrintBlocks = dialog.m_bBlocks;
    m_bPrintSymbolList = dialog.m_bSymbolList;
    m_nPrintFrom = dialog.m_nFrom;
    m_nPrintTo = dialog.m_nTo;
    m_bPrintRangeSet = 1;
    if (dialog.m_nResult == CPrintContentDlg::Preview) {
        // The preview runs once the dialog is gone, as a posted command.
        QMetaObject::invokeMethod(this, [this] { OnCmdMsg(m_settings.ids.printPreview); }, Qt::QueuedConnection);
        return;
    }
    CPrintView::OnFilePrint();
}

// Marks, for each printed row and contact column, whether a vertical wire is drawn at the column's
// right edge. Rows are indexed exactly as PrintProgramPage indexes them: by view row with
// comments, by program line without.
void CPlcView::BuildPrintLinks()
{
    for (auto& row : m_PrintLinks)
        std::fill(std::begin(row), std::end(row), 0);
    const LadderProgram* doc = GetDocument();
    if (!doc)
        return;
    // Starting at -1 lets the first program row also cover comment rows that stand above it.
    int previousProgramRow = -1;
    for (int row = 0; row < kViewRows; ++row) {
        if (LadderEdit::IsCommentRow(*doc, row))
            continue;
        const int line = LadderEdit::ProgramRowsAbove(*doc, row);
        if (line >= kProgramLines)
            break;
        for (int j = 0; j < 3; ++j) {
            if (doc->m_Links[size_t(line)][size_t(4 * j + 2)] != 3)
                continue;
            if (!m_bPrintComments) {
                m_PrintLinks[line][j] = 1;
                continue;
            }
            // The wire runs through the comment rows above the line.
            for (int r = previousProgramRow + 1; r <= row; ++r)
                m_PrintLinks[r][j] = 1;
        }
        previousProgramRow = row;
    }
}

BOOL CPlcView::OnPreparePrinting(CPrintInfo* info)
{
    // A4 portrait on every printer, and for the PDF file where there is none.
    if (QPrinter* printer = info->m_pPrinter) {
        printer->setPageOrientation(QPageLayout::Portrait);
        printer->setPageSize(QPageSize(QPageSize::A4));
    }
    // Without a range from the dialog, as when preview is opened directly, the end is worked out
    // afresh from the current program.
    if (!m_bPrintRangeSet)
        m_nPrintTo = DefaultPrintLastRow();
    // This must be set before PrintProgramPages, which divides by it. The title moves the table
    // down 30 mm and costs two rows of 16 mm, so the tables end at 30 + 20 + 14 * 16 = 274 mm and
    // 20 + 16 * 16 = 276 mm.
    m_nPrintRowsPerPage = m_bPrintTitle ? kRowsWithTitle : kRowsWithoutTitle;
    info->SetMaxPage(UINT(PrintProgramPages() + (m_bPrintBlocks ? kBlockPages : 0)));
    BuildPrintLinks();
    return DoPreparePrinting(info);
}

void CPlcView::OnBeginPrinting(CDC*, CPrintInfo*) { m_pHost->SetPrinting(true); }

void CPlcView::OnEndPrinting(CDC*, CPrintInfo*) { m_pHost->SetPrinting(false); }

void CPlcView::OnPrint(CDC* dc, CPrintInfo* info)
{
    const int page = int(info->m_nCurPage);
    const int top = m_bPrintTitle ? 30 : 0;
    if (m_bPrintTitle)
        PrintTitleBlock(dc, page, int(info->GetMaxPage()));
    // The function blocks follow the last program page. With three program pages, page 4 shows the
    // timers and page 5 the control blocks; with none, the blocks start on page 1.
    const int programPages = PrintProgramPages();
    if (page <= programPages)
        PrintProgramPage(dc, page, top);
    else if (m_bPrintBlocks && page == programPages + 1)
        PrintTimerPage(dc, top);
    else if (m_bPrintBlocks && page == programPages + 2)
        PrintControlPage(dc, top);
}

void CPlcView::PrintTitleBlock(CDC* dc, int page, int lastPage) const
{
    PagePainter p(dc);
    p.Pen(kThinPen);
    for (double y : {10, 15, 20, 25, 40})
        p.Line(15, y, 195, y);
    // These two rules start at 38, so the label column stays one tall cell beside the three note
    // lines.
    for (double y : {30, 35})
        p.Line(38, y, 195, y);
    // Each entry is x, upper y, lower y.
    const double verticals[][3] = {{15, 10, 40},  {38, 10, 15}, {38, 25, 40}, {52, 15, 20},
                                   {46, 20, 25},  {136, 10, 25}, {195, 10, 40}};
    for (const auto& v : verticals)
        p.Line(v[0], v[1], v[0], v[2]);

    p.Small();
    const std::array<unsigned, 7>& labels = m_settings.print.titleLabels;
    // The positions pair with titleLabels by index, so both need the same length and order.
    const double labelAt[][2] = {{20, 10.6}, {20, 15.5}, {20, 20.5}, {20, 30.5}, {143, 10.6}, {147, 15.5}, {147, 20.5}};
    for (size_t i = 0; i < labels.size(); ++i)
        p.Text(labelAt[i][0], labelAt[i][1], LoadString(labels[i]));
    // Without title data the frame, the labels and the page number are still printed.
    if (const PrintTitle* title = m_pHost->LadderPrintTitle()) {
        const struct {
            PrintTitle::Field field;
            double x, y;
        } fields[] = {{PrintTitle::Title, 43, 10.5},   {PrintTitle::Company, 57, 15.5}, {PrintTitle::Author, 51, 20.5},
                      {PrintTitle::Note1, 43, 25.5},   {PrintTitle::Note2, 43, 30.5},   {PrintTitle::Note3, 43, 35.5},
                      {PrintTitle::Version, 170, 10.5}, {PrintTitle::Date, 170, 15.5}};
        for (const auto& f : fields)
            p.Text(f.x, f.y, title->Text(f.field));
    }
    p.Text(170, 20.5, QStringLiteral("%1/%2").arg(page).arg(lastPage));
}

void CPlcView::PrintProgramPage(CDC* dc, int page, int top) const
{
    const LadderProgram* doc = GetDocument();
    if (!doc || (m_nPrintFrom == 0 && m_nPrintTo == 0))
        return;
    const int to = qMin(m_nPrintTo, PrintRowLimit());
    // Counts the rows left from this page on. For rows 5 to 30 at 14 per page, page 2 has 26 - 14
    // = 12 rows and starts at number 5 + 14 = 19, so it ends at 30.
    const int rows = (m_nPrintFrom > 0 ? to - m_nPrintFrom + 1 : to - m_nPrintFrom) - (page - 1) * m_nPrintRowsPerPage;
    const int n = qMin(rows, m_nPrintRowsPerPage);
    const int first = qMax(1, m_nPrintFrom) + (page - 1) * m_nPrintRowsPerPage;
    if (n <= 0)
        return;
    const double P = top;
    PagePainter p(dc);
    p.Program();
    p.Text(15, P + 13, LoadString(m_settings.print.line));
    p.Text(35, P + 13, LoadString(m_settings.print.program));
    p.Pen(kThinPen);
    p.Line(15, P + 20, 195, P + 20);
    for (double x : {15, 25, 157, 195})
        p.Line(x, P + 20, x, P + 20 + 16 * n);
    // The closing rule lies 6 device pixels below the ends of the verticals. That offset is not in
    // millimetres, so the DC is called directly.
    dc->MoveTo(p.X(15), p.Y(P + 20 + 16 * n) + 6);
    dc->LineTo(p.X(195), p.Y(P + 20 + 16 * n) + 6);

    // Column positions in millimetres. Each cell ends where the next begins, and the last ends at
    // 124, where the coil's wire starts.
    static constexpr double kStart[] = {25, 60, 92};
    static constexpr double kEnd[] = {60, 92, 124};
    static constexpr double kLeftBar[] = {38, 73, 103};
    static constexpr double kRightBar[] = {42, 77, 107};
    static constexpr double kTextX[] = {43.5, 77.5, 108.5};
    static constexpr double kSymbolX[] = {35, 69, 100, 130};
    static constexpr double kJunction[] = {60, 92, 124};
    for (int k = 0; k < n; ++k) {
        const int number = first + k; // view row, or program line, from 1
        const int index = number - 1;
        // A is the top of the contact bars, 4 mm below the top of the 16 mm row. The horizontal
        // wire runs at A + 3.
        const double A = P + 24 + 16 * k;
        p.Small();
        p.Text(18, P + 25 + 16 * k, QString::asprintf("%.3d", number));
        // A row outside the tables shows its number only; leaving here also keeps the lookups by
        // index below within bounds.
        if (index >= kViewRows || (!m_bPrintComments && index >= kProgramLines))
            continue;
        if (m_bPrintComments && LadderEdit::IsCommentRow(*doc, index)) {
            p.Program();
            // The old colour and spacing are put back after the comment, otherwise the following
            // rows would be printed with them.
            const QColor color = dc->SetTextColor(kCommentColor);
            const int extra = dc->SetTextCharacterExtra(1);
            const LadderComment& comment = doc->m_RungComments[size_t(index)];
            for (int i = 0; i < kCommentLines; ++i)
                p.Text(27, A - 3 + 4 * i, FieldText(comment[size_t(i)].data(), kCommentChars));
            dc->SetTextColor(color);
            dc->SetTextCharacterExtra(extra);
        } else {
            // With comments the index is a view row and has to be turned into a program line
            // before the program is read.
            const int line = m_bPrintComments ? LadderEdit::ProgramRowsAbove(*doc, index) : index;
            if (line >= kProgramLines)
                continue;
            const LadderLine& bytes = doc->m_Program[size_t(line)];
            p.Program();
            for (int j = 0; j < 3; ++j) {
                const BYTE letter = bytes[size_t(4 * j)];
                const double c = A + 3;
                if (IsElementLetter(letter)) {
                    p.Pen(kThinPen);
                    p.Line(kStart[j], c, kLeftBar[j], c);
                    p.Line(kRightBar[j], c, kEnd[j], c);
                    // A lower case letter gets a slash between its bars; a capital has none.
                    if (letter >= 'b')
                        p.Line(kRightBar[j], A + 1, kLeftBar[j], A + 5);
                    p.Pen(kThickPen);
                    p.Line(kLeftBar[j], A, kLeftBar[j], A + 6);
                    p.Line(kRightBar[j], A, kRightBar[j], A + 6);
                    // The leading :: picks the free function that takes the line's bytes. The
                    // member of the same name, used for the symbols below, takes a position in the
                    // program and would hide it.
                    p.Text(kTextX[j], A - 3, ::ElementText(bytes, j));
                } else if (letter == '-') {
                    p.Pen(kThinPen);
                    p.Line(kStart[j], c, kEnd[j], c);
                }
            }
            const BYTE kind = bytes[kCoilSlot];
            const BYTE coil = bytes[kCoilSlot + 1];
            if (IsElementLetter(coil) && coil <= 'Z') {
                p.Pen(kThinPen);
                p.Line(124, A + 3, 132, A + 3);
                p.Line(139, A + 3, 157, A + 3);
                p.Pen(kThickPen);
                dc->Ellipse(p.X(132), p.Y(A), p.X(139), p.Y(A + 7));
                p.Pen(kThinPen);
                if (kind == kCoilSet || kind == kCoilReset) {
                    // Both kinds share the shaft from A + 1 to A + 5. The tip sits at the top for
                    // set and at the bottom for reset, and the two strokes run back to A + 3,
                    // giving an arrow up or down.
                    const double tip = kind == kCoilSet ? A + 1 : A + 5;
                    const double x = kind == kCoilSet ? 135.5 : 135.6;
                    p.Line(135.6, A + 1, 135.6, A + 5);
                    p.Line(x, tip, x - 2, A + 3);
                    p.Line(x, tip, x + 2, A + 3);
                } else if (kind == kCoilPulse) {
                    p.Text(135, A + 1, QStringLiteral("P"));
                }
                const QString name = QString(QChar(coil)) + QChar(bytes[14]) + QChar(bytes[15]);
                if (IsLetter(kind))
                    p.Text(139, A - 3, QChar(kind) + name);
                else
                    p.Text(138.5, A - 3, name);
            }
            if (m_bPrintSymbol) {
                const QColor color = dc->SetTextColor(kSymbolColor);
                for (int j = 0; j < 4; ++j) {
                    const int at = j < 3 ? 4 * j : kCoilSlot + 1;
                    p.Text(kSymbolX[j], A + 7, ElementText(line * 16 + at));
                }
                dc->SetTextColor(color);
            }
        }
        p.Pen(kThinPen);
        for (int j = 0; j < 3; ++j) {
            // A - 13 is the wire level of the row above, since rows are 16 mm apart, so wires on
            // successive rows join up. The first row on a page has nothing above it, and its wire
            // starts at A - 2, just under the table's top rule.
            if (m_PrintLinks[index][j])
                p.Line(kJunction[j], k == 0 ? A - 2 : A - 13, kJunction[j], A + 3);
        }
    }
}

namespace {

// The frame both function-block pages share, and their cells: section
// name, label, mode, preset value and used, in the small font.
class BlockPage {
public:
    // Leaves the thin pen and the small font selected, and later calls to Rule, Text and Block
    // depend on that. The settings are held by reference and must outlive the page.
    BlockPage(CDC* dc, const LadderSettings& settings, double top)
        : m_p(dc)
        , m_settings(settings)
    {
        // The top of the frame is 3 mm higher, taken with the horizontal scale.
        m_f = m_p.Height(top) - m_p.Width(3);
        const LadderPrintTexts& texts = settings.print;
        m_p.Pen(kThinPen);
        Rule(20);
        Rule(260);
        for (double x : {15, 36, 50, 115, 185, 195})
            VLine(x, 20, 260);
        m_p.Program();
        Text(15, 14, LoadString(texts.funBlock));
        m_p.Small();
        Text(17, 21, LoadString(texts.function));
        Text(38, 21, LoadString(texts.label));
        Text(79, 21, LoadString(texts.mode));
        Text(138, 21, LoadString(texts.preset));
        Text(186, 21, LoadString(texts.used));
    }

    void Rule(double dy)
    {
        m_p.Dc()->MoveTo(m_p.X(15), Y(dy));
        m_p.Dc()->LineTo(m_p.X(195), Y(dy));
    }
    void VLine(double x, double from, double to)
    {
        m_p.Dc()->MoveTo(m_p.X(x), Y(from));
        m_p.Dc()->LineTo(m_p.X(x), Y(to));
    }
    void Text(double x, double dy, const QString& text) { m_p.Dc()->TextOut(m_p.X(x), Y(dy), text); }
    // One block's row: label, mode, the preset's lines 4 mm apart, used.
    void Block(double dy, const QString& section, const QString& label, const QString& mode,
               const QStringList& preset, bool used)
    {
        if (!section.isEmpty())
            Text(17, dy, section);
        Text(40, dy, label);
        Text(52, dy, mode);
        // Callers space their rows to fit the number of preset lines: 5 mm for one, 8 mm for two
        // and 12 mm for three.
        for (qsizetype i = 0; i < preset.size(); ++i)
            Text(120, dy + 4 * double(i), preset[i]);
        Text(187, dy, LoadString(used ? m_settings.print.yes : m_settings.print.no));
    }

private:
    // m_f is a plain pixel length, so the page shift enters only once, through the painter's Y.
    int Y(double dy) const { return m_f + m_p.Y(dy); }

    PagePainter m_p;
    const LadderSettings& m_settings;
    int m_f = 0;
};

QString Labelled(unsigned label, const QString& value) { return LoadString(label) + value; }

} // namespace

void CPlcView::PrintTimerPage(CDC* dc, int top) const
{
    const LadderProgram* doc = GetDocument();
    if (!doc)
        return;
    const LadderPrintTexts& texts = m_settings.print;
    BlockPage page(dc, m_settings, top);
    for (double dy : {32, 108, 184})
        page.Rule(dy);
    // A string id of 0 leaves out the clock line.
    if (texts.clock) {
        // The moment of printing, between the heads and the rule below them.
        static const char* const kWeekdays[] = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};
        const QDateTime now = QDateTime::currentDateTime();
        page.Text(17, 27, LoadString(texts.clock));
        // Qt numbers the days from Monday = 1 to Sunday = 7, so the remainder puts Sunday at 0.
        page.Text(40, 27, QString::fromLatin1(kWeekdays[now.date().dayOfWeek() % 7]));
        page.Text(52, 27, now.toString(QStringLiteral("hh:mm")) + QStringLiteral("  ") + now.toString(QStringLiteral("yy.MM.dd")));
    }
    const auto used = [this](UsedMarks::Kind kind, int number) {
        const QString& marks = m_UsedMarks[size_t(kind)];
        // Marks for T, C and G sit one place beyond the block's number: block 1 is at index 2. A
        // string too short for the block counts as not used.
        return number + 1 < marks.size() && marks[number + 1] == u'*';
    };
    for (int k = 0; k < 8; ++k) {
        const TimerBlock& t = doc->m_TimerBlocks[size_t(k)];
        // One byte holds two values: 0x21 means mode 2 with time base 1.
        const int mode = t[1] >> 4;
        QString preset = TimerPreset(t[2], t[3], t[6], t[1] & 0x0F);
        // These modes add a reset input to the preset. Mode 7 instead adds a second preset, whose
        // time base is the low half of its own byte.
        if (mode == 2 || mode == 3 || mode == 4 || mode == 6)
            preset += QStringLiteral(",") + LoadString(texts.reset) + u' ' + Device(t[4], t[5]);
        else if (mode == 7)
            preset += QStringLiteral(",") + TimerPreset(t[8], t[9], t[10], t[7] & 0x0F);
        page.Block(33 + 5 * k, k == 0 ? LoadString(texts.timer) : QString(), QString::asprintf("T%X", k + 1),
                   Shorten(QString::asprintf("%d:", mode) + ModeText(m_settings, qMin(mode, 15)), 24), {preset},
                   used(UsedMarks::T, k + 1));
    }
    for (int k = 0; k < 8; ++k) {
        const CounterBlock& c = doc->m_CounterBlocks[size_t(k)];
        const int mode = c[1] >> 4;
        const QString preset = FormatOperand(c[2], c[3], c[4], 5, 1) + QStringLiteral(",") + LoadString(texts.direction)
                               + u' ' + Device(c[5], c[6]) + QStringLiteral(",") + LoadString(texts.reset) + u' '
                               + Device(c[7], c[8]);
        // Counter modes 1-4 name texts 1-4 of the counter list.
        page.Block(109 + 5 * k, k == 0 ? LoadString(texts.counter) : QString(), QString::asprintf("C%X", k + 1),
                   Shorten(QString::asprintf("%d:", mode) + ModeText(m_settings, mode >= 1 && mode <= 4 ? 7 + mode : 15), 23),
                   {preset}, used(UsedMarks::C, k + 1));
    }
    for (int k = 0; k < 8; ++k) {
        const AnalogBlock& g = doc->m_AnalogBlocks[size_t(k)];
        const int mode = g[1] >> 4;
        const QString preset = FormatOperand(g[2], g[3], g[4], 5, 1) + QStringLiteral(", ")
                               + Point(FormatOperand(g[5], g[6], g[7], 5, 1), 3) + QStringLiteral(", ")
                               + Point(FormatOperand(g[8], g[9], g[10], 5, 1), 3);
        // Modes 1-3 map to entries 12-14, the comparator texts.
        page.Block(185 + 5 * k, k == 0 ? LoadString(texts.analog) : QString(), QString::asprintf("G%X", k + 1),
                   QString::asprintf("%d: ", mode) + ModeText(m_settings, mode >= 1 && mode <= 3 ? 11 + mode : 15),
                   {preset}, used(UsedMarks::G, k + 1));
    }
}

void CPlcView::PrintControlPage(CDC* dc, int top) const
{
    const LadderProgram* doc = GetDocument();
    if (!doc)
        return;
    const LadderPrintTexts& texts = m_settings.print;
    BlockPage page(dc, m_settings, top);
    page.Rule(122);
    page.Rule(191);
    const QString noMode = LoadString(texts.noMode);
    // Unlike the lambda on the timer page, this one takes the index itself: F blocks start at 2,
    // AS and MD blocks at 0.
    const auto used = [this](UsedMarks::Kind kind, int index) {
        const QString& marks = m_UsedMarks[size_t(kind)];
        return index >= 0 && index < marks.size() && marks[index] == u'*';
    };
    const QString gap = QStringLiteral("  ");
    // Frequencies in the drive's unit, as the F page shows them.
    const int freqPoint = 5 - m_pHost->FrequencyDecimals();
    for (int k = 0; k < 8; ++k) {
        const FBlock& f = doc->m_FBlocks[size_t(k)];
        // An operand takes three bytes in a row, hence the starts 1, 4, 7 and 10 below.
        const auto value = [&f](int at, int point) { return Point(FormatOperand(f[size_t(at)], f[size_t(at + 1)], f[size_t(at + 2)], 5, 1), point); };
        page.Block(24 + 12 * k, k == 0 ? LoadString(texts.control) : QString(), QString::asprintf("F%X", k + 1), noMode,
                   {Labelled(texts.fLabels[0], value(1, freqPoint)) + gap + Labelled(texts.fLabels[1], value(4, freqPoint)),
                    Labelled(texts.fLabels[2], value(7, 4)) + gap + Labelled(texts.fLabels[3], value(10, 4)),
                    Labelled(texts.fLabels[4], Device(f[13], f[14])) + gap + Labelled(texts.fLabels[5], Device(f[15], f[16]))},
                   used(UsedMarks::F, k + 2));
    }
    // Serves both the AS and the MD blocks, which share one layout and differ only in their
    // labels. The error coil is named only when byte 10 is 1; otherwise "NOP" is printed.
    const auto arith = [&](const AsBlock& b, const std::array<unsigned, 3>& labels) -> QStringList {
        const auto operand = [&b](int at) { return FormatOperand(b[size_t(at)], b[size_t(at + 1)], b[size_t(at + 2)], 5, 2); };
        const QString error = b[10] == 1 ? QString::asprintf("M%.2X", b[11]) : QStringLiteral("NOP");
        return {Labelled(labels[0], operand(1)) + gap + Labelled(labels[1], operand(4)),
                Labelled(labels[2], operand(7)) + gap + LoadString(texts.errorCoil) + u' ' + error};
    };
    for (int k = 0; k < 4; ++k) {
        page.Block(123 + 8 * k, k == 0 ? LoadString(texts.addSub) : QString(), QString::asprintf("AS%X", k + 1), noMode,
                   arith(doc->m_AsBlocks[size_t(k)], texts.asLabels), used(UsedMarks::AS, k));
        page.Block(192 + 8 * k, k == 0 ? LoadString(texts.mulDiv) : QString(), QString::asprintf("MD%X", k + 1), noMode,
                   arith(doc->m_MdBlocks[size_t(k)], texts.mdLabels), used(UsedMarks::MD, k));
    }
}
