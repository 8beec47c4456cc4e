#include "monitor/monitorcontroldlg.h"

#include "monitor/graphmonitordlg.h"
#include "monitor/monitorstatusdlg.h"
#include "platform/atoi.h"
#include "platform/dataexchange.h"
#include "platform/messagebox.h"
#include "platform/stopinput.h"
#include "platform/stringtable.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>

CMonitorControlDlg::CMonitorControlDlg(const PanelToolSettings& tool, PanelHost& host, QWidget* parent)
    : CDialog(tool.control.templateId, parent)
    , m_wJogState(tool.control.jogs.size(), 0xFFFF)
    , m_tool(tool)
    , m_host(host)
{
    for (const ValueWrite& value : tool.control.values)
        m_strValue[value.edit] = value.frequency ? tool.control.initialFrequency : QString();
    setWindowTitle(tool.control.caption);
    setFont(QFont(tool.control.fontFamily, 8));
    BuildControls();
}

CMonitorControlDlg::~CMonitorControlDlg() = default;

void CMonitorControlDlg::BuildControls()
{
    const MonitorControlSettings& s = m_tool.control;
    auto* layout = new QVBoxLayout(this);

    auto* stationRow = new QHBoxLayout;
    stationRow->addWidget(new QLabel(s.stationLabel, this));
    m_cbStation = AddControl(s.stationCombo, new QComboBox(this));
    connect(m_cbStation, &QComboBox::activated, this, [this] { OnSelchangeStation(); });
    stationRow->addWidget(m_cbStation);
    stationRow->addStretch();
    layout->addLayout(stationRow);

    auto* group = new QGroupBox(s.controlLabel, this);
    auto* buttons = new QGridLayout(group);
    int cell = 0;
    for (const CommandButton& command : s.commands) {
        QPushButton* button = AddButton(command.id, command.caption);
        if (command.IsStop())
            StopInput::Mark(button);
        buttons->addWidget(button, cell / 2, cell % 2);
        OnButton(command.id, [this, &command] { OnCommand(command); });
        ++cell;
    }
    for (size_t jog = 0; jog < s.jogs.size(); ++jog) {
        buttons->addWidget(AddButton(s.jogs[jog].id, LoadString(s.jogs[jog].captionWhileOff)), cell / 2, cell % 2);
        OnButton(s.jogs[jog].id, [this, jog] { OnJog(jog); });
        ++cell;
    }
    layout->addWidget(group);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);
    auto* values = new QGridLayout;
    int row = 0;
    for (const ValueWrite& value : s.values) {
        values->addWidget(new QLabel(value.label, this), row, 0);
        auto* edit = AddControl(value.edit, new QLineEdit(this));
        values->addWidget(edit, row, 1);
        values->addWidget(AddButton(value.button, s.setCaption), row, 2);
        OnButton(value.button, [this, &value] { OnSetValue(value); });
        ++row;
    }
    layout->addLayout(values);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(AddButton(s.showStatusButton, s.showStatusCaption));
    OnButton(s.showStatusButton, [this] { OnShowStatus(); });
    bottom->addWidget(AddButton(s.graphButton, s.graphCaption));
    OnButton(s.graphButton, [this] { OnGraph(); });
    bottom->addStretch();
    bottom->addWidget(AddButton(IDCANCEL, s.exitCaption));
    layout->addLayout(bottom);
    // The switches and jogs name nothing till the drive's word is read.
    ForgetCommandWord();
}

BOOL CMonitorControlDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_nStation = FillStationCombo(m_cbStation, m_host.PanelStations(), m_nStationIndex);
    UpdateData(FALSE);
    StartPolling();
    return TRUE;
}

void CMonitorControlDlg::DoDataExchange(CDataExchange* pDX)
{
    for (const ValueWrite& value : m_tool.control.values)
        DDX_Text(pDX, value.edit, m_strValue[value.edit]);
}

void CMonitorControlDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return;
    CDialog::keyPressEvent(event);
}

