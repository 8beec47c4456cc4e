// The points a trace is drawn through: few, whatever the samples, and the
// same picture.
#include "monitor/tracepoints.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

TraceGeometry Plot()
{
    TraceGeometry g;
    // Powers of two: a sample put on a pixel lands there exactly.
    g.left = 10;
    g.right = 10 + 256;
    g.top = 5;
    g.bottom = 5 + 128;
    g.zeroY = g.bottom;
    g.windowSeconds = 256.0;
    g.fullScale = 128.0;
    return g;
}

// A sample that falls exactly on pixel (x, y) of the plot.
void AddAt(std::deque<double>& times, std::deque<double>& values, const TraceGeometry& g, int x, int y)
{
    times.push_back((x - g.left) * g.windowSeconds / (g.right - g.left));
    values.push_back((g.zeroY - y) * g.fullScale / (g.bottom - g.top));
}

QImage Drawn(const QPolygon& points, const TraceGeometry& g)
{
    QImage image(g.right + 20, g.bottom + 20, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setClipRect(QRect(g.left + 2, g.top + 2, g.right - g.left - 4, g.bottom - g.top - 4));
    painter.setPen(QPen(Qt::white, 0));
    painter.drawPolyline(points);
    return image;
}

std::uint32_t Next(std::uint32_t& seed) { return seed = seed * 1664525u + 1013904223u; }

TEST(TracePoints, ManySamplesDrawTheSamePixelsThroughAFewPointsAColumn)
{
    const TraceGeometry g = Plot();
    std::deque<double> times, values;
    QPolygon every;
    std::uint32_t seed = 7;
    for (int x = g.left; x <= g.right + 30; ++x) {
        const int samples = 1 + int(Next(seed) % 40);
        for (int k = 0; k < samples; ++k) {
            // Mostly a band in the middle, now and then a spike to an edge.
            const int y = Next(seed) % 50 == 0 ? g.top + 3 + int(Next(seed) % 3) : 40 + int(Next(seed) % 20);
            AddAt(times, values, g, x, y);
            every.append(QPoint(x, y));
        }
    }
    const TracePoints trace = MakeTracePoints(times, values, g);
    ASSERT_EQ(trace.points.size(), qsizetype(trace.values.size()));
    EXPECT_EQ(trace.points.front(), every.front());
    EXPECT_LE(trace.points.size(), 4 * (g.right - g.left + 1) + 2);
    EXPECT_TRUE(Drawn(trace.points, g) == Drawn(every, g)) << "the spikes and every column look as before";
    // Beyond the right edge nothing is seen: the run there keeps its ends.
    int beyond = 0;
    for (const QPoint& p : trace.points)
        beyond += p.x() > g.right;
    EXPECT_EQ(beyond, 2);
}

TEST(TracePoints, AMillionSamplesGiveAtMostFourPointsAColumn)
{
    const TraceGeometry g = Plot();
    const int columns = g.right - g.left + 1;
    const struct {
        const char* what;
        double (*time)(int i);
    } cases[] = {
        {"in order over the window", [](int i) { return i * 256.0 / 1'000'000; }},
        {"back and forth across it", [](int i) { return i % 2 ? 250.0 * (i % 997) / 997 : 0.0; }},
        {"far beyond it", [](int i) { return i * 1e9; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::deque<double> times, values;
        for (int i = 0; i < 1'000'000; ++i) {
            times.push_back(c.time(i));
            values.push_back(i % 7 ? 300.0 : (i % 3 ? 1e300 : -1e300));
        }
        const TracePoints trace = MakeTracePoints(times, values, g);
        EXPECT_LE(trace.points.size(), 4 * columns + 4);
        EXPECT_GE(trace.points.size(), 2);
    }
}

} // namespace
