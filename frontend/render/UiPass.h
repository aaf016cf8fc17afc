#pragma once
// Draws the laid-out canvases and then the overlay (banner, interstitial, notice, focus ring)
// in window pixels: every quad of the frame goes into one streamed buffer and, unless it
// overflows, one draw call. Needs a current GL context and SDL2_ttf.
#include <epoxy/gl.h>

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "frontend/render/GlyphAtlas.h"
#include "frontend/render/TextLayout.h"
#include "frontend/render/UiLayout.h"
#include "frontend/render/UiShapes.h"

namespace frontend {

class GlObjects;
struct Overlay;

class UiPass {
public:
    static constexpr int kMaxQuads = 8192;

    explicit UiPass(GlObjects& gl) : gl_(gl) {}
    bool init(const std::string& fontPath, std::string* error);
    void forgetScene() { texts_.clear(); }
    // Returns the draw calls made.
    int draw(const UiLayout& layout, const Overlay& overlay, int windowWidth, int windowHeight, float seconds);
    int quadCount() const { return quadsDrawn_; }
    int unknownSprites() const { return unknownSprites_; }
    int textRebuilds() const { return texts_.rebuilds(); }

private:
    struct Vertex {
        glm::vec2 position;
        glm::vec2 local;
        glm::vec4 color;
        glm::vec4 shape;
    };
    void quad(const ScreenRect& r, UiShape shape, glm::vec4 color, float radius = 0.0f);
    void text(const void* owner, unsigned revision, const std::string& value, const ScreenRect& box, float pixelSize,
              glm::vec4 color, int align);
    void element(const UiElement& e, const UiLayout& layout, float scale);
    void overlay(const Overlay& o, const UiLayout& layout, int windowWidth, int windowHeight, float seconds);
    void flush();

    GlObjects& gl_;
    GlyphAtlas atlas_;
    TextCache texts_;
    GLuint program_ = 0;
    GLint windowUniform_ = -1;
    GLuint vao_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    std::vector<Vertex> vertices_;
    int drawCalls_ = 0;
    int quadsDrawn_ = 0;
    int unknownSprites_ = 0;
    glm::vec2 window_{1.0f};
    float seconds_ = 0.0f;
};

}  // namespace frontend