void CMonitorControlDlg::OnSelchangeStation()
{
    m_nStationIndex = m_cbStation->currentIndex();
    m_nStation = Atoi(m_cbStation->currentText());
    // The captions named the station shown before.
    ForgetCommandWord();
    if (NamesCommandWord() && !LettingInput())
        Poll();
}

bool CMonitorControlDlg::ChangeCommandWord(const QString& request,
                                           const std::function<std::uint16_t(std::uint16_t)>& change, bool stop,
                                           bool ending)
{
    // Each press reads the word afresh: a word the panel kept may be old.
    PanelExchange exchange = stop ? PanelExchange::ForStop(m_host.PanelPort(), m_nStation)
                                  : PanelExchange(m_host.PanelPort(), m_nStation);
    const auto fail = [&](const LinkMayRun& mayRun = {}, bool wasRunning = true, const ReadBack& readBack = {}) {
        if (stop)
            SayStopFailure(exchange, m_tool.control.texts, m_tool.control.stopFailure, m_nStation, wasRunning);
        else
            m_stop.FailRequest(exchange, request, m_tool.control.texts, mayRun, readBack);
        return false;
    };
    // Forgotten before the failure is met: a STOP taken meanwhile names the
    // word it wrote.
    if (!exchange.Read(kCommandRegister, 1)) {
        ForgetCommandWord();
        return fail(ending ? MotorStillRuns(m_nStation, m_tool.control.stopFailure, request) : LinkMayRun {});
    }
    // Every read the drive answers counts: a poll a failure stopped goes on.
    m_watch.Answered();
    const std::uint16_t before = exchange.Word(0);
    const std::uint16_t word = change(before);
    if (exchange.Write(kCommandRegister, word)) {
        // After STOP the jogs offer a jog again before the next poll.
        ShowCommandWord(word);
        return true;
    }
    // Where the write may have been taken, the drive holds either word: a
    // read tells which (STOP's failure says what may still run, and the
    // next read names it). Otherwise the drive holds the word read.
    const bool unknown = exchange.Outcome() == WriteOutcome::Unknown;
    if (unknown)
        ForgetCommandWord();
    else
        ShowCommandWord(before);
    ReadBack readBack;
    if (unknown && !stop && NamesCommandWord())
        readBack = [this, station = m_nStation, before, word, request] {
            return ReadBackCommandWord(station, before, word, request);
        };
    return fail(MotorMayRun(exchange, before, word, StopClears(), m_tool.control.stopFailure, request),
                (before & StopClears()) != 0, readBack);
}

ReadBackResult CMonitorControlDlg::ReadBackCommandWord(int station, std::uint16_t before, std::uint16_t word,
                                                       const QString& request)
{
    // Unwatched: the failure being met has marked the link lost.
    PanelExchange exchange(m_host.PanelPort(), station, CSerial::Watch::No);
    if (!exchange.Read(kCommandRegister, 1))
        return {LoadString(exchange.FailureText(m_tool.control.texts)), {}};
    m_watch.Answered();
    const std::uint16_t now = exchange.Word(0);
    if (station == m_nStation)
        ShowCommandWord(now);
    // What the motor does is read now: the note says it, not a guess.
    return {std::nullopt,
            MotorAfterReadBack(station, before, word, now, StopClears(), m_tool.control.stopFailure, request)};
}

void CMonitorControlDlg::OnCommand(const CommandButton& button)
{
    if (button.IsStop()) {
        m_stop.Press();
        return;
    }
    if (LettingInput())
        return;
    if (button.op == CommandOp::Switch && !m_wCommand)
        return; // it names nothing yet
    // A switch does what its caption named: ON sets its bit, OFF clears it,
    // whatever the drive's word became since.
    const bool sets
        = button.op == CommandOp::Set || (button.op == CommandOp::Switch && !(*m_wCommand & button.mask));
    ChangeCommandWord(GetDlgItemText(button.id), [&button, sets](std::uint16_t word) {
        return sets ? std::uint16_t(word | button.mask) : std::uint16_t(word & ~button.mask);
    });
}

