/*
 * Converts between list rows and the groups and entries of a parameter table, and builds painting,
 * tooltips, scrolling and the group editor on that. No row map is kept: ParamRowAt and HeaderRowOf
 * count through the table on each call, so a folded group counts at once. Mouse moves store the
 * help text under the pointer, and the tooltip event later shows what they stored. Until SetTable
 * gives a table, no row is a header and no tip or editor comes up.
 */
#include "common/paramlistbase.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolTip>

#include <algorithm>

namespace {
const QColor kHeaderText(255, 0, 0);
const QColor kHotText(0, 33, 195);

// The rows of a group: its header and, unless collapsed, its entries.
int RowsOf(const ParamGroup& group) { return group.collapsed ? 1 : int(group.entries.size()) + 1; }
} // namespace

// Header rows' names in red and never selected; the hot row white with blue
// texts.
class ParamListDelegate : public QStyledItemDelegate {
public:
    explicit ParamListDelegate(CParamListBase* list)
        : QStyledItemDelegate(list)
        , m_list(list)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt(option);
        opt.state &= ~QStyle::State_HasFocus;
        const bool header = m_list->MarksHeaderRows() && m_list->IsDocHeaderRow(index.row());
        if (header)
            opt.state &= ~QStyle::State_Selected;
        // Tested before the header case, so a hot header row gets blue texts, not red. Selection
        // is dropped because its highlight would cover the white.
        if (index.row() == m_list->HotItem()) {
            painter->fillRect(option.rect, Qt::white);
            opt.state &= ~QStyle::State_Selected;
            opt.palette.setColor(QPalette::Text, kHotText);
        } else if (index.column() == 0 && header) {
            opt.palette.setColor(QPalette::Text, kHeaderText);
            opt.palette.setColor(QPalette::HighlightedText, kHeaderText);
        }
        QStyledItemDelegate::paint(painter, opt, index);
    }

private:
    CParamListBase* m_list;
};

// Adds up the rows of the groups before this one; a group past the table gives the table's total
// row count.
int HeaderRowOf(const ParamTable& table, int group)
{
    int row = 0;
    for (int g = 0; g < group && g < int(table.size()); ++g)
        row += RowsOf(table[size_t(g)]);
    return row;
}

// Steps from header to header until the row falls inside a group. With unfolded groups of 3 and 2
// entries the headers are rows 0 and 4, so row 5 gives {1, 0} and row 4 gives {1, -1}. A negative
// row never enters the loop and gives {-1, -1}.
ParamListRow ParamRowAt(const ParamTable& table, int row)
{
    int header = 0;
    for (int g = 0; g < int(table.size()) && row >= header; ++g) {
        const int next = header + RowsOf(table[size_t(g)]);
        if (row < next)
            return {g, row - header - 1};
        header = next;
    }
    return {};
}

CParamListBase::CParamListBase(TipKey tipKey, const GroupEditor* editor, QWidget* parent)
    : CListCtrl(parent)
    , m_tipKey(tipKey)
    , m_pGroupEditor(editor)
{
    // The view does not own its delegate; passing the list as parent gets it deleted with the
    // list.
    setItemDelegate(new ParamListDelegate(this));
    // Without tracking, moves arrive only while a button is held, and no tip would follow the
    // pointer.
    setMouseTracking(true);
}

bool CParamListBase::IsDocHeaderRow(int item) const
{
    if (!m_pTable)
        return false;
    const ParamListRow row = ParamRowAt(*m_pTable, item);
    return row.group >= 0 && row.entry < 0;
}

void CParamListBase::ScrollToGroup(int group)
{
    QRect first;
    if (!m_pTable || group < 0 || group >= int(m_pTable->size()) || !GetItemRect(0, &first, LVIR_LABEL))
        return;
    // The distance is relative to the present position: header row 12 at scroll position 5 with
    // rows 18 pixels high scrolls down 126 pixels. A header above the top row gives a negative
    // distance.
    Scroll(QSize(0, first.height() * (HeaderRowOf(*m_pTable, group) - GetScrollPos())));
}

bool CParamListBase::OpenGroupEditorAt(int item)
{
    if (!m_pTable || item <= 0 || item >= GetItemCount())
        return false;
    const ParamListRow row = ParamRowAt(*m_pTable, item);
    if (row.entry < 0)
        return false;
    if (m_pGroupEditor && *m_pGroupEditor
        && EditorChangedGroup(*m_pTable, row.group, [&] { return (*m_pGroupEditor)(row.group, row.entry); }))
        OnGroupEdited();
    return true;
}

bool EditorChangedGroup(const ParamTable& table, int group, const std::function<int()>& runEditor)
{
    if (group < 0 || size_t(group) >= table.size()) {
        runEditor();
        return false;
    }
    // The editor changes this same table while it runs, so the comparison needs a copy taken
    // beforehand.
    const ParamGroup before = table[size_t(group)];
    return runEditor() == IDOK && table[size_t(group)] != before;
}

void CParamListBase::mouseMoveEvent(QMouseEvent* event)
{
    OnMouseMove(event->position().toPoint());
    // Dragging does not move the selection: rows are chosen by clicks.
    if (event->buttons() == Qt::NoButton)
        CListCtrl::mouseMoveEvent(event);
}

void CParamListBase::OnMouseMove(const QPoint& point)
{
    const int item = HitTestEx(point);
    if (!m_pTable || item < 0 || item >= GetItemCount())
        return;
    const ParamListRow row = ParamRowAt(*m_pTable, item);
    if (row.group < 0)
        return;
    if (row.entry < 0) {
        RemoveTip();
        // Forgetting the key lets the tip come back when the pointer returns to the same entry.
        m_nTipEntry = -1;
        return;
    }
    const int key = m_tipKey == TipKey::Row ? item : row.entry;
    QRect bounds;
    if (!GetItemRect(item, &bounds, LVIR_BOUNDS) || !bounds.contains(point) || key == m_nTipEntry)
        return;
    RemoveTip();
    const QString help = (*m_pTable)[size_t(row.group)].entries[size_t(row.entry)].help;
    if (!help.isEmpty()) {
        m_strTip = help;
        m_nTipEntry = key;
    }
}

void CParamListBase::RemoveTip()
{
    if (m_strTip.isEmpty())
        return;
    m_strTip.clear();
    QToolTip::hideText();
}

bool CParamListBase::viewportEvent(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return CListCtrl::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    if (m_strTip.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    // Long help texts wrap at the tooltip's width.
    QString text = m_strTip;
    // A tooltip wraps rich text but not plain text, hence the table. The help is escaped so that
    // its characters are not read as tags.
    if (QFontMetrics(QToolTip::font()).horizontalAdvance(text) > m_nMaxTipWidth)
        text = QStringLiteral("<table width=\"%1\"><tr><td>%2</td></tr></table>")
                   .arg(m_nMaxTipWidth)
                   .arg(m_strTip.toHtmlEscaped());
    QToolTip::showText(help->globalPos(), text, viewport());
    return true;
}
