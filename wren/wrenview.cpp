/*
 * Shows the project's parameters as fixed-width text rows in a list of one column. OnInitialUpdate
 * sets up the column and calls FillList, which brings factory and read values into each entry
 * before it makes the row text, so a fill can change the document as well as the screen.
 * RefreshGroupRows rewrites texts only and relies on the row order FillList made: a group's
 * header, then its entries.
 */
#include "wren/wrenview.h"

#include "platform/dc.h"
#include "platform/stringtable.h"
#include "wren/comparedlg.h"
#include "wren/factoryvalues.h"
#include "wren/mainframe.h"
#include "wren/strings.h"
#include "wren/wrendoc.h"

#include <QFontDatabase>
#include <QHeaderView>
#include <QResizeEvent>

namespace wren {

namespace {
constexpr int kColumnWidth = 1000;
constexpr int kMaxTipWidth = 300;
constexpr int kHeaderLength = 109;
constexpr int kRowLength = 110; // a row ends after character 109
constexpr int kRowBuffer = 120;
// Where the three texts start on a row and in the heading.
constexpr int kLabelColumn = 2;
constexpr int kFactoryColumn = 62;
constexpr int kValueColumn = 82;
constexpr int kHeadingDescription = 1;
constexpr int kHeadingFactory = 60;
constexpr int kHeadingValue = 80;

// Writes text over the row from a position; a longer text runs on into
// what follows it.
void Put(QString& row, int position, const QString& text) { row.replace(position, text.size(), text); }

QString GroupHeaderText(const ParamGroup& group) { return u' ' + group.name; }

// Null where the drive's table is shorter than the project's; the fill then keeps the project's
// own value.
const ParamEntry* DriveEntry(const ParamTable& drive, size_t group, size_t entry)
{
    if (group >= drive.size() || entry >= drive[group].entries.size())
        return nullptr;
    return &drive[group].entries[entry];
}
} // namespace

CWrenView::CWrenView(CWrenDoc* doc, CMainFrame* mainFrame, QWidget* parent)
    : QWidget(parent)
    , m_wndList(this)
    , m_pCompareDlg(new CCompareDlg(doc, mainFrame, this))
    , m_strPrintTitle(LoadString(IDS_PRINT_TITLE))
    , m_fontTitle(CreateFont(-48, 39, 700, QStringLiteral("Courier New")))
    , m_fontLabel(CreateFont(-36, 20, 500, QStringLiteral("Arial")))
    , m_fontRow(CreateFont(-30, 16, 400, QStringLiteral("Courier New")))
    , m_pDoc(doc)
    , m_pMainFrame(mainFrame)
{
    setObjectName(QString::number(kTemplateId));
    m_wndList.setObjectName(QString::number(kListId));
    m_wndList.SetDocument(doc);
    // The texts are laid out by character: the columns line up in a font of
    // fixed pitch.
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    m_wndList.setFont(fixed);
    m_wndList.horizontalHeader()->setFont(fixed);
}

CWrenView::~CWrenView() = default;

QString CWrenView::HeaderText()
{
    QString text(kHeaderLength, u' ');
    Put(text, kHeadingDescription, LoadString(IDS_PARAM_DESCRIPTION));
    Put(text, kHeadingFactory, LoadString(IDS_FACTORY_SETTING));
    Put(text, kHeadingValue, LoadString(IDS_CURRENT_VALUE));
    return text.left(kHeaderLength);
}

QString CWrenView::EntryRowText(const ParamEntry& entry)
{
    QString row(kRowBuffer, u' ');
    // The order matters, as each text overwrites what an earlier one left in its columns. A
    // description of 70 characters covers columns 2 to 71; a factory text of 5 then replaces 62 to
    // 66, and the description's last 5 characters remain after it.
    Put(row, kLabelColumn, entry.description);
    Put(row, kFactoryColumn, entry.factory);
    Put(row, kValueColumn, entry.value);
    // The cut leaves 28 characters for the value, from column 82 to 109.
    return row.left(kRowLength);
}

void CWrenView::OnInitialUpdate()
{
    m_wndList.InsertColumn(0, HeaderText(), LVCFMT_LEFT, kColumnWidth);
    m_wndList.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_SUBITEMIMAGES);
    FillList();
    m_wndList.SetMaxTipWidth(kMaxTipWidth);
}

void CWrenView::FillList()
{
    const CMainFrame& frame = *m_pMainFrame;
    FactoryContext context;
    context.model = frame.m_strModel;
    context.freqIndex = frame.m_nFreqIndex;
    context.newProject = m_pDoc->TakesFactoryValues();
    // The check for an empty list guards the front() call below; without a link the version is 0.
    context.linked = frame.m_bLinked == 1 && !frame.m_StationVersions.empty();
    context.version = context.linked ? frame.m_StationVersions.front() : 0;

    // Drawing stays off while the rows are rebuilt. A return added before the end of the fill
    // would leave the list frozen.
    m_wndList.SetRedraw(FALSE);
    m_wndList.DeleteAllItems();
    int row = 0;
    for (size_t g = 0; g < m_pDoc->m_Groups.size(); ++g) {
        ParamGroup& group = m_pDoc->m_Groups[g];
        m_wndList.InsertItem(row++, GroupHeaderText(group));
        for (size_t j = 0; j < group.entries.size(); ++j) {
            ParamEntry& entry = group.entries[j];
            // Has to come before the row text is made, since it works on the entry itself and the
            // row shows the result.
            ApplyFactoryValues(entry, int(g), int(j), context);
            // A Read's values win over the factory values.
            if (frame.m_bReading == 1) {
                if (const ParamEntry* read = DriveEntry(frame.m_DriveParams, g, j))
                    entry.value = read->value;
            }
            m_wndList.InsertItem(row++, EntryRowText(entry));
        }
    }
    // The context took its copy of the flag before the loop, so all groups were filled alike.
    // Later fills, such as the one after an import, no longer count as the first fill of a new
    // project.
    m_pDoc->FactoryValuesTaken();
    m_wndList.SetRedraw(TRUE);
}

void CWrenView::RefreshGroupRows(int group)
{
    const ParamTable& groups = m_pDoc->m_Groups;
    if (group < 0 || group >= int(groups.size()))
        return;
    // Each group takes one row more than it has entries. With 3 entries in group 0 and 5 in group
    // 1, the headers of groups 0, 1 and 2 are at rows 0, 4 and 10.
    int row = HeaderRowOf(groups, group);
    m_wndList.SetItemText(row++, 0, GroupHeaderText(groups[size_t(group)]));
    for (const ParamEntry& entry : groups[size_t(group)].entries)
        m_wndList.SetItemText(row++, 0, EntryRowText(entry));
}

void CWrenView::resizeEvent(QResizeEvent* event) { m_wndList.setGeometry(QRect(QPoint(), event->size())); }

} // namespace wren
