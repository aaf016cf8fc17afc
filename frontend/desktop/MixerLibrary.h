#pragma once
// SDL2_mixer, loaded when the game first wants sound rather than when the program starts: the
// mixer brings its codec and synthesiser libraries along (two dozen of them), which would
// otherwise all be mapped and relocated before the first frame. Only the types come from the
// header; every call goes through the table below.
#include <SDL_mixer.h>

namespace frontend {

struct MixerApi {
    decltype(&::Mix_OpenAudioDevice) openAudioDevice;
    decltype(&::Mix_QuerySpec) querySpec;
    decltype(&::Mix_CloseAudio) closeAudio;
    decltype(&::Mix_AllocateChannels) allocateChannels;
    decltype(&::Mix_MasterVolume) masterVolume;
    decltype(&::Mix_Volume) volume;
    decltype(&::Mix_HookMusic) hookMusic;
    decltype(&::Mix_QuickLoad_RAW) quickLoadRaw;
    decltype(&::Mix_FreeChunk) freeChunk;
    decltype(&::Mix_PlayChannelTimed) playChannelTimed;
    decltype(&::Mix_HaltChannel) haltChannel;
    decltype(&::Mix_GroupOldest) groupOldest;
    decltype(&::Mix_Playing) playing;
};

// Loads the library on the first call (from any thread) and keeps it for the rest of the run.
// nullptr when it or one of its functions cannot be found: SDL_GetError says which. The answer
// of the first call holds for the run.
const MixerApi* mixer();

}  // namespace frontend
