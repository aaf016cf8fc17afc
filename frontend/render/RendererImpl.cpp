#include "frontend/render/RendererImpl.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "frontend/render/FirstFramePrefetch.h"
#include "frontend/render/MeshLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/widgets/Camera.h"
#include "platform/widgets/MeshRenderer.h"

namespace frontend {
namespace {

constexpr const char* kFontPath = JETSKI_FONT_PATH;

// Prefers the main camera, then the first enabled camera on an active object. The result is null
// only if the scene has no main camera and no other usable one; callers then fall back to fixed
// values.
const platform::Camera* activeCamera(const platform::Scene& scene) {
    const platform::Camera* main = scene.mainCamera();
    if (main && main->isActiveAndEnabled()) return main;
    for (const auto& object : scene.objects()) {
        if (!object->activeInHierarchy()) continue;
        const auto* camera = object->getComponent<platform::Camera>();
        if (camera && camera->enabled()) return camera;
    }
    return main;  // hidden, but better than nothing
}

// A point is in view when its clip x, y and z lie between -w and w, so each plane is the w row
// plus or minus another row. Dividing by the length of the normal makes a plane's dot product with
// a point a signed distance in world units, positive on the inside.
void extractFrustum(FrameView& view) {
    const glm::mat4 m = glm::transpose(view.viewProjection);  // rows as columns
    view.frustum = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    for (glm::vec4& plane : view.frustum) plane /= glm::length(glm::vec3(plane));
}

}  // namespace

bool RendererImpl::init(std::string* error, FirstFramePrefetch* prefetch) {
    // The version comes as ten times the major number plus the minor, so 3.3 is 33, and the
    // message below turns 21 into "2.1".
    if (!epoxy_is_desktop_gl() || epoxy_gl_version() < 33) {
        if (error)
            *error = "OpenGL 3.3 core is needed, the context offers " + std::to_string(epoxy_gl_version() / 10) + "." +
                     std::to_string(epoxy_gl_version() % 10);
        return false;
    }
    // Sky and water take nothing from a prefetch still at work (the water's noise is made once,
    // by whichever thread asks first), so they go first; meshes and interface wait for it.
    textures_.init();
    sceneTarget_.init(gl_);
    if (!sky_.init(error) || !water_.init(error)) return false;
    // The wait must come before patterns() and glyphs() are read, since the prefetch may still be
    // filling them.
    if (prefetch) {
        prefetch->wait();
        textures_.adopt(prefetch->patterns());
    }
    if (!meshes_.init(error) || !ui_.init(kFontPath, error, prefetch ? &prefetch->glyphs() : nullptr)) return false;
    // Set only after every part has started, so a failed init leaves render doing nothing rather
    // than drawing with half the parts.
    ready_ = true;
    return true;
}

void RendererImpl::setSettings(const RenderSettings& settings) {
    settings_ = settings;
    settings_.sceneScale = glm::clamp(settings.sceneScale, RenderSettings::kMinSceneScale, 1.0f);
    ui_.setPlainInsides(settings.uiPlainInsides);
    meshes_.setDeepGroundAtCorners(settings.deepGroundAtCorners);
}

void RendererImpl::sceneLoaded(platform::Scene& scene, bool visibleOnly) {
    restDone_ = visibleOnly ? 0 : kRestSteps;
    meshes_.forgetScene();
    ui_.forgetScene();
    wakes_.clear();
    prepare(scene, visibleOnly);
}

void RendererImpl::sceneLoadedInPlay(platform::Scene& scene) {
    meshes_.forgetScene();
    ui_.forgetScene();
    wakes_.clear();
    meshes_.holdBaking();
    prepare(scene, false);
    targetNeedsWarming_ = false;
    framesWaitedForBaking_ = 0;
    restDone_ = ready_ ? kBakeShown : kRestSteps;
}

void RendererImpl::prepare(const platform::Scene& scene, bool visibleOnly) {
    if (!ready_) return;
    meshes_.prepare(scene, visibleOnly);
    if (!visibleOnly) {
        // The scene's programs are all built now: the next frame warms the scene target for
        // them (the game's first frame, drawn before this, is spared it), unless a warm-up did.
        targetNeedsWarming_ = !warmedTarget_;
        restDone_ = kRestSteps;
        ui_.buildAllPrograms();
        meshes_.buildAllPrograms();
        water_.buildAllPrograms();
        for (const auto& material : scene.materials()) {
            if (material->mainTexture) textures_.get(*material->mainTexture);
        }
        return;
    }
    for (const auto& object : scene.objects()) {
        if (!object->activeInHierarchy()) continue;
        const auto* renderer = object->getComponent<platform::MeshRenderer>();
        if (renderer && renderer->enabled() && renderer->material && renderer->material->mainTexture)
            textures_.get(*renderer->material->mainTexture);
    }
}

// The rest in steps, one a frame, each well under a frame of its own: the programs (the
// interface's and the meshes' one by one, the water's), then the meshes the scene names,
// uploaded together once they are generated (the session generates them meanwhile on another
// thread; a step that finds one missing makes it itself and leaves the upload to a later
// step) with the still scenery's baking started on a thread, then the baking's upload and the
// warm-up of every program and state a race draws with.
bool RendererImpl::prepareSome(const platform::Scene& scene) {
    if (!ready_ || restDone_ >= kRestSteps) return true;
    // A frame that drew something new to the driver paid for building its code: no step
    // after it, so that no frame pays for that and a step's work (or the next new one) both.
    if (restDone_ < kBakeShown && gl_.draws().firstDraws() > 0) return false;
    // The frame drawn so far goes to the rasteriser's threads now, not at the swap: the step
    // runs on this thread meanwhile.
    glFlush();
    switch (restDone_) {
        case kSceneTarget:
            // The game's first frame, at full scale, leaves the scaled scene's target to this step:
            // the driver clears all the memory it allocates.
            if (settings_.scaleMayChange && areaSize_.x > 0) sceneTarget_.reserve(areaSize_.x, areaSize_.y);
            break;
        case kUiPrograms:
            // One program a frame: the driver compiles each at its first draw, in the frame after.
            if (ui_.buildNextProgram()) return false;
            break;
        case kMeshPrograms:
            if (meshes_.buildNextProgram()) return false;
            // All built, a frame could bake the still scenery it shows there and then: it is
            // left to the meshes' step, which bakes it on a thread.
            meshes_.holdBaking();
            break;
        case kWaterAndTextures:
            if (water_.buildNextProgram()) return false;
            for (const auto& material : scene.materials()) {
                if (material->mainTexture) textures_.get(*material->mainTexture);
            }
            break;
        case kSceneMeshes:
            for (const auto& object : scene.objects()) {
                const auto* renderer = object->getComponent<platform::MeshRenderer>();
                if (renderer && knownMesh(renderer->mesh) && !meshGenerated(renderer->mesh)) {
                    sharedMesh(renderer->mesh);
                    return false;
                }
            }
            meshes_.prepare(scene, false);
            meshes_.bakeShown(scene);
            break;
        case kWarmUp:
            if (!meshes_.bakedShown()) return false;  // the baking's thread is still at it
            if (warmNext()) return false;
            // Every program is built; a target the warm-up left out is warmed by the next frame.
            targetNeedsWarming_ = !warmedTarget_;
            restDone_ = kRestSteps;
            return true;
        case kBakeShown:
            // Once a frame has shown still scenery; a scene that shows none for a second bakes
            // all the same, so the target is still warmed and a piece shown later is baked.
            if (!meshes_.waitsForBaking() && ++framesWaitedForBaking_ < kMostFramesWaitedForBaking) return false;
            framesWaitedForBaking_ = 0;
            meshes_.bakeShown(scene);
            break;
        case kUploadBaked:
            if (!meshes_.bakedShown()) return false;  // its thread is still at it
            break;
        default:
            targetNeedsWarming_ = !warmedTarget_;
            break;
    }
    return ++restDone_ >= kRestSteps;
}

// Without a camera the view stands 4 units up and 10 back, tilted 15 degrees down towards +Z.
void RendererImpl::setCamera(const platform::Scene& scene, const UiViewport& viewport, FrameView& view) const {
    const platform::Camera* camera = activeCamera(scene);
    float fov = 60.0f, nearClip = 0.3f, farClip = 2000.0f;
    glm::vec3 position{0.0f, 4.0f, -10.0f};
    glm::quat rotation = glm::angleAxis(glm::radians(15.0f), glm::vec3(1, 0, 0));
    if (camera) {
        fov = camera->fieldOfView;
        nearClip = camera->nearClip;
        farClip = camera->farClip;
        position = camera->transform().position();
        rotation = camera->transform().rotation();
    }
    fov = glm::clamp(fov, 1.0f, 170.0f);
    // Near is settled before far, which depends on it: 0 and 0 become 0.01 and 1.01. The
    // projection divides by their difference and needs a near plane above zero.
    nearClip = glm::max(nearClip, 0.01f);
    farClip = glm::max(farClip, nearClip + 1.0f);
    // The world is left-handed (+Z ahead, +X right); GL looks down -Z. Flipping z keeps +X on
    // the right of the screen for a camera looking along +Z.
    view.view = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::mat4_cast(glm::conjugate(rotation)) *
                glm::translate(glm::mat4(1.0f), -position);
    // The aspect ratio is that of the game area, not the window, so bars at the edges do not
    // distort the picture.
    view.projection =
        glm::perspective(glm::radians(fov), viewport.area.width / viewport.area.height, nearClip, farClip);
    view.viewProjection = view.projection * view.view;
    view.cameraPosition = position;
    extractFrustum(view);
}

int RendererImpl::drawScene(const FrameView& view, bool drawSky) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // our meshes wind counter-clockwise in a left-handed world
    int calls = settings_.meshes ? meshes_.draw(view) : 0;
    if (flushEachPass_) glFlush();
    if (view.hasWater && settings_.water) calls += water_.draw(view, wakes_, settings_.waterByCells);
    if (flushEachPass_) glFlush();
    if (drawSky && settings_.sky) calls += sky_.draw(view);
    if (settings_.meshes) calls += meshes_.drawTranslucent(view);
    return calls;
}

