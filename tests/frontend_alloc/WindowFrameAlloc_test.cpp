// The game window's steady frames, menu and race, against a bare one-triangle SDL2 + GL
// program in the same process: every malloc of the process counts (the driver's too), and the
// game's own GL use must not make the driver allocate more than drawing one triangle does.
// Mesa's software rasterisers allocate inside every draw call (per draw, instance and few
// hundred vertices) and every upload whatever the program does; there those are reported,
// held to today's bounds, and all the other mallocs compared with the bare program's.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/bare/BareTriangle.h"
#include "frontend/desktop/DesktopApp.h"
#include "frontend/render/GlObjects.h"
#include "game/progress/Keys.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/Button.h"
#include "scenes/RaceScene.h"
#include "scenes/SceneIndex.h"
#include "tests/frontend_alloc/DriverCallMeter.h"
#include "tests/frontend_alloc/MallocCounter.h"

namespace frontend {
namespace {

constexpr int kWarmFrames = 120;  // panels slide in, glyphs and wakes settle
constexpr int kCountedFrames = 100;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

struct FrameCounts {
    std::uint64_t mallocs = 0;
    testing::CallCount draws, uploads;  // of those mallocs, the ones inside draw and upload calls
    // Mallocs the frames made in neither draws nor uploads, per frame.
    std::uint64_t elsewhere() const { return (mallocs - draws.mallocs - uploads.mallocs) / kCountedFrames; }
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
            const testing::DriverCallMeter meter;
            const std::uint64_t before = testing::mallocCallsSoFar();
            for (int i = 0; i < kCountedFrames; ++i) program.frame();
            counts.mallocs = testing::mallocCallsSoFar() - before;
            counts.draws = meter.draws();
            counts.uploads = meter.uploads();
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
    std::unique_ptr<testing::DriverCallMeter> meter;
    options.afterFrame = [&](platform::Engine&) {
        ++frame;
        if (frame == kWarmFrames) {
            meter = std::make_unique<testing::DriverCallMeter>();  // before the count: it allocates
            mallocsBefore = testing::mallocCallsSoFar();
            objectsBefore = GlObjects::createdInProcess();
        }
        if (frame < kWarmFrames + kCountedFrames) return true;
        counts.mallocs = testing::mallocCallsSoFar() - mallocsBefore;
        counts.draws = meter->draws();
        counts.uploads = meter->uploads();
        meter.reset();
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
    // Mesa's software rasteriser splits a draw's vertices into more runs (each a malloc) while
    // its shader cache has seen fewer than two starts of the program than after; without the
    // cache every run counts the same as a fresh checkout's first, wherever it is run.
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);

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
    std::printf("mallocs a frame on %s (of them inside draw calls / uploads, with their number):\n",
                bare.renderer.c_str());
    for (const auto& [what, c] : {std::pair{"bare triangle", bare}, {"menu", menuCounts}, {"race", raceCounts}}) {
        std::printf("  %-13s %4llu (%llu in %llu draws, %llu in %llu uploads)\n", what,
                    static_cast<unsigned long long>(c.mallocs / kCountedFrames),
                    static_cast<unsigned long long>(c.draws.mallocs / kCountedFrames),
                    static_cast<unsigned long long>(c.draws.calls / kCountedFrames),
                    static_cast<unsigned long long>(c.uploads.mallocs / kCountedFrames),
                    static_cast<unsigned long long>(c.uploads.calls / kCountedFrames));
    }
    RecordProperty("bare_mallocs", static_cast<int>(bare.mallocs));
    RecordProperty("menu_mallocs", static_cast<int>(menuCounts.mallocs));
    RecordProperty("race_mallocs", static_cast<int>(raceCounts.mallocs));

    // State, uniforms, buffer storage and the present: never more than the bare program's.
    EXPECT_LE(menuCounts.elsewhere(), bare.elsewhere()) << "menu, outside draws and uploads";
    EXPECT_LE(raceCounts.elsewhere(), bare.elsewhere()) << "race, outside draws and uploads";
    // What changes each frame goes up in one upload per stream (the instances, the interface's
    // quads, the wakes' foam) into storage made once, besides the odd glyph met the first time.
    constexpr std::uint64_t kUploads = 3u * kCountedFrames + kCountedFrames / 20;
    EXPECT_LE(menuCounts.uploads.calls, kUploads) << "menu uploads";
    EXPECT_LE(raceCounts.uploads.calls, kUploads) << "race uploads";
    if (softwareRasteriser(bare.renderer)) {
        // What the rasteriser's draw calls cost today, the same in every run without Mesa's
        // cache (menu 35 in 8 draws, race 428 in 33): the bounds catch a change that draws more
        // pieces or more vertices. The water's wave map is drawn into a target of its own
        // before the scene, a second scene for the rasteriser: 9 mallocs inside that draw. The
        // water's cells under a wake go in a draw of their own, as strips: 4 in the menu, 18
        // in a race, for a tenth fewer of the water's instructions.
        EXPECT_LE(menuCounts.draws.mallocs, 37u * kCountedFrames) << "menu, inside draw calls";
        EXPECT_LE(raceCounts.draws.mallocs, 432u * kCountedFrames) << "race, inside draw calls";
        return;
    }
    EXPECT_LE(menuCounts.mallocs, bare.mallocs) << "menu, " << kCountedFrames << " frames";
    EXPECT_LE(raceCounts.mallocs, bare.mallocs) << "race, " << kCountedFrames << " frames";
}

}  // namespace
}  // namespace frontend
