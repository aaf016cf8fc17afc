/*
 * Copies the back buffer into memory and flips its rows; it needs a current context and leaves the
 * default framebuffer bound for reading.
 */
#include "frontend/render/BackBuffer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>

namespace frontend {

Pixels readBackBuffer(int width, int height) {
    Pixels pixels;
    pixels.width = std::max(width, 1);
    pixels.height = std::max(height, 1);
    const auto rowBytes = static_cast<std::size_t>(pixels.width) * 3;
    std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(pixels.height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    // Rows are packed without padding: at width 5 a row is 15 bytes, which the default alignment
    // of 4 would stretch to 16, past the buffer's end.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, pixels.width, pixels.height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    // OpenGL hands the bottom row first; images are read top row first.
    pixels.rgb.resize(bottomUp.size());
    for (int y = 0; y < pixels.height; ++y) {
        const auto from =
            bottomUp.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(pixels.height - 1 - y));
        std::copy_n(from, rowBytes,
                    pixels.rgb.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(y)));
    }
    return pixels;
}

}  // namespace frontend
