#include "frontend/desktop/SoundPlayer.h"

#include <algorithm>
#include <cstdio>

namespace frontend {

SoundPlayer::SoundPlayer() = default;  // clips and music are made once the first frame is on screen

SoundPlayer::~SoundPlayer() {
    waitUntilPrepared();
    close();
}

void SoundPlayer::prepareInBackground() {
    if (preparing() || open_) return;
    prepared_ = false;
    preparer_ = std::thread([this] {
        mixer();
        if (!bus_.prepared()) bus_.prepare();
        prepared_.store(true, std::memory_order_release);
    });
}

void SoundPlayer::waitUntilPrepared() {
    if (preparer_.joinable()) preparer_.join();
}

bool SoundPlayer::open() {
    if (open_) return true;
    waitUntilPrepared();
    ++openAttempts_;
    const MixerApi* mix = mixer();
    if (mix == nullptr) return false;
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        ownsAudioSubsystem_ = true;
    }
    // The format stays signed 16 bit, which the bus renders; rate and layout may differ.
    if (mix->openAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr,
                             SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
        if (ownsAudioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownsAudioSubsystem_ = false;
        return false;
    }
    Uint16 format = 0;
    mix->querySpec(&deviceRate_, &format, &deviceChannels_);
    open_ = true;
    mix_ = mix;
    // Every sound goes through our bus, mixed in floating point and limited: the mixer's own
    // channels, which add in 16 bits and clip, stay unused.
    mix->allocateChannels(0);
    bus_.open(deviceRate_);
    mix->hookMusic(&SoundPlayer::renderBus, this);
    retryWait_ = kFirstRetrySeconds;
    failureReported_ = false;
    return true;
}

void SoundPlayer::close() {
    if (open_) {
        mix_->hookMusic(nullptr, nullptr);  // waits for the audio thread to leave the bus
        mix_->closeAudio();
        open_ = false;
        mix_ = nullptr;
    }
    if (ownsAudioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ownsAudioSubsystem_ = false;
}

void SoundPlayer::deviceLost() {
    close();
    retryIn_ = retryWait_;
}

void SoundPlayer::retry(float realSeconds) {
    retryIn_ -= realSeconds;
    if (retryIn_ > 0.0f) return;
    if (open()) return;
    if (!failureReported_) {
        std::fprintf(stderr, "No sound: %s. The game goes on silent and tries again now and then.\n", SDL_GetError());
        failureReported_ = true;
    }
    retryIn_ = retryWait_;
    retryWait_ = std::min(retryWait_ * 2.0f, kLongestRetrySeconds);
}

void SoundPlayer::frame(std::vector<platform::SoundPlay>& pending, const FrameState& state) {
    // Until the mixer is loaded and the clips are made the game is silent, without waiting.
    const bool ready = !preparing() || prepared_.load(std::memory_order_acquire);
    if (ready) waitUntilPrepared();
    if (!open_ && ready) retry(state.realSeconds);
    // A clip plays out at the volume it was asked for: the sound of a failure, asked for just
    // before the failure silences the game, is still heard. The hum and the music follow the
    // volume of now; at 0 the music holds its place, so Pause and Resume pick it up again.
    const float player = std::clamp(state.master, 0.0f, 1.0f);
    const float effects = player * std::clamp(state.effects, 0.0f, 1.0f);
    const float now = state.muted ? 0.0f : std::clamp(state.volume, 0.0f, 1.0f);
    bus_.hum().setTarget(state.humSpeed, state.humOn ? now * effects : 0.0f);
    bus_.setMusic(state.piece, now * player * std::clamp(state.music, 0.0f, 1.0f), state.pieceTake);
    bus_.setAudible(!state.muted);
    if (open_) {
        for (const platform::SoundPlay& request : pending) {
            if (bus_.play(request.clip, request.volume * effects)) ++playsStarted_;
        }
    }
    pending.clear();
}

void SoundPlayer::renderBus(void* self, Uint8* stream, int length) {
    auto* player = static_cast<SoundPlayer*>(self);
    const int frames = length / static_cast<int>(sizeof(std::int16_t)) / std::max(player->deviceChannels_, 1);
    player->bus_.render(reinterpret_cast<std::int16_t*>(stream), frames, player->deviceChannels_);
}

}  // namespace frontend
