// The trend plot's layout, painting and mouse handling. Painting only reads
// the plot's members; it never talks to the drive.
#include "monitor/oscillographwnd.h"

#include "monitor/graphdrawing.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// Pixels between the plot's bottom edge and the top of the time labels.
constexpr int kTimeLabelGap = 2;
constexpr int kTimeLabelSpace = 8; // the least room between two time labels
constexpr int kNameGap = 4; // between a name and its value box
constexpr int kLabelRoom = 50; // left of the plot, for the scale labels
constexpr int kLabelColumnGap = 6; // between columns of scale labels

// A stack of scale labels: rows a line apart, lowest first; the rows that
// one tick's labels take.
struct LabelStack {
    int pitch;  // from one baseline to the next
    int height; // from the highest row's top to the lowest baseline
    // The top row counts with its cap height alone, as the labels are drawn on baselines. With an
    // ascent of 10 and a cap height of 8, four rows give a pitch of 10 and a height of 3 * 10 + 8
    // = 38.
    LabelStack(const QFontMetrics& metrics, int rows)
        : pitch(metrics.ascent())
        , height((rows - 1) * metrics.ascent() + metrics.capHeight())
    {
    }
    // The lowest baseline of the stack of the grid line at y: centred on
    // it, within the plot's top and bottom where they leave room.
    int LowestBaseline(int y, int top, int bottom) const
    {
        // The bottom limit is applied last, so it wins when the stack is taller than the plot.
        // With top 0, bottom 400 and height 38, the line at 200 gives 219, the line at 0 is pushed
        // down to 38 and the line at 400 is held at 400.
        return std::min(bottom, std::max(top + height, y + height / 2));
    }
};

// Rows of the ticks' stacks: all four channels in one column while the
// stacks of neighbouring grid lines stay apart by half a row, else two
// rows, else one.
int ScaleLabelRows(const QFontMetrics& metrics, int top, int bottom)
{
    // Rounded down like the quarter in ScaleLabelOrigin, so the spacing tested here is the spacing
    // the labels are drawn with.
    const int q = (bottom - top) / 4;
    for (const int rows : {4, 2}) {
        const LabelStack stack(metrics, rows);
        bool apart = true;
        // Each pair of neighbouring lines is tested, since the clamping at top and bottom moves
        // the end stacks closer to their neighbours. Ascent 10, cap height 8 and a plot from 0 to
        // 200: four rows fail at the lowest pair (169 + 5 is not below 200 - 38), two rows pass it
        // (159 + 5 is below 200 - 18) and the pairs above, so 2 is returned.
        for (int k = 0; k < 4; ++k) {
            const int lower = stack.LowestBaseline(bottom - k * q, top, bottom);
            const int upper = stack.LowestBaseline(bottom - (k + 1) * q, top, bottom);
            apart = apart && upper + stack.pitch / 2 < lower - stack.height;
        }
        if (apart)
            return rows;
    }
    // The fallback is not tested for room. 4, 2 and 1 all divide the four channels evenly, which
    // the column arithmetic in Layout relies on.
    return 1;
}

const QColor kBackground = ColorRef(0x00330000);
const QColor kPanel = ColorRef(0x00442222);
const QColor kGridPen = ColorRef(0x00C0C0C0);
const QColor kWhite = ColorRef(0x00FFFFFF);
const QColor kGrey = ColorRef(0x00555555);
const QColor kArrow = ColorRef(0x00C0C0C0);
const QColor kArrowHover = ColorRef(0x0000FF00);

} // namespace

QColor COscillographWnd::TraceColor(int channel)
{
    static const QColor colors[kGraphChannels] = {ColorRef(0x0028E6FF), ColorRef(0x0000FF00), ColorRef(0x000000FF),
                                                  ColorRef(0x00FFFF00)};
    return colors[channel];
}

