// The trend plot's channel data: polling, channel values, running extremes
// and the sample store.
#include "monitor/oscillographwnd.h"

#include "common/linkwatch.h"

#include "common/driveserial.h"
#include "common/modbus.h"
#include "monitor/graphdatafile.h"
#include "monitor/graphdrawing.h"
#include "monitor/panelexchange.h"
#include "platform/atoi.h"
#include "platform/stringtable.h"

#include <QPointer>
#include <QTimer>
#include <QTimerEvent>

namespace {

QFont LayoutFont()
{
    QFont font(QStringLiteral("Times New Roman"));
    font.setStyleHint(QFont::Serif);
    // Sized in pixels, so the text keeps its place in the pixel layout whatever the screen's
    // resolution setting.
    font.setPixelSize(16);
    return font;
}

QFont AxisFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(15);
    return font;
}

// The fallback serves both an id of 0 and a string that loads empty.
QString TextOr(unsigned id, const char* fallback)
{
    const QString text = id ? LoadString(id) : QString();
    return text.isEmpty() ? QString::fromLatin1(fallback) : text;
}

} // namespace

COscillographWnd::COscillographWnd(const GraphToolSettings& tool, GraphHost& host, QWidget* parent)
    : QWidget(parent)
    , m_tool(tool)
    , m_host(host)
    , m_fontAxis(AxisFont())
    , m_fontFixed(GraphFixedFont())
    , m_fontLayout(LayoutFont())
{
    // m_items runs parallel to tool.items, so one index serves both. An item with a negative
    // register is the one that shows nothing: it gets a text but no entry and no offset.
    for (const GraphItem& item : tool.items) {
        Item& shown = m_items.emplace_back();
        if (item.formerName)
            shown.formerText = QString::fromUtf8(item.formerName);
        if (item.reg < 0) {
            shown.text = LoadString(tool.texts.none);
            continue;
        }
        shown.entry = &MonitorRegisterOf(*tool.registers, item.reg);
        shown.text = shown.entry->Name();
        // Finds the item's place in the merged reply bytes, two per register. With a request from
        // 0x2520 merged at 0, register 0x2523 lies at 0 + 2 * 3 = 6. Where requests overlap, the
        // last one wins.
        for (const GraphRequest& request : tool.requests)
            if (item.reg >= request.reg && item.reg < request.reg + request.count)
                shown.offset = request.mergeAt + 2 * (item.reg - request.reg);
    }
    const GraphSetup defaults = GraphSetup::Defaults(LoadString(tool.texts.none));
    m_strItem = defaults.item;
    m_strMaxText = defaults.maxText;
    m_strMinText = defaults.minText;
    m_strScaleLabel = defaults.scaleLabel;
    m_dScale = defaults.scale;
    m_fMin = defaults.min;
    m_strCaption = TextOr(61798, "Oscillograph");
    m_strValueLabel = TextOr(tool.texts.valueLabel, "Value");
    m_strDegreeLabel = TextOr(tool.texts.degreeLabel, "Degress");
    const std::vector<int> stations = host.GraphStations();
    m_nStation = stations.empty() ? 0 : stations.front();
    m_tmAxis = m_tmStart = QTime(0, 0);
    setObjectName(QStringLiteral("1000"));
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

COscillographWnd::~COscillographWnd() = default;

// The first use of an id makes its timer; starting one that runs restarts it with the new
// interval.
void COscillographWnd::SetTimer(UINT timerId, int intervalMs) { m_timers[timerId].start(intervalMs, this); }

void COscillographWnd::KillTimer(UINT timerId)
{
    const auto it = m_timers.find(timerId);
    if (it != m_timers.end())
        it->second.stop();
}

bool COscillographWnd::IsTimerActive(UINT timerId) const
{
    const auto it = m_timers.find(timerId);
    return it != m_timers.end() && it->second.isActive();
}

void COscillographWnd::timerEvent(QTimerEvent* event)
{
    for (const auto& [id, timer] : m_timers) {
        if (timer.timerId() == event->timerId()) {
            // The return must follow at once: OnTimer can change the timers or, through a failed
            // poll, lead to this window's destruction, and the loop's iterator would then be
            // invalid.
            OnTimer(id);
            return;
        }
    }
    QWidget::timerEvent(event);
}

void COscillographWnd::Start(UINT timerId)
{
    ResetSamples();
    // Every recording has extremes of its own.
    m_dMax.fill(0.0);
    m_dMin.fill(0.0);
    m_watch.Start(m_host.GraphPort());
    SetTimer(timerId, kPollMs);
    // Makes the first value of each channel both its maximum and its minimum. Without it the zeros
    // above would stay as extremes: values of 49.8 and 50.1 would give a minimum of 0.
    m_bFirstSample = TRUE;
    m_bRunning = TRUE;
}

void COscillographWnd::Stop(UINT timerId)
{
    m_watch.Stop();
    KillTimer(timerId);
    m_bFirstSample = FALSE;
    m_bRunning = FALSE;
    // A tick half-way through its requests is dropped.
    m_nPollStep = -1;
    // A step already queued by PollStep compares this number and gives up, even if a new recording
    // has begun before it runs.
    ++m_nPollGeneration;
}

void COscillographWnd::OnTimer(UINT timerId)
{
    if (timerId == kRedrawTimer) {
        RedrawTraces();
        return;
    }
    // A step of 0 or more means the last tick's requests are still under way, so this tick is
    // skipped and two never overlap. While paused the timer runs on and its ticks do nothing.
    if (timerId != kPollTimer || m_bPaused || m_nPollStep >= 0)
        return;
    m_merged.fill(0);
    m_nPollStep = 0;
    PollStep();
}

// Sends one request of the tick and waits for its reply. The next request is queued on the event
// loop instead of looped over, so the window handles input between them; the last one leads to
// FinishTick.
void COscillographWnd::PollStep()
{
    CDriveSerial* port = m_host.GraphPort();
    // Taken before the request, so that a failure is laid to the link it went out on, even if the
    // port changes during the wait.
    const CSerial::LinkId link = CSerial::LinkOf(port);
    if (!port) {
        FailLink(link, m_tool.texts.timeout);
        return;
    }
    const GraphRequest& request = m_tool.requests[size_t(m_nPollStep)];
    // A Modbus read of holding registers, high bytes first: station 1, register 0x2520 and 13
    // registers give 01 03 25 20 00 0D, then the CRC.
    std::vector<BYTE> frame {BYTE(m_nStation & 0xFF), 0x03, BYTE(request.reg >> 8), BYTE(request.reg & 0xFF),
                             BYTE(request.count >> 8), BYTE(request.count & 0xFF)};
    AppendModbusCrc(frame);
    std::array<BYTE, kMergedBytes> reply {};
    const unsigned long replyLength = ReadReplyLength(request.count);
    const int result = port->Transact(frame.data(), frame.size(), reply.data(), replyLength, CSerial::Watch::Yes);
    switch (result) {
    case ERR_NONE:
        break;
    case ERR_CRC:
        FailLink(link, m_tool.texts.crcError);
        return;
    case ERR_TIMEOUT:
        FailLink(link, m_tool.texts.timeout);
        return;
    case ERR_DATA:
        FailLink(link, m_tool.texts.dataError);
        return;
    default:
        // Any other result ends the poll without a message.
        FailTick();
        return;
    }
    // A refused reply is a failure of the link like any other.
    if (!IsReadReply(frame.data(), reply.data())) {
        FailLink(link, m_tool.texts.wrongFunction);
        return;
    }
    if (m_tool.recheckReply && !port->CheckReplyCrc(reply.data(), unsigned(replyLength))) {
        FailLink(link, m_tool.texts.crcError);
        return;
    }
    // Skips the station, function and byte count ahead of the data. 13 registers copy 26 bytes to
    // the request's place in the merged block, where the item offsets expect them.
    std::copy_n(reply.begin() + 3, 2 * request.count, m_merged.begin() + request.mergeAt);

    if (size_t(++m_nPollStep) < m_tool.requests.size()) {
        const unsigned generation = m_nPollGeneration;
        QTimer::singleShot(0, this, [this, generation] {
            // The step alone would not do: after a Stop, a Start and a new tick it is 0 or more
            // again, and this old call would drive the new tick a second time.
            if (generation != m_nPollGeneration || m_nPollStep < 0)
                return;
            // Held as the poll's timer is while another window's failure
            // is decided: the tick is dropped and the next one polls again.
            if (LinkWatch::LettingInput()) {
                m_nPollStep = -1;
                return;
            }
            PollStep();
        });
        return;
    }
    FinishTick();
}

void COscillographWnd::FailTick() { Stop(kPollTimer); }

void COscillographWnd::FailLink(CSerial::LinkId link, unsigned textId)
{
    const LinkWatch::Failure failure;
    // A STOP pressed while the request waited goes first; answered, the
    // link lives and the next tick polls again, as it does once the link
    // the request failed on has been ended or made anew.
    const QPointer<COscillographWnd> self(this);
    const LinkWatch::Stops stops = LinkWatch::TakeInStops(link);
    // Taking in the stops lets input through, and that may have closed this window; no member may
    // be touched before this test.
    if (!self)
        return;
    // Gives up the tick. Left at its old value, the step would make OnTimer skip every later tick.
    m_nPollStep = -1;
    switch (stops) {
    case LinkWatch::Stops::Taken:
    case LinkWatch::Stops::LinkGone: return;
    case LinkWatch::Stops::NotTaken: Stop(kPollTimer); return; // said alone
    case LinkWatch::Stops::None: break;
    }
    // A text id of 0 passes no text at all, not an empty one. The callback goes through the
    // guarded pointer because the window may be gone by then.
    SayPollFailure(link, textId ? std::optional<QString>(LoadString(textId)) : std::nullopt, [self] {
        if (self)
            self->Stop(kPollTimer);
    });
}

// Unlike Start, it keeps the samples and extremes and leaves m_bFirstSample alone, so the
// recording goes on where it halted.
void COscillographWnd::ResumePoll()
{
    m_watch.Start(m_host.GraphPort());
    SetTimer(kPollTimer, kPollMs);
    m_bRunning = TRUE;
}

// Runs once every request of the tick has been answered. All channels get the same time, so their
// samples line up.
void COscillographWnd::FinishTick()
{
    m_nPollStep = -1;
    const double now = GraphSecondsOfDay(QTime::currentTime());
    m_dNewestTime = now;
    m_host.GraphRecordingCopy().newestTime = now;

    std::array<double, kGraphChannels> values {};
    std::array<QString, kGraphChannels> texts;
    // ChannelValue also updates the channel's extremes, so it runs once per channel and tick.
    // m_bFirstSample is cleared only after the loop, or the channels after the first would keep
    // extremes of 0.
    for (int c = 0; c < kGraphChannels; ++c)
        texts[size_t(c)] = ChannelValue(m_strItem[size_t(c)], m_merged.data(), values[size_t(c)], c);
    m_bFirstSample = FALSE;

    std::array<double, kGraphChannels> plotValues {};
    // Turns the value into plot units, 0 at the range's minimum and 1000 at its maximum: for a
    // range of 0 to 50 the scale is 20, so 25 becomes 500.
    for (size_t c = 0; c < kGraphChannels; ++c)
        plotValues[c] = (values[c] - m_fMin[c]) * m_dScale[c];
    AddSample(now, plotValues, texts);

    // Once the recording outgrows the window the time axis follows it.
    for (const auto& times : m_host.GraphRecordingCopy().times) {
        // Needs two samples to have a span. One channel over the window is enough, as the strip
        // below the plot is shared by all.
        if (times.size() > 1 && times.back() - times.front() > WindowSeconds()) {
            update(QRect(m_rcPlot.left(), m_rcPlot.bottom() + 1 + 2, m_rcPlot.width(), 13));
            break;
        }
    }
    m_dLatest = values;
    RedrawValueBoxes();
    RedrawTraces();
}

// Searches all current names before any former one, so a former name that another item now bears
// finds the item now called so. Equal names give the lowest index, and an unknown name gives -1.
int COscillographWnd::ItemIndex(const QString& item) const
{
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].text == item)
            return int(i);
    for (size_t i = 0; i < m_items.size(); ++i)
        if (!m_items[i].formerText.isEmpty() && m_items[i].formerText == item)
            return int(i);
    return -1;
}

