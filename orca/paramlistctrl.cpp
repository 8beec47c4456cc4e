#include "orca/paramlistctrl.h"

#include "orca/orcadoc.h"

#include <QMouseEvent>
#include <QPainter>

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
        CParamListBase::keyPressEvent(event);
    }
}

} // namespace orca
