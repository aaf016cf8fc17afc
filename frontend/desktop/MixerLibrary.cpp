#include "frontend/desktop/MixerLibrary.h"

#include <SDL.h>

#include <string>

namespace frontend {
namespace {

// The run-time name Debian's libsdl2-mixer-2.0-0 installs: the same library a link would use.
constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";

template <typename Function>
bool resolve(void* library, const char* name, Function& out) {
    out = reinterpret_cast<Function>(SDL_LoadFunction(library, name));
    return out != nullptr;
}

struct LoadedMixer {
    MixerApi api{};
    bool ok = false;
    std::string error;

    LoadedMixer() {
        void* library = SDL_LoadObject(kLibrary);
        if (library == nullptr) {
            error = SDL_GetError();
            return;
        }
        ok = resolve(library, "Mix_OpenAudioDevice", api.openAudioDevice) &&
             resolve(library, "Mix_QuerySpec", api.querySpec) && resolve(library, "Mix_CloseAudio", api.closeAudio) &&
             resolve(library, "Mix_AllocateChannels", api.allocateChannels) &&
             resolve(library, "Mix_HookMusic", api.hookMusic);
        if (!ok) error = SDL_GetError();  // names the missing function; the library stays loaded
    }
};

}  // namespace

const MixerApi* mixer() {
    static const LoadedMixer loaded;  // built once, whichever thread asks first
    if (!loaded.ok) {
        SDL_SetError("%s", loaded.error.c_str());
        return nullptr;
    }
    return &loaded.api;
}

}  // namespace frontend
