/*
 * Lays the document's parameter groups out as list rows and prints those same rows.
 * InsertGroupRows is the one place that adds rows, and FillList and ToggleGroupRows both build on
 * it. The row numbers HeaderRow computes from the document hold only while the list matches each
 * group's collapsed flag and entry count. For printing, OnBeginPrinting must run before OnPrint,
 * because it sets the page measures that OnPrint reads.
 */
#include "lynx/parameterview.h"
#include "lynx/grouplistctrl.h"
#include "lynx/lynxdoc.h"
#include "lynx/strings.h"
#include "platform/dc.h"
#include "platform/stringtable.h"

#include <QHeaderView>
#include <QVBoxLayout>

namespace lynx {

namespace {
const QString kHeaderIndent = QStringLiteral("  ");
const QString kEntryIndent = QStringLiteral("    ");
const QString kValueIndent = QStringLiteral("  ");

// The printout, in 0.1 mm (y upward, so rows lie at negative y).
constexpr int kPrintMarginX = 450;
constexpr int kPrintMarginY = 700;
constexpr int kFirstRowY = -400;
// Rows are 5 mm apart, so the 45th row of a page lies at -400 - 44 * 50 = -2600.
constexpr int kRowPitch = 50;

QString WithoutLeadingBlanks(const QString& text)
{
    qsizetype start = 0;
    while (start < text.size() && text[start] == u' ')
        ++start;
    return text.mid(start);
}
} // namespace

CParameterView::CParameterView(CLynxDoc* doc, QWidget* parent)
    : QWidget(parent)
    , m_pList(new CGroupListCtrl(this))
    , m_GraphSettings(GraphSetup::Defaults(LoadString(IDS_GRAPH_NO_ITEM)))
    , m_pDoc(doc)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pList);
    m_pList->setObjectName(QString::number(kListId));
    m_pList->SetDocument(doc);
    m_pList->SetGroupToggle([this](int group) { ToggleGroupRows(group); });
    m_pList->setFont(QFont(QStringLiteral("Times New Roman"), 12));
    m_pList->SetExtendedStyle(LVS_EX_GRIDLINES);
    // The columns can be neither clicked nor resized.
    m_pList->horizontalHeader()->setSectionsClickable(false);
    m_pList->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_pList->InsertColumn(0, QString(), LVCFMT_LEFT, 30);
    m_pList->InsertColumn(1, LoadString(IDS_COLUMN_NAME), LVCFMT_LEFT, 500);
    m_pList->InsertColumn(2, LoadString(IDS_COLUMN_FACTORY), LVCFMT_LEFT, 200);
    m_pList->InsertColumn(3, LoadString(IDS_COLUMN_VALUE), LVCFMT_LEFT, 200);
    setFocusProxy(m_pList);
}

CParameterView::~CParameterView() = default;

void CParameterView::OnInitialUpdate()
{
    FillList();
    m_pList->LayoutGroupButtons();
}

// Leaves *row just past the last row inserted, so that successive calls append group after group.
// A collapsed group adds its header at most.
void CParameterView::InsertGroupRows(int group, bool withHeader, int* row)
{
    const ParamGroup& params = m_pDoc->m_Params[size_t(group)];
    if (withHeader) {
        m_pList->InsertItem(*row, QString());
        m_pList->SetItemText((*row)++, 1, kHeaderIndent + params.name);
    }
    if (params.collapsed)
        return;
    for (const ParamEntry& entry : params.entries) {
        m_pList->InsertItem(*row, QString());
        m_pList->SetItemText(*row, 1, kEntryIndent + entry.description);
        m_pList->SetItemText(*row, 2, kValueIndent + entry.factory);
        m_pList->SetItemText((*row)++, 3, kValueIndent + entry.value);
    }
}

void CParameterView::FillList()
{
    // Redraw stays off until all the rows are in, so the half-built list is not painted.
    m_pList->SetRedraw(FALSE);
    m_pList->DeleteAllItems();
    int row = 0;
    for (int group = 0; group < int(m_pDoc->m_Params.size()); ++group)
        InsertGroupRows(group, true, &row);
    m_pList->SetRedraw(TRUE);
}

int CParameterView::HeaderRow(int group) const { return HeaderRowOf(m_pDoc->m_Params, group); }

// Touches the value column only and relies on the rows already being there; after a change in the
// number of entries the list has to be rebuilt with FillList. A group number out of range throws
// from at().
void CParameterView::RefreshGroupRows(int group)
{
    const ParamGroup& params = m_pDoc->m_Params.at(size_t(group));
    if (params.collapsed)
        return;
    const int first = HeaderRow(group) + 1;
    for (size_t e = 0; e < params.entries.size(); ++e)
        m_pList->SetItemText(first + int(e), 3, kValueIndent + params.entries[e].value);
}

