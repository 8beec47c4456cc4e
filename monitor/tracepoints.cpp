#include "monitor/tracepoints.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace {

// Far beyond the plot, yet well inside what the painter's fixed-point
// coordinates hold: a point this far out is clamped.
constexpr double kFarOut = 1 << 16;

int ToPixel(double at, double low, double high)
{
    if (std::isnan(at))
        at = low;
    return int(std::clamp(at, low - kFarOut, high + kFarOut));
}

// Where each sample falls, one after the other.
class Pixels {
public:
    explicit Pixels(const TraceGeometry& g, double firstTime)
        : m_g(g)
        , m_first(firstTime)
        , m_xScale((g.right - g.left) / g.windowSeconds)
        , m_yScale((g.bottom - g.top) / g.fullScale)
    {
    }

    QPoint At(double time, double value) const
    {
        const int x = ToPixel(m_g.left + (time - m_first) * m_xScale, m_g.left, m_g.right);
        int y = ToPixel(m_g.zeroY - value * m_yScale, m_g.top, m_g.bottom);
        // Values on the edges stay visible inside the sunken frame.
        if (y >= m_g.top - 1 && y <= m_g.top + 2)
            y = m_g.top + 3;
        if (y >= m_g.bottom - 2 && y <= m_g.bottom)
            y = m_g.bottom - 3;
        return {x, y};
    }

private:
    const TraceGeometry& m_g;
    double m_first;
    double m_xScale;
    double m_yScale;
};

struct Sample {
    QPoint point;
    double value = 0;
    size_t index = 0;
};

// A run of samples in one column of the plot, or beyond one of its sides.
class Run {
public:
    enum Side { Left, Inside, Right };

    static std::pair<Side, int> KeyOf(const QPoint& point, const TraceGeometry& g)
    {
        if (point.x() < g.left)
            return {Left, 0};
        if (point.x() > g.right)
            return {Right, 0};
        return {Inside, point.x()};
    }

    void Start(const Sample& sample, std::pair<Side, int> key)
    {
        m_key = key;
        m_first = m_low = m_high = m_last = sample;
    }
    void Add(const Sample& sample)
    {
        if (sample.point.y() < m_low.point.y())
            m_low = sample;
        if (sample.point.y() > m_high.point.y())
            m_high = sample;
        m_last = sample;
    }
    const std::pair<Side, int>& Key() const { return m_key; }

    // Inside the plot the first, lowest, highest and last sample, in their
    // order, cover the pixels all of the run's would; beyond it a line
    // between two of its points is never seen, so its ends are enough.
    void AppendTo(TracePoints& trace) const
    {
        std::array<const Sample*, 4> kept {&m_first, &m_last, &m_low, &m_high};
        const size_t count = m_key.first == Inside ? 4 : 2;
        std::sort(kept.begin(), kept.begin() + count, [](const Sample* a, const Sample* b) { return a->index < b->index; });
        for (size_t i = 0; i < count; ++i) {
            if (i > 0 && kept[i]->index == kept[i - 1]->index)
                continue;
            trace.points.append(kept[i]->point);
            trace.values.push_back(kept[i]->value);
        }
    }

private:
    std::pair<Side, int> m_key {Inside, 0};
    Sample m_first, m_low, m_high, m_last;
};

// Samples in their order, a run at a time; false when that gives more
// points than limit (the times went back and forth).
bool ReduceInOrder(const std::deque<double>& times, const std::deque<double>& values, const TraceGeometry& g,
                   qsizetype limit, TracePoints* trace)
{
    const Pixels pixels(g, times.front());
    Run run;
    auto value = values.begin();
    size_t index = 0;
    for (auto time = times.begin(); time != times.end() && value != values.end(); ++time, ++value, ++index) {
        const Sample sample {pixels.At(*time, *value), *value, index};
        const auto key = Run::KeyOf(sample.point, g);
        if (index == 0) {
            run.Start(sample, key);
        } else if (key == run.Key()) {
            run.Add(sample);
        } else {
            run.AppendTo(*trace);
            if (trace->points.size() > limit)
                return false;
            run.Start(sample, key);
        }
    }
    run.AppendTo(*trace);
    return trace->points.size() <= limit;
}

// Each column's lowest and highest sample, column by column, whatever the
// order of their times.
TracePoints ReduceByColumn(const std::deque<double>& times, const std::deque<double>& values, const TraceGeometry& g)
{
    const Pixels pixels(g, times.front());
    const int first = g.left - 1;
    std::vector<std::optional<std::pair<Sample, Sample>>> columns(size_t(g.right - g.left + 3));
    auto value = values.begin();
    size_t index = 0;
    for (auto time = times.begin(); time != times.end() && value != values.end(); ++time, ++value, ++index) {
        Sample sample {pixels.At(*time, *value), *value, index};
        const int x = std::clamp(sample.point.x(), first, g.right + 1);
        sample.point.setX(x);
        auto& column = columns[size_t(x - first)];
        if (!column)
            column.emplace(sample, sample);
        if (sample.point.y() < column->first.point.y())
            column->first = sample;
        if (sample.point.y() > column->second.point.y())
            column->second = sample;
    }
    TracePoints trace;
    for (const auto& column : columns) {
        if (!column)
            continue;
        const auto& [low, high] = *column;
        const Sample& earlier = low.index <= high.index ? low : high;
        const Sample& later = low.index <= high.index ? high : low;
        trace.points.append(earlier.point);
        trace.values.push_back(earlier.value);
        if (later.index != earlier.index) {
            trace.points.append(later.point);
            trace.values.push_back(later.value);
        }
    }
    return trace;
}

} // namespace

TracePoints MakeTracePoints(const std::deque<double>& times, const std::deque<double>& values,
                            const TraceGeometry& g)
{
    if (times.empty() || values.empty())
        return {};
    // Four points a column and two a side; more means the times went back
    // and forth.
    const qsizetype limit = 4 * (g.right - g.left + 1) + 4;
    TracePoints trace;
    if (!ReduceInOrder(times, values, g, limit, &trace))
        trace = ReduceByColumn(times, values, g);
    return trace;
}
