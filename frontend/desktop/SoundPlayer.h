#pragma once
// SDL2_mixer back end for the game's sounds: plays the clips the engine asked for, each at the
// global volume of the moment it was asked for, and keeps the engine hum running at the volume
// of now. Needs SDL2 and SDL2_mixer (loaded when first needed, see MixerLibrary.h); when the
// mixer or an audio device is missing the game runs silent and tries again now and then.
#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <string_view>
#include <thread>
#include <vector>

#include "frontend/desktop/EngineHum.h"
#include "frontend/desktop/MixerLibrary.h"
#include "platform/services/Audio.h"

namespace frontend {

class SoundPlayer {
public:
    static constexpr float kFirstRetrySeconds = 2.0f;
    static constexpr float kLongestRetrySeconds = 30.0f;

    SoundPlayer();  // loads, synthesises and opens nothing yet
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // Loads the mixer and synthesises the clips on a thread of their own, so that the frames
    // go on meanwhile; `frame` opens the device once they are ready. Without this call the
    // first `open` does that work itself.
    void prepareInBackground();
    bool preparing() const { return preparer_.joinable(); }
    void waitUntilPrepared();

    // Opens the audio device; false (and silence) when there is none.
    bool open();
    void close();
    bool isOpen() const { return open_; }

    struct FrameState {
        float volume = 1.0f;    // the engine's global volume
        bool muted = false;     // window minimised or in the background
        float humSpeed = 0.0f;  // metres per second of the followed jet ski
        bool humOn = false;     // a jet ski is followed
        float realSeconds = 0.0f;
    };
    // Once per display frame: plays and empties `pending`, sets the volumes, retries a
    // lost device when its wait is over.
    void frame(std::vector<platform::SoundPlay>& pending, const FrameState& state);
    // The output device went away (SDL_AUDIODEVICEREMOVED).
    void deviceLost();

    int playsStarted() const { return playsStarted_; }
    int openAttempts() const { return openAttempts_; }
    int masterVolume() const;  // 0..MIX_MAX_VOLUME as last applied: 0 while muted

private:
    struct Clip {
        std::string_view id;
        std::vector<std::int16_t> pcm;  // kSynthRate mono
        std::vector<Uint8> converted;   // in the device's format, owned by us
        Mix_Chunk* chunk = nullptr;
    };
    void synthesizeClips();
    bool convertClips();
    void freeChunks();
    void play(const platform::SoundPlay& request);
    void retry(float realSeconds);
    static void renderHum(void* self, Uint8* stream, int length);

    std::vector<Clip> clips_;  // the preparing thread writes their samples until it is joined
    std::thread preparer_;
    std::atomic<bool> prepared_{false};
    const MixerApi* mix_ = nullptr;  // while open
    EngineHum hum_;
    bool open_ = false;
    bool ownsAudioSubsystem_ = false;
    int deviceChannels_ = 2;
    int deviceRate_ = 44100;
    float retryIn_ = 0.0f;
    float retryWait_ = kFirstRetrySeconds;
    bool failureReported_ = false;
    int playsStarted_ = 0;
    int openAttempts_ = 0;
    int master_ = MIX_MAX_VOLUME;
};

}  // namespace frontend
