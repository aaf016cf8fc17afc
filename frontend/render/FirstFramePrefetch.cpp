/*
 * Walks the scene on thread_ and leaves its results in glyphs_, patterns_ and the process's mesh
 * cache. run() goes through the active objects first and the labels last, so a font that fails to
 * open costs just the glyphs. No lock guards the two members: other threads may touch them once
 * wait() has returned.
 */
#include "frontend/render/FirstFramePrefetch.h"

#include "frontend/render/MeshLibrary.h"
#include "frontend/render/TextLayout.h"
#include "frontend/render/TextureCache.h"
#include "frontend/render/UiLayout.h"
#include "frontend/render/WaterPass.h"
#include "platform/engine/Material.h"
#include "platform/engine/Scene.h"
#include "platform/widgets/MeshRenderer.h"

namespace frontend {

// thread_ is declared last, so the members run() uses are built before it starts. The scene is
// captured by reference and must outlive the thread.
FirstFramePrefetch::FirstFramePrefetch(const platform::Scene& scene, glm::ivec2 drawable, std::string fontPath)
    : fontPath_(std::move(fontPath)), thread_([this, &scene, drawable] { run(scene, drawable); }) {}

// Destroying a thread that is still joinable would call std::terminate.
FirstFramePrefetch::~FirstFramePrefetch() { wait(); }

void FirstFramePrefetch::wait() {
    // After the first join this is false, so repeated calls do nothing.
    if (thread_.joinable()) thread_.join();
}

void FirstFramePrefetch::run(const platform::Scene& scene, glm::ivec2 drawable) {
    for (const auto& object : scene.objects()) {
        if (!object->activeInHierarchy()) continue;
        const auto* renderer = object->getComponent<platform::MeshRenderer>();
        if (!renderer || !renderer->enabled()) continue;
        const std::string_view id = canonicalMeshId(renderer->mesh);
        // Ids missing from meshIds() are skipped; sharedMesh() is called for its caching, its
        // result unused.
        for (const std::string& known : meshIds()) {
            if (known == id) sharedMesh(id);
        }
        const platform::Texture* texture = renderer->material ? renderer->material->mainTexture : nullptr;
        if (texture) {
            std::string key = TextureCache::lookKey(texture->color, texture->pattern);
            // Looked up first, so objects sharing a colour and pattern draw the image once.
            if (!patterns_.contains(key))
                patterns_.emplace(std::move(key),
                                  makePatternImage(texture->color, texture->pattern, TextureCache::kSize));
        }
    }
    sharedMesh(kUnknownMesh);  // the renderer always has the stand-in
    tilingNoise();

    // The labels exactly as the interface pass lays them out, at the expected window size.
    std::string error;
    if (!glyphs_.openFonts(fontPath_, &error)) return;  // init says so again, with the context
    UiLayout layout;
    layout.build(scene, drawable.x, drawable.y);
    // Overwritten label by label and then dropped: what lasts is the glyphs that layoutText()
    // makes glyphs_ render.
    TextBlock block;
    const float scale = layout.viewport().scale;
    for (const UiElement& e : layout.elements()) {
        if (!e.text || e.text->text().empty() || e.rect.width <= 0.0f) continue;
        layoutText(glyphs_, e.text->text(), e.text->fontSize * e.scale * scale, {e.rect.width, e.rect.height},
                   e.text->align, block);
    }
}

}  // namespace frontend
