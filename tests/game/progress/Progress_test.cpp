/*
 * Checks the plain arithmetic behind progress: which environment and position a level number
 * means, sums that stop at the int limits, and the spelling of store keys.
 */
#include "game/progress/Progress.h"

#include <gtest/gtest.h>

#include <climits>

namespace game::progress {
namespace {

TEST(ProgressArithmetic, LevelsMapToEnvironmentsAndPositions) {
    struct Case {
        int level, environment, position;
        std::string_view unlock;
    };
    // Both sides of each border between environments: level 20 is (20 - 1) / 10 = 1 and (20 - 1) %
    // 10 + 1 = 10, while 21 gives 2 and 1.
    const Case cases[] = {{1, 0, 1, "Unlock"},    {10, 0, 10, "Unlock"}, {11, 1, 1, "Unlock1"},
                          {20, 1, 10, "Unlock1"}, {21, 2, 1, "Unlock2"}, {30, 2, 10, "Unlock2"}};
    for (const Case& c : cases) {
        EXPECT_EQ(environmentOf(c.level), c.environment) << c.level;
        EXPECT_EQ(positionOf(c.level), c.position) << c.level;
        EXPECT_EQ(unlockKey(environmentOf(c.level)), c.unlock) << c.level;
    }
    for (int outside : {0, -1, 31}) {
        EXPECT_EQ(environmentOf(outside), -1);
        EXPECT_EQ(positionOf(outside), 0);
    }
}

TEST(ProgressArithmetic, AdditionsSaturateInsteadOfWrapping) {
    // 190 past the top and 29 past the bottom.
    EXPECT_EQ(saturatingAdd(INT_MAX - 10, 200), INT_MAX);
    EXPECT_EQ(saturatingAdd(INT_MIN + 1, -30), INT_MIN);
    EXPECT_EQ(saturatingAdd(100, 30), 130);
}

TEST(ProgressKeys, OwnershipKeysHaveNoPadding) { EXPECT_EQ(keys::carKey(2), "Car2"); }

}  // namespace
}  // namespace game::progress
