/*
 * Links objects into a tree and keeps each one's visibility in step with its ancestors. setActive
 * and setParent both end in refreshHierarchy, which runs the component hooks where visibility
 * changes and passes the result down. Before the scene is live only the flags change.
 */
#include "platform/engine/SceneObject.h"

#include <algorithm>

#include "platform/engine/Scene.h"

namespace platform {

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(scene), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::findChild(std::string_view name) const {
    for (SceneObject* child : children_) {
        if (child->name() == name) return child;
    }
    return nullptr;
}

void SceneObject::setParent(SceneObject* parent) {
    // Read before relinking, so the object can be put back at the same place in the world under
    // its new parent.
    const glm::vec3 worldPosition = transform_.position();
    const glm::quat worldRotation = transform_.rotation();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    transform_.setPosition(worldPosition);
    transform_.setRotation(worldRotation);
    refreshHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

// Parents are told first; a hook that changes the tree meanwhile is tolerated by indexing.
void SceneObject::refreshHierarchy(bool parentActive) {
    const bool nowActive = parentActive && activeSelf_;
    if (nowActive != activeInHierarchy_) {
        // Stored before the hooks run, so they see the new state and a nested call can tell
        // whether anything changed.
        activeInHierarchy_ = nowActive;
        if (scene_.live()) {
            for (std::size_t i = 0; i < components_.size(); ++i) {
                if (!activeInHierarchy_) {
                    components_[i]->runDisable();
                } else {
                    components_[i]->runAwakeAndEnable();
                }
                // The nested call has already handled the components and children for the newer
                // state; going on would apply the stale one.
                if (activeInHierarchy_ != nowActive) return;  // a hook flipped us back
            }
        }
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        children_[i]->refreshHierarchy(activeInHierarchy_);
    }
}

void SceneObject::destroy() {
    if (destroyPending_) return;
    destroyPending_ = true;
    scene_.scheduleDestroy(*this);
}

void SceneObject::attach(std::unique_ptr<Component> component) {
    Component& ref = *component;
    ref.object_ = this;
    components_.push_back(std::move(component));
    // Gives the component its creation order, which the scene's lists sort by, so it has to come
    // before the hooks that list it.
    scene_.registerComponent(ref);
    if (scene_.live() && activeInHierarchy_) ref.runAwakeAndEnable();
}

void SceneObject::collectSubtree(std::vector<SceneObject*>& out) {
    out.push_back(this);
    for (SceneObject* child : children_) child->collectSubtree(out);
}

}  // namespace platform