QString COscillographWnd::ItemText(int index) const
{
    return index >= 0 && size_t(index) < m_items.size() ? m_items[size_t(index)].text : QString();
}

QString COscillographWnd::ChannelValue(const QString& item, const BYTE* merged, double& value, int channel)
{
    value = 0;
    const int index = ItemIndex(item);
    return index < 0 ? QString() : ItemValue(index, merged, value, channel);
}


// The index must be valid; ChannelValue has checked it. The channel only chooses whose extremes
// are updated.
QString COscillographWnd::ItemValue(int index, const BYTE* merged, double& value, int channel)
{
    const Item& item = m_items[size_t(index)];
    int raw = 0;
    // The high byte comes first: 0x13 and 0x88 make 0x1388, or 5000, which a scale of 0.01 turns
    // into 50.00.
    if (item.offset >= 0)
        raw = (merged[item.offset] << 8) | merged[item.offset + 1];
    ScaleValue(index, channel, raw);
    if (!item.entry) {
        value = 0;
        return QString::fromLatin1(m_tool.noneText);
    }
    value = item.entry->Value(std::uint16_t(raw));
    return item.entry->Number(value);
}

QString COscillographWnd::ChannelText(int channel, double value) const
{
    // A channel showing nothing reads 0.00 in every tool.
    const int index = ItemIndex(m_strItem[size_t(channel)]);
    const MonitorRegister* entry = index >= 0 ? m_items[size_t(index)].entry : nullptr;
    return entry ? entry->Number(value) : QString::asprintf("%.2f", value);
}