// Channel 0 has a label colour of its own; the others share the colour of their trace.
QColor COscillographWnd::ScaleColor(int channel) { return channel == 0 ? ColorRef(0x0000FFFF) : TraceColor(channel); }

QColor COscillographWnd::TextColor(int channel) { return TraceColor(channel); }

// Computes every rectangle and polygon that painting and mouse hits use, from the client size, the
// fonts, the scale label texts and the tool's value layout. The order matters: the label rows need
// the plot's height, the plot's left edge needs the label columns, and the arrows need the
// finished plot.
void COscillographWnd::Layout()
{
    const int width = this->width();
    const int height = this->height();
    m_rcPanel = GdiRect(3, 2, width - 4, height - 60);
    // The scale labels stand left of the plot in as many columns as the
    // plot's height asks for: 50 pixels, or the room the columns need.
    const QFontMetrics axis(m_fontAxis);
    const int plotTop = m_rcPanel.top() + 5;
    const int plotBottom = GdiBottom(m_rcPanel) - 25;
    m_nLabelRows = ScaleLabelRows(axis, plotTop, plotBottom);
    std::array<int, kGraphChannels> columnWidth {};
    // Channels fill a column before the next one starts: with two rows, 0 and 1 share column 0 and
    // 2 and 3 share column 1. Each column is as wide as its widest label.
    for (int c = 0; c < kGraphChannels; ++c)
        for (const QString& label : m_strScaleLabel[size_t(c)])
            columnWidth[size_t(c / m_nLabelRows)] =
                std::max(columnWidth[size_t(c / m_nLabelRows)], axis.horizontalAdvance(label));
    int labelsWidth = 0;
    for (int column = 0; column < kGraphChannels / m_nLabelRows; ++column) {
        // Offsets are negative because the plot's left edge is not known yet; ScaleLabelOrigin
        // adds it. Widths of 30 and 24 give right ends of -2 and -38 and a label room of 66, which
        // leaves 4 pixels left of the outer column.
        m_nLabelColumnRight[size_t(column)] = -2 - labelsWidth; // from the plot's left
        labelsWidth += columnWidth[size_t(column)] + kLabelColumnGap;
    }
    const int labelRoom = std::max(kLabelRoom, labelsWidth - kLabelColumnGap + 6); // 2 right, 4 left
    m_rcPlot = GdiRect(m_rcPanel.left() + labelRoom, plotTop, GdiRight(m_rcPanel) - 20, plotBottom);
    m_rcStrip = GdiRect(m_rcPanel.left(), GdiBottom(m_rcPanel) + 5, GdiRight(m_rcPanel), GdiBottom(m_rcPanel) + 56);

    const QFontMetrics layout(m_fontLayout);
    const int w = layout.horizontalAdvance(m_strValueLabel);
    const int h = layout.height();
    const int d = layout.horizontalAdvance(m_strDegreeLabel);
    const int panelRight = GdiRight(m_rcPanel);
    const int stripRight = GdiRight(m_rcStrip);
    // The text top that would centre one line in the strip; the two rows of boxes are placed
    // around it. Their gap is 22 - h pixels, so they stay apart while the layout font is lower
    // than 22 pixels.
    const int m = (m_rcStrip.top() + GdiBottom(m_rcStrip)) / 2 - h / 2;
    const GraphValueLayout& v = m_tool.valueLayout;
    const int top0 = m - 15;
    const int bottom0 = top0 + h + 4;
    const int top2 = m + 11;
    const int bottom2 = top0 + h + 31;
    // The divisor comes from the tool's settings and must not be zero, as this is an integer
    // division.
    const int leftColumn = w + panelRight / v.leftColumnDivisor + v.leftColumnShift;
    const int leftEnd = stripRight / 2 - d - 50;
    const int rightColumn = 2 * panelRight / 3 + w + v.rightColumnShift;
    const int rightEnd = stripRight - d - v.rightColumnMargin;
    m_rcValue[0] = GdiRect(leftColumn, top0, leftEnd, bottom0);
    m_rcValue[1] = GdiRect(rightColumn, top0, rightEnd, bottom0);
    m_rcValue[2] = GdiRect(leftColumn, top2, leftEnd, bottom2);
    m_rcValue[3] = GdiRect(rightColumn, top2, rightEnd, bottom2);
    for (int c = 0; c < kGraphChannels; ++c) {
        const QRect& box = m_rcValue[size_t(c)];
        // Channels 0 and 2 form the left column, 1 and 3 the right one, and both rows of a column
        // share one name width. The name ends where its box begins; NameArea and DrawItemNames
        // take the gap off.
        const int nameWidth = v.nameWidth[size_t(c % 2)];
        m_rcName[size_t(c)] = GdiRect(box.left() - nameWidth, box.top(), box.left(), GdiBottom(box));
    }

    // Grid lines and traces are clipped to this rectangle, so they leave a border of two pixels
    // inside the plot for its bevel.
    m_rgnClip = m_rcPlot.adjusted(2, 2, -2, -2);
    const int y0 = (GdiBottom(m_rcPlot) + GdiBottom(m_rcPanel)) / 2;
    const int p = GdiRight(m_rcPlot);
    // Both arrows lie in the 20 pixel margin right of the plot, halfway between the plot's bottom
    // and the panel's. This one points right and the other left, with 3 pixels between their
    // bases.
    m_rgnLonger = QPolygon({QPoint(p + 18, y0), QPoint(p + 12, y0 - 6), QPoint(p + 12, y0 + 6)});
    m_rgnShorter = QPolygon({QPoint(p + 3, y0), QPoint(p + 9, y0 - 6), QPoint(p + 9, y0 + 6)});
}

