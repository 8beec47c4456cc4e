// The main frame's ladder commands, its checks of the document's ladder
// program, and the ladder part of Write: stopping the drive's PLC, the
// download, and starting the PLC again.
#include "common/messagedlg.h"
#include "common/modbus.h"
#include "common/progressdlg.h"
#include "common/stationlist.h"
#include "common/registerruns.h"
#include "ladder/coilcheck.h"
#include "ladder/ladderstrings.h"
#include "ladder/laddertransfer.h"
#include "ladder/plcview.h"
#include "orca/commandids.h"
#include "orca/drivelink.h"
#include "orca/mainframe.h"
#include "orca/orcadoc.h"
#include "orca/parameterframe.h"
#include "orca/parameterview.h"
#include "orca/plcframe.h"
#include "orca/programunit.h"
#include "orca/strings.h"
#include "platform/messagebox.h"
#include "platform/stringtable.h"

#include <QMenu>

#include <algorithm>
#include <chrono>
#include <map>
#include <thread>

namespace orca {

namespace {
constexpr int kRunSourcePlc = 3;
constexpr auto kBroadcastPause = std::chrono::milliseconds(100);

// One register write with function 06, sent at once or after the pause of
// Transact; station 0 is a broadcast followed by a pause. *outcome, where
// given, what the write did.
int WriteOne(CDriveSerial* port, int station, int reg, int value, bool direct, WriteOutcome* outcome = nullptr)
{
    if (outcome)
        *outcome = WriteOutcome::NotSent;
    if (!port)
        return ERR_TIMEOUT;
    if (station == 0) {
        BYTE request[8];
        CDriveLink::BuildWriteRequest(station, reg, value, request);
        port->Write(request, 8, nullptr, nullptr, 800);
        std::this_thread::sleep_for(kBroadcastPause);
        return ERR_NONE;
    }
    return WriteRegister(*port, station, reg, value, direct ? SendPause::None : SendPause::Pause, outcome);
}

// The Operation menu's Write to Copy Module, as against the Edit menu's
// Cut of the same id: the menu item whose menu has no Copy.
bool IsCopyModuleItem(const QAction* action)
{
    const auto* menu = action ? qobject_cast<const QMenu*>(action->parent()) : nullptr;
    if (!menu)
        return false;
    const QList<QAction*> items = menu->actions();
    return std::none_of(items.begin(), items.end(), [](const QAction* item) { return ::CommandId(item) == ID_EDIT_COPY; });
}
// A command the parameter view shares with the ladder view.
void RunParameterCommand(CParameterView* view, UINT id)
{
    switch (id) {
    case ID_COPY_MODULE_WRITE: view->OnOperationCopyModuleWrite(); break;
    case ID_FILE_PRINT: view->OnFilePrint(); break;
    case ID_FILE_PRINT_PREVIEW: view->OnFilePrintPreview(); break;
    default: break;
    }
}
} // namespace

void CMainFrame::RegisterLadderCommands()
{
    const auto ladderView = [this]() -> CPlcView* { return m_pPlcFrame ? m_pPlcFrame->GetActiveView() : nullptr; };
    // Write to Copy Module shares its id with Cut, and Print and Print
    // Preview are both views' own: they belong to the parameter view while
    // that one is shown.
    const auto parameterView = [this](UINT id) -> CParameterView* {
        const bool shared = id == ID_COPY_MODULE_WRITE || id == ID_FILE_PRINT || id == ID_FILE_PRINT_PREVIEW;
        return shared && !m_pPlcFrame && m_pParamFrame ? m_pParamFrame->GetActiveView() : nullptr;
    };
    for (const UINT id : OrcaLadderSettings().ids.AllIds()) {
        m_commands->On(
            id,
            [ladderView, parameterView, id] {
                if (CPlcView* view = ladderView())
                    view->OnCmdMsg(id);
                else if (CParameterView* view = parameterView(id))
                    RunParameterCommand(view, id);
            },
            [ladderView, parameterView](CCmdUI* cmdUI) {
                if (cmdUI->m_nID == ID_COPY_MODULE_WRITE && IsCopyModuleItem(cmdUI->m_pAction))
                    cmdUI->Enable(parameterView(cmdUI->m_nID) != nullptr);
                else if (CPlcView* view = ladderView())
                    view->OnUpdateCmdUI(cmdUI);
                else if (cmdUI->m_nID == ID_EDIT_CUT && cmdUI->m_pAction)
                    cmdUI->Enable(FALSE); // Cut (Ctrl+X, Edit menu) never writes to the copy module
                else if (CParameterView* view = parameterView(cmdUI->m_nID); !view)
                    CPlcView::UpdateWithoutView(cmdUI);
            });
    }
    // Stop is taken while a failed request of the link lets input in.
    m_commands->MarkStop(OrcaLadderSettings().ids.stop, StopInput::Stops::Logic);
}

int CMainFrame::CheckDoubleCoils()
{
    const COrcaDoc* doc = m_Context.m_pCurrentDoc;
    if (!doc)
        return 1;
    const QString reused = FindReusedCoil(*doc);
    if (reused.isEmpty())
        return 1;
    MessageBoxWithCaption(FormatString(IDS_COIL_REUSED, reused.toLatin1().constData()), LoadString(IDS_ERROR_CAPTION),
                          MB_OK | MB_ICONINFORMATION);
    return 0;
}

void CMainFrame::MarkUsedBlocks()
{
    if (COrcaDoc* doc = m_Context.m_pCurrentDoc)
        ::MarkUsedBlocks(*doc);
}

void CMainFrame::NoteLogic(int station, LogicSeen seen)
{
    m_Logic.Note(station, seen);
    ShowPlcState();
}

void CMainFrame::ShowPlcState()
{
    // The ladder view adds its simulator and monitor.
    if (m_pPlcFrame) {
        m_pPlcFrame->GetActiveView()->ShowPlcState();
        return;
    }
    const std::optional<bool> running = m_Logic.State(m_bLinked ? m_Stations : std::vector<int> {});
    SetPaneText(PaneStatus, running ? LoadString(*running ? IDS_RUN : IDS_STOP) : QString());
}

BOOL CMainFrame::CheckLadderForWrite()
{
    COrcaDoc* doc = m_Context.m_pCurrentDoc;
    if (!doc)
        return FALSE;
    MarkUsedBlocks();
    if (!CheckDoubleCoils())
        return FALSE;
    if (const QString refusal = ProgramRefusal(*doc); !refusal.isEmpty()) {
        AfxMessageBox(refusal, MB_OK);
        return FALSE;
    }
    return TRUE;
}

int CMainFrame::ReadPlcRunning(int station, bool* running)
{
    int state = 0;
    const int result = ReadOne(station, kPlcRunStateRegister, &state, SendPause::None);
    if (result == ERR_NONE)
        *running = state == 1;
    NoteLogic(station, SeenInRunState(result == ERR_NONE ? std::optional<bool>(*running) : std::nullopt));
    return result;
}

BOOL CMainFrame::WriteLadderToDrive(const StationTarget& target)
{
    COrcaDoc* doc = m_Context.m_pCurrentDoc;
    if (!doc)
        return FALSE;
    const int station = target.station;
    const auto failed = [this, station](const QString& why) {
        m_strError = AboutStation(station, why);
        return FALSE;
    };
    // Each running PLC is stopped by its own station, a broadcast's too,
    // so that each can be started again.
    for (const int running : target.runningPlcs) {
        m_bPlcWasRunning = 1;
        WriteOutcome stopped = WriteOutcome::NotSent;
        if (const int result = WriteOne(m_pPort.get(), running, kPlcRunStateRegister, 0, true, &stopped)) {
            m_strError = AboutStation(running, ExchangeFailureText(result));
            // A stop whose outcome is unknown may have been taken.
            if (stopped == WriteOutcome::Unknown)
                m_strError += u'\n'
                              + FormatString(IDS_PLC_MAYBE_STOPPED, FormatStationList({running}).toUtf8().constData());
            return FALSE;
        }
        m_PlcStoppedStations.push_back(running);
        NoteLogic(running, LogicSeen::Stopped); // its stop was answered
    }
    if (!WriteUnitFirst(target))
        return FALSE;
    // The load clears the drive's program: after its frame was answered, a
    // stop leaves the drive without a whole one; the load's own failure may
    // have left the old one, and the last frame's lost answer the new one.
    const auto leftIncomplete = [this, station, &failed](const QString& why,
                                                         unsigned incomplete = IDS_PROGRAM_INCOMPLETE) {
        failed(why);
        m_strError += u'\n' + FormatString(incomplete, StationName(station).toUtf8().constData());
        return FALSE;
    };
    if (WriteOne(m_pPort.get(), station, kPlcProgramLoadRegister, 1, false) != ERR_NONE)
        return leftIncomplete(LoadString(IDS_COMM_ERROR), IDS_PROGRAM_MAYBE_INCOMPLETE);
    if (!m_pProgressDlg->isVisible())
        m_pProgressDlg->ShowWindow(true);
    bool lastFrameUnanswered = false;
    if (!doc->DownloadLadder(*this, station, target.settings.freqResolution, &lastFrameUnanswered)) {
        m_pProgressDlg->ShowWindow(false);
        return leftIncomplete(doc->m_strError,
                              lastFrameUnanswered ? IDS_PROGRAM_LAST_FRAME_LOST : IDS_PROGRAM_INCOMPLETE);
    }
    return TRUE;
}

QStringList CMainFrame::SortStoppedPlcs(const std::vector<int>& holding, const std::vector<int>& programOnly,
                                        const std::vector<int>& unread, std::vector<int>* offered)
{
    const auto among = [](const std::vector<int>& stations, int station) {
        return std::find(stations.begin(), stations.end(), station) != stations.end();
    };
    std::vector<int> wentWhole;
    std::vector<int> notDone;
    std::vector<int> notReadBack;
    std::map<int, std::vector<int>> byRunSource; // holding the program, not run by it: by their 00-02
    QStringList failures;
    for (const int station : m_PlcStoppedStations) {
        if (among(holding, station)) {
            // Offered only where the PLC can run the drive: the Write may
            // have moved 00-02, so it is read as the drive holds it now.
            int source = 0;
            if (const int result = ReadOne(station, kRunSourceRegister, &source, SendPause::None)) {
                failures << AboutStation(station, ExchangeFailureText(result));
                notReadBack.push_back(station);
                continue;
            }
            FollowWrittenSetting(station, kRunSourceRegister, source);
            (source == kRunSourcePlc ? *offered : byRunSource[source]).push_back(station);
        } else {
            (among(programOnly, station) ? wentWhole : among(unread, station) ? notReadBack : notDone).push_back(station);
        }
    }
    // Offered once; whatever the answer, no later command goes by this Write.
    m_bPlcWasRunning = 0;
    m_PlcStoppedStations.clear();
    const auto line = [](unsigned id, const std::vector<int>& stations) {
        return FormatString(id, FormatStationList(stations).toUtf8().constData());
    };
    QStringList lines;
    if (!wentWhole.empty())
        lines << line(IDS_PLC_KEPT_STOPPED, wentWhole);
    if (!notDone.empty())
        lines << line(IDS_PLC_LEFT_STOPPED, notDone);
    lines << failures;
    if (!notReadBack.empty())
        lines << line(IDS_PLC_NOT_READ_BACK, notReadBack);
    for (const auto& [source, stations] : byRunSource)
        lines << FormatString(IDS_PLC_NOT_RUN_SOURCE, source, FormatStationList(stations).toUtf8().constData());
    return lines;
}

QString CMainFrame::RestartStoppedPlcs(const std::vector<int>& offered)
{
    if (offered.empty() || !m_Context.m_pCurrentDoc)
        return QString();
    // Cancel keeps them stopped, as the question says.
    if (!AskOkCancel(LoadString(IDS_SET_RUNNING) + u'\n'
                     + FormatString(IDS_PLC_STOPPED_STATIONS, FormatStationList(offered).toUtf8().constData())))
        return QString();
    QStringList failures;
    QStringList mayRun;
    for (size_t i = 0; i < offered.size(); ++i) {
        // With the ladder view shown, its Run starts the last station's
        // logic together with the online monitor.
        const bool throughView = m_pPlcFrame && i + 1 == offered.size();
        bool startLost = false;
        if (const QString why = RestartPlc(offered[i], throughView, &startLost); !why.isEmpty())
            (startLost ? mayRun : failures).append(why);
    }
    if (!failures.isEmpty())
        failures.prepend(LoadString(IDS_PLC_NOT_STARTED));
    return (failures + mayRun).join(u'\n');
}

QString CMainFrame::RestartPlc(int station, bool throughLadderView, bool* startLost)
{
    const auto failed = [station](int result) {
        return AboutStation(station, SendResultText(result == kWrongReply ? int(ERR_DATA) : result));
    };
    int source = 0;
    if (const int result = ReadOne(station, kRunSourceRegister, &source, SendPause::None))
        return failed(result);
    if (source != kRunSourcePlc)
        return FormatString(IDS_NOT_PLC_MODE, station);
    if (throughLadderView) {
        // The monitor says itself why it could not start, and that the
        // logic may run where the start's answer was lost.
        if (m_pPlcFrame->GetActiveView()->RunOnStation(station))
            return QString();
        *startLost = m_Logic.mayRun.contains(station);
        return *startLost ? QString() : FormatString(IDS_STATION_NO, station);
    }
    // Started, or a start whose answer was lost and may have been taken: the
    // station's logic runs unwatched (the Write's stop had forgotten it).
    WriteOutcome started = WriteOutcome::NotSent;
    const int result = WriteOne(m_pPort.get(), station, kPlcRunStateRegister, 1, true, &started);
    *startLost = result != ERR_NONE && started == WriteOutcome::Unknown;
    if (result == ERR_NONE || *startLost)
        NoteLogic(station, LogicSeen::MayRun);
    if (result == ERR_NONE)
        return QString();
    if (!*startLost)
        return failed(result);
    return failed(result) + u'\n' + FormatString(IDS_LADDER_START_NOT_ANSWERED, station);
}

} // namespace orca
