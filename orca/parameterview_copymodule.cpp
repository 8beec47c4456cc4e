// The parameter view's copy-module commands.
#include "common/progressdlg.h"
#include "monitor/copymoduledlg.h"
#include "monitor/copymodulelink.h"
#include "orca/copyimage.h"
#include "orca/copymodulecomparedlg.h"
#include "orca/mainframe.h"
#include "orca/orcadoc.h"
#include "orca/parameterview.h"
#include "orca/selgroupdlg.h"
#include "orca/strings.h"
#include "orca/valuerules.h"
#include "platform/messagebox.h"
#include "platform/stringtable.h"
#include "platform/userpresence.h"

namespace orca {

namespace {
// Carries the project's parameter values to a copy module and back, behind the view's two
// copy-module commands. A write turns the document's values into m_CopyImage, opens the port,
// connects and sends the groups; a read fills m_CopyReadImage and shows it in the compare window.
// Both hold a CCopyModuleLink in m_pCopyLink while frames pass, report through the main frame's
// progress dialog and drop the link in EndCopyTransfer. The port and its name belong to the main
// frame, so they outlast a command.
constexpr int kProgressRange = 25;
constexpr int kProgressClosing = 24; // before the closing frames
} // namespace

// Gathers the values group by group in table order, up to the smaller of the image's group count
// and the table's, so a short table is never indexed past its end.
BOOL CParameterView::BuildCopyModuleImage()
{
    std::vector<std::vector<QString>> groupValues;
    for (int g = 0; g < kCopyImageGroups && g < int(m_pDoc->m_Params.size()); ++g) {
        std::vector<QString>& values = groupValues.emplace_back();
        for (const ParamEntry& entry : m_pDoc->m_Params[size_t(g)].entries)
            values.push_back(entry.value);
    }
    // The module passes the set on to drives: what their pages refuse stays out.
    QString error;
    const OrcaValueRules rules = ProjectValueRules(*m_pMainFrame, m_pDoc->m_Params);
    // The orca:: is needed: inside this member the bare name would find the member itself, not the
    // free function that fills the image.
    if (!orca::BuildCopyModuleImage(groupValues, &m_pDoc->m_CopyImage, &error, m_pMainFrame->m_pValueRule, &rules,
                                    &m_pDoc->m_Params)) {
        AfxMessageBox(error, MB_OK);
        return FALSE;
    }
    return TRUE;
}

void CParameterView::ShowCopyProgress(const QString& operation)
{
    CProgressDlg& progress = *m_pMainFrame->m_pProgressDlg;
    progress.Place(this); // a visible window only gets the focus
    // Shown and activated only when hidden, so a second transfer reuses the same dialog with its
    // position set back to 0.
    if (!progress.isVisible()) {
        progress.ShowWindow(true);
        UserPresence::Activate(&progress);
    }
    progress.m_strOperation = operation;
    progress.SetRange(kProgressRange);
    progress.SetPos(0);
    progress.UpdateData(FALSE);
}

void CParameterView::EndCopyTransfer()
{
    m_pCopyLink.reset();
    m_pMainFrame->m_pProgressDlg->ShowWindow(false);
}

void CParameterView::OnOperationCopyModuleWrite()
{
    CCopyModuleDlg dlg;
    if (dlg.DoModal() != IDOK)
        return;
    CMainFrame& frame = *m_pMainFrame;
    if (!CCopyModuleLink::OpenPort(frame.m_CopyPort, dlg.m_strPort))
        return;
    // Kept as soon as the port opens, before the image is built, so a read can use this port even
    // when the write stops below.
    frame.m_strCopyPort = dlg.m_strPort;
    // A project value the module cannot hold stops the write before any frame.
    if (!BuildCopyModuleImage())
        return;
    m_pCopyLink =
        std::make_unique<CCopyModuleLink>(dlg.m_nGroup, frame.m_CopyPort, m_pDoc->m_CopyImage, m_pDoc->m_CopyReadImage);
    // The progress dialog is not up yet, so a failed connect has only the link to drop.
    if (!m_pCopyLink->Connect()) {
        m_pCopyLink.reset();
        return;
    }
    ShowCopyProgress(FormatString(IDS_COPY_WRITE_GROUP, dlg.m_nGroup));
    const bool written = WriteCopyModuleGroups(dlg.m_strName);
    // Runs on success and failure alike, and before the message box, so the progress dialog is
    // gone when the user answers.
    EndCopyTransfer();
    if (written)
        AfxMessageBox(IDS_WRITE_SUCCESS, MB_OK);
}

// Sends the name, then the groups, then the closing frames; the && keeps EndSession from running
// after a failed FinishWrite.
bool CParameterView::WriteCopyModuleGroups(const QString& name)
{
    CProgressDlg& progress = *m_pMainFrame->m_pProgressDlg;
    if (!m_pCopyLink->WriteName(name))
        return false;
    for (int g = 0; g < kCopyImageGroups; ++g) {
        // A group without slots sends no frame and leaves the bar where it was; otherwise group 0
        // shows as position 1, group 1 as 2.
        if (CopyModuleSlots(g) == 0)
            continue;
        progress.SetPos(g + 1);
        if (!m_pCopyLink->WriteGroup(g))
            return false;
    }
    progress.SetPos(kProgressClosing);
    return m_pCopyLink->FinishWrite() && m_pCopyLink->EndSession();
}

void CParameterView::OnOperationCopyModuleRead()
{
    CMainFrame& frame = *m_pMainFrame;
    CSelGroupDlg dlg;
    dlg.m_strPort = frame.m_strCopyPort;
    if (dlg.DoModal() != IDOK)
        return;
    // The port a write left open serves the read, unless another is chosen.
    if (!frame.m_CopyPort.IsOpen() || dlg.m_strPort != frame.m_strCopyPort) {
        if (!CCopyModuleLink::OpenPort(frame.m_CopyPort, dlg.m_strPort))
            return;
        frame.m_strCopyPort = dlg.m_strPort;
    }
    m_pCopyLink =
        std::make_unique<CCopyModuleLink>(dlg.m_nGroup, frame.m_CopyPort, m_pDoc->m_CopyImage, m_pDoc->m_CopyReadImage);
    ShowCopyProgress(FormatString(IDS_COPY_READ_GROUP, dlg.m_nGroup));
    // Emptied before the first frame, so values of an earlier read cannot mix with this one's.
    m_pDoc->m_CopyReadImage.clear();
    const bool read = ReadCopyModuleGroups();
    EndCopyTransfer();
    if (read)
        ShowCopyCompare();
}

bool CParameterView::ReadCopyModuleGroups()
{
    CProgressDlg& progress = *m_pMainFrame->m_pProgressDlg;
    QString name; // neither shown nor kept
    if (!m_pCopyLink->ReadName(&name))
        return false;
    // Unlike the write, every group is requested, with no test of its slots.
    for (int g = 0; g < kCopyImageGroups; ++g) {
        progress.SetPos(g + 1);
        if (!m_pCopyLink->ReadGroup(g))
            return false;
    }
    progress.SetPos(kProgressClosing);
    return m_pCopyLink->EndRead();
}

void CParameterView::ShowCopyCompare()
{
    CCopyModuleCompareDlg& compare = *m_pCopyCompareDlg;
    // The window is created once; later reads run OnInitDialog again on the existing one to take
    // in the new values.
    if (compare.IsCreated())
        compare.OnInitDialog();
    else
        compare.Create(this);
    QRect frame = compare.frameGeometry();
    frame.moveCenter(m_pMainFrame->frameGeometry().center());
    compare.move(frame.topLeft());
    compare.showNormal();
}

} // namespace orca
