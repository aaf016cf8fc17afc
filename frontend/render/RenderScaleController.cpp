#include "frontend/render/RenderScaleController.h"

#include <algorithm>

#include "frontend/render/RenderSettings.h"

namespace frontend {

static_assert(RenderScaleController::kSteps * RenderScaleController::kStep >
                      1.0f - RenderSettings::kMinSceneScale - 1e-4f &&
                  RenderScaleController::kSteps * RenderScaleController::kStep <
                      1.0f - RenderSettings::kMinSceneScale + 1e-4f,
              "the last step is the lowest scale the renderer draws at");

void RenderScaleController::stepTo(int step) {
    step_ = std::clamp(step, 0, kSteps);
    goodFrames_ = 0;
}

float RenderScaleController::frame(double seconds) {
    windowSum_ += seconds;
    window_[static_cast<std::size_t>(windowFrames_)] = seconds;
    if (floorFrames_ > 0 && --floorFrames_ == 0) floor_ = kSteps;  // try the pixels again
    ++windowFrames_;
    // The first frames after a step down say whether the pixels were what took the time.
    if (beforeStepDown_ > 0.0) {
        if (windowFrames_ < kJudgeFrames) return scale();
        std::nth_element(window_.begin(), window_.begin() + kJudgeFrames / 2, window_.begin() + kJudgeFrames);
        const double judged = window_[kJudgeFrames / 2];
        const double before = beforeStepDown_;
        beforeStepDown_ = 0.0;
        windowSum_ = 0.0;
        windowFrames_ = 0;
        if (judged > before * (1.0 - kMinGain)) {
            if (judgedFrom_ == 0 && step_ == 1) {
                // Leaving full resolution costs something of its own (the stretch, a second
                // scene for the rasteriser), so what fewer pixels save may only show further
                // down: the lowest scale is tried against full resolution before giving up.
                beforeStepDown_ = before;
                stepTo(kSteps);
                return scale();
            }
            floor_ = judgedFrom_;
            floorFrames_ = floorWait_;
            floorWait_ = std::min(floorWait_ * 2, kLongestProbeFrames);
            probing_ = false;
            stepTo(judgedFrom_);
            return scale();
        }
        floorWait_ = kFirstProbeFrames;  // fewer pixels paid: the next miss may try again soon
        return scale();                  // and a full window at this scale comes next
    }
    if (windowFrames_ < kWindowFrames) return scale();
    const double average = windowSum_ / windowFrames_;
    std::nth_element(window_.begin(), window_.begin() + kWindowFrames / 2, window_.end());
    const double median = window_[kWindowFrames / 2];
    windowSum_ = 0.0;
    windowFrames_ = 0;

    if (average > target_ * kSlow) {  // missing frames: fewer pixels, if they help
        if (probing_) probeWait_ = std::min(probeWait_ * 2, kLongestProbeFrames);
        probing_ = false;
        goodFrames_ = 0;
        if (step_ < kSteps && step_ < floor_) {
            beforeStepDown_ = median;
            judgedFrom_ = step_;
            stepTo(step_ + 1);
        }
        return scale();
    }
    probing_ = false;  // a try that holds the rate is kept
    if (step_ == 0) return scale();
    goodFrames_ += kWindowFrames;
    // Clearly faster than needed (no vsync), or long enough at the rate: one step up.
    if (average < target_ * kRoomy || goodFrames_ >= probeWait_) {
        probing_ = average >= target_ * kRoomy;
        stepTo(step_ - 1);
    }
    return scale();
}

}  // namespace frontend
