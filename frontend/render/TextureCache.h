#pragma once
// GL textures made from scene textures (colour + pattern), one per distinct look and kept for
// the session, so switching a hull back and forth in the showroom creates nothing new. Needs
// a current GL context.
#include <epoxy/gl.h>

#include <glm/glm.hpp>
#include <string>
#include <unordered_map>

#include "frontend/render/TexturePattern.h"

namespace platform {
struct Texture;
}

namespace frontend {

class GlObjects;

class TextureCache {
public:
    static constexpr int kSize = 256;  // pattern textures are this square

    explicit TextureCache(GlObjects& gl) : gl_(gl) {}

    // What tells one look from another: the colour to 8 bits a channel, and the pattern.
    static std::string lookKey(glm::vec3 color, const std::string& pattern);
    // Pattern images drawn ahead (by lookKey), used instead of drawing them again at upload.
    void adopt(std::unordered_map<std::string, PatternImage>& drawn) { drawn_.swap(drawn); }

    void init();  // the white texture for unpainted meshes
    GLuint white() const { return white_; }
    // The GL texture of a scene texture; made the first time its look is seen.
    GLuint get(const platform::Texture& texture);
    // Scene textures die with their scene; their looks stay cached.
    void forgetScene() { byTexture_.clear(); }

private:
    struct Seen {
        glm::vec3 color{0.0f};
        std::string pattern;
        GLuint name = 0;
    };
    GLuint upload(const std::string& key, glm::vec3 color, const std::string& pattern);

    GlObjects& gl_;
    GLuint white_ = 0;
    std::unordered_map<const platform::Texture*, Seen> byTexture_;
    std::unordered_map<std::string, GLuint> byLook_;
    std::unordered_map<std::string, PatternImage> drawn_;  // not uploaded yet
};

}  // namespace frontend
