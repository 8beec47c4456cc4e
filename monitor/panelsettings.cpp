/*
 * Reads a drive's frequency limits through the caller's exchange, scaling them where they are
 * percentages, and finds the hot area under a point.
 */
#include "monitor/panelsettings.h"

namespace {
constexpr int kUpperLimitRegister = 0x000C;  // 00-12; 00-13 follows
constexpr int kMaximumFrequencyRegister = 0x0102; // 01-02
} // namespace

bool ReadFrequencyLimits(PanelExchange& exchange, FrequencyLimitSource kind, long& lower, long& upper)
{
    if (!exchange.Read(kUpperLimitRegister, 2))
        return false;
    const long upperWord = exchange.Word(0);
    const long lowerWord = exchange.Word(1);
    if (kind == FrequencyLimitSource::Hundredths) {
        upper = upperWord;
        lower = lowerWord;
        return true;
    }
    if (!exchange.Read(kMaximumFrequencyRegister, 1))
        return false;
    const long maximum = exchange.Word(0);
    // Tenths of a percent times tenths of a hertz: 1000 (100.0 %) of 600 (60.0 Hz) gives 6000,
    // which is 60.00 Hz. The division drops any remainder.
    upper = upperWord * maximum / 100;
    lower = lowerWord * maximum / 100;
    return true;
}

const KeypadHotArea* HotAreaAt(const KeypadSettings& tool, const QPoint& point)
{
    for (const KeypadHotArea& hot : tool.hotAreas)
        if (hot.area.Contains(point))
            return &hot;
    return nullptr;
}
