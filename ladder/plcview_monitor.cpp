// The online monitor in the ladder view: its start with the drive's checks,
// the poll threads of timer 6 and what a poll shows, forcing the drive's
// inputs and M relays, and the ways out (Monitor, Stop, Quit, a dropped
// link). Every state table is written on the view's thread: a poll thread
// only talks to the drive.
#include "common/driveserial.h"
#include "common/messagedlg.h"
#include "common/stationlist.h"
#include "ladder/inputstatusdlg.h"
#include "ladder/plcview.h"
#include "platform/atoi.h"
#include "platform/messagebox.h"
#include "platform/stopinput.h"
#include "platform/stringtable.h"
#include "platform/userpresence.h"

#include <QCoreApplication>
#include <QPointer>

#include <algorithm>
#include <iterator>
#include <memory>

int g_bCommFailure = 0;
int g_bLinkDropped = 0;

namespace {
enum MonitorTimer { kStartTimer = 15, kPollTimer = 6, kStatusTimer = 100, kOperandTimer = 101 };
constexpr int kStartMs = 1000;
constexpr int kPollMs = 100;
constexpr int kSlowPollMs = 400; // after a refused Write
constexpr int kValuesMs = 800;

constexpr int kRunSourceRegister = 0x0002; // 00-02
constexpr int kRunSourcePlc = 3;
constexpr int kRunStateRegister = 0xA600;
constexpr int kInputRegister = 0xA401;
constexpr int kMRegister = 0xA404;
constexpr int kMRelays = 15;
} // namespace

void CPlcView::OnOperationMonitor()
{
    g_bLinkDropped = 0;
    if (m_bMonitoring)
        StopMonitor();
    else
        StartMonitor();
}

void CPlcView::StartMonitor(std::optional<int> named)
{
    if (!GetDocument())
        return;
    if (m_bSimulating)
        StopSimulator();
    // A failure of an earlier session is not this one's.
    g_bCommFailure = 0;
    if (!m_pHost->CheckDoubleCoils())
        return;
    int station = named.value_or(0);
    if (!named && !m_pHost->SelectStation(&station))
        return;
    m_nMonitorStation = station;

    if (!CheckRunSource(station))
        return;
    if (!ReadFreqLimits(station)) {
        SayStartFailed(station);
        return;
    }
    CMessageDlg question;
    question.m_strText = LoadString(m_settings.readProgramText);
    if (question.DoModal() == IDOK && !m_pHost->ReadForMonitor(station))
        return;
    // The drive may have changed while the question (or the Read) showed:
    // the logic starts by its run source as it is now.
    if (!CheckRunSource(station))
        return;
    if (const WriteOutcome started = WriteRunState(station, 1); started != WriteOutcome::Taken) {
        SayStartFailed(station, started == WriteOutcome::Unknown);
        return;
    }
    const LadderProgram* doc = GetDocument();
    // It took the start: watched again, its stop or loss is the monitor's.
    m_pHost->NoteLogic(station, doc ? LogicSeen::Running : LogicSeen::MayRun);
    if (!doc)
        return;
    m_bPlcRunning = 1;
    ResetCells(*doc);
    LeaveTool();
    m_bMonitoring = 1;
    ++m_nMonitorSession;
    m_PolledStates = {};
    m_ForcedAt = {};
    m_bLossSaid = 0;
    m_bDeciding = 0;
    m_nFailedLink = HostLink();
    m_linkWatch.Start(m_pHost->LinkPort());
    ReopenToolWindows({InputStatusTool, InvStatusTool});
    FindFCoil(*doc);
    SetTimer(kStartTimer, kStartMs);
    m_bLinkDropped = 0;
    m_pHost->ShowMonitoredStation(station);
    UserPresence::Activate(m_pHost->MainWindow());
    viewport()->update();
}

bool CPlcView::CheckRunSource(int station)
{
    CDriveSerial* port = m_pHost->LinkPort();
    int source = 0;
    if (!port || !ReadHoldingRegister(*port, station, kRunSourceRegister, &source)) {
        SayStartFailed(station);
        return false;
    }
    if (source == kRunSourcePlc)
        return true;
    CErrorDlg error(nullptr, m_settings.errorDialog);
    error.m_strText = FormatString(m_settings.notPlcModeText, station);
    error.DoModal();
    return false;
}

