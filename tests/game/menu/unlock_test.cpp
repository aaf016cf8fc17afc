/*
 * Checks how the menu's level locks follow the progress kept in the store. Each test writes keys
 * first, then loads a scene with three lists of lock markers and runs one frame, in which the lock
 * pass hides markers and raises the stored statuses. The results are read back from both sides:
 * the hidden markers in the scene and the status keys in the store. Because the pass reads the
 * store when it runs, keys set after loadMenu would come too late for that load.
 */
#include "game/menu/unlock.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "game/progress/Keys.h"
#include "platform/engine/Engine.h"

namespace game {
namespace {

using Counts = std::array<int, 3>;  // forest, cave, sea
using Stored = std::vector<std::pair<std::string_view, int>>;

// Status 10 hides 10 + 1 markers, so eleven is the shortest list on which the highest regular
// status isn't cut off by the list's end.
constexpr Counts kElevenEach{11, 11, 11};

class UnlockTest : public ::testing::Test {
protected:
    // Loads the menu's level lists, every lock marker shown, and lets the lock pass run.
    void loadMenu(const Counts& listLengths = kElevenEach) {
        engine->buildScene([&](platform::Scene& s) {
            locks = &s.create("LevelLocks").addComponent<unlock>();
            // Same order as Counts; openLevels and statuses rely on it too, so a change of order
            // has to be made in all three.
            std::vector<platform::SceneObject*>* lists[] = {&locks->Locks, &locks->Locks1, &locks->Locks2};
            for (std::size_t list = 0; list < 3; ++list) {
                for (int k = 0; k < listLengths[list]; ++k) lists[list]->push_back(&s.create("Lock"));
            }
        });
        engine->step(1 / 60.f);
    }

    // How many markers from the front of each list are hidden; a hidden marker after a shown
    // one fails the test.
    Counts openLevels() const {
        Counts open{};
        const std::vector<platform::SceneObject*>* lists[] = {&locks->Locks, &locks->Locks1, &locks->Locks2};
        for (std::size_t list = 0; list < 3; ++list) {
            const auto& markers = *lists[list];
            std::size_t hidden = 0;
            while (hidden < markers.size() && !markers[hidden]->activeSelf()) ++hidden;
            // The scan stopped at the first shown marker; from there on every one must be shown,
            // or the count would hide a gap.
            for (std::size_t k = hidden; k < markers.size(); ++k) EXPECT_TRUE(markers[k]->activeSelf());
            open[list] = static_cast<int>(hidden);
        }
        return open;
    }

    Counts statuses() {
        return {engine->store().getInt(keys::kUnlockStatus), engine->store().getInt(keys::kUnlockStatus1),
                engine->store().getInt(keys::kUnlockStatus2)};
    }

    // Held by pointer so that a test can swap in a new engine with an empty store. After a swap,
    // locks points into the old scene until loadMenu sets it again.
    std::unique_ptr<platform::Engine> engine = std::make_unique<platform::Engine>();
    unlock* locks = nullptr;
};

TEST_F(UnlockTest, HidesTheLocksUpToTheFurthestLevelReached) {
    struct Case {
        const char* name;
        Stored stored;
        Counts lengths;
        Counts hiddenLocks;
        Counts statusAfter;
    };
    // In each row the new status is the larger of the stored status and the unlock key, and the
    // hidden markers are that plus one, kept between 0 and the list's length. Replaying level 2
    // with status 5 leaves 5 and hides 6; -4 against -6 leaves -4, and -3 becomes 0 hidden. With
    // INT_MAX the plus one must not overflow: all 11 are hidden and the status stays as it was.
    const Case cases[] = {
        {"nothing stored", {}, kElevenEach, {1, 1, 1}, {0, 0, 0}},
        {"forest level 3 reached", {{keys::kUnlock, 3}}, kElevenEach, {4, 1, 1}, {3, 0, 0}},
        {"an earlier level replayed",
         {{keys::kUnlock, 2}, {keys::kUnlockStatus, 5}},
         kElevenEach,
         {6, 1, 1},
         {5, 0, 0}},
        {"first sea level reached", {{keys::kUnlock2, 1}}, kElevenEach, {1, 1, 2}, {0, 0, 1}},
        {"cave level 9 reached", {{keys::kUnlock1, 9}}, kElevenEach, {1, 10, 1}, {0, 9, 0}},
        {"status 10 everywhere",
         {{keys::kUnlockStatus, 10}, {keys::kUnlockStatus1, 10}, {keys::kUnlockStatus2, 10}},
         kElevenEach,
         {11, 11, 11},
         {10, 10, 10}},
        // Lists one short of what status 10 asks for: every marker hidden, the next list still right.
        {"status 10 over ten markers",
         {{keys::kUnlockStatus, 10}, {keys::kUnlock1, 3}, {keys::kUnlock2, 10}},
         {10, 10, 10},
         {10, 4, 10},
         {10, 3, 10}},
        {"a status edited far past the list",
         {{keys::kUnlockStatus1, INT_MAX}},
         kElevenEach,
         {1, 11, 1},
         {0, INT_MAX, 0}},
        {"a negative status hides nothing",
         {{keys::kUnlockStatus, -4}, {keys::kUnlock, -6}},
         kElevenEach,
         {0, 1, 1},
         {-4, 0, 0}},
        {"an empty list", {{keys::kUnlockStatus, 5}, {keys::kUnlockStatus2, 2}}, {0, 11, 11}, {0, 1, 3}, {5, 0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Statuses only rise, so a store shared between cases would carry one row's progress into
        // the next.
        engine = std::make_unique<platform::Engine>();
        for (const auto& [key, value] : c.stored) engine->store().setInt(key, value);
        loadMenu(c.lengths);
        EXPECT_EQ(openLevels(), c.hiddenLocks);
        EXPECT_EQ(statuses(), c.statusAfter);
    }
}

// Finishing levels 3, 8 and then 3 again, with the menu loaded after each race.
TEST_F(UnlockTest, StatusKeepsTheFurthestFinishAcrossMenuLoads) {
    struct Race {
        int finishedPosition;
        int statusAfter;
    };
    // One engine serves all three races, so the status carries over: 3, then 8, then still 8 when
    // level 3 is finished again.
    for (const Race race : {Race{3, 3}, Race{8, 8}, Race{3, 8}}) {
        SCOPED_TRACE(race.finishedPosition);
        engine->store().setInt(keys::kUnlock, race.finishedPosition);
        loadMenu();
        // The pass only reads this key; the furthest level lives in the status alone.
        EXPECT_EQ(engine->store().getInt(keys::kUnlock), race.finishedPosition);
        EXPECT_EQ(statuses(), (Counts{race.statusAfter, 0, 0}));
        EXPECT_EQ(openLevels(), (Counts{race.statusAfter + 1, 1, 1}));
    }
}

}  // namespace
}  // namespace game
