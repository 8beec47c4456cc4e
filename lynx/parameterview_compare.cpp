// The parameter list's Compare: the drive's values beside the project's,
// and the window that lists the differences.
#include "common/progressdlg.h"
#include "common/stationlistdlg.h"
#include "lynx/comparedlg.h"
#include "lynx/lynxdoc.h"
#include "lynx/mainframe.h"
#include "lynx/parameterview.h"
#include "platform/messagebox.h"

namespace lynx {

// Does nothing further when the station dialog is left without OK. A failed read shows the
// document's transfer error and leaves any earlier compare window as it was.
void CParameterView::OnOperationCompare(CMainFrame& frame)
{
    CStationSelectDlg stationDlg(CMainFrame::kStationDialog, frame.m_Stations);
    if (stationDlg.DoModal() != IDOK)
        return;
    CProgressDlg& progress = *frame.m_pProgressDlg;
    progress.Place(&frame);
    progress.ShowWindow(true);
    // The flag is set for the duration of the read only; it is cleared before the result is
    // tested, so a failed read does not leave it on.
    frame.m_bCompare = 1;
    const int read = m_pDoc->ReadAllParameters(frame, stationDlg.m_nStation);
    frame.m_bCompare = 0;
    progress.ShowWindow(false);
    if (!read) {
        AfxMessageBox(m_pDoc->m_strXferError, MB_OK);
        return;
    }
    if (!m_pCompareDlg) {
        m_pCompareDlg = new CCompareDlg(&frame, this);
        m_pCompareDlg->Create(this);
    } else {
        // The kept window is initialized again instead of being created a second time.
        m_pCompareDlg->OnInitDialog();
    }
    m_pCompareDlg->move(frame.frameGeometry().center() - m_pCompareDlg->rect().center());
    m_pCompareDlg->showNormal();
}

} // namespace lynx
