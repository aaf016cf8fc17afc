/*
 * Halves a square image on the CPU until one texel is left: two buffers take turns as source and
 * result, and each result goes to GL as the next level.
 */
#include "frontend/render/Mipmaps.h"

#include <vector>

namespace frontend {

void uploadMipmapped(const std::uint8_t* pixels, int size, int channels) {
    const GLenum internal = channels == 1 ? GL_R8 : GL_RGBA8;
    const GLenum format = channels == 1 ? GL_RED : GL_RGBA;
    // One-channel rows of 2 or 1 bytes are not padded to GL's default of 4; the setting stays
    // changed after the return.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internal), size, size, 0, format, GL_UNSIGNED_BYTE, pixels);
    std::vector<std::uint8_t> above(pixels, pixels + static_cast<std::size_t>(size * size * channels));
    std::vector<std::uint8_t> level;
    // A size of 8 gives sides 4, 2 and 1 as levels 1 to 3.
    for (int lod = 1, side = size / 2; side >= 1; ++lod, side /= 2) {
        level.assign(static_cast<std::size_t>(side * side * channels), 0);
        const int wide = side * 2;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                for (int c = 0; c < channels; ++c) {
                    auto at = [&](int dx, int dy) {
                        return static_cast<int>(
                            above[static_cast<std::size_t>(((2 * y + dy) * wide + 2 * x + dx) * channels + c)]);
                    };
                    // Adding 2 rounds to nearest: 0, 0, 1, 1 gives 1, not 0.
                    level[static_cast<std::size_t>((y * side + x) * channels + c)] =
                        static_cast<std::uint8_t>((at(0, 0) + at(1, 0) + at(0, 1) + at(1, 1) + 2) / 4);
                }
            }
        }
        glTexImage2D(GL_TEXTURE_2D, lod, static_cast<GLint>(internal), side, side, 0, format, GL_UNSIGNED_BYTE,
                     level.data());
        above.swap(level);
    }
}

}  // namespace frontend
