/*
 * Shows the project's parameters as a list of description, factory setting and current value, and
 * prints them. Rows follow m_Params: a header row for each group, then its entries, and the
 * refresh methods count on that order to find a row. FillList rebuilds the list and
 * RefreshGroupRows rewrites one group; both also write into the document, taking in drive values
 * when the main frame's flags say a Read is carrying them. Both finish with ShowFactoryTexts,
 * since the factory column depends on the project's frequency unit.
 */
#include "orca/parameterview.h"

#include "common/paramlistprint.h"
#include "monitor/copymodulelink.h"
#include "orca/copymodulecomparedlg.h"
#include "orca/drivetables.h"
#include "orca/valueformat.h"
#include "orca/mainframe.h"
#include "orca/orcadoc.h"
#include "orca/strings.h"
#include "platform/dc.h"
#include "platform/stringtable.h"

#include <QDateTime>
#include <QResizeEvent>

#include <cstdlib>

namespace orca {

namespace {
constexpr int kDescriptionWidth = 600;
constexpr int kValueWidth = 200;
constexpr int kMaxTipWidth = 300;

constexpr int kGroupNoDriveValues1 = 23; // groups the drive table does not hold
constexpr int kGroupNoDriveValues2 = 24;
constexpr int kGroupMaintenance = 13; // 13-00 model code, 13-01 while linked
const QString kNoModel = QStringLiteral("0000000000");

// Null for an index outside the table, which lets tables of different lengths be compared entry by
// entry.
const ParamEntry* EntryOf(const ParamTable& table, int group, int entry)
{
    if (group < 0 || group >= int(table.size()))
        return nullptr;
    const auto& entries = table[size_t(group)].entries;
    return entry >= 0 && entry < int(entries.size()) ? &entries[size_t(entry)] : nullptr;
}

// The class digit and rating of a model name "Orca-4015-H3"; three
// characters for a rating of three ("Orca-201-H").
QString ModelCodeOf(const QString& modelName)
{
    // "Orca-4015-H3" gives "4015". "Orca-201-H" gives "201-", whose trailing dash is cut to leave
    // "201".
    QString code = modelName.mid(5, 4);
    if (code.size() == 4 && code[3] == u'-')
        code.chop(1);
    return code;
}

// The number at the start of a text, as C's atoi reads it.
int LeadingNumber(const QString& text) { return std::atoi(text.toLatin1().constData()); }

} // namespace

QString ModelCodeText(int modelIndex)
{
    const QString name = ModelNameFromIndex(modelIndex);
    // An index without a model name gives an empty text, which RefreshGroupRows takes as a sign to
    // show the value itself.
    return name.isEmpty() ? QString() : ModelCodeOf(name);
}

CParameterView::CParameterView(COrcaDoc* doc, CMainFrame* mainFrame, QWidget* parent)
    : QWidget(parent)
    , m_wndList(this)
    , m_fontBody(CreateFont(-30, 16, 400, QStringLiteral("Courier New")))
    , m_fontTitle(CreateFont(-48, 39, 400, QStringLiteral("Arial")))
    , m_fontHeader(CreateFont(-36, 20, 500, QStringLiteral("Arial")))
    , m_strListTitle(LoadString(IDS_PARAM_LIST_TITLE))
    , m_pDoc(doc)
    , m_pMainFrame(mainFrame)
{
    setObjectName(QString::number(kTemplateId));
    m_wndList.setObjectName(QString::number(kListId));
    m_wndList.SetDocument(doc);
    const GraphSetup graph = GraphSetup::Defaults(LoadString(IDS_NONE));
    m_strGraphMax = graph.maxText;
    m_strGraphMin = graph.minText;
    m_strGraphItem = graph.item;
    m_strGraphAxis = graph.scaleLabel;
    m_dGraphScale = graph.scale;
    m_pCopyCompareDlg = std::make_unique<CCopyModuleCompareDlg>(doc);
}

CParameterView::~CParameterView() = default;

void CParameterView::OnInitialUpdate()
{
    m_wndList.InsertColumn(0, LoadString(IDS_PARAM_DESCRIPTION), LVCFMT_LEFT, kDescriptionWidth);
    m_wndList.InsertColumn(1, LoadString(IDS_FACTORY_SETTING), LVCFMT_LEFT, kValueWidth);
    m_wndList.InsertColumn(2, LoadString(IDS_CURRENT_VALUE), LVCFMT_LEFT, kValueWidth);
    m_wndList.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_SUBITEMIMAGES);
    // The columns must exist by now, because filling writes texts into columns 1 and 2.
    FillList();
    m_wndList.SetMaxTipWidth(kMaxTipWidth);
}

