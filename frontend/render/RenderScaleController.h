#pragma once
// The automatic render scale: watches how long displayed frames take and draws the 3D scene
// at a lower resolution while they miss the frame rate, down to half the window's resolution,
// and back up when there is room again. With vsync a frame that fits always looks the same
// length, so room is found by trying one step up now and then; a try that fails waits twice
// as long before the next. Pure CPU: fed frame times, it never reads a clock.
namespace frontend {

class RenderScaleController {
public:
    static constexpr float kStep = 0.1f;
    static constexpr int kWindowFrames = 30;       // frames averaged before any change
    static constexpr int kFirstProbeFrames = 240;  // good windows' worth of frames before trying higher
    static constexpr int kLongestProbeFrames = 3840;

    explicit RenderScaleController(double targetSeconds = 1.0 / 60.0) : target_(targetSeconds) {}

    // One displayed frame took `seconds`, from one presented frame to the next. Returns the
    // scale to draw the next frame at.
    float frame(double seconds);
    float scale() const { return scale_; }

private:
    double target_;
    float scale_ = 1.0f;
    double windowSum_ = 0.0;
    int windowFrames_ = 0;
    int goodFrames_ = 0;  // since the last change, in good windows
    int probeWait_ = kFirstProbeFrames;
    bool probing_ = false;  // the last step up was a try
};

}  // namespace frontend
