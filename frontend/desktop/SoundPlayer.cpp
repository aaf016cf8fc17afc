#include "frontend/desktop/SoundPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "frontend/desktop/SoundSynth.h"

namespace frontend {

SoundPlayer::SoundPlayer() {
    clips_.reserve(clips::kAll.size());
    // Synthesised once the first frame is on screen, or when the device first opens.
    for (std::string_view id : clips::kAll) clips_.push_back(Clip{id, {}, {}, nullptr});
}

SoundPlayer::~SoundPlayer() {
    waitUntilPrepared();
    close();
}

void SoundPlayer::prepareInBackground() {
    if (preparing() || open_) return;
    prepared_ = false;
    preparer_ = std::thread([this] {
        mixer();
        synthesizeClips();
        prepared_.store(true, std::memory_order_release);
    });
}

void SoundPlayer::waitUntilPrepared() {
    if (preparer_.joinable()) preparer_.join();
}

void SoundPlayer::synthesizeClips() {
    for (Clip& clip : clips_) {
        if (clip.pcm.empty()) clip.pcm = synthesizeClip(clip.id);
    }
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
    // The format stays signed 16 bit, which the hum renders directly; rate and layout may differ.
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
    synthesizeClips();
    if (!convertClips()) {
        close();
        return false;
    }
    mix->allocateChannels(16);
    mix->masterVolume(master_);
    mix->hookMusic(&SoundPlayer::renderHum, this);
    retryWait_ = kFirstRetrySeconds;
    failureReported_ = false;
    return true;
}

void SoundPlayer::close() {
    if (open_) {
        mix_->hookMusic(nullptr, nullptr);
        mix_->haltChannel(-1);
        freeChunks();
        mix_->closeAudio();
        open_ = false;
        mix_ = nullptr;
    }
    if (ownsAudioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ownsAudioSubsystem_ = false;
}

bool SoundPlayer::convertClips() {
    for (Clip& clip : clips_) {
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, kSynthRate, AUDIO_S16SYS, static_cast<Uint8>(deviceChannels_),
                              deviceRate_) < 0) {
            return false;
        }
        const auto bytes = static_cast<int>(clip.pcm.size() * sizeof(std::int16_t));
        clip.converted.assign(static_cast<std::size_t>(bytes) * static_cast<std::size_t>(cvt.len_mult), 0);
        std::copy_n(reinterpret_cast<const Uint8*>(clip.pcm.data()), bytes, clip.converted.begin());
        cvt.buf = clip.converted.data();
        cvt.len = bytes;
        if (cvt.needed != 0 && SDL_ConvertAudio(&cvt) != 0) return false;
        const auto length = static_cast<Uint32>(cvt.needed != 0 ? cvt.len_cvt : bytes);
        clip.chunk = mix_->quickLoadRaw(clip.converted.data(), length);  // the buffer stays ours
        if (clip.chunk == nullptr) return false;
    }
    return true;
}

void SoundPlayer::freeChunks() {
    for (Clip& clip : clips_) {
        if (clip.chunk != nullptr) mix_->freeChunk(clip.chunk);
        clip.chunk = nullptr;
    }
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

void SoundPlayer::play(const platform::SoundPlay& request) {
    for (Clip& clip : clips_) {
        if (clip.id != request.clip) continue;
        // With every channel busy the oldest sound makes way rather than the new one.
        int channel = mix_->playChannelTimed(-1, clip.chunk, 0, -1);
        if (channel < 0) {
            mix_->haltChannel(mix_->groupOldest(-1));
            channel = mix_->playChannelTimed(-1, clip.chunk, 0, -1);
        }
        if (channel < 0) return;
        ++playsStarted_;
        mix_->volume(channel, static_cast<int>(std::lround(std::clamp(request.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
        return;
    }
}

void SoundPlayer::frame(std::vector<platform::SoundPlay>& pending, const FrameState& state) {
    // Until the mixer is loaded and the clips are made the game is silent, without waiting.
    const bool ready = !preparing() || prepared_.load(std::memory_order_acquire);
    if (ready) waitUntilPrepared();
    if (!open_ && ready) retry(state.realSeconds);
    // A clip plays out at the volume it was asked for: the sound of a failure, asked for just
    // before the failure silences the game, is still heard. The hum follows the volume now.
    master_ = state.muted ? 0 : MIX_MAX_VOLUME;
    const float level = state.muted ? 0.0f : std::clamp(state.volume, 0.0f, 1.0f);
    hum_.setTarget(state.humSpeed, state.humOn ? level : 0.0f);
    if (open_) {
        mix_->masterVolume(master_);
        for (const platform::SoundPlay& request : pending) play(request);
    }
    pending.clear();
}

int SoundPlayer::masterVolume() const { return master_; }

void SoundPlayer::renderHum(void* self, Uint8* stream, int length) {
    auto* player = static_cast<SoundPlayer*>(self);
    const int frames = length / static_cast<int>(sizeof(std::int16_t)) / player->deviceChannels_;
    player->hum_.render(reinterpret_cast<std::int16_t*>(stream), frames, player->deviceChannels_, player->deviceRate_);
}

}  // namespace frontend
