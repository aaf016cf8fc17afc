/*
 * Counts each play and hands the clip with the current frame number to the audio service.
 */
#include "game/platform/engine/core/AudioSource.h"

#include "game/platform/engine/services/Audio.h"
#include "game/platform/engine/services/Time.h"

namespace platform {

void AudioSource::play() {
    ++plays_;
    audio().play(clip, time().frameCount());
}

}  // namespace platform
