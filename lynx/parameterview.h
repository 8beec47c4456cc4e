#pragma once
// The parameter list of a Lynx project: every group as a header row
// followed, unless the group is collapsed, by one row per parameter with
// its code and name, factory setting and current value.
#include <QWidget>

class CListCtrl;

namespace lynx {

class CLynxDoc;

class CParameterView : public QWidget {
    Q_OBJECT
public:
    explicit CParameterView(CLynxDoc* doc, QWidget* parent = nullptr);

    CLynxDoc* GetDocument() const { return m_pDoc; }

    // Columns and rows from the document.
    void OnInitialUpdate();
    // Rebuilds every row from the document.
    void FillList();
    // Rewrites the value column of one group's rows (nothing while the
    // group is collapsed).
    void RefreshGroupRows(int group);
    // The row of the group's header in the current layout: one row for a
    // collapsed or empty group, its entry count + 1 for the others.
    int HeaderRow(int group) const;

    CListCtrl* m_pList = nullptr;

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    CLynxDoc* m_pDoc;
};

} // namespace lynx
