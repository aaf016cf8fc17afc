/*
 * Decodes a PNG into an SDL surface and hands it to a window. showWindowIcon builds the path and
 * loadIconSurface decodes; both show failure in the return value and put the reason in error when
 * the caller passes one.
 */
#include "frontend/desktop/WindowIcon.h"

#include <algorithm>

#include "platform/services/DataFolder.h"

// The one place the PNG reader's implementation is compiled; static, so nothing else clashes.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

namespace frontend {

SurfacePtr loadIconSurface(const std::filesystem::path& png, std::string* error) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // The final 4 makes the reader deliver RGBA whatever the file holds; channels only receives
    // the file's own count.
    stbi_uc* pixels = stbi_load(png.c_str(), &width, &height, &channels, 4);
    if (pixels == nullptr) {
        if (error) *error = "cannot read the icon " + png.string() + ": " + stbi_failure_reason();
        return nullptr;
    }
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (surface) {
        const auto* from = pixels;
        for (int row = 0; row < height; ++row) {
            // Copied row by row because pitch, the surface's bytes per row, may exceed width * 4,
            // while the decoded rows are tightly packed.
            auto* to = static_cast<unsigned char*>(surface->pixels) + row * surface->pitch;
            std::copy(from, from + width * 4, to);
            from += width * 4;
        }
    } else if (error) {
        *error = std::string("no surface for the icon: ") + SDL_GetError();
    }
    // Reached with or without a surface, so the decoded pixels are freed either way.
    stbi_image_free(pixels);
    return surface;
}

bool showWindowIcon(SDL_Window* window, std::string* error) {
    const std::filesystem::path& data = platform::dataFolder();
    if (data.empty()) {
        if (error) *error = "no data folder, so no icon";
        return false;
    }
    SurfacePtr icon = loadIconSurface(data / kWindowIconFile, error);
    if (!icon) return false;
    SDL_SetWindowIcon(window, icon.get());  // SDL keeps its own copy
    return true;
}

}  // namespace frontend
