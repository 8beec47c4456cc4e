#include "orca/paramlistctrl.h"

#include "orca/orcadoc.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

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

const QColor kHotFrame(0, 33, 220);
constexpr int kNotAMove = -2; // a key that chooses no row

CParamListCtrl::GroupEditor g_groupEditor;
} // namespace

void CParamListCtrl::SetGroupEditor(GroupEditor editor) { g_groupEditor = std::move(editor); }

CParamListCtrl::CParamListCtrl(QWidget* parent)
    : CParamListBase(TipKey::EntryIndex, &g_groupEditor, parent)
{
}

void CParamListCtrl::SetDocument(COrcaDoc* doc)
{
    m_pDoc = doc;
    SetTable(doc ? &doc->m_Params : nullptr);
}

BOOL CParamListCtrl::IsGroupHeaderRow(int item)
{
    return std::find(kHeaderRows.begin(), kHeaderRows.end(), item) != kHeaderRows.end();
}

void CParamListCtrl::paintEvent(QPaintEvent* event)
{
    CParamListBase::paintEvent(event);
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
        CParamListBase::mousePressEvent(event);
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
        CParamListBase::mousePressEvent(event);
    }
}

void CParamListCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OnLButtonDblClk(event);
    else
        CParamListBase::mouseDoubleClickEvent(event);
}

void CParamListCtrl::OnLButtonDblClk(QMouseEvent* event)
{
    // The press of this double-click has just made its row hot.
    if (OpenGroupEditorAt(m_nHotItem))
        CParamListBase::mouseDoubleClickEvent(event);
}

void CParamListCtrl::OnGroupEdited() { m_pDoc->SetModifiedFlag(TRUE); }

void CParamListCtrl::keyPressEvent(QKeyEvent* event)
{
    const int target = event->modifiers() & ~Qt::KeypadModifier ? kNotAMove : RowForKey(event->key());
    if (target == kNotAMove) {
        CParamListBase::keyPressEvent(event);
        return;
    }
    event->accept();
    if (target < 0)
        return;
    // The keys choose a row as a click does: it becomes the hot row.
    m_nHotItem = target;
    SetItemState(target, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    scrollTo(model()->index(target, 0));
    viewport()->update();
}

int CParamListCtrl::RowForKey(int key) const
{
    const int count = GetItemCount();
    const int from = currentIndex().isValid() ? currentIndex().row() : m_nHotItem;
    const int page = std::max(1, GetCountPerPage());
    int row = 0;
    int step = 1; // the way past a header row
    switch (key) {
    case Qt::Key_Up: row = from - 1; step = -1; break;
    case Qt::Key_Down: row = from + 1; break;
    case Qt::Key_PageUp: row = from - page; step = -1; break;
    case Qt::Key_PageDown: row = from + page; break;
    case Qt::Key_Home: row = 0; break;
    case Qt::Key_End: row = count - 1; step = -1; break;
    default: return kNotAMove;
    }
    // Header rows are never chosen: go on past them, else back.
    const auto isHeader = [this](int item) { return item == 0 || IsGroupHeaderRow(item) || IsDocHeaderRow(item); };
    for (const int way : {step, -step}) {
        for (int item = std::clamp(row, 0, count - 1); item >= 0 && item < count; item += way)
            if (!isHeader(item))
                return item;
    }
    return -1;
}

void CParamListCtrl::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    // Rows are shown, never scrolled to sideways: a click in the value
    // column leaves the columns where the user put them.
    const int x = horizontalScrollBar()->value();
    CParamListBase::scrollTo(index, hint);
    horizontalScrollBar()->setValue(x);
}

} // namespace orca
