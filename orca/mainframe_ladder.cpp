// The main frame's ladder commands, its checks of the document's ladder
// program, and the ladder part of Write: stopping the drive's PLC, the
// download, and starting the PLC again.
#include "common/messagedlg.h"
#include "common/modbus.h"
#include "common/progressdlg.h"
#include "common/registerruns.h"
#include "ladder/coilcheck.h"
#include "ladder/laddertransfer.h"
#include "ladder/plcview.h"
#include "orca/commandids.h"
#include "orca/mainframe.h"
#include "orca/orcadoc.h"
#include "orca/parameterframe.h"
#include "orca/parameterview.h"
#include "orca/plcframe.h"
#include "orca/strings.h"
#include "platform/messagebox.h"
#include "platform/stringtable.h"

#include <QMenu>

#include <algorithm>
#include <chrono>
#include <thread>

namespace orca {

namespace {
constexpr int kPlcRunState = 0xA600;   // 1 running, 0 stopped
constexpr int kPlcProgramLoad = 0xA601; // 1 before a download
constexpr int kRunSourceRegister = 0x0002; // 00-02
constexpr int kRunSourcePlc = 3;
constexpr auto kBroadcastPause = std::chrono::milliseconds(100);

// One register read with function 03, sent at once: ERR_NONE, a send
// result or kWrongReply.
int ReadDirect(CDriveSerial* port, int station, int reg, int* value)
{
    if (!port)
        return ERR_TIMEOUT;
    std::vector<std::uint16_t> words;
    if (const int result = ReadRegisterRun(*port, station, reg, 1, SendPause::None, &words))
        return result;
    *value = words.front();
    return ERR_NONE;
}

// One register write with function 06, sent at once or after the pause of
// Transact; station 0 is a broadcast followed by a pause.
int WriteOne(CDriveSerial* port, int station, int reg, int value, bool direct)
{
    if (!port)
        return ERR_TIMEOUT;
    BYTE request[8];
    CDriveLink::BuildWriteRequest(station, reg, value, request);
    if (station == 0) {
        port->Write(request, 8, nullptr, nullptr, 800);
        std::this_thread::sleep_for(kBroadcastPause);
        return ERR_NONE;
    }
    BYTE reply[kWriteReplyLength] = {};
    const int result = direct ? port->CommandSend(request, 8, reply, kWriteReplyLength)
                              : port->Transact(request, 8, reply, kWriteReplyLength);
    if (result != ERR_NONE)
        return result;
    return IsWriteEcho(request, reply) ? ERR_NONE : kWrongReply;
}

bool Ask(unsigned question)
{
    CMessageDlg dialog;
    dialog.m_strText = LoadString(question);
    return dialog.DoModal() == IDOK;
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
                else
                    cmdUI->Enable(parameterView(cmdUI->m_nID) != nullptr);
            });
    }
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

BOOL CMainFrame::CheckLadderForWrite()
{
    COrcaDoc* doc = m_Context.m_pCurrentDoc;
    if (!doc)
        return FALSE;
    MarkUsedBlocks();
    if (!CheckDoubleCoils())
        return FALSE;
    if (const QString refusal =
            LadderTransfer::CheckProgram(*doc, OrcaLadderTransferSettings(), LadderFrequencyDecimals());
        !refusal.isEmpty()) {
        AfxMessageBox(refusal, MB_OK);
        return FALSE;
    }
    return TRUE;
}

int CMainFrame::WriteLadderToDrive(const std::vector<int>& stations)
{
    const auto refuse = [this] {
        m_bTransferring = 0;
        return 0;
    };
    COrcaDoc* doc = m_Context.m_pCurrentDoc;
    if (!doc)
        return refuse();
    const auto failed = [this, &refuse](int result) {
        AfxMessageBox(result == kWrongReply ? LoadString(IDS_COMM_ERROR) : SendResultText(result), MB_OK);
        return refuse();
    };
    bool asked = false;
    for (const int station : stations) {
        m_nRWStation = m_nStation = station;
        // Nobody answers a broadcast: its PLCs are neither read nor stopped.
        if (station != 0) {
            int state = 0;
            if (const int result = ReadDirect(m_pPort.get(), station, kPlcRunState, &state))
                return failed(result);
            if (state == 1) {
                if (!Ask(IDS_PLC_RUNNING_STOP_FIRST))
                    return refuse();
                m_bPlcWasRunning = 1;
                if (const int result = WriteOne(m_pPort.get(), station, kPlcRunState, 0, true))
                    return failed(result);
                m_PlcStoppedStations.push_back(station);
            }
        }
        if (!asked) {
            asked = true;
            if (!Ask(IDS_DATA_MAY_BE_LOST))
                return refuse();
        }
        if (WriteOne(m_pPort.get(), station, kPlcProgramLoad, 1, false) != ERR_NONE) {
            AfxMessageBox(IDS_COMM_ERROR, MB_OK);
            return refuse();
        }
        if (!m_pProgressDlg->isVisible())
            m_pProgressDlg->ShowWindow(true);
        if (!doc->DownloadLadder(*this)) {
            m_pProgressDlg->ShowWindow(false);
            AfxMessageBox(doc->m_strError, MB_OK);
            return refuse();
        }
    }
    return 1;
}

BOOL CMainFrame::RestartStoppedPlcs()
{
    COrcaDoc* doc = m_Context.m_pCurrentDoc;
    if (!doc || !Ask(IDS_SET_RUNNING))
        return TRUE;
    const auto failed = [doc](int result) {
        doc->m_strError = SendResultText(result == kWrongReply ? int(ERR_DATA) : result);
        AfxMessageBox(doc->m_strError, MB_OK);
        return FALSE;
    };
    for (size_t i = 0; i < m_PlcStoppedStations.size(); ++i) {
        const int station = m_PlcStoppedStations[i];
        m_nStation = station;
        int source = 0;
        if (const int result = ReadDirect(m_pPort.get(), station, kRunSourceRegister, &source))
            return failed(result);
        if (source != kRunSourcePlc) {
            CErrorDlg error;
            error.m_strText = FormatString(IDS_NOT_PLC_MODE, station);
            error.DoModal();
            return FALSE;
        }
        // With the ladder view shown, its Run starts the last station's
        // logic together with the online monitor.
        if (m_pPlcFrame && i + 1 == m_PlcStoppedStations.size()) {
            m_pPlcFrame->GetActiveView()->OnOperationRun();
            continue;
        }
        if (const int result = WriteOne(m_pPort.get(), station, kPlcRunState, 1, true))
            return failed(result);
    }
    return TRUE;
}

} // namespace orca
