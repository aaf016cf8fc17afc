#pragma once
// Plays a score as stereo samples, block by block, on the audio thread: a pool of synthesiser
// voices and the piece's echo. It loops at the score's end without a seam: the voices and the
// echo ring on across it as they would between any two bars. Pure logic, no SDL; after
// `prepare` it allocates nothing.
#include <array>
#include <cstdint>
#include <vector>

#include "frontend/desktop/MusicScore.h"

namespace frontend {

class MusicRenderer {
public:
    static constexpr int kVoices = 48;
    static constexpr float kLongestEchoSeconds = 1.0f;
    static constexpr float kOutputLevel = 0.4f;  // a piece peaks near this, before the mixer's gains

    // Sizes the echo for the device's rate; once per device, not on the audio thread.
    void prepare(int rate);
    int rate() const { return rate_; }
    // From the top of `score` (which outlives the playing), voices and echo silenced; nullptr stops.
    void start(const Score* score);
    const Score* score() const { return score_; }
    // Adds `frames` interleaved stereo frames to `out`.
    void render(float* out, int frames);

    std::int64_t position() const { return position_; }  // frames into the loop
    std::int64_t loopFrames() const { return loopFrames_; }
    int activeVoices() const;

private:
    struct Voice {
        bool active = false;
        bool released = false;
        const Instrument* instrument = nullptr;
        Wave wave = Wave::Sine;
        float phase = 0.0f;  // cycles, 0..1
        float partial = 0.0f;
        float step = 0.0f;  // cycles per frame
        float env = 0.0f;
        float attackStep = 1.0f;
        float decayCoef = 0.0f;
        float releaseCoef = 0.0f;
        float sustain = 0.0f;
        float gainLeft = 0.0f;
        float gainRight = 0.0f;
        float send = 0.0f;
        float filterCoef = 1.0f;
        float low = 0.0f;
        float noiseLow = 0.0f;
        float vibratoPhase = 0.0f;
        float age = 0.0f;  // seconds since the note began
        std::int64_t heldFrames = 0;
        bool attacking = true;
    };

    void trigger(const Note& note);
    float voiceSample(Voice& voice);
    std::int64_t frameOf(float beat) const;
    float noise();

    int rate_ = 44100;
    const Score* score_ = nullptr;
    float framesPerBeat_ = 0.0f;
    std::int64_t loopFrames_ = 0;
    std::int64_t position_ = 0;
    std::size_t nextNote_ = 0;
    std::array<Voice, kVoices> voices_{};
    std::vector<float> echoLeft_, echoRight_;
    std::size_t echoAt_ = 0;
    std::size_t echoFrames_ = 1;
    float echoLowLeft_ = 0.0f, echoLowRight_ = 0.0f;
    std::uint32_t noise_ = 0x9E3779B9u;
};

}  // namespace frontend
