#pragma once
// SDL2_mixer back end for the game's sounds: the device, and our own master bus (SoundMixer)
// hooked into it, which plays the clips the engine asked for, each at the global volume of the
// moment it was asked for, and keeps the engine hum and the music running at the volume of now.
// Needs SDL2 and SDL2_mixer (loaded when first needed, see MixerLibrary.h); when the mixer or
// an audio device is missing the game runs silent and tries again now and then.
#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "frontend/desktop/MixerLibrary.h"
#include "frontend/desktop/SoundMixer.h"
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

    // Loads the mixer, synthesises the clips and composes the music on a thread of their own,
    // so that the frames go on meanwhile; `frame` opens the device once they are ready. Without
    // this call the first `open` does that work itself.
    void prepareInBackground();
    bool preparing() const { return preparer_.joinable(); }
    void waitUntilPrepared();

    // Opens the audio device; false (and silence) when there is none.
    bool open();
    void close();
    bool isOpen() const { return open_; }

    struct FrameState {
        float volume = 1.0f;   // the engine's global volume
        float master = 1.0f;   // the player's volume, 0 with the sound switched off
        float music = 1.0f;    // the player's music volume, 0..1 under the master
        float effects = 1.0f;  // the player's effects volume (clips and hum), 0..1 under the master
        MusicPiece piece = MusicPiece::None;
        std::uint32_t pieceTake = 0;  // a new value starts the piece again from its top (a scene loaded anew)
        bool muted = false;           // window minimised or in the background
        float humSpeed = 0.0f;        // metres per second of the followed jet ski
        bool humOn = false;           // a jet ski is followed
        float realSeconds = 0.0f;
    };
    // Once per display frame: queues and empties `pending`, sets the volumes and the piece,
    // retries a lost device when its wait is over.
    void frame(std::vector<platform::SoundPlay>& pending, const FrameState& state);
    // The output device went away (SDL_AUDIODEVICEREMOVED).
    void deviceLost();

    int playsStarted() const { return playsStarted_; }
    int openAttempts() const { return openAttempts_; }
    int deviceRate() const { return deviceRate_; }
    int deviceChannels() const { return deviceChannels_; }
    // The bus the device plays; its audio-thread side only for tests that stopped the device.
    const SoundMixer& bus() const { return bus_; }

private:
    void retry(float realSeconds);
    static void renderBus(void* self, Uint8* stream, int length);

    SoundMixer bus_;  // the preparing thread fills its clips and scores until it is joined
    std::thread preparer_;
    std::atomic<bool> prepared_{false};
    const MixerApi* mix_ = nullptr;  // while open
    bool open_ = false;
    bool ownsAudioSubsystem_ = false;
    int deviceChannels_ = 2;
    int deviceRate_ = 44100;
    float retryIn_ = 0.0f;
    float retryWait_ = kFirstRetrySeconds;
    bool failureReported_ = false;
    int playsStarted_ = 0;
    int openAttempts_ = 0;
};

}  // namespace frontend
