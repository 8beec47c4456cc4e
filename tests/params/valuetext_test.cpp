#include "params/valuetext.h"

#include <gtest/gtest.h>

namespace {

// Fixed formats round the binary value as C's printf does: a tie (a value
// the binary fraction holds exactly) goes to the even digit, anything else
// to the nearest.
TEST(ValueText, FormatFixedRoundsAsPrintf)
{
    const struct {
        double v;
        int decimals;
        const char* text;
    } cases[] = {
        {0.125, 2, "0.12"}, {0.375, 2, "0.38"}, {10.25, 1, "10.2"}, {10.75, 1, "10.8"},
        {10.35, 1, "10.3"}, {2.675, 2, "2.67"}, {-0.125, 2, "-0.12"}, {1200.0, 1, "1200.0"},
        {0.0005, 3, "0.001"}, {60.0, 2, "60.00"}, {7.9, 0, "7"}, {-7.9, 0, "-7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFixed(c.v, c.decimals), c.text) << c.v << " with " << c.decimals;
}

} // namespace
