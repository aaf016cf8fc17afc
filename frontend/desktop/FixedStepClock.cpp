#include "frontend/desktop/FixedStepClock.h"

#include <cmath>

namespace frontend {

FixedStepClock::FixedStepClock(float step, int maxSteps)
    : step_(step > 0.0f ? step : 1.0f / 60.0f), maxSteps_(maxSteps > 0 ? maxSteps : 1) {}

int FixedStepClock::advance(float realSeconds) {
    if (!(realSeconds > 0.0f) || !std::isfinite(realSeconds)) return 0;
    pending_ += realSeconds;
    // A tiny tolerance keeps a 60 Hz display from alternating 0 and 2 steps on rounding.
    const double due = std::floor(pending_ / step_ + 1e-4);
    if (due >= maxSteps_) {
        pending_ = 0.0;
        return maxSteps_;
    }
    const int steps = static_cast<int>(due);
    pending_ -= steps * static_cast<double>(step_);
    if (pending_ < 0.0) pending_ = 0.0;
    return steps;
}

}  // namespace frontend
