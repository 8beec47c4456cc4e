/*
 * Answers what the shared ladder view asks from the main frame's own members and passes its
 * requests back to the frame. The host keeps only the frame pointer, so a call sees the link,
 * project and transfer state of that moment. The frame is used unchecked and must outlive the
 * host; its current document may be null, which the methods that read from it allow for.
 */
#include "lynx/lynxladderhost.h"
#include "common/progressdlg.h"
#include "common/stationlist.h"
#include "common/stationlistdlg.h"
#include "ladder/plcview.h"
#include "lynx/lynxapp.h"
#include "lynx/lynxdoc.h"
#include "lynx/mainframe.h"
#include "lynx/plcframe.h"

namespace lynx {

// The frame creates a host in its own initializer list, while still under construction, so the
// pointer may only be stored here.
LynxLadderHost::LynxLadderHost(CMainFrame* frame)
    : m_frame(frame)
{
}

LadderProgram* LynxLadderHost::LadderDocument() const { return m_frame->m_Context.m_pCurrentDoc; }

void LynxLadderHost::SetDocumentModified()
{
    // Without a project nothing is marked, but the frame is still told.
    if (CLynxDoc* doc = m_frame->m_Context.m_pCurrentDoc)
        doc->SetModifiedFlag();
    // The blocks' set values are group 14's.
    m_frame->ShowProgramSetValues();
}

bool LynxLadderHost::LadderToolbarsShown() const { return m_frame->m_bPlcToolbars != 0; }

void LynxLadderHost::ShowLadderToolbars(bool show) { m_frame->ShowLadderToolbars(show); }

void LynxLadderHost::LadderViewPainted()
{
    // Either flag keeps the window up: a read may have only m_bPlcPasswordOk set.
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

CDriveSerial* LynxLadderHost::LinkPort() const { return &g_DriveSerial; }

std::vector<int> LynxLadderHost::LinkedStations() const { return m_frame->m_Stations; }

bool LynxLadderHost::SelectStation(int* station, int offered, const QString& note)
{
    CStationSelectDlg dialog(CMainFrame::kStationDialog, m_frame->m_Stations, m_frame);
    dialog.m_nOffered = offered;
    dialog.m_strNote = note;
    // On Cancel *station keeps the caller's value.
    if (dialog.DoModal() != IDOK)
        return false;
    *station = dialog.m_nStation;
    return true;
}

void LynxLadderHost::ShowMonitoredStation(int station)
{
    // Station 0 means none is monitored: the pane returns to the linked stations, or to an empty
    // value when offline. Station 5 shows "5".
    const QString list = m_frame->m_bLinked ? FormatStationList(m_frame->m_Stations) : QString();
    m_frame->SetPaneText(CMainFrame::PaneStation, station ? QString::number(station) : list);
}

bool LynxLadderHost::ReadForMonitor(int station)
{
    CPlcFrame* plc = m_frame->GetPlcFrame();
    return m_frame->ReadForMonitor(station, plc ? plc->GetActiveView() : static_cast<QWidget*>(m_frame)) != 0;
}

void LynxLadderHost::DropLink() { m_frame->DropLink(); }

const LogicKnown& LynxLadderHost::Logic() const { return m_frame->m_Logic; }

void LynxLadderHost::NoteLogic(int station, LogicSeen seen) { m_frame->NoteLogic(station, seen); }

// Kept as text, so a code the table lacks leaves an empty string.
void LynxLadderHost::SetDriveFault(int code) { m_frame->m_strFault = CMainFrame::FaultTextFromCode(code); }

QString LynxLadderHost::DriveFaultText() const { return m_frame->m_strFault; }

} // namespace lynx