std::uint16_t CMonitorControlDlg::StopClears() const
{
    std::uint16_t clears = 0;
    for (const CommandButton& button : m_tool.control.commands) {
        if (button.IsStop())
            clears |= button.mask;
    }
    return clears;
}

bool CMonitorControlDlg::StopDrive()
{
    for (const CommandButton& button : m_tool.control.commands) {
        if (button.IsStop()
            && !ChangeCommandWord(
                button.caption, [&button](std::uint16_t word) { return std::uint16_t(word & ~button.mask); }, true))
            return false;
    }
    return true;
}

void CMonitorControlDlg::OnJog(size_t jog)
{
    if (LettingInput() || !m_wCommand)
        return; // it names nothing yet
    // A jog does what its caption named: starts, or releases the jog the
    // drive was read holding.
    const JogButton& button = m_tool.control.jogs[jog];
    const bool releases = m_wJogState[jog] == button.bit;
    ChangeCommandWord(
        GetDlgItemText(button.id),
        [&button, releases](std::uint16_t word) {
            return releases ? std::uint16_t(word & ~button.bit) : std::uint16_t(word | button.bit);
        },
        false, releases);
}

void CMonitorControlDlg::OnTimer(int id)
{
    if (id == kPollTimer && !LettingInput())
        Poll();
}

void CMonitorControlDlg::Poll()
{
    PanelExchange exchange(m_host.PanelPort(), m_nStation);
    if (!exchange.Read(kCommandRegister, 1)) {
        // Nothing is known of the word till a read; the poll is off until
        // one succeeds.
        ForgetCommandWord();
        m_stop.FailPoll(exchange, exchange.FailureMessage(m_tool.control.texts), [this] { StopPolling(); });
        return;
    }
    m_watch.Answered();
    ShowCommandWord(exchange.Word(0));
}

void CMonitorControlDlg::ShowCommandWord(std::uint16_t word)
{
    m_wCommand = word;
    const auto name = [this](int id, unsigned caption) {
        if (GetDlgItemText(id) != LoadString(caption))
            SetDlgItemText(id, LoadString(caption));
    };
    for (size_t jog = 0; jog < m_tool.control.jogs.size(); ++jog) {
        const JogButton& button = m_tool.control.jogs[jog];
        m_wJogState[jog] = word & button.bit;
        name(button.id, m_wJogState[jog] ? button.captionWhileOn : button.captionWhileOff);
        EnableDlgItem(button.id, true);
    }
    for (const CommandButton& button : m_tool.control.commands) {
        if (button.op != CommandOp::Switch)
            continue;
        name(button.id, word & button.mask ? button.captionWhileSet : button.captionWhileClear);
        EnableDlgItem(button.id, true);
    }
}

void CMonitorControlDlg::ForgetCommandWord()
{
    m_wCommand.reset();
    // Greyed, a jog keeps its command's name; a switch names its terminal
    // alone, not a state.
    for (size_t jog = 0; jog < m_tool.control.jogs.size(); ++jog) {
        m_wJogState[jog] = 0xFFFF;
        SetDlgItemText(m_tool.control.jogs[jog].id, LoadString(m_tool.control.jogs[jog].captionWhileOff));
        EnableDlgItem(m_tool.control.jogs[jog].id, false);
    }
    for (const CommandButton& button : m_tool.control.commands) {
        if (button.op != CommandOp::Switch)
            continue;
        SetDlgItemText(button.id, button.caption);
        EnableDlgItem(button.id, false);
    }
}

bool CMonitorControlDlg::NamesCommandWord() const
{
    return !m_tool.control.jogs.empty()
           || std::ranges::any_of(m_tool.control.commands,
                                  [](const CommandButton& button) { return button.op == CommandOp::Switch; });
}

