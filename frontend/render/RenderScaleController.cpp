#include "frontend/render/RenderScaleController.h"

#include <algorithm>

#include "frontend/render/RenderSettings.h"

namespace frontend {

float RenderScaleController::frame(double seconds) {
    windowSum_ += seconds;
    if (++windowFrames_ < kWindowFrames) return scale_;
    const double average = windowSum_ / windowFrames_;
    windowSum_ = 0.0;
    windowFrames_ = 0;

    if (average > target_ * 1.1) {  // missing frames: fewer pixels
        if (probing_) probeWait_ = std::min(probeWait_ * 2, kLongestProbeFrames);
        probing_ = false;
        goodFrames_ = 0;
        scale_ = std::max(RenderSettings::kMinSceneScale, scale_ - kStep);
        return scale_;
    }
    probing_ = false;  // a try that holds the rate is kept
    if (scale_ >= 1.0f) return scale_;
    goodFrames_ += kWindowFrames;
    // Clearly faster than needed (no vsync), or long enough at the rate: one step up.
    if (average < target_ * 0.75 || goodFrames_ >= probeWait_) {
        probing_ = average >= target_ * 0.75;
        goodFrames_ = 0;
        scale_ = std::min(1.0f, scale_ + kStep);
    }
    return scale_;
}

}  // namespace frontend
