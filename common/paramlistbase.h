#pragma once
// What the tools' parameter lists share: a parameter table shown group after
// group as a header row followed by the group's entry rows, header rows in
// red, the hovered parameter's help text as the list's tooltip, the group
// editor on a parameter row, and scrolling a group's header to the top.
#include "common/paramtable.h"
#include "platform/listctrl.h"

#include <functional>

// Where a list row lies in the table: group after group, one header row
// (entry -1) followed by the group's entries, none while the group is
// collapsed.
struct ParamListRow {
    int group = -1;
    int entry = -1;
};
int HeaderRowOf(const ParamTable& table, int group);
// {-1, -1} for a row past the table.
ParamListRow ParamRowAt(const ParamTable& table, int row);
// Runs a group editor on the table's group (IDOK or IDCANCEL) and tells
// whether its OK changed the group's values: an OK that changed none leaves
// the project unmodified.
bool EditorChangedGroup(const ParamTable& table, int group, const std::function<int()>& runEditor);

class CParamListBase : public CListCtrl {
    Q_OBJECT
public:
    // What the tooltip remembers of the parameter whose help it shows.
    enum class TipKey {
        EntryIndex, // the same entry index in another group keeps the tip
        Row,        // every other row replaces it
    };

    // Opens the group editor on a group and entry; returns how it ended.
    using GroupEditor = std::function<int(int group, int entry)>;

    // editor: the tool's group editor, which its editor sets at start-up.
    CParamListBase(TipKey tipKey, const GroupEditor* editor, QWidget* parent = nullptr);

    // The table whose rows the list shows; null for none.
    void SetTable(const ParamTable* table) { m_pTable = table; }
    const ParamTable* Table() const { return m_pTable; }
    // Help texts wider than this many pixels wrap.
    void SetMaxTipWidth(int width) { m_nMaxTipWidth = width; }

    // A header row of the table.
    bool IsDocHeaderRow(int item) const;
    // Scrolls the group's header row to the top, as far as the list scrolls.
    void ScrollToGroup(int group);

    // The help text shown as tooltip, "" for none.
    QString TipText() const { return m_strTip; }
    // The entry index or row (by the tip key) of the tip's parameter; -1.
    int m_nTipEntry = -1;

protected:
    // The group editor on the parameter of the row (none: Cancel), an IDOK
    // that changed the group's values running OnGroupEdited; false (nothing done) for row 0, a header row or
    // a row past the table.
    bool OpenGroupEditorAt(int item);
    virtual void OnGroupEdited() = 0;
    // The help text of the parameter under the point becomes the tip; a
    // header row takes the tip away.
    void OnMouseMove(const QPoint& point);
    void RemoveTip();

    // The row painted white with blue texts; -1 for none.
    virtual int HotItem() const { return -1; }
    // Header rows drawn apart: never shown selected, the first column red.
    virtual bool MarksHeaderRows() const { return true; }

    void mouseMoveEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    TipKey m_tipKey;
    const GroupEditor* m_pGroupEditor;
    const ParamTable* m_pTable = nullptr;
    QString m_strTip;
    int m_nMaxTipWidth = 300;

    friend class ParamListDelegate;
};
