#pragma once
// The child frame of the parameter view. Closing it asks to save a modified
// project but never closes the project: the document stays the main frame's
// current one and can be shown in a new frame.
#include "orca/projectframe.h"

namespace orca {

class CParameterView;

class CParameterFrame : public ProjectFrame {
    Q_OBJECT
public:
    // Builds the view on the main frame's current document and runs its
    // initial update (columns and rows).
    explicit CParameterFrame(CMainFrame* mainFrame);

    CParameterView* GetActiveView() const { return m_pView; }

    // What the main frame asks of the list: the rows of one group, the
    // whole list, its scroll position and scrolling a group to the top.
    void RefreshGroupRows(int group);
    void FillList();
    int ListScrollPosition() const; // in rows
    void ScrollToGroup(int group);

private:
    CParameterView* m_pView = nullptr;
};

} // namespace orca