void COscillographWnd::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Layout();
}

void COscillographWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Render(painter);
}

void COscillographWnd::Render(QPainter& painter)
{
    // Laid out at every repaint, as the scale labels may have changed.
    Layout();
    // Background and panel are filled first, as they would cover anything drawn earlier. The grid
    // is painted inside DrawTraces, before the traces.
    painter.fillRect(rect(), kBackground);
    DrawPanel(painter);
    DrawTraces(painter);
    DrawArrow(painter, 0, m_nHoverArrow == 0);
    DrawArrow(painter, 1, m_nHoverArrow == 1);
    DrawItemNames(painter);
    DrawValueBoxes(painter);
    DrawScaleLabels(painter);
    DrawTimeAxis(painter);
}

void COscillographWnd::DrawPanel(QPainter& painter)
{
    painter.fillRect(m_rcPanel, kPanel);
    DrawBevel(painter, m_rcPanel, kWhite, kGrey);
}

void COscillographWnd::DrawGrid(QPainter& painter)
{
    painter.fillRect(m_rcPlot, Qt::black);
    DrawBevel(painter, m_rcPlot, kGrey, kWhite);

    painter.save();
    painter.setClipRect(m_rgnClip);
    painter.setPen(QPen(kGridPen, 0));
    const int left = m_rcPlot.left();
    const int top = m_rcPlot.top();
    const int right = GdiRight(m_rcPlot);
    const int bottom = GdiBottom(m_rcPlot);
    const int height = m_rcPlot.height();
    const int quarter = height / 4;
    // The zero line lies at the fraction num/den of the height from the top; 100/100 puts it on
    // the bottom edge. Trace uses the same expression, so both must change together or the traces
    // shift against the grid. The denominator must not be zero.
    const int y0 = top + height * m_nZeroNum / m_nZeroDen;
    painter.drawLine(left, y0, right, y0);
    // The other lines are counted in quarters from the zero line, and those on or beyond the
    // plot's edges are dropped. With a height of 400 and the zero line at 200, the lines fall at
    // 100, 200 and 300.
    for (int k = 1; k <= 3; ++k)
        if (y0 + k * quarter < bottom)
            painter.drawLine(left, y0 + k * quarter, right, y0 + k * quarter);
    for (int k = 3; k >= 0; --k)
        if (y0 - k * quarter > top)
            painter.drawLine(left, y0 - k * quarter, right, y0 - k * quarter);
    for (int i = 1; i <= 3; ++i) {
        // The same expression places the time labels, so each inner label is centred on its
        // vertical line.
        const int x = left + i * m_rcPlot.width() / 4;
        painter.drawLine(x, top, x, bottom);
    }
    painter.restore();
}

