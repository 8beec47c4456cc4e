// The main frame's Read and Write of the project's ladder program and
// parameters with one drive, their guards (a running PLC, a running motor,
// the parameter lock, repeated coils) and the PLC's restart.
#include "common/messagedlg.h"
#include "common/progressdlg.h"
#include "common/readwritedlg.h"
#include "common/stationlistdlg.h"
#include "ladder/coilcheck.h"
#include "ladder/plcview.h"
#include "ladder/setvalues.h"
#include "lynx/commandids.h"
#include "lynx/lynxdoc.h"
#include "lynx/mainframe.h"
#include "lynx/parameterframe.h"
#include "lynx/parameterview.h"
#include "lynx/plcframe.h"
#include "lynx/registerexchange.h"
#include "lynx/strings.h"
#include "platform/flagscope.h"
#include "platform/messagebox.h"
#include "platform/stringtable.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <functional>

namespace lynx {

namespace {

constexpr int kRunSourceRegister = 0x0002; // 00-02
constexpr int kRunSourcePlc = 3;
constexpr int kStatusRegister = 0x2520;
constexpr int kPlcRunRegister = 0xA600;
constexpr int kProgramLoadRegister = 0xA601;

constexpr ReadWriteDialogTemplate kReadWriteDialog {291, "程序选择", "PLC程序", "INV参数表"};

bool AskOkCancel(unsigned text)
{
    CMessageDlg question;
    question.m_strText = LoadString(text);
    return question.DoModal() == IDOK;
}

// A failure's text in a message box; a declined question has none.
void ShowFailure(const QString& text)
{
    if (!text.isEmpty())
        AfxMessageBox(text, MB_OK);
}

// A transfer of the document under the progress window; a failure hides
// the window and hands on the document's text.
BOOL Transfer(CProgressDlg& progress, const CLynxDoc& doc, const std::function<int()>& transfer, QString* failure)
{
    progress.ShowWindow(true);
    if (transfer())
        return TRUE;
    progress.ShowWindow(false);
    *failure = doc.m_strXferError;
    return FALSE;
}

} // namespace

void CMainFrame::RegisterTransferCommands()
{
    const auto readWrite = [this](CCmdUI* cmdUI) { OnUpdateOperationReadWrite(cmdUI); };
    m_commands->On(ID_OPERATION_READ, [this] { OnOperationRead(); }, readWrite);
    m_commands->On(ID_OPERATION_WRITE, [this] { OnOperationWrite(); }, readWrite);
    m_commands->On(
        ID_OPERATION_COMPARE,
        [this] {
            if (m_pParamFrame)
                m_pParamFrame->GetActiveView()->OnOperationCompare(*this);
        },
        [this](CCmdUI* cmdUI) {
            cmdUI->Enable(m_pParamFrame && m_bLinked && !m_bPlcPasswordOk && !m_bTransferring);
        });
    const auto password = [this](CCmdUI* cmdUI) { OnUpdatePassword(cmdUI); };
    m_commands->On(ID_PASSWORD_SET, [this] { OnPasswordSet(); }, password);
    m_commands->On(ID_PASSWORD_CLEAR, [this] { OnPasswordClear(); }, password);
}

bool CMainFrame::DriveCommandsAllowed() const
{
    if (!m_pPlcFrame && !m_pParamFrame)
        return false;
    if (m_pPlcFrame && m_nShownView == ViewLadder && m_pPlcFrame->GetActiveView()->m_bMonitoring)
        return false;
    return m_bLinked && !m_bPlcPasswordOk && !m_bTransferring;
}

void CMainFrame::OnUpdateOperationReadWrite(CCmdUI* cmdUI) { cmdUI->Enable(DriveCommandsAllowed()); }

void CMainFrame::MarkUsedBlocks()
{
    if (CLynxDoc* doc = m_Context.m_pCurrentDoc)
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
    SetPaneText(PaneStatus, running ? LoadString(*running ? IDS_PLC_STATE_RUN : IDS_PLC_STATE_STOP) : QString());
}

void CMainFrame::InvalidateActiveView()
{
    if (QWidget* view = ActiveView())
        view->update();
    if (m_pPlcFrame)
        m_pPlcFrame->GetActiveView()->viewport()->update();
}

void CMainFrame::OnOperationRead()
{
    CLynxDoc* doc = m_Context.m_pCurrentDoc;
    if (!doc)
        return;
    CPlcView* ladderView = m_pPlcFrame ? m_pPlcFrame->GetActiveView() : nullptr;
    if (ladderView && ladderView->m_bSimulating)
        ladderView->OnOperationSimulator();
    CStationSelectDlg stationDlg(kStationDialog, m_Stations);
    if (stationDlg.DoModal() != IDOK)
        return;
    // The Read's own station: no later command goes by it.
    const int station = stationDlg.m_nStation;
    if (RunTransferChoice(doc, LoadString(IDS_NOTHING_CHOSEN), kReadWriteDialog) != IDOK || !OfferSave())
        return;
    if (ReadDriveIntoDocument(doc, station, this))
        AfxMessageBox(IDS_READ_SUCCESS, MB_OK);
}

BOOL CMainFrame::ReadDriveIntoDocument(CLynxDoc* doc, int station, const QWidget* placeBy)
{
    CPlcView* ladderView = m_pPlcFrame ? m_pPlcFrame->GetActiveView() : nullptr;
    CProgressDlg& progress = *m_pProgressDlg;
    progress.Place(placeBy);
    const FlagScope reading(m_bPlcPasswordOk);
    const auto fail = [&progress, doc] {
        progress.ShowWindow(false);
        ShowFailure(doc->m_strXferError);
        return FALSE;
    };
    // What the drive holds enters the project only once all of it arrived.
    LadderProgram program;
    if (doc->m_bXferLadder && !doc->ReadLadderFromDrive(*this, station, program))
        return fail();
    if (doc->m_bXferParams) {
        if (!progress.isVisible()) {
            progress.ShowWindow(true);
            progress.setFocus();
        }
        // Group 14 goes into the records of the program the project has
        // after the Read.
        if (!doc->ReadAllParameters(*this, station, doc->m_bXferLadder ? &program : doc))
            return fail();
    }
    // The drive's set values as the parameters brought them, before the
    // program's records replace the project's.
    const std::vector<QString> setValues = SetValueTexts(doc->m_Params);
    if (doc->m_bXferLadder) {
        doc->TakeLadderFromDrive(*this, program);
        if (ladderView)
            ladderView->RefreshUsedElements();
    }
    if (doc->m_bXferParams)
        TakeSetValues(setValues, *doc);
    ShowProgramSetValues();
    if (doc->m_bXferParams && m_pParamFrame) {
        for (int group = 0; group < int(doc->m_Params.size()); ++group)
            m_pParamFrame->GetActiveView()->RefreshGroupRows(group);
    }
    doc->SetModifiedFlag(TRUE);
    progress.ShowWindow(false);
    InvalidateActiveView();
    return TRUE;
}

void CMainFrame::ShowProgramSetValues()
{
    CLynxDoc* doc = m_Context.m_pCurrentDoc;
    if (!doc || ShowSetValues(*doc, doc->m_Params).empty())
        return;
    if (m_pParamFrame)
        m_pParamFrame->GetActiveView()->RefreshGroupRows(kSetValueGroup);
}

BOOL CMainFrame::ReadForMonitor(int station, const QWidget* placeBy)
{
    CLynxDoc* doc = m_Context.m_pCurrentDoc;
    if (!doc)
        return FALSE;
    if (RunTransferChoice(doc, LoadString(IDS_NOTHING_CHOSEN), kReadWriteDialog) != IDOK)
        return TRUE;
    // A project that could not be saved is not overwritten by the drive's.
    if (doc->IsModified() && AskOkCancel(IDS_FILE_MODIFIED) && !SaveProject())
        return FALSE;
    return ReadDriveIntoDocument(doc, station, placeBy);
}

void CMainFrame::OnOperationWrite()
{
    CLynxDoc* doc = m_Context.m_pCurrentDoc;
    if (!doc)
        return;
    if (m_pPlcFrame && !m_pPlcFrame->GetActiveView()->CheckNotMonitoring())
        return;
    m_bPlcWasRunning = 0;
    CStationSelectDlg stationDlg(kStationDialog, m_Stations);
    if (stationDlg.DoModal() != IDOK)
        return;
    // The Write's own station: the one the ladder view and later commands
    // go by stays where the user put it.
    WriteTarget target {stationDlg.m_nStation};
    if (RunTransferChoice(doc, LoadString(IDS_NOTHING_CHOSEN), kReadWriteDialog) != IDOK)
        return;
    const bool ladder = doc->m_bXferLadder != 0;
    const bool params = doc->m_bXferParams != 0;

    CProgressDlg& progress = *m_pProgressDlg;
    progress.Place(this);
    m_bTransferring = 1;
    const auto end = [this, &progress] {
        m_bTransferring = 0;
        progress.ShowWindow(false);
    };
    // The whole Write is judged before the first frame that changes the
    // drive: the project, then the drive as it stands, then the questions,
    // then the drive again. A program the drive cannot hold, a value no
    // parameter can take, a drive that does not answer or runs, a declined
    // question: nothing sent.
    if ((ladder && !CheckLadderForWrite()) || (params && !CheckParamsForWrite())
        || !ReadStationForWrite(ladder, params, &target) || !AskForWrite(ladder, params, &target))
        return end();
    // A wrong password stops the Write before the logic is touched.
    if (target.locked && !UnlockParameters(target.station, target.password, true))
        return end();
    QString failure;
    int groupsWhole = 0;
    const bool programWhole = !ladder || WriteLadderToDrive(target, &failure);
    if (!programWhole || (params && !WriteParamsToDrive(target, &failure, &groupsWhole))) {
        end();
        failure = StoppedWriteMessage(target.station, failure, ladder, programWhole, params, groupsWhole);
        if (m_bPlcWasRunning)
            failure += u'\n' + FormatString(IDS_PLC_LEFT_STOPPED, target.station);
        if (target.locked)
            failure += u'\n' + ParameterPasswordNote(IDS_PASSWORD_LIFTED_FOR_WRITE, target.station);
        m_bPlcWasRunning = 0;
        AfxMessageBox(failure, MB_OK);
        return;
    }
    end();
    // One closing message, which also names a logic left stopped and why.
    QString closing = LoadString(IDS_WRITE_DONE);
    // The password the user lifted for the Write stays lifted.
    if (target.locked)
        closing += u'\n' + ParameterPasswordNote(IDS_PASSWORD_LIFTED_WRITTEN, target.station);
    if (m_bPlcWasRunning) {
        if (const QString notStarted = RestartPlc(target.station); !notStarted.isEmpty())
            closing += u'\n' + notStarted;
        m_bPlcWasRunning = 0;
    }
    InvalidateActiveView();
    AfxMessageBox(closing, MB_OK);
}

BOOL CMainFrame::CheckLadderForWrite()
{
    CLynxDoc* doc = m_Context.m_pCurrentDoc;
    if (!doc)
        return FALSE;
    MarkUsedBlocks();
    if (!CheckDoubleCoils())
        return FALSE;
    if (const QString refusal = LadderTransfer::CheckProgram(*doc, LynxLadderTransferSettings()); !refusal.isEmpty()) {
        AfxMessageBox(refusal, MB_OK);
        return FALSE;
    }
    return TRUE;
}

BOOL CMainFrame::CheckParamsForWrite()
{
    CLynxDoc* doc = m_Context.m_pCurrentDoc;
    if (!doc)
        return FALSE;
    if (!doc->CheckParameters(*this)) {
        AfxMessageBox(doc->m_strXferError, MB_OK);
        return FALSE;
    }
    return TRUE;
}

BOOL CMainFrame::ReadStationForWrite(bool ladder, bool params, WriteTarget* target)
{
    const int station = target->station;
    if (ladder) {
        int state = 0;
        const int result = ReadDriveRegister(station, kPlcRunRegister, &state);
        target->plcRunning = result == ERR_NONE && state == 1;
        NoteLogic(station, SeenInRunState(result == ERR_NONE ? std::optional<bool>(target->plcRunning) : std::nullopt));
        if (result != ERR_NONE) {
            ShowExchangeFailure(result, IDS_COMM_ERROR);
            return FALSE;
        }
    }
    if (params) {
        int status = 0;
        if (!ReadDriveRegisterShown(station, kStatusRegister, &status))
            return FALSE;
        if (status & 1) {
            AfxMessageBox(IDS_INV_RUNNING, MB_OK);
            return FALSE;
        }
        int locked = 0;
        if (!ReadPasswordLock(station, &locked))
            return FALSE;
        target->locked = locked != 0;
    }
    return TRUE;
}

BOOL CMainFrame::AskForWrite(bool ladder, bool params, WriteTarget* target)
{
    // The drive may change while a question shows: after the last one it is
    // read again, and the frames go by that read. A logic started or a lock
    // set meanwhile is asked about, and the drive read once more.
    bool stopAgreed = false;
    bool passwordGiven = false;
    bool dataAsked = false;
    for (;;) {
        if (target->plcRunning && !stopAgreed) {
            if (!AskOkCancel(IDS_PLC_RUNNING_STOP_FIRST))
                return FALSE;
            stopAgreed = true;
        }
        if (target->locked && !passwordGiven) {
            if (!AskParameterPassword(&target->password))
                return FALSE;
            passwordGiven = true;
        }
        // Once, whatever parts are written.
        if (!dataAsked && !AskOkCancel(IDS_DATA_MAY_BE_LOST))
            return FALSE;
        dataAsked = true;
        if (!ReadStationForWrite(ladder, params, target))
            return FALSE;
        if ((!target->plcRunning || stopAgreed) && (!target->locked || passwordGiven))
            return TRUE;
    }
}

BOOL CMainFrame::WriteLadderToDrive(const WriteTarget& target, QString* failure)
{
    CLynxDoc* doc = m_Context.m_pCurrentDoc;
    if (!doc)
        return FALSE;
    const int station = target.station;
    if (target.plcRunning) {
        WriteOutcome stopped = WriteOutcome::NotSent;
        if (const int result = WriteDriveRegister(station, kPlcRunRegister, 0, SendPause::None, &stopped)) {
            *failure = ExchangeFailureText(result, IDS_COMM_ERROR);
            // A stop whose outcome is unknown may have been taken.
            if (stopped == WriteOutcome::Unknown)
                *failure += u'\n' + FormatString(IDS_PLC_MAYBE_STOPPED, station);
            return FALSE;
        }
        m_bPlcWasRunning = 1;
        NoteLogic(station, LogicSeen::Stopped); // its stop was answered
    }
    if (const int result = WriteDriveRegister(station, kProgramLoadRegister, 1, SendPause::Pause)) {
        *failure = ExchangeFailureText(result, IDS_COMM_ERROR);
        return FALSE;
    }
    return Transfer(*m_pProgressDlg, *doc, [&] { return doc->DownloadLadder(*this, station); }, failure);
}

BOOL CMainFrame::WriteParamsToDrive(const WriteTarget& target, QString* failure, int* whole)
{
    CLynxDoc* doc = m_Context.m_pCurrentDoc;
    if (!doc)
        return FALSE;
    return Transfer(*m_pProgressDlg, *doc, [&] { return doc->WriteAllParameters(*this, target.station, whole); }, failure);
}

QString CMainFrame::StoppedWriteMessage(int station, const QString& failure, bool ladder, bool programWhole, bool params,
                                     int groupsWhole)
{
    // The program goes first: parameters only follow a program written whole.
    QStringList lines {FormatString(IDS_WRITE_STOPPED_AT, station)};
    if (!failure.isEmpty())
        lines << failure;
    if (ladder)
        lines << LoadString(programWhole ? IDS_PROGRAM_WRITTEN : IDS_PROGRAM_PART);
    if (params && groupsWhole > 0)
        lines << FormatString(IDS_GROUPS_WRITTEN, (groupsWhole == 1 ? QStringLiteral("00")
                                                                    : QString::asprintf("00~%02d", groupsWhole - 1))
                                                      .toUtf8()
                                                      .constData());
    else if (params)
        lines << LoadString(IDS_NO_GROUP_WRITTEN);
    return lines.join(u'\n');
}

QString CMainFrame::RestartPlc(int station)
{
    // Kept stopped, whether by the user or by a failure (with its reason
    // unless the monitor gave it in its own message).
    const auto notStarted = [station](const QString& why = QString()) {
        const QString leftStopped = FormatString(IDS_PLC_LEFT_STOPPED, station);
        return why.isEmpty() ? leftStopped : why + u'\n' + leftStopped;
    };
    // The PLC runs the drive only while 00-02 is 3, which the Write may have
    // moved: it is read before the offer, and again after it, as the drive
    // may change while the question shows.
    int source = 0;
    const auto readSource = [station, &source] { return ReadDriveRegister(station, kRunSourceRegister, &source); };
    if (const int result = readSource())
        return ExchangeFailureText(result, IDS_DATA_ERROR) + u'\n' + FormatString(IDS_PLC_NOT_READ_BACK, station);
    if (source != kRunSourcePlc)
        return FormatString(IDS_PLC_NOT_RUN_SOURCE, station, source);
    if (!AskOkCancel(IDS_PLC_STOPPED_RUN))
        return notStarted();
    if (const int result = readSource())
        return notStarted(ExchangeFailureText(result, IDS_DATA_ERROR));
    if (source != kRunSourcePlc)
        return notStarted(FormatString(IDS_RUN_SOURCE_NOT_PLC, station));
    // With the ladder view open, its Run starts the PLC together with the
    // online monitor, on this station; where the start's answer was lost,
    // the monitor's message says the logic may run.
    if (m_pPlcFrame) {
        if (m_pPlcFrame->GetActiveView()->RunOnStation(station))
            return QString();
        return m_Logic.mayRun.contains(station) ? QString() : notStarted();
    }
    // Started, or a start whose answer was lost and may have been taken: the
    // station's logic runs unwatched (the Write's stop had forgotten it).
    WriteOutcome started = WriteOutcome::NotSent;
    const int result = WriteDriveRegister(station, kPlcRunRegister, 1, SendPause::None, &started);
    const bool startLost = result != ERR_NONE && started == WriteOutcome::Unknown;
    if (result == ERR_NONE || startLost)
        NoteLogic(station, LogicSeen::MayRun);
    if (result == ERR_NONE)
        return QString();
    if (!startLost)
        return notStarted(ExchangeFailureText(result, IDS_DATA_ERROR));
    return ExchangeFailureText(result, IDS_DATA_ERROR) + u'\n' + FormatString(IDS_LADDER_START_NOT_ANSWERED, station);
}

} // namespace lynx
