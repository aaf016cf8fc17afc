// The game window's steady frames, menu and race: the game's own code allocates nothing and
// makes no GL object, and the draws, uploads and state changes a frame sends the driver stay
// within what the scenes need. What the driver allocates inside those calls is its own affair
// (Mesa's software rasteriser allocates in every draw, more or less with its thread count and
// shader cache): it is printed beside a bare one-triangle program's, never bounded.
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
// What the counted frames may send the driver, with some room over today's (menu 10 draws and
// 192 state changes a frame, race 36 and 264; the water's cells under a wake are a draw of
// their own, with its program's uniforms): more than this and pieces stopped being drawn
// together or state is switched back and forth. What changes each frame goes up in one upload
// per stream (the instances, the interface's quads, the wakes' foam, the wave map), besides
// the odd glyph.
constexpr std::uint64_t kMenuDraws = 11 * kCountedFrames, kRaceDraws = 38 * kCountedFrames;
constexpr std::uint64_t kMenuStateChanges = 215 * kCountedFrames, kRaceStateChanges = 290 * kCountedFrames;
constexpr std::uint64_t kUploads = 4 * kCountedFrames + kCountedFrames / 20;

struct FrameCounts {
    std::uint64_t mallocs = 0;
    testing::CallCount draws, uploads, stateChanges;  // and the mallocs inside those calls
    testing::WatchedMallocs onGameThread;
    std::uint64_t perFrame(std::uint64_t total) const { return total / kCountedFrames; }
    std::int64_t glObjects = 0;
    bool ran = false;
    std::string renderer;
};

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
            counts.stateChanges = meter.stateChanges();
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
            testing::watchThisThread();
        }
        if (frame < kWarmFrames + kCountedFrames) return true;
        testing::stopWatching();
        counts.onGameThread = testing::watchedMallocs();
        counts.mallocs = testing::mallocCallsSoFar() - mallocsBefore;
        counts.draws = meter->draws();
        counts.uploads = meter->uploads();
        counts.stateChanges = meter->stateChanges();
        meter.reset();
        counts.glObjects = GlObjects::createdInProcess() - objectsBefore;
        counts.ran = true;
        return false;
    };
    EXPECT_EQ(runDesktop(engine, options), 0);
    return counts;
}

TEST(WindowFrameAllocations, SteadyMenuAndRaceFramesAllocateNothingOfTheGamesOwn) {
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

    std::printf("a frame on %s: mallocs of the process (in draws / uploads / state changes), calls sent\n",
                bare.renderer.c_str());
    for (const auto& [what, c] : {std::pair{"bare triangle", bare}, {"menu", menuCounts}, {"race", raceCounts}}) {
        std::printf("  %-13s %4llu mallocs (%llu / %llu / %llu), %llu draws, %llu uploads, %llu state changes\n", what,
                    static_cast<unsigned long long>(c.perFrame(c.mallocs)),
                    static_cast<unsigned long long>(c.perFrame(c.draws.mallocs)),
                    static_cast<unsigned long long>(c.perFrame(c.uploads.mallocs)),
                    static_cast<unsigned long long>(c.perFrame(c.stateChanges.mallocs)),
                    static_cast<unsigned long long>(c.perFrame(c.draws.calls)),
                    static_cast<unsigned long long>(c.perFrame(c.uploads.calls)),
                    static_cast<unsigned long long>(c.perFrame(c.stateChanges.calls)));
    }
    RecordProperty("menu_driver_mallocs", static_cast<int>(menuCounts.mallocs));
    RecordProperty("race_driver_mallocs", static_cast<int>(raceCounts.mallocs));

    // The game thread's own code: nothing at all, in any of the counted frames (run with
    // JETSKI_PRINT_OWN_MALLOCS=1 to see where one comes from).
    EXPECT_EQ(menuCounts.onGameThread.own, 0u) << "mallocs of the game's own in " << kCountedFrames << " menu frames";
    EXPECT_EQ(raceCounts.onGameThread.own, 0u) << "mallocs of the game's own in " << kCountedFrames << " race frames";
    EXPECT_EQ(menuCounts.glObjects, 0) << "a steady menu frame creates no GL object";
    EXPECT_EQ(raceCounts.glObjects, 0) << "a steady race frame creates no GL object";

    // What the frames ask of the driver, with a little room: a change that draws more pieces,
    // uploads more streams or switches state more often shows here.
    struct Bound {
        const char* what;
        std::uint64_t sent, menuMost, raceMost;
    };
    const Bound bounds[] = {
        {"draws", menuCounts.draws.calls, kMenuDraws, kRaceDraws},
        {"uploads", menuCounts.uploads.calls, kUploads, kUploads},
        {"state changes", menuCounts.stateChanges.calls, kMenuStateChanges, kRaceStateChanges},
    };
    const std::uint64_t raceSent[] = {raceCounts.draws.calls, raceCounts.uploads.calls, raceCounts.stateChanges.calls};
    for (std::size_t i = 0; i < std::size(bounds); ++i) {
        EXPECT_LE(bounds[i].sent, bounds[i].menuMost)
            << "menu " << bounds[i].what << " in " << kCountedFrames << " frames";
        EXPECT_LE(raceSent[i], bounds[i].raceMost)
            << "race " << bounds[i].what << " in " << kCountedFrames << " frames";
    }
}

}  // namespace
}  // namespace frontend
