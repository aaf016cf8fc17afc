// What the game asks of the save at the moments that matter: a purchase and a finish payout
// write inside one batch, and a scene load flushes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/menu/BUY_Vehicals.h"
#include "game/menu/CarSelection.h"
#include "game/progress/Keys.h"
#include "game/race/LevelComplete.h"
#include "platform/engine/Engine.h"
#include "tests/game/race/RaceTestScene.h"

namespace game {
namespace {

using Journal = std::vector<std::string>;

// Keeps values in memory and writes down every write, batch and flush in order.
class JournalingStore final : public platform::Store {
public:
    explicit JournalingStore(Journal& journal) : journal_(journal) {}
    int getInt(std::string_view key, int fallback) override { return values_.getInt(key, fallback); }
    // The value is stored before it is journalled, and reads leave no entry, so the journal holds
    // the changes to the save alone, in call order.
    void setInt(std::string_view key, int value) override {
        values_.setInt(key, value);
        journal_.push_back(std::string(key) + "=" + std::to_string(value));
    }
    void flush() override { journal_.push_back("flush"); }
    void beginBatch() override { journal_.push_back("begin"); }
    void endBatch() override { journal_.push_back("end"); }

private:
    platform::MemoryStore values_;
    Journal& journal_;
};

struct SaveBatchesTest : ::testing::Test {
    // Declared before the engine, because the store inside the engine refers to it and members are
    // destroyed in reverse order.
    Journal journal;
    platform::Engine engine{std::make_unique<JournalingStore>(journal)};
};

TEST_F(SaveBatchesTest, AShopPurchaseWritesCoinsAndItemInOneBatch) {
    BUY_Vehicals* shop = nullptr;
    engine.buildScene([&](platform::Scene& s) {
        shop = &s.create("Shop").addComponent<BUY_Vehicals>();
        // These pointers are filled before the first frame, so the panel has objects to show and
        // hide when a purchase runs.
        for (platform::SceneObject** slot : {&shop->Buy2, &shop->Buy3, &shop->previous, &shop->Coins_Low}) {
            *slot = &racetest::hiddenObject(s, "panel");
        }
    });
    // Exactly enough for both items, so the first purchase leaves kSecondPrice and the second
    // leaves 0.
    constexpr int kBoth = BUY_Vehicals::kFirstPrice + BUY_Vehicals::kSecondPrice;
    engine.store().setInt(keys::kCoinBalance, kBoth);
    engine.step(1 / 60.f);
    // The balance written above and whatever the first frame wrote are dropped, so the journal
    // starts at the purchase.
    journal.clear();
    shop->BuyV2();
    shop->BuyV3();
    const std::string afterFirst = "Secore=" + std::to_string(kBoth - BUY_Vehicals::kFirstPrice);
    EXPECT_EQ(journal, (Journal{"begin", afterFirst, "Buyed2=1", "end", "begin", "Secore=0", "Buyed3=1", "end"}));
}

TEST_F(SaveBatchesTest, AShowroomPurchaseWritesCoinsAndOwnershipInOneBatch) {
    constexpr int kBalance = 5000;
    constexpr int kPrice = 4000;
    engine.store().setInt(keys::kCoinBalance, kBalance);
    CarSelection* showroom = nullptr;
    engine.buildScene([&](platform::Scene& s) {
        showroom = &s.create("Showroom").addComponent<CarSelection>();
        // Prices are indexed by jet ski, so _current = 2 below costs 4000 and leaves 5000 - 4000 =
        // 1000.
        showroom->_prices = {0, 2500, kPrice};
    });
    engine.step(1 / 60.f);
    journal.clear();
    showroom->_current = 2;
    showroom->buy();
    EXPECT_EQ(journal, (Journal{"begin", "Secore=" + std::to_string(kBalance - kPrice), "Car2=1", "end"}));
}

TEST_F(SaveBatchesTest, TheFinishPayoutIsABatchOfItsOwnAndASceneLoadFlushes) {
    engine.store().setInt(keys::kLevels, 3);
    engine.store().setInt(keys::kChk, 0);
    engine.store().setInt(keys::kCoinBalance, 100);
    journal.clear();
    LevelComplete* finish = nullptr;
    platform::Collider* player = nullptr;
    engine.buildScene([&](platform::Scene& s) {
        finish = &s.create("Finish").addComponent<LevelComplete>();
        finish->complete = &racetest::hiddenObject(s, "complete");
        finish->particals = &racetest::hiddenObject(s, "particals");
        finish->Vichale = racetest::jetSkis(s);
        player = &racetest::taggedCollider(s, "Player");
    });
    // The journal was cleared before the scene was built, so building it must flush once and write
    // nothing else.
    EXPECT_EQ(journal, Journal{"flush"});
    engine.step(0.02f);
    journal.clear();
    finish->onTriggerEnter(*player);
    // Nine half-second steps make 4.5 s, enough for the payout that follows the celebration.
    for (int i = 0; i < 9; ++i) engine.step(0.5f);  // past the 4 s celebration
    const std::string paid = "Secore=" + std::to_string(100 + LevelComplete::kCompletionReward);
    // The unlock is written ahead of the batch; between begin and end there is just the new
    // balance, 100 plus the reward.
    EXPECT_EQ(journal, (Journal{"Unlock=3", "begin", paid, "end"}));
}

}  // namespace
}  // namespace game
