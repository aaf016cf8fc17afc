// The automatic render scale: slow frames lower it step by step to half and no further, room
// to spare raises it back, and with vsync it finds room by trying a step up, waiting longer
// after every try that failed.
#include "frontend/render/RenderScaleController.h"

#include <gtest/gtest.h>

namespace frontend {
namespace {

constexpr double kTarget = 1.0 / 60.0;

float feed(RenderScaleController& c, double seconds, int frames) {
    float scale = c.scale();
    for (int i = 0; i < frames; ++i) scale = c.frame(seconds);
    return scale;
}

TEST(RenderScaleController, SlowFramesLowerTheScaleToHalfAndFastOnesRaiseIt) {
    RenderScaleController c(kTarget);
    EXPECT_FLOAT_EQ(feed(c, kTarget * 1.5, RenderScaleController::kWindowFrames - 1), 1.0f) << "waits for a window";
    EXPECT_NEAR(feed(c, kTarget * 1.5, 1), 0.9f, 1e-4f);
    EXPECT_NEAR(feed(c, kTarget * 3.0, 100 * RenderScaleController::kWindowFrames), 0.5f, 1e-4f);
    EXPECT_NEAR(feed(c, kTarget * 0.5, RenderScaleController::kWindowFrames), 0.6f, 1e-4f);
    EXPECT_NEAR(feed(c, kTarget * 0.5, 10 * RenderScaleController::kWindowFrames), 1.0f, 1e-4f);
    EXPECT_NEAR(feed(c, kTarget, 10000), 1.0f, 1e-4f) << "at the rate and full resolution nothing changes";
}

TEST(RenderScaleController, AtTheVsyncRateItTriesAStepUpAndBacksOffWhenThatFails) {
    RenderScaleController c(kTarget);
    feed(c, kTarget * 1.5, RenderScaleController::kWindowFrames);  // 0.9
    const int window = RenderScaleController::kWindowFrames;
    const int firstWait = RenderScaleController::kFirstProbeFrames;
    EXPECT_NEAR(feed(c, kTarget, firstWait - window), 0.9f, 1e-4f);
    EXPECT_NEAR(feed(c, kTarget, window), 1.0f, 1e-4f) << "the first try";
    EXPECT_NEAR(feed(c, kTarget * 1.3, window), 0.9f, 1e-4f) << "the try missed the rate";
    EXPECT_NEAR(feed(c, kTarget, 2 * firstWait - window), 0.9f, 1e-4f) << "the next try waits twice as long";
    EXPECT_NEAR(feed(c, kTarget, window), 1.0f, 1e-4f);
    EXPECT_NEAR(feed(c, kTarget, 10 * window), 1.0f, 1e-4f) << "a try that holds the rate is kept";
}

}  // namespace
}  // namespace frontend
