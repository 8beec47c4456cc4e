#pragma once
// The Lynx parameter list: the shared parameter list with a small push
// button beside each group's header row, 00 to 15, that folds the group to
// its header row or unfolds it again. The buttons follow their header rows
// as the list scrolls; a button whose header row lies above the top row is
// hidden. A double-click on a parameter (not in the button column) opens
// the group editor.
#include "common/paramlistbase.h"

#include <array>
#include <functional>

class QPushButton;

namespace lynx {

class CLynxDoc;

class CGroupListCtrl : public CParamListBase {
    Q_OBJECT
public:
    static constexpr int kGroupButtons = 16;
    static constexpr int kFirstButtonId = 32889; // group g: 32889 + g
    static constexpr int kButtonSize = 15;

    // IDOK of the group editor marks the project modified.
    static void SetGroupEditor(GroupEditor editor);

    explicit CGroupListCtrl(QWidget* parent = nullptr);

    void SetDocument(CLynxDoc* doc);
    // The view's ToggleGroupRows, run by a button before the buttons are
    // laid out again.
    void SetGroupToggle(std::function<void(int group)> toggle) { m_toggleGroup = std::move(toggle); }

    // Creates the buttons on first use, places each beside its group's
    // header row for the scroll position, shows or hides it and sets its
    // text from the group's collapsed flag.
    void LayoutGroupButtons();
    // A button's click: its group folds or unfolds, the buttons move, and
    // without a selected row the group's last row is selected.
    void OnCommand(int id);
    // Folds or unfolds the group and sets its button's text.
    void OnToggleGroup(int group);

    std::array<QPushButton*, kGroupButtons> m_btnGroup {};

protected:
    void scrollContentsBy(int dx, int dy) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void OnGroupEdited() override;
    bool MarksHeaderRows() const override { return false; }

private:
    // The button's text for its group's collapsed flag.
    QString ButtonText(int group) const;
    bool IsCollapsed(int group) const;

    CLynxDoc* m_pDoc = nullptr;
    std::function<void(int group)> m_toggleGroup;
};

} // namespace lynx
