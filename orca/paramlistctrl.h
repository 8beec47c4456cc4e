#pragma once
// The parameter view's list: the shared parameter list with the Orca rules
// for clicks (the last clicked row framed, header rows from a fixed list),
// the arrow, page and Home/End keys choosing parameter rows as a click does,
// and the group editor on a double-click.
#include "common/paramlistbase.h"

namespace orca {

class COrcaDoc;

using ::HeaderRowOf;
using ::ParamRowAt;

class CParamListCtrl : public CParamListBase {
    Q_OBJECT
public:
    // IDOK of the group editor marks the project modified.
    static void SetGroupEditor(GroupEditor editor);

    explicit CParamListCtrl(QWidget* parent = nullptr);

    // The document whose rows the list shows.
    void SetDocument(COrcaDoc* doc);

    // One of the header rows of the standard table (a fixed list).
    static BOOL IsGroupHeaderRow(int item);

    int m_nHotItem = -1;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

    void OnLButtonDown(QMouseEvent* event);
    void OnLButtonDblClk(QMouseEvent* event);
    void OnGroupEdited() override;
    int HotItem() const override { return m_nHotItem; }

private:
    // The parameter row a moving key leads to from the current row; -1 for
    // none, -2 for a key that moves nothing.
    int RowForKey(int key) const;

    COrcaDoc* m_pDoc = nullptr;
};

} // namespace orca
