#pragma once
// Reads the finished frame back from OpenGL: the back buffer of the current context, before
// the swap. The window side turns it into a screenshot file.
#include <cstdint>
#include <vector>

namespace frontend {

struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // top row first
};

// The back buffer of the current context as RGB, top row first.
Pixels readBackBuffer(int width, int height);

}  // namespace frontend