void CPlcView::SayStartFailed(int station, bool mayHaveStarted)
{
    CDriveSerial* port = m_pHost->LinkPort();
    if (!port || !port->IsOpen()) {
        AfxMessageBox(m_settings.commErrorText, MB_OK);
        return;
    }
    // A start whose outcome is unknown may have been taken: the station is
    // one whose logic may run until a stop it answers, or a start of the
    // monitor on it, says otherwise.
    if (mayHaveStarted) {
        m_pHost->NoteLogic(station, LogicSeen::MayRun);
        ShowPlcState();
    }
    // A request of the link failed: it goes the one way of a failure, a
    // STOP pressed while it waited first, and the start's failure is said
    // whatever that came to.
    const QPointer<CPlcView> self(this);
    const auto mayRun = [self, station, mayHaveStarted]() -> LinkWatch::MayRun {
        if (!self || !mayHaveStarted || !self->m_pHost->Logic().mayRun.contains(station))
            return {};
        return {FormatString(self->m_settings.startNotAnsweredText, station), StopInput::Stops::Logic};
    };
    LinkWatch::FailCommand(
        CSerial::LinkOf(port), [text = m_settings.commErrorText] { AfxMessageBox(text, MB_OK); }, mayRun);
}

void CPlcView::StopMonitor(bool stopLogic)
{
    // The poll under way ends first: the stop goes once the line is free.
    EndPollThread();
    m_bMonitoring = 0;
    for (const int id : {kStartTimer, kPollTimer, kStatusTimer, kOperandTimer})
        KillTimer(id);
    m_linkWatch.Stop();
    m_pHost->ShowMonitoredStation(0);
    const int station = m_nMonitorStation;
    const bool failed = g_bCommFailure != 0 || m_bLinkDropped;
    g_bCommFailure = 0;
    // The user's stop goes whatever a poll met, before any drop closes the
    // port. A monitor ending over its own failure sends nothing, nor one
    // whose logic stopped by itself.
    const bool sendStop = stopLogic || (m_bPlcRunning && !m_bLinkDropped);
    // The link the stop goes on, else the one the failure met: only that
    // one is dropped or spoken of, never one linked since.
    const LinkWatch::LinkId link = sendStop ? HostLink() : m_nFailedLink;
    const WriteOutcome stopOutcome = sendStop ? StopLogic(station) : WriteOutcome::NotSent;
    const bool stopped = stopOutcome == WriteOutcome::Taken;
    // One lost link, one message, whichever window of the link met it
    // first; a stop that did not go is this view's own to say.
    const bool mayRun = !stopped && (sendStop || m_bPlcRunning);
    const bool say = !stopped && (sendStop || (failed && !m_bLossSaid));
    if (stopped) {
        m_bPlcRunning = 0;
        m_pHost->NoteLogic(station, LogicSeen::Stopped);
    } else if (sendStop || failed) {
        // Its last read failed, or its stop: running when last read, it may
        // run; else nothing is known.
        m_pHost->NoteLogic(station, mayRun ? LogicSeen::MayRun : LogicSeen::Unread);
        if (HostHolds(link))
            m_pHost->DropLink();
    } else {
        m_pHost->NoteLogic(station, LogicSeen::Stopped); // its poll read it stopped
    }
    m_bLossSaid = 0;
    CloseToolWindows({InputStatusTool, InvStatusTool}, true);
    ResetMonitorStates();
    m_nLastFCoil = -1;
    m_bFDirection = 0;
    m_bFRunning = 0;
    ShowPlcState();
    viewport()->update();
    if (!say)
        return;
    // Said last: the message lets input in, and this view may go with it.
    const QPointer<CPlcView> self(this);
    const auto message = [self, mayRun, station, why = sendStop ? StopFailureText(stopOutcome)
                                                                : m_settings.lostWhileRunningText] {
        if (!self)
            return;
        if (mayRun)
            self->SayLogicMayRun(self->CommErrorAt(why, station));
        else
            self->ShowCommError();
    };
    if (sendStop)
        LinkWatch::FailStop(link, message);
    else
        LinkWatch::Fail(link, message);
}

void CPlcView::QuitMonitor()
{
    // Timer 6 sees the poll thread end and stops itself; the drive's logic
    // keeps running, and nothing shows it stopped.
    m_bMonitoring = 0;
    for (const int id : {kStartTimer, kStatusTimer, kOperandTimer})
        KillTimer(id);
    m_linkWatch.Stop();
    // As its poll last read it: running, it runs on unwatched.
    m_pHost->NoteLogic(m_nMonitorStation, SeenInRunState(g_bCommFailure ? std::nullopt
                                                                        : std::optional<bool>(m_bPlcRunning != 0)));
    // A failure not yet met is left unsaid, and the link is watched afresh.
    g_bCommFailure = 0;
    if (CDriveSerial* port = m_pHost->LinkPort())
        port->ClearLost();
    ShowPlcState();
    m_pHost->ShowMonitoredStation(0);
    CloseToolWindows({InputStatusTool, InvStatusTool}, false);
    ResetMonitorStates();
    m_fAnalogValues = m_settings.analogDefaults;
    m_fInvStatus.fill(0);
    viewport()->update();
}

