/*
 * Ties one node of the scene tree to its pose and its behaviour. The object owns its components
 * through unique_ptr, while the parent and child links are plain pointers that own nothing.
 * addComponent builds a component, records which per-frame hooks its class overrides and hands it
 * to attach; the getComponent lookups then find it by its dynamic type. The node's own active flag
 * is stored apart from the hierarchy-wide one, so both can be read without walking the tree.
 */
#pragma once
// A named, tagged object of a scene with a transform, children and components.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

namespace platform {

class Scene;

class SceneObject {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject();
    // components_ holds unique_ptrs and transform_ is bound by reference to its owner, so a
    // memberwise copy would make no sense. Deleting it also leaves no move, so an object keeps its
    // address for life and the raw parent and child pointers can rely on that.
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    SceneObject* parent() const { return parent_; }
    const std::vector<SceneObject*>& children() const { return children_; }
    SceneObject* firstChild() const { return children_.empty() ? nullptr : children_.front(); }
    SceneObject* findChild(std::string_view name) const;
    // Keeps the world pose unchanged.
    void setParent(SceneObject* parent);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    // The object and its children leave the scene at the end of the frame.
    void destroy();
    bool destroyPending() const { return destroyPending_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return scene_; }

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        // A class that does not override a hook names Component's: the frame skips it there.
        Component& base = *component;
        // If T inherits update unchanged, &T::update has the type void (Component::*)() and the
        // flag is false. If T or a class between it and Component overrides it, the pointer names
        // that class and the flag is true. Both hooks must therefore be accessible and not
        // overloaded in T. The flags are set before attach, so they are ready when the object
        // takes the component over.
        base.updates_ = !std::is_same_v<decltype(&T::update), void (Component::*)()>;
        base.lateUpdates_ = !std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>;
        // Taken before the move below, which leaves component empty.
        T& ref = *component;
        attach(std::move(component));
        return ref;
    }
    template <class T>
    T* getComponent() const {
        // Scans in list order, and the first match wins. The dynamic_cast also accepts a base
        // class or an interface of the component, so T need not derive from Component.
        for (const auto& c : components_) {
            if (auto* found = dynamic_cast<T*>(c.get())) return found;
        }
        return nullptr;
    }
    template <class T>
    T* getComponentInChildren() const {
        // Depth first: the object itself, then the whole subtree of one child before the next
        // child. Active flags are not looked at, so hidden objects can match too.
        if (T* own = getComponent<T>()) return own;
        for (SceneObject* child : children_) {
            if (T* found = child->getComponentInChildren<T>()) return found;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Scene;
    void attach(std::unique_ptr<Component> component);
    void refreshHierarchy(bool parentActive);
    void collectSubtree(std::vector<SceneObject*>& out);

    Scene& scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Transform transform_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
};

}  // namespace platform