// kind is an index into m_items. An item without an entry counts as 0.
void COscillographWnd::ScaleValue(int kind, int channel, int raw)
{
    if (kind < 0 || size_t(kind) >= m_items.size())
        return;
    // In the item's own display units, so extremes and traces agree.
    const MonitorRegister* entry = m_items[size_t(kind)].entry;
    const double value = entry ? entry->Value(std::uint16_t(raw)) : 0.0;
    double& max = m_dMax[size_t(channel)];
    double& min = m_dMin[size_t(channel)];
    if (m_bFirstSample) {
        max = min = value;
        return;
    }
    if (value > max)
        max = value;
    if (value < min)
        min = value;
}

void COscillographWnd::AddSample(double time, const std::array<double, kGraphChannels>& values,
                                 const std::array<QString, kGraphChannels>& texts)
{
    // Returns before either store changes, so the recording's times and the plot's samples gain or
    // miss the same ticks.
    if (m_bDrawing)
        return;
    GraphRecording& recording = m_host.GraphRecordingCopy();
    ++m_nSamplesRevision;
    for (size_t c = 0; c < kGraphChannels; ++c) {
        // The recording keeps every time since the start, while m_samples is cut to the visible
        // window below.
        recording.times[c].push_back(time);
        ChannelSamples& samples = m_samples[c];
        samples.times.push_back(time);
        samples.values.push_back(values[c]);
        samples.texts.push_back(texts[c]);
        Trim(samples);
    }
}

