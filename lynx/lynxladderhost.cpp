#include "lynx/lynxladderhost.h"
#include "common/progressdlg.h"
#include "lynx/lynxdoc.h"
#include "lynx/mainframe.h"
#include "lynx/plcframe.h"

namespace lynx {

LynxLadderHost::LynxLadderHost(CMainFrame* frame)
    : m_frame(frame)
{
}

LadderProgram* LynxLadderHost::LadderDocument() const { return m_frame->m_Context.m_pCurrentDoc; }

void LynxLadderHost::SetDocumentModified()
{
    if (CLynxDoc* doc = m_frame->m_Context.m_pCurrentDoc)
        doc->SetModifiedFlag();
}

bool LynxLadderHost::LadderToolbarsShown() const { return m_frame->m_bPlcToolbars != 0; }

void LynxLadderHost::ShowLadderToolbars(bool show) { m_frame->ShowLadderToolbars(show); }

void LynxLadderHost::LadderViewPainted()
{
    CProgressDlg* progress = m_frame->m_pProgressDlg.get();
    if (!m_frame->m_bTransferring && !m_frame->m_bPlcPasswordOk && progress && progress->isVisible())
        progress->ShowWindow(false);
}

QWidget* LynxLadderHost::MainWindow() const { return m_frame; }

bool LynxLadderHost::CheckDoubleCoils() { return m_frame->CheckDoubleCoils() != 0; }

bool LynxLadderHost::IsLinked() const { return m_frame->m_bLinked != 0; }

bool LynxLadderHost::IsTransferring() const { return m_frame->m_bTransferring || m_frame->m_bPlcPasswordOk; }

void LynxLadderHost::SetPlcStateText(const QString& text) { m_frame->SetPaneText(CMainFrame::PaneStatus, text); }

FrequencyLimits LynxLadderHost::SimulatorFrequencyLimits() const
{
    const CLynxDoc* doc = m_frame->m_Context.m_pCurrentDoc;
    return doc ? LynxFrequencyLimits(doc->m_Params) : FrequencyLimits {};
}

int LynxLadderHost::PlcPassword() const { return m_frame->m_nPlcPassword; }

bool LynxLadderHost::IsReadingDrive() const { return m_frame->m_bPlcPasswordOk != 0; }

} // namespace lynx