void CMonitorControlDlg::showEvent(QShowEvent* event)
{
    CDialog::showEvent(event);
    // Read once the panel is up, so that a failure's message shows over it.
    if (!event->spontaneous() && NamesCommandWord())
        ReadCommandWordLater();
}

void CMonitorControlDlg::ReadCommandWordLater()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (isVisible() && !LettingInput())
                Poll();
        },
        Qt::QueuedConnection);
}

void CMonitorControlDlg::StartPolling()
{
    if (!NamesCommandWord())
        return;
    m_bPolling = true;
    m_watch.Start(m_host.PanelPort());
    SetTimer(kPollTimer, kPollMs);
}

void CMonitorControlDlg::StopPolling()
{
    m_bPolling = false;
    m_watch.Stop();
    KillTimer(kPollTimer);
}

void CMonitorControlDlg::ShowWindow(bool show)
{
    CDialog::ShowWindow(show);
    // Shown again after a failed poll (the link may be back): poll again.
    if (show && !m_bPolling)
        StartPolling();
}

void CMonitorControlDlg::OnSetValue(const ValueWrite& value)
{
    const MonitorControlSettings& s = m_tool.control;
    if (LettingInput() || !UpdateData(TRUE))
        return;
    const QString& text = m_strValue[value.edit];
    ValueRange range = value.range;
    if (value.frequency
        && RefuseFrequencyFinerThanSteps(s.finerThanSteps, m_nStation, ValueName(value), text, range.decimals))
        return;
    PanelExchange exchange(m_host.PanelPort(), m_nStation);
    const auto fail = [&] { m_stop.FailRequest(exchange, ValueName(value), s.texts); };
    if (value.frequency) {
        if (!ReadFrequencyLimits(exchange, s.limits, range.lower, range.upper)) {
            fail();
            return;
        }
        m_watch.Answered();
    }
    const std::optional<long> word = ValueToSend(GetDlgItem(value.edit), text, range, s.beyondRange);
    if (!word)
        return;
    if (!exchange.Write(value.reg, int(*word))) {
        fail();
        return;
    }
    if (s.writeSuccess)
        AfxMessageBox(s.writeSuccess, MB_OK);
}

QString CMonitorControlDlg::ValueName(const ValueWrite& value)
{
    QString name = value.label.trimmed();
    if (name.endsWith(u':'))
        name.chop(1);
    return name;
}

void CMonitorControlDlg::OnGraph()
{
    if (!m_pGraphDlg) {
        std::unique_ptr<CGraphMonitorDlg> graph = m_host.NewGraphMonitor();
        if (!graph)
            return;
        m_pGraphDlg = graph.release();
        m_pGraphDlg->Create(this);
    }
    m_pGraphDlg->ShowWindow(true);
}

void CMonitorControlDlg::OnShowStatus()
{
    if (!m_pStatusDlg) {
        m_pStatusDlg = new CMonitorStatusDlg(m_tool, m_host);
        m_pStatusDlg->m_nStationIndex = m_tool.control.statusOnPanelStation ? m_nStationIndex : 0;
        m_pStatusDlg->Create(this);
    } else if (m_tool.control.statusOnPanelStation) {
        m_pStatusDlg->m_nStationIndex = m_nStationIndex;
    }
    m_pStatusDlg->ShowWindow(true);
    m_pStatusDlg->EnableDlgItem(m_tool.status.showControlButton, false);
    // Beside this panel, at its top, keeping its own size, on the screen.
    MoveBeside(m_pStatusDlg, this);
}

void CMonitorControlDlg::OnCancel()
{
    if (m_pStatusDlg)
        m_pStatusDlg->DestroyAndDelete();
    if (m_pGraphDlg)
        m_pGraphDlg->DestroyAndDelete();
    m_pStatusDlg = nullptr;
    m_pGraphDlg = nullptr;
    // A panel the status panel opened is only hidden: it polls again once
    // shown, and reads the word its captions name afresh.
    StopPolling();
    ForgetCommandWord();
    CDialog::OnCancel();
}
