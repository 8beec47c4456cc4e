/*
 * Checks how the oscillograph window turns the bytes of a reply into scaled values and texts, how
 * it follows the largest and smallest value of a recording, and how it trims its stored samples to
 * the time window. The item tests feed a reply whose words carry their own position, so a wrong
 * offset comes out as a wrong number. The extremes tests call Start before the first value and
 * clear the first-sample flag by hand. Samples also go to the fixture's host, whose recording
 * keeps the stamps that the window's own store drops.
 */
#include "monitor/graphdatafile.h"
#include "monitor/oscillographwnd.h"
#include "monitor/panelsettings.h"
#include "platform/stringtable.h"
#include "support/fakegraphhost.h"

#include <gtest/gtest.h>

namespace {

// The merged reply of a tick with the word 0x8000 + b at bytes b and b + 1,
// so each item's value names the bytes it came from.
std::array<BYTE, COscillographWnd::kMergedBytes> NumberedMerge()
{
    // Bytes outside the numbered words stay zero, so an item that reads there gives a value far
    // below the expected 0x8000 and up.
    std::array<BYTE, COscillographWnd::kMergedBytes> merged {};
    // The words start at odd offsets, the last at byte 57: for b = 59 the low byte would be byte
    // 60, which ends the loop.
    for (int b = 3; b + 1 < 60; b += 2) {
        // The high byte comes first. Its top bit is set, so a word taken as signed would come out
        // negative: at b = 5 the word is 0x8005, 32773 unsigned.
        merged[size_t(b)] = BYTE(0x80);
        merged[size_t(b + 1)] = BYTE(b);
    }
    return merged;
}

// How one item is to be decoded: its index in the tool's list, the offset of its high byte, the
// factor on the raw word and the printf format of its text.
struct ItemRow {
    int item;
    int firstByte;
    double scale;
    const char* format;
};

void ExpectItems(COscillographWnd& plot, const std::vector<ItemRow>& rows)
{
    const auto merged = NumberedMerge();
    // The rows start at item 1, hence the one extra for item 0. A failed ASSERT leaves only this
    // helper, not the test that called it.
    ASSERT_EQ(plot.ItemCount(), int(rows.size()) + 1);
    for (const ItemRow& row : rows) {
        SCOPED_TRACE(row.item);
        // The expected values are positive, so an ItemValue that leaves its output untouched fails
        // on the -1.
        double value = -1;
        const QString text = plot.ItemValue(row.item, merged.data(), value, 0);
        // For first byte 7 and scale 0.1 the word is 0x8007, 32775, and the value 3277.5.
        const double expected = (0x8000 + row.firstByte) * row.scale;
        EXPECT_DOUBLE_EQ(value, expected);
        EXPECT_EQ(text, QString::asprintf(row.format, expected));
    }
}

class Oscillograph : public ::testing::Test {
protected:
    FakeGraphHost host;
};

TEST_F(Oscillograph, OrcaItemsTakeTheirWordsOfTheMergedReply)
{
    // Item texts, merged bytes, scale and format of the Orca channel items.
    const struct {
        // Serves both as the text expected in the list and as the key by which ChannelValue finds
        // the item.
        const char* text;
        // The offsets are not an even run: byte 7 is passed over between Output Freq. and DC
        // Voltage, so counting up by two from 3 would not do.
        int firstByte;
        double scale;
        const char* format;
    } items[] = {
        {"Freq. Command", 3, 0.01, "%.2f"}, {"Output Freq.", 5, 0.01, "%.2f"}, {"DC Voltage", 9, 0.1, "%.1f"},
        {"Output Current", 11, 0.1, "%.1f"}, {"Output KW", 13, 0.1, "%.1f"}, {"Motor Speed", 15, 0.1, "%.1f"},
        {"Output PF", 17, 0.01, "%.2f"}, {"Control Mode", 19, 1, "%.0f"}, {"AI1 Input", 21, 0.1, "%.1f"},
        {"AI2 Input", 23, 0.1, "%.1f"}, {"Output Torque", 25, 0.1, "%.1f"}, {"Motor Current Iq", 27, 0.1, "%.1f"},
        {"Motor Current Id", 29, 0.1, "%.1f"}, {"ASR Error", 31, 0.1, "%.1f"}, {"ASR Output", 33, 1, "%.0f"},
        {"PG Feedback", 35, 1, "%.0f"}, {"PG Compensation", 37, 1, "%.0f"}, {"Zero Server pulse", 39, 1, "%.0f"},
        {"PID Input", 41, 0.01, "%.2f"}, {"PID Output", 43, 0.01, "%.2f"}, {"PID Setpoint", 45, 0.01, "%.2f"},
        {"PID Feedback", 47, 0.01, "%.2f"}, {"Output KWHr", 49, 0.1, "%.1f"}, {"Temperature", 51, 1, "%.0f"},
        {"RS-485 Error code", 53, 1, "%.0f"}, {"INV Status", 55, 1, "%.0f"}, {"Pulse Input Freq.", 57, 1, "%.0f"},
    };
    COscillographWnd plot(OrcaGraphSettings(), host);
    const auto merged = NumberedMerge();
    // The 27 rows above and NONE at index 0, which is why row k is item k + 1 below.
    ASSERT_EQ(plot.ItemCount(), 28);
    EXPECT_EQ(plot.ItemText(0), "NONE");
    for (size_t k = 0; k < std::size(items); ++k) {
        SCOPED_TRACE(items[k].text);
        EXPECT_EQ(plot.ItemText(int(k) + 1), items[k].text); // the set-up lists them in this order
        double value = -1;
        const QString text = plot.ChannelValue(QString::fromLatin1(items[k].text), merged.data(), value, 0);
        const double expected = (0x8000 + items[k].firstByte) * items[k].scale;
        EXPECT_DOUBLE_EQ(value, expected);
        EXPECT_EQ(text, QString::asprintf(items[k].format, expected));
    }
    double value = -1;
    EXPECT_EQ(plot.ChannelValue(QStringLiteral("NONE"), merged.data(), value, 0), "0.0");
    EXPECT_EQ(value, 0);
    // Set back, as the 0 left by the NONE call would otherwise satisfy the next check by itself.
    value = -1;
    // The final dot is missing, and a near match is no match: the text is empty, where NONE gives
    // "0.0".
    EXPECT_EQ(plot.ChannelValue(QStringLiteral("Output Freq"), merged.data(), value, 0), "");
    EXPECT_EQ(value, 0);
    // A graph file of before names two items as they were then called.
    EXPECT_EQ(plot.ItemIndex(QStringLiteral("Setting Freq.")), 1);
    // Index 11 is listed as Output Torque now, and index 1 as Freq. Command.
    EXPECT_EQ(plot.ItemIndex(QStringLiteral("Torque Command")), 11);
}

TEST_F(Oscillograph, LynxAndWrenItemsTakeTheirWordsOfTheirOneReply)
{
    COscillographWnd lynx(LynxGraphSettings(), host);
    // Byte 13 belongs to no item here, nor in the Wren list below.
    ExpectItems(lynx, {{1, 3, 0.01, "%.2f"}, {2, 5, 0.01, "%.2f"}, {3, 7, 0.1, "%.1f"}, {4, 9, 1, "%.0f"},
                       {5, 11, 0.1, "%.1f"}, {6, 15, 0.1, "%.1f"}, {7, 17, 0.1, "%.1f"}, {8, 19, 0.1, "%.1f"},
                       {9, 21, 0.01, "%.2f"}, {10, 23, 0.01, "%.2f"}, {11, 25, 0.01, "%.2f"}});
    COscillographWnd wren(WrenGraphSettings(), host);
    // Same offsets as Lynx up to byte 23, but other scales: the word at 15 is unscaled here and in
    // tenths there, those at 21 and 23 in tenths instead of hundredths.
    ExpectItems(wren, {{1, 3, 0.01, "%.2f"}, {2, 5, 0.01, "%.2f"}, {3, 7, 0.1, "%.1f"}, {4, 9, 1, "%.0f"},
                       {5, 11, 0.1, "%.1f"}, {6, 15, 1, "%.0f"}, {7, 17, 0.1, "%.1f"}, {8, 19, 0.1, "%.1f"},
                       {9, 21, 0.1, "%.1f"}, {10, 23, 0.1, "%.1f"}});
}

// A graph file names its channels with texts no longer than any item the
// set-up dialogs of the three tools offer.
TEST_F(Oscillograph, EveryToolsItemsFitAGraphFilesNames)
{
    const std::pair<const char*, const GraphToolSettings*> tools[] = {
        {LYNX_APP_DIR "/ResDll.rcc", &LynxGraphSettings()},
        {WREN_APP_DIR "/ResDll.rcc", &WrenGraphSettings()},
        {ORCA_APP_DIR "/Orca_Res.rcc", &OrcaGraphSettings()}, // the bundle the other tests run with, last
    };
    for (const auto& [bundle, settings] : tools) {
        SCOPED_TRACE(bundle);
        ASSERT_TRUE(ResourceBundle::Load(QString::fromUtf8(bundle)));
        COscillographWnd plot(*settings, host);
        for (int i = 0; i < plot.ItemCount(); ++i) {
            EXPECT_FALSE(plot.ItemText(i).isEmpty()) << i;
            // QString counts UTF-16 units, not bytes, so a common Chinese character counts as one.
            EXPECT_LE(plot.ItemText(i).size(), kMaxGraphItemChars) << plot.ItemText(i).toStdString();
        }
    }
}

TEST_F(Oscillograph, ExtremesFollowEachRecordingInTheItemsOwnUnits)
{
    const auto feed = [](COscillographWnd& plot, int kind, std::initializer_list<int> raws) {
        for (int raw : raws) {
            plot.ScaleValue(kind, 1, raw);
            // The flag must be down after the first value, so that later ones widen the range
            // instead of beginning it again.
            plot.m_bFirstSample = FALSE;
        }
    };
    COscillographWnd orca(OrcaGraphSettings(), host);
    orca.Start(COscillographWnd::kPollTimer);
    // The middle value comes first, so both ends have to move: 50.00 opens the range, 60.00 raises
    // the maximum and 40.00 lowers the minimum.
    feed(orca, 2, {5000, 6000, 4000}); // Output Freq., hundredths
    EXPECT_DOUBLE_EQ(orca.m_dMax[1], 60.0);
    EXPECT_DOUBLE_EQ(orca.m_dMin[1], 40.0);
    // A new recording starts both extremes again.
    orca.Start(COscillographWnd::kPollTimer);
    EXPECT_EQ(orca.m_dMax[1], 0.0);
    // Both values lie inside the former range of 40 to 60, so an extreme left over from the first
    // recording would show.
    feed(orca, 2, {4500, 4600});
    EXPECT_DOUBLE_EQ(orca.m_dMax[1], 46.0);
    EXPECT_DOUBLE_EQ(orca.m_dMin[1], 45.0);
    orca.Stop(COscillographWnd::kPollTimer);

    // A Lynx raw item keeps raw extremes; a hundredths item hundredths.
    COscillographWnd lynx(LynxGraphSettings(), host);
    lynx.Start(COscillographWnd::kPollTimer);
    feed(lynx, 4, {540, 560}); // DC Voltage, volts
    EXPECT_DOUBLE_EQ(lynx.m_dMax[1], 560.0);
    EXPECT_DOUBLE_EQ(lynx.m_dMin[1], 540.0);
    lynx.Start(COscillographWnd::kPollTimer);
    // 12.34 is far below the 560 of the recording before, so a maximum that was not started again
    // would fail here.
    feed(lynx, 9, {1234});
    EXPECT_DOUBLE_EQ(lynx.m_dMax[1], 12.34);
    lynx.Stop(COscillographWnd::kPollTimer);

    // Wren keeps them too, so that its band never reads 0.00 beside 50.00.
    COscillographWnd wren(WrenGraphSettings(), host);
    wren.Start(COscillographWnd::kPollTimer);
    feed(wren, 2, {5000, 4000});
    EXPECT_DOUBLE_EQ(wren.m_dMax[1], 50.0);
    EXPECT_DOUBLE_EQ(wren.m_dMin[1], 40.0);
    wren.Stop(COscillographWnd::kPollTimer);
}

TEST_F(Oscillograph, StoreHoldsOneWindowPerChannelWhileTheRecordingKeepsEveryStamp)
{
    COscillographWnd plot(OrcaGraphSettings(), host);
    plot.m_nWindow = 1000; // 4 s
    const auto add = [&plot](double t) {
        // Channels 0 and 1 get different values and only channel 0 a text, so mixed-up channels
        // are noticed.
        plot.AddSample(t, {t, 2 * t, 0, 0}, {QString::number(t), QString(), QString(), QString()});
    };
    const struct {
        double time;
        // The stamps left after the step. At 104.5 the window reaches back to 100.5, so 100.0
        // goes; at 120.0 it reaches back to 116.0.
        std::vector<double> held;
    } steps[] = {
        {100.0, {100.0}},
        {102.0, {100.0, 102.0}},
        {104.0, {100.0, 102.0, 104.0}}, // a span of exactly the window stays
        {104.5, {102.0, 104.0, 104.5}},
        {120.0, {120.0}}, // every sample older than the window goes at once
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.time);
        add(step.time);
        for (int c = 0; c < kGraphChannels; ++c) {
            const auto& samples = plot.Samples(c);
            EXPECT_EQ(std::vector<double>(samples.times.begin(), samples.times.end()), step.held);
            EXPECT_EQ(samples.values.size(), step.held.size());
            EXPECT_EQ(samples.texts.size(), step.held.size());
        }
        // Values and texts must be dropped together with their stamps: after 104.5 the front stamp
        // is 102.0 and channel 1's front value 204.
        EXPECT_EQ(plot.Samples(1).values.front(), 2 * step.held.front());
        EXPECT_EQ(plot.Samples(0).texts.front(), QString::number(step.held.front()));
    }
    EXPECT_EQ(host.recording.times[3].size(), std::size(steps));
    // Empties the host's recording as well as the window's own store.
    plot.ResetSamples();
    EXPECT_TRUE(plot.Samples(0).times.empty());
    EXPECT_TRUE(host.recording.times[0].empty());
}

} // namespace
