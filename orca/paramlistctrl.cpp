#include "orca/paramlistctrl.h"

#include "orca/orcadoc.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolTip>

#include <algorithm>
#include <array>

namespace orca {

namespace {
// The header rows of the standard table, groups 00 to 25.
constexpr std::array<int, 26> kHeaderRows {0,   29,  54,  80,  109, 124, 159, 208, 230, 253, 261, 287, 337,
                                           397, 408, 457, 491, 502, 515, 523, 532, 565, 608, 620, 700, 703};
// A click anywhere along a row is folded onto the first column, where the
// hit test finds rows.
constexpr int kFoldWidth = 40;

const QColor kHeaderText(255, 0, 0);
const QColor kHotFrame(0, 33, 220);
const QColor kHotText(0, 33, 195);

CParamListCtrl::GroupEditor& GroupEditorHook()
{
    static CParamListCtrl::GroupEditor editor;
    return editor;
}

// Header rows' names in red; the hot row white with blue texts.
class ParamListDelegate : public QStyledItemDelegate {
public:
    explicit ParamListDelegate(CParamListCtrl* list)
        : QStyledItemDelegate(list)
        , m_list(list)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt(option);
        // The hot row's frame marks the chosen row; header rows are never chosen.
        opt.state &= ~QStyle::State_HasFocus;
        if (m_list->IsDocHeaderRow(index.row()))
            opt.state &= ~QStyle::State_Selected;
        if (index.row() == m_list->m_nHotItem) {
            painter->fillRect(option.rect, Qt::white);
            opt.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
            opt.palette.setColor(QPalette::Text, kHotText);
        } else if (index.column() == 0 && m_list->IsDocHeaderRow(index.row())) {
            opt.palette.setColor(QPalette::Text, kHeaderText);
            opt.palette.setColor(QPalette::HighlightedText, kHeaderText);
        }
        QStyledItemDelegate::paint(painter, opt, index);
    }

private:
    CParamListCtrl* m_list;
};
} // namespace

int HeaderRowOf(const ParamTable& table, int group)
{
    int row = 0;
    for (int g = 0; g < group && g < int(table.size()); ++g)
        row += int(table[size_t(g)].entries.size()) + 1;
    return row;
}

ParamRow ParamRowAt(const ParamTable& table, int row)
{
    int header = 0;
    for (int g = 0; g < int(table.size()) && row >= header; ++g) {
        const int next = header + int(table[size_t(g)].entries.size()) + 1;
        if (row < next)
            return {g, row - header - 1};
        header = next;
    }
    return {};
}

void CParamListCtrl::SetGroupEditor(GroupEditor editor) { GroupEditorHook() = std::move(editor); }

CParamListCtrl::CParamListCtrl(QWidget* parent)
    : CListCtrl(parent)
{
    setItemDelegate(new ParamListDelegate(this));
    setMouseTracking(true);
}

const ParamTable* CParamListCtrl::Table() const { return m_pDoc ? &m_pDoc->m_Params : nullptr; }

BOOL CParamListCtrl::IsGroupHeaderRow(int item)
{
    return std::find(kHeaderRows.begin(), kHeaderRows.end(), item) != kHeaderRows.end();
}

bool CParamListCtrl::IsDocHeaderRow(int item) const
{
    const ParamTable* table = Table();
    if (!table)
        return false;
    const ParamRow row = ParamRowAt(*table, item);
    return row.group >= 0 && row.entry < 0;
}

int CParamListCtrl::HitTestEx(const QPoint& point, int* column) const
{
    if (column)
        *column = 0;
    const int first = GetTopIndex();
    const int last = std::min(first + GetCountPerPage(), GetItemCount() - 1);
    for (int item = first; item <= last; ++item) {
        QRect bounds;
        if (!GetItemRect(item, &bounds, LVIR_BOUNDS) || !bounds.contains(point))
            continue;
        int left = bounds.left();
        for (int c = 0; c < GetColumnCount(); ++c) {
            const int width = GetColumnWidth(c);
            if (left <= point.x() && point.x() <= left + width) {
                if (column)
                    *column = c;
                return item;
            }
            left += width;
        }
    }
    return -1;
}

