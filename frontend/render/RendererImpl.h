#pragma once
// The renderer's parts and the order of a frame: bars, scene meshes, water, sky, then the
// user interface and overlay on top. Needs a current GL 3.3 core context.
#include <string>

#include "frontend/render/FrameView.h"
#include "frontend/render/GlObjects.h"
#include "frontend/render/MeshPass.h"
#include "frontend/render/Overlay.h"
#include "frontend/render/RenderSettings.h"
#include "frontend/render/RenderStats.h"
#include "frontend/render/SceneTarget.h"
#include "frontend/render/SkyPass.h"
#include "frontend/render/TextureCache.h"
#include "frontend/render/UiLayout.h"
#include "frontend/render/UiPass.h"
#include "frontend/render/WakeTrails.h"
#include "frontend/render/WaterPass.h"

namespace platform {
class Camera;
class Scene;
}  // namespace platform

namespace frontend {

class FirstFramePrefetch;

class RendererImpl {
public:
    bool init(std::string* error, FirstFramePrefetch* prefetch);
    void sceneLoaded(platform::Scene& scene, bool visibleOnly);
    void sceneLoadedInPlay(platform::Scene& scene);
    void prepare(const platform::Scene& scene, bool visibleOnly);
    bool prepareSome(const platform::Scene& scene);
    void render(platform::Scene& scene, int width, int height, const Overlay& overlay);
    RenderStats stats() const {
        RenderStats s = stats_;
        s.glObjectsCreatedTotal = gl_.createdTotal();     // also what loading made since the last frame
        s.drawCombinations = gl_.draws().combinations();  // and what the warm-up drew
        return s;
    }
    void setSettings(const RenderSettings& settings);

private:
    void setCamera(const platform::Scene& scene, const UiViewport& viewport, FrameView& view) const;
    int drawScene(const FrameView& view, bool drawSky);  // meshes, water, sky, see-through; the draw calls made
    void warmSceneTarget(const FrameView& view, bool drawSky, GLuint window, GLint ax, GLint ay, GLsizei aw,
                         GLsizei ah);
    // The warm-up: every program and state a race draws with (each mesh variant, opaque and
    // see-through, the water with and without its foam, lit by the lamp or not, the sky, the
    // interface's families; the scene's into the scene target as well while the scale may
    // change), drawn once over a few pixels of
    // the window's back buffer that the next frame clears, so the driver builds its code for
    // them while a menu idles. One combination the record has not seen a call; false once none
    // is left.
    bool warmNext();
    void warmJob(int job, GLuint window);

    GlObjects gl_;  // first: destroyed last, after every part that holds GL names
    TextureCache textures_{gl_};
    MeshPass meshes_{gl_, textures_};
    WaterPass water_{gl_};
    SkyPass sky_{gl_};
    UiPass ui_{gl_};
    SceneTarget sceneTarget_;
    RenderSettings settings_;
    UiLayout layout_;
    WakeTrails wakes_;
    RenderStats stats_;
    bool ready_ = false;
    // Set for the renderer's first frame only: see render().
    bool flushEachPass_ = false;
    bool drewAFrame_ = false;
    glm::ivec2 areaSize_{0, 0};        // the game area of the last frame, in pixels
    bool targetNeedsWarming_ = false;  // the scene's programs have not been drawn into the scene target yet
    // The steps of the rest (prepareSome): the next one, kRestSteps when nothing is left. A
    // scene loaded in part goes from kSceneTarget to kWarmUp; one loaded in play from
    // kBakeShown to kWarmTarget.
    enum RestStep {
        kSceneTarget,
        kUiPrograms,
        kMeshPrograms,
        kWaterAndTextures,
        kSceneMeshes,
        kWarmUp,
        kBakeShown,
        kUploadBaked,
        kWarmTarget,
        kRestSteps
    };
    int restDone_ = kRestSteps;
    // The warm-up's jobs: per target, the mesh variants opaque and see-through, the water's
    // four, the sky, in the window the interface's families, and for the scene target the copy
    // of its edges and its stretch into the window, each a step of its own.
    static constexpr int kMeshJobs = 2 * MeshPass::kVariants, kWaterJobs = 4, kUiJobs = UiPass::kFamilies;
    static constexpr int kJobsPerTarget = kMeshJobs + kWaterJobs + 1 + kUiJobs + 2;
    int warmJob_ = 0;
    bool warmedTarget_ = false;               // the warm-up went through the scene target too
    GLsizei areaWidth_ = 1, areaHeight_ = 1;  // the game area of the last frame
    float waveSeconds_ = 0.0f;
    static constexpr int kMostFramesWaitedForBaking = 60;
    int framesWaitedForBaking_ = 0;
};

}  // namespace frontend