void COscillographWnd::DrawTraces(QPainter& painter)
{
    DrawGrid(painter);
    // Item 0 stands for no item. Such a channel draws no trace, and its readout is cleared so that
    // the text of an item chosen before does not stay on the plot.
    const QString none = ItemText(0);
    for (int c = 0; c < kGraphChannels; ++c) {
        if (m_strItem[size_t(c)] != none) {
            DrawTrace(painter, c);
        } else {
            m_strReadout[size_t(c)].clear();
        }
    }
    // The cursor starts at (-1, -1), so no line is drawn until the mouse has been over the plot.
    // Line and readouts come after all traces and lie on top of them.
    if (m_rcPlot.contains(m_ptCursor))
        DrawCursorLine(painter, m_ptCursor.x());
    DrawReadouts(painter);
}

const TracePoints& COscillographWnd::Trace(int channel) const
{
    // Whatever shapes the points has to be part of this geometry, because it is half of the
    // cache's key. The window length is in it, so a press on an arrow rebuilds the points without
    // new samples.
    TraceGeometry geometry;
    geometry.left = m_rcPlot.left();
    geometry.right = GdiRight(m_rcPlot);
    geometry.top = m_rcPlot.top();
    geometry.bottom = GdiBottom(m_rcPlot);
    geometry.zeroY = geometry.top + m_rcPlot.height() * m_nZeroNum / m_nZeroDen;
    geometry.windowSeconds = WindowSeconds();
    geometry.fullScale = m_fQuarterScale * 4;
    CachedTrace& cached = m_traces[size_t(channel)];
    // The revision counts changes for all channels together, so a change to one rebuilds each
    // channel's points at its next use. The returned reference refers into the cache and its
    // contents change with the next rebuild.
    if (!cached.trace || cached.revision != m_nSamplesRevision || !(cached.geometry == geometry)) {
        const ChannelSamples& samples = m_samples[size_t(channel)];
        cached.trace = MakeTracePoints(samples.times, samples.values, geometry);
        cached.revision = m_nSamplesRevision;
        cached.geometry = geometry;
    }
    return *cached.trace;
}

void COscillographWnd::DrawTrace(QPainter& painter, int channel)
{
    m_bDrawing = TRUE;
    // The leading :: is needed: inside the class the plain name means the member function
    // TracePoints.
    const ::TracePoints& trace = Trace(channel);
    // Fills the readout that DrawReadouts paints after all channels are done, so it has to run
    // before that call.
    ReadoutAt(channel, trace.points, trace.values);
    m_bDrawing = FALSE;
    painter.save();
    painter.setClipRect(m_rgnClip);
    painter.setPen(QPen(TraceColor(channel), 0));
    painter.drawPolyline(trace.points);
    painter.restore();
}

void COscillographWnd::ReadoutAt(int channel, const QPolygon& points, const std::vector<double>& values)
{
    QString& text = m_strReadout[size_t(channel)];
    // Cleared first, so each early return leaves no readout. The old position may stay in
    // m_ptReadout, as DrawReadouts skips empty texts.
    text.clear();
    if (points.size() < 2)
        return;
    const int cursor = m_ptCursor.x();
    qsizetype found = -1;
    // Takes the first point exactly at the cursor, else the nearer of the two points around it; a
    // tie goes to the later one. Between x = 100 and 106, a cursor at 102 takes the first and 103
    // the second. A cursor outside the trace finds nothing.
    for (qsizetype i = 0; i < points.size(); ++i) {
        if (points[i].x() == cursor) {
            found = i;
            break;
        }
        if (i + 1 < points.size() && points[i].x() < cursor && cursor < points[i + 1].x()) {
            found = cursor - points[i].x() >= points[i + 1].x() - cursor ? i + 1 : i;
            break;
        }
    }
    if (found < 0)
        return;
    m_ptReadout[size_t(channel)] = points[found];
    // Turns plot units back into display units. With a scale of 10 and a minimum of -50, a plot
    // value of 250 reads 250 / 10 - 50 = -25. The scale must not be zero.
    text = ChannelText(channel, values[size_t(found)] / m_dScale[size_t(channel)] + m_fMin[size_t(channel)]);
}

