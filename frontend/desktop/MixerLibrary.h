#pragma once
// SDL2_mixer, loaded when the game first wants sound rather than when the program starts: the
// mixer brings its codec and synthesiser libraries along (two dozen of them), which would
// otherwise all be mapped and relocated before the first frame. Only the types come from the
// header; every call goes through the table below. The game mixes its sounds itself (see
// SoundMixer.h): it needs the mixer only for the device and the hook it renders into.
#include <SDL_mixer.h>

namespace frontend {

struct MixerApi {
    decltype(&::Mix_OpenAudioDevice) openAudioDevice;
    decltype(&::Mix_QuerySpec) querySpec;
    decltype(&::Mix_CloseAudio) closeAudio;
    decltype(&::Mix_AllocateChannels) allocateChannels;
    decltype(&::Mix_HookMusic) hookMusic;
};

// Loads the library on the first call (from any thread) and keeps it for the rest of the run.
// nullptr when it or one of its functions cannot be found: SDL_GetError says which. The answer
// of the first call holds for the run.
const MixerApi* mixer();

}  // namespace frontend
