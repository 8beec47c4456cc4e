#include "params/valuetext.h"

#include <gtest/gtest.h>

namespace {

// A register value is the text's value times the scale rounded to the
// nearest unit: binary fractions never cost the unit the text shows.
TEST(ValueText, ScaledRegisterRoundsToTheScalesUnit)
{
    const struct {
        double v;
        int scale;
        int expected;
    } cases[] = {
        {0.29, 100, 29}, {0.57, 100, 57}, {1.13, 100, 113}, {60.0, 100, 6000}, {12.5, 10, 125},
        {1.5, 1000, 1500}, {0.005, 1000, 5}, {6553.5, 10, 65535}, {-5.0, 10, 0xFFCE}, {-0.29, 100, 0xFFE3},
        {0.0, 10, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScaledRegister(c.v, c.scale), c.expected) << c.v << " x " << c.scale;
}

} // namespace
