// The game window's steady frames, menu and race, against a bare one-triangle SDL2 + GL
// program in the same process: every malloc of the process counts (the driver's too), and the
// game's own GL use must not make the driver allocate more than drawing one triangle does.
// Mesa's software rasterisers allocate for every draw call, every instance and every few
// thousand vertices whatever the program does; there the counts are held to today's bounds
// and reported, not compared.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/bare/BareTriangle.h"
#include "frontend/platform/DesktopApp.h"
#include "frontend/render/GlObjects.h"
#include "game/platform/engine/Engine.h"
#include "game/platform/widgets/Button.h"
#include "game/progress/Keys.h"
#include "scenes/RaceScene.h"
#include "scenes/SceneIndex.h"
#include "tests/frontend_alloc/MallocCounter.h"

namespace frontend {
namespace {

constexpr int kWarmFrames = 120;  // panels slide in, glyphs and wakes settle
constexpr int kCountedFrames = 100;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

struct FrameCounts {
    std::uint64_t mallocs = 0;
    std::int64_t glObjects = 0;
    bool ran = false;
    std::string renderer;
};

bool softwareRasteriser(const std::string& renderer) {
    return renderer.find("llvmpipe") != std::string::npos || renderer.find("softpipe") != std::string::npos;
}

FrameCounts bareTriangleFrames() {
    FrameCounts counts;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return counts;
    {
        bare::BareTriangle program;
        if (program.open(kWidth, kHeight)) {
            for (int i = 0; i < kWarmFrames; ++i) program.frame();
            const std::uint64_t before = testing::mallocCallsSoFar();
            for (int i = 0; i < kCountedFrames; ++i) program.frame();
            counts.mallocs = testing::mallocCallsSoFar() - before;
            counts.ran = true;
            counts.renderer = program.renderer();
        }
    }
    SDL_Quit();
    return counts;
}

// Runs the window on the scene already loaded, holding the throttle when there is one.
FrameCounts gameFrames(platform::Engine& engine) {
    FrameCounts counts;
    DesktopOptions options;
    options.fixedFrames = true;
    options.pauseWhenUnfocused = false;  // other windows on a shared test display take the focus
    options.windowWidth = kWidth;
    options.windowHeight = kHeight;
    options.beforeStep = [](platform::Engine& e) {
        if (platform::SceneObject* pad = e.scene().find(scenes::kThrottlePad)) {
            if (auto* button = pad->getComponent<platform::Button>()) button->setHeld(true);
        }
    };
    int frame = 0;
    std::uint64_t mallocsBefore = 0;
    std::int64_t objectsBefore = 0;
    options.afterFrame = [&](platform::Engine&) {
        ++frame;
        if (frame == kWarmFrames) {
            mallocsBefore = testing::mallocCallsSoFar();
            objectsBefore = GlObjects::createdInProcess();
        }
        if (frame < kWarmFrames + kCountedFrames) return true;
        counts.mallocs = testing::mallocCallsSoFar() - mallocsBefore;
        counts.glObjects = GlObjects::createdInProcess() - objectsBefore;
        counts.ran = true;
        return false;
    };
    EXPECT_EQ(runDesktop(engine, options), 0);
    return counts;
}

TEST(WindowFrameAllocations, SteadyMenuAndRaceFramesAllocateNoMoreThanABareTriangle) {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display (run under xvfb-run)";
    setenv("SDL_AUDIODRIVER", "dummy", 0);

    const FrameCounts bare = bareTriangleFrames();
    ASSERT_TRUE(bare.ran) << "the bare program could not open its window";

    platform::Engine menu;
    scenes::registerGameScenes(menu);
    menu.loadSceneNow(scenes::kMenuScene);
    const FrameCounts menuCounts = gameFrames(menu);

    platform::Engine race;
    scenes::registerGameScenes(race);
    race.store().setInt(game::keys::kLevels, 1);
    race.loadSceneNow(scenes::kRaceScene);
    const FrameCounts raceCounts = gameFrames(race);

    ASSERT_TRUE(menuCounts.ran && raceCounts.ran);
    EXPECT_EQ(menuCounts.glObjects, 0) << "a steady menu frame creates no GL object";
    EXPECT_EQ(raceCounts.glObjects, 0) << "a steady race frame creates no GL object";
    std::printf("mallocs over %d frames on %s: bare triangle %llu, menu %llu, race %llu\n", kCountedFrames,
                bare.renderer.c_str(), static_cast<unsigned long long>(bare.mallocs),
                static_cast<unsigned long long>(menuCounts.mallocs),
                static_cast<unsigned long long>(raceCounts.mallocs));
    RecordProperty("bare_mallocs", static_cast<int>(bare.mallocs));
    RecordProperty("menu_mallocs", static_cast<int>(menuCounts.mallocs));
    RecordProperty("race_mallocs", static_cast<int>(raceCounts.mallocs));
    if (softwareRasteriser(bare.renderer)) {
        // What the software rasteriser's own allocations leave at the least today: each draw
        // call, instance and few thousand vertices cost a malloc, about 394 a race frame (every
        // bank and tree an instance) and 69 a menu frame. The bounds catch a change that makes
        // the game's GL use allocate more.
        EXPECT_LE(menuCounts.mallocs, 75u * kCountedFrames) << "menu, " << kCountedFrames << " frames";
        EXPECT_LE(raceCounts.mallocs, 420u * kCountedFrames) << "race, " << kCountedFrames << " frames";
        GTEST_SKIP() << bare.renderer << " allocates for every draw call, instance and few thousand vertices: "
                     << menuCounts.mallocs / kCountedFrames << " (menu) and " << raceCounts.mallocs / kCountedFrames
                     << " (race) a frame against the bare triangle's " << bare.mallocs / kCountedFrames;
    }
    EXPECT_LE(menuCounts.mallocs, bare.mallocs) << "menu, " << kCountedFrames << " frames";
    EXPECT_LE(raceCounts.mallocs, bare.mallocs) << "race, " << kCountedFrames << " frames";
}

}  // namespace
}  // namespace frontend
