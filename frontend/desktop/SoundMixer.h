#pragma once
// The game's master bus: the effect clips, the engine hum and the music, summed in floating
// point with headroom for each and put through a limiter, so that no pile of sounds reaches
// full scale. The game thread queues plays and sets targets; the audio thread renders. Pure
// logic, no SDL; after `open` the audio thread allocates nothing.
//
// Gain staging: one clip at full volume peaks at kEffectsLevel of full scale, the hum at
// kHumLevel, a piece of music near MusicRenderer::kOutputLevel. Each alone, and most moments of
// all three, stay under the limiter's ceiling; when peaks meet, or several effects play at
// once, the limiter turns the whole mix down together, so the effects keep their loudness
// beside each other and nothing clips.
#include <array>
#include <atomic>
#include <cstdint>
#include <string_view>
#include <vector>

#include "frontend/desktop/EngineHum.h"
#include "frontend/desktop/Limiter.h"
#include "frontend/desktop/MusicRenderer.h"
#include "frontend/desktop/MusicScore.h"
#include "frontend/desktop/SoundSynth.h"

namespace frontend {

class SoundMixer {
public:
    static constexpr int kVoices = 24;
    static constexpr std::uint32_t kQueueSize = 64;
    static constexpr int kBlock = 256;
    static constexpr float kEffectsLevel = 0.45f;
    static constexpr float kHumLevel = 0.18f;
    static constexpr float kDuckedMusic = 0.3f;  // the music's level under the finish and fail sounds
    static constexpr float kCrossfadeSeconds = 1.5f;
    static constexpr float kFadeSeconds = 0.05f;  // volume changes, pause and resume

    // Synthesises the clips and composes the pieces; any thread, before `open`.
    void prepare();
    bool prepared() const { return prepared_; }
    // Sizes everything for the device's rate; not while `render` runs.
    void open(int rate);

    // Game thread. A clip at `gain` (0..1); false for an unknown clip or a full queue.
    bool play(std::string_view clip, float gain);
    // The piece to play and its gain; at gain 0 the music fades out and holds where it is.
    // A new `take` starts the piece again from its top, crossfading from where it was (a race
    // restarted), as a change of piece does; the same take carries on (a race resumed).
    void setMusic(MusicPiece piece, float gain, std::uint32_t take = 0);
    // False while the window is away: everything fades out, clips already playing included.
    void setAudible(bool audible) { audible_.store(audible, std::memory_order_relaxed); }
    EngineHum& hum() { return hum_; }

    // Audio thread: overwrites `frames` interleaved frames of `channels` channels.
    void render(std::int16_t* out, int frames, int channels);

    const Score& score(MusicPiece piece) const;
    // Audio-thread state, for tests that render on their own thread.
    MusicPiece playingPiece() const;
    // Frames into the piece (the take playing before the one fading out), -1 when it is not
    // playing or fading out.
    std::int64_t musicPosition(MusicPiece piece) const;
    float limiterGain() const { return limiter_.gain(); }
    int effectsPlaying() const;

private:
    struct Request {
        std::uint8_t clip = 0;
        float gain = 0.0f;
    };
    struct Voice {
        int clip = -1;
        double position = 0.0;
        float gain = 0.0f;
    };
    void takeRequests();
    void start(const Request& request);
    void mixBlock(float* mix, int frames);
    void mixMusic(float* mix, int frames);
    void mixEffects(float* mix, int frames);
    static float ramp(float value, float target, float step);

    bool prepared_ = false;
    std::array<std::vector<float>, clips::kAll.size()> clips_;  // mono at kSynthRate
    std::array<Score, kAllPieces.size()> scores_;
    int rate_ = 44100;
    double clipStep_ = 1.0;  // clip samples per device frame

    // Game thread to audio thread.
    std::array<Request, kQueueSize> queue_{};
    std::atomic<std::uint32_t> queueHead_{0};  // written by the game thread
    std::atomic<std::uint32_t> queueTail_{0};  // written by the audio thread
    std::atomic<MusicPiece> piece_{MusicPiece::None};
    std::atomic<float> musicTarget_{0.0f};
    std::atomic<std::uint32_t> musicTake_{0};  // written after piece_, with release
    std::atomic<bool> audible_{true};
    EngineHum hum_;

    // Audio thread.
    std::array<Voice, kVoices> voices_{};
    std::array<MusicRenderer, 2> slots_;  // the piece playing and the one fading out
    std::array<float, 2> slotGain_{};
    int current_ = 0;
    std::uint32_t takePlaying_ = 0;
    float musicGain_ = 0.0f;
    float duck_ = 1.0f;
    std::int64_t duckFrames_ = 0;
    float outGain_ = 1.0f;
    Limiter limiter_;
    std::array<float, 2 * kBlock> mix_{};
    std::array<float, 2 * kBlock> scratch_{};
    std::array<float, kBlock> humBuffer_{};
    std::array<float, kBlock> busGain_{};  // the music's fade and duck, frame by frame
};

}  // namespace frontend
