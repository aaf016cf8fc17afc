#pragma once
// The automatic render scale: watches how long displayed frames take and draws the 3D scene
// at a lower resolution while they miss the frame rate, down to half the window's resolution,
// and back up when there is room again. It keeps a lower scale only where the frame is bound
// by its pixels: a step down that does not make the frame faster (the frame waits on its
// vertices or on the game, or the stretch costs what the pixels saved) is undone, and the
// controller holds that scale as its floor for a while, twice as long after each such try.
// That is judged on the median of the first kJudgeFrames frames after the step against the
// median of the window before it, so a stray slow frame on a busy machine does not decide it
// and a step that makes frames much slower is undone within a few of them. Drawing below full
// resolution at all has a cost of its own (the stretch; on a software rasteriser a second
// scene to finish before the interface), so when the first step down does not pay, the lowest
// scale is tried against full resolution before the controller gives up.
// Between the two thresholds (over 110% and under 75% of the frame time) it holds still, so a
// frame near the edge does not flip back and forth. With vsync a frame that fits always looks
// the same length, so room above is found by trying one step up now and then; a try that
// fails waits twice as long before the next. Pure CPU: fed frame times, it never reads a clock.
#include <array>

namespace frontend {

class RenderScaleController {
public:
    static constexpr float kStep = 0.1f;
    static constexpr int kSteps = 5;               // from 1 down to 0.5
    static constexpr int kWindowFrames = 30;       // frames averaged before any change
    static constexpr int kJudgeFrames = 6;         // frames after a step down that judge it
    static constexpr int kFirstProbeFrames = 240;  // good windows' worth of frames before trying higher
    static constexpr int kLongestProbeFrames = 3840;
    static constexpr double kSlow = 1.1;      // an average over this share of the frame time is too slow
    static constexpr double kRoomy = 0.75;    // under this share there is room for more pixels
    static constexpr double kMinGain = 0.02;  // a step down must shorten the median frame by this share

    explicit RenderScaleController(double targetSeconds = 1.0 / 60.0) : target_(targetSeconds) {}

    // One displayed frame took `seconds`, from one presented frame to the next. Returns the
    // scale to draw the next frame at.
    float frame(double seconds);
    float scale() const { return scaleAt(step_); }

private:
    static float scaleAt(int step) { return 1.0f - kStep * static_cast<float>(step); }
    void stepTo(int step);

    double target_;
    int step_ = 0;  // steps below full resolution
    double windowSum_ = 0.0;
    int windowFrames_ = 0;
    std::array<double, kWindowFrames> window_{};  // this window's frame times
    int goodFrames_ = 0;                          // since the last change, in good windows
    int probeWait_ = kFirstProbeFrames;
    bool probing_ = false;         // the last step up was a try
    double beforeStepDown_ = 0.0;  // the median frame just before the last step down; 0 when judged
    int judgedFrom_ = 0;           // the step that step down left
    int floor_ = kSteps;           // the lowest step allowed for now
    int floorFrames_ = 0;          // frames left before the floor goes back to half resolution
    int floorWait_ = kFirstProbeFrames;
};

}  // namespace frontend
