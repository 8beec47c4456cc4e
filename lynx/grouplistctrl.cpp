#include "lynx/grouplistctrl.h"

#include "lynx/lynxdoc.h"
#include "lynx/strings.h"
#include "platform/stringtable.h"

#include <QMouseEvent>
#include <QPushButton>

namespace lynx {

namespace {
CGroupListCtrl::GroupEditor g_groupEditor;

constexpr int kGroup05 = 5;
// Group 05's button stays while group 06's header row lies no more than
// this many rows below the top row, even once its own header row has
// scrolled above it.
constexpr int kGroup05Reach = 43;
} // namespace

void CGroupListCtrl::SetGroupEditor(GroupEditor editor) { g_groupEditor = std::move(editor); }

CGroupListCtrl::CGroupListCtrl(QWidget* parent)
    : CParamListBase(TipKey::Row, &g_groupEditor, parent)
{
}

void CGroupListCtrl::SetDocument(CLynxDoc* doc)
{
    m_pDoc = doc;
    SetTable(doc ? &doc->m_Params : nullptr);
}

bool CGroupListCtrl::IsCollapsed(int group) const
{
    return Table() && group < int(Table()->size()) && (*Table())[size_t(group)].collapsed != 0;
}

QString CGroupListCtrl::ButtonText(int group) const
{
    return LoadString(IsCollapsed(group) ? IDS_GROUP_COLLAPSED : IDS_GROUP_EXPANDED);
}

void CGroupListCtrl::LayoutGroupButtons()
{
    QRect label;
    if (!Table() || !GetItemRect(2, &label, LVIR_LABEL))
        return;
    const int top = GetTopIndex();
    const int rowHeight = label.height();
    const int groups = int(Table()->size());
    // The buttons lie on the rows' area (the viewport), so the header
    // control's height is already behind them.
    for (int g = 0; g < kGroupButtons; ++g) {
        const int header = HeaderRowOf(*Table(), g);
        const QRect rect(label.left() + 5, rowHeight * (header - top) + 2, kButtonSize, kButtonSize);
        QPushButton*& button = m_btnGroup[size_t(g)];
        if (!button) {
            button = new QPushButton(QStringLiteral("-"), viewport());
            button->setObjectName(QString::number(kFirstButtonId + g));
            button->setFocusPolicy(Qt::NoFocus);
            button->setFlat(false);
            connect(button, &QPushButton::clicked, this, [this, g] { OnCommand(kFirstButtonId + g); });
        }
        button->setGeometry(rect);
        bool shown = g < groups && header >= top;
        if (g == kGroup05 && g < groups && header < top)
            shown = HeaderRowOf(*Table(), kGroup05 + 1) <= top + kGroup05Reach;
        button->setVisible(shown);
    }
    for (int g = 0; g < kGroupButtons; ++g)
        m_btnGroup[size_t(g)]->setText(ButtonText(g));
}

void CGroupListCtrl::OnCommand(int id)
{
    int group = id - kFirstButtonId;
    if (group >= 0 && group < kGroupButtons)
        OnToggleGroup(group);
    else
        group = 0;
    LayoutGroupButtons();
    if (Table() && !selectionModel()->hasSelection()) {
        // The group's last row as the list now lays it out: its header row
        // when it is collapsed.
        setFocus();
        const int last = HeaderRowOf(*Table(), group + 1) - 1;
        SetItemState(last, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    viewport()->update();
}

void CGroupListCtrl::OnToggleGroup(int group)
{
    if (m_toggleGroup)
        m_toggleGroup(group);
    if (QPushButton* button = m_btnGroup[size_t(group)])
        button->setText(ButtonText(group));
}

void CGroupListCtrl::scrollContentsBy(int dx, int dy)
{
    // However the list scrolls (bar, wheel, keys), the buttons stay beside
    // their header rows.
    CParamListBase::scrollContentsBy(dx, dy);
    LayoutGroupButtons();
}

void CGroupListCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        CParamListBase::mouseDoubleClickEvent(event);
        return;
    }
    int column = 0;
    const int item = HitTestEx(event->position().toPoint(), &column);
    if (item < 0 || column == 0)
        return; // the button column opens nothing
    if (OpenGroupEditorAt(item))
        CParamListBase::mouseDoubleClickEvent(event);
}

void CGroupListCtrl::OnGroupEdited() { m_pDoc->SetModifiedFlag(TRUE); }

} // namespace lynx
