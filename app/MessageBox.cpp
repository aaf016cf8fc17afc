#include "app/MessageBox.h"

#ifdef JETSKI_HAS_FRONTEND
#include <SDL.h>
#endif

namespace app {

bool showMessageBox(MessageKind kind, const std::string& title, const std::string& text) {
#ifdef JETSKI_HAS_FRONTEND
    const Uint32 flags = kind == MessageKind::kError ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_WARNING;
    return SDL_ShowSimpleMessageBox(flags, title.c_str(), text.c_str(), nullptr) == 0;
#else
    (void)kind;
    (void)title;
    (void)text;
    return false;
#endif
}

}  // namespace app
