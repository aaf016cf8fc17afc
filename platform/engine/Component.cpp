/*
 * Runs a component's life-cycle callbacks and reaches the engine's services through its object and
 * scene. enabled_ holds what was asked for, enableCalled_ whether onEnable() is still waiting for
 * its onDisable(). Testing the second flag keeps the two paired, and the scene's active list
 * changes with it.
 */
#include "platform/engine/Component.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"

namespace platform {

Transform& Component::transform() const { return object_->transform(); }
Scene& Component::scene() const { return object_->scene(); }
Engine& Component::engine() const { return object_->scene().engine(); }

bool Component::isActiveAndEnabled() const { return enabled_ && object_->activeInHierarchy(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Outside a live scene or an active hierarchy only the flag changes; runAwakeAndEnable() reads
    // it when next called.
    if (!scene().live() || !object_->activeInHierarchy()) return;
    if (enabled_) {
        runAwakeAndEnable();
    } else if (enableCalled_) {
        markDisabled();
        onDisable();
    }
}

void Component::runAwakeAndEnable() {
    if (!awoken_) {
        // Set before the callback, so an awake() that toggles the component does not run itself
        // again.
        awoken_ = true;
        awake();
    }
    // Checked after awake(), which may have disabled the component or already enabled it.
    if (enabled_ && !enableCalled_ && object_->activeInHierarchy()) {
        markEnabled();
        onEnable();
    }
}

void Component::runDisable() {
    if (enableCalled_) {
        markDisabled();
        onDisable();
    }
    // Routines stop here even if onEnable() never ran. Switching off through setEnabled() does not
    // stop them.
    engine().scheduler().stopRoutines(*this);
}

void Component::markEnabled() {
    // Flag and list change before onEnable() runs, so the callback already finds the component
    // listed.
    enableCalled_ = true;
    object_->scene().listActive(*this);
}

void Component::markDisabled() {
    enableCalled_ = false;
    object_->scene().unlistActive(*this);
}

Store& Component::store() const { return engine().store(); }
Time& Component::time() const { return engine().time(); }
Log& Component::log() const { return engine().log(); }
Audio& Component::audio() const { return engine().audio(); }
AdsService& Component::ads() const { return engine().ads(); }
Input& Component::input() const { return engine().input(); }
Screen& Component::screen() const { return engine().screen(); }
Device& Component::device() const { return engine().device(); }
VehicleKit& Component::vehicleKit() const { return engine().vehicleKit(); }
AndroidBridge& Component::android() const { return engine().android(); }

void Component::startRoutine(Routine routine) { engine().scheduler().start(*this, std::move(routine)); }
void Component::stopAllRoutines() { engine().scheduler().stopRoutines(*this); }

Scheduler& schedulerOf(const Component& component) { return component.engine().scheduler(); }

}  // namespace platform
