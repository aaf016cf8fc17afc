/*
 * Forwards the public renderer's calls to the RendererImpl it owns, so Renderer.h needs only a
 * forward declaration of the class that does the work.
 */
#include "frontend/render/Renderer.h"

#include "frontend/render/RendererImpl.h"

namespace frontend {

Renderer::Renderer() : impl_(std::make_unique<RendererImpl>()) {}
// Defaulted here, not in the header: unique_ptr can only delete RendererImpl where its type is
// complete.
Renderer::~Renderer() = default;

bool Renderer::init(std::string* error, FirstFramePrefetch* prefetch) { return impl_->init(error, prefetch); }
void Renderer::sceneLoaded(platform::Scene& scene, bool visibleOnly) { impl_->sceneLoaded(scene, visibleOnly); }
void Renderer::sceneLoadedInPlay(platform::Scene& scene) { impl_->sceneLoadedInPlay(scene); }
// False means not only what is visible; once init has succeeded this also marks every step done,
// so prepareSome then returns true at once.
void Renderer::prepareRest(platform::Scene& scene) { impl_->prepare(scene, false); }
bool Renderer::prepareSome(platform::Scene& scene) { return impl_->prepareSome(scene); }
void Renderer::render(platform::Scene& scene, int drawableWidth, int drawableHeight, const Overlay& overlay) {
    impl_->render(scene, drawableWidth, drawableHeight, overlay);
}
RenderStats Renderer::stats() const { return impl_->stats(); }
void Renderer::setSettings(const RenderSettings& settings) { impl_->setSettings(settings); }

}  // namespace frontend
