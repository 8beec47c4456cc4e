// The main frame's transfers of the project: Read and Write of its ladder
// program and parameters, Compare, and the group-by-group read and write
// they run.
#include "common/broadcastreadback.h"
#include "common/judgeddrives.h"
#include "common/messagedlg.h"
#include "common/registerruns.h"
#include "common/stationlist.h"
#include "common/progressdlg.h"
#include "common/readwritedlg.h"
#include "common/stationlistdlg.h"
#include "ladder/ladderstrings.h"
#include "ladder/laddertransfer.h"
#include "ladder/setvalues.h"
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
#include "platform/userpresence.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>
#include <optional>

namespace orca {

namespace {

constexpr int kReadBarRange = 25;
constexpr int kNeverWrittenGroup = 15; // the function blocks' current values
constexpr int kLastControlMode = 5;
constexpr int kFreqResolutionParameter = 31;
// Questions about PLCs started while the Write asked, before it gives up.
constexpr int kQuestionRounds = 3;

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
    // Group 14 is the blocks' set values: the drive's values must fit the
    // records of the program the project has after the Read.
    if (doc->m_bXferParams) {
        LadderProgram blocks;
        CopyDriveParts(doc->m_bXferLadder ? program : static_cast<const LadderProgram&>(*doc), blocks);
        if (QString why; !TakeSetValues(SetValueTexts(m_DriveParams), blocks, &why)) {
            failed();
            AfxMessageBox(why, MB_OK);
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
        // The tool's copy is of the drive the pages go by.
        if (station == PagesStation())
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
    // The drive's set values into the blocks, checked above; then group 14
    // as the blocks hold it.
    if (doc->m_bXferParams)
        TakeSetValues(SetValueTexts(m_DriveParams), *doc);
    m_bDriveRead = 0;
    ShowProgramSetValues();
    doc->SetModifiedFlag(TRUE);
    if (progress.isVisible())
        progress.ShowWindow(false);
    InvalidateActiveView(m_mdiArea);
    return TRUE;
}

void CMainFrame::ShowProgramSetValues()
{
    COrcaDoc* doc = m_Context.m_pCurrentDoc;
    if (!doc || ShowSetValues(*doc, doc->m_Params).empty())
        return;
    if (m_pParamFrame)
        m_pParamFrame->RefreshGroupRows(kSetValueGroup);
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
    // What the judgement went by is read again after the last of them.
    std::vector<StationTarget> targets;
    bool equalPair = false;
    JudgedDrives judged;
    {
        const JudgingScope noting(m_pPort.get(), &judged);
        if ((ladder && !CheckLadderForWrite()) || !CheckStationsForWrite(stations, ladder, params, &targets, &equalPair)) {
            endTransfer();
            return;
        }
    }
    if (equalPair)
        AfxMessageBox(IDS_0005_EQUALS_0006, MB_OK);
    std::vector<int> agreed; // the stations whose PLC the user agreed to stop
    if (!AskAndJudgeAgain(stations, ladder, params, &targets, &agreed, &judged)) {
        endTransfer();
        return;
    }
    const bool broadcast = std::find(stations.begin(), stations.end(), 0) != stations.end();
    if (broadcast && !ConfirmJudgedBroadcast(stations, ladder, params, &targets, &agreed, std::move(judged))) {
        endTransfer();
        return;
    }
    // What the broadcasts wrote, to be read back from every linked drive.
    std::optional<BroadcastRecord> record;
    if (broadcast)
        record.emplace(m_pPort.get());
    QStringList notWritten;
    std::vector<int> written;
    std::vector<int> programOnly; // stations whose program went whole and whose parameters did not
    QString outcome;
    for (const StationTarget& target : targets) {
        m_strError.clear();
        m_unitFrame = UnitFrame::None;
        // The unit goes ahead of the program and the values that count in it.
        const bool programWhole = ladder && WriteLadderToDrive(target);
        if ((ladder && !programWhole) || (!ladder && !WriteUnitFirst(target))
            || (params && !WriteParamsToDrive(target, &notWritten))) {
            // What went whole is not asked for again.
            if (programWhole) {
                m_strError += u'\n' + StationUnitText(IDS_PROGRAM_WENT_WHOLE, target.station, target.settings.freqResolution);
                programOnly.push_back(target.station);
            }
            for (const QString& line : StoppedUnitLines(m_unitFrame, target.station, UnitMoveOf(target), programWhole))
                m_strError += u'\n' + line;
            outcome = StoppedWriteText(m_strError, written, targets.size(), IDS_WRITTEN_WHOLE, IDS_NONE_WRITTEN_WHOLE,
                                       notWritten, IDS_WHOLE_BUT_LEFT_OUT);
            break;
        }
        written.push_back(target.station);
    }
    // The stations that hold what was written: those written whole, a
    // broadcast's as the read-back found them.
    std::vector<int> holding;
    std::vector<BroadcastMiss> misses;
    for (const int station : written)
        if (station != 0)
            holding.push_back(station);
    if (outcome.isEmpty() && record) {
        misses = ReadBackBroadcast(*record);
        outcome = BroadcastNotHeldText(misses, notWritten);
    }
    record.reset();
    if (std::find(written.begin(), written.end(), 0) != written.end())
        for (const int station : m_Stations)
            if (!MissOf(misses, station))
                holding.push_back(station);
    endTransfer();
    if (outcome.isEmpty()) {
        InvalidateActiveView(m_mdiArea);
        outcome = FinishedWriteText(notWritten, IDS_WRITE_SUCCESS, IDS_WRITE_INCOMPLETE);
    }
    QStringList lines {outcome};
    lines << ProgramIncompleteLines(misses);
    lines << UnitMovedLines(targets, written, misses, ladder);
    // What the read-back found is said before the PLCs the Write stopped
    // are offered to start again: only those holding what was written,
    // with 00-02 at 3.
    std::vector<int> unread;
    for (const BroadcastMiss& miss : misses)
        if (miss.result != ERR_NONE)
            unread.push_back(miss.station);
    std::vector<int> offered;
    lines << SortStoppedPlcs(holding, programOnly, unread, &offered);
    lines.removeAll(QString());
    AfxMessageBox(lines.join(u'\n'), MB_OK);
    if (const QString notStarted = RestartStoppedPlcs(offered); !notStarted.isEmpty())
        AfxMessageBox(notStarted, MB_OK);
}

std::vector<int> CMainFrame::RunningPlcs(const std::vector<StationTarget>& targets)
{
    std::vector<int> running;
    for (const StationTarget& target : targets)
        running.insert(running.end(), target.runningPlcs.begin(), target.runningPlcs.end());
    return running;
}

bool CMainFrame::AskAndJudgeAgain(const std::vector<int>& stations, bool ladder, bool params,
                                  std::vector<StationTarget>* targets, std::vector<int>* agreed, JudgedDrives* judged)
{
    // A drive may change while a question is shown: after the questions
    // every drive is read and judged again, and the frames go by that last
    // judgement. A PLC started meanwhile is asked about, and read again.
    bool dataAsked = false;
    for (int round = 0;; ++round) {
        const std::vector<int> running = RunningPlcs(*targets);
        const std::vector<int> started = NotAgreed(running, *agreed);
        if (dataAsked && started.empty())
            return true;
        if (round == kQuestionRounds) {
            AfxMessageBox(FormatString(IDS_PLC_KEPT_STARTING, FormatStationList(started).toUtf8().constData()), MB_OK);
            return false;
        }
        if ((!started.empty() && !AskToStopPlcs(running)) || (!dataAsked && !AskOkCancel(LoadString(IDS_DATA_MAY_BE_LOST))))
            return false;
        agreed->insert(agreed->end(), started.begin(), started.end());
        dataAsked = true;
        targets->clear();
        *judged = JudgedDrives();
        const JudgingScope noting(m_pPort.get(), judged);
        bool equalPair = false;
        if (!CheckStationsForWrite(stations, ladder, params, targets, &equalPair))
            return false;
    }
}

bool CMainFrame::ConfirmJudgedBroadcast(const std::vector<int>& stations, bool ladder, bool params,
                                        std::vector<StationTarget>* targets, std::vector<int>* agreed,
                                        JudgedDrives judged)
{
    // The confirmation is the last dialog: a PLC found started since its
    // question is asked about first, and after OK every drive is read again.
    const auto ask = [&](int) {
        const std::vector<int> running = RunningPlcs(*targets);
        if (const std::vector<int> started = NotAgreed(running, *agreed); !started.empty()) {
            if (!AskToStopPlcs(running))
                return false;
            agreed->insert(agreed->end(), started.begin(), started.end());
        }
        return ConfirmBroadcast(IDS_BROADCAST_CONFIRM, m_Stations);
    };
    const auto judge = [&] {
        targets->clear();
        bool equalPair = false;
        return CheckStationsForWrite(stations, ladder, params, targets, &equalPair) != FALSE;
    };
    return JudgeAfterLastDialog(m_pPort.get(), std::move(judged), ask, judge, JudgedTexts());
}

std::vector<int> CMainFrame::NotAgreed(const std::vector<int>& running, const std::vector<int>& agreed)
{
    std::vector<int> started;
    for (const int station : running)
        if (std::find(agreed.begin(), agreed.end(), station) == agreed.end())
            started.push_back(station);
    return started;
}

std::vector<BroadcastMiss> CMainFrame::ReadBackBroadcast(const BroadcastRecord& record)
{
    // The PLC's run state and download flag are commands, not values a
    // drive keeps. The tool's copy of the pages' drive follows what it was
    // found holding.
    const auto command = [](int reg) { return reg == kPlcRunStateRegister || reg == kPlcProgramLoadRegister; };
    const auto held = [this](int station, int reg, int value) { FollowWrittenSetting(station, reg, value); };
    return record.ReadBack(m_Stations, SendPause::Pause, command, held);
}

QString CMainFrame::BroadcastNotHeldText(const std::vector<BroadcastMiss>& misses, const QStringList& notWritten)
{
    const BroadcastMissTexts texts {
        [](int station, int result) { return AboutStation(station, ExchangeFailureText(result)); },
        [](int station) { return StationName(station); },
        [](int reg) { return reg < kFirstProgramRegister ? RegisterParameterCode(reg) : LoadString(IDS_LADDER_PROGRAM); },
        IDS_WRITE_INCOMPLETE,
        IDS_WRITTEN_WHOLE,
        IDS_NONE_WRITTEN_WHOLE,
        IDS_WHOLE_BUT_LEFT_OUT};
    return ::BroadcastNotHeldText(misses, m_Stations, texts, notWritten);
}

QStringList CMainFrame::ProgramIncompleteLines(const std::vector<BroadcastMiss>& misses)
{
    QStringList lines;
    for (const BroadcastMiss& miss : misses)
        if (std::any_of(miss.registers.begin(), miss.registers.end(), [](int reg) { return reg >= kFirstProgramRegister; }))
            lines << FormatString(IDS_PROGRAM_INCOMPLETE, StationName(miss.station).toUtf8().constData());
    return lines;
}

QStringList CMainFrame::UnitMovedLines(const std::vector<StationTarget>& targets, const std::vector<int>& written,
                                       const std::vector<BroadcastMiss>& misses, bool ladder) const
{
    // The program keeps the digits it had: they count in the new unit now.
    // One written with the parameters went in it.
    QStringList lines;
    for (const StationTarget& target : targets)
        if (std::find(written.begin(), written.end(), target.station) != written.end())
            lines << MovedUnitLines(ladder ? 0u : unsigned(IDS_UNIT_MOVED_UNDER_PROGRAM), target.station, UnitMoveOf(target),
                                    &misses);
    return lines;
}

bool CMainFrame::AskToStopPlcs(const std::vector<int>& running)
{
    return AskOkCancel(LoadString(IDS_PLC_RUNNING_STOP_FIRST) + u'\n'
                       + FormatString(IDS_PLC_RUNNING_STATIONS, FormatStationList(running).toUtf8().constData()));
}

QString CMainFrame::StationUnitText(unsigned textId, int station, int freqResolution)
{
    return FormatString(textId, StationName(station).toUtf8().constData(),
                        FrequencyUnitText(freqResolution).toUtf8().constData());
}

BOOL CMainFrame::SettingsForWrite(int station, StationSettings* settings)
{
    QString why;
    if (Allows1306Write(station, &why) && ReadStationSettings(station, settings, &why))
        return TRUE;
    AfxMessageBox(why, MB_OK);
    return FALSE;
}

BOOL CMainFrame::CheckGroupWrite(int group, std::span<const QString> values, int station, StationSettings* settings,
                                 bool* equalPair, UnitMove* unitMove)
{
    // A broadcast is one frame every linked drive takes: each is judged as
    // a write to it alone, and the frames must be the same for all.
    const std::vector<int> reached = DrivesReached(station);
    std::vector<StationSettings> found;
    std::vector<std::vector<int>> plans;
    for (const int drive : reached) {
        StationSettings own;
        std::vector<int> plan;
        bool pair = false;
        if (!SettingsForWrite(drive, &own))
            return FALSE;
        if (!CheckGroupValues(WriteContext(GroupSettings(group, values, own)), group, values, drive, &pair, &plan)) {
            AfxMessageBox(m_strError, MB_OK);
            return FALSE;
        }
        *equalPair = *equalPair || pair;
        found.push_back(own);
        plans.push_back(std::move(plan));
    }
    if (found.empty())
        return FALSE;
    if (const QString differ = BroadcastDifferences(reached, found, plans, group == 0 ? values : std::span<const QString> {});
        !differ.isEmpty()) {
        AfxMessageBox(differ, MB_OK);
        return FALSE;
    }
    *settings = found.front();
    settings->unitFirst = false;
    UnitMove move {{}, GroupSettings(group, values, found.front()).freqResolution};
    for (size_t i = 0; i < found.size(); ++i) {
        if (group != 0 || !SetsUnitFirst(found[i], values))
            continue;
        settings->unitFirst = true;
        // The drive's frequencies outside the group stay as they were.
        move.stations.push_back(reached[i]);
    }
    if (unitMove)
        *unitMove = std::move(move);
    return TRUE;
}

bool CMainFrame::SetsUnitFirst(const StationSettings& settings, std::span<const QString> group00)
{
    StationSettings after = settings;
    FollowWrittenResolution(group00, &after);
    return after.freqResolution != settings.freqResolution;
}

QString CMainFrame::BroadcastDifferences(std::span<const int> reached, std::span<const StationSettings> found,
                                         std::span<const std::vector<int>> plans, std::span<const QString> group00)
{
    QStringList lines;
    const StationSettings& first = found.front();
    const auto unitAfter = [group00](StationSettings own) {
        if (!group00.empty())
            FollowWrittenResolution(group00, &own);
        return InTenths(own.freqResolution);
    };
    for (size_t i = 1; i < reached.size(); ++i) {
        if (plans[i] == plans.front())
            continue;
        // The settings that make this drive take the write otherwise.
        QStringList settings;
        if (found[i].controlMode != first.controlMode)
            settings << ParameterCode(0, 0);
        if ((found[i].runSource == 0) != (first.runSource == 0))
            settings << ParameterCode(0, 2);
        if (unitAfter(found[i]) != unitAfter(first))
            settings << ParameterCode(0, kFreqResolutionParameter);
        if (found[i].voltageClass != first.voltageClass)
            settings << ParameterCode(13, 0);
        lines << (settings.isEmpty() ? StationName(reached[i]) : HeldBackLine(StationName(reached[i]), settings));
    }
    if (lines.isEmpty())
        return QString();
    return FormatString(IDS_BROADCAST_DIFFERS, reached.front(), lines.join(u'\n').toUtf8().constData());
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
    int param1306 = 0;
    if (const int result = ReadOne(station, kParam1306Register, &param1306)) {
        *why = AboutStation(station, ExchangeFailureText(result));
        return FALSE;
    }
    if (param1306 != 0)
        return TRUE;
    *why = AboutStation(station, LoadString(IDS_NO_TRANSMIT_1306));
    return FALSE;
}

BOOL CMainFrame::CheckStationsForWrite(const std::vector<int>& stations, bool ladder, bool params,
                                       std::vector<StationTarget>* targets, bool* equalPair)
{
    const std::vector<std::vector<QString>> values = CollectDocValues();
    for (const int station : stations) {
        // A broadcast is one frame every linked drive takes: each is checked
        // as a write to it alone, and what it would get must be the same.
        const std::vector<int> reached = DrivesReached(station);
        std::vector<StationTarget> found;
        std::vector<std::vector<int>> plans;
        for (const int drive : reached) {
            StationTarget target;
            std::vector<int> plan;
            if (!CheckStationForWrite(drive, ladder, params, values, &target, equalPair, &plan))
                return FALSE;
            found.push_back(target);
            plans.push_back(std::move(plan));
        }
        if (found.empty())
            return FALSE;
        std::vector<StationSettings> settings;
        for (const StationTarget& target : found)
            settings.push_back(target.settingsNow);
        if (const QString differ = BroadcastDifferences(reached, settings, plans,
                                                        params ? std::span<const QString>(values[0]) : std::span<const QString> {});
            !differ.isEmpty()) {
            AfxMessageBox(differ, MB_OK);
            return FALSE;
        }
        StationTarget target = found.front();
        target.station = station;
        for (size_t i = 1; i < found.size(); ++i) {
            target.runningPlcs.insert(target.runningPlcs.end(), found[i].runningPlcs.begin(), found[i].runningPlcs.end());
            target.unitMoved.insert(target.unitMoved.end(), found[i].unitMoved.begin(), found[i].unitMoved.end());
            target.settings.unitFirst = target.settings.unitFirst || found[i].settings.unitFirst;
        }
        targets->push_back(target);
    }
    return TRUE;
}

BOOL CMainFrame::CheckStationForWrite(int station, bool ladder, bool params,
                                      const std::vector<std::vector<QString>>& values, StationTarget* target,
                                      bool* equalPair, std::vector<int>* plan)
{
    const COrcaDoc* doc = m_Context.m_pCurrentDoc;
    // The F blocks count in the project's unit; each station gets them in its own.
    const bool programFrequencies = ladder && doc && LadderTransfer::WritesFrequencies(*doc);
    const auto refuse = [](const QString& text) {
        AfxMessageBox(text, MB_OK);
        return FALSE;
    };
    *target = StationTarget {station, {}, {}, {}, {}};
    // The drive's own 13-06 allows the Write or forbids it.
    if (QString why; !Allows1306Write(station, &why))
        return refuse(why);
    if (ladder) {
        bool running = false;
        if (const int result = ReadPlcRunning(station, &running))
            return refuse(AboutStation(station, ExchangeFailureText(result)));
        if (running)
            target->runningPlcs.push_back(station);
    }
    if (params) {
        QString why;
        switch (ReadRunState(station, &why)) {
        case kStopped: break;
        case kRunning: return refuse(AboutStation(station, LoadString(IDS_INV_RUNNING)));
        case kStateUnknown: return refuse(AboutStation(station, why));
        }
        if (!ReadStationSettings(station, &target->settings, &why))
            return refuse(why);
        target->settingsNow = target->settings;
        // A write that moves the drive's unit sends 00-31 before anything
        // that counts in it.
        target->settings.unitFirst = SetsUnitFirst(target->settingsNow, values[0]);
        if (target->settings.unitFirst)
            target->unitMoved.push_back(station);
        FollowWrittenResolution(values[0], &target->settings);
        const GroupWriteContext context = WriteContext(target->settings);
        for (int group = 0; group < kTransferGroupCount; ++group) {
            bool pair = false;
            std::vector<int> groupPlan;
            if (group != kNeverWrittenGroup
                && !CheckGroupValues(context, group, values[size_t(group)], station, &pair, &groupPlan))
                return refuse(m_strError);
            *equalPair = *equalPair || pair;
            plan->insert(plan->end(), groupPlan.begin(), groupPlan.end());
            plan->push_back(-1);
        }
    } else if (programFrequencies) {
        if (const int result = ReadOne(station, kFreqResolutionRegister, &target->settings.freqResolution))
            return refuse(AboutStation(station, ExchangeFailureText(result)));
        target->settingsNow = target->settings;
    }
    if (programFrequencies) {
        const StationProgram sent = ProgramForStation(*doc, doc->FreqResolution(), station, target->settings.freqResolution);
        if (!sent.refusal.isEmpty())
            return refuse(sent.refusal);
        // The digits a drive gets follow its unit alone.
        plan->push_back(InTenths(target->settings.freqResolution) ? 1 : 0);
    }
    return TRUE;
}

BOOL CMainFrame::WriteParamsToDrive(const StationTarget& target, QStringList* notWritten)
{
    QStringList skipped;
    if (!WriteAllGroups(target.station, target.settings, &skipped))
        return FALSE;
    if (const QString lines = HeldBackText(target.station, skipped); !lines.isEmpty())
        notWritten->append(lines);
    return TRUE;
}

QString CMainFrame::HeldBackText(int station, const QStringList& skipped) const
{
    return ::HeldBackText(StationName(station), station, skipped,
                          {IDS_HELD_BACK_EVERYWHERE, ParameterCode(0, 1), ParameterCode(0, 2), m_Stations});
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
                            QStringList* notWritten, const UnitMove& unitMove)
{
    const GroupWriteContext context = WriteContext(GroupSettings(group, values, settings), notWritten);
    if (!(group == 0 && settings.unitFirst))
        return WriteGroupToDrive(context, group, values, station);
    // The drive counts in the new unit before its values follow it.
    const UnitFrame unit = WriteFrequencyUnit(context, station);
    if (unit == UnitFrame::Sent && WriteGroupToDrive(context, group, values, station))
        return TRUE;
    for (const QString& line : StoppedUnitLines(unit, station, unitMove))
        m_strError += u'\n' + line;
    return FALSE;
}

BOOL CMainFrame::WriteUnitFirst(const StationTarget& target)
{
    if (!target.settings.unitFirst)
        return TRUE;
    m_unitFrame = WriteFrequencyUnit(WriteContext(target.settings), target.station);
    return m_unitFrame == UnitFrame::Sent;
}

void CMainFrame::FollowWrittenSetting(int station, int reg, int value)
{
    // A broadcast frame has no answer: its read-back moves the copy.
    if (station != 0 && station == PagesStation())
        FollowDriveSetting(reg, value);
}

GroupWriteContext CMainFrame::WriteContext(const StationSettings& settings, QStringList* notWritten)
{
    const COrcaDoc* doc = m_Context.m_pCurrentDoc;
    return GroupWriteContext {*this,
                              settings.controlMode,
                              settings.freqResolution,
                              settings.runSource,
                              m_strError,
                              notWritten,
                              m_pValueRule,
                              settings.voltageClass,
                              doc ? &doc->m_Params : nullptr,
                              [this](int station, int reg, int value) { FollowWrittenSetting(station, reg, value); },
                              [this](int station, int value) {
                                  if (station == PagesStation())
                                      m_nParam1306 = value;
                              }};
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
        UserPresence::Activate(&progress);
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
