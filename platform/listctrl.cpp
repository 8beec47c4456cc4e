/*
 * Maps list-view calls onto a QTableWidget whose rows are the items and whose columns are the
 * subitems. Columns are meant to come first, since a new row gets its cells from the columns
 * present at that moment, and text can be set only where a cell exists. Selection and focus live
 * in the table's selection model, not in fields here. Hit testing, paging and scrolling rest on
 * the uniform row height and per-row scrolling chosen in the constructor.
 */
#include "platform/listctrl.h"

#include <algorithm>

#include <QHeaderView>
#include <QScrollBar>

CListCtrl::CListCtrl(QWidget* parent)
    : QTableWidget(parent)
{
    setEditTriggers(NoEditTriggers);
    setSelectionMode(SingleSelection);
    setSelectionBehavior(SelectRows);
    // Makes the vertical bar's value a row number, which GetScrollPos returns and Scroll adds rows
    // to; the horizontal bar counts pixels.
    setVerticalScrollMode(ScrollPerItem);
    setHorizontalScrollMode(ScrollPerPixel);
    setShowGrid(false);
    setWordWrap(false);
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // GetCountPerPage and Scroll divide by this same height, so a row given another height would
    // throw off their counts.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setHighlightSections(false);
}

int CListCtrl::InsertColumn(int column, const QString& heading, int /*format*/, int width)
{
    // An index out of range is clamped, not refused: 9 in a list of 3 columns appends at 3, and
    // the index really used is returned.
    column = qBound(0, column, columnCount());
    insertColumn(column);
    setHorizontalHeaderItem(column, new QTableWidgetItem(heading));
    if (width >= 0)
        setColumnWidth(column, width);
    return column;
}

DWORD CListCtrl::SetExtendedStyle(DWORD style)
{
    const DWORD previous = showGrid() ? DWORD(LVS_EX_GRIDLINES) : 0;
    setShowGrid(style & LVS_EX_GRIDLINES);
    return previous;
}

int CListCtrl::InsertItem(int item, const QString& text)
{
    if (item < 0 || item > rowCount())
        return -1;
    insertRow(item);
    // Each cell gets an item, even an empty one, because SetItemText fails where there is none.
    for (int column = 0; column < columnCount(); ++column)
        setItem(item, column, new QTableWidgetItem(column == 0 ? text : QString()));
    return item;
}

BOOL CListCtrl::SetItemText(int item, int subItem, const QString& text)
{
    QTableWidgetItem* cell = this->item(item, subItem);
    if (!cell)
        return FALSE;
    cell->setText(text);
    return TRUE;
}

QString CListCtrl::GetItemText(int item, int subItem) const
{
    const QTableWidgetItem* cell = this->item(item, subItem);
    return cell ? cell->text() : QString();
}

BOOL CListCtrl::DeleteAllItems()
{
    clearSelection();
    // Only the rows go; the columns and their headings stay for the next filling.
    setRowCount(0);
    return TRUE;
}

void CListCtrl::SetRedraw(BOOL redraw)
{
    setUpdatesEnabled(redraw);
    if (redraw)
        viewport()->update();
}

BOOL CListCtrl::SetItemState(int item, UINT state, UINT mask)
{
    if (item < 0 || item >= rowCount())
        return FALSE;
    const QModelIndex index = model()->index(item, 0);
    if (mask & LVIS_SELECTED) {
        // Selecting through the model bypasses the view's single-selection mode, so the old
        // selection is cleared here. The Rows flag below covers the whole row, which isRowSelected
        // in GetItemState requires.
        const auto how = (state & LVIS_SELECTED) ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::Deselect;
        selectionModel()->select(index, how | QItemSelectionModel::Rows);
    }
    if ((mask & LVIS_FOCUSED) && (state & LVIS_FOCUSED))
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    return TRUE;
}

UINT CListCtrl::GetItemState(int item, UINT mask) const
{
    if (item < 0 || item >= rowCount())
        return 0;
    UINT state = 0;
    if (selectionModel()->isRowSelected(item, QModelIndex()))
        state |= LVIS_SELECTED;
    if (currentIndex().isValid() && currentIndex().row() == item)
        state |= LVIS_FOCUSED;
    return state & mask;
}

BOOL CListCtrl::GetItemRect(int item, QRect* rect, UINT code) const
{
    if (item < 0 || item >= rowCount() || columnCount() == 0)
        return FALSE;
    if (code == LVIR_LABEL)
        return GetSubItemRect(item, 0, LVIR_BOUNDS, rect);
    int width = 0;
    // The left edge turns negative once the list is scrolled sideways, so the rectangle can reach
    // beyond the viewport on both sides.
    for (int column = 0; column < columnCount(); ++column)
        width += columnWidth(column);
    *rect = QRect(columnViewportPosition(0), rowViewportPosition(item), width, rowHeight(item));
    return TRUE;
}

BOOL CListCtrl::GetSubItemRect(int item, int subItem, UINT /*code*/, QRect* rect) const
{
    if (item < 0 || item >= rowCount() || subItem < 0 || subItem >= columnCount())
        return FALSE;
    *rect = QRect(columnViewportPosition(subItem), rowViewportPosition(item), columnWidth(subItem), rowHeight(item));
    return TRUE;
}

int CListCtrl::HitTest(const QPoint& point) const
{
    QRect label;
    const int item = rowAt(point.y());
    if (item < 0 || !GetItemRect(item, &label, LVIR_LABEL))
        return -1;
    return label.contains(point) ? item : -1;
}

int CListCtrl::HitTestEx(const QPoint& point, int* column) const
{
    if (column)
        *column = 0;
    const int first = GetTopIndex();
    // Inclusive, so the partly visible row below the whole ones is tested too: with top row 3 and
    // 5 rows a page, rows 3 to 8. An empty list gives -1 and skips the loop.
    const int last = std::min(first + GetCountPerPage(), GetItemCount() - 1);
    for (int item = first; item <= last; ++item) {
        QRect bounds;
        if (!GetItemRect(item, &bounds, LVIR_BOUNDS) || !bounds.contains(point))
            continue;
        int left = bounds.left();
        for (int c = 0; c < GetColumnCount(); ++c) {
            const int width = GetColumnWidth(c);
            // Both ends count and the left column is tried first: with widths 50 and 30 from 0, x
            // = 50 is column 0 and x = 51 column 1.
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

int CListCtrl::GetTopIndex() const { return rowCount() ? qMax(0, rowAt(0)) : 0; }

int CListCtrl::GetCountPerPage() const
{
    const int height = verticalHeader()->defaultSectionSize();
    return height > 0 ? viewport()->height() / height : 0;
}

int CListCtrl::GetScrollPos() const { return verticalScrollBar()->value(); }

BOOL CListCtrl::Scroll(const QSize& size)
{
    const int height = verticalHeader()->defaultSectionSize();
    if (height > 0)
        verticalScrollBar()->setValue(verticalScrollBar()->value() + size.height() / height);
    if (size.width())
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + size.width());
    return TRUE;
}
