#pragma once
// OpenGL 3.3 core renderer of the desktop front end (libepoxy, GLM, SDL2_ttf): draws the scene
// graph of the current scene, its user-interface canvases and the overlay. Needs a current GL
// 3.3 core context for every call, and the same context until it is destroyed.
#include <memory>
#include <string>

#include "frontend/render/Overlay.h"
#include "frontend/render/RenderSettings.h"
#include "frontend/render/RenderStats.h"

namespace platform {
class Scene;
}

namespace frontend {

class FirstFramePrefetch;
class RendererImpl;

class Renderer {
public:
    Renderer();
    ~Renderer();  // frees its GL objects: the context must still be current
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Compiles shaders, uploads the generated meshes and opens the font. False with a reason
    // when the context or the font is not usable. With a prefetch, init waits for it where it
    // first needs it and takes over what it made rather than make it again.
    bool init(std::string* error, FirstFramePrefetch* prefetch = nullptr);
    // After every scene load: forgets per-scene caches and uploads the meshes and textures the
    // scene names, so its frames create nothing. With `visibleOnly`, only what its active
    // objects show: the first frame of the game comes sooner, and prepareRest() does the rest
    // once it is on screen.
    void sceneLoaded(platform::Scene& scene, bool visibleOnly = false);
    // A scene loaded while frames are shown (the menu's click on a level): in full, but its
    // first frames draw the still scenery piece by piece; prepareSome bakes it after the first
    // frame that shows some, and warms the scene target a step later, so no frame pays for
    // the driver's compiles, the baking and the warming together.
    void sceneLoadedInPlay(platform::Scene& scene);
    void prepareRest(platform::Scene& scene);
    // The same in small steps, one a call (after a frame is drawn, before its swap: the step
    // runs while the rasteriser's threads fill the frame's pixels; a frame that drew a program
    // or state new to the driver gets no step), each well under a steady
    // frame when the meshes were generated ahead (sharedMesh, on another thread): true once
    // nothing is left. A scene loaded in full (not `visibleOnly`) leaves nothing.
    bool prepareSome(platform::Scene& scene);
    // Draws one frame into the bound draw framebuffer, sized drawableWidth x drawableHeight.
    void render(platform::Scene& scene, int drawableWidth, int drawableHeight, const Overlay& overlay);
    RenderStats stats() const;
    // Takes effect from the next frame; the scene scale is clamped to 0.5..1.
    void setSettings(const RenderSettings& settings);

private:
    std::unique_ptr<RendererImpl> impl_;
};

}  // namespace frontend
