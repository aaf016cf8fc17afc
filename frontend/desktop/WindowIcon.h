#pragma once
// The game's own picture on its window (title bar, task bar, window switcher): the icon.png
// of the data folder, the same artwork the menu entry shows.
#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

namespace frontend {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The file every window shows, inside the data folder.
inline constexpr const char* kWindowIconFile = "icon.png";

// The PNG at `png` as a 32-bit RGBA surface; null with the reason when it cannot be read.
SurfacePtr loadIconSurface(const std::filesystem::path& png, std::string* error);

// Puts the data folder's icon on `window`; false (the window keeps the system's default
// picture) when there is none.
bool showWindowIcon(SDL_Window* window, std::string* error);

}  // namespace frontend
