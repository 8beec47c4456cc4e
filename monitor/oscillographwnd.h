#pragma once
// The graph monitor's chart: it polls one station for up to four chosen
// quantities, stamps each sample with the time of day, keeps one time window
// of samples and draws them as four coloured traces over a grid, with scale
// labels, a time axis, boxes with the newest values, a cursor with readouts
// and two arrows that lengthen or shorten the window.
#include "common/linkwatch.h"
#include "monitor/graphhost.h"
#include "monitor/graphsettings.h"
#include "monitor/tracepoints.h"
#include "platform/packedtexts.h"
#include "platform/wintypes.h"

#include <QBasicTimer>
#include <QFont>
#include <QPolygon>
#include <QRect>
#include <QTime>
#include <QWidget>

#include <array>
#include <deque>
#include <map>
#include <optional>

class COscillographWnd : public QWidget {
    Q_OBJECT
public:
    static constexpr UINT kPollTimer = 1;
    static constexpr UINT kRedrawTimer = 2;
    static constexpr int kPollMs = 100;
    static constexpr int kRedrawMs = 10;
    // The window in 4 ms units at opening (8 minutes) and the arrows' floor.
    static constexpr int kDefaultWindow = 120000;
    static constexpr int kWindowStep = 1000;
    static constexpr int kMergedBytes = 500;

    COscillographWnd(const GraphToolSettings& tool, GraphHost& host, QWidget* parent = nullptr);
    ~COscillographWnd() override;

    const GraphToolSettings& Tool() const { return m_tool; }

    // Empties the samples and starts polling on that timer.
    void Start(UINT timerId);
    // Stops polling; the samples stay.
    void Stop(UINT timerId);
    void SetTimer(UINT timerId, int intervalMs);
    void KillTimer(UINT timerId);
    bool IsTimerActive(UINT timerId) const;
    void OnTimer(UINT timerId);

    // The value text of the channel's item in the merged reply; the value
    // in display units goes to value. An unknown item gives "" and 0.
    QString ChannelValue(const QString& item, const BYTE* merged, double& value, int channel);
    // The same for the item of that index.
    QString ItemValue(int index, const BYTE* merged, double& value, int channel);
    // A value of the channel (display units) with its item's decimals, so
    // that boxes, readouts and extremes read as the status panel does.
    QString ChannelText(int channel, double value) const;
    // Keeps the channel's running maximum and minimum.
    void ScaleValue(int kind, int channel, int raw);
    // Appends one sample per channel (plot units, with its value text) and
    // trims each channel to the window.
    void AddSample(double time, const std::array<double, kGraphChannels>& values,
                   const std::array<QString, kGraphChannels>& texts = {});
    void ResetSamples();

    // The held samples of a channel, oldest first.
    struct ChannelSamples {
        std::deque<double> times;  // seconds since local midnight
        std::deque<double> values; // plot units
        PackedTexts texts;         // value texts as polled or imported
    };
    const ChannelSamples& Samples(int channel) const { return m_samples[size_t(channel)]; }
    ChannelSamples& Samples(int channel)
    {
        ++m_nSamplesRevision; // the caller may change them
        return m_samples[size_t(channel)];
    }
    // Index of an item text in the tool's item list (a name the item had
    // before counts); -1 for none.
    int ItemIndex(const QString& item) const;
    QString ItemText(int index) const;
    int ItemCount() const { return int(m_items.size()); }
    // Scale, minimum and the five labels of a channel from its Max and Min
    // texts, as the channel set-up computes them.
    void ApplyRange(int channel);

    // Drawing
    // Geometry of every part from the client size.
    void Layout();
    void Render(QPainter& painter);
    void DrawPanel(QPainter& painter);
    void DrawGrid(QPainter& painter);
    void DrawTraces(QPainter& painter);
    void DrawTrace(QPainter& painter, int channel);
    void DrawArrow(QPainter& painter, int arrow, bool highlighted);
    void DrawItemNames(QPainter& painter);
    // Where a channel's name is drawn: its name rectangle, widened to the
    // left into the free panel (both rows of a column alike) while a name
    // of the column needs the room.
    QRect NameArea(int channel) const;
    void DrawValueBoxes(QPainter& painter);
    void DrawScaleLabels(QPainter& painter);
    // Where label k (0 Min to 4 Max) of a channel starts on its baseline:
    // the channels' labels of a grid line stacked on it, channel 0 lowest,
    // while the plot is tall enough, else in two or four columns.
    QPoint ScaleLabelOrigin(int channel, int tick) const;
    void DrawTimeAxis(QPainter& painter);
    void DrawCursorLine(QPainter& painter, int x);
    void DrawReadouts(QPainter& painter);
    // The points a channel's trace is drawn through, and their values; made
    // again only when the samples or the plot's geometry change.
    const ::TracePoints& Trace(int channel) const;
    QPolygon TracePoints(int channel) const { return Trace(channel).points; }
    // The channel's readout at the cursor from its trace's points.
    void ReadoutAt(int channel, const QPolygon& points, const std::vector<double>& values);
    // The five time axis texts.
    std::array<QString, 5> TimeLabels();

