#pragma once
// Draws the laid-out canvases and then the overlay (banner, interstitial, notice, focus ring)
// in window pixels: every quad of the frame goes into one streamed buffer, uploaded once, and
// is drawn by runs of the same shader family (UiFamily), gathered by UiRuns into as few as the
// picture allows.
// Needs a current GL context and SDL2_ttf.
#include <epoxy/gl.h>

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "frontend/render/GlyphAtlas.h"
#include "frontend/render/TextLayout.h"
#include "frontend/render/UiLayout.h"
#include "frontend/render/UiRuns.h"
#include "frontend/render/UiShapes.h"

namespace frontend {

class GlObjects;
struct Overlay;

class UiPass {
public:
    static constexpr int kMaxQuads = 8192;
    // The vertex buffer starts with room for this many and doubles up to kMaxQuads when a frame
    // needs more: the driver clears a buffer's memory when it is made, before the first frame.
    static constexpr int kFirstQuads = 1024;
    static constexpr int kFamilies = kUiFamilies;  // UI_FAMILY of the fragment shader
    // A plain inside smaller than this along either side is not worth its own quads.
    static constexpr float kSmallestInside = 12.0f;
    // Text and surfaces in one program: all the first frame builds, one program fewer to
    // compile before it; their own, cheaper per pixel, come with the rest after it.
    static constexpr int kFirstFrameProgram = kFamilies;

    explicit UiPass(GlObjects& gl) : gl_(gl) {}
    // `prefetched`: a CPU-only atlas whose fonts and glyphs are taken over.
    bool init(const std::string& fontPath, std::string* error, GlyphAtlas* prefetched = nullptr);
    void forgetScene() { texts_.clear(); }
    void buildAllPrograms();  // those init left for later
    bool buildNextProgram();  // one of them, false when none is left
    // Returns the draw calls made.
    int draw(const UiLayout& layout, const Overlay& overlay, int windowWidth, int windowHeight, float seconds);
    // Draws one quad with the family's program and the state the interface is drawn with, so
    // the driver builds its code for it before a screen needs it; the caller scissors it to no
    // pixel at all (the code is built when the draw is made). False for a family not built.
    bool warm(int family);
    int quadCount() const { return quadsDrawn_; }
    int unknownSprites() const { return unknownSprites_; }
    int textRebuilds() const { return texts_.rebuilds(); }
    // Off: every surface drawn whole by its own program, its shadow whole beneath it (the same
    // picture at a higher cost; for comparing the two).
    void setPlainInsides(bool on) { plainInsides_ = on; }

private:
    struct Vertex {
        glm::vec2 position;
        glm::vec2 local;
        glm::vec4 color;
        glm::vec4 shape;
    };
    // `group`: quads of one label pass the same number (see UiRuns::add).
    void corners(UiFamily family, int group, glm::vec2 lo, glm::vec2 hi, glm::vec2 localLo, glm::vec2 localHi,
                 glm::vec4 color, glm::vec4 shape);
    void quad(const ScreenRect& r, UiShape shape, glm::vec4 color, float radius = 0.0f);
    // A surface, over its soft shadow when `drop` is given (drawn with `dropColor` and
    // `dropRadius`). Where the surface is plain and the shadow under it even, both are one
    // quad of the plain colour they make together; around it each keeps its own program.
    void surface(const ScreenRect& r, UiShape shape, glm::vec4 color, float radius, const ScreenRect* drop = nullptr,
                 glm::vec4 dropColor = glm::vec4(0.0f), float dropRadius = 0.0f);
    // The part of `outer` around `hole` (inside it), drawn as `shape` spanning all of `outer`.
    void frame(const ScreenRect& outer, const ScreenRect& hole, UiShape shape, glm::vec4 color, float radius);
    // A rectangle in premultiplied colours, `top` along its top edge and `bottom` along its bottom.
    void plain(const ScreenRect& r, glm::vec4 top, glm::vec4 bottom);
    void text(const void* owner, unsigned revision, const std::string& value, const ScreenRect& box, float pixelSize,
              glm::vec4 color, int align);
    void element(const UiElement& e, const UiLayout& layout, float scale);
    void overlay(const Overlay& o, const UiLayout& layout, int windowWidth, int windowHeight, float seconds);
    // Plain colours go to their own program once it is built (the first frame goes without).
    bool plainReady() const { return plainInsides_ && programs_[static_cast<int>(UiFamily::Fill)] != 0; }
    void flush();
    bool buildProgram(int family, std::string* error);

    GlObjects& gl_;
    GlyphAtlas atlas_;
    TextCache texts_;
    GLuint programs_[kFamilies + 1] = {};
    int nextFamily_ = 0;  // buildNextProgram's place
    GLint windowUniforms_[kFamilies + 1] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
    UiRuns runs_{kMaxQuads};
    int labelsThisFrame_ = 0;
    GLuint vao_ = 0;
    GLuint vertexBuffer_ = 0;
    int bufferQuads_ = kFirstQuads;
    std::vector<Vertex> vertices_;  // in painting order
    std::vector<Vertex> drawn_;     // the same, in the order of the runs
    int drawCalls_ = 0;
    int quadsDrawn_ = 0;
    int unknownSprites_ = 0;
    bool plainInsides_ = true;
    glm::vec2 window_{1.0f};
    float seconds_ = 0.0f;
};

}  // namespace frontend
