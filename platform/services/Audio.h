#pragma once
// The global audio volume and the sounds asked for. Headless runs keep a history for tests;
// the desktop front end drains the pending plays each frame and mixes them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct SoundPlay {
    std::string clip;
    std::uint64_t frame = 0;
    float volume = 1.0f;  // the global volume when it was asked for
};

class Audio {
public:
    Audio() {
        history_.reserve(kMaxHistory);
        pending_.reserve(64);
    }
    float volume() const { return volume_; }
    void setVolume(float volume) { volume_ = volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume); }

    void play(std::string_view clip, std::uint64_t frame);

    const std::vector<SoundPlay>& history() const { return history_; }
    std::size_t playCount(std::string_view clip) const;
    // The front end takes what was asked for since its last call.
    std::vector<SoundPlay>& pending() { return pending_; }

private:
    static constexpr std::size_t kMaxHistory = 4096;
    float volume_ = 1.0f;
    std::vector<SoundPlay> history_;
    std::vector<SoundPlay> pending_;
};

}  // namespace platform
