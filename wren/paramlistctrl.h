#pragma once
// The Wren parameter list: the shared parameter list in one column; a click
// on a group header row does nothing, a double-click on a parameter opens
// the group editor on it, and each row keeps its own help tooltip.
#include "common/paramlistbase.h"

namespace wren {

class CWrenDoc;

class CParamListCtrl : public CParamListBase {
    Q_OBJECT
public:
    // IDOK of the group editor marks the project modified.
    static void SetGroupEditor(GroupEditor editor);
    // The group editor on an entry of a group (-1: none); IDCANCEL when the
    // tool has none.
    static int RunGroupEditor(int group, int entry);

    explicit CParamListCtrl(QWidget* parent = nullptr);

    // The document whose rows the list shows.
    void SetDocument(CWrenDoc* doc);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void OnGroupEdited() override;

private:
    CWrenDoc* m_pDoc = nullptr;
};

} // namespace wren
