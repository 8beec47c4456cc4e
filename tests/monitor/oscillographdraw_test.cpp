// The trend plot's drawing, recorded offscreen.
#include "monitor/oscillographwnd.h"
#include "support/fakegraphhost.h"
#include "testing/recordingpainter.h"

#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

#include <set>

namespace {

// Drives a plot widget that is never shown: a test sets its fields or adds samples, Paint renders
// it into a recording device, and the checks look up the recorded texts and polylines by wording,
// colour and place. Expected positions come from the plot's own rectangles rather than fixed
// pixels, so they must be read after the layout they belong to. The fake host stands in for the
// owner of the recording, and a test that depends on its newest time sets that itself.
class PlotDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A hidden widget gets its resize event only once shown, so Layout is called by hand;
        // tests read the plot rectangle and the arrow regions before any painting.
        plot.resize(640, 420);
        plot.Layout();
        plot.m_strItem[0] = QStringLiteral("Output Freq.");
    }
    // What a full repaint draws.
    std::unique_ptr<RecordingPaintDevice> Paint()
    {
        auto device = std::make_unique<RecordingPaintDevice>(plot.size());
        QPainter painter(device.get());
        plot.Render(painter);
        return device;
    }
    // The texts drawn with their baseline origin inside the rectangle.
    static std::vector<RecordingPaintDevice::Text> Inside(const std::vector<RecordingPaintDevice::Text>& texts,
                                                          const QRect& rect)
    {
        // Only the start of the baseline is tested, so a text that begins inside and runs out past
        // the right edge still counts.
        std::vector<RecordingPaintDevice::Text> inside;
        for (const auto& text : texts)
            if (rect.contains(text.origin))
                inside.push_back(text);
        return inside;
    }
    int Top() const { return plot.m_rcPlot.top(); }
    // Top plus height, because QRect::bottom() is one pixel less; the value fractions below are
    // measured from this edge.
    int Bottom() const { return plot.m_rcPlot.top() + plot.m_rcPlot.height(); }

    // Declared before the plot, whose constructor takes it: members are built in this order and
    // destroyed in reverse, so the host outlives the plot.
    FakeGraphHost host;
    COscillographWnd plot {OrcaGraphSettings(), host};
};

TEST_F(PlotDrawing, MinAndMaxStayInsideTheFrameAndTimeRunsAcrossTheWindow)
{
    plot.m_nWindow = 1000; // 4 s across the plot
    plot.AddSample(100.0, {0, 0, 0, 0});      // Min
    plot.AddSample(101.0, {1000, 0, 0, 0});   // Max
    plot.AddSample(102.0, {500, 0, 0, 0});    // half way
    plot.AddSample(104.0, {1200, 0, 0, 0});   // above Max: drawn outside, clipped
    const QPolygon points = plot.TracePoints(0);
    const int left = plot.m_rcPlot.left();
    const int width = plot.m_rcPlot.width();
    const int height = plot.m_rcPlot.height();
    ASSERT_EQ(points.size(), 4);
    // The extremes are pulled 3 pixels inward, so that a trace lying at Min or Max isn't lost on
    // the frame line.
    EXPECT_EQ(points[0], QPoint(left, Bottom() - 3));
    EXPECT_EQ(points[1], QPoint(left + width / 4, Top() + 3));
    // The subtraction comes before the cut to int. With a bottom of 320 and a height of 301 this
    // gives int(169.5) = 169, while cutting the half height first would give 170.
    EXPECT_EQ(points[2], QPoint(left + width / 2, int(Bottom() - 0.5 * height)));
    EXPECT_EQ(points[3], QPoint(left + width, int(Bottom() - 1.2 * height)));

    const auto device = Paint();
    const auto traces = device->PolylinesIn(COscillographWnd::TraceColor(0));
    ASSERT_EQ(traces.size(), 1u);
    // The recorded polyline keeps the fourth point above the plot's top, so the values themselves
    // are not clamped.
    EXPECT_EQ(traces[0], points);
    // Channels on "NONE" draw no trace.
    for (int c = 1; c < kGraphChannels; ++c)
        EXPECT_TRUE(device->PolylinesIn(COscillographWnd::TraceColor(c)).empty()) << c;
}

