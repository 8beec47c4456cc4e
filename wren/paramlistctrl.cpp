/*
 * Ties the shared parameter list to a document: the base shows the document's groups, the mouse
 * handlers decide which clicks reach it, and an edit marks the document modified. The group editor
 * is one callback for the whole program, and each list is given its address.
 */
#include "wren/paramlistctrl.h"

#include "wren/wrendoc.h"

#include <QMouseEvent>

namespace wren {

namespace {
CParamListCtrl::GroupEditor g_groupEditor;
} // namespace

void CParamListCtrl::SetGroupEditor(GroupEditor editor) { g_groupEditor = std::move(editor); }

int CParamListCtrl::RunGroupEditor(int group, int entry)
{
    return g_groupEditor ? g_groupEditor(group, entry) : int(IDCANCEL);
}

CParamListCtrl::CParamListCtrl(QWidget* parent)
    : CParamListBase(TipKey::Row, &g_groupEditor, parent)
{
}

void CParamListCtrl::SetDocument(CWrenDoc* doc)
{
    m_pDoc = doc;
    // The table points into the document, so the list has to be given another document or null
    // before this one goes away.
    SetTable(doc ? &doc->m_Groups : nullptr);
}

void CParamListCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && IsDocHeaderRow(HitTest(event->position().toPoint())))
        return;
    CParamListBase::mousePressEvent(event);
}

void CParamListCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Buttons other than the left go to the base without trying the editor. For the left button
    // the base sees the event only when OpenGroupEditorAt returns true.
    if (event->button() != Qt::LeftButton || OpenGroupEditorAt(HitTest(event->position().toPoint())))
        CParamListBase::mouseDoubleClickEvent(event);
}

// The pointer is used untested, so a document must be set before a group can be edited.
void CParamListCtrl::OnGroupEdited() { m_pDoc->SetModifiedFlag(TRUE); }

} // namespace wren
