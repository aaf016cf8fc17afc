/*
 * Records each requested sound, with the volume at that moment, in a history and a pending queue.
 */
#include "platform/services/Audio.h"

#include <algorithm>

namespace platform {

void Audio::play(std::string_view clip, std::uint64_t frame) {
    // At 4096 entries the oldest 2048 go, so playCount can fall.
    if (history_.size() >= kMaxHistory) history_.erase(history_.begin(), history_.begin() + kMaxHistory / 2);
    history_.push_back({std::string(clip), frame, volume_});
    // With 256 plays undrained, further ones reach only the history.
    if (pending_.size() < 256) pending_.push_back({std::string(clip), frame, volume_});
}

std::size_t Audio::playCount(std::string_view clip) const {
    return static_cast<std::size_t>(
        std::count_if(history_.begin(), history_.end(), [&](const SoundPlay& p) { return p.clip == clip; }));
}

}  // namespace platform