// The four channels' labels of a grid line never overlap: stacked on it on a
// tall plot, in two or four columns as the plot gets shorter; the labels of
// a higher line stand above those of a lower one.
TEST_F(PlotDrawing, ScaleLabelsOfTheChannelsStandApart)
{
    const char* maxima[kGraphChannels] = {"60", "5", "300", "60"};
    for (int c = 0; c < kGraphChannels; ++c) {
        plot.m_strMaxText[size_t(c)] = QString::fromLatin1(maxima[c]);
        plot.m_strMinText[size_t(c)] = QStringLiteral("0");
        plot.ApplyRange(c);
    }
    const struct {
        int height, columns;
    } cases[] = {{460, 1}, {300, 2}, {170, 4}};
    for (const auto& size : cases) {
        SCOPED_TRACE(size.height);
        plot.resize(640, size.height);
        const auto device = Paint();
        struct Label {
            int channel, tick;
            QRect ink;
        };
        std::vector<Label> labels;
        // Labels of one column end at the same x whatever their width, so the number of distinct
        // right ends is the number of columns.
        std::set<int> rights;
        for (int c = 0; c < kGraphChannels; ++c) {
            for (int k = 0; k < 5; ++k) {
                const QString& text = plot.m_strScaleLabel[size_t(c)][size_t(k)];
                std::vector<RecordingPaintDevice::Text> drawn;
                for (const auto& t : Inside(device->TextsOf(text), plot.m_rcPanel))
                    if (t.color == COscillographWnd::ScaleColor(c) && t.origin.x() < plot.m_rcPlot.left())
                        drawn.push_back(t);
                ASSERT_EQ(drawn.size(), 1u) << c << " " << k;
                const QFontMetrics metrics(drawn[0].font);
                // The tight rectangle is relative to the baseline origin, so moving it there gives
                // the inked area on the device; the looser line height would report overlaps where
                // no ink meets.
                const QRect ink = metrics.tightBoundingRect(text).translated(drawn[0].origin);
                EXPECT_GT(ink.left(), plot.m_rcPanel.left() + 1) << c << " " << k; // clear of its edge
                EXPECT_LE(ink.right(), plot.m_rcPlot.left() - 2) << c << " " << k;
                rights.insert(drawn[0].origin.x() + metrics.horizontalAdvance(text));
                labels.push_back({c, k, ink});
            }
        }
        EXPECT_EQ(int(rights.size()), size.columns);
        for (const Label& a : labels) {
            for (const Label& b : labels) {
                if (&a == &b)
                    continue;
                EXPECT_FALSE(a.ink.intersects(b.ink)) << a.channel << a.tick << " over " << b.channel << b.tick;
                // Ticks count upwards from Min while y grows downwards, so the higher tick's ink
                // must end before the lower one's begins, across all channels and not just within
                // one.
                if (a.tick < b.tick) {
                    EXPECT_LT(b.ink.bottom(), a.ink.top()) << b.channel << b.tick << " not above " << a.channel << a.tick;
                }
            }
        }
    }
}

// Long scale labels widen the room left of the plot, and a long channel
// name takes the free room before its box, then a smaller font: both read
// whole inside the panel.
TEST_F(PlotDrawing, LongLabelsAndNamesStayWholeInsideThePanel)
{
    plot.m_strScaleLabel[1] = {"0", "16383.75", "32767.50", "49151.25", "65535"};
    plot.m_strItem[0] = QStringLiteral("Motor Current Iq");
    plot.m_strItem[2] = QStringLiteral("PID Setpoint");
    const auto device = Paint();
    // Holds the x where the label starts; -1 stands for a label that wasn't drawn, which avoids
    // indexing an empty list.
    const int right = [&] {
        const auto texts = device->TextsOf(QStringLiteral("32767.50"));
        return texts.empty() ? -1 : texts[0].origin.x();
    }();
    EXPECT_GE(right, plot.m_rcPanel.left());
    EXPECT_GE(plot.m_rcPlot.left() - plot.m_rcPanel.left(), 50);
    for (const int c : {0, 2}) {
        SCOPED_TRACE(c);
        const auto names = device->TextsOf(plot.m_strItem[size_t(c)]);
        ASSERT_EQ(names.size(), 1u);
        const int width = QFontMetrics(names[0].font).horizontalAdvance(names[0].text);
        EXPECT_GE(names[0].origin.x(), plot.m_rcPanel.left());
        EXPECT_LE(names[0].origin.x() + width, plot.m_rcValue[size_t(c)].left());
        // pixelSize() is -1 for a font sized in points, so this also requires the size to be set
        // in pixels.
        EXPECT_GE(names[0].font.pixelSize(), 7);
    }
}

TEST_F(PlotDrawing, ValueBoxesShowTheNewestValues)
{
    plot.m_dLatest = {12.5, 0, 0, 0};
    const auto device = Paint();
    const auto latest = device->TextsOf(QStringLiteral("12.50"));
    ASSERT_EQ(latest.size(), 1u);
    EXPECT_EQ(latest[0].color, COscillographWnd::TextColor(0));
    EXPECT_EQ(latest[0].origin.x(), plot.m_rcValue[0].left() + 3);
    // The channels showing nothing.
    int zeros = 0;
    // Counted box by box, since the same text may also stand elsewhere, such as on a scale.
    for (const QRect& box : plot.m_rcValue)
        zeros += int(Inside(device->TextsOf(QStringLiteral("0.00")), box).size());
    EXPECT_EQ(zeros, 3);
    EXPECT_EQ(device->TextsOf(QStringLiteral("Output Freq.")).size(), 1u);
}

