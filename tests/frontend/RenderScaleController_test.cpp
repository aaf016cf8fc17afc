// The automatic render scale, driven over scenes whose frame time the test sets: a lower scale
// is kept only where it makes the frame faster, it settles where the rate holds without
// flipping back and forth, it stops at half, and it climbs back when there is room again.
#include "frontend/render/RenderScaleController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "frontend/render/RenderSettings.h"

namespace frontend {
namespace {

constexpr double kTarget = 1.0 / 60.0;
constexpr double kMs = 1e-3;
constexpr int kWindow = RenderScaleController::kWindowFrames;

// What a frame costs at a scale: work that does not depend on the pixels (the game, the
// vertices), pixels that follow the area drawn, and the stretch of a scaled scene.
struct FakeScene {
    double fixed = 0.0;
    double pixels = 0.0;  // at full resolution
    double stretch = 0.0;
    double at(float scale) const {
        return fixed + pixels * static_cast<double>(scale * scale) + (scale < 1.0f ? stretch : 0.0);
    }
    // The highest of the controller's scales at which the frame is not too slow; half when none.
    float best() const {
        for (int step = 0; step < RenderScaleController::kSteps; ++step) {
            const float scale = 1.0f - RenderScaleController::kStep * static_cast<float>(step);
            if (at(scale) <= kTarget * RenderScaleController::kSlow) return scale;
        }
        return RenderSettings::kMinSceneScale;
    }
};

struct Outcome {
    float scale = 1.0f;
    double meanSeconds = 0.0;
    int changes = 0;
    int framesAtEnd = 0;  // of the run, at the scale it ended at
    float lowest = 1.0f;
};

// Feeds `frames` frames of `scene`, each drawn at the scale the one before asked for.
Outcome drive(RenderScaleController& controller, const FakeScene& scene, int frames) {
    Outcome run;
    float scale = controller.scale();
    double sum = 0.0;
    for (int i = 0; i < frames; ++i) {
        const double seconds = scene.at(scale);
        sum += seconds;
        const float next = controller.frame(seconds);
        if (next != scale) ++run.changes;
        scale = next;
        run.lowest = std::min(run.lowest, scale);
    }
    run.scale = scale;
    run.meanSeconds = sum / frames;
    return run;
}

// Share of `frames` spent at `scale`, fed after the controller has settled.
double shareAt(RenderScaleController& controller, const FakeScene& scene, int frames, float scale) {
    float now = controller.scale();
    int at = 0;
    for (int i = 0; i < frames; ++i) {
        at += std::abs(now - scale) < 1e-4f;
        now = controller.frame(scene.at(now));
    }
    return static_cast<double>(at) / frames;
}

TEST(RenderScaleController, APixelBoundSceneSettlesAtTheHighestScaleThatHoldsTheRate) {
    const FakeScene scenes[] = {
        {4 * kMs, 20 * kMs, 0.5 * kMs},  // over the rate down to 0.8
        {2 * kMs, 40 * kMs, 0.5 * kMs},  // down to 0.6
        {3 * kMs, 16 * kMs, 0.5 * kMs},  // holds the rate at full resolution
    };
    for (const FakeScene& scene : scenes) {
        RenderScaleController c(kTarget);
        const Outcome settling = drive(c, scene, 20 * kWindow);
        EXPECT_NEAR(settling.scale, scene.best(), 1e-4f) << "pixels " << scene.pixels;
        // Held there: only the rare try of a step up leaves it, each for one window.
        EXPECT_GE(shareAt(c, scene, 20000, scene.best()), 0.9) << "pixels " << scene.pixels;
    }
}

TEST(RenderScaleController, WhenLeavingFullResolutionCostsMuchOnlyTheLowestScalesPay) {
    // The stretch costs more than a tenth fewer pixels save; half the pixels save more.
    const FakeScene scene{5 * kMs, 20 * kMs, 8 * kMs};
    ASSERT_GT(scene.at(0.9f), scene.at(1.0f));
    const float half = RenderSettings::kMinSceneScale;
    ASSERT_LT(scene.at(half), scene.at(1.0f));
    RenderScaleController c(kTarget);
    drive(c, scene, 10 * kWindow);
    EXPECT_GE(shareAt(c, scene, 20000, half), 0.9);
    const Outcome run = drive(c, scene, 20000);
    double best = scene.at(1.0f);
    for (int step = 1; step <= RenderScaleController::kSteps; ++step)
        best = std::min(best, scene.at(1.0f - RenderScaleController::kStep * static_cast<float>(step)));
    EXPECT_LE(run.meanSeconds, best * 1.05) << "no slower than the best fixed scale, tries included";
}

TEST(RenderScaleController, AMachineThatJittersAndStallsNowAndThenStillFindsTheScale) {
    // Every frame 10% either side of its cost, every 13th one two and a half times as long:
    // the means of the windows wander, their medians hardly.
    const FakeScene scene{3 * kMs, 30 * kMs, 0.5 * kMs};
    constexpr int kStallEvery = 13;
    constexpr double kStall = 2.5, kJitter = 0.1;
    std::uint32_t seed = 12345u;
    auto noisy = [&](float scale, int frame) {
        seed = seed * 1664525u + 1013904223u;
        const double jitter = 1.0 + kJitter * (static_cast<double>(seed >> 8) / (1u << 24) * 2.0 - 1.0);
        return scene.at(scale) * jitter * (frame % kStallEvery == 0 ? kStall : 1.0);
    };
    // What the stalls add to a window's mean, as the controller sees it.
    const double meanFactor = 1.0 + (kStall - 1.0) / kStallEvery;
    const FakeScene seen{scene.fixed * meanFactor, scene.pixels * meanFactor, scene.stretch * meanFactor};
    RenderScaleController c(kTarget);
    float scale = c.scale();
    int atBest = 0;
    constexpr int kFrames = 20000, kSettling = 40 * kWindow;
    for (int i = 0; i < kFrames; ++i) {
        scale = c.frame(noisy(scale, i));
        if (i >= kSettling) atBest += std::abs(scale - seen.best()) < 1e-4f;
    }
    EXPECT_GE(static_cast<double>(atBest) / (kFrames - kSettling), 0.8) << "at " << seen.best();
}

TEST(RenderScaleController, AStepDownThatDoesNotMakeTheFrameFasterIsUndone) {
    // Bound by the vertices and the game: the pixels are a sliver, the stretch costs as much.
    const FakeScene scene{24 * kMs, 1 * kMs, 1 * kMs};
    ASSERT_GE(scene.at(0.9f), scene.at(1.0f) * (1.0 - RenderScaleController::kMinGain));
    RenderScaleController c(kTarget);
    EXPECT_NEAR(drive(c, scene, kWindow).scale, 0.9f, 1e-4f) << "the first slow window tries fewer pixels";
    EXPECT_NEAR(drive(c, scene, RenderScaleController::kJudgeFrames).scale, RenderSettings::kMinSceneScale, 1e-4f)
        << "which did not pay: half resolution is tried against full";
    EXPECT_NEAR(drive(c, scene, RenderScaleController::kJudgeFrames).scale, 1.0f, 1e-4f)
        << "which did not pay either, so it is undone within a few frames";
    const Outcome run = drive(c, scene, 20000);
    EXPECT_NEAR(run.scale, 1.0f, 1e-4f);
    EXPECT_LE(run.meanSeconds, scene.at(1.0f) * 1.01) << "the tries now and then cost next to nothing";
    EXPECT_EQ(run.lowest, RenderSettings::kMinSceneScale) << "each try goes to half resolution too";
    EXPECT_LE(run.changes, 2 * 20000 / RenderScaleController::kFirstProbeFrames);
}

TEST(RenderScaleController, HalfResolutionIsTheFloorAndRoomBringsFullResolutionBack) {
    const FakeScene heavy{2 * kMs, 100 * kMs, 0.5 * kMs};
    RenderScaleController c(kTarget);
    const Outcome down = drive(c, heavy, 100 * kWindow);
    EXPECT_NEAR(down.scale, RenderSettings::kMinSceneScale, 1e-4f);
    EXPECT_GE(down.lowest, RenderSettings::kMinSceneScale - 1e-4f);
    const FakeScene light{2 * kMs, 5 * kMs, 0.5 * kMs};  // the race ends, the menu is light
    EXPECT_NEAR(drive(c, light, 10 * kWindow).scale, 1.0f, 1e-4f);
    EXPECT_NEAR(drive(c, light, 10000).scale, 1.0f, 1e-4f) << "at the rate and full resolution nothing changes";
}

TEST(RenderScaleController, AtTheVsyncRateItTriesAStepUpAndBacksOffWhenThatFails) {
    // With vsync a frame that fits looks exactly one refresh long whatever its scale.
    auto feed = [](RenderScaleController& c, double seconds, int frames) {
        float scale = c.scale();
        for (int i = 0; i < frames; ++i) scale = c.frame(seconds);
        return scale;
    };
    RenderScaleController c(kTarget);
    constexpr int kJudge = RenderScaleController::kJudgeFrames;
    feed(c, kTarget * 1.5, kWindow);
    EXPECT_NEAR(feed(c, kTarget, kJudge), 0.9f, 1e-4f) << "the step down paid: kept";
    const int firstWait = RenderScaleController::kFirstProbeFrames;
    EXPECT_NEAR(feed(c, kTarget, firstWait - kWindow), 0.9f, 1e-4f);
    EXPECT_NEAR(feed(c, kTarget, kWindow), 1.0f, 1e-4f) << "the first try";
    EXPECT_NEAR(feed(c, kTarget * 1.3, kWindow), 0.9f, 1e-4f) << "the try missed the rate";
    EXPECT_NEAR(feed(c, kTarget, kJudge), 0.9f, 1e-4f);
    EXPECT_NEAR(feed(c, kTarget, 2 * firstWait - kWindow), 0.9f, 1e-4f) << "the next try waits twice as long";
    EXPECT_NEAR(feed(c, kTarget, kWindow), 1.0f, 1e-4f);
    EXPECT_NEAR(feed(c, kTarget, 10 * kWindow), 1.0f, 1e-4f) << "a try that holds the rate is kept";
}

}  // namespace
}  // namespace frontend