// The first frame drawn into the scene target makes the driver build its programs again for
// that target's pixel format, a stall of several frames' length; so while the scale may change
// the scene is drawn into it once over a few pixels, in the first frame after the scene's
// programs are all built (never the game's very first frame), and the frame that lowers the
// scale later costs what a frame at that scale costs.
void RendererImpl::warmSceneTarget(const FrameView& view, bool drawSky, GLuint window, GLint ax, GLint ay, GLsizei aw,
                                   GLsizei ah) {
    constexpr GLsizei kPixels = 4;
    constexpr float kScale = 0.9f;  // any scale below 1: the stretch filters like every other
    const auto sw = std::max(static_cast<GLsizei>(std::ceil(static_cast<float>(aw) * kScale)), 1);
    const auto sh = std::max(static_cast<GLsizei>(std::ceil(static_cast<float>(ah) * kScale)), 1);
    sceneTarget_.bind(sw, sh);
    glScissor(0, 0, kPixels, kPixels);
    glEnable(GL_SCISSOR_TEST);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawScene(view, drawSky);
    glDisable(GL_SCISSOR_TEST);
    sceneTarget_.sealEdges();
    glScissor(ax, ay, kPixels, kPixels);  // the area is cleared and drawn over right after
    glEnable(GL_SCISSOR_TEST);
    sceneTarget_.resolveInto(window, ax, ay, aw, ah);
    glDisable(GL_SCISSOR_TEST);
    targetNeedsWarming_ = false;
}

