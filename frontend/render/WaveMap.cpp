#include "frontend/render/WaveMap.h"

#include "frontend/render/GlObjects.h"

namespace frontend {

static_assert(kWaveTileMetres == 64.0, "the water's shader spells the same tile");

bool WaveMap::init(GlObjects& gl, std::string* /*error*/) {
    texture_ = gl.texture();
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Flat water until the first frame's waves are painted.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kTexels, kTexels, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels_.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D, 0);
    return true;
}

// Its rows are whole texels, so whatever row alignment the other uploads left applies.
void WaveMap::bindAndUpload() {
    glBindTexture(GL_TEXTURE_2D, texture_);
    if (uploaded_) return;
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kTexels, kTexels, GL_RGBA, GL_UNSIGNED_BYTE, texels_.data());
    uploaded_ = true;
}

}  // namespace frontend
