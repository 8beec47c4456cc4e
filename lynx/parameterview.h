#pragma once
// The parameter list of a Lynx project: every group as a header row
// followed, unless the group is collapsed, by one row per parameter with
// its code and name, factory setting and current value. The group buttons
// fold and unfold the groups; a double-click on a parameter opens the group
// editor. The view keeps the small keyboard's record for the group editors
// and prints the list as it is laid out.
#include "monitor/graphhost.h"
#include "params/smallkeyboarddlg.h"
#include "platform/printview.h"

#include <QWidget>

namespace lynx {

class CCompareDlg;
class CGroupListCtrl;
class CLynxDoc;
class CMainFrame;

class CParameterView : public QWidget, public CPrintView {
    Q_OBJECT
public:
    static constexpr int kListId = 1;
    static constexpr int kLinesPerPage = 45;

    explicit CParameterView(CLynxDoc* doc, QWidget* parent = nullptr);
    ~CParameterView() override;

    CLynxDoc* GetDocument() const { return m_pDoc; }

    // Rows from the document, then the group buttons beside them.
    void OnInitialUpdate();
    // Rebuilds every row from the document.
    void FillList();
    // Rewrites the value column of one group's rows (nothing while the
    // group is collapsed).
    void RefreshGroupRows(int group);
    // Folds an unfolded group or unfolds a folded one: the rows from the
    // group's header on are built again.
    void ToggleGroupRows(int group);
    // The row of the group's header in the current layout: one row for a
    // collapsed or empty group, its entry count + 1 for the others.
    int HeaderRow(int group) const;

    // Compare (parameterview_compare.cpp): reads every group of a chosen
    // station beside the project's values and lists where they differ.
    void OnOperationCompare(CMainFrame& frame);

    // Pages of a printout of this many rows: 45 to a page, none left empty.
    static int PrintPageCount(int rows);
    BOOL OnPreparePrinting(CPrintInfo* info) override;
    void OnBeginPrinting(CDC* dc, CPrintInfo* info) override;
    void OnPrint(CDC* dc, CPrintInfo* info) override;

    CGroupListCtrl* m_pList = nullptr;
    CCompareDlg* m_pCompareDlg = nullptr; // made by the first Compare, kept
    // The small keyboard of the group editors: the open keyboard, the value
    // edit last clicked in a page and its selection.
    SmallKeyboardSlot m_Keyboard;
    // The graph monitor's channel set-up and recording, kept from one
    // opening of the monitor to the next.
    GraphSetup m_GraphSettings;
    GraphRecording m_GraphRecording;
    int m_nLinesPerPage = 0;
    int m_nPrintHeight = 0; // printable height and width in 0.1 mm
    int m_nPrintWidth = 0;

protected:
    void focusInEvent(QFocusEvent* event) override;
    QWidget* PrintParent() override { return this; }

private:
    // Inserts the group's header row (unless withHeader is false) and,
    // unless the group is collapsed, its entry rows from *row on.
    void InsertGroupRows(int group, bool withHeader, int* row);

    CLynxDoc* m_pDoc;
};

} // namespace lynx
