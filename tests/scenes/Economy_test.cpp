// What the coins of the courses buy, from the game's own figures: the finish reward, the coin
// value, the prices and the coins the shipped courses carry. Saving up for a jet ski takes
// finishing its environments and picking up coins on the way; finishes alone are not enough.
#include "scenes/Economy.h"

#include <gtest/gtest.h>

#include <string>

#include "game/progress/Progress.h"
#include "game/race/LevelComplete.h"
#include "game/race/LevelTable.h"
#include "game/race/star.h"
#include "scenes/CourseCache.h"

namespace scenes {
namespace {

constexpr int kReward = game::LevelComplete::kCompletionReward;
constexpr int kCoin = game::star::kCoinValue;
constexpr int kLevelsPerEnvironment = game::kLevelCount / 3;

// The coins on the ten courses of one environment (0 forest, 1 cave, 2 sea).
int coinsOnTheCourses(int environment) {
    int coins = 0;
    for (int level = 1; level <= game::kLevelCount; ++level) {
        if (game::progress::environmentOf(level) != environment) continue;
        std::string error;
        const CourseDef* course = shippedCourse(level, &error);
        EXPECT_NE(course, nullptr) << error;
        if (course) coins += static_cast<int>(course->coins.size());
    }
    return coins;
}

// Everything one pass through an environment pays: each finish and each coin on its courses.
int mostAnEnvironmentPays(int environment) {
    return kLevelsPerEnvironment * kReward + coinsOnTheCourses(environment) * kCoin;
}

TEST(Economy, TheFirstJetSkiIsFreeAndEachNextCostsMore) {
    EXPECT_EQ(kJetSkiPrices[0], 0);
    for (std::size_t i = 1; i < kJetSkiPrices.size(); ++i) EXPECT_GT(kJetSkiPrices[i], kJetSkiPrices[i - 1]) << i;
}

TEST(Economy, JetSkiOneTakesTheForestWithItsCoinsAndNotItsFinishesAlone) {
    const int price = kJetSkiPrices[1];
    EXPECT_LT(kLevelsPerEnvironment * kReward, price) << "ten forest finishes alone buy it";
    EXPECT_GE(mostAnEnvironmentPays(0), price) << "the whole forest, every coin picked up, does not buy it";
    // A fair share of the coins is enough: no more than two in three of them are needed.
    const int coinsNeeded = (price - kLevelsPerEnvironment * kReward + kCoin - 1) / kCoin;
    EXPECT_LE(3 * coinsNeeded, 2 * coinsOnTheCourses(0)) << coinsNeeded << " coins needed";
}

TEST(Economy, JetSkiTwoTakesTwoEnvironmentsWithTheirCoins) {
    const int price = kJetSkiPrices[2];
    EXPECT_LT(2 * kLevelsPerEnvironment * kReward, price) << "twenty finishes alone buy it";
    EXPECT_LT(mostAnEnvironmentPays(0), price) << "the forest alone buys it";
    EXPECT_GE(mostAnEnvironmentPays(0) + mostAnEnvironmentPays(1), price);
}

}  // namespace
}  // namespace scenes
