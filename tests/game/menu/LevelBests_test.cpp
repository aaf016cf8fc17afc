// The level lists show the best time of each completed level and nothing for the others.
#include "game/menu/LevelBests.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/widgets/Text.h"
#include "scenes/SceneIndex.h"

namespace game {
namespace {

TEST(LevelBests, CompletedLevelsShowTheirBestTimeUnderTheirButton) {
    platform::Engine engine;
    engine.bests().keep(3, {18800, 5, {}});
    engine.bests().keep(30, {61250, 0, {}});
    scenes::registerGameScenes(engine);
    engine.loadSceneNow(scenes::kMenuScene);
    engine.step(1.0f / 60.0f);
    auto text = [&](const char* name) {
        return std::string(engine.scene().find(name)->getComponent<platform::Text>()->text());
    };
    EXPECT_EQ(text("Best3"), "BEST 18.80 s");
    EXPECT_EQ(text("Best30"), "BEST 61.25 s");
    EXPECT_EQ(text("Best4"), "");
    EXPECT_EQ(text("Best1"), "");
}

}  // namespace
}  // namespace game