// Drops samples from the front until the rest fit the window. With a window of 60 seconds a sample
// exactly 60 seconds old stays. The three lists are cut together because one position in them is
// one sample.
void COscillographWnd::Trim(ChannelSamples& samples) const
{
    while (!samples.times.empty() && samples.times.back() - samples.times.front() > WindowSeconds()) {
        samples.times.pop_front();
        samples.values.pop_front();
        samples.texts.pop_front();
    }
}

// Empties both stores before it redraws, so the old traces vanish at once. The extremes are not
// touched here; Start clears them.
void COscillographWnd::ResetSamples()
{
    for (auto& times : m_host.GraphRecordingCopy().times)
        times.clear();
    for (ChannelSamples& samples : m_samples)
        samples = ChannelSamples();
    ++m_nSamplesRevision;
    RedrawTraces();
    m_dLatest.fill(0.0);
    RedrawValueBoxes();
}

void COscillographWnd::ApplyRange(int channel)
{
    const size_t c = size_t(channel);
    const double min = Atof(m_strMinText[c]);
    const double span = Atof(m_strMaxText[c]) - min;
    // The range fills 4 divisions of 250 units: 0 to 50 gives 1000 / 50 = 20 units per displayed
    // unit. FinishTick applies this to coming samples; those already stored are not changed here.
    m_dScale[c] = 4 * 250.0 / span;
    m_fMin[c] = float(min);
    // Min and Max too in the ticks' one format, whatever was typed.
    auto& labels = m_strScaleLabel[c];
    // Five labels for four equal steps: 0 to 50 gives 0.00, 12.50, 25.00, 37.50 and 50.00.
    for (int i = 0; i <= 4; ++i)
        labels[size_t(i)] = QString::asprintf("%.2f", min + i * span / 4);
}
