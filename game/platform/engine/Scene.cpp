#include "game/platform/engine/Scene.h"

#include <algorithm>
#include <unordered_set>

#include "game/platform/engine/Engine.h"

namespace platform {

Scene::Scene(Engine& engine, int buildIndex) : engine_(engine), buildIndex_(buildIndex) {
    components_.reserve(1024);
    pendingDestroy_.reserve(64);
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
        object.activeInHierarchy_ = parent->activeInHierarchy_;
    }
    return object;
}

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
    components_.push_back(&component);
    ++unstarted_;
}

void Scene::goLive() {
    live_ = true;
    for (SceneObject* root : roots()) activateTree(*root);
}

void Scene::activateTree(SceneObject& object) {
    if (!object.activeInHierarchy()) return;
    for (std::size_t i = 0; i < object.components_.size(); ++i) object.components_[i]->runAwakeAndEnable();
    for (std::size_t i = 0; i < object.children_.size(); ++i) activateTree(*object.children_[i]);
}

void Scene::runStartPhase() {
    bool startedAny = true;
    while (unstarted_ > 0 && startedAny) {
        startedAny = false;
        for (std::size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i];
            if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
            c->started_ = true;
            --unstarted_;
            startedAny = true;
            c->start();
        }
    }
}

void Scene::runUpdate() {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c && c->started_ && c->isActiveAndEnabled()) c->update();
    }
}

void Scene::runLateUpdate() {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c && c->started_ && c->isActiveAndEnabled()) c->lateUpdate();
    }
}

void Scene::scheduleDestroy(SceneObject& object) { pendingDestroy_.push_back(&object); }

void Scene::flushDestroyed() {
    if (pendingDestroy_.empty()) return;
    std::vector<SceneObject*> doomed;
    for (SceneObject* object : pendingDestroy_) object->collectSubtree(doomed);
    pendingDestroy_.clear();
    std::unordered_set<SceneObject*> doomedSet(doomed.begin(), doomed.end());
    std::unordered_set<Component*> doomedComponents;
    for (SceneObject* object : doomed) {
        for (auto& component : object->components_) {
            if (component->enableCalled_) {
                component->enableCalled_ = false;
                component->onDisable();
            }
            engine_.scheduler().forget(*component);
            if (!component->started_) --unstarted_;
            doomedComponents.insert(component.get());
        }
    }
    std::erase_if(components_, [&](Component* c) { return doomedComponents.count(c) > 0; });
    for (SceneObject* object : doomed) {
        if (object->parent_ && !doomedSet.count(object->parent_)) std::erase(object->parent_->children_, object);
    }
    std::erase_if(objects_, [&](const std::unique_ptr<SceneObject>& o) { return doomedSet.count(o.get()) > 0; });
}

}  // namespace platform
