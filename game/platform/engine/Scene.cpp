#include "game/platform/engine/Scene.h"

#include <algorithm>

#include "game/platform/engine/Engine.h"

namespace platform {

Scene::Scene(Engine& engine, int buildIndex) : engine_(engine), buildIndex_(buildIndex) {
    active_.reserve(1024);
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
        // Only the effective state is inherited: under a hidden parent the new object keeps its
        // own active flag and appears once the parent is shown.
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
    // Taken before the push, so it equals the index: the first texture gets 0, the second 1.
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
    // Set before the hooks, so a component that one of them attaches to a shown object is woken by
    // attach.
    live_ = true;
    for (const auto& object : objects_) {
        if (!object->parent()) activateTree(*object);
    }
}

void Scene::activateTree(SceneObject& object) {
    if (!object.activeInHierarchy()) return;
    // Indexed, with the size read again each turn, because a hook may append components or
    // children and reallocate the vector.
    for (std::size_t i = 0; i < object.components_.size(); ++i) object.components_[i]->runAwakeAndEnable();
    for (std::size_t i = 0; i < object.children_.size(); ++i) activateTree(*object.children_[i]);
}

namespace {
bool orderBefore(const auto& entry, std::uint32_t order) { return entry.order < order; }
}  // namespace

// Most components are listed as they are created, at the end; a component shown again goes
// back to its place. An entry landing at or before the one a phase is at shifts that phase
// on with it, so the phase neither repeats nor skips a component: it reaches the newcomer
// only if it comes later in creation order, as a walk over every component would.
void Scene::listActive(Component& component) {
    if (!component.started_) ++unstartedActive_;
    auto at = std::lower_bound(active_.begin(), active_.end(), component.order_, orderBefore<ActiveEntry>);
    if (at != active_.end() && at->order == component.order_) {
        at->component = &component;  // back into its own hole
        --holes_;
        return;
    }
    const auto index = static_cast<std::size_t>(at - active_.begin());
    active_.insert(at, ActiveEntry{component.order_, &component});
    if (walking_ != kNotWalking && index <= walking_) ++walking_;
}

void Scene::unlistActive(Component& component) {
    if (!component.started_) --unstartedActive_;
    auto at = std::lower_bound(active_.begin(), active_.end(), component.order_, orderBefore<ActiveEntry>);
    if (at == active_.end() || at->component != &component) return;
    at->component = nullptr;
    ++holes_;  // closed at the end of the next walk
}

void Scene::closeHoles() {
    if (holes_ == 0) return;
    std::erase_if(active_, [](const ActiveEntry& entry) { return entry.component == nullptr; });
    holes_ = 0;
}

template <class Visit>
void Scene::walkActive(Visit visit) {
    for (walking_ = 0; walking_ < active_.size(); ++walking_) {
        if (Component* c = active_[walking_].component) visit(*c);
    }
    walking_ = kNotWalking;
    closeHoles();
}

// Repeated while a pass starts something: a start() may show objects whose components are
// listed before the pass's position.
void Scene::runStartPhase() {
    bool startedAny = true;
    while (unstartedActive_ > 0 && startedAny) {
        startedAny = false;
        walkActive([&](Component& c) {
            if (c.started_) return;
            c.started_ = true;
            --unstartedActive_;
            startedAny = true;
            c.start();
        });
    }
}

void Scene::runUpdate() {
    walkActive([](Component& c) {
        if (c.started_) c.update();
    });
}

void Scene::runLateUpdate() {
    walkActive([](Component& c) {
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
    closeHoles();
    for (SceneObject* object : doomed_) {
        if (object->parent_ && !object->parent_->destroyPending_) std::erase(object->parent_->children_, object);
    }
    doomed_.clear();
    std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) { return o->destroyPending_; });
}

}  // namespace platform