std::optional<int> CPlcView::EndMonitorForUnlink()
{
    EndPollThread();
    if (!m_bMonitoring)
        return std::nullopt;
    // No failure: the user ended the link. Nothing can be sent once it goes.
    const bool mayRun = m_bPlcRunning != 0;
    const int station = m_nMonitorStation;
    QuitMonitor();
    KillTimer(kPollTimer);
    return mayRun ? std::optional<int>(station) : std::nullopt;
}

void CPlcView::SayUnlinkedWhileRunning(int station)
{
    SayLogicMayRun(FormatString(m_settings.unlinkedWhileRunningText, station));
}

void SayLogicLeftRunning(const LadderSettings& settings, const std::set<int>& before, const std::set<int>& now)
{
    std::vector<int> stations;
    std::ranges::set_intersection(before, now, std::back_inserter(stations));
    if (stations.empty())
        return;
    CErrorDlg error(nullptr, settings.errorDialog);
    error.m_strText = FormatString(settings.leftRunningText,
                                   FormatStationList(stations).toUtf8().constData())
                      + u'\n' + LoadString(settings.howToStopText);
    error.DoModal();
}

void CPlcView::ResetMonitorStates()
{
    m_ElementStates.fill(0);
    m_SimTimers.fill({});
    m_SimCounters.fill({});
    m_SimCompares.fill({});
    m_SimAs.fill({});
    m_SimMd.fill({});
    m_SimF.fill({});
    if (const LadderProgram* doc = GetDocument())
        ResetCells(*doc);
}

WriteOutcome CPlcView::WriteRunState(int station, int state)
{
    CDriveSerial* port = m_pHost->LinkPort();
    return port ? WriteHoldingRegisterOutcome(*port, station, kRunStateRegister, state) : WriteOutcome::NotSent;
}

WriteOutcome CPlcView::StopLogic(int station)
{
    // Sent once more where it was not taken; a try whose outcome is unknown
    // may have been taken, whatever the other came to.
    WriteOutcome stopped = WriteRunState(station, 0);
    if (stopped != WriteOutcome::Taken) {
        const WriteOutcome again = WriteRunState(station, 0);
        if (again == WriteOutcome::Taken || stopped != WriteOutcome::Unknown)
            stopped = again;
    }
    const bool answered = stopped == WriteOutcome::Taken;
    LinkWatch::NoteStop(answered);
    // The drive answered: the link stands, for the other windows too.
    if (answered) {
        if (CDriveSerial* port = m_pHost->LinkPort())
            port->ClearLost();
    }
    return stopped;
}

unsigned CPlcView::StopFailureText(WriteOutcome stopped) const
{
    return stopped == WriteOutcome::Refused ? m_settings.stopRefusedText : m_settings.stopNotAnsweredText;
}

void CPlcView::ShowError(const QString& text)
{
    CErrorDlg error(nullptr, m_settings.errorDialog);
    error.m_strText = text;
    error.DoModal();
}

void CPlcView::ShowCommError() { ShowError(LoadString(m_settings.commErrorText)); }

QString CPlcView::CommErrorAt(unsigned textId, int station) const
{
    return LoadString(m_settings.commErrorText) + u'\n' + FormatString(textId, station);
}

void CPlcView::SayLogicMayRun(const QString& why) { ShowError(why + u'\n' + LoadString(m_settings.howToStopText)); }

std::optional<bool> CPlcView::LogicState()
{
    // The simulator runs the program here; the drives' logic is as last read.
    if (m_bSimulating)
        return true;
    // While the monitor runs, the panes stand for its station.
    if (m_bMonitoring)
        return m_pHost->Logic().State({m_nMonitorStation});
    return m_pHost->Logic().State(m_pHost->IsLinked() ? m_pHost->LinkedStations() : std::vector<int> {});
}

void CPlcView::ShowPlcState()
{
    const std::optional<bool> running = LogicState();
    m_pHost->SetPlcStateText(running ? LoadString(*running ? m_settings.plcRunText : m_settings.plcStopText) : QString());
}

