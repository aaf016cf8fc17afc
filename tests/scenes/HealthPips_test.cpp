// The pips beside the health bar count the hits left, on the real race scene: four at the
// start, one fewer per hit, none when wrecked, while the bar keeps its own uneven values.
#include "game/race/HealthPips.h"

#include <gtest/gtest.h>

#include "game/progress/Keys.h"
#include "game/race/JetSky_Colliders.h"
#include "game/race/Level_Manager.h"
#include "game/race/RaceReport.h"
#include "game/race/RaceScene.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Slider.h"
#include "scenes/SceneIndex.h"

namespace scenes {
namespace {

// One race scene is stepped through every hit count from none to a wreck. Each hit is delivered by
// handing an obstacle's collider to the jet ski's trigger handler, so no driving is needed. After
// one step, the slider's value, the count worked out from that value and the pips lit on screen
// must all agree.
TEST(HealthPips, CountTheHitsLeftAsTheBarComesDown) {
    game::Level_Manager::Timecheck = true;
    platform::Engine engine;
    registerGameScenes(engine);
    engine.store().setInt(game::keys::kLevels, 1);
    engine.loadSceneNow(kRaceScene);
    engine.step(1.0f / 60.0f);
    platform::SceneObject& bar = *engine.scene().find("HealthBar");
    const game::HealthPips& pips = *bar.getComponent<game::HealthPips>();
    game::JetSky_Colliders* jetSki = nullptr;
    platform::Collider* obstacle = nullptr;
    // Any obstacle of the course will do, so the first of each kind is kept.
    for (const auto& object : engine.scene().objects()) {
        if (!jetSki) jetSki = object->getComponent<game::JetSky_Colliders>();
        if (!obstacle && object->compareTag(game::kObstacleTag)) obstacle = object->getComponent<platform::Collider>();
    }
    ASSERT_TRUE(jetSki && obstacle);
    const auto lit = [&] {
        int count = 0;
        // A pip counts as lit by its colour, not by being active.
        for (const platform::Image* pip : pips.pips) count += pip->color == pips.litColor ? 1 : 0;
        return count;
    };
    constexpr int kHits = game::RaceReport::kHitsToWreck;
    for (int hits = 0; hits <= kHits; ++hits) {
        SCOPED_TRACE(hits);
        // The first pass delivers no hit and checks the full bar.
        if (hits > 0) jetSki->onTriggerEnter(*obstacle);
        engine.step(1.0f / 60.0f);
        // The table starts at the first hit: after hit 1 the bar holds entry 0, after hit 2 entry
        // 1.
        const float expectedBar = hits == 0 ? 100.0f : game::JetSky_Colliders::kHealthAfterHit[hits - 1];
        EXPECT_EQ(bar.getComponent<platform::Slider>()->value(), expectedBar);
        EXPECT_EQ(game::HealthPips::hitsLeft(expectedBar), kHits - hits);
        EXPECT_EQ(lit(), kHits - hits);
    }
    game::Level_Manager::Timecheck = false;
}

}  // namespace
}  // namespace scenes
