#pragma once
// A list in report view: rows of text under column headings, with the
// list-view operations the tools call. Points are in viewport coordinates
// (below the column headings); the vertical scroll position counts rows.
#include "platform/wintypes.h"

#include <QTableWidget>

enum : int {
    LVCFMT_LEFT = 0,
};

enum : UINT {
    LVIR_BOUNDS = 0, // the whole row across every column
    LVIR_LABEL = 2,  // the text of the column
};

enum : UINT {
    LVIS_FOCUSED = 0x1,
    LVIS_SELECTED = 0x2,
};

enum : DWORD {
    LVS_EX_GRIDLINES = 0x1,
    LVS_EX_SUBITEMIMAGES = 0x2,
};

class CListCtrl : public QTableWidget {
    Q_OBJECT
public:
    explicit CListCtrl(QWidget* parent = nullptr);

    int InsertColumn(int column, const QString& heading, int format = LVCFMT_LEFT, int width = -1);
    int GetColumnCount() const { return columnCount(); }
    int GetColumnWidth(int column) const { return columnWidth(column); }
    DWORD SetExtendedStyle(DWORD style);

    // The new row's index; -1 when item is out of range.
    int InsertItem(int item, const QString& text);
    BOOL SetItemText(int item, int subItem, const QString& text);
    QString GetItemText(int item, int subItem) const;
    BOOL DeleteAllItems();
    int GetItemCount() const { return rowCount(); }
    // Off: changes are not painted until it is on again.
    void SetRedraw(BOOL redraw);

    // LVIS_SELECTED and LVIS_FOCUSED; other bits are ignored.
    BOOL SetItemState(int item, UINT state, UINT mask);
    UINT GetItemState(int item, UINT mask) const;

    // LVIR_BOUNDS: the row; LVIR_LABEL: its first column.
    BOOL GetItemRect(int item, QRect* rect, UINT code) const;
    BOOL GetSubItemRect(int item, int subItem, UINT code, QRect* rect) const;
    // The row under the point when it lies on the first column, else -1,
    // as a report view's hit test finds rows.
    int HitTest(const QPoint& point) const;
    // The visible row and the column under the point (viewport
    // coordinates), -1 for none; a point on a column border belongs to the
    // left column.
    int HitTestEx(const QPoint& point, int* column = nullptr) const;

    int GetTopIndex() const;
    // Rows that fit wholly in the viewport.
    int GetCountPerPage() const;
    // The vertical scroll position in rows.
    int GetScrollPos() const;
    // Scrolls by whole rows: size.height() pixels.
    BOOL Scroll(const QSize& size);
};
