/*
 * Shows the document's parameters as a flat list of text rows: a group's name, then a row for each
 * of its entries. FillList rebuilds the rows from scratch, while RefreshGroupRows rewrites one
 * group's texts in place, so it relies on the table keeping the shape it had at the last fill.
 */
#include "orca/placeholderparameterframe.h"
#include "orca/orcadoc.h"

#include <QListWidget>
#include <QScrollBar>

namespace orca {

namespace {
QString EntryRow(const ParamEntry& entry) { return entry.description + QStringLiteral("    ") + entry.value; }
} // namespace

PlaceholderParameterFrame::PlaceholderParameterFrame(CMainFrame* mainFrame)
    : ParameterFrameBase(mainFrame)
    , m_list(new QListWidget)
{
    m_list->setUniformItemSizes(true);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    SetView(m_list);
    FillList();
}

void PlaceholderParameterFrame::FillList()
{
    m_list->clear();
    const COrcaDoc* doc = GetDocument();
    if (!doc)
        return;
    for (const ParamGroup& group : doc->m_Params) {
        m_list->addItem(group.name);
        for (const ParamEntry& entry : group.entries)
            m_list->addItem(EntryRow(entry));
    }
}

void PlaceholderParameterFrame::RefreshGroupRows(int group)
{
    const COrcaDoc* doc = GetDocument();
    if (!doc || group < 0 || group >= int(doc->m_Params.size()))
        return;
    // Each earlier group takes its entries plus one header row. After groups of 3 and 2 entries,
    // group 2 has its header at row 7, and the pre-increment below starts at its first entry, row
    // 8.
    int row = 0;
    for (int g = 0; g < group; ++g)
        row += int(doc->m_Params[size_t(g)].entries.size()) + 1;
    for (const ParamEntry& entry : doc->m_Params[size_t(group)].entries) {
        if (QListWidgetItem* item = m_list->item(++row))
            item->setText(EntryRow(entry));
    }
}

int PlaceholderParameterFrame::ListRowHeight() const
{
    return m_list->count() ? m_list->visualItemRect(m_list->item(0)).height() : 0;
}

int PlaceholderParameterFrame::ListScrollPosition() const { return m_list->verticalScrollBar()->value(); }

void PlaceholderParameterFrame::ScrollList(int pixels)
{
    const int height = ListRowHeight();
    // The scroll bar counts rows here, not pixels. The division truncates: 50 pixels at 20 a row
    // scroll two rows, 15 none.
    if (height > 0)
        m_list->verticalScrollBar()->setValue(ListScrollPosition() + pixels / height);
}

} // namespace orca
