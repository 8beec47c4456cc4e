#pragma once
// The points a trend plot's trace is drawn through. A column of the plot
// gets a handful of points however many samples fall into it (the first,
// the lowest, the highest and the last, which cover the same pixels as all
// of them), and a run of samples beyond the plot's left or right edge gets
// its first and last: a trace of a million imported samples draws as fast
// as one of the window's.
#include <QPolygon>

#include <deque>
#include <vector>

struct TraceGeometry {
    int left = 0;   // the plot's edges, right and bottom outside
    int right = 0;
    int top = 0;
    int bottom = 0;
    int zeroY = 0;            // where a value of 0 lies
    double windowSeconds = 1; // the time across the plot's width
    double fullScale = 1000;  // the value at the plot's height above the zero line

    bool operator==(const TraceGeometry&) const = default;
};

struct TracePoints {
    QPolygon points;
    std::vector<double> values; // the value of each point's sample
};

// The trace of samples (times in seconds, the first at the left edge, and
// values in plot units). Values on the plot's top or bottom edge move 3
// pixels inside it.
TracePoints MakeTracePoints(const std::deque<double>& times, const std::deque<double>& values,
                            const TraceGeometry& geometry);
