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
    m_pView->OnInitialUpdate();
}

void CParameterFrame::RefreshGroupRows(int group) { m_pView->RefreshGroupRows(group); }

void CParameterFrame::FillList() { m_pView->FillList(); }

int CParameterFrame::ListRowHeight() const
{
    QRect rect;
    if (m_pView->m_wndList.GetItemCount() == 0 || !m_pView->m_wndList.GetItemRect(0, &rect, LVIR_LABEL))
        return 0;
    return rect.height();
}

int CParameterFrame::ListScrollPosition() const { return m_pView->m_wndList.GetScrollPos(); }

void CParameterFrame::ScrollList(int pixels) { m_pView->m_wndList.Scroll(QSize(0, pixels)); }

} // namespace orca
