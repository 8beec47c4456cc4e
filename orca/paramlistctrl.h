#pragma once
// The parameter view's list: group header rows in red, the last clicked row
// framed, the hovered parameter's help text as its tooltip, no keyboard
// scrolling, and the group editor on a double-click.
#include "orca/paramtable.h"
#include "platform/listctrl.h"

#include <functional>

namespace orca {

class COrcaDoc;

// Where a list row lies in the table: group after group, one header row
// (entry -1) followed by the group's entries.
struct ParamRow {
    int group = -1;
    int entry = -1;
};
int HeaderRowOf(const ParamTable& table, int group);
// {-1, -1} for a row past the table.
ParamRow ParamRowAt(const ParamTable& table, int row);

class CParamListCtrl : public CListCtrl {
    Q_OBJECT
public:
    // Opens the group editor on a group and entry; returns how it ended
    // (IDOK marks the project modified). The group editor sets it at start-up.
    using GroupEditor = std::function<int(int group, int entry)>;
    static void SetGroupEditor(GroupEditor editor);

    explicit CParamListCtrl(QWidget* parent = nullptr);

    // The document whose rows the list shows.
    void SetDocument(COrcaDoc* doc) { m_pDoc = doc; }
    // Help texts wider than this many pixels wrap.
    void SetMaxTipWidth(int width) { m_nMaxTipWidth = width; }

    // One of the header rows of the standard table (a fixed list).
    static BOOL IsGroupHeaderRow(int item);
    // The row and column under the point (viewport coordinates), -1 for none;
    // a point on a column border belongs to the left column.
    int HitTestEx(const QPoint& point, int* column = nullptr) const;

    // The help text shown as tooltip, "" for none.
    QString TipText() const { return m_strTip; }
    // A document header row (column 0 painted red).
    bool IsDocHeaderRow(int item) const;

    int m_nHotItem = -1;
    int m_nTipEntry = -1;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;

    void OnLButtonDown(QMouseEvent* event);
    void OnLButtonDblClk(QMouseEvent* event);
    void OnMouseMove(const QPoint& point);

private:
    const ParamTable* Table() const;
    void RemoveTip();

    COrcaDoc* m_pDoc = nullptr;
    QString m_strTip;
    int m_nMaxTipWidth = 300;
};

} // namespace orca
