#include "lynx/parameterview.h"
#include "lynx/lynxdoc.h"
#include "lynx/strings.h"
#include "platform/listctrl.h"
#include "platform/stringtable.h"

#include <QHeaderView>
#include <QVBoxLayout>

namespace lynx {

namespace {
constexpr int kListId = 1;

bool ShowsEntries(const ParamGroup& group) { return group.collapsed == 0 && !group.entries.empty(); }
} // namespace

CParameterView::CParameterView(CLynxDoc* doc, QWidget* parent)
    : QWidget(parent)
    , m_pList(new CListCtrl(this))
    , m_pDoc(doc)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pList);
    m_pList->setObjectName(QString::number(kListId));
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

void CParameterView::OnInitialUpdate() { FillList(); }

void CParameterView::FillList()
{
    m_pList->SetRedraw(FALSE);
    m_pList->DeleteAllItems();
    int row = 0;
    for (const ParamGroup& group : m_pDoc->m_Params) {
        m_pList->InsertItem(row, QString());
        m_pList->SetItemText(row++, 1, QStringLiteral("  ") + group.name);
        if (group.collapsed)
            continue;
        for (const ParamEntry& entry : group.entries) {
            m_pList->InsertItem(row, QString());
            m_pList->SetItemText(row, 1, QStringLiteral("    ") + entry.description);
            m_pList->SetItemText(row, 2, QStringLiteral("  ") + entry.factory);
            m_pList->SetItemText(row++, 3, QStringLiteral("  ") + entry.value);
        }
    }
    m_pList->SetRedraw(TRUE);
}

int CParameterView::HeaderRow(int group) const
{
    int row = 0;
    for (int g = 0; g < group && g < int(m_pDoc->m_Params.size()); ++g) {
        const ParamGroup& before = m_pDoc->m_Params[size_t(g)];
        row += ShowsEntries(before) ? int(before.entries.size()) + 1 : 1;
    }
    return row;
}

void CParameterView::RefreshGroupRows(int group)
{
    const ParamGroup& params = m_pDoc->m_Params.at(size_t(group));
    if (params.collapsed)
        return;
    const int first = HeaderRow(group) + 1;
    for (size_t e = 0; e < params.entries.size(); ++e)
        m_pList->SetItemText(first + int(e), 3, QStringLiteral("  ") + params.entries[e].value);
}

void CParameterView::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    m_pList->setFocus();
}

} // namespace lynx
