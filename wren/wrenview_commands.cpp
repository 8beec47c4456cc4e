// The project window's own commands: Compare with a drive, Close and
// Connect.
#include "common/progressdlg.h"
#include "common/stationlistdlg.h"
#include "platform/messagebox.h"
#include "platform/stringtable.h"
#include "wren/comparedlg.h"
#include "wren/linkdlg.h"
#include "wren/mainframe.h"
#include "wren/strings.h"
#include "wren/wrendoc.h"
#include "wren/wrenview.h"

#include <QTreeWidget>

namespace wren {

void CWrenView::OnInvCompare()
{
    CMainFrame& frame = *m_pMainFrame;
    CReadStationDlg stationDlg(kReadStationDialog, frame.m_Stations);
    if (stationDlg.DoModal() != IDOK)
        return;
    // Stored in the frame before the read starts, and left there afterwards.
    frame.m_nRWStation = stationDlg.m_nStation;
    CProgressDlg& progress = *frame.m_pProgressDlg;
    progress.m_strOperation = LoadString(IDS_READ_PARAMETERS);
    progress.UpdateData(FALSE);
    progress.Place(this);
    if (!progress.isVisible())
        progress.ShowWindow(true);
    // Raised only for the length of the read and lowered before the result is looked at, so a
    // failed read does not leave it set.
    frame.m_bCompare = 1;
    const int read = frame.ReadAllParameters();
    frame.m_bCompare = 0;
    // Hidden on both outcomes, before the error message or the result window appears.
    progress.ShowWindow(false);
    if (!read) {
        AfxMessageBox(frame.m_strError, MB_OK);
        return;
    }
    // The window is created once and then reused; a later comparison runs its set-up again to show
    // the new result.
    if (m_pCompareDlg->IsCreated())
        m_pCompareDlg->OnInitDialog();
    else
        m_pCompareDlg->Create(this);
    // Centres the dialog on the frame: with the frame's centre at (800, 500), a dialog of 600 x
    // 400 has its own at (299, 199) and moves to (501, 301).
    m_pCompareDlg->move(frame.frameGeometry().center() - m_pCompareDlg->rect().center());
    m_pCompareDlg->showNormal();
}

void CWrenView::OnFileClose()
{
    // A save that did not happen keeps the project open.
    if (!m_pDoc->SaveModified())
        return;
    CMainFrame& frame = *m_pMainFrame;
    // From here on only the local frame reference may be used, because the view's members are
    // gone.
    frame.DestroyChildFrame(frame.MDIGetActive()); // this view goes with it
    frame.Tree()->clear();
    frame.m_strProjectPath.clear();
    frame.m_strModel.clear();
    frame.SetPaneText(CMainFrame::PaneModel, QString());
    frame.SetPaneText(CMainFrame::PaneFileName, QString());
}

void CWrenView::OnInvConnect()
{
    CLinkDlg dlg(*m_pMainFrame);
    dlg.DoModal();
}

} // namespace wren
