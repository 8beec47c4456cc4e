// The main frame's transfers of the project: Read and Write of its ladder
// program and parameters, Compare, and the group-by-group read and write
// they run.
#include "common/messagedlg.h"
#include "common/registerruns.h"
#include "common/stationlist.h"
#include "common/progressdlg.h"
#include "common/readwritedlg.h"
#include "common/stationlistdlg.h"
#include "ladder/laddertransfer.h"
#include "ladder/plcview.h"
#include "orca/commandids.h"
#include "orca/comparedlg.h"
#include "orca/drivetables.h"
#include "orca/groupwrite.h"
#include "orca/mainframe.h"
#include "orca/parameterframe.h"
#include "orca/orcadoc.h"
#include "orca/plcframe.h"
#include "orca/programunit.h"
#include "orca/strings.h"
#include "orca/valueformat.h"
#include "orca/writeprogram.h"
#include "orca/writestationdlg.h"
#include "platform/messagebox.h"
#include "platform/stringtable.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>

namespace orca {

namespace {

constexpr int kReadBarRange = 25;
constexpr int kNeverWrittenGroup = 15; // the function blocks' current values
constexpr int kLastControlMode = 5;
constexpr int kFreqResolutionParameter = 31;

bool KnownControlMode(int mode) { return mode >= 0 && mode <= kLastControlMode; }

// A write program that sets 00-31 leaves the drive with the written
// resolution: the write's frequencies go out in that unit.
void FollowWrittenResolution(std::span<const QString> group00, CMainFrame::StationSettings* settings)
{
    const int entry = EntryOf(0, kFreqResolutionParameter);
    int written = 0;
    if (WritesParameter(0, kFreqResolutionParameter, settings->controlMode) && entry >= 0 && entry < int(group00.size())
        && ParameterTextToRegister(0, kFreqResolutionParameter, group00[size_t(entry)], 0, &written))
        settings->freqResolution = written;
}

// Group 00 goes out in the unit of the 00-31 it writes.
CMainFrame::StationSettings GroupSettings(int group, std::span<const QString> values, CMainFrame::StationSettings settings)
{
    if (group == 0)
        FollowWrittenResolution(values, &settings);
    return settings;
}

// A Read takes a group of the drive's values only when it has an entry for
// each of the project's.
bool TakesDriveGroup(const ParamTable& drive, const ParamTable& project, size_t g)
{
    return g < drive.size() && g < project.size() && drive[g].entries.size() >= project[g].entries.size();
}

// The drive's values into the project, where no parameter list does it.
void CarryDriveValues(const ParamTable& drive, ParamTable* project)
{
    for (size_t g = 0; g < project->size(); ++g) {
        if (!TakesDriveGroup(drive, *project, g))
            continue;
        auto& entries = (*project)[g].entries;
        for (size_t i = 0; i < entries.size(); ++i)
            entries[i].value = drive[g].entries[i].value;
    }
}

void InvalidateActiveView(QMdiArea* area)
{
    if (QMdiSubWindow* child = area ? area->activeSubWindow() : nullptr; child && child->widget())
        child->widget()->update();
}

} // namespace

void CMainFrame::RegisterTransferCommands()
{
    const auto readWrite = [this](CCmdUI* cmdUI) { OnUpdateOperationReadWrite(cmdUI); };
    m_commands->On(ID_OPERATION_READ, [this] { OnOperationRead(); }, readWrite);
    m_commands->On(ID_OPERATION_WRITE, [this] { OnOperationWrite(); }, readWrite);
    m_commands->On(
        ID_OPERATION_COMPARE, [this] { OnOperationCompare(); },
        [this](CCmdUI* cmdUI) { OnUpdateOperationCompare(cmdUI); });
}

void CMainFrame::OnUpdateOperationReadWrite(CCmdUI* cmdUI)
{
    const bool childShown = m_nShownView == 0 || m_nShownView == 1;
    cmdUI->Enable(childShown && m_Context.m_pCurrentDoc && m_bLinked);
}

void CMainFrame::OnUpdateOperationCompare(CCmdUI* cmdUI) { cmdUI->Enable(m_bLinked && m_nShownView == 1); }

void CMainFrame::OnOperationRead()
{
    COrcaDoc* doc = m_Context.m_pCurrentDoc;
    if (!doc)
        return;
    if (CPlcView* ladderView = m_pPlcFrame ? m_pPlcFrame->GetActiveView() : nullptr; ladderView && ladderView->m_bSimulating)
        ladderView->OnOperationSimulator();
    CReadStationDlg stationDlg(m_Stations);
    if (stationDlg.DoModal() != IDOK)
        return;
    // The Read's own station: no later command goes by it.
    const int station = stationDlg.m_nStation;
    if (RunTransferChoice(doc, LoadString(IDS_NOTHING_CHOSEN)) != IDOK)
        return;
    if (doc->IsModified()) {
        switch (AfxMessageBox(IDS_SAVE_FILE, MB_YESNOCANCEL | MB_ICONINFORMATION)) {
        case IDYES:
            if (!SaveProject())
                return;
            break;
        case IDNO:
            break;
        default:
            return;
        }
    }

    ReadDriveIntoDocument(doc, station, this);
}

BOOL CMainFrame::ReadDriveIntoDocument(COrcaDoc* doc, int station, const QWidget* placeBy)
{
    CPlcView* ladderView = m_pPlcFrame ? m_pPlcFrame->GetActiveView() : nullptr;
    CProgressDlg& progress = *m_pProgressDlg;
    progress.Place(placeBy);
    m_bDriveRead = 1;
    const auto failed = [this, &progress] {
        m_bDriveRead = 0;
        progress.ShowWindow(false);
        return FALSE;
    };
    // What the drive holds enters the project only once all of it arrived.
    LadderProgram program;
    int programUnit = 0;
    if (doc->m_bXferLadder && !doc->ReadLadderFromDrive(*this, station, program, &programUnit))
        return failed();
    if (doc->m_bXferParams) {
        if (!progress.isVisible()) {
            progress.ShowWindow(true);
            progress.setFocus();
        }
        progress.m_strOperation = LoadString(IDS_READ_PARAMETER);
        progress.UpdateData(FALSE);
        if (!ReadAllParameters(station)) {
            failed();
            AfxMessageBox(m_strError, MB_OK);
            return FALSE;
        }
    }
    // The F blocks keep what they mean in the unit the project has after
    // the Read: the drive's program from its unit, the project's own from
    // the 00-31 it had; the user is asked before a frequency is rounded.
    const int projectUnit = doc->FreqResolution();
    const int unit = doc->m_bXferParams && TakesDriveGroup(m_DriveParams, doc->m_Params, 0)
                         ? ProjectFreqResolution(m_DriveParams)
                         : projectUnit;
    // A program read keeps the project's records of the blocks it does not use.
    const FBlockSet fromDrive = doc->m_bXferLadder ? UsedFBlocks(program) : FBlockSet();
    FBlocks& blocks = doc->m_bXferLadder ? program.m_FBlocks : doc->m_FBlocks;
    if (!AgreeToFrequencyMove(blocks, programUnit, unit, fromDrive)
        || !AgreeToFrequencyMove(blocks, projectUnit, unit, ~fromDrive))
        return failed();
    if (doc->m_bXferParams) {
        if (m_pParamFrame) {
            for (int group = 0; group < int(doc->m_Params.size()); ++group)
                m_pParamFrame->RefreshGroupRows(group);
        } else {
            CarryDriveValues(m_DriveParams, &doc->m_Params);
        }
        // The drive read is the drive the tool goes by from now on.
        FollowDriveSettings(m_DriveParams.front());
    }
    MoveFrequencies(&blocks, programUnit, unit, fromDrive);
    MoveFrequencies(&blocks, projectUnit, unit, ~fromDrive);
    if (doc->m_bXferLadder) {
        doc->TakeLadderFromDrive(*this, program);
        if (ladderView) {
            ladderView->RefreshUsedElements();
            ladderView->viewport()->update();
        }
    }
    m_bDriveRead = 0;
    doc->SetModifiedFlag(TRUE);
    if (progress.isVisible())
        progress.ShowWindow(false);
    InvalidateActiveView(m_mdiArea);
    return TRUE;
}

int CMainFrame::ReadAllParameters(int station)
{
    CProgressDlg& progress = *m_pProgressDlg;
    progress.m_strOperation.clear();
    m_DriveParams.clear();
    progress.SetRange(kReadBarRange);
    progress.SetPos(0);
    progress.SetGroupText(QStringLiteral("00-XX --") + LoadString(IDS_PANE_STATION) + QString::number(station));
    // What it read is the caller's to take: a failed read changes nothing.
    for (int group = 0; group < kTransferGroupCount; ++group) {
        if (!COrcaDoc::ReadGroup(*this, group, station))
            return 0;
    }
    return 1;
}

BOOL CMainFrame::ReadForMonitor(int station, const QWidget* placeBy)
{
    COrcaDoc* doc = m_Context.m_pCurrentDoc;
    if (!doc)
        return FALSE;
    if (RunTransferChoice(doc, LoadString(IDS_NOTHING_CHOSEN)) != IDOK)
        return TRUE;
    if (doc->IsModified()) {
        CMessageDlg question;
        question.m_strText = LoadString(IDS_SAVE_FILE);
        // A project that could not be saved is not overwritten by the drive's.
        if (question.DoModal() == IDOK && !SaveProject())
            return FALSE;
    }
    // Both from the monitored drive.
    return ReadDriveIntoDocument(doc, station, placeBy);
}

void CMainFrame::OnOperationWrite()
{
    COrcaDoc* doc = m_Context.m_pCurrentDoc;
    if (!doc)
        return;
    if (m_pPlcFrame && !m_pPlcFrame->GetActiveView()->CheckNotMonitoring())
        return;
    m_bPlcWasRunning = 0;
    m_PlcStoppedStations.clear();
    CWriteStationDlg stationDlg(m_Stations);
    if (stationDlg.DoModal() != IDOK)
        return;
    std::vector<int> stations = stationDlg.m_Stations;
    if (stations.empty())
        stations = {0};
    if (RunTransferChoice(doc, LoadString(IDS_NOTHING_CHOSEN)) != IDOK)
        return;
    const bool ladder = doc->m_bXferLadder != 0;
    const bool params = doc->m_bXferParams != 0;

    CProgressDlg& progress = *m_pProgressDlg;
    progress.Place(this);
    m_bTransferring = 1;
    const auto endTransfer = [this, &progress] {
        m_bTransferring = 0;
        if (progress.isVisible())
            progress.ShowWindow(false);
    };
    // The whole write is judged before the first frame that changes a drive:
    // the program, then every station as it stands; then the questions.
    std::vector<StationTarget> targets;
    bool equalPair = false;
    if ((ladder && !CheckLadderForWrite()) || !CheckStationsForWrite(stations, ladder, params, &targets, &equalPair)) {
        endTransfer();
        return;
    }
    if (equalPair)
        AfxMessageBox(IDS_0005_EQUALS_0006, MB_OK);
    std::vector<int> running;
    for (const StationTarget& target : targets)
        if (target.plcRunning)
            running.push_back(target.station);
    if ((!running.empty()
         && !AskOkCancel(LoadString(IDS_PLC_RUNNING_STOP_FIRST) + u'\n'
                         + FormatString(IDS_PLC_RUNNING_STATIONS, FormatStationList(running).toUtf8().constData())))
        || !AskOkCancel(LoadString(IDS_DATA_MAY_BE_LOST))) {
        endTransfer();
        return;
    }
    QStringList notWritten;
    std::vector<int> written;
    QString outcome;
    for (const StationTarget& target : targets) {
        m_strError.clear();
        if ((ladder && !WriteLadderToDrive(target)) || (params && !WriteParamsToDrive(target, &notWritten))) {
            outcome = StoppedWriteText(m_strError, written, targets.size(), IDS_WRITTEN_WHOLE, IDS_NONE_WRITTEN_WHOLE,
                                       notWritten, IDS_WHOLE_BUT_LEFT_OUT);
            break;
        }
        written.push_back(target.station);
    }
    endTransfer();
    if (outcome.isEmpty()) {
        InvalidateActiveView(m_mdiArea);
        outcome = FinishedWriteText(notWritten, IDS_WRITE_SUCCESS, IDS_WRITE_INCOMPLETE);
    }
    // One closing message, with what became of the PLCs the Write stopped.
    if (const QString plcs = RestartStoppedPlcs(written); !plcs.isEmpty())
        outcome += u'\n' + plcs;
    AfxMessageBox(outcome, MB_OK);
}

BOOL CMainFrame::SettingsForWrite(int station, StationSettings* settings)
{
    QString why;
    if (Allows1306Write(station, &why)
        && (station == 0 ? LinkSettings(settings, &why) : ReadStationSettings(station, settings, &why)))
        return TRUE;
    AfxMessageBox(why, MB_OK);
    return FALSE;
}

BOOL CMainFrame::LinkSettings(StationSettings* settings, QString* why) const
{
    if (!KnownControlMode(m_nControlMode)) {
        *why = FormatString(IDS_CONTROL_MODE_UNKNOWN, 0);
        return FALSE;
    }
    *settings = {m_nControlMode, m_nFreqResolution, m_nRunSource, m_nVoltageClass};
    return TRUE;
}

BOOL CMainFrame::ReadStationSettings(int station, StationSettings* settings, QString* why)
{
    StationSettings read;
    int result = ReadOne(station, kControlModeRegister, &read.controlMode);
    if (result == ERR_NONE)
        result = ReadOne(station, kRunSourceRegister, &read.runSource);
    if (result == ERR_NONE)
        result = ReadOne(station, kFreqResolutionRegister, &read.freqResolution);
    if (result != ERR_NONE) {
        *why = FormatString(IDS_STATION_SETTINGS_UNREAD, station, ExchangeFailureText(result).toUtf8().constData());
        return FALSE;
    }
    if (!KnownControlMode(read.controlMode)) {
        *why = FormatString(IDS_CONTROL_MODE_UNKNOWN, station);
        return FALSE;
    }
    // Each drive's values are judged by the ranges of its own model's class
    // (the class moves no register's scale); a model the tool does not know,
    // by the project's.
    int model = 0;
    if (const int failed = ReadOne(station, kModelRegister, &model)) {
        *why = AboutStation(station, ExchangeFailureText(failed));
        return FALSE;
    }
    read.voltageClass = VoltageClassOfModel(model).value_or(m_nVoltageClass);
    *settings = read;
    return TRUE;
}

BOOL CMainFrame::Allows1306Write(int station, QString* why)
{
    // A broadcast, which nobody answers, goes by the link's.
    int param1306 = m_nParam1306;
    if (station != 0) {
        if (const int result = ReadOne(station, kParam1306Register, &param1306)) {
            *why = AboutStation(station, ExchangeFailureText(result));
            return FALSE;
        }
    }
    if (param1306 != 0)
        return TRUE;
    const QString text = LoadString(IDS_NO_TRANSMIT_1306);
    *why = station == 0 ? text : AboutStation(station, text);
    return FALSE;
}

BOOL CMainFrame::CheckStationsForWrite(const std::vector<int>& stations, bool ladder, bool params,
                                       std::vector<StationTarget>* targets, bool* equalPair)
{
    const std::vector<std::vector<QString>> values = CollectDocValues();
    const COrcaDoc* doc = m_Context.m_pCurrentDoc;
    // The F blocks count in the project's unit; each station gets them in its own.
    const bool programFrequencies = ladder && doc && LadderTransfer::WritesFrequencies(*doc);
    const auto refuse = [](const QString& text) {
        AfxMessageBox(text, MB_OK);
        return FALSE;
    };
    for (const int station : stations) {
        StationTarget target {station, {}, false};
        // The drive's own 13-06 allows the Write or forbids it.
        if (QString why; !Allows1306Write(station, &why))
            return refuse(why);
        // Nobody answers a broadcast: its PLCs are neither read nor stopped.
        if (ladder && station != 0) {
            if (const int result = ReadPlcRunning(station, &target.plcRunning))
                return refuse(AboutStation(station, ExchangeFailureText(result)));
        }
        if (params) {
            QString why;
            switch (station == 0 ? kStopped : ReadRunState(station, &why)) {
            case kStopped: break;
            case kRunning: return refuse(AboutStation(station, LoadString(IDS_INV_RUNNING)));
            case kStateUnknown: return refuse(AboutStation(station, why));
            }
            const BOOL known = station == 0 ? LinkSettings(&target.settings, &why)
                                            : ReadStationSettings(station, &target.settings, &why);
            if (!known)
                return refuse(why);
            FollowWrittenResolution(values[0], &target.settings);
            const GroupWriteContext context = WriteContext(target.settings);
            for (int group = 0; group < kTransferGroupCount; ++group) {
                bool pair = false;
                if (group != kNeverWrittenGroup
                    && !CheckGroupValues(context, group, values[size_t(group)], station, &pair))
                    return refuse(m_strError);
                *equalPair = *equalPair || pair;
            }
        } else if (programFrequencies) {
            target.settings.freqResolution = m_nFreqResolution;
            if (station != 0) {
                if (const int result = ReadOne(station, kFreqResolutionRegister, &target.settings.freqResolution))
                    return refuse(AboutStation(station, ExchangeFailureText(result)));
            }
        }
        if (programFrequencies) {
            const StationProgram sent = ProgramForStation(*doc, doc->FreqResolution(), station, target.settings.freqResolution);
            if (!sent.refusal.isEmpty())
                return refuse(sent.refusal);
        }
        targets->push_back(target);
    }
    return TRUE;
}

BOOL CMainFrame::WriteParamsToDrive(const StationTarget& target, QStringList* notWritten)
{
    QStringList skipped;
    if (!WriteAllGroups(target.station, target.settings, &skipped))
        return FALSE;
    if (!skipped.isEmpty())
        notWritten->append(HeldBackLine(StationName(target.station), skipped));
    return TRUE;
}

BOOL CMainFrame::WriteAllGroups(int station, const StationSettings& settings, QStringList* notWritten)
{
    const COrcaDoc* doc = m_Context.m_pCurrentDoc;
    if (!doc)
        return FALSE;
    const std::vector<std::vector<QString>> values = CollectDocValues();
    CProgressDlg& progress = *m_pProgressDlg;
    progress.PlaceByWindow(this);
    progress.m_strOperation = LoadString(IDS_WRITE_PARAMETER);
    if (!progress.isVisible()) {
        progress.ShowWindow(true);
        progress.setFocus();
    }
    progress.UpdateData(FALSE);
    progress.SetRange(int(doc->m_Params.size()));
    progress.SetPos(0);
    const QString stationText = LoadString(IDS_PANE_STATION) + QString::number(station);
    const GroupWriteContext context = WriteContext(settings, notWritten);
    for (int group = 0; group < kTransferGroupCount; ++group) {
        if (group == kNeverWrittenGroup)
            continue;
        progress.SetGroupText(QString::asprintf("%02d-XX -- ", group) + stationText);
        if (!WriteGroupToDrive(context, group, values[size_t(group)], station)) {
            progress.ShowWindow(false);
            return FALSE;
        }
        progress.SetPos(group);
    }
    progress.ShowWindow(false);
    return TRUE;
}

BOOL CMainFrame::WriteGroup(int group, std::span<const QString> values, int station, const StationSettings& settings,
                            QStringList* notWritten)
{
    return WriteGroupToDrive(WriteContext(GroupSettings(group, values, settings), notWritten), group, values, station);
}

BOOL CMainFrame::CheckGroup(int group, std::span<const QString> values, int station, const StationSettings& settings,
                            bool* equalPair)
{
    return CheckGroupValues(WriteContext(GroupSettings(group, values, settings)), group, values, station, equalPair);
}

GroupWriteContext CMainFrame::WriteContext(const StationSettings& settings, QStringList* notWritten)
{
    const COrcaDoc* doc = m_Context.m_pCurrentDoc;
    return GroupWriteContext {*this,
                              settings.controlMode,
                              settings.freqResolution,
                              settings.runSource,
                              m_nParam1306,
                              m_strError,
                              notWritten,
                              m_pValueRule,
                              settings.voltageClass,
                              doc ? &doc->m_Params : nullptr,
                              [this](int reg, int value) { FollowDriveSetting(reg, value); }};
}

std::vector<std::vector<QString>> CMainFrame::CollectDocValues() const
{
    std::vector<std::vector<QString>> values(kTransferGroupCount);
    const COrcaDoc* doc = m_Context.m_pCurrentDoc;
    if (!doc)
        return values;
    for (size_t g = 0; g < values.size() && g < doc->m_Params.size(); ++g) {
        for (const ParamEntry& entry : doc->m_Params[g].entries)
            values[g].push_back(entry.value);
    }
    return values;
}

void CMainFrame::OnOperationCompare()
{
    CReadStationDlg stationDlg(m_Stations);
    if (stationDlg.DoModal() != IDOK)
        return;
    CProgressDlg& progress = *m_pProgressDlg;
    if (progress.isVisible()) {
        progress.activateWindow();
    } else {
        progress.Place(this);
        progress.ShowWindow(true);
    }
    if (!ReadAllParameters(stationDlg.m_nStation)) {
        progress.ShowWindow(false);
        AfxMessageBox(m_strError, MB_OK);
        return;
    }
    if (progress.isVisible())
        progress.ShowWindow(false);
    if (!m_pCompareDlg) {
        m_pCompareDlg = new CCompareDlg(this, this);
        m_pCompareDlg->Create(this);
    } else {
        m_pCompareDlg->OnInitDialog();
    }
    m_pCompareDlg->move(frameGeometry().center() - m_pCompareDlg->rect().center());
    m_pCompareDlg->showNormal();
}

} // namespace orca
