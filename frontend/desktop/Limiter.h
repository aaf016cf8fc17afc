#pragma once
// The last stage of the master bus: whatever is summed before it, no sample leaves louder than
// kCeiling (about -1 dBFS), so the 16-bit output never clips. It looks kLookaheadSeconds ahead
// (the sound leaves that much later): the gain starts down before a peak arrives and meets it
// turned down, rather than cutting it flat, and recovers over a quarter of a second, so a pile
// of sounds is turned down together. Below the ceiling it changes nothing but the delay. Pure
// logic; allocates nothing.
#include <array>

namespace frontend {

class Limiter {
public:
    static constexpr float kCeiling = 0.89f;
    static constexpr float kReleaseSeconds = 0.25f;
    static constexpr float kLookaheadSeconds = 0.0015f;
    static constexpr int kLongestLookahead = 256;  // frames, enough for 96 kHz and more

    void setRate(int rate);
    // In place, `frames` interleaved stereo frames.
    void process(float* stereo, int frames);
    float gain() const { return gain_; }
    int lookaheadFrames() const { return lookahead_; }

private:
    float gain_ = 1.0f;
    float release_ = 0.0f;
    float attack_ = 1.0f;
    int lookahead_ = 1;
    int at_ = 0;
    std::array<float, 2 * kLongestLookahead> delayed_{};  // the frames still to leave
    std::array<float, kLongestLookahead> allowed_{};      // the gain each of them allows
};

}  // namespace frontend