void CParamListCtrl::paintEvent(QPaintEvent* event)
{
    CListCtrl::paintEvent(event);
    QRect bounds;
    if (m_nHotItem == -1 || !GetItemRect(m_nHotItem, &bounds, LVIR_BOUNDS))
        return;
    QPainter painter(viewport());
    painter.setPen(QPen(kHotFrame, 0));
    painter.drawRect(QRect(bounds.left() + 2, bounds.top(), bounds.width() - 3, bounds.height() - 1));
}

void CParamListCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OnLButtonDown(event);
    else
        CListCtrl::mousePressEvent(event);
}

void CParamListCtrl::OnLButtonDown(QMouseEvent* event)
{
    QPoint folded = event->position().toPoint();
    if (folded.x() > kFoldWidth)
        folded.setX((folded.x() - 1) % kFoldWidth + 1);
    const int item = HitTest(folded);
    if (item == -1 || IsGroupHeaderRow(item))
        return;
    m_nHotItem = item;
    viewport()->update();
    // A header row of this document stays hot but is never selected.
    if (item == 0 || IsDocHeaderRow(item))
        return;
    if (viewport()->rect().contains(folded)) {
        SetItemState(item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        CListCtrl::mousePressEvent(event);
    }
}

void CParamListCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OnLButtonDblClk(event);
    else
        CListCtrl::mouseDoubleClickEvent(event);
}

void CParamListCtrl::OnLButtonDblClk(QMouseEvent* event)
{
    // The press of this double-click has just made its row hot.
    const ParamTable* table = Table();
    if (!table || m_nHotItem <= 0 || m_nHotItem >= GetItemCount())
        return;
    const ParamRow row = ParamRowAt(*table, m_nHotItem);
    if (row.entry < 0)
        return;
    if (const GroupEditor& editor = GroupEditorHook(); editor && editor(row.group, row.entry) == IDOK)
        m_pDoc->SetModifiedFlag(TRUE);
    CListCtrl::mouseDoubleClickEvent(event);
}

void CParamListCtrl::mouseMoveEvent(QMouseEvent* event)
{
    OnMouseMove(event->position().toPoint());
    // Dragging does not move the selection: rows are chosen by clicks.
    if (event->buttons() == Qt::NoButton)
        CListCtrl::mouseMoveEvent(event);
}

void CParamListCtrl::OnMouseMove(const QPoint& point)
{
    const ParamTable* table = Table();
    const int item = HitTestEx(point);
    if (!table || item < 0 || item >= GetItemCount())
        return;
    const ParamRow row = ParamRowAt(*table, item);
    if (row.group < 0)
        return;
    if (row.entry < 0) {
        RemoveTip();
        m_nTipEntry = -1;
        return;
    }
    // Only the entry index is remembered: the same index in the next group
    // keeps the tooltip it has.
    QRect bounds;
    if (!GetItemRect(item, &bounds, LVIR_BOUNDS) || !bounds.contains(point) || row.entry == m_nTipEntry)
        return;
    RemoveTip();
    const QString help = (*table)[size_t(row.group)].entries[size_t(row.entry)].help;
    if (!help.isEmpty()) {
        m_strTip = help;
        m_nTipEntry = row.entry;
    }
}

void CParamListCtrl::RemoveTip()
{
    if (m_strTip.isEmpty())
        return;
    m_strTip.clear();
    QToolTip::hideText();
}

void CParamListCtrl::keyPressEvent(QKeyEvent* event)
{
    // The selection moves only by mouse.
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        event->accept();
        return;
    default:
        CListCtrl::keyPressEvent(event);
    }
}

bool CParamListCtrl::viewportEvent(QEvent* event)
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
    if (QFontMetrics(QToolTip::font()).horizontalAdvance(text) > m_nMaxTipWidth)
        text = QStringLiteral("<table width=\"%1\"><tr><td>%2</td></tr></table>")
                   .arg(m_nMaxTipWidth)
                   .arg(m_strTip.toHtmlEscaped());
    QToolTip::showText(help->globalPos(), text, viewport());
    return true;
}

} // namespace orca