// Cuts the list off below the group's header, flips the flag and appends the rest again. With two
// unfolded groups of 3 and 2 entries, folding group 0 cuts the 7 rows to 1; the second header then
// moves from row 4 to row 1 and 4 rows remain.
void CParameterView::ToggleGroupRows(int group)
{
    ParamGroup& params = m_pDoc->m_Params.at(size_t(group));
    m_pList->SetRedraw(FALSE);
    // The group's header row and everything above it stay.
    int row = HeaderRow(group) + 1;
    m_pList->setRowCount(row);
    // The flag must change before InsertGroupRows, which reads it to decide whether the entries
    // appear.
    params.collapsed = params.collapsed ? 0 : 1;
    InsertGroupRows(group, false, &row);
    for (int later = group + 1; later < int(m_pDoc->m_Params.size()); ++later)
        InsertGroupRows(later, true, &row);
    m_pList->SetRedraw(TRUE);
}

void CParameterView::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    m_pList->setFocus();
}

// ---- Printing ----

int CParameterView::PrintPageCount(int rows)
{
    // A whole last page brings no page of headings alone.
    return qMax(1, (rows + kLinesPerPage - 1) / kLinesPerPage);
}

// Counts the rows as currently folded, so entries of collapsed groups take no paper: 45 rows give
// 1 page, 46 give 2, and an empty list still gives 1.
BOOL CParameterView::OnPreparePrinting(CPrintInfo* info)
{
    info->SetMaxPage(UINT(PrintPageCount(m_pList->GetItemCount())));
    return DoPreparePrinting(info);
}

void CParameterView::OnBeginPrinting(CDC* dc, CPrintInfo* info)
{
    // The device sizes are in whole millimetres, hence the factor 10. A width of 210 mm gives 2100
    // - 450 = 1650.
    m_nPrintWidth = dc->GetDeviceCaps(HORZSIZE) * 10 - kPrintMarginX;
    m_nPrintHeight = dc->GetDeviceCaps(VERTSIZE) * 10 - kPrintMarginY;
    m_nLinesPerPage = kLinesPerPage;
    info->SetMaxPage(UINT(PrintPageCount(m_pList->GetItemCount())));
}

// Draws one page, counted from 1: title, column captions, a rule, the page's share of the rows and
// the page number. Before OnBeginPrinting m_nLinesPerPage is 0 and no row would be drawn.
void CParameterView::OnPrint(CDC* dc, CPrintInfo* info)
{
    const int page = int(info->m_nCurPage);
    const int w = m_nPrintWidth;
    dc->SetMapMode(MM_LOMETRIC);
    const QFont rowFont = CreateFont(-32, 0, 100, QStringLiteral("Courier New"));
    const QFont titleFont = CreateFont(-50, 0, 700, QStringLiteral("Courier New"));
    const QFont captionFont = CreateFont(-38, 0, 1000, QStringLiteral("Courier New"));

    // The font selected before is kept and put back at the end, so the device context leaves with
    // the font it came with.
    const QFont previous = dc->SelectObject(titleFont);
    dc->SetTextAlign(TA_CENTER);
    dc->TextOut(w / 2 + 150, -130, LoadString(IDS_PRINT_TITLE));

    dc->SelectObject(captionFont);
    dc->SetTextAlign(TA_LEFT);
    dc->TextOut(500, -300, LoadString(IDS_COLUMN_NAME));
    dc->TextOut(w * 7 / 10 + 50, -300, LoadString(IDS_COLUMN_FACTORY));
    dc->TextOut(w * 10 / 11 + 50, -300, LoadString(IDS_COLUMN_VALUE));

    const QPen pen = dc->SelectObject(QPen(Qt::black, 2));
    dc->MoveTo(150, -350);
    dc->LineTo(w + 150, -350);
    dc->SelectObject(pen);

    dc->SelectObject(rowFont);
    const int rows = m_pList->GetItemCount();
    int y = kFirstRowY;
    // Page 2 covers rows 45 to 89; the test against rows ends a short last page early.
    for (int row = (page - 1) * m_nLinesPerPage; row < rows && row < page * m_nLinesPerPage; ++row, y -= kRowPitch) {
        // The list indents names with blanks; on paper the x position does that, 160 for headers
        // and 210 for entries.
        const QString name = WithoutLeadingBlanks(m_pList->GetItemText(row, 1));
        if (m_pList->IsDocHeaderRow(row)) {
            dc->TextOut(160, y, QStringLiteral("[") + name + QStringLiteral("]"));
            continue;
        }
        dc->TextOut(210, y, name);
        dc->TextOut(w * 7 / 10, y, m_pList->GetItemText(row, 2));
        dc->TextOut(w * 10 / 11, y, m_pList->GetItemText(row, 3));
    }
    // With a height of 297 mm, m_nPrintHeight is 2270 and the page number lies at -2870, below the
    // last row at -2600.
    dc->TextOut(w * 6 / 7 + 150, -600 - m_nPrintHeight, FormatString(IDS_PRINT_PAGE, page));
    dc->SelectObject(previous);
}

} // namespace lynx
