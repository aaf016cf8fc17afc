/*
 * Counts each play and hands the clip, with the current frame number, to audio.
 */
#include "game/platform/engine/AudioSource.h"

#include "game/platform/services/Audio.h"
#include "game/platform/services/Time.h"

namespace platform {

void AudioSource::play() {
    ++plays_;
    audio().play(clip, time().frameCount());
}

}  // namespace platform
