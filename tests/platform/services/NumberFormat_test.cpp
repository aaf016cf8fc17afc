/*
 * Checks the text made from floats rounded to whole numbers and from integers, both written
 * through a caller's NumberBuffer.
 */
#include "platform/services/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>

namespace platform {
namespace {

TEST(NumberFormat, WholeRoundsHalvesAwayFromZeroAndNeverShowsMinusZero) {
    struct Case {
        float value;
        const char* shown;
    };
    // -0.4 rounds to minus zero, which must lose its sign, and NaN is shown as 0.
    const Case cases[] = {{50.0f, "50"}, {49.5f, "50"}, {49.49f, "49"}, {0.5f, "1"},   {-0.5f, "-1"},
                          {-0.4f, "0"},  {-0.0f, "0"},  {-1e-5f, "0"},  {-2.6f, "-3"}, {NAN, "0"}};
    for (const Case& c : cases) {
        NumberBuffer buffer;
        EXPECT_EQ(formatWhole(c.value, buffer), c.shown) << c.value;
    }
}

TEST(NumberFormat, IntegersKeepTheirSign) {
    NumberBuffer buffer;
    EXPECT_EQ(formatInt(-1, buffer), "-1");
    EXPECT_EQ(formatInt(2147483647, buffer), "2147483647");
}

}  // namespace
}  // namespace platform