    // Repaints after a sample or a change of the set-up.
    void RedrawTraces();
    void RedrawValueBoxes();

    // Channel colours: the trace, the scale labels, the name, value box and
    // readout.
    static QColor TraceColor(int channel);
    static QColor ScaleColor(int channel);
    static QColor TextColor(int channel);

    double m_dNewestTime = 0;
    std::array<double, kGraphChannels> m_dMax {};
    std::array<double, kGraphChannels> m_dMin {};
    std::array<QString, kGraphChannels> m_strItem;
    std::array<double, kGraphChannels> m_dScale {};
    std::array<float, kGraphChannels> m_fMin {};
    float m_fQuarterScale = 250.0f;
    int m_nWindow = kDefaultWindow;
    std::array<QString, kGraphChannels> m_strMaxText;
    std::array<QString, kGraphChannels> m_strMinText;
    int m_nStation = 0;
    BOOL m_bRunning = FALSE;
    QPoint m_ptCursor {-1, -1};
    QRect m_rcPlot;
    std::array<QRect, kGraphChannels> m_rcValue;
    std::array<QRect, kGraphChannels> m_rcName;
    QRect m_rcPanel;
    QRect m_rcStrip;
    QRect m_rgnClip;
    QPolygon m_rgnLonger;
    QPolygon m_rgnShorter;
    std::array<double, kGraphChannels> m_dLatest {};
    int m_nZeroNum = 100;
    int m_nZeroDen = 100;
    int m_nHoverArrow = -1;
    BOOL m_bDrawing = FALSE;
    QString m_strCaption;
    QString m_strValueLabel;
    QString m_strDegreeLabel;
    std::array<QPoint, kGraphChannels> m_ptReadout;
    std::array<QString, kGraphChannels> m_strReadout;
    BOOL m_bPaused = FALSE;
    BOOL m_bFirstSample = FALSE;
    QTime m_tmAxis;
    double m_dStartTime = 0;
    QTime m_tmStart;
    std::array<std::array<QString, 5>, kGraphChannels> m_strScaleLabel;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // One exchange of the tick, then the next one after the event loop has
    // had its turn, so painting and input wait one exchange at most.
    void PollStep();
    void FinishTick();
    // A tick that ends silently: stops the plot.
    void FailTick();
    // A failed request on link: a STOP pressed meanwhile goes first
    // (answered, the plot goes on); else the plot stops as the text is
    // said (SayPollFailure), so a STOP taken then leaves it running.
    void FailLink(CSerial::LinkId link, unsigned textId);
    // A STOP the drive took while the failure that stopped the plot was
    // said: the plot goes on with what it holds.
    void ResumePoll();
    void Trim(ChannelSamples& samples) const;
    double WindowSeconds() const { return m_nWindow * 4 * 0.001; }
    // The arrow under a point: 0 lengthen, 1 shorten, -1 none.
    int ArrowAt(const QPoint& point) const;
    void SetHoverArrow(int arrow);

    const GraphToolSettings& m_tool;
    GraphHost& m_host;
    LinkWatch m_watch {[this] { Stop(kPollTimer); }, [this] { ResumePoll(); }};
    // Per item: its name, its register's entry (null for no item) and the
    // offset of its word in the merged reply.
    struct Item {
        QString text;
        QString formerText;
        const MonitorRegister* entry = nullptr;
        int offset = -1;
    };
    std::vector<Item> m_items;
    std::array<ChannelSamples, kGraphChannels> m_samples;
    unsigned m_nSamplesRevision = 0;
    struct CachedTrace {
        unsigned revision = 0;
        TraceGeometry geometry;
        std::optional<::TracePoints> trace;
    };
    mutable std::array<CachedTrace, kGraphChannels> m_traces;
    std::map<UINT, QBasicTimer> m_timers;
    // The tick in progress: the next request and the merged reply so far.
    int m_nPollStep = -1;
    unsigned m_nPollGeneration = 0;
    std::array<BYTE, kMergedBytes> m_merged {};
    // The scale labels' rows per grid line and the right ends of their
    // columns from the plot's left, nearest column first (Layout).
    int m_nLabelRows = kGraphChannels;
    std::array<int, kGraphChannels> m_nLabelColumnRight {};
    QFont m_fontAxis;
    QFont m_fontFixed;
    QFont m_fontLayout;
};
