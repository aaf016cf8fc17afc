/*
 * Counts each play and hands the clip to audio with the current frame number.
 */
#include "platform/engine/AudioSource.h"

#include "platform/services/Audio.h"
#include "platform/services/Time.h"

namespace platform {

void AudioSource::play() {
    ++plays_;
    audio().play(clip, time().frameCount());
}

}  // namespace platform