void CParameterView::FillList()
{
    CMainFrame& frame = *m_pMainFrame;
    // Class 4 uses the 400 V table and any other class the 200 V one, the same split as in the
    // document's constructor.
    const ParamTable& factory = frame.m_nVoltageClass == 4 ? m_pDoc->m_Params400 : m_pDoc->m_Params200;
    m_wndList.SetRedraw(FALSE);
    m_wndList.DeleteAllItems();
    int row = 0;
    for (int g = 0; g < int(m_pDoc->m_Params.size()); ++g) {
        // A reference into the document: what is assigned to its entries below changes the
        // project, not just the list.
        ParamGroup& group = m_pDoc->m_Params[size_t(g)];
        m_wndList.InsertItem(row++, QStringLiteral(" ") + group.name);
        for (int k = 0; k < int(group.entries.size()); ++k) {
            ParamEntry& entry = group.entries[size_t(k)];
            // Tables shorter than the document leave its own texts.
            if (const ParamEntry* factoryEntry = EntryOf(factory, g, k))
                entry.factory = factoryEntry->factory;
            // Stays null unless a row has to show something other than the stored value; the test
            // further down relies on null, not on empty.
            QString shown;
            // This branch comes first, so while a Read is being taken over 13-00 and 13-01 also
            // get the drive's values.
            if (frame.m_bDriveRead == 1) {
                const ParamEntry* driveEntry = EntryOf(frame.m_DriveParams, g, k);
                if (g != kGroupNoDriveValues1 && g != kGroupNoDriveValues2 && driveEntry)
                    entry.value = driveEntry->value;
            } else if (g == kGroupMaintenance && k == 0) {
                // 13-00 holds the project's own model code; without a model
                // the list only shows zeros.
                const QString code = ModelCodeOf(frame.m_strModel.isEmpty() ? kNoModel : frame.m_strModel);
                // With the model "Orca-4015-H3" the factory text, value and row all become "4015".
                // Without a model the factory text and row become "0000" and the stored value is
                // kept.
                entry.factory = code;
                if (!frame.m_strModel.isEmpty())
                    entry.value = code;
                shown = code;
            } else if (g == kGroupMaintenance && k == 1 && frame.m_bLinked == 1) {
                shown = QStringLiteral("--"); // shown only: the project keeps 13-01
            }
            m_wndList.InsertItem(row, entry.description);
            m_wndList.SetItemText(row, 2, shown.isNull() ? entry.value : shown);
            ++row;
        }
    }
    // Has to wait for the loop to end, as the values just taken in may include a new 00-31.
    ShowFactoryTexts(-1);
    m_wndList.SetRedraw(TRUE);
}

void CParameterView::ShowFactoryTexts(int group)
{
    // In the unit the project has once the values are in, for every group
    // when that unit moved since the column was last shown.
    const int unit = InTenths(m_pDoc->FreqResolution()) ? 1 : 0;
    // A changed unit affects frequencies in other groups too, so refreshing group 0 after 00-31
    // moved from 0 to 1 rewrites the whole column.
    const bool every = group < 0 || unit != m_nFactoryUnit;
    m_nFactoryUnit = unit;
    const ParamTable& params = m_pDoc->m_Params;
    for (int g = every ? 0 : group; g < (every ? int(params.size()) : group + 1); ++g) {
        // Entries start right below the header. If group 0 has 3 entries, its header is row 0 and
        // group 1's header is row 4, with its first entry in row 5.
        int row = HeaderRowOf(params, g) + 1;
        for (int k = 0; k < int(params[size_t(g)].entries.size()); ++k)
            m_wndList.SetItemText(row++, 1, ShownFactoryText(params, g, k));
    }
}