namespace {

// A camera at the water looking along it, so the sky and the water are in view.
FrameView warmView(bool lamp, GLsizei width, GLsizei height, float waveSeconds) {
    FrameView view;
    view.cameraPosition = {0.0f, 2.0f, 0.0f};
    view.view = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) *
                glm::translate(glm::mat4(1.0f), -view.cameraPosition);
    view.projection =
        glm::perspective(glm::radians(60.0f), static_cast<float>(width) / static_cast<float>(height), 0.3f, 2000.0f);
    view.viewProjection = view.projection * view.view;
    extractFrustum(view);
    view.lighting = lightingFor(lamp ? Environment::Cave : Environment::Sea, glm::vec3(0.5f, 0.7f, 0.9f));
    view.lampPosition = view.cameraPosition;
    view.hasWater = true;
    view.waveSeconds = waveSeconds;
    return view;
}

// Not a pixel: the driver builds its code for the draw's state when the draw is made, and the
// scissor drops every triangle after that. So the warm-up can follow a frame before its swap,
// while the rasteriser's threads fill that frame's pixels.
constexpr GLsizei kWarmPixels = 0;

}  // namespace

void RendererImpl::warmJob(int job, GLuint window) {
    const bool target = job >= kJobsPerTarget;
    const int j = job % kJobsPerTarget;
    if (target) {
        // Any scale below 1: the stretch filters as it does at every lower scale.
        const auto sw = std::max(static_cast<GLsizei>(std::ceil(static_cast<float>(areaWidth_) * 0.9f)), 1);
        const auto sh = std::max(static_cast<GLsizei>(std::ceil(static_cast<float>(areaHeight_) * 0.9f)), 1);
        sceneTarget_.reserve(areaWidth_, areaHeight_);
        sceneTarget_.bind(sw, sh);
        glScissor(0, 0, kWarmPixels, kWarmPixels);
        if (j == kJobsPerTarget - 2) {
            sceneTarget_.sealEdges();
            return;
        }
        if (j == kJobsPerTarget - 1) {
            sceneTarget_.resolveInto(window, 0, 0, areaWidth_, areaHeight_);
            return;
        }
    } else {
        if (j >= kJobsPerTarget - 2) return;  // the window has no stretch
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, window);
        glViewport(0, 0, areaWidth_, areaHeight_);
        glScissor(0, 0, kWarmPixels, kWarmPixels);
    }
    if (j < kMeshJobs) {
        const int variant = j % MeshPass::kVariants;
        const bool translucent = j >= MeshPass::kVariants;
        if (translucent && (variant & MeshPass::kBaked)) return;  // baked scenery is opaque
        meshes_.warm(variant, translucent,
                     warmView((variant & MeshPass::kLamp) != 0, areaWidth_, areaHeight_, waveSeconds_));
        return;
    }
    if (j < kMeshJobs + kWaterJobs) {
        const int water = j - kMeshJobs;
        // Without the wakes' cells the whole grid reads their map; with them, the cells they
        // do not reach draw without it.
        water_.draw(warmView((water & 1) != 0, areaWidth_, areaHeight_, waveSeconds_), wakes_, (water & 2) != 0);
        return;
    }
    if (j == kMeshJobs + kWaterJobs) {
        sky_.draw(warmView(false, areaWidth_, areaHeight_, waveSeconds_));
        return;
    }
    if (!target) ui_.warm(j - kMeshJobs - kWaterJobs - 1);  // the interface goes into the window only
}