TEST_F(PlotDrawing, ReadoutsOfNearlyOneHeightStandSideBySide)
{
    plot.m_strItem[1] = QStringLiteral("Output Freq.");
    plot.m_nWindow = 1000;
    // Raw 500 and 510 read as 5.00 and 5.10 and lie 1% of the plot's height apart, a few pixels,
    // so readouts placed at their own heights would overlap.
    for (int i = 0; i < 3; ++i)
        plot.AddSample(100.0 + i, {500, 510, 0, 0});
    const QPolygon points = plot.TracePoints(0);
    plot.m_ptCursor = QPoint(points[1].x() + 2, Top() + 10); // nearer the second sample
    const auto device = Paint();
    const auto first = Inside(device->TextsOf(QStringLiteral("5.00")), plot.m_rcPlot);
    const auto second = Inside(device->TextsOf(QStringLiteral("5.10")), plot.m_rcPlot);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(first[0].origin.x(), points[1].x() + 1);
    const int cx = QFontMetrics(second[0].font).horizontalAdvance(QStringLiteral("5.10"));
    // The second readout is shifted right by its own text width, while the first stays 1 pixel
    // from its point.
    EXPECT_EQ(second[0].origin.x(), plot.TracePoints(1)[1].x() + cx);
}

TEST_F(PlotDrawing, TimeLabelsFollowTheNewestSampleOnceTheRecordingOutgrowsTheWindow)
{
    plot.m_nWindow = 1000;
    plot.m_tmAxis = plot.m_tmStart = QTime(10, 0, 0);
    plot.m_dStartTime = 36000.0;
    plot.m_bRunning = TRUE;
    plot.AddSample(36000.0, {0, 0, 0, 0});
    plot.AddSample(36003.0, {0, 0, 0, 0});
    host.recording.newestTime = 36003.0;
    // 3 s recorded fit in the 4 s window, so the labels run from the start time in steps of a
    // quarter window, 1 s.
    EXPECT_EQ(plot.TimeLabels(), (std::array<QString, 5> {"10:00:00.000", "10:00:01.000", "10:00:02.000",
                                                         "10:00:03.000", "10:00:04.000"}));
    plot.AddSample(36005.5, {0, 0, 0, 0});
    host.recording.newestTime = 36005.5;
    // Now 5.5 s exceed the window: the right end is the newest sample and the left end is 5.5 - 4
    // = 1.5 s after the start.
    EXPECT_EQ(plot.TimeLabels(), (std::array<QString, 5> {"10:00:01.500", "10:00:02.500", "10:00:03.500",
                                                         "10:00:04.500", "10:00:05.500"}));
    const auto device = Paint();
    EXPECT_EQ(device->TextsOf(QStringLiteral("10:00:05.500")).size(), 1u);
}

// The time labels never run into each other: a narrow plot leaves out every
// other one, a narrower one all but the two ends.
TEST_F(PlotDrawing, TimeLabelsStandApartOnANarrowPlot)
{
    plot.m_tmAxis = QTime(10, 0, 0);
    const struct {
        int width, shown;
    } cases[] = {{900, 5}, {560, 3}, {360, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        plot.resize(c.width, 420);
        // All five labels are returned at any width; leaving some out happens only in the
        // painting.
        const std::array<QString, 5> labels = plot.TimeLabels();
        const auto device = Paint();
        std::vector<QRect> drawn;
        for (int i = 0; i < 5; ++i) {
            const auto texts = device->TextsOf(labels[size_t(i)]);
            ASSERT_LE(texts.size(), 1u);
            if (!texts.empty())
                drawn.push_back(QFontMetrics(texts[0].font).boundingRect(labels[size_t(i)]).translated(texts[0].origin));
            else
                EXPECT_TRUE(i != 0 && i != 4) << "an end left out";
        }
        EXPECT_EQ(int(drawn.size()), c.shown);
        for (size_t i = 1; i < drawn.size(); ++i)
            EXPECT_LT(drawn[i - 1].right(), drawn[i].left()) << i;
    }
}

TEST_F(PlotDrawing, ArrowsLengthenAndShortenTheWindowDownToFourSeconds)
{
    plot.m_nWindow = 2000;
    const QPoint lengthen = plot.m_rgnLonger.boundingRect().center() + QPoint(-2, 0);
    const QPoint shorten = plot.m_rgnShorter.boundingRect().center() + QPoint(-1, 0);
    QTest::mouseClick(&plot, Qt::LeftButton, {}, lengthen);
    EXPECT_EQ(plot.m_nWindow, 3000);
    // Two steps of 1000 lead from 3000 to 1000, so four clicks also try to go below the limit,
    // where the window must stay.
    for (int i = 0; i < 4; ++i)
        QTest::mouseClick(&plot, Qt::LeftButton, {}, shorten);
    EXPECT_EQ(plot.m_nWindow, 1000);
}

} // namespace
