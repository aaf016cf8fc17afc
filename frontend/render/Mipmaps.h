#pragma once
// Uploads a square texture with its whole chain of smaller levels, each averaged from the one
// above on the CPU. glGenerateMipmap would do it on the GPU side, but a software rasteriser
// first compiles a blit shader for it, which costs the first frame more than the averaging.
// Needs a current GL context and the texture bound to GL_TEXTURE_2D.
#include <epoxy/gl.h>

#include <cstdint>

namespace frontend {

// `channels` is 1 (GL_R8) or 4 (GL_RGBA8); `size` a power of two.
void uploadMipmapped(const std::uint8_t* pixels, int size, int channels);

}  // namespace frontend
