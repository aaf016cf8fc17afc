/*
 * Keeps a scene's objects and lists which of their components a frame has to visit. While a
 * builder fills the scene, objects and components are only recorded; goLive then wakes the tree
 * from its roots. From there on, showing or enabling a component enters it in lists sorted by
 * creation order, and hiding or disabling takes it out. The start phase walks the full list,
 * update and lateUpdate the shorter ones. Destruction is queued by scheduleDestroy and carried out
 * by flushDestroyed once the frame's walks are over.
 */
#include "platform/engine/Scene.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace platform {

Scene::Scene(Engine& engine, int buildIndex) : engine_(engine), buildIndex_(buildIndex) {
    enabled_.reserve(1024);
    updating_.reserve(256);
    lateUpdating_.reserve(256);
    pendingDestroy_.reserve(64);
    doomed_.reserve(256);
}

Scene::~Scene() {
    // Components go first so nothing they hold outlives the objects they point at.
    for (auto& object : objects_) object->components_.clear();
}

SceneObject& Scene::create(std::string name, SceneObject* parent) {
    objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    SceneObject& object = *objects_.back();
    if (parent) {
        object.parent_ = parent;
        parent->children_.push_back(&object);
        // Set directly because the new object has no components whose hooks would have to run;
        // under a hidden parent it begins hidden.
        object.activeInHierarchy_ = parent->activeInHierarchy_;
    }
    return object;
}

// A linear search that also finds hidden objects; of several with the same name, the one created
// first wins.
SceneObject* Scene::find(std::string_view name) const {
    for (const auto& object : objects_) {
        if (object->name() == name) return object.get();
    }
    return nullptr;
}

std::vector<SceneObject*> Scene::roots() const {
    std::vector<SceneObject*> result;
    for (const auto& object : objects_) {
        if (!object->parent()) result.push_back(object.get());
    }
    return result;
}

Texture& Scene::createTexture(std::string name, glm::vec3 color, std::string pattern) {
    auto texture = std::make_unique<Texture>();
    texture->id = static_cast<int>(textures_.size());
    texture->name = std::move(name);
    texture->color = color;
    texture->pattern = std::move(pattern);
    textures_.push_back(std::move(texture));
    return *textures_.back();
}

Material& Scene::createMaterial(std::string name, const Texture* mainTexture) {
    auto material = std::make_unique<Material>();
    material->name = std::move(name);
    material->mainTexture = mainTexture;
    materials_.push_back(std::move(material));
    return *materials_.back();
}

void Scene::registerComponent(Component& component) {
    component.order_ = nextOrder_++;
    ++componentCount_;
}

void Scene::goLive() {
    // Set before the walk, so a component that an awake() adds to a visible object wakes at once
    // in attach.
    live_ = true;
    for (const auto& object : objects_) {
        if (!object->parent()) activateTree(*object);
    }
}

void Scene::activateTree(SceneObject& object) {
    if (!object.activeInHierarchy()) return;
    // Indexed, with the size read again each turn, because a hook may add components or children
    // and so move the vector's storage.
    for (std::size_t i = 0; i < object.components_.size(); ++i) object.components_[i]->runAwakeAndEnable();
    for (std::size_t i = 0; i < object.children_.size(); ++i) activateTree(*object.children_[i]);
}

void Scene::listActive(Component& component) {
    if (!component.started_) ++unstartedActive_;
    enabled_.insert(component, component.order_);
    if (component.updates_) updating_.insert(component, component.order_);
    if (component.lateUpdates_) lateUpdating_.insert(component, component.order_);
}

void Scene::unlistActive(Component& component) {
    // Must mirror listActive, or the start phase miscounts. The lists need no check of the hook
    // flags, since erasing a component that isn't listed does nothing.
    if (!component.started_) --unstartedActive_;
    enabled_.erase(component, component.order_);
    updating_.erase(component, component.order_);
    lateUpdating_.erase(component, component.order_);
}

// Repeated while a pass starts something: a start() may show objects whose components are
// listed before the pass's position.
void Scene::runStartPhase() {
    bool startedAny = true;
    // If the component with order 9 shows one with order 4, the walk is already past it; the count
    // stays at 1 and a second pass starts it.
    while (unstartedActive_ > 0 && startedAny) {
        startedAny = false;
        enabled_.walk([&](Component& c) {
            if (c.started_) return;
            // Marked and counted off before the call, so a start() that hides its own object isn't
            // subtracted again in unlistActive.
            c.started_ = true;
            --unstartedActive_;
            startedAny = true;
            c.start();
        });
    }
}

void Scene::runUpdate() {
    updating_.walk([](Component& c) {
        // A component enabled after the start phase is already listed, but waits here until it has
        // started.
        if (c.started_) c.update();
    });
}

void Scene::runLateUpdate() {
    lateUpdating_.walk([](Component& c) {
        if (c.started_) c.lateUpdate();
    });
}

void Scene::scheduleDestroy(SceneObject& object) { pendingDestroy_.push_back(&object); }

// Runs between phases, so no walk is under way. A destroyed object's subtree is marked
// with destroyPending_, which is how the sweeps below know it without a set.
void Scene::flushDestroyed() {
    if (pendingDestroy_.empty()) return;
    doomed_.clear();
    for (SceneObject* object : pendingDestroy_) object->collectSubtree(doomed_);
    pendingDestroy_.clear();
    // Marked before any hook runs, so a destroy() that an onDisable calls on one of these objects
    // returns without queueing it again.
    for (SceneObject* object : doomed_) object->destroyPending_ = true;
    for (SceneObject* object : doomed_) {
        for (auto& component : object->components_) {
            if (component->enableCalled_) {
                component->markDisabled();
                component->onDisable();
            }
            engine_.scheduler().forget(*component);
            --componentCount_;
        }
    }
    // An onDisable above may have shown a doomed object again: its components leave anyway.
    for (SceneObject* object : doomed_) {
        for (auto& component : object->components_) {
            if (!component->enableCalled_) continue;
            component->enableCalled_ = false;
            unlistActive(*component);
        }
    }
    for (SceneObject* object : doomed_) {
        // Only the top of a doomed subtree needs unlinking: with B under A and C under B,
        // destroying B removes it from A's children, while C goes with B.
        if (object->parent_ && !object->parent_->destroyPending_) std::erase(object->parent_->children_, object);
    }
    doomed_.clear();
    std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) { return o->destroyPending_; });
}

}  // namespace platform