void COscillographWnd::DrawReadouts(QPainter& painter)
{
    painter.save();
    painter.setFont(m_fontAxis);
    const QFontMetrics metrics(m_fontAxis);
    const QRect plot = m_rcPlot.adjusted(0, 0, 1, 1); // edges included
    std::vector<int> earlierTops;
    for (int c = 0; c < kGraphChannels; ++c) {
        const QString& text = m_strReadout[size_t(c)];
        const QPoint point = m_ptReadout[size_t(c)];
        if (text.isEmpty() || !plot.contains(point))
            continue;
        const int cx = metrics.horizontalAdvance(text);
        const int cy = metrics.height();
        // The text hangs below the point while 14 pixels fit above the plot's bottom, else it
        // stands above the point. Likewise it goes to the right of the point unless it would pass
        // the right edge.
        const int top = point.y() + 14 < GdiBottom(m_rcPlot) ? point.y() : point.y() - cy;
        int left = point.x() + cx > GdiRight(m_rcPlot) ? point.x() - cx : point.x() + 1;
        // Two readouts of nearly one height stand side by side.
        for (const int earlier : earlierTops)
            if (std::abs(top - earlier) < cy - 4)
                left = point.x() + cx;
        earlierTops.push_back(top);
        painter.setPen(TextColor(c));
        painter.drawText(QRect(left, top, cx, cy), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    }
    painter.restore();
}

void COscillographWnd::DrawCursorLine(QPainter& painter, int x)
{
    painter.save();
    painter.setPen(QPen(kWhite, 0));
    painter.drawLine(x, m_rcPlot.top(), x, GdiBottom(m_rcPlot) - 1);
    painter.restore();
}

void COscillographWnd::DrawArrow(QPainter& painter, int arrow, bool highlighted)
{
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(highlighted ? kArrowHover : kArrow);
    painter.drawPolygon(arrow == 0 ? m_rgnLonger : m_rgnShorter);
    painter.restore();
}

QRect COscillographWnd::NameArea(int channel) const
{
    const QRect& name = m_rcName[size_t(channel)];
    // Both names of the column are measured, so its two rows start at the same x whichever name is
    // longer.
    const size_t column = size_t(channel % 2);
    const QFontMetrics metrics(m_fontFixed);
    const int widest =
        std::max(metrics.horizontalAdvance(m_strItem[column]), metrics.horizontalAdvance(m_strItem[column + 2]));
    // The left column may reach the panel's edge, the right one the left
    // column's boxes.
    const int limit = column == 0 ? m_rcPanel.left() + 4 : GdiRight(m_rcValue[0]) + 8;
    // The rectangle keeps its left edge while the names fit and moves left when they don't, but
    // not past the limit. With edges 200 and 300 and a widest name of 130, the left edge becomes
    // 300 - 130 - 4 = 166.
    const int left = std::max(limit, std::min(name.left(), GdiRight(name) - widest - kNameGap));
    return GdiRect(left, name.top(), GdiRight(name), GdiBottom(name));
}

void COscillographWnd::DrawItemNames(QPainter& painter)
{
    painter.save();
    for (int c = 0; c < kGraphChannels; ++c) {
        const QRect area = NameArea(c);
        const QString& item = m_strItem[size_t(c)];
        // The limit in NameArea may leave less room than the name needs, so the font is chosen for
        // each name from the width it really has.
        painter.setFont(GraphFixedFontFitting(item, area.width() - kNameGap));
        painter.setPen(TextColor(c));
        painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, item);
    }
    painter.restore();
}

