#include "game/platform/engine/AudioSource.h"

#include "game/platform/engine/Audio.h"
#include "game/platform/engine/Time.h"

namespace platform {

void AudioSource::play() {
    ++plays_;
    audio().play(clip, time().frameCount());
}

}  // namespace platform