int CPlcView::CheckNotMonitoring()
{
    if (!m_bMonitoring)
        return 1;
    KillTimer(kPollTimer);
    CErrorDlg message(nullptr, m_settings.errorDialog);
    message.m_strText = LoadString(m_settings.plcRunningText);
    message.DoModal();
    SetTimer(kPollTimer, kSlowPollMs);
    return 0;
}

void CPlcView::OnMonitorTimer(int id)
{
    switch (id) {
    case kStartTimer:
        KillTimer(kStartTimer);
        if (!m_bMonitoring)
            break;
        SetTimer(kPollTimer, kPollMs);
        SetTimer(kStatusTimer, kValuesMs);
        SetTimer(kOperandTimer, kValuesMs);
        break;
    case kPollTimer:
        OnPollTimer();
        break;
    case kStatusTimer:
    case kOperandTimer:
        if (!m_bMonitoring) {
            KillTimer(id);
            break;
        }
        if (id == kStatusTimer)
            PollDriveStatus();
        else
            PollBlockValues();
        viewport()->update();
        break;
    default:
        break;
    }
}

void CPlcView::OnPollTimer()
{
    if (m_bMonitoring) {
        RefreshInputTool();
        viewport()->update();
    }
    if (g_bCommFailure)
        MeetFailure(m_nFailedLink);
    if (!m_bMonitoring) {
        EndPollThread();
        KillTimer(kPollTimer);
        return;
    }
    if (g_bCommFailure)
        return;
    if (m_pHost->IsTransferring())
        return;
    // A slow link lowers the poll rate: a tick that finds the last poll
    // still running is skipped.
    if (m_pMonitorThread && m_pMonitorThread->isRunning())
        return;
    StartPollThread();
    if (CInvStatusDlg* panel = InvStatusDlg())
        ShowDriveStatus(*panel);
}

void CPlcView::LoseLink()
{
    // A failed request drops the link and ends the monitor: its stop says
    // the failure once, clears what was lit and sends nothing. It comes
    // after what the host was told of the lost link (the Lynx main frame
    // ends the monitor itself and then shows the link's state), and after
    // the handler under way: a click's window is not closed under it. Till
    // then only a STOP is taken.
    if (HostHolds(m_nFailedLink)) {
        m_pHost->DropLink();
        KillTimer(kPollTimer);
    }
    if (m_bMonitoring && !g_bLinkDropped) {
        m_bLinkDropped = 1;
        g_bLinkDropped = 1;
        KillTimer(kStatusTimer);
        KillTimer(kOperandTimer);
        // The failure is in hand till the monitor's stop says it.
        QMetaObject::invokeMethod(
            this,
            [this, session = m_nMonitorSession, stopsOnly = std::make_shared<StopOnlyInput>(),
             failure = std::make_shared<LinkWatch::Failure>()] {
                if (m_bMonitoring && session == m_nMonitorSession)
                    StopMonitor();
            },
            Qt::QueuedConnection);
    }
}

void CPlcView::MeetFailure(LinkWatch::LinkId link)
{
    g_bCommFailure = 1;
    if (m_bDeciding || !m_bMonitoring || g_bLinkDropped)
        return;
    m_bDeciding = 1;
    m_nFailedLink = link;
    // Decided from the event loop, not inside a handler of this view: the
    // input let in may close it. No command runs before (StopOnlyInput).
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [view = QPointer<CPlcView>(this), session = m_nMonitorSession, link,
         stopsOnly = std::make_shared<StopOnlyInput>(), failure = std::make_shared<LinkWatch::Failure>()] {
            if (!view)
                return;
            const LinkWatch::Stops stops = LinkWatch::TakeInStops(link);
            if (view)
                view->DecideFailure(stops, session);
        },
        Qt::QueuedConnection);
}

void CPlcView::DecideFailure(LinkWatch::Stops stops, int session)
{
    m_bDeciding = 0;
    // The user's Stop, let in, ended the monitor: its stop said what it met.
    if (!m_bMonitoring || session != m_nMonitorSession || !g_bCommFailure)
        return;
    if (stops == LinkWatch::Stops::Taken) {
        // A STOP the drive answered: the link lives, and so does the monitor.
        g_bCommFailure = 0;
        return;
    }
    if (stops == LinkWatch::Stops::LinkGone) {
        // Unlinked or linked anew meanwhile: the failure was the old link's,
        // and the monitor goes on over the link in use, as it would have
        // without it.
        g_bCommFailure = 0;
        m_linkWatch.Start(m_pHost->LinkPort());
        return;
    }
    // A STOP not taken has said the loss.
    if (stops == LinkWatch::Stops::NotTaken)
        m_bLossSaid = 1;
    LoseLink();
}