void CParameterView::RefreshGroupRows(int b)
{
    if (b < 0 || b >= int(m_pDoc->m_Params.size()))
        return;
    ParamGroup& group = m_pDoc->m_Params[size_t(b)];
    int row = HeaderRowOf(m_pDoc->m_Params, b);
    m_wndList.SetItemText(row++, 0, QStringLiteral(" ") + group.name);

    // The drive's values enter the project only while a Read carries them in;
    // any other refresh (a frame switch after Compare or a failed Read, the
    // group editor storing) shows the project's own values.
    const ParamTable& drive = m_pMainFrame->m_DriveParams;
    // The drive's group must have at least as many entries as the project's; this keeps the index
    // k in range below. A shorter one is ignored as a whole, so a group is never half replaced.
    const bool fromDrive = m_pMainFrame->m_bDriveRead == 1 && !drive.empty() && m_pMainFrame->m_bRefreshFromDoc == 0
                           && b < int(drive.size())
                           && (group.entries.empty() || drive[size_t(b)].entries.size() >= group.entries.size());
    for (int k = 0; k < int(group.entries.size()); ++k, ++row) {
        ParamEntry& entry = group.entries[size_t(k)];
        if (fromDrive) {
            if (b == 1 && k == 0)
                entry.factory = QStringLiteral("F");
            entry.value = drive[size_t(b)].entries[size_t(k)].value;
        }
        QString shown = entry.value;
        if (b == kGroupMaintenance && k == 0) {
            // The value of 13-00 is read as a model index and shown as that model's code. Only the
            // row changes; the stored text stays, and is shown as it is when the index has no
            // name.
            if (const QString code = ModelCodeText(LeadingNumber(entry.value)); !code.isEmpty())
                shown = code;
        } else if (b == kGroupMaintenance && k == 1 && !fromDrive && m_pMainFrame->m_bLinked == 1) {
            shown = QStringLiteral("--"); // as FillList shows it; the project keeps 13-01
        }
        m_wndList.SetItemText(row, 0, entry.description);
        m_wndList.SetItemText(row, 2, shown);
    }
    // Comes after the values are stored, because group 0 may just have brought in another
    // frequency unit.
    ShowFactoryTexts(b);
}

void CParameterView::resizeEvent(QResizeEvent* event)
{
    // The list starts one pixel left of the view and is one pixel wider.
    m_wndList.setGeometry(-1, 0, event->size().width() + 1, event->size().height());
}

int CParameterView::PrintPageCount(int lines) { return ParamListPrintout::PageCount(lines); }

void CParameterView::SetPrintTime(const QDateTime& now)
{
    m_strPrintDate = ParamListPrintout::DateText(LoadString(IDS_PRINT_DATE) + u':', now);
    m_strPrintTime = ParamListPrintout::TimeText(LoadString(IDS_PRINT_TIME) + u':', now);
}

BOOL CParameterView::OnPreparePrinting(CPrintInfo* info)
{
    // The page count follows from the rows of the whole table, headers included, and is set before
    // the print dialog step so the dialog can use it.
    info->SetMaxPage(UINT(PrintPageCount(ParamListPrintout(m_pDoc->m_Params, int(m_pDoc->m_Params.size())).RowCount())));
    // Taken once per job, so the footers of all pages carry the same date and time.
    SetPrintTime(QDateTime::currentDateTime());
    return DoPreparePrinting(info);
}

void CParameterView::OnPrint(CDC* dc, CPrintInfo* info)
{
    const int page = int(info->m_nCurPage);
    dc->SetMapMode(MM_LOMETRIC);
    // MM_LOMETRIC counts in tenths of a millimetre while HORZSIZE is in millimetres, so a 210 mm
    // width becomes 2100. The y axis points up, which is why positions down the page are negative.
    m_nPageWidth = 10 * dc->GetDeviceCaps(HORZSIZE);
    m_nPageHeight = 10 * dc->GetDeviceCaps(VERTSIZE);
    const int w = m_nPageWidth;
    const int h = m_nPageHeight;

    if (page == 1 && !m_pDoc->m_Params.empty()) {
        dc->SetTextAlign(TA_TOP | TA_CENTER);
        const QFont previous = dc->SelectObject(m_fontTitle);
        // Only page 1 carries the title, 12 mm below the top edge. With TA_CENTER the x position
        // is the middle of the text, not its left end.
        dc->TextOut((w - 20 * int(m_strListTitle.size())) / 2 + 160, -120, QStringLiteral("Orca ") + m_strListTitle);
        dc->SelectObject(previous);
    }
    const ParamListPrintout printout(m_pDoc->m_Params, int(m_pDoc->m_Params.size()));
    printout.PrintRows(dc, page, w, h, m_fontBody, m_fontHeader,
                       {LoadString(IDS_PARAM_DESCRIPTION), LoadString(IDS_FACTORY_SETTING), LoadString(IDS_CURRENT_VALUE)});

    const QFont previous = dc->SelectObject(m_fontHeader);
    ParamListPrintout::PrintFooter(dc, w, h, m_strPrintDate, m_strPrintTime, LoadString(IDS_PRINT_PAGE) + u':', page);
    // Adds the total to the footer's page number, 14 mm above the bottom edge: 140 - h is -2830 on
    // a page 2970 units high.
    dc->TextOut(w - 280, 140 - h, QStringLiteral("/"));
    dc->TextOut(w - 220, 140 - h, QString::number(info->GetMaxPage()));
    // The caller's font goes back into the device context, so the header font does not carry over
    // to later drawing.
    dc->SelectObject(previous);
}

} // namespace orca