void COscillographWnd::DrawValueBoxes(QPainter& painter)
{
    painter.save();
    painter.setFont(m_fontFixed);
    for (int c = 0; c < kGraphChannels; ++c) {
        const QRect& box = m_rcValue[size_t(c)];
        painter.fillRect(box, Qt::black);
        DrawSunkenEdge(painter, box);
        painter.setPen(TextColor(c));
        painter.drawText(box.adjusted(3, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         ChannelText(c, m_dLatest[size_t(c)]));
    }
    painter.restore();
}

// Depends on the rows and column ends of the last Layout, which must have seen the current label
// texts. The point is the left end of the baseline, as drawText expects for a point; subtracting
// the text width aligns the labels on the right.
QPoint COscillographWnd::ScaleLabelOrigin(int channel, int tick) const
{
    const QFontMetrics metrics(m_fontAxis);
    const LabelStack stack(metrics, m_nLabelRows);
    const int top = m_rcPlot.top();
    const int bottom = GdiBottom(m_rcPlot);
    // The quarter is rounded down before it is multiplied, so the top tick may lie up to 3 pixels
    // below the plot's top: a height of 303 gives 4 * 75 = 300.
    const int line = bottom - tick * (m_rcPlot.height() / 4);
    // Channel 0 lowest in its column, the next ones above it.
    const int row = channel % m_nLabelRows;
    const int baseline = stack.LowestBaseline(line, top, bottom) - row * stack.pitch;
    const int right = m_rcPlot.left() + m_nLabelColumnRight[size_t(channel / m_nLabelRows)];
    return QPoint(right - metrics.horizontalAdvance(m_strScaleLabel[size_t(channel)][size_t(tick)]), baseline);
}

void COscillographWnd::DrawScaleLabels(QPainter& painter)
{
    painter.save();
    painter.setFont(m_fontAxis);
    for (int c = 0; c < kGraphChannels; ++c) {
        painter.setPen(ScaleColor(c));
        for (int k = 0; k < 5; ++k)
            painter.drawText(ScaleLabelOrigin(c, k), m_strScaleLabel[size_t(c)][size_t(k)]);
    }
    painter.restore();
}

std::array<QString, 5> COscillographWnd::TimeLabels()
{
    // The axis follows the newest sample once the plot is running and some recorded channel spans
    // more than the window. The size check also keeps front and back off an empty list.
    bool follow = false;
    if (m_bRunning) {
        for (const auto& times : m_host.GraphRecordingCopy().times)
            follow = follow || (times.size() > 1 && times.back() - times.front() > WindowSeconds());
    }
    std::array<QTime, 5> times;
    if (follow) {
        const double since = m_host.GraphRecordingCopy().newestTime - m_dStartTime;
        // Elapsed seconds are added to the clock time of the start; QTime wraps at midnight.
        m_tmAxis = m_tmStart.addMSecs(int(std::llround(since * 1000)));
        // The window counts units of 4 ms, so a quarter of it in milliseconds is the same number:
        // 120000 units are 480 s and the labels stand 120 s apart. Here they count back from the
        // newest time at the right; otherwise they count forward from m_tmAxis at the left.
        for (int i = 0; i < 5; ++i)
            times[size_t(4 - i)] = m_tmAxis.addMSecs(-i * m_nWindow);
    } else {
        for (int i = 0; i < 5; ++i)
            times[size_t(i)] = m_tmAxis.addMSecs(i * m_nWindow);
    }
    std::array<QString, 5> labels;
    for (size_t i = 0; i < 5; ++i)
        labels[i] = times[i].toString(QStringLiteral("HH:mm:ss.zzz"));
    return labels;
}

void COscillographWnd::DrawTimeAxis(QPainter& painter)
{
    const std::array<QString, 5> labels = TimeLabels();
    painter.save();
    painter.setFont(m_fontAxis);
    painter.setPen(kWhite);
    const QFontMetrics metrics(m_fontAxis);
    const int top = GdiBottom(m_rcPlot) + kTimeLabelGap;
    std::array<QRect, 5> places;
    for (int i = 0; i < 5; ++i) {
        const int x = m_rcPlot.left() + i * m_rcPlot.width() / 4;
        const int width = metrics.horizontalAdvance(labels[size_t(i)]);
        // The end labels are aligned inwards so that they don't stick out beyond the plot; the
        // inner ones are centred.
        const int left = i == 0 ? x : i == 4 ? x - width : x - width / 2;
        places[size_t(i)] = QRect(left, top, width, metrics.height());
    }
    // On a narrow plot every other label, or the two ends alone, so that
    // none runs into the next.
    const auto apart = [&places](int step) {
        for (int i = step; i < 5; i += step)
            if (places[size_t(i - step)].right() + kTimeLabelSpace > places[size_t(i)].left())
                return false;
        return true;
    };
    // Steps of 1, 2 and 4 draw five, three or two labels; the two ends are drawn without a test.
    // On a plot 400 wide with labels 80 wide, the second label would start at 60, inside the
    // first, so the step becomes 2 and the labels start at 0, 160 and 320.
    int step = 1;
    while (step < 4 && !apart(step))
        step *= 2;
    for (int i = 0; i < 5; i += step)
        painter.drawText(places[size_t(i)], Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, labels[size_t(i)]);
    painter.restore();
}

// Queues a repaint of the plot's rectangle alone. Scale labels, time axis and boxes lie outside
// it, so a change to those needs its own update.
void COscillographWnd::RedrawTraces() { update(m_rcPlot); }

void COscillographWnd::RedrawValueBoxes()
{
    for (const QRect& box : m_rcValue)
        update(box);
}

int COscillographWnd::ArrowAt(const QPoint& point) const
{
    if (m_rgnLonger.containsPoint(point, Qt::OddEvenFill))
        return 0;
    if (m_rgnShorter.containsPoint(point, Qt::OddEvenFill))
        return 1;
    return -1;
}

void COscillographWnd::SetHoverArrow(int arrow)
{
    // Mouse moves arrive in quick succession; without this return each one would queue a repaint.
    if (arrow == m_nHoverArrow)
        return;
    m_nHoverArrow = arrow;
    // Covers both arrows, since the highlight may pass straight from one to the other.
    update(m_rgnLonger.boundingRect().united(m_rgnShorter.boundingRect()));
}

void COscillographWnd::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    SetHoverArrow(ArrowAt(point));
    // The plot is widened by one pixel so that its right and bottom edges count. Elsewhere the
    // cursor keeps its last place in the plot. No repaint is asked for here, so the new place
    // shows at the next one.
    if (m_rcPlot.adjusted(0, 0, 1, 1).contains(point))
        m_ptCursor = point;
}

// No move events arrive once the mouse is outside, so the highlight has to be taken off here.
void COscillographWnd::leaveEvent(QEvent*) { SetHoverArrow(-1); }

void COscillographWnd::mousePressEvent(QMouseEvent* event)
{
    // The right button and the keys belong to the window that holds the plot.
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    switch (ArrowAt(event->position().toPoint())) {
    case 0:
        // One press adds 4 s to the window, 1 s between neighbouring time labels. Traces and time
        // axis both change, hence the full update.
        m_nWindow += kWindowStep;
        update();
        break;
    case 1:
        // The floor of 1000 units, 4 s, keeps the window above zero.
        m_nWindow = std::max(kWindowStep, m_nWindow - kWindowStep);
        update();
        break;
    default:
        break;
    }
}
