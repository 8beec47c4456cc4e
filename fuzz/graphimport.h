#pragma once
// The graph monitor's imports: what a file loads is at most the samples a
// graph file may hold, draws through a bounded number of points, and
// exports to a file that loads again the same.
#include "fuzz/fuzzsupport.h"

#include "monitor/graphdatafile.h"
#include "monitor/tracepoints.h"
#include "platform/atoi.h"

#include <functional>
#include <optional>

namespace fuzz {

using GraphReadFn = std::function<std::optional<GraphData>(const QString& path)>;
using GraphWriteFn = std::function<bool(const GraphData& data, const QString& path)>;

inline bool SameGraph(const GraphData& a, const GraphData& b)
{
    if (a.item != b.item || a.minText != b.minText || a.maxText != b.maxText || a.texts != b.texts
        || a.Rows() != b.Rows())
        return false;
    for (size_t i = 0; i < a.Rows(); ++i)
        if (GraphTimeText(a.times[i]) != GraphTimeText(b.times[i]))
            return false;
    return true;
}

// The traces of the channels, as the plot computes them after an import.
inline void CheckTraces(const GraphData& data)
{
    TraceGeometry g;
    g.left = 53;
    g.right = 600;
    g.top = 7;
    g.bottom = 380;
    g.zeroY = g.bottom;
    g.windowSeconds = 480;
    for (size_t c = 0; c < kGraphChannels; ++c) {
        const double min = Atof(data.minText[c]);
        const double scale = 1000.0 / (Atof(data.maxText[c]) - min);
        std::deque<double> values;
        data.texts[c].ForEach([&](QStringView text) { values.push_back((Atof(text) - float(min)) * scale); });
        const TracePoints trace = MakeTracePoints(data.times, values, g);
        Check(trace.points.size() <= 4 * (g.right - g.left + 1) + 4, "a trace draws a few points a column");
        Check(trace.points.size() == qsizetype(trace.values.size()), "a value per point");
    }
}

inline void GraphImportRoundTrip(const std::uint8_t* data, std::size_t size, const GraphReadFn& read,
                                 const GraphWriteFn& write, const QString& exportName)
{
    const std::optional<GraphData> loaded = read(BytesPath(QByteArrayView(data, qsizetype(size))));
    Outcome(bool(loaded));
    if (!loaded)
        return;
    Check(loaded->Rows() <= size_t(kMaxGraphSamples), "no more samples than a graph file may hold");
    for (size_t c = 0; c < kGraphChannels; ++c) {
        Check(loaded->texts[c].size() == loaded->Rows(), "a text per row and channel");
        Check(loaded->item[c].size() <= kMaxGraphItemChars, "a channel name the set-up dialog could give");
        Check(ParseGraphValueText(loaded->minText[c]) && ParseGraphValueText(loaded->maxText[c]),
              "a range of numbers as the set-up takes them");
        loaded->texts[c].ForEach([](QStringView text) {
            Check(text.size() <= kMaxGraphNumberChars, "a value text of a number's length");
            Check(ParseGraphValueText(text).has_value(), "a value text of a number as the plot writes it");
        });
    }
    if (!loaded->times.empty())
        Check(GraphTimeOfDay(loaded->times.front()).isValid(), "the time axis starts at a time of day");
    CheckTraces(*loaded);
    // Writing a million rows takes longer than a fuzz input may.
    if (loaded->Rows() > 10000)
        return;
    const QString path = ScratchFolder() + u'/' + exportName;
    if (!write(*loaded, path))
        return; // a text no workbook cell takes: the export says so
    const std::optional<GraphData> first = read(path);
    Check(first && first->Rows() == loaded->Rows(), "an imported graph exports a file that imports");
    Check(write(*first, path), "what an export wrote exports again");
    const std::optional<GraphData> second = read(path);
    Check(second && SameGraph(*first, *second), "an exported graph imports as it was exported");
}

} // namespace fuzz
