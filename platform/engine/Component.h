#pragma once
// Base of everything that lives on a scene object. The engine calls the hooks at fixed moments:
//
//   awake()         once, the first time the object is active in the hierarchy
//   onEnable()      each time the component becomes enabled and active (right after awake)
//   start()         once, in the start phase of the first frame it is enabled and active
//   update()        every frame while enabled and active, after the physics steps
//   lateUpdate()    every frame after routines have been resumed
//   onTriggerEnter  once per new overlap of a trigger with another collider on this object
//   onDisable()     when the object is hidden, the component disabled or the object destroyed
//
// A component enabled after the frame's start phase (by a trigger, an update, a routine)
// starts, and first updates, in the next frame. One that had started and is shown again keeps
// its place in creation order. Hiding an object stops its components' routines; delayed calls
// survive until the component itself goes away. docs/architecture.md has the details.
// Override hooks as public members: addComponent reads from the class which hooks it has,
// and the frame visits a component in update and lateUpdate only if it overrides them.
#include <cstdint>
#include <string_view>

#include "platform/engine/Routine.h"

namespace platform {

class Ads;
class AdsService;
class AndroidBridge;
class Audio;
class Collider;
class Device;
class Engine;
class Input;
class Log;
class Scene;
class SceneObject;
class Screen;
class Store;
class Time;
class Transform;
class VehicleKit;

class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onTriggerEnter(Collider& other) { (void)other; }

    SceneObject& sceneObject() const { return *object_; }
    Transform& transform() const;
    Scene& scene() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }

    // Services, all reached through the engine.
    Store& store() const;
    Time& time() const;
    Log& log() const;
    Audio& audio() const;
    AdsService& ads() const;
    Input& input() const;
    Screen& screen() const;
    Device& device() const;
    VehicleKit& vehicleKit() const;
    AndroidBridge& android() const;

    void startRoutine(Routine routine);
    void stopAllRoutines();
    template <class T>
    void invoke(void (T::*method)(), float seconds);

protected:
    Component() = default;

private:
    friend class SceneObject;
    friend class Scene;
    friend class Engine;
    void runAwakeAndEnable();
    void runDisable();
    void markEnabled();   // onEnable is about to run: the scene lists the component
    void markDisabled();  // onDisable is about to run: the scene unlists it

    SceneObject* object_ = nullptr;
    std::uint32_t order_ = 0;  // creation order within the scene
    bool updates_ = true;      // has an update() of its own (set by addComponent)
    bool lateUpdates_ = true;  // has a lateUpdate() of its own
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false;
    bool started_ = false;
};

}  // namespace platform

#include "platform/engine/Scheduler.h"

namespace platform {
Scheduler& schedulerOf(const Component& component);

template <class T>
void Component::invoke(void (T::*method)(), float seconds) {
    schedulerOf(*this).invoke(static_cast<T&>(*this), method, seconds);
}
}  // namespace platform
