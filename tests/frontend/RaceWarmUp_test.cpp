// The programs and states a race draws with are drawn once while the menu idles, so a race
// started from it draws nothing the driver has not built code for, in any environment and at
// any render scale; and the warm-up spreads them, one new combination a frame. Counted with the
// renderer's record of program and state combinations, in a hidden window (skipped without a
// display).
#include <gtest/gtest.h>

#include "frontend/render/RenderSettings.h"
#include "game/progress/Keys.h"
#include "scenes/SceneIndex.h"
#include "tests/frontend/RendererFixture.h"

namespace frontend {
namespace {

constexpr int kMostMenuFrames = 600;
constexpr int kRaceFrames = 90;
constexpr int kForestLevel = 1, kCaveLevel = 11, kSeaLevel = 21;

struct RaceWarmUp : testing::RendererFixture {
    void SetUp() override {
        RendererFixture::SetUp();
        if (IsSkipped()) return;
        scenes::registerGameScenes(engine);
        RenderSettings settings;
        settings.scaleMayChange = true;  // the desktop's automatic scale: the scene target too
        renderer.setSettings(settings);
        engine.loadSceneNow(scenes::kMenuScene);
        renderer.sceneLoaded(engine.scene(), true);
        frame(engine.scene());
    }
    // The menu's frames with a preparation step after each, as the desktop runs them, until
    // nothing is left; the most new combinations any one frame and its step drew.
    int idleMenu() {
        int most = 0, frames = 0;
        bool done = false;
        while (!done && frames++ < kMostMenuFrames) {
            const int before = renderer.stats().drawCombinations;
            done = renderer.prepareSome(engine.scene());
            frame(engine.scene());
            most = std::max(most, renderer.stats().drawCombinations - before);
        }
        EXPECT_TRUE(done) << "the menu's preparation ends";
        return most;
    }
    // A race loaded as a click in the menu loads it: the combinations its frames drew first.
    int raceFirstDraws(int level, float scale) {
        engine.store().setInt(game::keys::kLevels, level);
        engine.loadSceneNow(scenes::kRaceScene);
        RenderSettings settings;
        settings.scaleMayChange = true;
        settings.sceneScale = scale;
        renderer.setSettings(settings);
        renderer.sceneLoadedInPlay(engine.scene());
        int first = 0;
        for (int i = 0; i < kRaceFrames; ++i) {
            frame(engine.scene());
            first += renderer.stats().firstDraws;
            renderer.prepareSome(engine.scene());
        }
        EXPECT_GT(renderer.stats().drawCalls, 10) << "the course is drawn";
        return first;
    }
};

TEST_F(RaceWarmUp, ARaceFromAnIdleMenuDrawsNothingNewInAnyEnvironmentOrScale) {
    EXPECT_EQ(idleMenu(), 1) << "one new combination a frame at most";
    const struct {
        int level;
        float scale;
    } races[] = {{kForestLevel, 1.0f}, {kCaveLevel, 1.0f}, {kSeaLevel, 1.0f},
                 {kCaveLevel, 0.7f},   {kSeaLevel, 0.5f},  {kForestLevel, 0.8f}};
    for (const auto& race : races) {
        SCOPED_TRACE(::testing::Message() << "level " << race.level << " at scale " << race.scale);
        EXPECT_EQ(raceFirstDraws(race.level, race.scale), 0);
    }
}

// Without the idle menu the same race does draw combinations for the first time: what the
// warm-up takes out of its frames.
TEST_F(RaceWarmUp, ARaceStartedAtOnceDrawsItsOwnFirst) { EXPECT_GT(raceFirstDraws(kCaveLevel, 1.0f), 3); }

}  // namespace
}  // namespace frontend
