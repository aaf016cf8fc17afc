/*
 * Turns a scene texture's colour and pattern into a mipmapped GL texture, uploading each distinct
 * look once. A lookup first tries the scene texture's address, then the look's key, and draws or
 * adopts an image only when both miss. Uploads leave the new texture bound to GL_TEXTURE_2D.
 */
#include "frontend/render/TextureCache.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "frontend/render/GlObjects.h"
#include "frontend/render/Mipmaps.h"
#include "frontend/render/TexturePattern.h"
#include "platform/engine/Material.h"

namespace frontend {
namespace {

// Acts on the texture bound at the call. The minifying filter reads mip levels, so the chain must
// be uploaded too; u repeats while v stops at its edges.
void setPatternSampling() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

// Colours that round to the same bytes share a key, and so a texture: (1, 0.5, 0) with "dots"
// gives "ff8000:dots".
std::string TextureCache::lookKey(glm::vec3 color, const std::string& pattern) {
    auto byte = [](float c) { return static_cast<int>(std::lround(glm::clamp(c, 0.0f, 1.0f) * 255.0f)); };
    char hex[16];
    std::snprintf(hex, sizeof hex, "%02x%02x%02x:", byte(color.r), byte(color.g), byte(color.b));
    return hex + pattern;
}

void TextureCache::init() {
    // Sampled exactly like the pattern textures (format, mip chain, filters, wrap): the software
    // rasteriser builds one fragment program per sampler setup, so a plain mesh and a painted one
    // share the one built for the first frame.
    constexpr int kWhiteSize = 4;
    const std::vector<std::uint8_t> pixels(kWhiteSize * kWhiteSize * 4, 255);
    white_ = gl_.texture();
    glBindTexture(GL_TEXTURE_2D, white_);
    uploadMipmapped(pixels.data(), kWhiteSize, 4);
    setPatternSampling();
}

GLuint TextureCache::get(const platform::Texture& texture) {
    auto it = byTexture_.find(&texture);
    // The address alone is not enough: a texture may be recoloured in place, or a new one may
    // reuse a dead one's address, so the stored look must still match.
    if (it != byTexture_.end() && it->second.color == texture.color && it->second.pattern == texture.pattern) {
        return it->second.name;
    }
    const std::string key = lookKey(texture.color, texture.pattern);
    auto look = byLook_.find(key);
    const GLuint name =
        look != byLook_.end() ? look->second : (byLook_[key] = upload(key, texture.color, texture.pattern));
    byTexture_[&texture] = Seen{texture.color, texture.pattern, name};
    return name;
}

GLuint TextureCache::upload(const std::string& key, glm::vec3 color, const std::string& pattern) {
    auto drawn = drawn_.find(key);
    const PatternImage image =
        drawn != drawn_.end() ? std::move(drawn->second) : makePatternImage(color, pattern, kSize);
    // The pixels were moved out above, and the look's GL name is kept from now on, so the entry
    // has no further use.
    if (drawn != drawn_.end()) drawn_.erase(drawn);
    const GLuint name = gl_.texture();
    glBindTexture(GL_TEXTURE_2D, name);
    uploadMipmapped(image.rgba.data(), image.size, 4);
    setPatternSampling();
    return name;
}

}  // namespace frontend
