#pragma once
// Writes what the window is showing to a PNG file (stb_image_write); the pixels come from
// the renderer's read of the back buffer (frontend/render/BackBuffer.h), taken before the swap.
#include <string>

#include "frontend/render/BackBuffer.h"

namespace frontend {

// False with the reason when the file cannot be written.
bool writePng(const std::string& path, const Pixels& pixels, std::string* error);

}  // namespace frontend