void CPlcView::OnLinkLostElsewhere()
{
    if (!m_bMonitoring)
        return;
    m_bLossSaid = 1;
    g_bCommFailure = 1;
    // Only the link this view polls is stopped from elsewhere.
    m_nFailedLink = HostLink();
    LoseLink();
}

LinkWatch::LinkId CPlcView::HostLink() const { return CSerial::LinkOf(m_pHost->LinkPort()); }

bool CPlcView::HostHolds(LinkWatch::LinkId link) const
{
    return m_pHost->IsLinked() && CSerial::Holding(link) == m_pHost->LinkPort();
}

void CPlcView::StartPollThread()
{
    EndPollThread();
    if (g_bLinkDropped)
        return;
    thePlcView = this;
    m_pMonitorThread = std::make_unique<CMyThread>(
        this, [this](const MonitorPoll& poll) { OnMonitorPoll(poll); }, m_pHost->LinkPort(), m_nMonitorStation,
        m_settings.inputCount, m_nMonitorSession, m_nForceSerial);
    m_pMonitorThread->start();
}

void CPlcView::EndPollThread()
{
    if (!m_pMonitorThread)
        return;
    m_pMonitorThread->wait();
    m_pMonitorThread.reset();
}

void CPlcView::WaitForPollThread() { EndPollThread(); }

void CPlcView::OnMonitorPoll(const MonitorPoll& poll)
{
    // A poll of a session that has ended shows nothing.
    const LadderProgram* doc = GetDocument();
    if (!m_bMonitoring || poll.session != m_nMonitorSession || !doc)
        return;
    if (!poll.answered) {
        MeetFailure(poll.link);
        return;
    }
    // Every poll's read of the run state shows, whichever way it went at
    // the drive (its keypad, another master).
    m_bPlcRunning = poll.plcRunning ? 1 : 0;
    m_pHost->NoteLogic(m_nMonitorStation, SeenInRunState(poll.plcRunning, true));
    // The logic stopped at the drive: the display stays as it is.
    if (!poll.plcRunning)
        return;
    // A click since the poll began stands until a later poll reads the drive.
    PolledStates states = poll.states;
    for (size_t i = 0; i < states.size(); ++i) {
        if (m_ForcedAt[i] > poll.forceSerial)
            states[i] = m_PolledStates[i];
    }
    m_PolledStates = states;

    ShowPolledStates(*this, *doc, states, m_settings.inputCount);
    viewport()->update();
}

void CPlcView::NoteForced(char letter, int number, int state)
{
    const int index = PolledIndexOf(letter, number);
    if (index < 0)
        return;
    m_PolledStates[size_t(index)] = BYTE(state ? 1 : 0);
    m_ForcedAt[size_t(index)] = ++m_nForceSerial;
}

void CPlcView::ForceInput(const QString& element, int state)
{
    const int n = Atoi(element.mid(1));
    const QChar kind = element.isEmpty() ? QChar() : element.front();
    int reg = 0;
    int bit = 0;
    if (kind == u'I' && n >= 1 && n <= m_settings.inputCount) {
        reg = kInputRegister;
        bit = (1 << (n - 1)) << 8;
    } else if (kind == u'M' && n >= 1 && n <= kMRelays) {
        reg = kMRegister;
        bit = n <= 8 ? (1 << (n - 1)) << 8 : 1 << (n - 9);
    } else {
        return;
    }
    // The monitor is ending over a failed request: its stop says so, once.
    if (g_bCommFailure || g_bLinkDropped)
        return;
    // The drive takes the register as the whole image: the other inputs or
    // relays must stay as they are. A poll's request still out is waited
    // for, and a link it lost is not tried again.
    CDriveSerial* port = m_pHost->LinkPort();
    int image = 0;
    constexpr auto watched = CSerial::Watch::Yes;
    if (port && ReadHoldingRegister(*port, m_nMonitorStation, reg, &image, watched)
        && WriteHoldingRegister(*port, m_nMonitorStation, reg, state ? image | bit : image & (0xFFFF - bit), watched))
        return;
    // A refused request fails the link as a silent drive does: one stop, one message.
    MeetFailure(CSerial::LinkOf(port));
}
