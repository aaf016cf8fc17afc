#pragma once
// Writes what the window is showing to a PNG file (stb_image_write). Needs the OpenGL
// context current with the finished frame still in the back buffer, i.e. before the swap.
#include <cstdint>
#include <string>
#include <vector>

namespace frontend {

struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // top row first
};

// The back buffer of the current context as RGB, top row first.
Pixels readBackBuffer(int width, int height);
// False with the reason when the file cannot be written.
bool writePng(const std::string& path, const Pixels& pixels, std::string* error);

}  // namespace frontend
