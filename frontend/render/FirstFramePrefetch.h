#pragma once
// The first frame's work that needs no GL context, done on a thread of its own while SDL opens
// the window and its context (tens of milliseconds the game would otherwise wait through):
// the labels of the scene are laid out, their glyphs rendered on the CPU; the meshes of the
// active objects are generated into the process's mesh cache; the paint patterns and the
// water's noise are drawn.
// The renderer takes the results over in init (Renderer::init), uploading only.
//
// The scene must stay unchanged until wait() returns, as it does while the window opens.
#include <glm/glm.hpp>
#include <string>
#include <thread>
#include <unordered_map>

#include "frontend/render/GlyphAtlas.h"
#include "frontend/render/TexturePattern.h"

namespace platform {
class Scene;
}

namespace frontend {

class FirstFramePrefetch {
public:
    // Starts at once; `drawable` is the size the window is expected to open at.
    FirstFramePrefetch(const platform::Scene& scene, glm::ivec2 drawable, std::string fontPath);
    ~FirstFramePrefetch();  // waits
    FirstFramePrefetch(const FirstFramePrefetch&) = delete;
    FirstFramePrefetch& operator=(const FirstFramePrefetch&) = delete;

    void wait();
    // After wait(): what was made, for the renderer to take (it leaves them empty).
    GlyphAtlas& glyphs() { return glyphs_; }
    std::unordered_map<std::string, PatternImage>& patterns() { return patterns_; }

private:
    void run(const platform::Scene& scene, glm::ivec2 drawable);

    std::string fontPath_;
    GlyphAtlas glyphs_;
    std::unordered_map<std::string, PatternImage> patterns_;
    std::thread thread_;
};

}  // namespace frontend
