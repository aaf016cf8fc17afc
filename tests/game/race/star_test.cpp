/*
 * Checks what touching a coin does to the stored balance, the sound and the coin itself. CoinScene
 * builds the coin with a "Player" and a "Water" collider, and the tests call onTriggerEnter
 * directly instead of moving bodies through the physics. A starting balance is stored before the
 * scene is built.
 */
#include "game/race/star.h"

#include <gtest/gtest.h>

#include <climits>

#include "game/progress/Keys.h"
#include "platform/engine/Engine.h"
#include "tests/game/race/RaceTestScene.h"

namespace game {
namespace {

struct CoinScene {
    star* coin = nullptr;
    platform::AudioSource* sound = nullptr;
    platform::Collider* player = nullptr;
    platform::Collider* water = nullptr;

    explicit CoinScene(platform::Engine& engine) {
        engine.buildScene([&](platform::Scene& s) {
            sound = &racetest::sound(s, "coin");
            coin = &s.create("Coin").addComponent<star>();
            coin->Star = sound;
            player = &racetest::taggedCollider(s, "Player");
            water = &racetest::taggedCollider(s, "Water");
        });
        // One frame lets the components start before a test calls the trigger hook.
        engine.step(0.02f);
    }
};

TEST(StarTest, PickupPaysTheCoinValuePlaysItsSoundAndLeaves) {
    struct Case {
        int before;
        int after;
    };
    constexpr int kValue = star::kCoinValue;
    // The last case must stop at the limit instead of overflowing: with a coin worth 10, INT_MAX -
    // 5 plus 10 would be 5 too many, so the balance stays at INT_MAX.
    for (const Case c : {Case{100, 100 + kValue}, Case{0, kValue}, Case{INT_MAX - kValue / 2, INT_MAX}}) {
        SCOPED_TRACE(c.before);
        platform::Engine engine;
        engine.store().setInt(keys::kCoinBalance, c.before);
        CoinScene race(engine);
        race.coin->onTriggerEnter(*race.player);
        EXPECT_EQ(engine.store().getInt(keys::kCoinBalance), c.after);
        EXPECT_EQ(race.sound->playCount(), 1);
        // The coin is looked for only after another step, because it stays in the scene until the
        // frame moves on.
        engine.step(0.02f);
        EXPECT_EQ(engine.scene().find("Coin"), nullptr);
    }
}

TEST(StarTest, OnlyThePlayerPicksItUp) {
    platform::Engine engine;
    engine.store().setInt(keys::kCoinBalance, 100);
    CoinScene race(engine);
    race.coin->onTriggerEnter(*race.water);
    engine.step(0.02f);
    EXPECT_EQ(engine.store().getInt(keys::kCoinBalance), 100);
    EXPECT_EQ(race.sound->playCount(), 0);
    EXPECT_NE(engine.scene().find("Coin"), nullptr);

    // Two "Player" colliders entering before it leaves: paid twice.
    race.coin->onTriggerEnter(*race.player);
    // No step lies between the two calls, so the coin is still there for the second one.
    race.coin->onTriggerEnter(*race.player);
    EXPECT_EQ(engine.store().getInt(keys::kCoinBalance), 100 + 2 * star::kCoinValue);
}

}  // namespace
}  // namespace game
