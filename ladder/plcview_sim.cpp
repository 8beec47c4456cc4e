// The simulator in the ladder view: its commands, its two 400 ms timers,
// and what the tool windows show of each scan.
#include "common/stationlist.h"
#include "ladder/inputstatusdlg.h"
#include "ladder/laddersimulator.h"
#include "ladder/plcview.h"
#include "platform/stopinput.h"
#include "platform/stringtable.h"
#include "platform/userpresence.h"

#include <QTimerEvent>

#include <algorithm>

namespace {
enum SimulatorTimer { kScanTimer = 1, kClockTimer = 2 };
constexpr int kTickMs = 400;
} // namespace

void CPlcView::OnOperationSimulator()
{
    if (m_bSimulating)
        StopSimulator();
    else
        StartSimulator();
}

void CPlcView::OnOperationRun()
{
    if (m_pHost->IsLinked()) {
        if (!m_bMonitoring)
            OnOperationMonitor();
    } else if (!m_bSimulating) {
        StartSimulator();
    }
    viewport()->update();
}

bool CPlcView::RunOnStation(int station)
{
    if (m_pHost->IsLinked() && !m_bMonitoring)
        StartMonitor(station);
    viewport()->update();
    return m_bMonitoring && m_nMonitorStation == station;
}

void CPlcView::OnOperationStop()
{
    // The monitor's own stop stops the monitored station, the one the view
    // shows: one frame, at most one message.
    if (m_bMonitoring) {
        StopMonitor(true);
        return;
    }
    const bool linked = m_pHost->IsLinked();
    const bool simulated = m_bSimulating;
    if (simulated)
        StopSimulator();
    // Linked, the drive's logic stops too: the link's only station, else the
    // one the user chooses. Without a link nothing can be sent: a logic the
    // monitor left running is named, and nothing shows it stopped.
    const std::set<int>& leftRunning = m_pHost->Logic().mayRun;
    if (linked && (!simulated || m_settings.stopWritesAfterSimulator)) {
        int station = 0;
        if (!ChooseStation(&station))
            return;
        // A stop unknown or refused leaves a logic that may run, shown and
        // named as such until a stop it takes.
        const WriteOutcome stopped = StopLogic(station);
        m_pHost->NoteLogic(station, stopped == WriteOutcome::Taken ? LogicSeen::Stopped : LogicSeen::MayRun);
        if (stopped != WriteOutcome::Taken) {
            ShowPlcState();
            ShowError(CommErrorAt(StopFailureText(stopped), station));
            return;
        }
        m_bPlcRunning = 0;
    } else if (!linked && !simulated && !leftRunning.empty()) {
        // Pressed in a failure's wait: the failure's message says it was not
        // sent, with the failure.
        if (LinkWatch::LettingInput()) {
            StopInput::NoteLandedOnStop(StopInput::Stops::Logic);
            return;
        }
        // Its words say it did not go: a failure met meanwhile says no more
        // of it.
        LinkWatch::NoteStop(false);
        const std::vector<int> stations(leftRunning.begin(), leftRunning.end());
        SayLogicMayRun(FormatString(m_settings.stopNotLinkedText, FormatStationList(stations).toUtf8().constData()));
    }
    ShowPlcState();
    viewport()->update();
}

bool CPlcView::ChooseStation(int* station)
{
    const std::vector<int> stations = m_pHost->LinkedStations();
    if (stations.size() == 1) {
        *station = stations.front();
        return true;
    }
    // A linked station whose logic was left running is offered, and named.
    std::vector<int> leftRunning;
    for (const int running : m_pHost->Logic().mayRun)
        if (std::ranges::find(stations, running) != stations.end())
            leftRunning.push_back(running);
    if (leftRunning.empty())
        return m_pHost->SelectStation(station);
    return m_pHost->SelectStation(
        station, leftRunning.front(),
        FormatString(m_settings.leftRunningText, FormatStationList(leftRunning).toUtf8().constData()));
}

void CPlcView::OnOperationQuit()
{
    if (m_bSimulating)
        StopSimulator();
    if (m_bMonitoring)
        QuitMonitor();
}

void CPlcView::StartSimulator()
{
    const LadderProgram* doc = GetDocument();
    if (!doc)
        return;
    if (m_bMonitoring)
        OnOperationMonitor();
    if (!m_pHost->CheckDoubleCoils())
        return;
    LeaveTool();
    const SimulatorSettings settings {m_settings.inputCount, m_settings.analogDefaults,
                                      m_pHost->SimulatorFrequencyLimits(), m_pHost->FrequencyDecimals()};
    m_pSimulator = std::make_unique<LadderSimulator>(*this, *doc, settings);
    m_bSimulating = 1;
    m_pSimulator->Start();
    ShowPlcState();
    SetTimer(kScanTimer, kTickMs);
    SetTimer(kClockTimer, kTickMs);
    ReopenToolWindows({InputStatusTool, InvStatusTool, AnalogTool});
    UserPresence::Activate(m_pHost->MainWindow());
    viewport()->update();
}

void CPlcView::StopSimulator()
{
    m_bSimulating = 0;
    KillTimer(kScanTimer);
    KillTimer(kClockTimer);
    CloseToolWindows({InputStatusTool, AnalogTool, InvStatusTool}, true);
    // The rest of the reset works on the program shown now.
    const LadderProgram* doc = GetDocument();
    if (doc && (!m_pSimulator || &m_pSimulator->Program() != doc)) {
        const SimulatorSettings settings {m_settings.inputCount, m_settings.analogDefaults, {}};
        m_pSimulator = std::make_unique<LadderSimulator>(*this, *doc, settings);
    }
    if (m_pSimulator)
        m_pSimulator->Stop();
    m_pSimulator.reset();
    ShowPlcState();
    viewport()->update();
}

void CPlcView::SimulateScan()
{
    if (!m_pSimulator)
        return;
    m_pSimulator->SimulateScan();
    RefreshInputTool();
    float hertz = 0;
    if (m_pSimulator->OutputFrequency(&hertz))
        ShowOutputFrequency(hertz);
    viewport()->update();
}

void CPlcView::SetTimer(int id, int intervalMs) { m_timers[id].start(intervalMs, this); }

void CPlcView::KillTimer(int id)
{
    if (const auto it = m_timers.find(id); it != m_timers.end())
        it->second.stop();
}

bool CPlcView::HasTimer(int id) const
{
    const auto it = m_timers.find(id);
    return it != m_timers.end() && it->second.isActive();
}

void CPlcView::timerEvent(QTimerEvent* event)
{
    for (const auto& [id, timer] : m_timers) {
        if (timer.timerId() == event->timerId()) {
            OnTimer(id);
            return;
        }
    }
    QAbstractScrollArea::timerEvent(event);
}

void CPlcView::OnTimer(int id)
{
    if (m_bCoilDialogOpen)
        return;
    // A simulation never outlives the program it runs.
    if (m_pSimulator && &m_pSimulator->Program() != GetDocument() && (id == kScanTimer || id == kClockTimer)) {
        StopSimulator();
        return;
    }
    switch (id) {
    case kScanTimer:
        if (m_bSimulating)
            SimulateScan();
        break;
    case kClockTimer:
        if (m_pSimulator) {
            m_pSimulator->AdvanceTimers();
            viewport()->update();
        }
        break;
    default:
        OnMonitorTimer(id);
        break;
    }
}
