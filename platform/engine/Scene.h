#pragma once
// One loaded scene: owns its objects (and so their components), its materials and textures,
// and its physics world. Objects are kept in creation order, which is also update order.
// The hooks of a frame walk only the enabled components of shown objects, listed as they
// are enabled and shown, and unlisted as they are disabled, hidden or destroyed.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/ComponentList.h"
#include "platform/engine/Material.h"
#include "platform/engine/PhysicsStepper.h"
#include "platform/engine/SceneObject.h"

namespace platform {

class Camera;
class Engine;
class PhysicsWorld;

class Scene {
public:
    Scene(Engine& engine, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // A new object, shown, at the parent's origin (or the world's).
    SceneObject& create(std::string name, SceneObject* parent = nullptr);
    SceneObject* find(std::string_view name) const;
    const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }
    std::vector<SceneObject*> roots() const;

    Texture& createTexture(std::string name, glm::vec3 color, std::string pattern = "plain");
    Material& createMaterial(std::string name, const Texture* mainTexture = nullptr);
    const std::vector<std::unique_ptr<Material>>& materials() const { return materials_; }

    Camera* mainCamera() const { return mainCamera_; }
    void setMainCamera(Camera* camera) { mainCamera_ = camera; }

    Engine& engine() const { return engine_; }
    int buildIndex() const { return buildIndex_; }
    // The scene's physics world, made on first use. It is defined with the world
    // (platform/physics/PhysicsWorld.cpp): the core only holds it and has the engine step it.
    PhysicsWorld& physics();
    PhysicsStepper* physicsStepper() const { return physics_.get(); }  // null until first use

    // False while a builder fills the scene: hooks wait until the scene goes live.
    bool live() const { return live_; }

    // Engine internals.
    void goLive();
    void runStartPhase();
    void runUpdate();
    void runLateUpdate();
    void flushDestroyed();
    void registerComponent(Component& component);
    void scheduleDestroy(SceneObject& object);
    std::size_t componentCount() const { return componentCount_; }
    // Components whose onEnable ran and onDisable did not: the only ones a frame visits.
    std::size_t activeComponentCount() const { return enabled_.size(); }
    // Of them, those with an update() of their own, and those with a lateUpdate().
    std::size_t updatingComponentCount() const { return updating_.size(); }
    std::size_t lateUpdatingComponentCount() const { return lateUpdating_.size(); }

private:
    friend class Component;

    void activateTree(SceneObject& object);
    void listActive(Component& component);
    void unlistActive(Component& component);

    Engine& engine_;
    int buildIndex_;
    bool live_ = false;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    // The enabled components of shown objects, in creation order; the start phase walks all
    // of them, update and lateUpdate only those that have the hook.
    ComponentList enabled_;
    ComponentList updating_;
    ComponentList lateUpdating_;
    std::size_t unstartedActive_ = 0;  // listed components whose start() is still to come
    std::uint32_t nextOrder_ = 0;
    std::size_t componentCount_ = 0;
    std::vector<SceneObject*> pendingDestroy_;
    std::vector<SceneObject*> doomed_;  // scratch of flushDestroyed, kept between frames
    std::vector<std::unique_ptr<Texture>> textures_;
    std::vector<std::unique_ptr<Material>> materials_;
    Camera* mainCamera_ = nullptr;
    std::unique_ptr<PhysicsStepper> physics_;  // last: goes first, after the components
};

}  // namespace platform
