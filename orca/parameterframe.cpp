/*
 * Builds the parameter view on the current document, fills it, and forwards the main frame's list
 * requests to it.
 */
#include "orca/parameterframe.h"

#include "orca/mainframe.h"
#include "orca/parameterview.h"

namespace orca {

CParameterFrame::CParameterFrame(CMainFrame* mainFrame)
    : ProjectFrame(mainFrame, ParameterFrame)
    , m_pView(new CParameterView(GetDocument(), mainFrame))
{
    setObjectName(QStringLiteral("CParameterFrame"));
    SetView(m_pView);
    // Creates the columns and the first rows, so it must run before the forwarded calls can
    // address a row.
    m_pView->OnInitialUpdate();
}

void CParameterFrame::RefreshGroupRows(int group) { m_pView->RefreshGroupRows(group); }

void CParameterFrame::FillList() { m_pView->FillList(); }

int CParameterFrame::ListScrollPosition() const { return m_pView->m_wndList.GetScrollPos(); }

void CParameterFrame::ScrollToGroup(int group) { m_pView->m_wndList.ScrollToGroup(group); }

} // namespace orca