bool RendererImpl::warmNext() {
    const int jobs = (settings_.scaleMayChange ? 2 : 1) * kJobsPerTarget;
    if (warmJob_ >= jobs) return false;
    GLint window = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &window);
    // The state the scene's passes start from.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glEnable(GL_SCISSOR_TEST);
    // Jobs whose combination was drawn before cost next to nothing: on to the next one until
    // one is new to the driver, or is the scene target's edge copy or stretch: the copy is a
    // blit the record does not see, and each of the two takes a frame of its own.
    const int before = gl_.draws().combinations();
    while (warmJob_ < jobs) {
        const int job = warmJob_++;
        const bool stretch = job % kJobsPerTarget >= kJobsPerTarget - 2 && job >= kJobsPerTarget;
        warmJob(job, static_cast<GLuint>(window));
        if (stretch || gl_.draws().combinations() != before) break;
    }
    if (warmJob_ >= 2 * kJobsPerTarget) warmedTarget_ = true;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(window));
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    glUseProgram(0);
    return warmJob_ < jobs;
}

void RendererImpl::render(platform::Scene& scene, int width, int height, const Overlay& overlay) {
    stats_.drawCalls = 0;
    stats_.glObjectsCreatedLastFrame = 0;
    stats_.firstDraws = 0;
    if (!ready_ || width <= 0 || height <= 0) return;
    gl_.draws().beginFrame();
    const std::int64_t createdBefore = gl_.createdTotal();

    layout_.build(scene, width, height);
    if (settings_.ui && settings_.opaqueCover)
        cover_.collect(layout_, overlay, width, height);
    else
        cover_.clear();
    const UiViewport& viewport = layout_.viewport();
    FrameView view;
    setCamera(scene, viewport, view);
    const platform::Time& time = scene.engine().time();
    view.waveSeconds = static_cast<float>(time.unscaledTime());
    view.sceneSeconds = static_cast<float>(time.time());

    SceneFindings findings;
    wakes_.beginFrame(time.time());
    meshes_.collect(scene, view, wakes_, findings);
    wakes_.endFrame();
    const platform::Camera* camera = activeCamera(scene);
    view.lighting = lightingFor(findings.environment, camera ? camera->clearColor : glm::vec3(0.5f, 0.7f, 0.9f));
    view.hasWater = findings.water || findings.environment != Environment::None;
    view.waterLevel = findings.water ? findings.waterLevel : 0.0f;
    const bool drawSky = view.lighting.drawSky && (findings.sky || findings.environment == Environment::Forest ||
                                                   findings.environment == Environment::Sea);
    // exp(-x^2) is below 1% from x = 2.15: the fog colour, which is also what the area is cleared to.
    if (!drawSky && view.lighting.fogDensity > 0.0f) view.hiddenBeyond = 2.15f / view.lighting.fogDensity;
    // The lamp hangs above and just behind the rider, so the side the camera sees is lit.
    view.lampPosition = findings.hasBoat
                            ? findings.boatPosition + glm::vec3(0.0f, 5.0f, 0.0f) - findings.boatForward * 3.0f
                            : view.cameraPosition;

    // Bars outside the game area, then the area itself.
    GLint windowFramebuffer = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &windowFramebuffer);
    if (view.hasWater && settings_.water) water_.prepare(view, static_cast<GLuint>(windowFramebuffer));
    const ScreenRect& area = viewport.area;
    const auto ax = static_cast<GLint>(area.x),
               ay = static_cast<GLint>(static_cast<float>(height) - area.y - area.height);
    const auto aw = static_cast<GLsizei>(area.width), ah = static_cast<GLsizei>(area.height);
    areaWidth_ = std::max(aw, 1);
    areaHeight_ = std::max(ah, 1);
    waveSeconds_ = view.waveSeconds;
    const bool bars = ax > 0 || ay > 0 || aw < width || ah < height;
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClearDepth(1.0);
    glDepthMask(GL_TRUE);
    glClear(bars ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_DEPTH_BUFFER_BIT);  // the area is cleared below
    // Below full resolution the scene goes into the corner of its own target, stretched over
    // the area afterwards; the interface is drawn sharp on top either way. While the scale
    // follows the frame rate the target is kept at the area's full size from the first step
    // after the game's first frame on (prepareSome).
    const bool scaled = settings_.sceneScale < 1.0f;
    GLsizei sceneWidth = aw, sceneHeight = ah;
    areaSize_ = {aw, ah};
    if (scaled || (settings_.scaleMayChange && restDone_ != kSceneTarget)) sceneTarget_.reserve(aw, ah);
    if (settings_.scaleMayChange && !scaled && targetNeedsWarming_)
        warmSceneTarget(view, drawSky, static_cast<GLuint>(windowFramebuffer), ax, ay, aw, ah);
    if (scaled) {
        const auto sw = static_cast<GLsizei>(std::ceil(static_cast<float>(aw) * settings_.sceneScale));
        const auto sh = static_cast<GLsizei>(std::ceil(static_cast<float>(ah) * settings_.sceneScale));
        sceneWidth = std::max(sw, 1);
        sceneHeight = std::max(sh, 1);
        sceneTarget_.bind(sceneWidth, sceneHeight);
        glScissor(0, 0, sceneWidth, sceneHeight);  // what is cleared: the corner drawn
        targetNeedsWarming_ = false;               // drawing it did that
    } else {
        glViewport(ax, ay, aw, ah);
        glScissor(ax, ay, aw, ah);
    }
    glEnable(GL_SCISSOR_TEST);
    const glm::vec3 background = view.lighting.fogColor;
    glClearColor(background.r, background.g, background.b, 1.0f);
    glClear(scaled ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT);
    // Where the interface paints over everything, the scene is never shaded.
    stats_.coverPixels = 0;
    if (!cover_.rects().empty()) {
        stats_.coverPixels = cover_.write(height, ax, ay, aw, ah, scaled, sceneWidth, sceneHeight);
        if (scaled)
            glScissor(0, 0, sceneWidth, sceneHeight);
        else
            glScissor(ax, ay, aw, ah);
    }
    // The renderer's first frame (the game's) has the driver build its code for every program
    // at its first draw, on this thread. Each pass is handed to the driver's rasteriser threads
    // as soon as it is drawn (a flush), so its pixels are filled while the next pass's code is
    // built; without, the water's first draw stood still until the clears and the meshes were
    // filled (5 to 10 ms measured under Xvfb), and the rest was filled at the swap. Later frames
    // build nothing and hand the frame over once, at the swap.
    flushEachPass_ = !drewAFrame_;
    drewAFrame_ = true;
    if (flushEachPass_) glFlush();
    int calls = drawScene(view, drawSky);
    if (flushEachPass_) glFlush();
    flushEachPass_ = false;
    if (scaled) {
        glDisable(GL_SCISSOR_TEST);
        sceneTarget_.sealEdges();
        sceneTarget_.resolveInto(static_cast<GLuint>(windowFramebuffer), ax, ay, aw, ah);
    }

    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    const int layoutsBefore = ui_.textRebuilds();
    if (settings_.ui) calls += ui_.draw(layout_, overlay, width, height, view.waveSeconds);
    stats_.textLayouts = ui_.textRebuilds() - layoutsBefore;
    glDisable(GL_CULL_FACE);
    glUseProgram(0);

    stats_.drawCalls = calls;
    stats_.instancesDrawn = meshes_.instanceCount();
    stats_.meshVertices = meshes_.verticesSent();
    stats_.meshProgramChanges = meshes_.programChanges();
    stats_.meshTextureChanges = meshes_.textureChanges();
    stats_.meshUniformChanges = meshes_.uniformChanges();
    stats_.unknownMeshObjects = findings.unknownMeshes;
    stats_.uiQuads = ui_.quadCount();
    stats_.coverRects = static_cast<int>(cover_.rects().size());
    stats_.unknownSprites = ui_.unknownSprites();
    stats_.glObjectsCreatedLastFrame = static_cast<int>(gl_.createdTotal() - createdBefore);
    stats_.glObjectsCreatedTotal = gl_.createdTotal();
    stats_.sceneTargetStorageChanges = sceneTarget_.storageChanges();
    stats_.firstDraws = gl_.draws().firstDraws();
    stats_.drawCombinations = gl_.draws().combinations();
}

}  // namespace frontend
