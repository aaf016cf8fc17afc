#pragma once
// The last stage of the master bus: whatever is summed before it, no sample leaves louder than
// kCeiling (about -1 dBFS), so the 16-bit output never clips. The gain drops at once when a
// peak would pass the ceiling and recovers over a quarter of a second, so a pile of sounds is
// turned down together rather than cut flat. Below the ceiling it does nothing. Pure logic.
namespace frontend {

class Limiter {
public:
    static constexpr float kCeiling = 0.89f;
    static constexpr float kReleaseSeconds = 0.25f;

    void setRate(int rate);
    // In place, `frames` interleaved stereo frames.
    void process(float* stereo, int frames);
    float gain() const { return gain_; }

private:
    float gain_ = 1.0f;
    float release_ = 0.0f;
};

}  // namespace frontend
